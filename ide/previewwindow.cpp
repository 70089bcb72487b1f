/*
 * Shows a report in a window of its own, on a working copy: SetReport copies a report into Report
 * and prepares it, the TQXPreview control draws its pages, and menus, a zoom popup, a toolbar and
 * a three-panel status bar drive and report the page and zoom. Every handler is registered by name
 * in StaticClass and bound through Handler, so the event wiring depends on those strings matching.
 * Each change of zoom, page or bar visibility ends in ResetInterface, which keeps the menu checks,
 * both zoom preset sets and the zoom panel in step with the preview. The window's place is read
 * from the registry under PreviewKey when it is built and written back when it closes.
 */
#include "ide/previewwindow.h"

#include "runtime/preview.h"
#include "runtime/previewcommands.h"
#include "runtime/previewtoolbuttons.h"
#include "runtime/report.h"

#include "classlib/controls/application.h"
#include "classlib/controls/dialogs.h"
#include "classlib/controls/imagelist.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/misc.h"
#include "classlib/controls/placebeside.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/core/classbuilder.h"
#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/color.h"
#include "classlib/system/registry.h"

#include <QWidget>

#include <algorithm>
#include <optional>

using namespace classlib;
using namespace runtime;

namespace ide {

const TClassInfo& TfrmPreview::StaticClass()
{
    using F = TfrmPreview;
    // Built once, on the first call, as a function-local static. Each name given here is what
    // Handler looks up, so renaming a method means renaming its string here and at every Handler
    // call that uses it.
    static const TClassInfo& info = TClassBuilder<TfrmPreview>("TfrmPreview")
                                        .Method("FormShow", &F::FormShow)
                                        .Method("FormClose", &F::FormClose)
                                        .Method("mmiViewClick", &F::mmiViewClick)
                                        .Method("mmiZoomClick", &F::mmiZoomClick)
                                        .Method("sbrBottomResize", &F::sbrBottomResize)
                                        .Method("sbrBottomDrawPanel", &F::sbrBottomDrawPanel)
                                        .Method("prvPreviewPageChanged", &F::prvPreviewPageChanged)
                                        .Method("mmiPrintClick", &F::mmiPrintClick)
                                        .Method("mmiZoomInClick", &F::mmiZoomInClick)
                                        .Method("mmiZoomOutClick", &F::mmiZoomOutClick)
                                        .Method("mmiZoomPerCentClick", &F::mmiZoomPerCentClick)
                                        .Method("pmiZoomPerCentClick", &F::pmiZoomPerCentClick)
                                        .Method("mmiFirstClick", &F::mmiFirstClick)
                                        .Method("mmiPreviousClick", &F::mmiPreviousClick)
                                        .Method("mmiNextClick", &F::mmiNextClick)
                                        .Method("mmiLastClick", &F::mmiLastClick)
                                        .Method("mmiToolBarClick", &F::mmiToolBarClick)
                                        .Method("mmiStatusBarClick", &F::mmiStatusBarClick)
                                        .Method("mmiCloseClick", &F::mmiCloseClick)
                                        .Build();
    return info;
}

TMethod TfrmPreview::Handler(const char16_t* Name)
{
    // Binds the method registered under Name to this instance; Name must be one of the strings
    // registered in StaticClass.
    return TMethod{StaticClass().FindMethod(Name), this};
}

TfrmPreview::TfrmPreview(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption(QStringLiteral("Preview"));
    SetBorderStyle(bsSizeToolWin);
    SetBorderIcons({biSystemMenu});
    // Keeps the current position and sets the default size of 351 by 267, which a kept place may
    // replace later in the constructor.
    SetBounds(Left(), Top(), 351, 267);
    OnShow = Handler(u"FormShow");
    OnClose = Handler(u"FormClose");

    // The image list is made before CreateBars, which hands it to the toolbar; the owner-drawn
    // status panels also paint from it.
    imlToolbar = new TImageList(this);
    imlToolbar->SetName(QStringLiteral("imlToolbar"));
    imlToolbar->SetWidth(PreviewGlyphSize);
    imlToolbar->SetHeight(PreviewGlyphSize);
    imlToolbar->AddMasked(PreviewGlyphs().get(), clFuchsia);

    // Report must exist before CreateBars, which attaches it to the preview control and reads its
    // page count.
    Report = new TQXReport(this);
    Report->SetName(QStringLiteral("Report"));

    dlgPrint = new TPrintDialog(this);
    dlgPrint->SetName(QStringLiteral("dlgPrint"));
    dlgPrint->SetOptions({poPageNums});

    // CreateMenus comes first because ResetInterface, at the end of the constructor, reads the
    // menu checks and the preset items. CreateBars builds the status bar before the preview
    // control, so the first page update has a page panel to write to.
    CreateMenus();
    CreateBars();

    // FormCreate: the place kept from the last time, the visibility aside;
    // until one is kept, beside the environment's main window.
    if (const TForm* main = Application()->MainForm(); main && main != this)
        PlaceBeside(*main, {this});
    // The kept place is read after PlaceBeside, so once a place has been stored it overrides the
    // default position beside the main window.
    TRegistry reg;
    if (reg.OpenKey(QString::fromLatin1(PreviewKey), true)) LoadWindowPos(this, &reg, true);
    // The height is one line of text measured on "Wg", whose capital and descender together span
    // the full line, plus 6 pixels.
    sbrBottom->SetHeight(sbrBottom->MeasureCanvas().TextHeight(QStringLiteral("Wg")) + 6);
    ResetInterface();
}

TfrmPreview::~TfrmPreview()
{
    DoDestroy();
    // Clears the preview control's report before the owned components, Report among them, are
    // freed with the form.
    prvPreview->SetReport(nullptr);
}

void TfrmPreview::CreateMenus()
{
    // Shared builder for menu items. An empty Name leaves the item unnamed, an empty Shortcut sets
    // none, a null Click attaches no handler and a null Field stores nothing; this is how the "-"
    // separators are added. It returns the item so that a call can chain SetChecked.
    auto item = [this](TMenuItem* Parent, TMenuItem** Field, const char* Name, const char* Caption,
                       const char* Shortcut = "", const char16_t* Click = nullptr) {
        auto* m = new TMenuItem(this);
        if (*Name) m->SetName(QString::fromLatin1(Name));
        m->SetCaption(QString::fromLatin1(Caption));
        if (*Shortcut) m->SetShortCut(TextToShortCut(QString::fromLatin1(Shortcut)));
        if (Click) m->OnClick = Handler(Click);
        Parent->Add(m);
        if (Field) *Field = m;
        return m;
    };

    mnuPreview = new TMainMenu(this);
    mnuPreview->SetName(QStringLiteral("mnuPreview"));
    TMenuItem* root = mnuPreview->Root();
    item(root, &mmiPreview, "mmiPreview", "&Preview");
    item(mmiPreview, &mmiPrint, "mmiPrint", "&Print...", "", u"mmiPrintClick");
    item(mmiPreview, nullptr, "", "-");
    item(mmiPreview, &mmiClose, "mmiClose", "Close", "Esc", u"mmiCloseClick");
    item(root, &mmiView, "mmiView", "&View", "", u"mmiViewClick");
    item(mmiView, &mmiZoom, "mmiZoom", "&Zoom", "", u"mmiZoomClick");
    item(mmiZoom, &mmiZoomIn, "mmiZoomIn", "&In", "", u"mmiZoomInClick");
    item(mmiZoom, &mmiZoomOut, "mmiZoomOut", "&Out", "", u"mmiZoomOutClick");
    item(mmiZoom, nullptr, "", "-");
    // Adds the zoom presets under "&Zoom", records them in mmiZoomPerCent and gives them the
    // "mmiZoom" name prefix and one shared click handler.
    AddZoomPresetItems(this, mmiZoom, mmiZoomPerCent, QStringLiteral("mmiZoom"), Handler(u"mmiZoomPerCentClick"));
    item(mmiView, nullptr, "", "-");
    item(mmiView, &mmiToolBar, "mmiToolBar", "Toolbar", "", u"mmiToolBarClick")->SetChecked(true);
    item(mmiView, &mmiStatusBar, "mmiStatusBar", "Status Bar", "", u"mmiStatusBarClick")->SetChecked(true);
    item(root, &mmiGo, "mmiGo", "&Go");
    item(mmiGo, &mmiFirst, "mmiFirst", "&First page", "Home", u"mmiFirstClick");
    item(mmiGo, &mmiPrevious, "mmiPrevious", "&Previous page", "PgUp", u"mmiPreviousClick");
    item(mmiGo, &mmiNext, "mmiNext", "&Next page", "PgDn", u"mmiNextClick");
    item(mmiGo, &mmiLast, "mmiLast", "&Last page", "End", u"mmiLastClick");
    SetMenu(mnuPreview);

    mnuZoom = new TPopupMenu(this);
    mnuZoom->SetName(QStringLiteral("mnuZoom"));
    // The popup reuses mmiZoomClick, so its preset checks are refreshed each time it opens.
    mnuZoom->OnPopup = Handler(u"mmiZoomClick");
    // A second, separate set of the same presets for the popup, kept in pmiZoomPerCent;
    // ResetInterface checks both sets.
    AddZoomPresetItems(this, mnuZoom->Root(), pmiZoomPerCent, QStringLiteral("pmiZoom"),
                       Handler(u"pmiZoomPerCentClick"));
}

void TfrmPreview::CreateBars()
{
    tbrPreview = new TToolBar(this);
    tbrPreview->SetName(QStringLiteral("tbrPreview"));
    tbrPreview->SetParent(this);
    // The toolbar takes the top and the status bar the bottom. The preview control, added last
    // with alClient, fills what remains between them.
    tbrPreview->SetAlign(alTop);
    tbrPreview->SetFlat(true);
    tbrPreview->SetAutoSize(true);
    tbrPreview->SetShowHint(true);
    tbrPreview->SetWrapable(false);
    tbrPreview->SetImages(imlToolbar);
    AddPreviewToolButtons(this);

    sbrBottom = new TStatusBar(this);
    sbrBottom->SetName(QStringLiteral("sbrBottom"));
    // Panel 0 is plain, and sbrBottomResize recomputes its width. Panels 1 ("Page", 80 wide) and 2
    // ("Zoom", 70 wide) are owner-drawn by sbrBottomDrawPanel.
    sbrBottom->Panels()->Add()->SetWidth(50);
    for (auto [text, width] : {std::pair{"Page", 80}, std::pair{"Zoom", 70}}) {
        TStatusPanel* panel = sbrBottom->Panels()->Add();
        panel->SetText(QString::fromLatin1(text));
        panel->SetWidth(width);
        panel->SetStyle(psOwnerDraw);
    }
    sbrBottom->OnDrawPanel = Handler(u"sbrBottomDrawPanel");
    sbrBottom->OnResize = Handler(u"sbrBottomResize");
    sbrBottom->SetParent(this);
    sbrBottom->SetAlign(alBottom);

    prvPreview = new TQXPreview(this);
    prvPreview->SetName(QStringLiteral("prvPreview"));
    prvPreview->SetParent(this);
    prvPreview->SetAlign(alClient);
    prvPreview->SetReport(Report);
    prvPreview->SetPreviewStyle(psZoom);
    prvPreview->SetZoom(1.0);
    prvPreview->SetRows(1);
    prvPreview->SetColumns(1);
    prvPreview->OnPageChanged = Handler(u"prvPreviewPageChanged");
    // Called once by hand so that the page panel and the turn buttons show the state before any
    // page change fires.
    prvPreviewPageChanged(prvPreview);
}

void TfrmPreview::SetReport(TQXReport* Source)
{
    // Assign copies Source into the window's own report, and DesignPrepare then builds the copy's
    // pages. The copy can therefore show 2 pages while the source still counts 0.
    Report->Assign(Source);
    Report->DesignPrepare();
}

void TfrmPreview::ResetInterface()
{
    // Both preset sets are checked against the same zoom, so the menu and the popup agree. A zoom
    // between presets, such as 2.25, leaves none checked.
    CheckZoomPresets(mmiZoomPerCent, prvPreview->Zoom());
    CheckZoomPresets(pmiZoomPerCent, prvPreview->Zoom());
    mmiToolBar->SetChecked(tbrPreview->Visible());
    mmiStatusBar->SetChecked(sbrBottom->Visible());
    // Panel 2 is the zoom panel; at a zoom of 1.0 its text reads "100%".
    sbrBottom->Panels()->Items(2)->SetText(ZoomStatusText(prvPreview->Zoom()));
}

void TfrmPreview::FormShow(TObject*)
{
    ResetInterface();
}

void TfrmPreview::FormClose(TObject*, TCloseAction&)
{
    // Any widget still holding the mouse grab releases it, so the grab does not outlast the
    // closing window.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    TRegistry reg;
    // A place that cannot be stored is no reason to keep the window.
    try {
        // Only ERegistryException is caught and ignored, and the close itself goes ahead.
        if (reg.OpenKey(QString::fromLatin1(PreviewKey), true)) SaveWindowPos(this, &reg);
    } catch (const ERegistryException&) {
    }
}

void TfrmPreview::mmiViewClick(TObject*)
{
    // Refreshes the checks just as the View menu opens, so they reflect the toolbar, the status
    // bar and the zoom as they are now.
    ResetInterface();
}

void TfrmPreview::mmiZoomClick(TObject*)
{
    // Does the same for the Zoom submenu and, through OnPopup, for mnuZoom.
    ResetInterface();
}

void TfrmPreview::sbrBottomResize(TObject*)
{
    // Returns without change while the status bar is unset or has fewer than its three panels.
    TStatusPanels* panels = sbrBottom ? sbrBottom->Panels() : nullptr;
    if (!panels || panels->Count() < 3) return;
    // Panel 0 takes the width the fixed panels leave. A status bar 300 wide gives 300 - 80 - 70 =
    // 150; one narrower than 150 gives 0 rather than a negative width.
    panels->Items(0)->SetWidth(
        std::max(0, sbrBottom->Width() - panels->Items(1)->Width() - panels->Items(2)->Width()));
}

void TfrmPreview::sbrBottomDrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, TRect Rect)
{
    // Only panels 1 and 2 are owner-drawn, so any index other than 1 is the zoom panel.
    DrawStatusPanel(*StatusBar, *Panel, Rect, *imlToolbar, Panel->Index() == 1 ? pgPage : pgZoom);
}

void TfrmPreview::prvPreviewPageChanged(TObject*)
{
    // Passes the copy's page count and the window's page-turn buttons, so the page panel reads as
    // "1 of 2" and the buttons follow the page shown.
    ShowPageChange(*prvPreview, Report->PageCount(), PageTurnButtons(*this), *sbrBottom->Panels()->Items(1));
}

void TfrmPreview::mmiPrintClick(TObject*)
{
    // Nothing to print: no dialog that would promise otherwise.
    if (Report->PageCount() == 0) return;
    // The dialog offers the full range from 1 to PageCount. Print is called without the chosen
    // range, so the whole copy prints.
    dlgPrint->SetFromPage(1);
    dlgPrint->SetToPage(Report->PageCount());
    dlgPrint->SetMinPage(1);
    dlgPrint->SetMaxPage(Report->PageCount());
    // When Execute returns false, as on Cancel, nothing is printed.
    if (dlgPrint->Execute()) Report->Print();
}

void TfrmPreview::SetZoom(double Value)
{
    // Every zoom change goes through here, so each one also refreshes the checks and the zoom
    // panel.
    prvPreview->SetZoom(Value);
    ResetInterface();
}

void TfrmPreview::mmiZoomInClick(TObject*)
{
    // ZoomedIn steps from the current factor, for example 1.0 to 1.5 and 1.5 to 2.25. At the
    // preview's largest factor the zoom stays where it is.
    SetZoom(ZoomedIn(prvPreview->Zoom()));
}

void TfrmPreview::mmiZoomOutClick(TObject*)
{
    SetZoom(ZoomedOut(prvPreview->Zoom()));
}

void TfrmPreview::mmiZoomPerCentClick(TObject* Sender)
{
    // ZoomPresetOf yields nothing when Sender is not one of this set's items, and the zoom is then
    // left unchanged.
    if (const std::optional<double> zoom = ZoomPresetOf(Sender, mmiZoomPerCent)) SetZoom(*zoom);
}

void TfrmPreview::pmiZoomPerCentClick(TObject* Sender)
{
    if (const std::optional<double> zoom = ZoomPresetOf(Sender, pmiZoomPerCent)) SetZoom(*zoom);
}

void TfrmPreview::mmiFirstClick(TObject*)
{
    Turn(ptFirst);
}

void TfrmPreview::mmiPreviousClick(TObject*)
{
    Turn(ptPrevious);
}

void TfrmPreview::mmiNextClick(TObject*)
{
    Turn(ptNext);
}

void TfrmPreview::mmiLastClick(TObject*)
{
    Turn(ptLast);
}

void TfrmPreview::Turn(TPageTurn Page)
{
    // TurnPage moves the preview, and ResetInterface then brings the menu checks and the zoom
    // panel up to date.
    TurnPage(*prvPreview, Page);
    ResetInterface();
}

void TfrmPreview::mmiToolBarClick(TObject*)
{
    // Toggles the toolbar and refreshes, so the View menu's check follows it.
    tbrPreview->SetVisible(!tbrPreview->Visible());
    ResetInterface();
}

void TfrmPreview::mmiStatusBarClick(TObject*)
{
    sbrBottom->SetVisible(!sbrBottom->Visible());
    ResetInterface();
}

void TfrmPreview::mmiCloseClick(TObject*)
{
    // Reached from the Close item and from its Esc shortcut.
    Close();
}

} // namespace ide
