// The main window's commands on the document, the page and the recent-file
// and page lists.

#include "designer/mainwindow/mainwindow.h"

#include "designer/dialogs/colorschemeform.h"
#include "designer/document/designinstances.h"
#include "designer/document/designstate.h"
#include "designer/document/document.h"
#include "designer/document/page.h"
#include "designer/document/pagedesigner.h"
#include "designer/document/paper.h"
#include "designer/manager/reportmanager.h"
#include "designer/libraries/wqxui.h"

#include "designer-framework/inspector/inspectorwindow.h"


#include "classlib/controls/application.h"
#include "classlib/controls/dialogs.h"
#include "classlib/controls/filedialogs.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/toolbar.h"

namespace designer {

using namespace classlib;

namespace {

// Up to five names are kept in Recent but only the first four get menu items, so a fifth stays in
// the list without an entry.
constexpr int MaxRecent = 5;
constexpr int ShownRecent = 4;
// Pages listed in the menus; more go through the report manager.
constexpr int ListedPages = 11;

// Tag carries the index the click handlers read back: a Recent index for file entries, a page
// index for page entries.
TMenuItem* NewItem(TComponent* Owner, const QString& Caption, int Tag, const QString& Hint, const TMethod& Click)
{
    auto* item = new TMenuItem(Owner);
    item->SetCaption(Caption);
    item->SetTag(Tag);
    item->SetHint(Hint);
    item->OnClick = Click;
    return item;
}

} // namespace

void TfrmMain::mmiNewClick(TObject*)
{
    QuerySave();
    NewReport();
    PaletteClick(tbnComponent);
    RebuildRecentMenus();
}

void TfrmMain::mmiOpenClick(TObject*)
{
    QuerySave();
    if (!dlgOpen->Execute()) return;
    OpenReport(dlgOpen->FileName());
    AddRecent(Document->FileName);
}

// A document never saved has no file name to reuse, so it goes through Save As.
void TfrmMain::mmiSaveClick(TObject* Sender)
{
    if (Document->IsNew) {
        mmiSaveAsClick(Sender);
        return;
    }
    SaveReportAs(Document->FileName);
    AddRecent(Document->FileName);
}

void TfrmMain::mmiSaveAsClick(TObject*)
{
    dlgSave->SetTitle(QStringLiteral("Save %1 As").arg(Document->GetTitle()));
    dlgSave->SetFileName(Document->FileName);
    if (!dlgSave->Execute()) Abort();
    SaveReportAs(dlgSave->FileName());
    AddRecent(Document->FileName);
}

void TfrmMain::mmiSaveCopyClick(TObject*)
{
    dlgSave->SetTitle(QStringLiteral("Save Copy As"));
    dlgSave->SetFileName(QStringLiteral("Untitled.qxf"));
    if (!dlgSave->Execute()) Abort();
    // A copy: the document keeps its name and its unsaved changes.
    SaveReportToFile(dlgSave->FileName());
}

// Removes every entry equal to Name ignoring case, walking backwards so deletions don't shift the
// indices still to visit, then puts Name first; e.g. [a.qxf, B.QXF] plus b.qxf gives [b.qxf,
// a.qxf].
void TfrmMain::AddRecent(const QString& Name)
{
    for (int i = Recent.Count() - 1; i >= 0; --i)
        if (Recent.Get(i).compare(Name, Qt::CaseInsensitive) == 0) Recent.Delete(i);
    Recent.Insert(0, Name);
    RebuildRecentMenus();
}

void TfrmMain::RebuildRecentMenus()
{
    while (Recent.Count() > MaxRecent) Recent.Delete(Recent.Count() - 1);
    // Every item between mmiRecentTop and mmiRecentBottom is an entry from the previous rebuild
    // and is removed before the new ones go in.
    const int top = mmiFile->IndexOf(mmiRecentTop);
    while (mmiFile->Items(top + 1) != mmiRecentBottom) mmiFile->Delete(top + 1);
    mnuOpen->Root()->Clear();
    // The bottom item stays hidden when Recent is empty and is shown once the first entry is
    // added.
    mmiRecentBottom->SetVisible(false);
    const TMethod click = Handler(u"RecentClick");
    const QString hint = QStringLiteral("Opens this report");
    for (int i = 0; i < std::min(Recent.Count(), ShownRecent); ++i) {
        mmiRecentBottom->SetVisible(true);
        const QString& name = Recent.Get(i);
        // The File menu caption gets a one-based accelerator ("&1 name"); the popup shows the bare
        // name; both carry index i as Tag.
        mmiFile->Insert(top + 1 + i, NewItem(this, QStringLiteral("&%1 %2").arg(i + 1).arg(name), i, hint, click));
        mnuOpen->Insert(i, NewItem(this, name, i, hint, click));
    }
    UpdateCaptions();
}

void TfrmMain::RecentClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    // Only menu items whose Tag indexes Recent open a file.
    if (!item || item->Tag() < 0 || item->Tag() >= Recent.Count()) return;
    // The list changes below; the name must outlive it.
    const QString name = Recent.Get(item->Tag());
    QuerySave();
    OpenReport(name);
    AddRecent(Document->FileName);
}

void TfrmMain::UpdateEditCommands(bool Popup)
{
    const int n = PageWindow ? PageWindow->SelectionCount() : 0;
    // Items are found by name: the prefix pmi or mmi picks the popup or main menu copy, and a name
    // with no item is skipped; e.g. Popup with "Cut" looks up pmiCut.
    auto set = [&](const char* Name, bool Enabled) {
        const QString name = QString::fromLatin1(Name);
        if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(QString::fromLatin1(Popup ? "pmi" : "mmi") + name)))
            item->SetEnabled(Enabled);
    };
    // Commands on the selection need at least one selected element; print order is enabled only
    // with none or one selected; Paste is always enabled.
    for (const char* name : {"AlignToGrid", "BringToFront", "SendToBack", "Cut", "Copy", "Delete"}) set(name, n > 0);
    set("PrintOrder", n < 2);
    set("Paste", true);
    // Only the main menu's Paper item is checked, and only while the paper surface is the
    // inspected one.
    if (!Popup) mmiPaper->SetChecked(PaperShown());
}

bool TfrmMain::PaperShown() const
{
    // True only when both windows exist and the inspector's active surface is the paper window.
    return FInspector && PaperWindow && FInspector->ActiveSurface() == PaperWindow;
}

void TfrmMain::mmiNewPageClick(TObject* Sender)
{
    Manager->RefreshView();
    Manager->mmiNewPageClick(Sender);
    UpdateCaptions();
}

void TfrmMain::mmiDeletePageClick(TObject*)
{
    Manager->DeletePage(Document->CurrentPage());
    UpdateCaptions();
}

void TfrmMain::mmiPaperClick(TObject*)
{
    // Toggles: from the paper back to the page window, otherwise to the paper; the inspector is
    // shown either way.
    if (PaperShown()) {
        if (PageWindow) PageWindow->Activate();
    } else if (PaperWindow) {
        PaperWindow->Activate();
    }
    ShowInspector();
}

void TfrmMain::mmiEditClick(TObject*)
{
    UpdateEditCommands(false);
}

void TfrmMain::mnuPaperPopup(TObject*)
{
    UpdateEditCommands(true);
}

void TfrmMain::mmiCutClick(TObject*)
{
    if (PageWindow) PageWindow->CutSelection();
}

void TfrmMain::mmiCopyClick(TObject*)
{
    if (PageWindow) PageWindow->CopySelection();
}

void TfrmMain::mmiPasteClick(TObject*)
{
    if (PageWindow) PageWindow->PasteFromClipboard();
}

void TfrmMain::mmiDeleteClick(TObject*)
{
    if (PageWindow) PageWindow->DeleteSelected();
}

void TfrmMain::mmiAlignToGridClick(TObject*)
{
    if (!PageWindow) return;
    PageWindow->AlignSelectedToGrid();
    // Marks the document changed, since snapping to the grid edits the selected elements' stored
    // positions.
    PageDesigner->Modified();
}

void TfrmMain::mmiBringToFrontClick(TObject*)
{
    if (PageWindow) PageWindow->BringToFront();
}

void TfrmMain::mmiSendToBackClick(TObject*)
{
    if (PageWindow) PageWindow->SendToBack();
}

void TfrmMain::mmiPrintOrderClick(TObject*)
{
    if (PageWindow) PageWindow->EditPrintOrder();
}

void TfrmMain::mmiSchemeClick(TObject*)
{
    // Nothing is read back: the dialog keeps no schemes yet.
    std::make_unique<TfrmColorScheme>(Application())->ShowModal();
}

void TfrmMain::RebuildPageList()
{
    // Every item above mmiPageBottom is a page entry and is removed; the popup is cleared
    // outright.
    const int bottom = mmiPage->IndexOf(mmiPageBottom);
    for (int i = bottom - 1; i >= 0; --i) mmiPage->Delete(i);
    mnuPages->Root()->Clear();
    mmiMorePages->SetEnabled(false);
    if (!Document) return;
    const TMethod click = Handler(u"PageClick");
    const QString hint = QStringLiteral("Opens this page for editing");
    for (int i = 0; i < Document->GetPageCount(); ++i) {
        // Only the first eleven pages get items; a twelfth enables More pages and ends the loop,
        // so with 15 pages, pages 1 to 11 are listed.
        if (i >= ListedPages) {
            mmiMorePages->SetEnabled(true);
            break;
        }
        const QString name = Document->GetPageName(i);
        // Each page gets a radio item in both the Page menu and the popup, checked for the current
        // page, its Tag being the page index PageClick selects.
        for (auto [menu, caption] : {std::pair{mmiPage, QStringLiteral("&%1 %2").arg(i + 1).arg(name)},
                                     std::pair{mnuPages->Root(), name}}) {
            TMenuItem* item = NewItem(this, caption, i, hint, click);
            item->SetRadioItem(true);
            item->SetChecked(i == Document->CurrentPage());
            menu->Insert(i, item);
        }
    }
}

void TfrmMain::mmiPageClick(TObject*)
{
    // Rebuilt each time the menu opens, so the names and the checked page follow the document.
    RebuildPageList();
}

void TfrmMain::PageClick(TObject* Sender)
{
    if (auto* item = dynamic_cast<TMenuItem*>(Sender)) Document->SetCurrentPage(item->Tag());
}

void TfrmMain::InspectClick(TObject*)
{
    if (PageWindow) ShowInspector();
}

void TfrmMain::mmiOptionsClick(TObject*)
{
    // A cancelled options dialog leaves the view as it was; otherwise the page designer is redrawn
    // and the automatic preview rerun.
    if (!EditDesignerOptions(ShowGrid, ShowCaptions, ConfirmDelete, AutoPreview)) return;
    PageDesigner->Refresh();
    RunAutoPreview();
}

void TfrmMain::mmiHelpTopicsClick(TObject*)
{
    Application()->HelpCommand(HELP_FINDER, 0);
}

void TfrmMain::mmiAboutClick(TObject*)
{
    ShowAboutBox();
}

} // namespace designer
