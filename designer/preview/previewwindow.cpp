/*
 * Implements the preview window. The constructor makes the image list, the report and the print
 * dialog, then the menus and bars, then syncs the interface. Event wiring works by name:
 * StaticClass registers each handler, and Handler binds the one it finds to this window. Most
 * commands change the preview control or a bar and then call ResetInterface, which reads zoom, bar
 * visibility and the monochrome flag back into the menu checks and the zoom panel. RefreshPreview
 * and PrintReport rebuild QXReport from the document, and mmiPrintClick restores the report's own
 * print range after printing.
 */
#include "designer/preview/previewwindow.h"

#include "designer/controls/statusbars.h"
#include "designer/document/previewreport.h"

#include "designer-framework/inspector/inspectorwindow.h"

#include "runtime/glyphs.h"
#include "runtime/preview.h"
#include "runtime/previewcommands.h"
#include "runtime/previewtoolbuttons.h"
#include "runtime/report.h"

#include "classlib/controls/dialogs.h"
#include "classlib/controls/imagelist.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/core/classbuilder.h"

#include <optional>

namespace designer {

using namespace classlib;

// Built once, on the first call, and searched by Handler, so any handler name used in CreateMenus
// or CreateBars must be listed here.
const TClassInfo& TfrmPreview::StaticClass()
{
    using F = TfrmPreview;
    static const TClassInfo& info = TClassBuilder<TfrmPreview>("TfrmPreview")
                                        .Method("FormClose", &F::FormClose)
                                        .Method("mmiRefreshClick", &F::mmiRefreshClick)
                                        .Method("mmiPrintClick", &F::mmiPrintClick)
                                        .Method("mmiCloseClick", &F::mmiCloseClick)
                                        .Method("mmiZoomInClick", &F::mmiZoomInClick)
                                        .Method("mmiZoomOutClick", &F::mmiZoomOutClick)
                                        .Method("mmiZoomPerCentClick", &F::mmiZoomPerCentClick)
                                        .Method("pmiZoomPerCentClick", &F::pmiZoomPerCentClick)
                                        .Method("mmiMonochromeClick", &F::mmiMonochromeClick)
                                        .Method("ToggleToolbar", &F::ToggleToolbar)
                                        .Method("ToggleStatusBar", &F::ToggleStatusBar)
                                        .Method("pmiStayOnTopClick", &F::pmiStayOnTopClick)
                                        .Method("mmiFirstClick", &F::mmiFirstClick)
                                        .Method("mmiPreviousClick", &F::mmiPreviousClick)
                                        .Method("mmiNextClick", &F::mmiNextClick)
                                        .Method("mmiLastClick", &F::mmiLastClick)
                                        .Method("MenuPopup", &F::MenuPopup)
                                        .Method("prvPreviewPageChanged", &F::prvPreviewPageChanged)
                                        .Method("sbrBottomResize", &F::sbrBottomResize)
                                        .Method("sbrBottomDrawPanel", &F::sbrBottomDrawPanel)
                                        .Build();
    return info;
}

// Pairs the registered method found for Name with this window, giving the event value that the
// menus and bars store.
TMethod TfrmPreview::Handler(const char16_t* Name)
{
    return TMethod{StaticClass().FindMethod(Name), this};
}

// Order matters: CreateBars hands imlToolbar and QXReport to the tool bar and the preview control,
// so they are made first. CreateBars also needs the menu items from CreateMenus, and
// ResetInterface reads all of these, so it runs last.
TfrmPreview::TfrmPreview(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("frmPreview"));
    SetCaption(QStringLiteral("Preview"));
    SetBorderStyle(bsSizeToolWin);
    SetHelpContext(100);
    SetBounds(Left(), Top(), 355, 267);
    OnClose = Handler(u"FormClose");

    imlToolbar = new TImageList(this);
    imlToolbar->SetName(QStringLiteral("imlToolbar"));
    imlToolbar->SetWidth(runtime::PreviewGlyphSize);
    imlToolbar->SetHeight(runtime::PreviewGlyphSize);
    imlToolbar->AddMasked(runtime::PreviewGlyphs().get(), clFuchsia);

    QXReport = new runtime::TQXReport(this);
    QXReport->SetName(QStringLiteral("QXReport"));
    QXReport->SetMonochrome(false);
    QXReport->SetShowEmptyPages(false);

    dlgPrint = new TPrintDialog(this);
    dlgPrint->SetName(QStringLiteral("dlgPrint"));
    // poPageNums lets the user pick a page range, which mmiPrintClick reads back.
    dlgPrint->SetOptions({poPageNums});

    CreateMenus();
    CreateBars();
    // Every drop-down part works here: the common controls are never older.
    FitStatusBar(sbrBottom);
    ResetInterface();
}

TfrmPreview::~TfrmPreview()
{
    DoDestroy();
}

void TfrmPreview::RefreshPreview()
{
    prvPreview->BeginUpdate();
    // The shown page is taken before the rebuild and restored on both paths: viewing page 3 before
    // a refresh leaves page 3 set after it.
    const int page = prvPreview->CurrentPage();
    // Whatever the build does, the control gets its page and its updates
    // back; a failure leaves the pages marked out of date.
    try {
        BuildPreviewReport(*QXReport, true);
    } catch (...) {
        prvPreview->SetCurrentPage(page);
        prvPreview->EndUpdate();
        throw;
    }
    prvPreview->SetCurrentPage(page);
    prvPreview->EndUpdate();
    SetOutOfDate(false);
    // Only a finished build reaches this point and refreshes the menu checks and the zoom panel.
    ResetInterface();
}

// Unlike RefreshPreview, this leaves the preview control and the out-of-date flag alone; it
// rebuilds the report and goes straight to the print dialog.
void TfrmPreview::PrintReport()
{
    BuildPreviewReport(*QXReport, true);
    mmiPrintClick(this);
}

// The dialog offers the whole report: for 12 pages, from 1 to 12 with limits 1 and 12. A cancelled
// dialog prints nothing and changes nothing.
void TfrmPreview::mmiPrintClick(TObject*)
{
    dlgPrint->SetFromPage(1);
    dlgPrint->SetMinPage(1);
    dlgPrint->SetToPage(QXReport->PageCount());
    dlgPrint->SetMaxPage(QXReport->PageCount());
    if (!dlgPrint->Execute()) return;
    // The pages chosen are the ones printed; afterwards the report's own
    // range is as it was.
    const int from = QXReport->PrintFrom();
    const int to = QXReport->PrintTo();
    // Only a page-number choice narrows the range. Choosing 3 to 5 prints those pages; any other
    // choice prints the report's current range.
    if (dlgPrint->PrintRange() == prPageNums) QXReport->SetPrintRange(dlgPrint->FromPage(), dlgPrint->ToPage());
    try {
        QXReport->Print();
    } catch (...) {
        QXReport->SetPrintRange(from, to);
        throw;
    }
    QXReport->SetPrintRange(from, to);
}

void TfrmPreview::SetOutOfDate(bool Value)
{
    // Setting the same value does nothing. tbnRefresh must already exist, so this only works after
    // CreateBars.
    if (Value == FOutOfDate) return;
    FOutOfDate = Value;
    tbnRefresh->SetImageIndex(Value ? runtime::pgRefreshStale : runtime::pgRefresh);
}

void TfrmPreview::SetMonochrome(bool Value)
{
    if (Value == FMonochrome) return;
    FMonochrome = Value;
    ResetInterface();
}

// The stay-on-top state is kept only as pmiStayOnTop's check mark.
bool TfrmPreview::GetStayOnTop() const
{
    return pmiStayOnTop->Checked();
}

void TfrmPreview::SetStayOnTop(bool Value)
{
    // Goes through Click so that pmiStayOnTopClick flips the check and calls ShowToolWindow. The
    // comparison first keeps an already-set state from being flipped.
    if (Value != GetStayOnTop()) pmiStayOnTop->Click();
}

void TfrmPreview::ResetInterface()
{
    // The main menu's preset set and the popup's preset set, and both copies of each bar check,
    // are set from the same state, so either menu shows it.
    runtime::CheckZoomPresets(mmiZoomPerCent, prvPreview->Zoom());
    runtime::CheckZoomPresets(pmiZoomPerCent, prvPreview->Zoom());
    mmiToolbar->SetChecked(tbrPreview->Visible());
    pmiToolbar->SetChecked(tbrPreview->Visible());
    mmiStatusBar->SetChecked(sbrBottom->Visible());
    pmiStatusBar->SetChecked(sbrBottom->Visible());
    mmiMonochrome->SetChecked(FMonochrome);
    sbrBottom->Panels()->Items(2)->SetText(runtime::ZoomStatusText(prvPreview->Zoom()));
}

void TfrmPreview::FormClose(TObject*, TCloseAction& Action)
{
    // Closing never frees the window, only hides it, so Close and Hide keep its report and
    // settings for the next show.
    Action = caHide;
}

void TfrmPreview::mmiRefreshClick(TObject*)
{
    RefreshPreview();
}

void TfrmPreview::mmiCloseClick(TObject*)
{
    Close();
}

void TfrmPreview::SetZoom(double Value)
{
    prvPreview->SetZoom(Value);
    ResetInterface();
}

void TfrmPreview::mmiZoomInClick(TObject*)
{
    SetZoom(runtime::ZoomedIn(prvPreview->Zoom()));
}

void TfrmPreview::mmiZoomOutClick(TObject*)
{
    SetZoom(runtime::ZoomedOut(prvPreview->Zoom()));
}

void TfrmPreview::mmiZoomPerCentClick(TObject* Sender)
{
    // A sender that is not one of mmiZoomPerCent's items gives no preset and leaves the zoom as it
    // is.
    if (const std::optional<double> zoom = runtime::ZoomPresetOf(Sender, mmiZoomPerCent)) SetZoom(*zoom);
}

void TfrmPreview::pmiZoomPerCentClick(TObject* Sender)
{
    if (const std::optional<double> zoom = runtime::ZoomPresetOf(Sender, pmiZoomPerCent)) SetZoom(*zoom);
}

void TfrmPreview::mmiMonochromeClick(TObject*)
{
    // Passes the opposite of the current check. ResetInterface then sets the check from
    // FMonochrome, so an unchecked item becomes checked.
    SetMonochrome(!mmiMonochrome->Checked());
}

void TfrmPreview::ToggleToolbar(TObject*)
{
    tbrPreview->SetVisible(!tbrPreview->Visible());
    ResetInterface();
}

void TfrmPreview::ToggleStatusBar(TObject*)
{
    sbrBottom->SetVisible(!sbrBottom->Visible());
    ResetInterface();
}

void TfrmPreview::pmiStayOnTopClick(TObject*)
{
    // The check is flipped first, and its new value is what ShowToolWindow receives.
    pmiStayOnTop->SetChecked(!pmiStayOnTop->Checked());
    designer_framework::ShowToolWindow(this, pmiStayOnTop->Checked());
}

void TfrmPreview::mmiFirstClick(TObject*)
{
    Turn(runtime::ptFirst);
}

void TfrmPreview::mmiPreviousClick(TObject*)
{
    Turn(runtime::ptPrevious);
}

void TfrmPreview::mmiNextClick(TObject*)
{
    Turn(runtime::ptNext);
}

void TfrmPreview::mmiLastClick(TObject*)
{
    Turn(runtime::ptLast);
}

void TfrmPreview::Turn(runtime::TPageTurn Page)
{
    // Every page command passes through here, so the zoom panel and the checks are refreshed after
    // each turn.
    runtime::TurnPage(*prvPreview, Page);
    ResetInterface();
}

void TfrmPreview::MenuPopup(TObject*)
{
    ResetInterface();
}

void TfrmPreview::prvPreviewPageChanged(TObject*)
{
    // Updates the page-turn buttons and status panel 1 from the control and the report's page
    // count. Besides the event, CreateBars calls it once.
    runtime::ShowPageChange(*prvPreview, QXReport->PageCount(), runtime::PageTurnButtons(*this),
                            *sbrBottom->Panels()->Items(1));
}

} // namespace designer
