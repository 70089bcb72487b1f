/*
 * Keeps one table of class descriptions for the whole process, looked up by name without regard to
 * case. Each registration records the current registration group, so a whole group can later be
 * dropped at once. Registering the same class object again changes nothing, while a different
 * class under a name already taken raises EFilerError. GetClass answers null for an unknown name,
 * and FindClass raises EClassNotFound instead.
 */
#include "classlib/core/classregistry.h"

#include "classlib/core/messagetext.h"
#include "classlib/core/registrationgroup.h"
#include "classlib/core/sysutils.h"

#include <QHash>

namespace classlib {

namespace {

struct TRegisteredClass {
    const TClassInfo* Class;
    // The group of the first registration: a later one of the same class
    // by another group does not take it over.
    TRegistrationGroup Group;
};

// Keyed by the upper-cased name: names compare without regard to case.
QHash<QString, TRegisteredClass>& Registry()
{
    // A function-local static is built on first use, so a registration made from another static
    // initializer still finds the table ready.
    static QHash<QString, TRegisteredClass> classes;
    return classes;
}

} // namespace

void RegisterClass(const TClassInfo& Class)
{
    const QString key = UpperCase(Class.Name);
    auto it = Registry().constFind(key);
    if (it != Registry().constEnd()) {
        // The very same class object again is a no-op, and its first group stays.
        if (it->Class == &Class) return;
        throw EFilerError(Format("A class named %s already exists", {Class.Name}));
    }
    Registry().insert(key, {&Class, CurrentRegistrationGroup()});
}

void RegisterClasses(std::initializer_list<const TClassInfo*> Classes)
{
    for (const TClassInfo* c : Classes) RegisterClass(*c);
}

void UnregisterClass(const TClassInfo& Class)
{
    const QString key = UpperCase(Class.Name);
    auto it = Registry().find(key);
    // Only an entry holding this exact class object is erased; a different class registered under
    // the same name stays.
    if (it != Registry().end() && it->Class == &Class) Registry().erase(it);
}

void UnregisterClassGroup(TRegistrationGroup Group)
{
    // Classes registered outside any group are never removed in bulk.
    if (Group == NoRegistrationGroup) return;
    Registry().removeIf([Group](const auto& Entry) { return Entry.value().Group == Group; });
}

void UnregisterClasses(std::initializer_list<const TClassInfo*> Classes)
{
    for (const TClassInfo* c : Classes) UnregisterClass(*c);
}

std::vector<const TClassInfo*> RegisteredClassList()
{
    std::vector<const TClassInfo*> classes;
    classes.reserve(Registry().size());
    for (const TRegisteredClass& entry : Registry()) classes.push_back(entry.Class);
    return classes;
}

const TClassInfo* GetClass(const QString& ClassName)
{
    const auto it = Registry().constFind(UpperCase(ClassName));
    return it == Registry().constEnd() ? nullptr : it->Class;
}

const TClassInfo& FindClass(const QString& ClassName)
{
    const TClassInfo* c = GetClass(ClassName);
    if (!c) throw EClassNotFound(Format("Class %s not found", {PrintableText(ClassName)}));
    return *c;
}

} // namespace classlib
