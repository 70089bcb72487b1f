/*
 * The designer's main window registers its event handlers by name, so menus, buttons and documents
 * are wired through Handler. The constructor builds the window and takes over the application's
 * hint, active-form and exception events, and the destructor puts the old handlers back. The first
 * showing creates the tool windows and design instances, wires their events, loads settings and
 * starts a new report. It then posts WM_OPENDOCUMENT, so the file opens only after the window is
 * up. Closing asks whether to save and stores the settings. Embedded, the file commands are
 * hidden, and declining to save deletes the file.
 */
#include "designer/mainwindow/mainwindow.h"

#include "designer/document/designinstances.h"
#include "designer/controls/statusbars.h"
#include "designer/document/document.h"
#include "designer/controls/marker.h"
#include "designer/document/page.h"
#include "designer/document/pagedesigner.h"
#include "designer/document/paper.h"
#include "designer/preview/previewwindow.h"
#include "designer/editors/registration.h"
#include "designer/manager/reportmanager.h"
#include "designer/controls/ruler.h"
#include "designer/document/designstate.h"
#include "designer/libraries/wqxui.h"

#include "designer-framework/alignpalette/alignpalette.h"
#include "designer-framework/inspector/inspectorwindow.h"

#include "classlib/controls/application.h"
#include "classlib/controls/dialogs.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/pagecontrol.h"
#include "classlib/controls/screen.h"
#include "classlib/controls/scrollbox.h"
#include "classlib/controls/sizeconstraints.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/core/classbuilder.h"
#include "classlib/core/sysutils.h"

#include <QFile>
#include <QWidget>

#include <algorithm>

namespace designer {

using namespace classlib;
using designer_framework::TfrmAlign;
using designer_framework::TfrmInspector;

// The table is built once, on the first call. Handler finds methods only through it, so every
// handler wired by name in these files must be listed here.
const TClassInfo& TfrmMain::StaticClass()
{
    using F = TfrmMain;
    static const TClassInfo& info = TClassBuilder<TfrmMain>("TfrmMain")
                                        .Method("FormShow", &F::FormShow)
                                        .Method("FormCloseQuery", &F::FormCloseQuery)
                                        .Method("FormKeyDown", &F::FormKeyDown)
                                        .Method("mmiCloseClick", &F::mmiCloseClick)
                                        .Method("mmiNewClick", &F::mmiNewClick)
                                        .Method("mmiPrintClick", &F::mmiPrintClick)
                                        .Method("mmiPreviewClick", &F::mmiPreviewClick)
                                        .Method("mmiReportManClick", &F::mmiReportManClick)
                                        .Method("mmiNewPageClick", &F::mmiNewPageClick)
                                        .Method("mmiDeletePageClick", &F::mmiDeletePageClick)
                                        .Method("mmiOpenClick", &F::mmiOpenClick)
                                        .Method("mmiSaveClick", &F::mmiSaveClick)
                                        .Method("mmiSaveAsClick", &F::mmiSaveAsClick)
                                        .Method("mmiSaveCopyClick", &F::mmiSaveCopyClick)
                                        .Method("RecentClick", &F::RecentClick)
                                        .Method("mmiEditClick", &F::mmiEditClick)
                                        .Method("mnuPaperPopup", &F::mnuPaperPopup)
                                        .Method("mmiCutClick", &F::mmiCutClick)
                                        .Method("mmiCopyClick", &F::mmiCopyClick)
                                        .Method("mmiPasteClick", &F::mmiPasteClick)
                                        .Method("mmiDeleteClick", &F::mmiDeleteClick)
                                        .Method("mmiAlignToGridClick", &F::mmiAlignToGridClick)
                                        .Method("mmiBringToFrontClick", &F::mmiBringToFrontClick)
                                        .Method("mmiSendToBackClick", &F::mmiSendToBackClick)
                                        .Method("mmiPrintOrderClick", &F::mmiPrintOrderClick)
                                        .Method("mmiSchemeClick", &F::mmiSchemeClick)
                                        .Method("mmiPageClick", &F::mmiPageClick)
                                        .Method("PageClick", &F::PageClick)
                                        .Method("InspectClick", &F::InspectClick)
                                        .Method("mmiPaperClick", &F::mmiPaperClick)
                                        .Method("mmiOptionsClick", &F::mmiOptionsClick)
                                        .Method("mmiHelpTopicsClick", &F::mmiHelpTopicsClick)
                                        .Method("mmiAboutClick", &F::mmiAboutClick)
                                        .Method("mmiInspectorClick", &F::mmiInspectorClick)
                                        .Method("mmiAlignClick", &F::mmiAlignClick)
                                        .Method("mmiMainFormClick", &F::mmiMainFormClick)
                                        .Method("mmiViewClick", &F::mmiViewClick)
                                        .Method("ZoomClick", &F::ZoomClick)
                                        .Method("ZoomInClick", &F::ZoomInClick)
                                        .Method("ZoomOutClick", &F::ZoomOutClick)
                                        .Method("mnuZoomPopup", &F::mnuZoomPopup)
                                        .Method("mnuToolbarsPopup", &F::mnuToolbarsPopup)
                                        .Method("ToggleStandard", &F::ToggleStandard)
                                        .Method("TogglePalette", &F::TogglePalette)
                                        .Method("ToggleRuler", &F::ToggleRuler)
                                        .Method("ToggleStatusbar", &F::ToggleStatusbar)
                                        .Method("PaletteClick", &F::PaletteClick)
                                        .Method("PaletteMouseDown", &F::PaletteMouseDown)
                                        .Method("PageMouseDown", &F::PageMouseDown)
                                        .Method("ComponentMenuClick", &F::ComponentMenuClick)
                                        .Method("PageCreate", &F::PageCreate)
                                        .Method("DocumentChanged", &F::DocumentChanged)
                                        .Method("PageDesignerModified", &F::PageDesignerModified)
                                        .Method("PaperChange", &F::PaperChange)
                                        .Method("sbrPaperResize", &F::sbrPaperResize)
                                        .Method("MarkerMove", &F::MarkerMove)
                                        .Method("RulerMarker", &F::RulerMarker)
                                        .Method("sbrBottomResize", &F::sbrBottomResize)
                                        .Method("sbrBottomDrawPanel", &F::sbrBottomDrawPanel)
                                        .Method("ApplicationHint", &F::ApplicationHint)
                                        .Method("ActiveFormChange", &F::ActiveFormChange)
                                        .Build();
    return info;
}

// The method is looked up by its registered name and bound to this form.
TMethod TfrmMain::Handler(const char16_t* Name)
{
    return TMethod{StaticClass().FindMethod(Name), this};
}

// The parts are built before the markers, whose parent sbrPaper must exist by then. The 780 x 560
// bounds are only the size used before stored settings apply.
TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner)
{
    // Forms already on screen before this one count as host forms, and ActiveFormChange leaves
    // their names alone. They are held by QPointer, so a host form freed later no longer matches.
    for (int i = 0; i < Screen()->FormCount(); ++i)
        if (TForm* form = Screen()->Forms(i); form != this && form->Widget()) FHostForms.append(form->Widget());
    SetName(QStringLiteral("frmMain"));
    SetCaption(QStringLiteral("Tessary"));
    SetHelpContext(100);
    SetBounds(0, 0, 780, 560);
    SetKeyPreview(true);
    // The window never gets smaller than 200 x 200.
    Constraints()->SetMinWidth(200);
    Constraints()->SetMinHeight(200);
    CreateMenus();
    CreatePopups();
    CreateImages();
    CreateToolBars();
    CreateWorkArea();
    OnShow = Handler(u"FormShow");
    OnCloseQuery = Handler(u"FormCloseQuery");
    OnKeyDown = Handler(u"FormKeyDown");

    TopLeftMarker = new TQXMarker(this);
    TopLeftMarker->SetParent(sbrPaper);
    TopLeftMarker->OnMove = Handler(u"MarkerMove");
    BottomRightMarker = new TQXMarker(this);
    BottomRightMarker->SetParent(sbrPaper);

    // The previous handlers are kept so the destructor can restore them.
    FOldHint = Application()->OnHint;
    Application()->OnHint = Handler(u"ApplicationHint");
    FOldActiveFormChange = Screen()->OnActiveFormChange;
    Screen()->OnActiveFormChange = Handler(u"ActiveFormChange");
    FOldException = Application()->OnException;
    // An uncaught exception first hides the splash screen, then is shown.
    Application()->OnException = [](TObject*, const Exception& E) {
        HideSplash();
        Application()->ShowException(E);
    };
    // Every drop-down part works here: the common controls are never older.
    TopRuler->SetValue(3, sbrPaper->Left());
}

TfrmMain::~TfrmMain()
{
    // This is set first so that PaperLayout, if a resize reaches it during teardown, returns at
    // once.
    FDestroying = true;
    // No later event reaches a freed window.
    Application()->OnHint = FOldHint;
    Screen()->OnActiveFormChange = FOldActiveFormChange;
    Application()->OnException = FOldException;
    // The page and paper windows lie in sbrPaper: they go before it does,
    // and the designers before the inspector they report to.
    FreeDesignInstances();
    delete FInspector;
    delete FAlign;
    DoDestroy();
}

void TfrmMain::FormShow(TObject*)
{
    // Only the first showing does this work.
    if (FShown) return;
    FShown = true;
    // Embedded without a file name falls back to the normal mode.
    if (Embedded && FileName.isEmpty()) Embedded = false;
    Recent.Clear();
    Manager = new TfrmPages(nullptr);
    Preview = new TfrmPreview(nullptr);
    FAlign = new TfrmAlign(nullptr);
    FInspector = new TfrmInspector(nullptr);
    // This window runs modally: a tool window takes input only as its own.
    for (TForm* tool : std::initializer_list<TForm*>{Manager, Preview, FAlign, FInspector})
        tool->Widget()->setParent(Widget(), tool->Widget()->windowFlags());
    FInspector->TabEvent->SetTabVisible(false);
    // Document, PageDesigner and PaperWindow are used below only after this call creates them.
    CreateDesignInstances(Application(), sbrPaper, FInspector);
    Document->OnPageCreate = Handler(u"PageCreate");
    Document->OnChange = Handler(u"DocumentChanged");
    Manager->Document = Document;
    PageDesigner->SetAlignForm(FAlign);
    PageDesigner->OnModified = Handler(u"PageDesignerModified");
    RegisterDesignerComponents();
    PaperWindow->OnChange = Handler(u"PaperChange");
    PaperWindow->SetPopupMenu(mnuPrinter);
    // The palette is built after RegisterDesignerComponents has filled the registry's first page.
    BuildPalette();
    FitStatusBar(sbrBottom);
    PlaceToolWindows();
    // Default placement comes first, so stored window positions override it.
    LoadSettings();
    // The toolbars' switches follow the stored checks before the new
    // document's captions read them back.
    ApplyViewOptions();
    NewReport();
    ApplyViewOptions();
    RebuildRecentMenus();
    UpdateCaptions();
    if (Embedded) ConfigureEmbedded();
    PostMessage(this, WM_OPENDOCUMENT);
}

// Only WM_OPENDOCUMENT is handled here. The repaint draws the window before a possibly long load,
// and the splash is hidden whether the load succeeds or fails.
void TfrmMain::Dispatch(TMessage& Message)
{
    if (Message.Msg != WM_OPENDOCUMENT) {
        TForm::Dispatch(Message);
        return;
    }
    Repaint();
    // A file that fails to open is shown; the designer stays open.
    CallGuarded(this, [this] { OpenDocumentFile(); });
    HideSplash();
}

void TfrmMain::OpenDocumentFile()
{
    // With no file name, the new report from FormShow stays.
    if (FileName.isEmpty()) return;
    // Embedded, a missing file is a new document.
    if (Embedded && !QFile::exists(FileName)) return;
    OpenReport(FileName);
    UpdateCaptions();
}

void TfrmMain::ConfigureEmbedded()
{
    // The file commands are hidden and disabled. The return and save-copy items take their place.
    for (TMenuItem* item : {mmiNew, mmiOpen, mmiSave, mmiSaveAs, mmiClose}) {
        item->SetVisible(false);
        item->SetEnabled(false);
    }
    mmiReturn->SetVisible(true);
    mmiSaveCopy->SetVisible(true);
    for (TToolButton* button : {tbnNew, tbnOpen, tbnSave, tbnModes}) button->SetVisible(false);
    UpdateCaptions();
}

void TfrmMain::FormCloseQuery(TObject*, bool& CanClose)
{
    // Cancel leaves through Abort here, before the settings are saved or CanClose is set.
    QuerySave();
    // Settings that cannot be stored are reported; the window closes anyway.
    try {
        SaveSettings();
    } catch (...) {
        Application()->HandleException(this);
    }
    CanClose = true;
}

void TfrmMain::QuerySave()
{
    // Nothing is asked when there is no document or it is unmodified.
    if (!Document || !Document->GetModified()) return;
    if (Embedded) {
        switch (MessageDlg(QStringLiteral("Do you want to save changes?"), mtConfirmation, {mbYes, mbNo, mbCancel})) {
        // Embedded, Yes saves to the given file name.
        case mrYes: SaveReportAs(FileName); break;
        case mrNo:
            // The caller finds no file and keeps its own document.
            if (QFile::exists(FileName) && !QFile::remove(FileName))
                throw Exception(QStringLiteral("Cannot delete %1").arg(FileName));
            break;
        default: Abort();
        }
        return;
    }
    switch (MessageDlg(QStringLiteral("Do you want to save changes to %1?").arg(Document->GetTitle()), mtConfirmation,
                       {mbYes, mbNo, mbCancel})) {
    case mrYes: mmiSaveClick(this); break;
    case mrNo: break;
    default: Abort();
    }
}

void TfrmMain::FormKeyDown(TObject*, unsigned& Key, TShiftState Shift)
{
    // With KeyPreview on, the form sees keys first and passes every one to the page window.
    if (PageWindow) PageWindow->FormKeyDown(PageWindow, Key, Shift);
}

void TfrmMain::mmiCloseClick(TObject*)
{
    Close();
}

void TfrmMain::mmiMainFormClick(TObject*)
{
    SetFocus();
}

// A window that is already active is hidden. Any other, even one visible behind others, is shown
// and restored from minimized, so the menu brings it forward instead of closing it.
void TfrmMain::ToggleToolWindow(TForm* Window)
{
    if (!Window) return;
    if (Screen()->ActiveForm() == Window) {
        Window->Hide();
    } else {
        Window->Show();
        if (Window->WindowState() == wsMinimized) Window->SetWindowState(wsNormal);
    }
    UpdateCaptions();
}

void TfrmMain::mmiInspectorClick(TObject*)
{
    ToggleToolWindow(FInspector);
}

void TfrmMain::mmiAlignClick(TObject*)
{
    ToggleToolWindow(FAlign);
}

void TfrmMain::UpdateCaptions()
{
    UpdateZoom();
    // The marks follow the windows as they show.
    mmiInspector->SetChecked(FInspector && FInspector->Showing());
    mmiAlign->SetChecked(FAlign && FAlign->Showing());
    mmiPreview->SetChecked(Preview && Preview->Showing());
    mmiReportMan->SetChecked(Manager && Manager->Showing());
    mmiStatusbar->SetChecked(sbrBottom->Visible());
    pmiStatusbar->SetChecked(sbrBottom->Visible());
    mmiPalette->SetChecked(tbrComponents->Tag() == 0);
    pmiPalette->SetChecked(tbrComponents->Tag() == 0);
    mmiStandard->SetChecked(tbrStandard->Tag() == 0);
    pmiStandard->SetChecked(tbrStandard->Tag() == 0);
    // Embedded, or with no document, the caption carries no document title.
    if (Embedded || !Document)
        SetCaption(QStringLiteral("Tessary"));
    else
        SetCaption(QStringLiteral("Tessary - ") + Document->GetTitle());
    // The document's name: while a page is being renamed the document has
    // the new one before the page window does.
    if (PageWindow && Document && Document->CurrentPage() >= 0)
        sbrBottom->Panels()->Items(1)->SetText(Document->GetPageName(Document->CurrentPage()));
}

void TfrmMain::DocumentChanged(TObject*)
{
    // Manager exists only after FormShow has assigned its Document, so Document is set whenever
    // this branch runs.
    if (Manager) {
        Manager->RefreshView();
        Manager->LoadPageOrder(Document->PageOrder());
    }
    RunAutoPreview();
    UpdateCaptions();
}

void TfrmMain::PageDesignerModified(TObject*)
{
    // The preview is marked out of date on every edit, even when automatic preview is off.
    if (Preview) Preview->SetOutOfDate(true);
    if (Manager) Manager->RefreshView();
    RunAutoPreview();
}

void TfrmMain::RunAutoPreview()
{
    // The preview refreshes only when the option is on, the preview is showing and the document is
    // ready.
    if (AutoPreview && Preview && Preview->Showing() && Document && Document->Ready) Preview->RefreshPreview();
}

void TfrmMain::mmiPreviewClick(TObject*)
{
    ToggleToolWindow(Preview);
    // The preview is refreshed after either toggle, whether it was shown or hidden.
    if (Preview) Preview->RefreshPreview();
}

void TfrmMain::mmiReportManClick(TObject*)
{
    ToggleToolWindow(Manager);
}

void TfrmMain::mmiPrintClick(TObject*)
{
    if (Preview) Preview->PrintReport();
}

// Runs on every active-form change and clears the name of each named form that is neither a page
// nor a host form. This includes this form's own "frmMain", since the constructor leaves it out of
// the host list.
void TfrmMain::ActiveFormChange(TObject*)
{
    // Only page forms keep their names: the inspector's chooser lists
    // named forms, and the designer's own windows are not elements.
    for (int i = 0; i < Screen()->FormCount(); ++i) {
        TForm* form = Screen()->Forms(i);
        if (!dynamic_cast<TQXPage*>(form) && !form->Name().isEmpty() && !IsHostForm(form)) form->SetName(QString());
    }
}

bool TfrmMain::IsHostForm(const TForm* Form) const
{
    // The check compares widget pointers. A form without a widget is never a host form.
    const QWidget* widget = Form->Widget();
    return widget && std::any_of(FHostForms.begin(), FHostForms.end(),
                                 [widget](const QPointer<QWidget>& w) { return w == widget; });
}

} // namespace designer
