/*
 * Connects a design surface to the inspector form through the designer interface. IsDesignMsg
 * sends mouse, key and paint messages of the surface's child controls to
 * TControlDesigner::DesignMessage. Notification and InsertAll pass the surface's inserted and
 * removed components to the inspector form and make or free their capsules through Encapsulate,
 * and the selection queries read the surface's list. A private listener clears FInspectorForm when
 * that form is freed, so every use tests it first. Interface operations the surface does not serve
 * throw an exception numbered after their slot.
 */
#include "designer-framework/surface/extdesigner.h"

#include "designer-framework/alignpalette/alignsizeform.h"
#include "designer-framework/inspector/inspectorform.h"
#include "designer-framework/surface/capsule.h"
#include "designer-framework/surface/controldesigner.h"

#include "classlib/design/selectionlist.h"
#include "classlib/core/componentlist.h"
#include "classlib/core/sysutils.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace designer_framework {

using namespace classlib;

namespace {

// Operations of the interface that the surface does not serve are numbered
// after their place in it.
[[noreturn]] void Unsupported(int Slot)
{
    // The reported number is the slot less four; CreateMethod's slot 5, for example, reports 1.
    throw Exception(Format("Internal Error N33 %d", {Slot - 4}));
}

bool IsKeyMessage(unsigned Msg)
{
    return Msg >= WM_KEYDOWN && Msg <= WM_KEYLAST;
}

bool IsMouseMessage(unsigned Msg)
{
    return Msg >= WM_MOUSEMOVE && Msg <= WM_MOUSEWHEEL;
}

} // namespace

// Hears of the inspector form's end: the tool windows and the surfaces'
// hooks go in no fixed order when the designer closes.
class TExtDesigner::TListener : public TComponent {
public:
    // Owned by nobody and held by the designer in a unique_ptr, so it lives exactly as long as the
    // designer does.
    explicit TListener(TExtDesigner& Designer) : TComponent(nullptr), FDesigner(Designer) {}

    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FDesigner.FInspectorForm) FDesigner.FInspectorForm = nullptr;
    }

private:
    TExtDesigner& FDesigner;
};

TExtDesigner::TExtDesigner(TInspectorForm* AInspectorForm)
    : FInspectorForm(AInspectorForm), FListener(std::make_unique<TListener>(*this))
{
    // Without an inspector form no free notification is asked for, and FInspectorForm stays null.
    if (FInspectorForm) FInspectorForm->FreeNotification(FListener.get());
}

// The listener's end takes its free notification off the inspector form.
TExtDesigner::~TExtDesigner() = default;

TControlDesigner* TExtDesigner::Surface() const
{
    // Null when the designer's form is not a surface.
    return As<TControlDesigner>(Form());
}

TAlignSizeForm* TExtDesigner::GetAlignForm() const
{
    return FInspectorForm ? FInspectorForm->AlignForm() : nullptr;
}

void TExtDesigner::SetAlignForm(TAlignSizeForm* AlignForm)
{
    if (!FInspectorForm) return;
    FInspectorForm->SetAlignForm(AlignForm);
    if (AlignForm) AlignForm->SetSurface(Surface());
}

bool TExtDesigner::IsDesignMsg(TControl* Sender, TMessage& Message)
{
    TControlDesigner* surface = Surface();
    // The surface's own messages go to its own handlers.
    if (!surface || !Sender || Sender == surface) return false;
    const unsigned msg = Message.Msg;
    const bool mouse = IsMouseMessage(msg);
    // Any other message goes on to the control as usual.
    if (!mouse && !IsKeyMessage(msg) && msg != WM_PAINT) return false;
    // A selected control may claim a click for itself.
    if (mouse && surface->IsSelected(Sender) &&
        Sender->Perform(CM_DESIGNHITTEST, Message.WParam, Message.LParam) != 0)
        return false;
    // Returning true tells the caller the surface has handled the message.
    surface->DesignMessage(Sender, Message);
    return true;
}

void TExtDesigner::Modified()
{
    if (FInspectorForm) FInspectorForm->DesignModified();
    if (TControlDesigner* surface = Surface()) surface->UpdateHandles();
}

bool TExtDesigner::Listed(TComponent* AComponent) const
{
    TControlDesigner* surface = Surface();
    // The surface itself counts as listed, and so does any other surface.
    return surface && AComponent && (AComponent->Owner() == surface || As<TControlDesigner>(AComponent));
}

void TExtDesigner::Notification(TComponent* AComponent, TOperation Operation)
{
    if (!Listed(AComponent)) return;
    if (FInspectorForm) {
        if (Operation == opInsert)
            FInspectorForm->ComponentInserted(AComponent);
        else
            FInspectorForm->ComponentRemoved(AComponent);
    }
    // Capsules are made or freed whether or not an inspector form exists.
    Encapsulate(AComponent, Operation);
}

void TExtDesigner::InsertAll()
{
    TControlDesigner* surface = Surface();
    if (!surface) return;
    // The surface goes first in the list, ahead of its owned components.
    QList<TComponent*> listed{surface};
    listed.reserve(surface->ComponentCount() + 1);
    for (int i = 0; i < surface->ComponentCount(); ++i) listed.append(surface->Components(i));
    if (FInspectorForm) FInspectorForm->ComponentsInserted(listed);
    // Encapsulate skips the surface and every control, so only non-visual components get capsules
    // here.
    for (TComponent* c : listed) Encapsulate(c, opInsert);
}

void TExtDesigner::Encapsulate(TComponent* AComponent, TOperation Operation)
{
    TControlDesigner* surface = Surface();
    // Only non-visual components owned by the surface get capsules, and nothing happens while the
    // surface is being destroyed.
    if (AComponent->Owner() != surface || As<TControl>(AComponent) || surface->IsDestroying()) return;
    if (Operation == opInsert) {
        // A surface being loaded makes up for the capsules afterwards.
        if (surface->IsLoading()) return;
        // A component still being made may yet turn out a control: its
        // capsule waits until it is whole.
        if (AComponent->IsConstructing()) {
            QPointer<QWidget> host = surface->Widget();
            // The timer is bound to the surface's widget so it does not fire once that widget is
            // gone, and the host check inside covers the same case. CreateCapsules makes every
            // missing capsule at once, so several pending calls add no duplicates.
            QTimer::singleShot(0, host, [surface, host] {
                if (host && !surface->IsLoading()) surface->CreateCapsules();
            });
            return;
        }
        // ControlOfComponent keeps a component from getting a second capsule.
        if (AcceptsComponent(AComponent) && !surface->ControlOfComponent(AComponent)) new TCapsule(AComponent, surface);
    } else {
        // A component that leaves the surface takes its capsule along.
        delete As<TCapsule>(surface->ControlOfComponent(AComponent));
    }
}

void TExtDesigner::PaintGrid()
{
    TControlDesigner* surface = Surface();
    if (!surface) return;
    const int stepX = surface->GridX();
    const int stepY = surface->GridY();
    // A step of 1 means no grid; 0 is no step at all.
    if (stepX <= 1 || stepY <= 1) return;
    TCanvas* canvas = surface->Canvas();
    // Example: a 500 x 300 client with steps of 8 gives 62 columns and 37 rows. The row image is
    // 62*8+1 = 497 pixels wide with dots at 0, 8, ..., 496, and it is drawn at y 0, 8, ..., 296.
    const int columns = surface->ClientWidth() / stepX;
    const int rows = surface->ClientHeight() / stepY;
    // One row of dots, clear between them, drawn once for every row: a fill
    // for each dot takes milliseconds on a large surface.
    const TColorRef ink = ColorToRGB(clWindowText);
    QImage row(columns * stepX + 1, 1, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    for (int i = 0; i <= columns; ++i) row.setPixel(i * stepX, 0, qRgb(GetRValue(ink), GetGValue(ink), GetBValue(ink)));
    // Each row goes into a rectangle of the image's own size, so it is copied unscaled.
    for (int j = 0; j <= rows; ++j) canvas->StretchDrawImage(Bounds(0, j * stepY, row.width(), 1), row);
}

void TExtDesigner::ValidateRename(TComponent* AComponent, const QString&, const QString& NewName)
{
    // The old name is not used; only the new one goes to the inspector form.
    if (FInspectorForm) FInspectorForm->ComponentNameChanged(AComponent, NewName);
}

TMethod TExtDesigner::CreateMethod(const QString&, const TTypeInfo*)
{
    Unsupported(5);
}

QString TExtDesigner::GetMethodName(const TMethod&)
{
    Unsupported(6);
}

void TExtDesigner::GetMethods(const TTypeInfo*, const TGetStrProc&)
{
    Unsupported(7);
}

QString TExtDesigner::GetPrivateDirectory()
{
    Unsupported(8);
}

void TExtDesigner::GetSelections(TDesignerSelectionList* List)
{
    TControlDesigner* surface = Surface();
    if (!List || !surface) return;
    const int count = surface->SelectionCount();
    // An empty selection lists the surface itself, so the list gets at least one entry whenever a
    // surface exists.
    if (count == 0) {
        List->Add(surface);
        return;
    }
    for (int i = 0; i < count; ++i) List->Add(surface->GetSelectedComponent(i));
}

bool TExtDesigner::MethodExists(const QString&)
{
    Unsupported(10);
}

void TExtDesigner::RenameMethod(const QString&, const QString&)
{
    Unsupported(11);
}

void TExtDesigner::SelectComponent(TComponent* Instance)
{
    TControlDesigner* surface = Surface();
    if (!surface) return;
    // The clear is not announced on its own; SelectControl announces the result when adding
    // changes the selection.
    surface->ClearSelection();
    surface->SelectControl(Instance);
}

void TExtDesigner::SetSelections(TDesignerSelectionList*)
{
    Unsupported(13);
}

void TExtDesigner::ShowMethod(const QString&)
{
    Unsupported(14);
}

QString TExtDesigner::UniqueName(const QString& BaseName)
{
    // Always numbered, even when BaseName itself is free, unlike MakeUniqueName: Button gives
    // Button1 when that name is free.
    for (qint64 n = 1;; ++n) {
        const QString name = BaseName + QString::number(n);
        if (!GetComponent(name)) return name;
    }
}

void TExtDesigner::GetComponentNames(const TTypeInfo* TypeData, const TGetStrProc& Proc)
{
    TControlDesigner* surface = Surface();
    const TClassInfo* cls = TypeData ? TypeData->ClassType() : nullptr;
    // Nothing happens without a surface, a class type or a callback; otherwise each owned
    // component whose class inherits from the type's class has its name passed to Proc.
    if (!surface || !cls || !Proc) return;
    for (int i = 0; i < surface->ComponentCount(); ++i) {
        TComponent* c = surface->Components(i);
        if (c->InheritsFrom(cls)) Proc(c->Name());
    }
}

TComponent* TExtDesigner::GetComponent(const QString& Name)
{
    TControlDesigner* surface = Surface();
    return surface ? surface->FindComponent(Name) : nullptr;
}

QString TExtDesigner::GetComponentName(TComponent* Component)
{
    return Component ? Component->Name() : QString();
}

TPersistent* TExtDesigner::GetObject(const QString&)
{
    Unsupported(19);
}

QString TExtDesigner::GetObjectName(TPersistent*)
{
    Unsupported(20);
}

void TExtDesigner::GetObjectNames(const TTypeInfo*, const TGetStrProc&)
{
    Unsupported(21);
}

bool TExtDesigner::MethodFromAncestor(const TMethod&)
{
    Unsupported(22);
}

TComponent* TExtDesigner::CreateComponent(const TClassInfo&, TComponent*, int, int, int, int)
{
    Unsupported(23);
}

bool TExtDesigner::IsComponentLinkable(TComponent*)
{
    Unsupported(24);
}

void TExtDesigner::MakeComponentLinkable(TComponent*)
{
    Unsupported(25);
}

TComponent* TExtDesigner::GetRoot()
{
    Unsupported(26);
}

void TExtDesigner::Revert(TPersistent*, const TPropInfo*)
{
    Unsupported(27);
}

bool TExtDesigner::GetIsDormant()
{
    Unsupported(28);
}

bool TExtDesigner::HasInterface()
{
    Unsupported(29);
}

bool TExtDesigner::HasInterfaceMember(const QString&)
{
    Unsupported(30);
}

void TExtDesigner::AddInterfaceMember(const QString&)
{
    Unsupported(31);
}

void TExtDesigner::SelectionChanged(TComponentList*) {}

bool TExtDesigner::AcceptsComponent(TComponent*)
{
    // Both acceptance tests allow everything here, so every non-visual component of the surface
    // gets a capsule.
    return true;
}

bool TExtDesigner::AcceptsClass(const TClassInfo&)
{
    return true;
}

} // namespace designer_framework
