// The report manager's commands: pages, shortcuts and groups, the
// clipboard, renaming and moving entries, and the views.

#include "designer/manager/reportmanager.h"

#include "designer/document/document.h"
#include "designer/controls/itemselector.h"
#include "designer/mainwindow/mainglyphs.h"
#include "designer/manager/ordertreeview.h"
#include "designer/document/designinstances.h"
#include "designer/preview/previewwindow.h"
#include "designer/controls/statusbars.h"

#include "designer-framework/inspector/inspectorwindow.h"

#include "runtime/reporterror.h"

#include "classlib/controls/application.h"
#include "classlib/controls/dialogs.h"
#include "classlib/controls/imagelist.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/panel.h"
#include "classlib/controls/sizeconstraints.h"
#include "classlib/controls/splitter.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/controls/treeview.h"
#include "classlib/core/codepage.h"
#include "classlib/core/sysutils.h"
#include "classlib/graphics/canvas.h"
#include "classlib/graphics/drawtext.h"
#include "classlib/graphics/gdiconsts.h"
#include "classlib/system/clipboard.h"

namespace designer {

using namespace classlib;

namespace {

constexpr int AnsiCodePage = 1252;

// Line prefixes that get a page or group name appended to form one order line for InsertOrderText.
// For example, NewPageLine + "Page1" gives a single page entry.
const QString NewPageLine = QStringLiteral("p  -1");
const QString NewGroupLine = QStringLiteral("g  -1");

// The clipboard holds order text in the code page AnsiCodePage. Reading and writing go through the
// same code page, so text copied here pastes back as it was.
QString ClipboardText()
{
    return DecodeCodePage(Clipboard().AsText(), AnsiCodePage);
}

void SetClipboardText(const QString& Text)
{
    Clipboard().SetAsText(EncodeCodePage(Text, AnsiCodePage));
}

} // namespace

// ---------------------------------------------------------------------------
// The view

void TfrmPages::FormShow(TObject*)
{
    // RefreshView does nothing while the form is hidden, so showing the form is where the view
    // catches up with the document.
    RefreshView();
}

void TfrmPages::FormClose(TObject*, TCloseAction& Action)
{
    // Closing only hides the window. The tree, FOrder and the remembered names outlive it, and
    // pmiHideClick goes through here too.
    Action = caHide;
}

void TfrmPages::RefreshView()
{
    // When hidden or without a document, FShownNames keeps its old contents. The next refresh
    // still repaints every item that changed in between.
    if (!Visible() || !Document) return;
    islPages->SetItemCount(Document->GetPageCount());
    // The selection follows the document's current page, and that item is repainted.
    islPages->SetItemIndex(Document->CurrentPage());
    islPages->InvalidateItem(Document->CurrentPage());
    // A caption reads its number and its page's name: after a page went,
    // came or was renamed, every item whose page is not the one it showed
    // is drawn again.
    QStringList names;
    // Example: shown names A, B, C; B is deleted, leaving A, C. Item 1 now reads C where B stood,
    // so it is invalidated. The count shrinks to 2, and a page added at the end has no old name,
    // so it is repainted.
    for (int i = 0; i < Document->GetPageCount(); ++i) {
        names << Document->GetPageName(i);
        if (i >= FShownNames.size() || FShownNames[i] != names.back()) islPages->InvalidateItem(i);
    }
    // Kept for the comparison in the next refresh.
    FShownNames = names;
    // Collapsing is refused in tvwPagesCollapsing, so every rebuild ends fully expanded.
    tvwPages->FullExpand();
    UpdateCommands();
}

void TfrmPages::LoadPageOrder(const QString& Text)
{
    tvwPages->Items()->BeginUpdate();
    // Both the tree and FOrder are emptied before parsing, so the shown nodes mirror exactly what
    // this text yields.
    tvwPages->Items()->Clear();
    FOrder.Clear();
    const TOrderReading reading = FOrder.ParseOrderText(nullptr, Text, TOverLimit::Stop);
    ShowOrderNodes(*tvwPages, nullptr, reading.Added);
    tvwPages->FullExpand();
    tvwPages->Items()->EndUpdate();
    // The count of unread lines is kept. ConfirmOrderEdit asks before any edit that would write
    // the order back without them.
    FUnreadLines = reading.Unread;
    if (FUnreadLines == 0) {
        // Clearing the remembered text means the same unreadable order warns again if it returns
        // after a clean one.
        FToldOrder.clear();
    } else if (Text != FToldOrder) {
        // Once per order: the document reloads the tree on every change.
        FToldOrder = Text;
        MessageDlg(Format("Print Order has %d lines that cannot be read. They are kept until the Print Order is "
                          "changed.",
                          {FUnreadLines}),
                   mtWarning, TMsgDlgButtons{mbOK});
    }
}

// The whole tree is written back as text and the document is marked modified. Unread lines are not
// part of FOrder, so they are gone from here on and the count drops to zero.
void TfrmPages::StorePageOrder()
{
    if (!Document) return;
    Document->SetPageOrder(FOrder.TreeToOrderText());
    Document->SetModified(true);
    FUnreadLines = 0;
}

// Returns true when nothing would be lost or there is no document. Otherwise the user decides; on
// Yes the order is stored at once, so later edits are not asked again. Every order-editing command
// returns early on false.
bool TfrmPages::ConfirmOrderEdit()
{
    if (FUnreadLines == 0 || !Document) return true;
    if (MessageDlg(Format("Changing the Print Order drops %d lines that cannot be read. Continue?", {FUnreadLines}),
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return false;
    StorePageOrder();
    return true;
}

void TfrmPages::InsertOrderText(const QString& Text)
{
    // New entries go under the placement parent of the selected node. The shown parent is looked
    // up before parsing changes FOrder.
    TOrderNode* parent = TOrderTree::PlacementParent(OrderNodeOf(FOrder, tvwPages->Selected()));
    TTreeNode* shownParent = TreeNodeOf(*tvwPages, parent);
    const TOrderReading reading = FOrder.ParseOrderText(parent, Text, TOverLimit::Refuse);
    tvwPages->Items()->BeginUpdate();
    ShowOrderNodes(*tvwPages, shownParent, reading.Added);
    tvwPages->FullExpand();
    tvwPages->Items()->EndUpdate();
}

// The selection must not be null; callers check it. The entry leaves FOrder first, then its tree
// node is deleted.
void TfrmPages::DeleteSelectedEntry()
{
    TTreeNode* selected = tvwPages->Selected();
    FOrder.Delete(OrderNodeOf(FOrder, selected));
    selected->Delete();
}

void TfrmPages::SetDesignProportions(int Width, int Height)
{
    // Non-positive sizes are ignored, which also avoids dividing by zero.
    if (Width <= 0 || Height <= 0) return;
    // The longer side is scaled to 100. Example: 300 x 200 gives a factor of 1/3, so the values
    // become 100 and 66 (truncated).
    const double factor = Height < Width ? 100.0 / Width : 100.0 / Height;
    islPages->SetValue(2, int(Width * factor));
    islPages->SetValue(3, int(Height * factor));
}

bool TfrmPages::GetStayOnTop() const
{
    return pmiStayOnTop->Checked();
}

void TfrmPages::SetStayOnTop(bool Value)
{
    // Goes through the click handler, so the check mark and the window's placement change
    // together.
    if (Value != GetStayOnTop()) pmiStayOnTopClick(pmiStayOnTop);
}

bool TfrmPages::GetGroupPaneVisible() const
{
    return pnlLeft->Visible();
}

void TfrmPages::SetGroupPaneVisible(bool Value)
{
    splPages->SetVisible(Value);
    pnlLeft->SetVisible(Value);
    // The splitter goes back beside the pane it sizes.
    if (Value) splPages->SetLeft(pnlLeft->Left() + pnlLeft->Width());
    FollowGroupPane();
}

void TfrmPages::FollowGroupPane()
{
    // The form may not shrink below the group pane plus 110. This runs after toggling the pane and
    // after each splitter move.
    Constraints()->SetMinWidth(pnlLeft->Width() + 110);
    Constraints()->SetMinHeight(200);
}

void TfrmPages::UpdateCommands()
{
    // Delete and Edit work on the design selected in islPages, so they are enabled only while one
    // is selected.
    const bool design = islPages->ItemIndex() >= 0;
    for (TMenuItem* item : {pmiDelete, pmiEdit}) item->SetEnabled(design);
    for (TToolButton* button : {tbnDeletePage, tbnEditPage}) button->SetEnabled(design);
    for (TMenuItem* item : {mmiToolbar, pmiToolbar}) item->SetChecked(tbrPages->Visible());
    for (TMenuItem* item : {mmiStatusBar, pmiStatusBar}) item->SetChecked(sbrBottom->Visible());
    for (TMenuItem* item : {mmiGroups, pmiGroups}) item->SetChecked(pnlLeft->Visible());
    // Status panel 1 shows the page count, or 0 without a document.
    sbrBottom->Panels()->Items(1)->SetText(QString::number(Document ? Document->GetPageCount() : 0));
}

bool TfrmPages::TreeActive() const
{
    // Several commands act on the tree when it has focus and on the design list otherwise.
    return ActiveControl() == tvwPages;
}

void TfrmPages::EditSelectedDesign()
{
    const int index = islPages->ItemIndex();
    if (index < 0 || !Document) return;
    // Switching the document's current page is how a design is opened. Focus then returns to the
    // main window.
    Document->SetCurrentPage(index);
    if (TForm* main = Application()->MainForm()) main->SetFocus();
}

void TfrmPages::DeletePage(int Index)
{
    // An out-of-range index or a missing document is ignored silently.
    if (!Document || Index < 0 || Index >= Document->GetPageCount()) return;
    if (MessageDlg(Format("Are you sure you want to delete page %s?", {Document->GetPageName(Index)}),
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return;
    Document->DeletePage(Index);
    RefreshView();
}

// ---------------------------------------------------------------------------
// Menus

void TfrmPages::mmiPageClick(TObject*)
{
    TTreeNode* selected = tvwPages->Selected();
    // Only non-page entries (groups) can be renamed, and only while the tree has focus and no edit
    // is running.
    mmiRename->SetEnabled(TreeActive() && !tvwPages->IsEditing() && selected && !IsPageEntry(selected));
    // Shortcuts and groups are edited in the group pane, so these commands are off while the pane
    // is hidden.
    for (TMenuItem* item : {mmiNewShortcut, mmiNewGroup}) item->SetEnabled(GetGroupPaneVisible());
}

void TfrmPages::mnuNewPopup(TObject*)
{
    for (TMenuItem* item : {pmiNShortcut, pmiNGroup}) item->SetEnabled(GetGroupPaneVisible());
}

void TfrmPages::mmiViewClick(TObject*)
{
    UpdateCommands();
}

void TfrmPages::mnuOrderPopup(TObject*)
{
    // The right press has selected the node under the mouse.
    TTreeNode* selected = tvwPages->Selected();
    // Rename applies to groups, Properties to page entries.
    pmiLRename->SetEnabled(selected && !IsPageEntry(selected));
    pmiLProperties->SetEnabled(selected && IsPageEntry(selected));
}

void TfrmPages::FillShortcutMenu(TMenuItem* Menu)
{
    Application()->SetHint(QString());
    while (Menu->Count() > 0 && !Menu->Items(0)->Caption().isEmpty()) Menu->Delete(0);
    if (!Document) return;
    // One item per page, inserted at the top in page order. The click handler reads the caption;
    // the tag holds the page index.
    for (int i = 0; i < Document->GetPageCount(); ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption(Document->GetPageName(i));
        item->SetTag(i);
        item->SetHint(QStringLiteral("Inserts shortcut to this page into the Print Order"));
        item->OnClick = Handler(u"ShortcutItemClick");
        Menu->Insert(i, item);
    }
}

// ---------------------------------------------------------------------------
// Pages, shortcuts and groups

void TfrmPages::mmiNewPageClick(TObject*)
{
    if (!Document || !ConfirmOrderEdit()) return;
    // Refused before the page exists: no design without its entry.
    FOrder.CheckRoom(1);
    const int index = Document->AddPage();
    // The new page's entry is placed where the selection puts it, then the order is stored and the
    // new design selected.
    InsertOrderText(NewPageLine + Document->GetPageName(index));
    StorePageOrder();
    RefreshView();
    islPages->SetItemIndex(index);
}

void TfrmPages::mmiNewShortcutClick(TObject* Sender)
{
    // Sender is the submenu being opened, refilled with the current pages each time.
    if (auto* item = dynamic_cast<TMenuItem*>(Sender)) FillShortcutMenu(item);
}

void TfrmPages::ShortcutItemClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item || !ConfirmOrderEdit()) return;
    // The caption is the page name that goes into the shortcut line.
    InsertOrderText(NewPageLine + item->Caption());
    StorePageOrder();
}

void TfrmPages::mmiNewGroupClick(TObject*)
{
    if (!ConfirmOrderEdit()) return;
    // NewGroupName supplies the name the new group line carries.
    InsertOrderText(NewGroupLine + FOrder.NewGroupName());
    StorePageOrder();
}

void TfrmPages::mmiDeleteClick(TObject* Sender)
{
    // Delete acts on the order entry when the tree has focus and on the selected design otherwise.
    if (TreeActive())
        pmiLDeleteClick(Sender);
    else if (islPages->ItemIndex() >= 0)
        DeletePage(islPages->ItemIndex());
}

void TfrmPages::pmiDeleteClick(TObject*)
{
    if (islPages->ItemIndex() >= 0) DeletePage(islPages->ItemIndex());
}

void TfrmPages::pmiLDeleteClick(TObject*)
{
    if (!tvwPages->Selected() || !ConfirmOrderEdit()) return;
    DeleteSelectedEntry();
    StorePageOrder();
}

void TfrmPages::mmiRenameClick(TObject*)
{
    TTreeNode* selected = tvwPages->Selected();
    // Editing ends in tvwPagesEdited, which decides whether the new name is kept.
    if (!tvwPages->IsEditing() && selected && !IsPageEntry(selected)) selected->EditText();
}

void TfrmPages::mmiPropertiesClick(TObject*)
{
    if (!TreeActive()) {
        EditSelectedDesign();
        return;
    }
    TTreeNode* selected = tvwPages->Selected();
    // Only a page entry leads to a design. The first page whose name matches the entry's text is
    // opened; with no match nothing happens.
    if (!selected || !IsPageEntry(selected) || !Document) return;
    for (int i = 0; i < Document->GetPageCount(); ++i)
        if (Document->GetPageName(i) == selected->Text()) {
            Document->SetCurrentPage(i);
            if (TForm* main = Application()->MainForm()) main->SetFocus();
            return;
        }
}

void TfrmPages::pmiEditClick(TObject*)
{
    EditSelectedDesign();
}

// ---------------------------------------------------------------------------
// Clipboard

void TfrmPages::mmiCutClick(TObject* Sender)
{
    // Cut, copy and paste act only on the tree; in the design list they do nothing.
    if (!TreeActive()) return;
    pmiCutClick(Sender);
}

void TfrmPages::mmiCopyClick(TObject* Sender)
{
    if (TreeActive()) pmiCopyClick(Sender);
}

void TfrmPages::mmiPasteClick(TObject* Sender)
{
    if (TreeActive()) pmiPasteClick(Sender);
}

void TfrmPages::pmiCutClick(TObject*)
{
    TTreeNode* selected = tvwPages->Selected();
    if (!selected || !ConfirmOrderEdit()) return;
    // The text is taken before the entry is deleted. It uses the same line format that paste
    // parses, so a cut entry can be pasted back.
    SetClipboardText(TOrderTree::NodeToOrderText(OrderNodeOf(FOrder, selected), -1, 0));
    DeleteSelectedEntry();
    StorePageOrder();
}

void TfrmPages::pmiCopyClick(TObject*)
{
    if (TTreeNode* selected = tvwPages->Selected())
        SetClipboardText(TOrderTree::NodeToOrderText(OrderNodeOf(FOrder, selected), -1, 0));
}

void TfrmPages::pmiPasteClick(TObject*)
{
    if (!ConfirmOrderEdit()) return;
    // Pasted lines go where the selection puts them, parsed in refusing mode like every other
    // insertion.
    InsertOrderText(ClipboardText());
    StorePageOrder();
}

// ---------------------------------------------------------------------------
// Preview and views

void TfrmPages::mmiPreviewClick(TObject*)
{
    if (!Preview) return;
    Preview->Show();
    // A minimized preview is restored before it is refreshed.
    if (Preview->WindowState() == wsMinimized) Preview->SetWindowState(wsNormal);
    Preview->RefreshPreview();
}

void TfrmPages::mmiGroupsClick(TObject*)
{
    SetGroupPaneVisible(!GetGroupPaneVisible());
    UpdateCommands();
}

void TfrmPages::mmiToolbarClick(TObject*)
{
    tbrPages->SetVisible(!tbrPages->Visible());
    UpdateCommands();
}

void TfrmPages::mmiStatusBarClick(TObject*)
{
    sbrBottom->SetVisible(!sbrBottom->Visible());
    UpdateCommands();
}

void TfrmPages::pmiStayOnTopClick(TObject*)
{
    pmiStayOnTop->SetChecked(!pmiStayOnTop->Checked());
    designer_framework::ShowToolWindow(this, pmiStayOnTop->Checked());
}

void TfrmPages::pmiHideClick(TObject*)
{
    Close();
}

// ---------------------------------------------------------------------------
// The tree

void TfrmPages::tvwPagesMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    // A left click on empty space clears the selection, so following insertions are no longer
    // placed relative to the old node.
    if (Button == mbLeft && !tvwPages->GetNodeAt(X, Y)) tvwPages->SetSelected(nullptr);
}

void TfrmPages::tvwPagesKeyDown(TObject* Sender, unsigned& Key, TShiftState)
{
    // F2 starts renaming the same way the menu command does.
    if (Key == VK_F2) mmiRenameClick(Sender);
}

void TfrmPages::tvwPagesDblClick(TObject* Sender)
{
    mmiPropertiesClick(Sender);
}

void TfrmPages::tvwPagesCollapsing(TObject*, TTreeNode*, bool& AllowCollapse)
{
    // Collapsing is always refused, keeping the tree fully expanded to match every rebuild.
    AllowCollapse = false;
}

void TfrmPages::tvwPagesEditing(TObject*, TTreeNode* Node, bool& AllowEdit)
{
    // Page entries keep the name of their page; only other entries may be edited.
    AllowEdit = Node && !IsPageEntry(Node);
}

void TfrmPages::tvwPagesEdited(TObject*, TTreeNode* Node, QString& S)
{
    // A name no line could carry back (none, or a line break) keeps the old
    // one; so does an edit the user does not let replace the stored order.
    TOrderNode* group = OrderNodeOf(FOrder, Node);
    const QString name = TOrderTree::ReadableName(S);
    // S is reset first, so every early return or throw below leaves the old name shown.
    S = Node->Text();
    if (!group || name.isEmpty() || name == group->Name()) return;
    if (!FOrder.IsGroupNameFree(name, group))
        throw runtime::EQXError(Format("Group named %s already exists!", {name}));
    if (!ConfirmOrderEdit()) return;
    // The name Rename returns is what gets shown and stored.
    S = FOrder.Rename(group, name);
    Node->SetText(S);
    StorePageOrder();
}

void TfrmPages::tvwPagesDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept)
{
    // Only nodes dragged within this tree are accepted.
    Accept = Source == tvwPages;
}

void TfrmPages::tvwPagesDragDrop(TObject*, TObject*, int X, int Y)
{
    // The dragged node is the selection the press made.
    TTreeNode* moved = tvwPages->Selected();
    if (!moved) return;
    TTreeNode* target = tvwPages->GetNodeAt(X, Y);
    // Onto itself or into its own subtree the order stays as it is.
    if (target && (target == moved || target->HasAsParent(moved))) return;
    if (!ConfirmOrderEdit()) return;
    TOrderNode* node = OrderNodeOf(FOrder, moved);
    // Dropping on empty space passes null as the target to PlacementParent.
    TOrderNode* parent = TOrderTree::PlacementParent(OrderNodeOf(FOrder, target));
    TTreeNode* shownParent = TreeNodeOf(*tvwPages, parent);
    // Too deep a nesting is refused before anything moves.
    FOrder.Move(node, parent);
    tvwPages->Items()->BeginUpdate();
    // The old tree node goes, and the moved order node is shown again under its new parent.
    moved->Delete();
    ShowOrderNodes(*tvwPages, shownParent, {node});
    tvwPages->FullExpand();
    tvwPages->Items()->EndUpdate();
    StorePageOrder();
}

// ---------------------------------------------------------------------------
// The designs

void TfrmPages::islPagesChange(TObject*)
{
    UpdateCommands();
}

void TfrmPages::islPagesDblClick(TObject*)
{
    EditSelectedDesign();
}

void TfrmPages::islPagesDrawItem(TObject*, int, TCanvas* Canvas, TRect R, bool Selected)
{
    // A white page is drawn 2 pixels inside the item. It is then excluded from clipping, so the
    // fill below colours only the margin around it.
    const TRect page{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(clWindowText);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clWhite);
    Canvas->Rectangle(page.Left, page.Top, page.Right, page.Bottom);
    Canvas->DC().ExcludeClipRect(page);
    Canvas->Brush()->SetColor(Selected ? clHighlight : clWindow);
    Canvas->FillRect(R);
}

void TfrmPages::islPagesDrawCaption(TObject*, int Item, TCanvas* Canvas, TRect R, bool)
{
    // An item past the page count shows only its number.
    const QString name = Document && Item < Document->GetPageCount() ? Document->GetPageName(Item) : QString();
    // For example, the third page named Cover reads "3. Cover".
    QString text = QStringLiteral("%1. %2").arg(Item + 1).arg(name);
    Canvas->FillRect(R);
    R.Left += 1;
    R.Top += 1;
    // Too long: cut, with an ellipsis at the end.
    if (Canvas->TextWidth(text) > R.Width()) {
        const QString dots = QStringLiteral("...");
        while (!text.isEmpty() && Canvas->TextWidth(text + dots) > R.Width()) text.chop(1);
        text += dots;
    }
    Canvas->Brush()->SetStyle(bsClear);
    // DT_NOPREFIX shows an ampersand in a page name as itself.
    DrawText(*Canvas, text, R, DT_SINGLELINE | DT_NOPREFIX);
}

void TfrmPages::splPagesMoved(TObject*)
{
    FollowGroupPane();
}

void TfrmPages::sbrBottomResize(TObject* Sender)
{
    // Also while the bar is being placed, before the form holds it.
    if (auto* bar = dynamic_cast<TStatusBar*>(Sender)) GiveFirstPanelTheRest(bar);
}

void TfrmPages::sbrBottomDrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, TRect Rect)
{
    TCanvas& c = *StatusBar->Canvas();
    // The centre rounds toward zero.
    imlPages->Draw(c, Rect.Left, (Rect.Top + Rect.Bottom) / 2 - 8, mgPageCount);
    c.Brush()->SetStyle(bsClear);
    c.TextOut(Rect.Left + 14, Rect.Top + 1, Panel->Text());
}

} // namespace designer
