/*
 * Builds the ownership tree of components: an owner keeps its components in order, indexes them by
 * case-insensitive name and deletes them, last first, when it is destroyed. Components that hear
 * their owner sit in FHearers and get every Notification the owner receives. Others ask for it in
 * pairs through FreeNotification, and both lists of a pair always change together. SetReference
 * ties a component's name to an owner field of that name, and DefineProperties stores a design
 * position in FDesignInfo for classes without Left or Top. A global list offers lookup and unique
 * naming across components.
 */
#include "classlib/core/component.h"

#include "classlib/core/classbuilder.h"
#include "classlib/core/listsearch.h"
#include "classlib/core/messagetext.h"
#include "classlib/core/reader.h"
#include "classlib/core/sysutils.h"
#include "classlib/core/writer.h"

namespace classlib {

bool TNameKey::operator==(const TNameKey& Other) const
{
    return SameText(Name, Other.Name);
}

size_t qHash(const TNameKey& Key, size_t Seed) noexcept
{
    // ASCII letters are folded to upper case before each UTF-16 unit is mixed in, so "button1" and
    // "Button1" hash alike and land on the same key.
    size_t h = Seed ^ 0x9E3779B97F4A7C15ull;
    for (QChar c : Key.Name) {
        char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z') u = char16_t(u - ('a' - 'A'));
        h = (h ^ u) * 0x100000001B3ull;
    }
    return h;
}

const TClassInfo& TComponent::StaticClass()
{
    // Built once, on the first call; Name is marked as not stored, and Tag has the default 0.
    static const TClassInfo& info = TClassBuilder<TComponent>("TComponent")
        .Prop("Name", &TComponent::FName, &TComponent::SetName).Type(TypeInfo<TComponentName>()).Stored(false)
        .Prop("Tag", &TComponent::FTag, &TComponent::SetTag).Default(0)
        .Build();
    return info;
}

TComponent::TComponent(TComponent* AOwner) : TComponent(AOwner, true) {}

TComponent::TComponent(TComponent* AOwner, bool HearsOwner) : FHearsOwner(HearsOwner)
{
    if (!AOwner) return;
    // FConstructing marks the insertion into the owner; it is cleared on failure too, for example
    // when the owner rejects a clashing name, before the exception leaves the constructor.
    FConstructing = true;
    try {
        AOwner->InsertComponent(this);
    } catch (...) {
        FConstructing = false;
        throw;
    }
    FConstructing = false;
}

TComponent::~TComponent()
{
    // Every owned component is marked as destroying before any notification goes out.
    Destroying();
    // Whoever asked to hear of our end forgets us; they may ask again from
    // inside the call, so take each off first. One that hears our owner
    // hears of it from the owner.
    while (TComponent* c = FFreeNotifies.TakeLast()) {
        c->FFreeNotifies.Remove(this);
        if (FOwner && c->FOwner == FOwner && c->HearsOwner()) continue;
        c->Notification(this, opRemove);
    }
    // Owned components go first, while this one is still listed by its owner; only then does the
    // owner forget it and tell its hearers.
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const
{
    // An index out of range raises EListError rather than reading past the list.
    if (Index < 0 || Index >= FComponents.size())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FComponents[Index];
}

int TComponent::ComponentIndex() const
{
    return FOwner ? int(FOwner->FComponents.indexOf(const_cast<TComponent*>(this))) : -1;
}

void TComponent::SetComponentIndex(int Value)
{
    if (!FOwner) return;
    const int i = ComponentIndex();
    // Out-of-range targets are clamped: with three siblings, 7 becomes 2 and -1 becomes 0.
    Value = std::clamp(Value, 0, int(FOwner->FComponents.size()) - 1);
    if (i < 0 || i == Value) return;
    FOwner->FComponents.move(i, Value);
    // FHearers follows the order of FComponents, so it is rebuilt after a move.
    if (HearsOwner()) FOwner->ListHearers();
}

void TComponent::SetName(const QString& NewName)
{
    if (FName == NewName) return;
    if (!NewName.isEmpty() && !IsValidIdent(NewName))
        throw EComponentError(Format("'%s' is not a valid component name", {PrintableText(NewName)}));
    // The owner checks for a clash among its components; without an owner the check runs on this
    // object with no component to compare, which this class accepts.
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    // The owner's field pointing at this component is cleared under the old name and set again
    // under the new one.
    SetReference(false);
    ChangeName(NewName);
    SetReference(true);
}

void TComponent::ChangeName(const QString& NewName)
{
    // The owner's name index is re-keyed without validation, so callers must check the name first.
    if (FOwner) FOwner->UnindexName(this);
    FName = NewName;
    if (FOwner) FOwner->IndexName(this);
}

void TComponent::ValidateRename(TComponent* AComponent, const QString& CurName,
                                const QString& NewName)
{
    // A rename that changes only case, or clears the name, never clashes: "Edit1" to "EDIT1" keeps
    // the same key.
    if (AComponent && !SameText(CurName, NewName) && !NewName.isEmpty()) {
        TComponent* other = FindComponent(NewName);
        if (other && other != AComponent)
            throw EComponentError(Format("A component named %s already exists", {NewName}));
    }
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    if (Value)
        FComponentState += csDesigning;
    else
        FComponentState -= csDesigning;
    if (SetChildren)
        for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

TComponent* TComponent::FindComponent(const QString& AName) const
{
    if (AName.isEmpty()) return nullptr;
    // Empty names are never indexed, so an empty name finds nothing.
    return FNameIndex.value(TNameKey{AName}, nullptr);
}

void TComponent::IndexName(TComponent* AComponent)
{
    if (!AComponent->FName.isEmpty()) FNameIndex.insert(TNameKey{AComponent->FName}, AComponent);
}

void TComponent::UnindexName(TComponent* AComponent)
{
    if (AComponent->FName.isEmpty()) return;
    auto it = FNameIndex.find(TNameKey{AComponent->FName});
    // The entry is erased only when it points at this component.
    if (it != FNameIndex.end() && *it == AComponent) FNameIndex.erase(it);
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    // A named newcomer is checked before anything changes, so a clash leaves both owner and
    // component untouched.
    if (!AComponent->FName.isEmpty()) ValidateRename(AComponent, QString(), AComponent->FName);
    Insert(AComponent);
    AComponent->SetReference(true);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    // Hearers are told only after the component is fully linked in and its field is set.
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    // A component owned elsewhere is ignored.
    if (AComponent->FOwner != this) return;
    // Hearers are told while the component is still listed and its field still set.
    Notification(AComponent, opRemove);
    AComponent->SetReference(false);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent)
{
    FComponents.append(AComponent);
    AComponent->FOwner = this;
    // A hearing newcomer is appended to FHearers, matching its place at the end of FComponents;
    // HearingChanged then passes up any change in this owner's own HearsOwner().
    if (AComponent->HearsOwner()) {
        const bool before = HearsOwner();
        FHearers.append(AComponent);
        HearingChanged(before);
    }
    IndexName(AComponent);
}

void TComponent::Remove(TComponent* AComponent)
{
    UnindexName(AComponent);
    AComponent->FOwner = nullptr;
    if (const qsizetype h = IndexFromEnds(FHearers, AComponent); h >= 0) {
        const bool before = HearsOwner();
        FHearers.removeAt(h);
        HearingChanged(before);
    }
    const qsizetype i = IndexFromEnds(FComponents, AComponent);
    if (i >= 0) FComponents.removeAt(i);
}

void TComponent::SetHearsOwner(bool Value)
{
    if (FHearsOwner == Value) return;
    const bool before = HearsOwner();
    FHearsOwner = Value;
    HearingChanged(before);
}

void TComponent::HearingChanged(bool Before)
{
    // Nothing happens without an owner or when HearsOwner() did not change.
    if (!FOwner || Before == HearsOwner()) return;
    TComponent* owner = FOwner;
    const bool ownerBefore = owner->HearsOwner();
    // Losing hearing drops it from the owner's hearers. Gaining it appends it when it is the
    // owner's last component; otherwise the list is rebuilt to keep component order.
    if (!HearsOwner()) {
        if (const qsizetype i = IndexFromEnds(owner->FHearers, this); i >= 0) owner->FHearers.removeAt(i);
    } else if (owner->FComponents.last() == this)
        owner->FHearers.append(this);
    else
        owner->ListHearers();
    // The owner's own hearing may change in turn, so the check climbs until a level stays the
    // same.
    owner->HearingChanged(ownerBefore);
}

void TComponent::ListHearers()
{
    FHearers.clear();
    for (TComponent* c : FComponents)
        if (c->HearsOwner()) FHearers.append(c);
}

void TComponent::DestroyComponents()
{
    // Last first, and Remove before delete: the deleted component then has no owner, so its
    // destructor skips RemoveComponent, and those who asked for free notification hear of its end
    // directly.
    while (!FComponents.isEmpty()) {
        TComponent* c = FComponents.last();
        Remove(c);
        delete c;
    }
}

void TComponent::Destroying()
{
    // A component already marked is not walked again.
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState += csDestroying;
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    // Null and self requests are ignored.
    if (!AComponent || AComponent == this) return;
    // Components of one owner that hear it learn of each other's end there.
    if (FOwner && AComponent->FOwner == FOwner && HearsOwner() && AComponent->HearsOwner()) return;
    FFreeNotifies.Add(AComponent);
    AComponent->FFreeNotifies.Add(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent) return;
    FFreeNotifies.Remove(AComponent);
    AComponent->FFreeNotifies.Remove(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // The lists are kept in pairs, so our own list tells whether the other
    // one needs looking at.
    if (Operation == opRemove && AComponent && FFreeNotifies.Remove(AComponent))
        AComponent->FFreeNotifies.Remove(this);
    // Owned components that hear learn of every insertion and removal in
    // their owner, the last first. Index-based, because a handler may free
    // components of the list.
    for (qsizetype i = FHearers.size() - 1; i >= 0; --i) {
        // An index past a list that a handler shrank is skipped rather than read.
        if (i >= FHearers.size()) continue;
        FHearers[i]->Notification(AComponent, Operation);
    }
}

void TComponent::SetReference(bool Enable)
{
    if (!FOwner || FName.isEmpty()) return;
    // Looks up an owner field named after this component; with no such field nothing happens, and
    // setting also needs this object to be of the field's class.
    if (const TFieldInfo* f = FOwner->ClassType()->FindField(FName)) {
        // Clearing compares identity: during destruction our dynamic class is gone.
        if (Enable && InheritsFrom(f->FieldClass))
            f->Set(*FOwner, this);
        else if (!Enable && f->Get(*FOwner) == this)
            f->Set(*FOwner, nullptr);
    }
}

void TComponent::DefineProperties(TFiler& Filer)
{
    TPersistent::DefineProperties(Filer);
    // Nothing to write is the common case: no lookups for it.
    if (FDesignInfo == 0 && dynamic_cast<TWriter*>(&Filer)) return;
    // A class with a position of its own (a control) has none to store.
    if (ClassType()->FindProp(u"Left") || ClassType()->FindProp(u"Top")) return;
    // Shift: 0 for the left word, 16 for the top word.
    auto reader = [this](int Shift) {
        return [this, Shift](TReader& Reader) {
            const TValueType t = Reader.NextValue();
            // Only integer values are accepted; anything else is reported as a property error.
            if (t != TValueType::vaInt8 && t != TValueType::vaInt16 && t != TValueType::vaInt32 &&
                t != TValueType::vaInt64)
                return Reader.PropertyError(SInvalidPropertyValue);
            // The low 16 bits replace one half of FDesignInfo: Top = 40 with Shift 16 turns
            // 0x00000005 into 0x00280005.
            const quint32 word = quint32(Reader.ReadInt64()) & 0xFFFFu;
            FDesignInfo = qint32((quint32(FDesignInfo) & ~(0xFFFFu << Shift)) | word << Shift);
        };
    };
    auto writer = [this](int Shift) {
        // The chosen half is written back as an unsigned 16-bit number.
        return [this, Shift](TWriter& Writer) { Writer.WriteInteger(quint32(FDesignInfo) >> Shift & 0xFFFFu); };
    };
    const quint32 info = quint32(FDesignInfo);
    // The fourth argument is true only for a nonzero half, so Left 0 and Top 0 give it false.
    Filer.DefineProperty(QStringLiteral("Left"), reader(0), writer(0), (info & 0xFFFFu) != 0);
    Filer.DefineProperty(QStringLiteral("Top"), reader(16), writer(16), (info >> 16) != 0);
}

// A plain component has no children to list and no child order to change.
void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

void TComponent::SetChildOrder(TComponent*, int) {}

void TComponent::ReadState(TReader& Reader)
{
    Reader.ReadData(this);
}

void TComponent::WriteState(TWriter& Writer)
{
    Writer.WriteData(this);
}

void TComponent::Loaded()
{
    // Clears csLoading; no other state changes here.
    FComponentState -= csLoading;
}

// ---------------------------------------------------------------------------
// Global components

namespace {
QList<TComponent*>& Globals()
{
    static QList<TComponent*> list;
    return list;
}
} // namespace

void AddGlobalComponent(TComponent* AComponent)
{
    // Adding twice keeps a single entry.
    if (!Globals().contains(AComponent)) Globals().append(AComponent);
}

void RemoveGlobalComponent(TComponent* AComponent)
{
    Globals().removeAll(AComponent);
}

TComponent* FindGlobalComponent(const QString& Name)
{
    // A linear scan returns the first component whose name matches without regard to case.
    for (TComponent* c : Globals())
        if (SameText(c->Name(), Name)) return c;
    return nullptr;
}

QString UniqueGlobalName(const QString& Name, const TComponent* Except)
{
    auto taken = [&](const QString& n) {
        TComponent* c = FindGlobalComponent(n);
        return c && c != Except;
    };
    // An empty or free name comes back unchanged, and a name held only by Except counts as free.
    if (Name.isEmpty() || !taken(Name)) return Name;
    // Suffixes are tried in order: with "Form1" and "Form1_1" taken, the result is "Form1_2".
    for (int i = 1;; ++i) {
        QString candidate = Format("%s_%d", {Name, i});
        if (!taken(candidate)) return candidate;
    }
}

} // namespace classlib
