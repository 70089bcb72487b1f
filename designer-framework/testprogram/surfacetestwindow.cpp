/*
 * Builds a form with a row of palette speed buttons above SurfaceCount design surfaces, plus
 * separate align-palette and inspector windows, and routes their events through handlers looked up
 * by name in StaticClass. A palette click stores the button's class in FChosen, and the next left
 * mouse-down on a surface creates one component of that class at the click and clears the choice.
 * All surfaces share one Edit popup menu: on popup it finds the surface the menu was opened on,
 * activates it and enables its items, and each command then acts on that same surface. Free
 * notifications null the pointers to surfaces and tool windows freed elsewhere, so the menu
 * handlers and ShowWindows test them before use.
 */
#include "designer-framework/testprogram/surfacetestwindow.h"

#include "designer-framework/testprogram/testclasses.h"

#include "designer-framework/alignpalette/alignpalette.h"
#include "designer-framework/inspector/inspectordesigner.h"
#include "designer-framework/inspector/inspectorwindow.h"
#include "designer-framework/surface/controldesigner.h"

#include "classlib/controls/menus.h"
#include "classlib/controls/speedbutton.h"
#include "classlib/core/classbuilder.h"
#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/bitmapresource.h"

namespace designer_framework::testprogram {

using namespace classlib;

namespace {

// Layout, pixels.
constexpr int Margin = 8;
constexpr int ButtonSize = 28;
// One button plus the margin below it, so the surfaces start at 8 + 36 = 44.
constexpr int PaletteHeight = ButtonSize + Margin;
constexpr int SurfaceWidth = 300;
constexpr int SurfaceHeight = 300;
constexpr int InspectorWidth = 301;

} // namespace

// Lists each handler once, in a function-local static; a method must be named here for Handler to
// find it.
const TClassInfo& TSurfaceTestWindow::StaticClass()
{
    using W = TSurfaceTestWindow;
    static const TClassInfo& info = TClassBuilder<W>("TSurfaceTestWindow")
        .Method("SurfaceMouseDown", &W::SurfaceMouseDown)
        .Method("EditPopup", &W::EditPopup)
        .Method("PaletteClick", &W::PaletteClick)
        .Method("CutClick", &W::CutClick)
        .Method("CopyClick", &W::CopyClick)
        .Method("PasteClick", &W::PasteClick)
        .Method("DeleteClick", &W::DeleteClick)
        .Method("BringToFrontClick", &W::BringToFrontClick)
        .Method("SendToBackClick", &W::SendToBackClick)
        .Build();
    return info;
}

TSurfaceTestWindow::TSurfaceTestWindow(TComponent* AOwner) : TForm(AOwner)
{
    // Runs before CreatePalette, which loads the glyph bitmaps registered here.
    RegisterTestClasses();
    SetCaption(QStringLiteral("Design surface test"));
    // Darker than the surfaces, so that their edges show.
    SetColor(clAppWorkSpace);
    // One margin plus one surface and margin per surface: for two surfaces, 8 + 2 * (300 + 8) =
    // 624.
    const int width = Margin + SurfaceCount * (SurfaceWidth + Margin);
    const int surfacesTop = Margin + PaletteHeight;
    SetBounds(40, 40, width, surfacesTop + SurfaceHeight + Margin);
    CreatePalette();
    // Must run before the surface loop, which gives FEditMenu to each surface.
    CreateEditMenu();

    // Tool windows of their own: the palette below this one, made first so
    // that it is there when the surfaces bind it; the inspector to the right.
    FAlign = new TfrmAlign(nullptr);
    FAlign->SetBounds(Left(), Top() + Height() + 2 * Margin, FAlign->Width(), FAlign->Height());
    // Without this, Notification would not hear of the palette being freed, and FAlign would keep
    // pointing at it.
    FAlign->FreeNotification(this);
    FInspector = new TfrmInspector(nullptr);
    // Placed 16 pixels beyond this window's right edge, level with its top.
    FInspector->SetBounds(Left() + Width() + 2 * Margin, Top(), InspectorWidth, FInspector->Height());
    FInspector->FreeNotification(this);

    // Surfaces sit in the window's widget without being its controls: a
    // control's messages go to the designer of the form at the top of its
    // parents, which must be its surface.
    for (int i = 0; i < SurfaceCount; ++i) {
        auto* surface = new TControlDesigner(nullptr);
        surface->SetName(QStringLiteral("Surface%1").arg(i + 1));
        surface->SetParentWidget(Widget());
        surface->SetBounds(Margin + i * (SurfaceWidth + Margin), surfacesTop, SurfaceWidth, SurfaceHeight);
        surface->SetVisible(true);
        // Each surface's mouse-downs come to SurfaceMouseDown, which activates it and may insert
        // the chosen class.
        surface->OnMouseDown = Handler("SurfaceMouseDown");
        surface->SetPopupMenu(FEditMenu);
        surface->FreeNotification(this);
        // Each surface has its own inspector designer, all of them bound to the one inspector and
        // align palette.
        auto* designer = new TInspectorDesigner(FInspector);
        surface->SetInspector(designer);
        designer->SetAlignForm(FAlign);
        FSurfaces[i] = surface;
    }
    // The first surface starts active, before any click.
    FSurfaces[0]->Activate();
}

TSurfaceTestWindow::~TSurfaceTestWindow()
{
    DoDestroy();
    // The surfaces tell the inspector they go, so it goes after them.
    for (TControlDesigner*& surface : FSurfaces) {
        delete surface;
        surface = nullptr;
    }
    delete FInspector;
    FInspector = nullptr;
    delete FAlign;
    FAlign = nullptr;
}

void TSurfaceTestWindow::ShowWindows()
{
    Show();
    if (FInspector) FInspector->Show();
    if (FAlign) FAlign->Show();
}

// Pairs the method registered under Name with this object, for use as an event handler.
TMethod TSurfaceTestWindow::Handler(const char* Name)
{
    return TMethod{StaticClass().FindMethod(QString::fromLatin1(Name)), this};
}

void TSurfaceTestWindow::CreatePalette()
{
    QList<const TClassInfo*> classes = PaletteClasses();
    // The null entry at the front is the Select button: it gets the arrow glyph, and clicking it
    // sets FChosen back to null.
    classes.prepend(nullptr);
    for (const TClassInfo* cls : classes) {
        auto* button = new TSpeedButton(this);
        button->SetParent(this);
        // Buttons are 30 pixels apart: the button at index n sits at x = 8 + n * 30, so the third
        // (n = 2) is at 68.
        button->SetBounds(Margin + int(FPalette.size()) * (ButtonSize + 2), Margin, ButtonSize, ButtonSize);
        TBitmap glyph;
        // A glyph is set only when a bitmap is registered under the class name (or the arrow's);
        // otherwise the button shows no picture.
        if (LoadBitmapResource(glyph, cls ? cls->Name : QString::fromLatin1(ArrowGlyphName))) button->SetGlyph(&glyph);
        button->SetHint(cls ? cls->Name : QStringLiteral("Select"));
        button->SetShowHint(true);
        button->OnClick = Handler("PaletteClick");
        FPalette.append(button);
        // Kept parallel to FPalette, so PaletteClick maps a button's index to its class.
        FPaletteClasses.append(cls);
    }
}

void TSurfaceTestWindow::PaletteClick(TObject* Sender)
{
    const qsizetype i = FPalette.indexOf(static_cast<TSpeedButton*>(Sender));
    // A sender that is not a palette button leaves the choice unchanged.
    if (i >= 0) FChosen = FPaletteClasses.at(i);
}

TMenuItem* TSurfaceTestWindow::AddMenuItem(const QString& Caption, const char* HandlerName)
{
    auto* item = new TMenuItem(this);
    item->SetCaption(Caption);
    // With no handler name the item has no OnClick, as for the separator.
    if (HandlerName) item->OnClick = Handler(HandlerName);
    FEditMenu->Add(item);
    return item;
}

void TSurfaceTestWindow::CreateEditMenu()
{
    FEditMenu = new TPopupMenu(this);
    FEditMenu->OnPopup = Handler("EditPopup");
    // FSelectionItems holds the items that need a selection; Paste is kept apart because it
    // depends on the clipboard instead.
    FSelectionItems << AddMenuItem(QStringLiteral("Cu&t"), "CutClick")
                    << AddMenuItem(QStringLiteral("&Copy"), "CopyClick");
    FPasteItem = AddMenuItem(QStringLiteral("&Paste"), "PasteClick");
    FSelectionItems << AddMenuItem(QStringLiteral("&Delete"), "DeleteClick");
    AddMenuItem(QStringLiteral("-"), nullptr);
    FSelectionItems << AddMenuItem(QStringLiteral("&Bring to Front"), "BringToFrontClick")
                    << AddMenuItem(QStringLiteral("&Send to Back"), "SendToBackClick");
}

void TSurfaceTestWindow::Notification(TComponent* AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    // Only removals matter: each pointer that names the freed component is nulled.
    if (Operation != opRemove) return;
    for (TControlDesigner*& surface : FSurfaces)
        if (surface == AComponent) surface = nullptr;
    if (AComponent == FInspector) FInspector = nullptr;
    if (AComponent == FAlign) FAlign = nullptr;
}

TControlDesigner* TSurfaceTestWindow::PopupSurface() const
{
    TComponent* popup = FEditMenu ? FEditMenu->PopupComponent() : nullptr;
    if (!popup) return nullptr;
    // A control's surface is the form at the top of its parents (a
    // capsule's too); a component's, its owner.
    TComponent* surface = popup;
    // A surface the menu was opened on directly is its own surface.
    if (As<TControlDesigner>(popup))
        surface = popup;
    else if (auto* control = As<TControl>(popup))
        surface = GetParentForm(control);
    else
        surface = popup->Owner();
    // Only a surface this window still holds is returned, so a menu opened on a freed surface or
    // on anything else yields null.
    for (TControlDesigner* s : FSurfaces)
        if (s && s == surface) return s;
    return nullptr;
}

void TSurfaceTestWindow::SurfaceMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    auto* surface = As<TControlDesigner>(Sender);
    if (!surface) return;
    // Activated before the button check, so any click, right clicks included, makes the surface
    // active.
    surface->Activate();
    if (Button != mbLeft || !FChosen) return;
    // One click inserts one component; the palette goes back to the pointer.
    const TClassInfo* chosen = FChosen;
    // Cleared before CreateComponent, so the palette is back at the pointer whatever the insertion
    // does.
    FChosen = nullptr;
    surface->CreateComponent(*chosen, Point(X, Y));
}

void TSurfaceTestWindow::EditPopup(TObject*)
{
    TControlDesigner* surface = PopupSurface();
    if (surface) surface->Activate();
    // True only when something other than the surface itself is selected; with nothing or just the
    // surface selected, the selection items are greyed.
    const bool editable = surface && surface->SelectionCount() > 0 && surface->GetSelected(0) != surface;
    for (TMenuItem* item : FSelectionItems) item->SetEnabled(editable);
    // Paste depends only on the surface being there and its clipboard test.
    FPasteItem->SetEnabled(surface && surface->CanPaste());
}

void TSurfaceTestWindow::CutClick(TObject*)
{
    // Each command acts on the surface the menu was opened on and does nothing when no such
    // surface remains.
    if (TControlDesigner* surface = PopupSurface()) surface->CutSelection();
}

void TSurfaceTestWindow::CopyClick(TObject*)
{
    if (TControlDesigner* surface = PopupSurface()) surface->CopySelection();
}

void TSurfaceTestWindow::PasteClick(TObject*)
{
    if (TControlDesigner* surface = PopupSurface()) surface->PasteFromClipboard();
}

void TSurfaceTestWindow::DeleteClick(TObject*)
{
    if (TControlDesigner* surface = PopupSurface()) surface->DeleteSelection();
}

void TSurfaceTestWindow::BringToFrontClick(TObject*)
{
    if (TControlDesigner* surface = PopupSurface()) surface->BringToFront();
}

void TSurfaceTestWindow::SendToBackClick(TObject*)
{
    if (TControlDesigner* surface = PopupSurface()) surface->SendToBack();
}

} // namespace designer_framework::testprogram
