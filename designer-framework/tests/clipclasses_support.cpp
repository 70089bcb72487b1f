/*
 * Builds the class descriptions of five test classes and registers them with the class library for
 * as long as a TRegisteredClipClasses lives. Each StaticClass builds its description on its first
 * call and keeps it in a function-local static, so every later call returns the same TClassInfo.
 * TClipShape holds a Buddy pointer and drops it when told the buddy is being removed. TClipBox
 * hands out as children only the controls that share its owner.
 */
#include "designer-framework/tests/clipclasses.h"

#include "classlib/core/classbuilder.h"
#include "classlib/core/classregistry.h"

namespace designer_framework::test {

using namespace classlib;

const TClassInfo& TClipThing::StaticClass()
{
    // Caption is published straight from the member, with no setter.
    static const TClassInfo& info =
        TClassBuilder<TClipThing>("TClipThing").Prop("Caption", &TClipThing::Caption).Build();
    return info;
}

const TClassInfo& TClipShape::StaticClass()
{
    // The setter is given so that assigning Buddy through the class description also asks for the
    // removal notice.
    static const TClassInfo& info =
        TClassBuilder<TClipShape>("TClipShape").Prop("Buddy", &TClipShape::Buddy, &TClipShape::SetBuddy).Build();
    return info;
}

void TClipShape::Notification(TComponent* AComponent, TOperation Operation)
{
    // The base class runs first, so its own handling of the removal still happens.
    TControl::Notification(AComponent, Operation);
    // Without this, Buddy would keep pointing at a freed component.
    if (Operation == opRemove && AComponent == Buddy) Buddy = nullptr;
}

void TClipShape::SetBuddy(TComponent* Value)
{
    Buddy = Value;
    // Asks Value to report its removal back here through Notification; a null Value asks nothing.
    if (Value) Value->FreeNotification(this);
}

const TClassInfo& TClipButton::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TClipButton>("TClipButton").Build();
    return info;
}

const TClassInfo& TClipPanel::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TClipPanel>("TClipPanel").Build();
    return info;
}

const TClassInfo& TClipBox::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TClipBox>("TClipBox").Build();
    return info;
}

void TClipBox::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*)
{
    // Controls parented here but owned by another component are left out; the second argument is
    // unused.
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Owner() == Owner()) Proc(Controls(i));
}

TRegisteredClipClasses::TRegisteredClipClasses()
{
    // The destructor unregisters the same five classes, so a fixture holding one of these scopes
    // the registrations to its test.
    RegisterClasses({&TClipThing::StaticClass(), &TClipShape::StaticClass(), &TClipButton::StaticClass(),
                     &TClipPanel::StaticClass(), &TClipBox::StaticClass()});
}

TRegisteredClipClasses::~TRegisteredClipClasses()
{
    UnregisterClasses({&TClipThing::StaticClass(), &TClipShape::StaticClass(), &TClipButton::StaticClass(),
                       &TClipPanel::StaticClass(), &TClipBox::StaticClass()});
}

} // namespace designer_framework::test
