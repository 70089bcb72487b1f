// The component palette: a button and a "&Component" item for every
// placeable class, and the insertion of the chosen class on the page.

#include "designer/mainwindow/mainwindow.h"

#include "designer/document/designinstances.h"
#include "designer/mainwindow/mainglyphs.h"
#include "designer/controls/marker.h"
#include "designer/document/page.h"
#include "designer/document/pagedesigner.h"
#include "designer/controls/palettebutton.h"

#include "designer-framework/registry/designregistry.h"

#include "classlib/controls/imagelist.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/scrollbox.h"
#include "classlib/controls/toolbar.h"
#include "classlib/graphics/bitmap.h"

namespace designer {

using namespace classlib;
using designer_framework::DesignerPages;
using designer_framework::TDesignerPage;

namespace {

// This is the registry's first page, or null when no page is registered.
TDesignerPage* PalettePage()
{
    return DesignerPages().Count() > 0 ? DesignerPages().GetPage(0) : nullptr;
}

} // namespace

// Tags count from 1 into the registry's first page, which only grows.
const TClassInfo* TfrmMain::ClassOfTag(int Tag) const
{
    TDesignerPage* page = PalettePage();
    // Tag 0, as on tbnComponent, and any tag past the page's end give null. PaletteClick then
    // treats the button as choosing no class.
    if (!page || Tag < 1 || Tag > page->Count()) return nullptr;
    return page->GetItem(Tag - 1)->ComponentClass();
}

// Image 0 is the arrow, so the class at index i uses image i+1 and tag i+1. These match
// ClassOfTag. The hint text before '|' is the short hint, and the text after it is the long one
// shown in the status bar. The menu items go at positions 0, 1, and so on, ahead of what
// mmiComponent already holds.
void TfrmMain::BuildPalette()
{
    TDesignerPage* page = PalettePage();
    const int count = page ? page->Count() : 0;
    QStringList names;
    // Each label is the class's name with its first three characters dropped. A five-character
    // name keeps its last two.
    for (int i = 0; i < count; ++i) names << page->GetItem(i)->Name().mid(3);
    imlComponents->Clear();
    imlComponents->AddMasked(PaletteGlyphs(names).get(), clFuchsia);
    for (int i = 0; i < count; ++i) {
        const QString& name = names.at(i);
        auto* button = new TPaletteButton(tbrComponents);
        button->SetTag(i + 1);
        button->SetShowHint(true);
        button->SetHint(name + QStringLiteral("|Allows to insert this component at the page"));
        button->OnClick = Handler(u"PaletteClick");
        button->OnMouseDown = Handler(u"PaletteMouseDown");
        button->SetStyle(tbsCheck);
        button->SetImageIndex(i + 1);
        button->SetToolBar(tbrComponents);

        auto* item = new TMenuItem(this);
        item->SetCaption(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        item->SetTag(i + 1);
        item->SetHint(QStringLiteral("Inserts this component at the page"));
        item->OnClick = Handler(u"ComponentMenuClick");
        mmiComponent->Insert(i, item);
    }
}

// Sets InsertClass from the clicked button's tag, pushes that button down and raises every other
// one. Dividers and separators are skipped. The arrow button tbnComponent, or a tag with no class,
// ends sticky insertion. InsertAt calls this with tbnComponent to return to the arrow.
void TfrmMain::PaletteClick(TObject* Sender)
{
    auto* clicked = dynamic_cast<TToolButton*>(Sender);
    InsertClass = clicked ? ClassOfTag(clicked->Tag()) : nullptr;
    for (int i = 0; i < tbrComponents->ButtonCount(); ++i) {
        TToolButton* button = tbrComponents->Buttons(i);
        // StickyInsert was set by PaletteMouseDown, which fires before the click, so every palette
        // button shows the new mode.
        if (auto* palette = dynamic_cast<TPaletteButton*>(button)) palette->SetSticky(StickyInsert);
        if (button->Style() != tbsDivider && button->Style() != tbsSeparator) button->SetDown(button == clicked);
    }
    if (clicked == tbnComponent || !InsertClass) StickyInsert = false;
}

void TfrmMain::PaletteMouseDown(TObject*, TMouseButton, TShiftState Shift, int, int)
{
    // Holding Shift while pressing a palette button keeps the class chosen after each insertion.
    StickyInsert = Shift.Contains(ssShift);
}

void TfrmMain::PageMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    // Only a left click places the class. X and Y are in the page's client coordinates.
    if (!InsertClass || Button != mbLeft) return;
    InsertAt(TPoint{X, Y});
}

// Creates one instance and marks the design modified. Unless insertion is sticky, the palette
// falls back to the arrow, so the next click selects instead of inserting.
void TfrmMain::InsertAt(const TPoint& At)
{
    if (!PageWindow || !InsertClass) return;
    PageWindow->CreateComponent(*InsertClass, At);
    PageDesigner->Modified();
    if (!StickyInsert) PaletteClick(tbnComponent);
}

// The new component goes at the top-left of the first selected control, converted through its
// parent into page coordinates. With no selection, or with the page itself selected, it goes at
// 0,0.
void TfrmMain::ComponentMenuClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    const TClassInfo* cls = item ? ClassOfTag(item->Tag()) : nullptr;
    if (!cls || !PageWindow) return;
    InsertClass = cls;
    TPoint at{0, 0};
    if (PageWindow->SelectionCount() > 0) {
        TControl* selected = PageWindow->GetSelected(0);
        if (selected && selected != PageWindow && selected->Parent())
            at = PageWindow->ScreenToClient(selected->Parent()->ClientToScreen(TPoint{selected->Left(), selected->Top()}));
    }
    InsertAt(at);
}

// Document's OnPageCreate leads here for each new page window. The page is scrolled into view, and
// it gets the paper menu and the mouse handler that palette insertion relies on.
void TfrmMain::PageCreate(TObject*)
{
    if (!PageWindow) return;
    sbrPaper->ScrollInView(TopLeftMarker);
    PageWindow->SetPopupMenu(mnuPaper);
    PageWindow->OnMouseDown = Handler(u"PageMouseDown");
}

} // namespace designer
