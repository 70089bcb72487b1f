/*
 * Holds the inspector's two weak links, one to the align/size palette and one to the surface
 * served. Each is set through Follow, so a free notification clears it when its target goes. The
 * destructor detaches both before the form is destroyed.
 */
#include "designer-framework/inspector/inspectorform.h"

#include "designer-framework/alignpalette/alignsizeform.h"
#include "designer-framework/surface/controldesigner.h"

#include "classlib/core/classbuilder.h"

namespace designer_framework {

using namespace classlib;

namespace {

// Points Field at Value, hearing of the end of whatever it points at.
template <class T>
void Follow(TComponent* Self, T*& Field, T* Value)
{
    // Unregistering from the old target before assigning stops it from notifying about a pointer
    // this form no longer holds. Assigning the same value does nothing.
    if (Value == Field) return;
    if (Field) Field->RemoveFreeNotification(Self);
    Field = Value;
    if (Field) Field->FreeNotification(Self);
}

} // namespace

const TClassInfo& TInspectorForm::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TInspectorForm>("TInspectorForm").Build();
    return info;
}

TInspectorForm::TInspectorForm(TComponent* AOwner) : TForm(AOwner) {}

TInspectorForm::~TInspectorForm()
{
    SetAlignForm(nullptr);
    SetActiveSurface(nullptr);
}

void TInspectorForm::SetAlignForm(TAlignSizeForm* Value)
{
    Follow(this, FAlignForm, Value);
}

void TInspectorForm::SetActiveSurface(TControlDesigner* Value)
{
    Follow(this, FActiveSurface, Value);
}

void TInspectorForm::ComponentsInserted(const QList<TComponent*>& Components)
{
    // Each component goes to the pure ComponentInserted, in list order.
    for (TComponent* c : Components) ComponentInserted(c);
}

void TInspectorForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FAlignForm) FAlignForm = nullptr;
    if (AComponent == FActiveSurface) FActiveSurface = nullptr;
}

} // namespace designer_framework
