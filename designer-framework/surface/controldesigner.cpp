/*
 * Implements the design surface: a form in design state that keeps a list of selected components,
 * places eight resize handles around a lone selected control, stands capsules for non-visual
 * components, and passes selection and edits to its bound TExtDesigner. AddToSelection,
 * RemoveFromSelection and ClearSelection only change the list and set FChanged. UpdateSelection
 * then announces the change by placing the handles, refilling the inspector and rebuilding the
 * component editor. Entries are components, and GetSelected maps each one to the control that
 * shows it: the component itself, its capsule, or the surface. A removal notification takes a
 * freed component out of the selection, the editor and the handles' host.
 */
#include "designer-framework/surface/controldesigner.h"

#include "designer-framework/alignpalette/alignsizeform.h"
#include "designer-framework/inspector/inspectorform.h"
#include "designer-framework/surface/borderpoint.h"
#include "designer-framework/surface/capsule.h"
#include "designer-framework/surface/extdesigner.h"

#include "classlib/controls/menus.h"
#include "classlib/controls/updatehold.h"
#include "classlib/core/classbuilder.h"
#include "classlib/core/componentlist.h"
#include "classlib/core/sysutils.h"
#include "classlib/design/componenteditor.h"

namespace designer_framework {

using namespace classlib;

namespace {

// Where handle Index sits around a control at L, T of W x H, and its cursor.
struct THandlePlace {
    // Top-left for the handle's bounds, in the same coordinates as the control's BoundsRect, that
    // is, its parent's.
    int X, Y;
    TCursor Cursor;
};

// Handles are numbered clockwise from the top-left corner: 0 top-left, 1 top middle, 2 top-right,
// 3 right middle, 4 bottom-right, 5 bottom middle, 6 bottom-left, and any other index the left
// middle. Corner handles stick out 4 pixels past the control's edge, and middle ones are centred
// on their side. Example: a 100 x 50 control at 10, 20 with 6 x 6 handles puts handle 4 at
// 10+100-6+4 = 108, 20+50-6+4 = 68, and handle 1 at 10+(100-6)/2 = 57, 16.
THandlePlace HandlePlace(int Index, const TRect& C, int w, int h)
{
    const int L = C.Left, T = C.Top, W = C.Width(), H = C.Height();
    const int left = SatSub(L, 4);
    const int centreX = SatAdd(L, (W - w) / 2);
    const int right = SatAdd(SatSub(SatAdd(L, W), w), 4);
    const int top = SatSub(T, 4);
    const int centreY = SatAdd(T, (H - h) / 2);
    const int bottom = SatAdd(SatSub(SatAdd(T, H), h), 4);
    switch (Index) {
    case 0: return {left, top, crSizeNWSE};
    case 1: return {centreX, top, crSizeNS};
    case 2: return {right, top, crSizeNESW};
    case 3: return {right, centreY, crSizeWE};
    case 4: return {right, bottom, crSizeNWSE};
    case 5: return {centreX, bottom, crSizeNS};
    case 6: return {left, bottom, crSizeNESW};
    default: return {left, centreY, crSizeWE};
    }
}

} // namespace

const TClassInfo& TControlDesigner::StaticClass()
{
    // The form's own properties as plain storage: loading or editing them
    // never changes the surface window.
    using S = TControlDesigner;
    // Only Color is bound to the form's real getter and setter. Every other property maps straight
    // onto an FPub field, and Visible is never stored.
    static const TClassInfo& info = TClassBuilder<TControlDesigner>("TControlDesigner")
        .Prop("BorderIcons", &S::FPubBorderIcons).NoDefault()
        .Prop("BorderStyle", &S::FPubBorderStyle).NoDefault()
        .Prop("Color", &S::Color, &S::SetColor).Default(qint64(clBtnFace))
        .Prop("Enabled", &S::FPubEnabled).NoDefault()
        .Prop("FormStyle", &S::FPubFormStyle).NoDefault()
        .Prop("HelpFile", &S::FPubHelpFile)
        .Prop("KeyPreview", &S::FPubKeyPreview).NoDefault()
        .Prop("PixelsPerInch", &S::FPubPixelsPerInch).NoDefault()
        .Prop("PopupMenu", &S::FPubPopupMenu)
        .Prop("Position", &S::FPubPosition).NoDefault()
        .Prop("PrintScale", &S::FPubPrintScale).NoDefault()
        .Prop("Scaled", &S::FPubScaled).NoDefault()
        .Prop("ShowHint", &S::FPubShowHint).NoDefault()
        .Prop("Visible", &S::FPubVisible).Stored(false)
        .Prop("WindowState", &S::FPubWindowState).NoDefault()
        .Build();
    return info;
}

TControlDesigner::TControlDesigner(TComponent* AOwner) : TForm(AOwner)
{
    // What the surface owns is being designed from the start.
    SetDesigning(true);
    // csAcceptsControls lets other controls be parented on the surface.
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    // The eight handles are made once here and freed only by the destructor, so UpdateHandles can
    // test the first one to see whether they still exist.
    for (int i = 0; i < 8; ++i) FHandles[i] = new TBorderPoint(this, i);
    SetDoubleBuffered(true);
    SetAutoScroll(false);
    SetScaled(false);
    // The published border fields start out equal to the real window's values.
    FPubBorderIcons = BorderIcons();
    FPubBorderStyle = BorderStyle();
}

void TControlDesigner::SetName(const QString& NewName)
{
    // The old name is taken before the rename so the designer can be given both names.
    const QString old = Name();
    TForm::SetName(NewName);
    // The surface is an entry of its own list: its designer hears of its
    // new name as of any of its components' (a form's rename goes to its
    // owner, not to the designer of the form itself).
    if (Name() != old)
        if (TDesigner* designer = Designer()) designer->ValidateRename(this, old, Name());
}

TControlDesigner::~TControlDesigner()
{
    // These run first so that IsDestroying holds while the handles and selection are torn down,
    // and UpdateHandles and Notification skip their work.
    DoDestroy();
    Destroying();
    FLines.clear();
    FComponentEditor.reset();
    // Each handle is set to null after its delete, and the handle methods skip null entries.
    for (TBorderPoint*& handle : FHandles) {
        delete handle;
        handle = nullptr;
    }
    FSelection.clear();
    if (FInspector) {
        // Only an inspector that serves this surface forgets it.
        if (TInspectorForm* form = FInspector->InspectorForm(); form && form->ActiveSurface() == this) {
            form->ClearComponents();
            form->SetActiveSurface(nullptr);
        }
        // The designer is freed only while it is still this surface's designer; one bound
        // elsewhere is only forgotten.
        if (Designer() == FInspector) {
            SetDesigner(nullptr);
            delete FInspector;
        }
        FInspector = nullptr;
    }
}

void TControlDesigner::SetInspector(TExtDesigner* Designer)
{
    // Binding the same designer again does nothing, so a designer is never deleted as its own
    // replacement.
    if (Designer == FInspector) return;
    TExtDesigner* old = FInspector;
    FInspector = Designer;
    SetDesigner(Designer);
    // The surface owns its designer: a replaced one goes.
    if (old && old->Form() != this) delete old;
    // Activating at once lets the new designer fill the inspector and take over the align palette.
    Activate();
    Invalidate();
}

void TControlDesigner::Activate()
{
    // Nothing happens without a designer, or when the inspector already shows this surface.
    if (!FInspector) return;
    TInspectorForm* form = FInspector->InspectorForm();
    if (form && form->ActiveSurface() == this) return;
    // The inspector is emptied and the surface it showed is greyed before this one claims it, so
    // the active surface is the only one that shows its handles in the active colour.
    if (form) {
        form->ClearComponents();
        TControlDesigner* previous = form->ActiveSurface();
        if (previous && previous != this) previous->Deactivate();
        form->SetActiveSurface(this);
        SetHandleColor(FHandleColor);
        if (TAlignSizeForm* align = form->AlignForm()) align->SetSurface(this);
    }
    // This runs even without an inspector form, so capsules are still made for the surface's
    // components.
    FInspector->InsertAll();
    SelectionToInspector();
}

void TControlDesigner::Deactivate()
{
    SetHandleColor(FInactiveColor);
}

void TControlDesigner::SetGridX(quint8 Value)
{
    if (Value == 0) throw EInvalidOperation("Invalid grid step");
    if (Value == FGridX) return;
    FGridX = Value;
    Invalidate();
}

void TControlDesigner::SetGridY(quint8 Value)
{
    if (Value == 0) throw EInvalidOperation("Invalid grid step");
    if (Value == FGridY) return;
    FGridY = Value;
    Invalidate();
}

// ---------------------------------------------------------------------------
// Selection

TControl* TControlDesigner::GetSelected(int Index) const
{
    // A non-visual component with no capsule is shown by the surface itself. Index must lie in
    // 0..SelectionCount()-1.
    TControl* control = ControlOfComponent(FSelection.at(Index));
    return control ? control : const_cast<TControlDesigner*>(this);
}

TComponent* TControlDesigner::ComponentOfControl(TControl* AControl) const
{
    // A capsule stands for its component, so the selection holds components and never capsules.
    if (const TCapsule* capsule = As<TCapsule>(AControl)) return capsule->Component();
    return AControl;
}

TControl* TControlDesigner::ControlOfComponent(TComponent* AComponent) const
{
    if (!AComponent) return nullptr;
    if (TControl* control = As<TControl>(AComponent)) return control;
    // Capsules are parented only on the surface, so only its direct children are searched.
    for (int i = 0; i < ControlCount(); ++i)
        if (TCapsule* capsule = As<TCapsule>(Controls(i)))
            if (capsule->Component() == AComponent) return capsule;
    return nullptr;
}

bool TControlDesigner::IsSelected(TControl* AControl) const
{
    const TComponent* component = ComponentOfControl(AControl);
    return component && FSelection.contains(component);
}

bool TControlDesigner::AddToSelection(TComponent* AControl)
{
    TComponent* component = AControl;
    if (const TCapsule* capsule = As<TCapsule>(AControl)) component = capsule->Component();
    if (!component) return false;
    // Adding an entry that is already selected is no change and clears FChanged.
    if (FSelection.contains(component)) return FChanged = false;
    // The selection holds siblings of one parent only.
    const TControl* shown = ControlOfComponent(component);
    // A non-visual component's capsule has the surface as its parent, so it counts as a sibling of
    // the top-level controls.
    const TWinControl* parent = shown ? shown->Parent() : nullptr;
    const TUpdateHold hold;
    // The list is walked backwards so removeAt never shifts entries still to visit. An entry stays
    // only when the new component has a control and the entry has the same parent; a component
    // with no control drops every entry. Example: with Button1 and Edit1 on Panel1 selected,
    // adding Label1 on the surface drops both and leaves Label1 alone.
    for (qsizetype i = FSelection.size() - 1; i >= 0; --i) {
        TControl* entry = GetSelected(int(i));
        if (shown && entry->Parent() == parent) continue;
        FSelection.removeAt(i);
        entry->Invalidate();
    }
    FSelection.append(component);
    return FChanged = true;
}

void TControlDesigner::SelectControl(TComponent* AControl)
{
    if (AddToSelection(AControl)) UpdateSelection();
}

void TControlDesigner::SelectOnly(TComponent* AComponent)
{
    ClearSelection();
    // ClearSelection's result is kept because AddToSelection overwrites FChanged. Without it,
    // SelectOnly(nullptr) would empty a non-empty selection but leave FChanged false, and
    // UpdateSelection would announce nothing.
    const bool cleared = FChanged;
    AddToSelection(AComponent);
    FChanged = FChanged || cleared;
    UpdateSelection();
}

bool TControlDesigner::RemoveFromSelection(TControl* AControl)
{
    TComponent* component = ComponentOfControl(AControl);
    const qsizetype i = component ? FSelection.indexOf(component) : -1;
    if (i < 0) return FChanged = false;
    FSelection.removeAt(i);
    InvalidateEntry(component);
    // The one entry left is repainted because corner marks belong only to a multiple selection.
    if (FSelection.size() == 1) InvalidateEntry(FSelection.first());
    return FChanged = true;
}

bool TControlDesigner::ClearSelection()
{
    const bool had = !FSelection.isEmpty();
    // Corner marks are painted only on a multiple selection, so only then does each removed entry
    // need a repaint.
    const bool several = FSelection.size() > 1;
    const TUpdateHold hold;
    while (!FSelection.isEmpty()) {
        TComponent* component = FSelection.takeLast();
        if (several) InvalidateEntry(component);
    }
    return FChanged = had;
}

void TControlDesigner::UnselectAll()
{
    if (ClearSelection()) UpdateSelection();
}

void TControlDesigner::UpdateSelection()
{
    // Does nothing unless a change is pending, and clears the flag before announcing it.
    if (!FChanged) return;
    FChanged = false;
    UpdateHandles();
    SelectionToInspector();
    // The editor is dropped on every change and rebuilt only for a lone entry, so ComponentEditor
    // is null for an empty or multiple selection.
    FComponentEditor.reset();
    if (FSelection.size() == 1) FComponentEditor = GetComponentEditor(FSelection.first(), FInspector);
}

void TControlDesigner::SelectionToInspector()
{
    if (!FInspector) return;
    TComponentList list;
    // An empty selection shows the surface itself in the inspector.
    if (FSelection.isEmpty()) list.Add(this);
    for (TComponent* component : FSelection) list.Add(component);
    FInspector->SelectionChanged(&list);
}

void TControlDesigner::InvalidateEntry(TComponent* AComponent)
{
    if (TControl* control = ControlOfComponent(AComponent)) control->Invalidate();
}

TControl* TControlDesigner::Reference() const
{
    // Entry 0, the first one selected, is the reference; an empty selection has none.
    return FSelection.isEmpty() ? nullptr : GetSelected(0);
}

QList<TControl*> TControlDesigner::EditableControls() const
{
    QList<TControl*> controls;
    controls.reserve(FSelection.size());
    for (int i = 0; i < SelectionCount(); ++i)
        if (TControl* control = GetSelected(i); control != this) controls.append(control);
    return controls;
}

void TControlDesigner::Modify()
{
    // The designer's Modified places the handles as well.
    if (FInspector)
        FInspector->Modified();
    else
        UpdateHandles();
}

// ---------------------------------------------------------------------------
// Handles and capsules

void TControlDesigner::UpdateHandles()
{
    // Skipped while the surface is being destroyed or after its handles are freed.
    if (IsDestroying() || !FHandles[0]) return;
    SetHandlesVisible(false);
    // With no entries or several, the handles stay hidden and each entry is repainted, which draws
    // its corner marks.
    if (FSelection.size() != 1) {
        const TUpdateHold hold;
        for (int i = 0; i < SelectionCount(); ++i) GetSelected(i)->Invalidate();
        return;
    }
    TControl* control = GetSelected(0);
    // The surface as the lone entry gets no handles, because it is never sized.
    if (control == this) {
        SetHandleParent(nullptr);
        return;
    }
    // The handles join the control's parent, so the parent coordinates from BoundsRect apply
    // unchanged.
    SetHandleParent(control->Parent());
    for (TBorderPoint* handle : FHandles) {
        const THandlePlace place = HandlePlace(handle->Index(), control->BoundsRect(), handle->Width(), handle->Height());
        // The qualified call uses TControl's own move to the front and skips any override, lifting
        // each handle above the selected control.
        handle->TControl::BringToFront();
        handle->SetBounds(place.X, place.Y, handle->Width(), handle->Height());
        handle->SetCursor(place.Cursor);
    }
    SetHandleColor(FHandleColor);
    SetHandlesVisible(true);
}

void TControlDesigner::SetHandleColor(TColor Value)
{
    for (TBorderPoint* handle : FHandles)
        if (handle) handle->SetColor(Value);
}

void TControlDesigner::SetHandlesVisible(bool Value)
{
    for (TBorderPoint* handle : FHandles)
        if (handle) handle->SetVisible(Value);
}

void TControlDesigner::SetHandleParent(TWinControl* Host)
{
    if (!Host) SetHandlesVisible(false);
    for (TBorderPoint* handle : FHandles)
        if (handle) handle->SetWidgetHost(Host == this ? nullptr : Host);
}

void TControlDesigner::CapsulesToFront()
{
    // Capsules are gathered first because bringing one to the front reorders Controls, which would
    // disturb a walk by index.
    QList<TCapsule*> capsules;
    for (int i = 0; i < ControlCount(); ++i)
        if (TCapsule* capsule = As<TCapsule>(Controls(i))) capsules.append(capsule);
    for (TCapsule* capsule : capsules) capsule->TControl::BringToFront();
}

void TControlDesigner::CreateCapsules()
{
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        // Controls, and components that already have a capsule, are skipped, so calling this again
        // adds only the missing capsules.
        if (As<TControl>(component) || ControlOfComponent(component)) continue;
        // Without a designer, every non-visual component gets a capsule.
        if (!FInspector || FInspector->AcceptsComponent(component)) new TCapsule(component, this);
    }
    CapsulesToFront();
}

// ---------------------------------------------------------------------------
// Names, popup, clearing

QString TControlDesigner::MakeUniqueName(const QString& WantedName, const QString& BaseName)
{
    // An empty wanted name always goes to the numbered search. Example: with Timer1 and Timer2
    // taken, base name Timer gives Timer3. The loop ends only when it finds a free name.
    if (!WantedName.isEmpty() && !FindComponent(WantedName)) return WantedName;
    for (qint64 n = 1;; ++n) {
        const QString name = BaseName + QString::number(n);
        if (!FindComponent(name)) return name;
    }
}

void TControlDesigner::SetPopupMenu(TPopupMenu* Menu)
{
    // Sets the window's real popup menu and leaves the published PopupMenu field untouched.
    TControl::SetPopupMenu(Menu);
}

void TControlDesigner::ClearAll()
{
    // The selection, editor and handles are let go before any component is freed, so no handle is
    // still hosted in a window that is about to go.
    FSelection.clear();
    FChanged = false;
    FComponentEditor.reset();
    SetHandleParent(nullptr);
    // The inspector lets go of the components' rows before they go.
    SelectionToInspector();
    // Freeing a windowed control frees its children, wherever they stand.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
    // Once the components are gone, an inspector that shows this surface is emptied and released.
    if (FInspector)
        if (TInspectorForm* form = FInspector->InspectorForm(); form && form->ActiveSurface() == this) {
            form->ClearComponents();
            form->SetActiveSurface(nullptr);
        }
}

// ---------------------------------------------------------------------------
// Z-order

void TControlDesigner::BringToFront()
{
    // Capsules are brought forward again afterwards so no control covers them.
    for (TControl* control : EditableControls()) control->TControl::BringToFront();
    CapsulesToFront();
    // Modify refreshes the inspector or the handles only when something was selected.
    if (!FSelection.isEmpty()) Modify();
}

void TControlDesigner::SendToBack()
{
    for (TControl* control : EditableControls()) control->TControl::SendToBack();
    CapsulesToFront();
    if (!FSelection.isEmpty()) Modify();
}

// ---------------------------------------------------------------------------
// Notifications and window messages

void TControlDesigner::Notification(TComponent* AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // A menu freed elsewhere is cleared from the published field, so the field never names a freed
    // menu.
    if (AComponent == FPubPopupMenu) FPubPopupMenu = nullptr;
    if (FComponentEditor && FComponentEditor->Component() == AComponent) FComponentEditor.reset();
    // Handles never stay in a window that goes.
    if (FHandles[0] && static_cast<TComponent*>(FHandles[0]->WidgetHost()) == AComponent) SetHandleParent(nullptr);
    // removeAll drops every copy of the component. During destruction the change is only flagged,
    // not announced.
    if (FSelection.removeAll(AComponent) > 0) {
        FChanged = true;
        if (!IsDestroying()) UpdateSelection();
    }
}

void TControlDesigner::Resize()
{
    TForm::Resize();
    // Only with an inspector form does the designer hear of the resize; it then refreshes the
    // inspector and the handles.
    if (FInspector && FInspector->InspectorForm()) FInspector->Modified();
}

void TControlDesigner::Moved()
{
    TForm::Moved();
    if (IsDestroying() || !FInspector || !FInspector->InspectorForm()) return;
    // The inspector shows the surface's own place only while it shows the surface.
    if (FSelection.isEmpty() || FSelection.first() == this) FInspector->Modified();
}

QWidget* TopLevelWindowOf(const TControlDesigner* Surface)
{
    // Null when the surface or its widget is missing.
    QWidget* widget = Surface ? Surface->Widget() : nullptr;
    return widget ? widget->window() : nullptr;
}

} // namespace designer_framework
