/*
 * Keeps the event handlers of one designed form class, each made by Add as a method that logs its
 * call into FCalls and does what its event's parameter list asks. A handler for a text event
 * writes its own current name into the text. A handler for a data event asks for DataRows rows and
 * then stops. FClass owns the live methods. Delete moves a method into its entry, which stays in
 * FDeleted, so events that still hold the method can call it. RunClass copies the live methods
 * onto a new class. SaveList and LoadList carry the methods as "Name=Type" lines, and every change
 * ends in Changed, which calls OnChange.
 */
#include "ide/host/sourceunit.h"

#include "runtime/control.h"
#include "runtime/report.h"

#include "classlib/core/messagetext.h"
#include "classlib/core/sysutils.h"

#include <algorithm>

using namespace classlib;

namespace idehost {

// Info stays the same object for the entry's whole life. FClass->Methods owns it while the method
// is live, and Held owns it after Delete. Type is the event type the handler was made for.
// RowsGiven counts the data rows answered since the last ResetRun.
struct TSourceUnit::TEntry {
    TMethodInfo* Info = nullptr;
    // Set once the method is deleted: the entry then owns its method.
    std::unique_ptr<TMethodInfo> Held;
    const TTypeInfo* Type = nullptr;
    int RowsGiven = 0;
};

namespace {

// Type is a function, not a pointer to type data, so the table holds TypeOf instantiations and
// each lookup calls it.
struct THandlerKind {
    const TTypeInfo* (*Type)();
    // What the handler does besides logging its call.
    enum { Plain, Text, Data } Action;
};

// Turns TypeInfo<E> into a plain function whose address fits THandlerKind::Type.
template <class E>
const TTypeInfo* TypeOf()
{
    return TypeInfo<E>();
}

// The event types a handler can be made for, with what it does.
const std::vector<THandlerKind>& Kinds()
{
    using namespace runtime;
    // Built on the first call and shared after it; KindOf and KindNamed scan it in order.
    static const std::vector<THandlerKind> kinds = {
        {&TypeOf<TNotifyEvent>, THandlerKind::Plain},     {&TypeOf<TQXBeforePrint>, THandlerKind::Plain},
        {&TypeOf<TQXAfterPrint>, THandlerKind::Plain},    {&TypeOf<TQXAskData>, THandlerKind::Data},
        {&TypeOf<TQXGetText>, THandlerKind::Text},        {&TypeOf<TQXOwnerDraw>, THandlerKind::Plain},
        {&TypeOf<TQXBeforeReport>, THandlerKind::Plain},  {&TypeOf<TQXAfterReport>, THandlerKind::Plain},
        {&TypeOf<TQXBeforePage>, THandlerKind::Plain},    {&TypeOf<TQXAfterPage>, THandlerKind::Plain},
        {&TypeOf<TQXBeforeGroup>, THandlerKind::Plain},   {&TypeOf<TQXAfterGroup>, THandlerKind::Plain},
    };
    return kinds;
}

const THandlerKind* KindOf(const TTypeInfo* TypeData)
{
    // Only method types can match, so TypeInfo<int> gives null and Add refuses it, naming the type
    // "Integer".
    if (!TypeData || TypeData->Kind != TTypeKind::tkMethod) return nullptr;
    for (const THandlerKind& k : Kinds())
        if (k.Type() == TypeData) return &k;
    return nullptr;
}

// Matched without regard to case; saved method lists name their types this way.
const THandlerKind* KindNamed(const QString& TypeName)
{
    for (const THandlerKind& k : Kinds())
        if (SameText(k.Type()->Name, TypeName)) return &k;
    return nullptr;
}

} // namespace

// The invoker of a method for one parameter list (the event's, Sender
// included): the event calls it through exactly this function type, with
// the instance first (TEvent checks the signature).
template <class... Args, class F>
static std::shared_ptr<const void> MakeInvoker(F Body)
{
    using TInvoker = std::function<void(TObject*, Args...)>;
    // The wrapper drops the instance, so a handler works even when bound with a null instance.
    return std::make_shared<const TInvoker>([Body](TObject*, Args... A) { Body(A...); });
}

// Checks run in this order: the name's form, then duplicates, then the type. Nothing is built
// until all three pass.
const TMethodInfo* TSourceUnit::Add(const QString& Name, const TTypeInfo* TypeData)
{
    if (!IsValidIdent(Name)) throw ESourceError(Format("'%s' is not a valid method name", {PrintableText(Name)}));
    if (Exists(Name)) throw ESourceError(Format("A method named %s already exists", {Name}));
    const THandlerKind* kind = KindOf(TypeData);
    if (!kind)
        throw ESourceError(Format("No handler can be made for events of type %s",
                                  {TypeData ? TypeData->Name : QStringLiteral("nil")}));
    // e is captured by raw pointer. It stays valid because the entry lives on in FEntries or
    // FDeleted for the unit's life.
    auto entry = std::make_unique<TEntry>();
    auto info = std::make_unique<TMethodInfo>();
    info->Name = Name;
    info->Signature = TypeData->Signature;
    info->Owner = FClass.get();
    TEntry* e = entry.get();
    // The handler logs under its current name, so a rename is followed.
    auto log = [this, e] { FCalls << e->Info->Name; };
    using namespace runtime;
    if (kind->Action == THandlerKind::Text)
        info->Invoker = MakeInvoker<TObject*, QString&>([log, e](TObject*, QString& Text) {
            log();
            Text = e->Info->Name;
        });
    else if (kind->Action == THandlerKind::Data)
        info->Invoker = MakeInvoker<TObject*, bool&>([log, e](TObject*, bool& NeedData) {
            log();
            NeedData = e->RowsGiven < DataRows;
            if (NeedData) ++e->RowsGiven;
        });
    else if (TypeData == TypeInfo<TQXBeforePrint>())
        info->Invoker = MakeInvoker<TObject*, bool&>([log](TObject*, bool&) { log(); });
    else if (TypeData == TypeInfo<TQXOwnerDraw>())
        info->Invoker = MakeInvoker<TObject*, TCanvas*, const TRect&>([log](TObject*, TCanvas*, const TRect&) { log(); });
    else if (TypeData == TypeInfo<TQXBeforePage>() || TypeData == TypeInfo<TQXBeforeGroup>())
        info->Invoker = MakeInvoker<TObject*, const QString&, bool&>([log](TObject*, const QString&, bool&) { log(); });
    else if (TypeData == TypeInfo<TQXAfterPage>() || TypeData == TypeInfo<TQXAfterGroup>())
        info->Invoker = MakeInvoker<TObject*, const QString&>([log](TObject*, const QString&) { log(); });
    else
        info->Invoker = MakeInvoker<TObject*>([log](TObject*) { log(); });
    // Both raw pointers are taken before the moves; moving the unique_ptrs leaves the objects
    // where they are.
    e->Info = info.get();
    e->Type = TypeData;
    FClass->Methods.push_back(std::move(info));
    FEntries.push_back(std::move(entry));
    Changed();
    return e->Info;
}

TSourceUnit::TSourceUnit(const QString& FormClassName, const TClassInfo& Ancestor)
    : FClass(std::make_unique<TClassInfo>())
{
    FClass->Name = FormClassName;
    FClass->Parent = &Ancestor;
}

TSourceUnit::~TSourceUnit() = default;

// Only entries in FEntries are copied, so deleted methods are absent from the run class, and each
// copy's Owner is pointed at the new class.
std::unique_ptr<TClassInfo> TSourceUnit::RunClass(const TClassInfo& Ancestor) const
{
    auto cls = std::make_unique<TClassInfo>();
    cls->Name = FClass->Name;
    cls->Parent = &Ancestor;
    for (const auto& e : FEntries) {
        auto info = std::make_unique<TMethodInfo>(*e->Info);
        info->Owner = cls.get();
        cls->Methods.push_back(std::move(info));
    }
    return cls;
}

// The type name is matched without regard to case, and Add then makes the checks for the name.
const TMethodInfo* TSourceUnit::Add(const QString& Name, const QString& TypeName)
{
    const THandlerKind* kind = KindNamed(TypeName);
    if (!kind) throw ESourceError(Format("No handler can be made for events of type %s", {PrintableText(TypeName)}));
    return Add(Name, kind->Type());
}

TSourceUnit::TEntry* TSourceUnit::FindEntry(const QString& Name) const
{
    for (const auto& e : FEntries)
        if (SameText(e->Info->Name, Name)) return e.get();
    return nullptr;
}

const TMethodInfo* TSourceUnit::Find(const QString& Name) const
{
    const TEntry* e = FindEntry(Name);
    return e ? e->Info : nullptr;
}

// Compares pointers with live entries only, so a method that was deleted, even one re-added under
// the same name, is not live.
bool TSourceUnit::IsLive(const TMethodInfo* Code) const
{
    return Code && std::any_of(FEntries.begin(), FEntries.end(), [Code](const auto& e) { return e->Info == Code; });
}

void TSourceUnit::Rename(const QString& CurName, const QString& NewName)
{
    TEntry* e = FindEntry(CurName);
    if (!e) throw ESourceError(Format("Method %s does not exist", {CurName}));
    if (!IsValidIdent(NewName)) throw ESourceError(Format("'%s' is not a valid method name", {PrintableText(NewName)}));
    // A rename that only changes case finds the entry itself and is allowed.
    if (const TEntry* other = FindEntry(NewName); other && other != e)
        throw ESourceError(Format("A method named %s already exists", {NewName}));
    e->Info->Name = NewName;
    Changed();
}

// An unknown name is ignored. The method leaves the class's list, but its entry keeps it in Held,
// so an event bound to it can still call it.
void TSourceUnit::Delete(const QString& Name)
{
    auto it = std::find_if(FEntries.begin(), FEntries.end(),
                           [&](const auto& e) { return SameText(e->Info->Name, Name); });
    if (it == FEntries.end()) return;
    auto& methods = FClass->Methods;
    auto m = std::find_if(methods.begin(), methods.end(), [&](const auto& p) { return p.get() == (*it)->Info; });
    if (m != methods.end()) {
        (*it)->Held = std::move(*m);
        methods.erase(m);
    }
    FDeleted.push_back(std::move(*it));
    FEntries.erase(it);
    Changed();
}

// Each cleared method goes to FDeleted as a deleted one does.
void TSourceUnit::Clear()
{
    while (!FEntries.empty()) Delete(FEntries.front()->Info->Name);
}

QStringList TSourceUnit::Names() const
{
    QStringList names;
    for (const auto& e : FEntries) names << e->Info->Name;
    return names;
}

QString TSourceUnit::TypeNameOf(const QString& Name) const
{
    const TEntry* e = FindEntry(Name);
    // e->Type is never null, because Add refuses a type with no handler kind.
    return e ? e->Type->Name : QString();
}

QStringList TSourceUnit::CompatibleNames(const TTypeInfo* TypeData) const
{
    QStringList names;
    if (!TypeData) return names;
    for (const auto& e : FEntries)
        if (e->Info->Signature == TypeData->Signature) names << e->Info->Name;
    return names;
}

QStringList TSourceUnit::SaveList() const
{
    QStringList lines;
    // For example, "A=TQXGetText", in the order the methods were added.
    for (const auto& e : FEntries) lines << e->Info->Name + QLatin1Char('=') + e->Type->Name;
    return lines;
}

void TSourceUnit::LoadList(const QStringList& Lines)
{
    // Checked whole before anything changes.
    QStringList seen;
    // First pass: it only validates, so a bad list leaves the unit as it was.
    for (const QString& line : Lines) {
        if (line.trimmed().isEmpty()) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = line.left(eq).trimmed();
        // With no '=', eq is -1 and the type is empty. The line is refused.
        const QString type = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        if (eq < 0 || !IsValidIdent(name) || !KindNamed(type))
            throw ESourceError(Format("Invalid method line: %s", {PrintableText(line)}));
        // Duplicates within the list are found without regard to case.
        for (const QString& s : seen)
            if (SameText(s, name)) throw ESourceError(Format("A method named %s already exists", {name}));
        seen << name;
    }
    // OnChange is held back so that Clear and each Add fire nothing; a single Changed follows the
    // whole load.
    const std::function<void()> change = std::move(OnChange);
    OnChange = nullptr;
    Clear();
    for (const QString& line : Lines) {
        if (line.trimmed().isEmpty()) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // This cannot fail on the checks the first pass already made, because Clear emptied the
        // unit.
        Add(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    OnChange = change;
    Changed();
}

// Clears the call log and gives every data handler its rows again.
void TSourceUnit::ResetRun()
{
    FCalls.clear();
    for (const auto& e : FEntries) e->RowsGiven = 0;
}

bool TSourceUnit::CanHandle(const TTypeInfo* TypeData)
{
    return KindOf(TypeData) != nullptr;
}

void TSourceUnit::Changed()
{
    if (OnChange) OnChange();
}

} // namespace idehost
