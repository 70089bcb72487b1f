/*
 * Implements the inspector window, building all its controls in code and handling the designer's
 * calls. SetPropertyRows hands it three row lists, which it does not own. FillGrids copies names
 * and values into one grid per page, and SelectCell then runs PlaceEditor to lay the value editor
 * and its buttons over the current row's value cell. Typed text reaches the property only through
 * CommitValue. When a value is refused, CommitValue sets FRefused, which keeps the typed text from
 * being overwritten and blocks leaving the row, the page or the window. The chooser box mirrors
 * the served surface's components, kept in step by the insert, remove and rename calls.
 */
#include "designer-framework/inspector/inspectorwindow.h"

#include "designer-framework/inspector/inspectordesigner.h"
#include "designer-framework/inspector/inspectorglyphs.h"
#include "designer-framework/inspector/inspectorgrid.h"
#include "designer-framework/surface/controldesigner.h"

#include "classlib/controls/image.h"
#include "classlib/controls/label.h"
#include "classlib/controls/memo.h"
#include "classlib/controls/pagecontrol.h"
#include "classlib/controls/panel.h"
#include "classlib/controls/screen.h"
#include "classlib/core/classbuilder.h"
#include "classlib/core/componentlist.h"
#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/edges.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace designer_framework {

using namespace classlib;

namespace {

constexpr TColor ErrorColor = TColor(255);
constexpr int MinTrackWidth = 185;

// Text extents in a font, outside any paint.
TSize MeasureText(const TFont* Font, const QString& Text)
{
    // A 1-by-1 scratch bitmap gives a canvas to measure on when no paint is running.
    TBitmap scratch;
    scratch.SetSize(1, 1);
    scratch.Canvas().SetFont(Font);
    return {scratch.Canvas().TextWidth(Text), scratch.Canvas().TextHeight(Text)};
}

// The status panel is disabled only to keep the mouse and keys off it: its
// text keeps its own colours (an error stays red) instead of going grey.
void KeepColoursWhileDisabled(TControl* Control)
{
    // The Active colours of four roles are copied into the Disabled group. The call is repeated
    // after each font colour change so the disabled look follows the new colour.
    QWidget* w = Control->Widget();
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::Window})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    w->setPalette(pal);
}

bool NoModifier(TShiftState Shift)
{
    return !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
}

} // namespace

const TClassInfo& TfrmInspector::StaticClass()
{
    using F = TfrmInspector;
    // Handler looks up these names, so every name passed to Handler must be registered here.
    static const TClassInfo& info = TClassBuilder<TfrmInspector>("TfrmInspector")
        .Method("FormActivate", &F::FormActivate)
        .Method("FormCloseQuery", &F::FormCloseQuery)
        .Method("FormDeactivate", &F::FormDeactivate)
        .Method("FormKeyDown", &F::FormKeyDown)
        .Method("FormResize", &F::FormResize)
        .Method("pgcInspectorChange", &F::pgcInspectorChange)
        .Method("pgcInspectorChanging", &F::pgcInspectorChanging)
        .Method("dwgControlDrawCell", &F::dwgControlDrawCell)
        .Method("dwgControlSelectCell", &F::dwgControlSelectCell)
        .Method("dwgControlGeneralTopLeftChanged", &F::dwgControlGeneralTopLeftChanged)
        .Method("dwgControlGeneralDblClick", &F::dwgControlGeneralDblClick)
        .Method("cmbControlChange", &F::cmbControlChange)
        .Method("cmbControlDrawItem", &F::cmbControlDrawItem)
        .Method("pnlStatusResize", &F::pnlStatusResize)
        .Method("edtValueChange", &F::edtValueChange)
        .Method("edtValueDblClick", &F::edtValueDblClick)
        .Method("edtValueEnter", &F::edtValueEnter)
        .Method("edtValueKeyDown", &F::edtValueKeyDown)
        .Method("edtValueKeyUp", &F::edtValueKeyUp)
        .Method("lbxValueClick", &F::lbxValueClick)
        .Method("btnListClick", &F::btnListClick)
        .Method("btnDlgClick", &F::btnDlgClick)
        .Method("pmiCutClick", &F::pmiCutClick)
        .Method("pmiCopyClick", &F::pmiCopyClick)
        .Method("pmiPasteClick", &F::pmiPasteClick)
        .Method("pmiStayOnTopClick", &F::pmiStayOnTopClick)
        .Method("pmiHideClick", &F::pmiHideClick)
        .Build();
    return info;
}

TMethod TfrmInspector::Handler(const char* Name)
{
    // Binds the registered method to this form, for use as an event.
    return TMethod{StaticClass().FindMethod(QString::fromLatin1(Name)), this};
}

TfrmInspector::TfrmInspector(TComponent* AOwner) : TInspectorForm(AOwner)
{
    SetName("frmInspector");
    SetCaption("Inspector");
    SetBorderStyle(bsSizeToolWin);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
    SetKeyPreview(true);
    SetScaled(false);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    // The controls must exist before the row heights, column widths and handlers below can be set
    // on them.
    CreateControls();
    SetBounds(Left(), Top(), 301, 386);
    SetFormStyle(fsStayOnTop);
    OnActivate = Handler("FormActivate");
    OnCloseQuery = Handler("FormCloseQuery");
    OnDeactivate = Handler("FormDeactivate");
    OnKeyDown = Handler("FormKeyDown");
    OnResize = Handler("FormResize");

    // The rows' height follows the font.
    const int h = MeasureText(dwgControlAll->Font(), "Wg").cy + dwgControlAll->GridLineWidth() + 3;
    dwgControlGeneral->SetDefaultRowHeight(h);
    dwgControlAll->SetDefaultRowHeight(h);
    // A starting value only; FormActivate computes the real remainder once the window is shown.
    FFrameRemainder = 5;
    // A wide value column until LayoutControls fits it to the grid.
    for (TInspectorGrid* grid : {dwgControlGeneral, dwgControlEvent, dwgControlAll}) grid->SetColWidths(1, 1550);
    ResetStatus();
    // Runs the layout, and with no rows yet, the page change hides the editor and clears the row
    // information.
    pgcInspectorChange(this);
    // Lets the arrow button close the open value list instead of reopening it.
    btnList->SetListBox(lbxValue);
    SetDoubleBuffered(true);
}

TfrmInspector::~TfrmInspector()
{
    DoDestroy();
    // The row lists are only pointers into the designer's lists; they are cleared, not freed.
    FAllRows = FGeneralRows = FEventRows = nullptr;
}

TInspectorGrid* TfrmInspector::CreateGrid(TTabSheet* Page, const QString& Name, int RowHeight, int Rows)
{
    auto* grid = new TInspectorGrid(this);
    grid->SetName(Name);
    grid->SetParent(Page);
    grid->SetAlign(alClient);
    grid->SetColor(clBtnFace);
    grid->SetColCount(2);
    grid->SetDefaultRowHeight(RowHeight);
    grid->SetRowCount(Rows);
    // With default drawing off, every cell is painted by dwgControlDrawCell.
    grid->SetDefaultDrawing(false);
    grid->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goDrawFocusSelected,
                                  goColSizing, goRowSelect});
    grid->SetScrollBars(ssVertical);
    grid->SetColWidths(0, 77);
    grid->SetColWidths(1, 152);
    // All three grids share these handlers, which act on ActiveGrid rather than on the sender.
    grid->OnDrawCell = Handler("dwgControlDrawCell");
    grid->OnSelectCell = Handler("dwgControlSelectCell");
    grid->OnTopLeftChanged = Handler("dwgControlGeneralTopLeftChanged");
    return grid;
}

void TfrmInspector::CreateControls()
{
    auto button = [this](const QString& Name, int Width, TInspectorGlyph Glyph, const char* OnClick) {
        auto* b = new TExtButton(this);
        b->SetName(Name);
        b->SetBounds(0, 0, Width, 18);
        b->SetCursor(crHandPoint);
        b->SetGlyph(InspectorGlyph(Glyph).get());
        // The buttons stay hidden until PlaceEditor shows the one the current row needs.
        b->SetVisible(false);
        b->SetParent(this);
        b->OnClick = Handler(OnClick);
        return b;
    };
    btnList = button("btnList", 19, TInspectorGlyph::Arrow, "btnListClick");
    btnDlg = button("btnDlg", 15, TInspectorGlyph::Ellipsis, "btnDlgClick");

    pgcInspector = new TPageControl(this);
    pgcInspector->SetName("pgcInspector");
    pgcInspector->SetBounds(2, 24, 195, 232);
    pgcInspector->SetParent(this);
    auto page = [this](const QString& Name, const QString& Caption) {
        auto* sheet = new TTabSheet(this);
        sheet->SetName(Name);
        sheet->SetCaption(Caption);
        sheet->SetPageControl(pgcInspector);
        return sheet;
    };
    tabGeneral = page("tabGeneral", "&General");
    dwgControlGeneral = CreateGrid(tabGeneral, "dwgControlGeneral", 16, 10);
    dwgControlGeneral->OnDblClick = Handler("dwgControlGeneralDblClick");
    TabEvent = page("TabEvent", "&Event");
    dwgControlEvent = CreateGrid(TabEvent, "dwgControlEvent", 16, 10);
    dwgControlEvent->OnDblClick = Handler("dwgControlGeneralDblClick");
    tabAll = page("tabAll", "&All properties");
    dwgControlAll = CreateGrid(tabAll, "dwgControlAll", 17, 14);
    pgcInspector->SetActivePage(tabGeneral);
    pgcInspector->OnChange = Handler("pgcInspectorChange");
    pgcInspector->OnChanging = Handler("pgcInspectorChanging");

    cmbControl = new TExtComboBox(this);
    cmbControl->SetName("cmbControl");
    cmbControl->SetBounds(2, 0, 172, 22);
    cmbControl->SetStyle(csOwnerDrawFixed);
    cmbControl->SetItemHeight(16);
    cmbControl->SetSorted(true);
    cmbControl->SetParent(this);
    // The chooser's click is its change event; TExtComboBox only lets it through while the list is
    // closed.
    cmbControl->OnClick = Handler("cmbControlChange");
    cmbControl->OnDrawItem = Handler("cmbControlDrawItem");

    pnlStatus = new TPanel(this);
    pnlStatus->SetName("pnlStatus");
    pnlStatus->SetHeight(65);
    pnlStatus->SetAlign(alBottom);
    pnlStatus->SetBevelOuter(bvLowered);
    pnlStatus->SetBorderWidth(2);
    pnlStatus->SetEnabled(false);
    pnlStatus->SetParent(this);
    pnlStatus->OnResize = Handler("pnlStatusResize");

    lblPropName = new TLabel(this);
    lblPropName->SetName("lblPropName");
    lblPropName->SetBounds(23, 4, 0, 13);
    lblPropName->Font()->SetStyle(TFontStyles{fsBold});
    lblPropName->SetParent(pnlStatus);

    imgGeneral = new TImage(this);
    imgGeneral->SetName("imgGeneral");
    imgGeneral->SetBounds(3, 3, 16, 16);
    imgGeneral->SetTransparent(true);
    imgGeneral->Picture()->SetGraphic(InspectorGlyph(TInspectorGlyph::General).get());
    imgGeneral->SetVisible(false);
    imgGeneral->SetParent(pnlStatus);

    lblType = new TLabel(this);
    lblType->SetName("lblType");
    lblType->SetBounds(80, 4, 0, 13);
    lblType->Font()->SetColor(clHighlight);
    lblType->SetParent(pnlStatus);

    memStatus = new TMemo(this);
    memStatus->SetName("memStatus");
    memStatus->SetHeight(40);
    memStatus->SetAlign(alBottom);
    memStatus->SetBorderStyle(bsNone);
    memStatus->SetColor(clBtnFace);
    memStatus->SetReadOnly(true);
    memStatus->SetParent(pnlStatus);
    KeepColoursWhileDisabled(memStatus);

    edtValue = new TExtEdit(this);
    edtValue->SetName("edtValue");
    edtValue->SetBorderStyle(bsNone);
    edtValue->SetBounds(0, 0, 100, 14);
    edtValue->SetVisible(false);
    edtValue->SetParent(this);
    edtValue->OnChange = Handler("edtValueChange");
    edtValue->OnDblClick = Handler("edtValueDblClick");
    edtValue->OnEnter = Handler("edtValueEnter");
    edtValue->OnKeyDown = Handler("edtValueKeyDown");
    edtValue->OnKeyUp = Handler("edtValueKeyUp");

    lbxValue = new TExtListBox(this);
    lbxValue->SetName("lbxValue");
    lbxValue->SetBounds(190, 140, 91, 97);
    lbxValue->SetItemHeight(13);
    // Flat: a one-pixel frame, which the list's height allows for.
    lbxValue->SetCtl3D(false);
    lbxValue->SetVisible(false);
    lbxValue->SetParent(this);
    lbxValue->OnClick = Handler("lbxValueClick");

    ppmInsp = new TPopupMenu(this);
    ppmInsp->SetName("ppmInsp");
    auto item = [this](const QString& Name, const QString& Caption, const char* Shortcut, const char* OnClick) {
        auto* menuItem = new TMenuItem(this);
        menuItem->SetName(Name);
        menuItem->SetCaption(Caption);
        if (Shortcut) menuItem->SetShortCut(TextToShortCut(QString::fromLatin1(Shortcut)));
        if (OnClick) menuItem->OnClick = Handler(OnClick);
        ppmInsp->Add(menuItem);
        return menuItem;
    };
    pmiCut = item("pmiCut", "Cut", "Ctrl+X", "pmiCutClick");
    pmiCopy = item("pmiCopy", "Copy", "Ctrl+C", "pmiCopyClick");
    pmiPaste = item("pmiPaste", "Paste", "Ctrl+V", "pmiPasteClick");
    item("N1", "-", nullptr, nullptr);
    pmiStayOnTop = item("pmiStayOnTop", "&Stay on top", nullptr, "pmiStayOnTopClick");
    pmiStayOnTop->SetChecked(true);
    pmiHide = item("pmiHide", "Hide", nullptr, "pmiHideClick");
    TControl::SetPopupMenu(ppmInsp);
}

// ---------------------------------------------------------------------------
// Pages, grids and rows

TInspectorGrid* TfrmInspector::ActiveGrid() const
{
    // Any page other than All or Event counts as General.
    const TTabSheet* page = pgcInspector->ActivePage();
    if (page == tabAll) return dwgControlAll;
    if (page == TabEvent) return dwgControlEvent;
    return dwgControlGeneral;
}

TStringList* TfrmInspector::RowsOf(const TInspectorGrid* Grid) const
{
    // May return null when no rows have been handed over.
    if (Grid == dwgControlAll) return FAllRows;
    if (Grid == dwgControlEvent) return FEventRows;
    return FGeneralRows;
}

TStringList* TfrmInspector::ActiveRows() const
{
    return RowsOf(ActiveGrid());
}

TPropItem* TfrmInspector::RowItem(int Index) const
{
    // Null for a negative or out-of-range index or with no rows, which is how -1 clears the row
    // information.
    const TStringList* rows = ActiveRows();
    if (!rows || Index < 0 || Index >= rows->Count()) return nullptr;
    return static_cast<TPropItem*>(rows->Objects(Index));
}

int TfrmInspector::RowPitch() const
{
    // A row's default height plus one grid line; 17 only while the General grid does not exist
    // yet.
    return dwgControlGeneral ? dwgControlGeneral->DefaultRowHeight() + 1 : 17;
}

void TfrmInspector::ResetStatus()
{
    for (TInspectorGrid* grid : {dwgControlGeneral, dwgControlEvent, dwgControlAll}) grid->Hide();
    btnDlg->Hide();
    btnList->Hide();
    edtValue->Hide();
    lblPropName->SetCaption({});
    lblType->SetCaption({});
    memStatus->Lines()->Clear();
    imgGeneral->Hide();
}

void TfrmInspector::LayoutControls()
{
    cmbControl->SetWidth(ClientWidth() - 2 * cmbControl->Left());
    pgcInspector->SetBounds(cmbControl->Left(), pgcInspector->Top(), cmbControl->Width(),
                            ClientHeight() - cmbControl->Top() - pgcInspector->Top() - pnlStatus->Height() + 1);
    for (TInspectorGrid* grid : {dwgControlGeneral, dwgControlEvent, dwgControlAll}) {
        // The name column takes 40% of the grid, capped at 100: a 200-pixel grid gets 80, a
        // 300-pixel grid 100. The value column takes the rest of the client width, less one grid
        // line, and never goes below zero.
        const int name = std::min(int(std::lround(grid->Width() * 0.4)), 100);
        grid->SetColWidths(0, name);
        grid->SetColWidths(1, std::max(grid->ClientWidth() - name - grid->GridLineWidth(), 0));
    }
}

void TfrmInspector::FillGrids()
{
    const std::pair<TInspectorGrid*, TStringList*> grids[] = {
        {dwgControlAll, FAllRows}, {dwgControlEvent, FEventRows}, {dwgControlGeneral, FGeneralRows}};
    // Only cells whose text differs are written, and RowCount only when the count changes. A grid
    // with no rows keeps its old cells and is hidden.
    for (const auto& [grid, rows] : grids) {
        const int count = rows ? rows->Count() : 0;
        if (count > 0) {
            if (grid->RowCount() != count) grid->SetRowCount(count);
            for (int i = 0; i < count; ++i) {
                auto* row = static_cast<TPropItem*>(rows->Objects(i));
                if (grid->Cells(0, i) != row->Name) grid->SetCells(0, i, row->Name);
                const QString value = row->GetDisplayValue();
                if (grid->Cells(1, i) != value) grid->SetCells(1, i, value);
            }
        }
        grid->SetVisible(count > 0);
    }
    // Re-lays the window and the editor, then re-selects the current cell so the editor and the
    // status panel show the refreshed row.
    FormResize(this);
    bool can = true;
    SelectCell(ActiveGrid()->Col(), ActiveGrid()->Row(), can);
}

void TfrmInspector::SelectCell(int, int ARow, bool& CanSelect)
{
    TInspectorGrid* grid = ActiveGrid();
    // The active page has no rows.
    if (!grid->Visible()) {
        btnDlg->Hide();
        btnList->Hide();
        edtValue->Hide();
        // No row: no name, type or hint of one shown before.
        ShowRowInfo(-1, nullptr);
        return;
    }
    CanSelect = true;
    // Moving to another row first commits the typed text; a refused value keeps the selection
    // where it is.
    if (ARow != grid->Row()) CanSelect = CommitValue();
    if (!CanSelect) return;
    PlaceEditor(ARow);
    ShowRowInfo(ARow, nullptr);
}

void TfrmInspector::SetEditorText(const QString& Text)
{
    // OnChange is detached so text set by code does not run edtValueChange, which would commit an
    // auto-update value. The handler is restored on both normal and exceptional exit.
    const TMethod change = edtValue->OnChange;
    edtValue->OnChange = TMethod{};
    try {
        edtValue->SetText(Text);
    } catch (...) {
        edtValue->OnChange = change;
        throw;
    }
    edtValue->OnChange = change;
}

void TfrmInspector::PlaceEditor(int ARow)
{
    TInspectorGrid* grid = ActiveGrid();
    if (!grid->Visible()) {
        btnDlg->Hide();
        btnList->Hide();
        edtValue->Hide();
        return;
    }
    TPropItem* row = RowItem(ARow);
    if (!row) return;
    const bool shown = ARow >= grid->TopRow() && ARow <= grid->TopRow() + grid->VisibleRowCount() - 1;
    // A row scrolled out of view gets an empty rectangle, which leaves the editor with zero width
    // and height.
    const TRect R = shown ? grid->CellRect(1, ARow) : Rect(0, 0, -1, -1);
    edtValue->TControl::BringToFront();
    // The buttons live on the grid and use grid coordinates. The editor lives on the form, so the
    // cell rectangle is converted from grid to screen to form coordinates.
    btnDlg->SetParent(grid);
    btnList->SetParent(grid);
    // Square buttons one pixel inside the cell: a 17-pixel row gives 15-pixel buttons.
    const int s = R.Bottom - R.Top - 2;
    btnDlg->SetBounds(R.Right - s - 1, R.Top + 1, s, s);
    btnList->SetBounds(R.Right - s - 1, R.Top + 1, s, s);
    const TPoint topLeft = ScreenToClient(grid->ClientToScreen(R.TopLeft()));
    const TRect W = Bounds(topLeft.X, topLeft.Y, R.Width(), R.Height());
    int w = W.Right - W.Left - 3;
    edtValue->SetReadOnly(row->Attributes.Contains(TPropertyAttribute::paReadOnly));
    // A refused value stays as typed until it is taken or escaped.
    if (!FRefused) SetEditorText(row->Editor->GetValue());
    edtValue->SetMaxLength(row->EditLimit);
    if (!FRefused) edtValue->SetModified(false);
    const bool list = row->Attributes.Contains(TPropertyAttribute::paValueList);
    // A value list wins over a dialog: a row with both attributes gets only the arrow.
    const bool dialog = !list && (row->Attributes.Contains(TPropertyAttribute::paSubProperties) ||
                                  row->Attributes.Contains(TPropertyAttribute::paDialog));
    if (list || dialog) w -= btnList->Width();
    const int editHeight = std::min(edtValue->Height(), std::max(W.Height(), 0));
    // The editor is centred vertically: a 17-pixel cell with a 14-pixel edit starts 1 pixel down.
    edtValue->SetBounds(W.Left + 2, W.Top + (W.Height() - editHeight) / 2, std::max(w, 0), editHeight);
    edtValue->Show();
    btnList->SetVisible(list);
    btnDlg->SetVisible(dialog);
    FocusEditor();
}

void TfrmInspector::FocusEditor()
{
    // Skipped when the editor cannot take focus, for example while it is hidden.
    if (edtValue->CanFocus()) SetActiveControl(edtValue);
}

void TfrmInspector::ShowRowInfo(int ARow, const QString* Error)
{
    TPropItem* row = RowItem(ARow);
    if (!row) {
        memStatus->Lines()->Clear();
        lblPropName->SetCaption({});
        lblType->SetCaption({});
        imgGeneral->Hide();
        return;
    }
    // An error message is shown in ErrorColor in place of the hint.
    memStatus->Font()->SetColor(Error ? ErrorColor : clWindowText);
    KeepColoursWhileDisabled(memStatus);
    memStatus->Lines()->SetText(Error ? *Error : row->GetHint());
    imgGeneral->SetVisible(row->OnGeneralPage);
    lblPropName->SetLeft(imgGeneral->Visible() ? imgGeneral->Width() + 4 : 4);
    lblPropName->SetCaption(row->Name);
    // The type follows the name, with the width of a "0" as the gap.
    lblType->SetLeft(lblPropName->Left() + MeasureText(lblPropName->Font(), row->Name + "0").cx);
    lblType->SetCaption(row->GetTypeName());
}

bool TfrmInspector::CommitValue()
{
    TInspectorGrid* grid = ActiveGrid();
    const int current = grid->Row();
    TPropItem* row = RowItem(current);
    // Nothing to commit (no rows shown, text unchanged, or no row) counts as success.
    if (!grid->Visible() || !edtValue->Modified() || !row) return true;
    try {
        row->Editor->SetValue(edtValue->Text());
        // Renaming through the "name" row repaints the chooser, whose entries show the names.
        if (grid->Cells(0, current).toLower() == QLatin1String("name")) cmbControl->Invalidate();
        edtValue->SetModified(false);
        FRefused = false;
        return true;
    } catch (const EAbort&) {
        // A silent refusal: nothing to say, but the text is not taken.
        FRefused = true;
        return false;
    } catch (const Exception& E) {
        FRefused = true;
        const QString message = E.Message;
        // The grids are refreshed before the message is shown under the current row, with focus
        // returned to the editor.
        FillGrids();
        ShowRowInfo(ActiveGrid()->Row(), &message);
        FocusEditor();
        return false;
    }
}

void TfrmInspector::SelectRow(int ARow)
{
    // Moving the grid's row goes through the grid's cell selection, which commits the typed text
    // first.
    ActiveGrid()->SetRow(ARow);
}

// ---------------------------------------------------------------------------
// The seven calls of the designer

void TfrmInspector::SetPropertyRows(TStringList* All, TStringList* General, TStringList* Event)
{
    // The lists stay the designer's; a refusal from earlier rows no longer applies to them.
    FAllRows = All;
    FGeneralRows = General;
    FEventRows = Event;
    FRefused = false;
    FillGrids();
    LayoutControls();
    cmbControl->Invalidate();
}

void TfrmInspector::DesignModified()
{
    // A refused value is kept as typed; otherwise the editor is reloaded from the property before
    // the grids are.
    if (RowItem(ActiveGrid()->Row()) && !FRefused) SetEditorText(RowItem(ActiveGrid()->Row())->Editor->GetValue());
    FillGrids();
}

void TfrmInspector::ComponentInserted(TComponent* AComponent)
{
    // FChooserList keeps every component in insertion order, apart from the sorted box.
    FChooserList.AddObject(AComponent->Name(), AComponent);
    ChooserChange(nullptr, AComponent, AComponent->Name());
}

void TfrmInspector::ComponentsInserted(const QList<TComponent*>& Components)
{
    // Sorted once rather than placed one by one: a page of thousands of
    // elements is listed when its surface is served.
    TStrings* items = cmbControl->Items();
    // The chosen entry is remembered by object, since indexes change when the box re-sorts.
    const int chosenIndex = cmbControl->ItemIndex();
    const TObject* chosen = chosenIndex >= 0 ? items->Objects(chosenIndex) : nullptr;
    items->BeginUpdate();
    try {
        // Sorting is switched off while adding and on again afterwards, so the box sorts once
        // instead of once per insertion. The exception path restores sorting and ends the update
        // before rethrowing.
        cmbControl->SetSorted(false);
        for (TComponent* c : Components) {
            FChooserList.AddObject(c->Name(), c);
            items->AddObject(c->Name(), c);
        }
        cmbControl->SetSorted(true);
    } catch (...) {
        cmbControl->SetSorted(true);
        items->EndUpdate();
        throw;
    }
    items->EndUpdate();
    const int again = chosen ? items->IndexOfObject(chosen) : -1;
    // Falls back to the first entry, or to none when the box is empty.
    cmbControl->SetItemIndex(again >= 0 ? again : (items->Count() > 0 ? 0 : -1));
}

namespace {

// A component stands in the chooser once; the one just read is the last.
int ChooserIndexOf(const TStrings& List, const TComponent* AComponent)
{
    // Searched from the end, since the entry looked for is usually the one added last.
    for (int i = List.Count() - 1; i >= 0; --i)
        if (List.Objects(i) == AComponent) return i;
    return -1;
}

} // namespace

void TfrmInspector::ComponentRemoved(TComponent* AComponent)
{
    const int i = ChooserIndexOf(FChooserList, AComponent);
    if (i >= 0) FChooserList.Delete(i);
    ChooserChange(AComponent, nullptr, QString());
}

void TfrmInspector::ComponentNameChanged(TComponent* AComponent, const QString& NewName)
{
    const int i = ChooserIndexOf(FChooserList, AComponent);
    if (i >= 0) FChooserList.Put(i, NewName);
    ChooserChange(AComponent, AComponent, NewName);
}

void TfrmInspector::ClearComponents()
{
    FChooserList.Clear();
    // The box is cleared below, and the shown object's entry goes with it.
    FShownObject = nullptr;
    cmbControl->Items()->Clear();
    // The rows were the other surface's: they are not shown again.
    FAllRows = FGeneralRows = FEventRows = nullptr;
    FRefused = false;
    ResetStatus();
}

void TfrmInspector::ShowSelection(TComponentList* List)
{
    RemoveShownObject();
    // Only a selection of exactly one component is chosen in the box; none or several leave it
    // empty.
    TComponent* only = List && List->Count() == 1 ? List->Items(0) : nullptr;
    cmbControl->SetItemIndex(only ? cmbControl->Items()->IndexOfObject(only) : -1);
}

void TfrmInspector::ShowObject(TObject* Object, const QString& Name)
{
    // Only one non-component entry is shown at a time, and it replaces the previous one.
    RemoveShownObject();
    if (!Object) return;
    FShownObject = Object;
    // cmbControlChange ignores this entry, so choosing it selects nothing on the surface.
    cmbControl->SetItemIndex(cmbControl->Items()->AddObject(Name, Object));
}

void TfrmInspector::RemoveShownObject()
{
    if (!FShownObject) return;
    if (const int i = cmbControl->Items()->IndexOfObject(FShownObject); i >= 0) cmbControl->Items()->Delete(i);
    FShownObject = nullptr;
}

void TfrmInspector::ChooserChange(TComponent* Removed, TComponent* Added, const QString& Name)
{
    // One entry at a time: a page of a thousand elements is read one
    // insertion and one naming after another. The sorted box places it.
    TStrings* items = cmbControl->Items();
    const int chosenIndex = cmbControl->ItemIndex();
    const TObject* chosen = chosenIndex >= 0 ? items->Objects(chosenIndex) : nullptr;
    if (Removed)
        if (const int i = items->IndexOfObject(Removed); i >= 0) items->Delete(i);
    if (Added) items->AddObject(Name, Added);
    // The box follows its chosen entry; it loses it only to a rename.
    int again = cmbControl->ItemIndex();
    // When the chosen entry moved or was deleted, its object is looked up again.
    if (chosen && (again < 0 || items->Objects(again) != chosen)) again = items->IndexOfObject(chosen);
    cmbControl->SetItemIndex(again >= 0 ? again : (items->Count() > 0 ? 0 : -1));
}

void TfrmInspector::cmbControlChange(TObject*)
{
    const int i = cmbControl->ItemIndex();
    // Nothing is selected with no surface, no entry chosen, or when the entry is the shown
    // non-component object.
    if (i < 0 || !ActiveSurface() || cmbControl->Items()->Objects(i) == FShownObject) return;
    ActiveSurface()->SelectOnly(static_cast<TComponent*>(cmbControl->Items()->Objects(i)));
}

void TfrmInspector::cmbControlDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState)
{
    if (Index < 0 || Index >= cmbControl->Items()->Count()) return;
    TCanvas* canvas = cmbControl->Canvas();
    canvas->FillRect(Rect);
    const TObject* component = cmbControl->Items()->Objects(Index);
    const QString name = cmbControl->Items()->Get(Index);
    const TFontStyles normal = canvas->Font()->Style();
    // Forms are drawn in bold; the font style is restored before the class name, which is drawn
    // after a colon.
    if (As<TForm>(component)) canvas->Font()->SetStyle(normal + TFontStyles{fsBold});
    canvas->TextOut(Rect.Left + 2, Rect.Top + 2, name);
    const int nameWidth = canvas->TextWidth(name);
    canvas->Font()->SetStyle(normal);
    canvas->TextOut(Rect.Left + nameWidth + 2, Rect.Top + 2, ":" + (component ? component->ClassName() : QString()));
}

// ---------------------------------------------------------------------------
// Cells

void TfrmInspector::dwgControlDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State)
{
    TInspectorGrid* grid = ActiveGrid();
    TCanvas* canvas = grid->Canvas();
    const bool selected = State.Contains(gdSelected);
    // A selected value cell is highlighted only while the chooser or the editor is hidden;
    // otherwise the editor covers it and it is painted in the window colour.
    if (selected && ACol == 1 && (!cmbControl->Visible() || !edtValue->Visible())) {
        canvas->Brush()->SetColor(clHighlight);
        canvas->Font()->SetColor(clHighlightText);
    } else if (selected && ACol == 1) {
        canvas->Brush()->SetColor(clWindow);
    } else {
        canvas->Brush()->SetColor(grid->Color());
        canvas->Font()->SetColor(ACol == 1 ? clHighlight : grid->Font()->Color());
        canvas->Font()->SetStyle({});
    }
    canvas->FillRect(Rect);
    // Font heights are negative pixel sizes. With an 11-pixel font in a 17-pixel cell, y is top +
    // 3 - 1, that is top + 2.
    const int fontHeight = -canvas->Font()->Height();
    const int x = ACol == 0 ? Rect.Left + 4 : Rect.Left + 2;
    const int y = Rect.Top + (Rect.Height() - fontHeight) / 2 - 1;
    canvas->TextRect(Rect, x, y, grid->Cells(ACol, ARow));
    // The selected row gets a sunken frame across the full client width: the outer edge on the
    // right and bottom, the inner edge on the left and top.
    if (selected) {
        TRect row = Rect;
        row.Left = 0;
        row.Right = grid->ClientWidth();
        TRect outer = row;
        DrawEdge(canvas->DC(), outer, BDR_SUNKENOUTER, BF_RIGHT | BF_BOTTOM);
        TRect inner = row;
        DrawEdge(canvas->DC(), inner, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
    }
}

void TfrmInspector::dwgControlSelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
{
    SelectCell(ACol, ARow, CanSelect);
}

void TfrmInspector::dwgControlGeneralTopLeftChanged(TObject*)
{
    // Scrolling moves the current cell, so the editor is placed again.
    PlaceEditor(ActiveGrid()->Row());
}

void TfrmInspector::dwgControlGeneralDblClick(TObject*)
{
    FocusEditor();
}

// ---------------------------------------------------------------------------
// The value editor

void TfrmInspector::edtValueKeyDown(TObject*, unsigned& Key, TShiftState Shift)
{
    TInspectorGrid* grid = ActiveGrid();
    const int current = grid->Row();
    const int last = grid->RowCount() - 1;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
        // With a modifier, arrows pass through, except Alt+Down without Ctrl, which opens the
        // value list.
        if (!NoModifier(Shift)) {
            if (Key == VK_DOWN && Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl)) {
                btnListClick(this);
                Key = 0;
            }
            return;
        }
        if (Key == VK_UP && current > 0) SelectRow(current - 1);
        if (Key == VK_DOWN && current < last) SelectRow(current + 1);
        edtValue->SelectAll();
        Key = 0;
        return;
    case VK_RETURN:
        // Ctrl+Enter acts as a double-click: it opens the dialog or steps to the next value.
        if (Shift.Contains(ssCtrl))
            edtValueDblClick(this);
        else
            CommitValue();
        Key = 0;
        return;
    case VK_ESCAPE:
        // Escape reloads the property's value, drops the refusal and replaces the error with the
        // hint.
        if (edtValue->Modified())
            if (TPropItem* row = RowItem(current)) SetEditorText(row->Editor->GetValue());
        edtValue->SetModified(false);
        if (FRefused) {
            FRefused = false;
            ShowRowInfo(current, nullptr);
        }
        edtValue->SelectAll();
        Key = 0;
        return;
    case VK_PRIOR:
        if (NoModifier(Shift) && current >= 1) {
            const int visible = grid->VisibleRowCount();
            // From the top row, PageUp goes up a page, clamped to 0; otherwise it goes to the top
            // row. With top 10 and 8 rows visible, row 10 goes to 2 and row 13 goes to 10.
            SelectRow(current == grid->TopRow() ? std::max(current - visible, 0) : grid->TopRow());
            edtValue->SelectAll();
            Key = 0;
        }
        return;
    case VK_NEXT:
        if (NoModifier(Shift) && current < last) {
            const int visible = grid->VisibleRowCount();
            const int lastShown = grid->TopRow() + visible - 1;
            // From the last shown row, PageDown goes down a page, clamped to the last row;
            // otherwise it goes to the last shown row. With top 0, 8 visible and 21 rows, row 3
            // goes to 7 and row 7 goes to 15.
            SelectRow(current == lastShown ? std::min(current + visible, last) : std::min(lastShown, last));
            edtValue->SelectAll();
            Key = 0;
        }
        return;
    default:
        return;
    }
}

void TfrmInspector::edtValueEnter(TObject*)
{
    edtValue->SelectAll();
}

void TfrmInspector::edtValueKeyUp(TObject* Sender, unsigned& Key, TShiftState)
{
    // Keys eaten by edtValueKeyDown arrive as 0 and are skipped.
    if (Key != 0) edtValueChange(Sender);
}

void TfrmInspector::edtValueChange(TObject*)
{
    TInspectorGrid* grid = ActiveGrid();
    // The editor is placed again only when the row had to scroll into view.
    if (grid->EnsureRowVisible()) PlaceEditor(grid->Row());
    TPropItem* row = RowItem(grid->Row());
    // paAutoUpdate rows commit on every change instead of waiting for Enter or a row change.
    if (row && row->Attributes.Contains(TPropertyAttribute::paAutoUpdate)) CommitValue();
}

void TfrmInspector::btnDlgClick(TObject*)
{
    TPropItem* row = RowItem(ActiveGrid()->Row());
    // The editor's dialog runs only for rows with paDialog.
    if (row && row->Attributes.Contains(TPropertyAttribute::paDialog)) row->Editor->Edit();
}

void TfrmInspector::edtValueDblClick(TObject* Sender)
{
    btnDlgClick(Sender);
    TPropItem* row = RowItem(ActiveGrid()->Row());
    // Rows without a dialog step to their next listed value instead.
    if (row && !row->Attributes.Contains(TPropertyAttribute::paDialog)) CycleValue();
    edtValue->SelectAll();
}

void TfrmInspector::FillValueList(TPropItem* Row)
{
    TStrings* items = lbxValue->Items();
    items->Clear();
    // Filled unsorted so the values keep the editor's order, then sorted only for paSortList.
    lbxValue->SetSorted(false);
    Row->Editor->GetValues([items](const QString& S) { items->Add(S); });
    lbxValue->SetSorted(Row->Attributes.Contains(TPropertyAttribute::paSortList));
}

void TfrmInspector::CycleValue()
{
    TPropItem* row = RowItem(ActiveGrid()->Row());
    if (!row || !row->Attributes.Contains(TPropertyAttribute::paValueList)) return;
    FillValueList(row);
    const TStrings* items = lbxValue->Items();
    if (items->Count() == 0) return;
    const int at = items->IndexOf(row->Editor->GetValue());
    // Steps forward and wraps around; a value not in the list restarts at the first. With False,
    // True and a current value of True, the next value is False.
    const int next = at < 0 || at == items->Count() - 1 ? 0 : at + 1;
    row->Editor->SetValue(items->Get(next));
}

void TfrmInspector::btnListClick(TObject*)
{
    TInspectorGrid* grid = ActiveGrid();
    TPropItem* row = RowItem(grid->Row());
    if (!row) return;
    FillValueList(row);
    const int count = lbxValue->Items()->Count();
    if (count == 0) return;
    const int item = lbxValue->ItemHeight();
    // At most 8 items are shown, plus 2 pixels of frame: 12 values of height 13 give 106, and 3
    // values give 41.
    lbxValue->SetHeight((count < 9 ? count : 8) * item + 2);
    const int at = lbxValue->Items()->IndexOf(row->Editor->GetValue());
    // The current value is highlighted, or the first one when the current value is not listed.
    lbxValue->SetItemIndex(at >= 0 ? at : 0);
    const TRect cell = grid->CellRect(1, grid->Row());
    lbxValue->SetWidth(cell.Width());
    const TPoint topLeft = ScreenToClient(grid->ClientToScreen(cell.TopLeft()));
    // The list's parent is the form, so the cell is passed in form coordinates.
    lbxValue->PlaceAt(Bounds(topLeft.X, topLeft.Y, cell.Width(), cell.Height()));
    lbxValue->Show();
    lbxValue->TControl::BringToFront();
    if (lbxValue->CanFocus()) lbxValue->SetFocus();
}

void TfrmInspector::lbxValueClick(TObject*)
{
    const int i = lbxValue->ItemIndex();
    if (i < 0) return;
    SetEditorText(lbxValue->Items()->Get(i));
    FocusEditor();
    // Marked modified so CommitValue does not skip the chosen text.
    edtValue->SetModified(true);
    CommitValue();
}

// ---------------------------------------------------------------------------
// The window

void TfrmInspector::FormKeyDown(TObject*, unsigned& Key, TShiftState Shift)
{
    // With KeyPreview on, the form sees keys before its controls. Ctrl+Down opens the chooser;
    // Escape in the chooser closes it and returns to the editor.
    if (Key == VK_DOWN && Shift.Contains(ssCtrl)) {
        if (cmbControl->CanFocus()) cmbControl->SetFocus();
        cmbControl->SetDroppedDown(true);
        Key = 0;
    } else if (Key == VK_ESCAPE && cmbControl->Focused()) {
        cmbControl->SetDroppedDown(false);
        FocusEditor();
        Key = 0;
    }
}

void TfrmInspector::FormResize(TObject*)
{
    LayoutControls();
    PlaceEditor(ActiveGrid()->Row());
}

void TfrmInspector::FormActivate(TObject*)
{
    // A minimized window is restored on activation.
    SetWindowState(wsNormal);
    ComputeFrameRemainder();
}

void TfrmInspector::ComputeFrameRemainder()
{
    const TPoint pageTop = pgcInspector->ClientToScreen(Point(0, 0));
    const TPoint gridTop = dwgControlGeneral->ClientToScreen(Point(0, 0));
    const int above = gridTop.Y - pageTop.Y;
    const int below = (pageTop.Y + pgcInspector->Height()) - (gridTop.Y + dwgControlGeneral->Height());
    // The vertical pixels outside the grid's rows: the page's margins around the grid, the grid's
    // border, the chooser, the status panel and the window frame.
    const int sum = above + below + (dwgControlGeneral->Height() - dwgControlGeneral->ClientHeight()) +
                    cmbControl->Height() + pnlStatus->Height() + (Height() - ClientHeight());
    // The remainder modulo the row pitch, kept non-negative: a sum of 130 with pitch 17 gives 11.
    FFrameRemainder = ((sum % RowPitch()) + RowPitch()) % RowPitch();
}

void TfrmInspector::Dispatch(TMessage& Message)
{
    const int pitch = RowPitch();
    // Dragging a top or bottom edge keeps the grid showing whole rows.
    if (Message.Msg == WM_SIZING && Message.LParam) {
        auto* R = reinterpret_cast<TRect*>(Message.LParam);
        const int height = R->Bottom - R->Top;
        // The new height is made to equal FFrameRemainder modulo the pitch. With pitch 17 and
        // remainder 11, a bottom drag to 400 (400 % 17 = 9) moves Bottom by -9 + 11, giving 402,
        // which is 11 modulo 17. A top drag moves Top by 9 - 11 for the same height.
        const int rest = ((height % pitch) + pitch) % pitch;
        switch (unsigned(Message.WParam)) {
        case WMSZ_TOP:
        case WMSZ_TOPLEFT:
        case WMSZ_TOPRIGHT: R->Top = R->Top + rest - FFrameRemainder; break;
        case WMSZ_BOTTOM:
        case WMSZ_BOTTOMLEFT:
        case WMSZ_BOTTOMRIGHT: R->Bottom = R->Bottom - rest + FFrameRemainder; break;
        default: break;
        }
    }
    TInspectorForm::Dispatch(Message);
    // Never narrower than 185 pixels, nor shorter than whole rows.
    if (Message.Msg == WM_GETMINMAXINFO && Message.LParam) {
        auto* info = reinterpret_cast<TMinMaxInfo*>(Message.LParam);
        // The minimum height is whole rows plus the remainder: pitch 17 gives 17 * 10 + 11 = 181.
        info->ptMinTrackSize = Point(MinTrackWidth, pitch * (MinTrackWidth / pitch) + FFrameRemainder);
    }
}

void TfrmInspector::FormCloseQuery(TObject*, bool& CanClose)
{
    // A refused value keeps the window open.
    CanClose = CommitValue();
}

void TfrmInspector::FormDeactivate(TObject*)
{
    lbxValue->Hide();
    // A refused value sends focus back to the editor.
    if (!CommitValue() && edtValue->CanFocus()) edtValue->SetFocus();
}

void TfrmInspector::pgcInspectorChange(TObject*)
{
    LayoutControls();
    TInspectorGrid* grid = ActiveGrid();
    // A page without rows hides the editor and the row's name, type and hint.
    bool can = true;
    SelectCell(grid->Col(), grid->Row(), can);
}

void TfrmInspector::pgcInspectorChanging(TObject*, bool& AllowChange)
{
    // A refused value keeps the current page.
    AllowChange = CommitValue();
}

void TfrmInspector::pnlStatusResize(TObject*)
{
    pnlStatus->Invalidate();
}

void TfrmInspector::pmiCutClick(TObject*)
{
    // The clipboard items act only while the editor is shown.
    if (edtValue->Visible()) edtValue->CutToClipboard();
}

void TfrmInspector::pmiCopyClick(TObject*)
{
    if (edtValue->Visible()) edtValue->CopyToClipboard();
}

void TfrmInspector::pmiPasteClick(TObject*)
{
    if (edtValue->Visible()) edtValue->PasteFromClipboard();
}

void TfrmInspector::pmiStayOnTopClick(TObject*)
{
    pmiStayOnTop->SetChecked(!pmiStayOnTop->Checked());
    // The menu's check mark is the stay-on-top state that GetStayOnTop reads.
    ShowToolWindow(this, pmiStayOnTop->Checked());
}

void TfrmInspector::pmiHideClick(TObject*)
{
    // Hiding asks nothing: the typed text waits in the hidden window.
    Hide();
}

bool TfrmInspector::GetStayOnTop() const
{
    return pmiStayOnTop->Checked();
}

void TfrmInspector::SetStayOnTop(bool Value)
{
    // Goes through the menu handler only when the state changes, since that handler toggles it.
    if (Value != pmiStayOnTop->Checked()) pmiStayOnTopClick(this);
}

// ---------------------------------------------------------------------------

void ShowToolWindow(TForm* Form, bool OnTop)
{
    if (!Form) return;
    // Setting one form on top touches only that form.
    if (OnTop) {
        Form->SetFormStyle(fsStayOnTop);
        return;
    }
    // Other stay-on-top forms are collected before this one becomes normal, then set to
    // fsStayOnTop again, in screen order.
    QList<TForm*> above;
    for (int i = 0; i < Screen()->FormCount(); ++i) {
        TForm* other = Screen()->Forms(i);
        if (other != Form && other->FormStyle() == fsStayOnTop) above.append(other);
    }
    Form->SetFormStyle(fsNormal);
    for (TForm* other : above) ShowToolWindow(other, true);
}

} // namespace designer_framework
