/*
 * Turns a binary component stream into live components: a signature, then records made of a class
 * name, a component name, a property list and a child list, each list closed by a vaNull byte.
 * Bytes come through a buffer over the TStream, and hard format errors throw EReadError.
 * Recoverable problems go to OnError through Error, ReportError and CallSetter, so a handler can
 * let a bad property or component be skipped. RunLoad gives each root read a TLoadContext and
 * restores FContext, FRoot, FOwner, FParent, FCurrent and FDepth afterwards. Component references
 * wait as fixups until the whole root is read; then Loaded runs on each tracked component in read
 * order.
 */
#include "classlib/core/reader.h"

#include "classlib/core/ansi.h"
#include "classlib/core/collection.h"
#include "classlib/core/component.h"
#include "classlib/core/extended.h"
#include "classlib/core/messagetext.h"
#include "classlib/core/streams.h"
#include "classlib/core/sysutils.h"
#include "classlib/core/typinfo.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_set>

namespace classlib {

// ---------------------------------------------------------------------------
// Private parts

// One level of nesting, refused beyond Limits.MaxDepth.
class TReader::TDepth {
public:
    // When the limit is passed, the increment is undone before throwing: a constructor that throws
    // never runs its destructor, so FDepth would otherwise stay raised for the rest of the read.
    explicit TDepth(TReader& Reader) : FReader(Reader)
    {
        if (++FReader.FDepth > FReader.Limits.MaxDepth) {
            --FReader.FDepth;
            FReader.ReadError(SStreamTooDeep);
        }
    }
    // Each constructor that succeeded is matched by exactly one decrement, whether the scope ends
    // normally or by an exception.
    ~TDepth() { --FReader.FDepth; }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

private:
    TReader& FReader;
};

// A reference read and resolved once the whole root has been read.
struct TReader::TFixup {
    // Set to nullptr when its component is freed or its collection is cleared; ResolveFixups then
    // skips the entry.
    TPersistent* Instance;
    const TPropInfo* Prop;
    QString Name;
    // Taken from FCurrent when the reference is read, so freeing that component can find and
    // cancel the fixup.
    TComponent* Component;  // the component Instance belongs to
};

// The state of one root read: the components read in order and the pending
// references. It hears of the destruction of every component it tracks, so
// nothing here ever points at a freed component.
class TReader::TLoadContext : public TComponent {
public:
    // Has no owner; it lives only on RunLoad's stack for the length of one read.
    TLoadContext() : TComponent(nullptr) {}
    ~TLoadContext() override
    {
        // Unregisters from every tracked component still alive, so none of them notifies a context
        // that no longer exists; null entries are components already freed.
        for (TComponent* c : Loaded)
            if (c) RemoveFreeNotification(c);
    }

    // Known: whether C may have been tracked before (a component that
    // existed before the read).
    void Track(TComponent* C, bool Known)
    {
        // Only components that existed before the read can already be in the list, so only they
        // pay for the linear search; a duplicate entry would get Loaded called twice.
        if (Known && std::find(Loaded.begin(), Loaded.end(), C) != Loaded.end()) return;
        Loaded.push_back(C);
        C->FreeNotification(this);
    }

    // The base handling runs first; only removals matter here.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove) return;
        // Replaced with nullptr, not erased, so the index loop in RunLoad stays valid while Loaded
        // calls free components.
        std::replace(Loaded.begin(), Loaded.end(), AComponent, static_cast<TComponent*>(nullptr));
        // Marked, not erased: the fixups may be being walked just now.
        for (TFixup& f : Fixups)
            if (f.Component == AComponent) f.Instance = nullptr, f.Component = nullptr;
    }

    std::vector<TComponent*> Loaded;  // read order, root first
    std::vector<TFixup> Fixups;       // read order
    // Misses are cached too, as nullptr, so an unknown class name is resolved only once per read.
    QHash<QByteArray, const TClassInfo*> Classes;  // by stored class name
};

// A class's published properties, looked up by the bytes of a stored name
// without making a QString of it. Properties are mostly stored in their
// declaration order, so the search starts behind the last one found.
class TReader::TPropTable {
public:
    explicit TPropTable(const TClassInfo* Class) : FClass(Class)
    {
        // Names are lowered with ASCII rules only, once per class, so lookups never allocate.
        for (const TPropInfo* p : Class->Props()) FProps.push_back({Lower(p->Name.toLatin1()), p});
    }

    const TClassInfo* Class() const { return FClass; }

    // Searches the whole table once, starting at the hint and wrapping. Example with properties a,
    // b, c: finding a sets FHint to 1, so a following lookup of b matches on its first comparison;
    // finding c sets FHint to 3, which wraps to 0 on the next search. Returns nullptr after n
    // failed comparisons.
    const TPropInfo* Find(const char* Name, int Length)
    {
        const size_t n = FProps.size();
        size_t i = FHint;
        for (size_t k = 0; k < n; ++k, ++i) {
            if (i == n) i = 0;
            if (Matches(FProps[i].first, Name, Length)) {
                FHint = i + 1;
                return FProps[i].second;
            }
        }
        return nullptr;
    }

private:
    // Only A to Z change; bytes outside ASCII must match exactly.
    static char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
    static QByteArray Lower(QByteArray s)
    {
        for (char& c : s) c = LowerChar(c);
        return s;
    }
    static bool Matches(const QByteArray& Lowered, const char* Name, int Length)
    {
        // The length test comes first because Name is not terminated, and Length is the stored
        // byte count.
        if (Lowered.size() != Length) return false;
        for (int i = 0; i < Length; ++i)
            if (Lowered[i] != LowerChar(Name[i])) return false;
        return true;
    }

    const TClassInfo* FClass;
    std::vector<std::pair<QByteArray, const TPropInfo*>> FProps;  // declaration order
    // Index just after the last match; it may equal the table size and is wrapped when the next
    // search starts.
    size_t FHint = 0;
};

namespace {

// Puts a value back when a scope ends, also on failure.
template <class T>
class TRestore {
public:
    // Saves a copy of the current value, which the destructor writes back even when an exception
    // leaves the scope.
    explicit TRestore(T& Ref) : FRef(Ref), FOld(Ref) {}
    ~TRestore() { FRef = FOld; }
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

private:
    T& FRef;
    T FOld;
};

// The position of a name among an enumeration's names, or -1.
qint64 EnumIndex(const TTypeInfo* Type, QStringView Name)
{
    // Returns the zero-based index of the first name SameText accepts; callers add the type's
    // MinValue to get the ordinal.
    for (qsizetype i = 0; i < Type->EnumNames.size(); ++i)
        if (SameText(Type->EnumNames[i], Name)) return i;
    return -1;
}

QString ClassNotFoundMessage(const QString& ClassName)
{
    // Every %s in the message is replaced by the class name in printable form.
    return QString::fromLatin1(SClassNotFound).replace(QLatin1String("%s"), PrintableText(ClassName));
}

} // namespace

// ---------------------------------------------------------------------------
// Buffer

TReader::TReader(TStream& Stream, int BufSize)
    : FStream(Stream), FBuffer(qMax(BufSize, 16), Qt::Uninitialized), FBuf(FBuffer.constData()),
      FUncaught(std::uncaught_exceptions())
{
}

// Declared noexcept(false) so a failing Seek in FlushBuffer can propagate. FUncaught counts the
// exceptions in flight at construction; more now means this destructor runs during unwinding,
// where a second throw would call std::terminate, so the error is swallowed.
TReader::~TReader() noexcept(false)
{
    // Unwinding already: a second failure would end the program.
    if (std::uncaught_exceptions() > FUncaught) {
        try {
            FlushBuffer();
        } catch (...) {
        }
        return;
    }
    FlushBuffer();
}

// Example: the buffer holds 100 bytes and 30 were consumed, so the stream is moved back 70 bytes
// and ends just past the last consumed byte. The positions are reset before the Seek, so the
// buffer is empty even if the Seek throws.
void TReader::FlushBuffer()
{
    const qint64 unread = FBufEnd - FBufPos;
    FBufPos = FBufEnd = 0;
    if (unread > 0) FStream.Seek(-unread, soCurrent);
}

qint64 TReader::Remaining() const
{
    // The buffered but unconsumed bytes count as remaining together with what the stream has left.
    return (FBufEnd - FBufPos) + FStream.Remaining();
}

// A negative result from the stream counts as zero bytes, so FBufEnd is never negative and an
// empty buffer signals the end of the stream.
void TReader::Fill()
{
    FBufPos = 0;
    FBufEnd = qMax<qint64>(0, FStream.Read(FBuffer.data(), FBuffer.size()));
}

// Example with a 4096-byte buffer and 10 bytes left in it: a request for 5000 copies those 10 and
// reads the other 4990 straight from the stream, since 4990 is at least the buffer size; a request
// for 100 copies 10, refills, and needs at least 90 bytes from the refill.
void TReader::Read(void* Buf, qint64 Count)
{
    qint64 avail = FBufEnd - FBufPos;
    if (Count <= avail) {
        // A negative Count also passes the comparison with avail, so it is rejected here.
        if (Count < 0) ReadError(SStreamReadError);
        if (Count > 0) std::memcpy(Buf, FBuf + FBufPos, size_t(Count));
        FBufPos += Count;
        return;
    }
    auto* out = static_cast<char*>(Buf);
    std::memcpy(out, FBuf + FBufPos, size_t(avail));
    out += avail;
    Count -= avail;
    // The buffer is marked empty before the direct read, so a failure leaves no stale bytes to be
    // read again.
    FBufPos = FBufEnd = 0;
    if (Count >= FBuffer.size()) {
        // Large reads bypass the buffer.
        if (FStream.Read(out, Count) != Count) ReadError(SStreamReadError);
        return;
    }
    Fill();
    // A refill shorter than what is still needed means the stream ended.
    if (FBufEnd < Count) ReadError(SStreamReadError);
    std::memcpy(out, FBuf, size_t(Count));
    FBufPos = Count;
}

// Fill starts the buffer over from position 0, so this belongs where the buffered bytes are used
// up; an empty refill means end of stream and throws.
quint8 TReader::PeekSlow()
{
    Fill();
    if (FBufEnd == 0) ReadError(SStreamReadError);
    return quint8(FBuf[FBufPos]);
}

// A skip past the buffer is checked against the stream's remaining length before seeking, so
// skipping beyond the end throws instead of seeking past it.
void TReader::Skip(qint64 Count)
{
    const qint64 avail = FBufEnd - FBufPos;
    if (Count <= avail) {
        if (Count < 0) ReadError(SStreamReadError);
        FBufPos += Count;
        return;
    }
    Count -= avail;
    FBufPos = FBufEnd = 0;
    if (Count > FStream.Remaining()) ReadError(SStreamReadError);
    FStream.Seek(Count, soCurrent);
}

// Lengths read from the stream are checked before any buffer of that size is allocated, so a
// corrupt length fails at once.
void TReader::CheckLength(qint64 Length)
{
    if (Length < 0 || Length > Remaining()) ReadError(SStreamReadError);
}

void TReader::ReadError(const char* Message)
{
    throw EReadError(QString::fromLatin1(Message));
}

void TReader::ValueError()
{
    ReadError(SInvalidPropertyValue);
}

// Returns true only when an OnError handler exists and sets handled; with no handler every error
// counts as unhandled.
bool TReader::Error(const QString& Message)
{
    bool handled = false;
    if (OnError) OnError(*this, Message, handled);
    return handled;
}

// Without a handler that accepts it, the message becomes an EReadError.
void TReader::ReportError(const QString& Message)
{
    if (!Error(Message)) throw EReadError(Message);
}

// The offending value is skipped first, so the stream is positioned at the next property whether
// the handler lets reading go on or not.
void TReader::PropertyError(const char* Message)
{
    SkipValue();
    ReportError(QString::fromLatin1(Message));
}

// EAbort and EReadError are caught first so they are always rethrown and never offered to OnError;
// other Exception types are offered and dropped if handled, and anything else propagates
// untouched.
template <class F>
void TReader::CallSetter(F&& Setter)
{
    try {
        Setter();
    } catch (const EAbort&) {
        throw;
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        if (!Error(e.Message)) throw;
    }
}

// ---------------------------------------------------------------------------
// Values

TValueType TReader::ReadValue()
{
    // The byte is cast unchecked; an unknown tag is caught later by the switch that meets it.
    return TValueType(ReadByte());
}

TValueType TReader::NextValue()
{
    return TValueType(PeekByte());
}

bool TReader::EndOfList()
{
    // Looks at the next byte without consuming it; a vaNull byte closes property lists, child
    // lists, collections and component lists.
    return PeekByte() == quint8(TValueType::vaNull);
}

bool TReader::IsInteger(TValueType Value) const
{
    return Value == TValueType::vaInt8 || Value == TValueType::vaInt16 ||
           Value == TValueType::vaInt32 || Value == TValueType::vaInt64;
}

// Reads little-endian and sign-extends, so a vaInt8 byte 0xFF yields -1. The default branch
// throws, so no value is returned for a non-integer tag.
qint64 TReader::ReadIntegerOf(TValueType Type)
{
    switch (Type) {
    case TValueType::vaInt8:
        return qint8(ReadByte());
    case TValueType::vaInt16: {
        uchar b[2];
        Read(b, 2);
        return qFromLittleEndian<qint16>(b);
    }
    case TValueType::vaInt32: {
        uchar b[4];
        Read(b, 4);
        return qFromLittleEndian<qint32>(b);
    }
    case TValueType::vaInt64: {
        uchar b[8];
        Read(b, 8);
        return qFromLittleEndian<qint64>(b);
    }
    default:
        ValueError();
    }
}

// A stored vaInt64 of 2147483648 is out of int range and raises ValueError instead of wrapping.
int TReader::ReadInteger()
{
    const qint64 v = ReadIntegerOf(ReadValue());
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        ValueError();
    return int(v);
}

qint64 TReader::ReadInt64()
{
    return ReadIntegerOf(ReadValue());
}

// The length is one byte, so Buf must have room for up to 255 bytes.
int TReader::ReadShortBytes(char* Buf)
{
    const int len = ReadByte();
    Read(Buf, len);
    return len;
}

// When the whole string is already buffered it is decoded in place; otherwise it goes through a
// stack copy.
QString TReader::ReadStr()
{
    const int len = ReadByte();
    if (len <= FBufEnd - FBufPos) {
        QString s = FromAnsi(FBuf + FBufPos, len);
        FBufPos += len;
        return s;
    }
    char buf[MaxShortString];
    Read(buf, len);
    return FromAnsi(buf, len);
}

// vaString uses the one-byte length form; any other tag is read as a 4-byte length, so callers
// check the tag first.
QString TReader::ReadLongString(TValueType Type)
{
    if (Type == TValueType::vaString) return ReadStr();
    uchar b[4];
    Read(b, 4);
    const qint32 len = qFromLittleEndian<qint32>(b);
    CheckLength(len);
    if (len <= FBufEnd - FBufPos) {
        QString s = FromAnsi(FBuf + FBufPos, len);
        FBufPos += len;
        return s;
    }
    QByteArray bytes(len, Qt::Uninitialized);
    Read(bytes.data(), len);
    return FromAnsi(bytes);
}

// Returns the raw bytes without decoding, for properties with a SetBytes setter.
QByteArray TReader::ReadStringBytes(TValueType Type)
{
    qint32 len;
    if (Type == TValueType::vaString) {
        len = ReadByte();
    } else {
        uchar b[4];
        Read(b, 4);
        len = qFromLittleEndian<qint32>(b);
        CheckLength(len);
    }
    QByteArray bytes(len, Qt::Uninitialized);
    Read(bytes.data(), len);
    return bytes;
}

// Only the two string tags are accepted before the body is read.
QString TReader::ReadString()
{
    const TValueType t = ReadValue();
    if (t != TValueType::vaString && t != TValueType::vaLString) ValueError();
    return ReadLongString(t);
}

// False, True and nil are stored as their own tags rather than as vaIdent, so they are turned back
// into text here.
QString TReader::ReadIdent()
{
    switch (ReadValue()) {
    case TValueType::vaIdent:
        return ReadStr();
    case TValueType::vaFalse:
        return QStringLiteral("False");
    case TValueType::vaTrue:
        return QStringLiteral("True");
    case TValueType::vaNil:
        return QStringLiteral("nil");
    default:
        ValueError();
    }
}

// Only the two boolean tags are accepted; any other tag raises ValueError.
bool TReader::ReadBoolean()
{
    const TValueType t = ReadValue();
    if (t == TValueType::vaTrue) return true;
    if (t != TValueType::vaFalse) ValueError();
    return false;
}

// Integer tags are converted, so a stored 3 reads as 3.0; vaExtended takes ExtendedSize bytes in
// extended-precision format.
long double TReader::ReadFloat()
{
    const TValueType t = ReadValue();
    if (t != TValueType::vaExtended) return static_cast<long double>(ReadIntegerOf(t));
    unsigned char b[ExtendedSize];
    Read(b, ExtendedSize);
    return ExtendedFromBytes(b);
}

// Other lengths are skipped before the error, so the stream sits after the value when the
// exception leaves.
QChar TReader::ReadChar()
{
    if (ReadValue() != TValueType::vaString) ValueError();
    const int len = ReadByte();
    if (len != 1) {
        Skip(len);
        ValueError();
    }
    char c;
    Read(&c, 1);
    return FromAnsi(&c, 1).at(0);
}

// Raises FDepth like TDepth, but not tied to a scope, so each call must be matched by ReadListEnd.
void TReader::ReadListBegin()
{
    if (ReadValue() != TValueType::vaList) ValueError();
    if (++FDepth > Limits.MaxDepth) {
        --FDepth;
        ReadError(SStreamTooDeep);
    }
}

void TReader::ReadListEnd()
{
    if (ReadValue() != TValueType::vaNull) ValueError();
    // The guard keeps FDepth from going below zero when ReadListEnd has no matching ReadListBegin.
    if (FDepth > 0) --FDepth;
}

// The four bytes are compared with StreamSignature and the stream is rejected on any difference.
void TReader::ReadSignature()
{
    char sig[4];
    Read(sig, 4);
    if (std::memcmp(sig, StreamSignature, 4) != 0) ReadError(SInvalidStreamFormat);
}

// A first byte with all PrefixMark bits set is a flags byte; its low four bits are the flags, and
// ffChildPos adds an integer child position. Any other byte is left unread, with both outputs
// zero.
void TReader::ReadPrefix(int& Flags, int& ChildPos)
{
    Flags = 0;
    ChildPos = 0;
    const quint8 b = PeekByte();
    if ((b & PrefixMark) != PrefixMark) return;
    ++FBufPos;
    Flags = b & 0x0F;
    if (Flags & ffChildPos) ChildPos = ReadInteger();
}

// ---------------------------------------------------------------------------
// Skipping

void TReader::SkipValue()
{
    // Lists are skipped recursively under TDepth, so deeply nested data throws SStreamTooDeep
    // instead of using up the stack.
    const TValueType t = ReadValue();
    switch (t) {
    case TValueType::vaList: {
        TDepth d(*this);
        while (!EndOfList()) SkipValue();
        ReadByte();
        break;
    }
    case TValueType::vaInt8:
        Skip(1);
        break;
    case TValueType::vaInt16:
        Skip(2);
        break;
    case TValueType::vaInt32:
        Skip(4);
        break;
    case TValueType::vaInt64:
        Skip(8);
        break;
    case TValueType::vaExtended:
        Skip(ExtendedSize);
        break;
    case TValueType::vaString:
    case TValueType::vaIdent:
        // The length byte is read first and then that many bytes are skipped.
        Skip(ReadByte());
        break;
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
        break;
    case TValueType::vaBinary:
    case TValueType::vaLString: {
        uchar b[4];
        Read(b, 4);
        const qint32 len = qFromLittleEndian<qint32>(b);
        // The 4-byte length is checked before skipping, so a negative or oversized length fails
        // with a read error.
        CheckLength(len);
        Skip(len);
        break;
    }
    case TValueType::vaSet:
        SkipSetBody();
        break;
    case TValueType::vaCollection:
        SkipCollectionBody();
        break;
    // Any tag not handled above ends the skip with an error.
    default:
        // Type 0 where a value belongs, or an unknown type byte: the length
        // of what follows is unknowable.
        ReadError(SInvalidStreamFormat);
    }
}

// A set is a run of names, each with a one-byte length, ended by a zero length.
void TReader::SkipSetBody()
{
    while (const int len = ReadByte()) Skip(len);
}

// Matches the layout ReadCollection reads: each item is an optional integer, then a list of
// properties closed by vaNull; a final vaNull closes the collection.
void TReader::SkipCollectionBody()
{
    TDepth d(*this);
    while (!EndOfList()) {
        if (IsInteger(NextValue())) SkipValue();
        if (ReadValue() != TValueType::vaList) ReadError(SInvalidStreamFormat);
        while (!EndOfList()) SkipProperty();
        ReadByte();
    }
    ReadByte();
}

// A property is its name as a length byte and bytes, then one value.
void TReader::SkipProperty()
{
    Skip(ReadByte());
    SkipValue();
}

// SkipHeader is false when the caller has already read the prefix, class and name. The properties
// come first, then child components, each with its full header and each list closed by vaNull.
void TReader::SkipComponent(bool SkipHeader)
{
    TDepth d(*this);
    if (SkipHeader) {
        int flags, pos;
        ReadPrefix(flags, pos);
        Skip(ReadByte());
        Skip(ReadByte());
    }
    while (!EndOfList()) SkipProperty();
    ReadByte();
    while (!EndOfList()) SkipComponent(true);
    ReadByte();
}

// ---------------------------------------------------------------------------
// Components

void TReader::RunLoad(TComponent* Root, const std::function<void()>& Body, bool LoadRoot)
{
    // A null root is rejected before any reader state is changed.
    if (!Root) throw EReadError(QString::fromLatin1(SInvalidStreamFormat));
    TLoadContext context;
    // Every field changed below is put back when RunLoad ends, even on failure, so a reader can be
    // used again after a failed read.
    TRestore<TLoadContext*> r1(FContext);
    TRestore<TComponent*> r2(FRoot), r3(FOwner), r4(FParent), r5(FCurrent);
    TRestore<int> r6(FDepth);
    FContext = &context;
    FRoot = FOwner = FParent = Root;
    FCurrent = nullptr;
    FDepth = 0;
    try {
        // With LoadRoot false, as in ReadComponents, the owner is neither put in the loading state
        // nor tracked, so Loaded is not called on it.
        if (LoadRoot) {
            Root->IncludeState(csLoading);
            Root->IncludeState(csReading);
            context.Track(Root, true);
        }
        Body();
        if (LoadRoot) Root->ExcludeState(csReading);
        // Fixups run after the whole body so references to components read later can be found, and
        // before Loaded so every component already holds its references when Loaded runs.
        ResolveFixups();
        // Loaded may free what was read: the context forgets it then.
        for (size_t i = 0; i < context.Loaded.size(); ++i) {
            if (TComponent* c = context.Loaded[i]) {
                c->Loaded();
                // Checked again because c's own Loaded may have freed it, and the context then set
                // this entry to nullptr.
                if (context.Loaded[i]) c->ExcludeState(csLoading);
            }
        }
    } catch (...) {
        context.Fixups.clear();
        for (TComponent* c : context.Loaded) {
            if (!c) continue;
            c->ExcludeState(csReading);
            c->ExcludeState(csLoading);
        }
        throw;
    }
}

// Reads the signature, then the root record in a new load context.
void TReader::ReadRootComponent(TComponent* Root)
{
    ReadSignature();
    RunLoad(Root, [&] {
        int flags, pos;
        ReadPrefix(flags, pos);
        ReadRootRecord(Root, flags);
    });
}

// Reads components until a vaNull, each with its own signature, owned by AOwner and parented to
// AParent. Proc gets each one read; components skipped after a handled error are nullptr and are
// not passed on.
void TReader::ReadComponents(TComponent* AOwner, TComponent* AParent,
                             const std::function<void(TComponent* Component)>& Proc)
{
    RunLoad(
        AOwner,
        [&] {
            FParent = AParent;
            while (!EndOfList()) {
                ReadSignature();
                TComponent* c = ReadComponent(nullptr);
                if (c && Proc) Proc(c);
            }
            ReadByte();
        },
        false);
}

// The stored class name is skipped because Root keeps its own class. Outside design mode the
// stored name goes through UniqueGlobalName before it is set.
TComponent* TReader::ReadRootRecord(TComponent* Root, int)
{
    TDepth d(*this);
    Skip(ReadByte());  // the root keeps its own class
    const QString name = ReadStr();
    if (!Root->IsDesigning()) {
        const QString unique = UniqueGlobalName(name, Root);
        CallSetter([&] { Root->SetName(unique); });
    }
    Root->ReadState(*this);
    // The root leaves csReading as soon as its own state is read.
    Root->ExcludeState(csReading);
    return Root;
}

// Without a context this starts a root read of Component, with no signature; inside a read it
// reads one nested record under TDepth.
TComponent* TReader::ReadComponent(TComponent* Component)
{
    if (!FContext) {
        RunLoad(Component, [&] {
            int flags, pos;
            ReadPrefix(flags, pos);
            ReadRootRecord(Component, flags);
        });
        return Component;
    }
    TDepth d(*this);
    int flags, pos;
    ReadPrefix(flags, pos);
    return ReadRecord(Component, flags, pos);
}

// Reads one child record; with nullptr as the component, ReadRecord finds it through ffInherited
// or creates it.
TComponent* TReader::ReadChild()
{
    TDepth d(*this);
    int flags, pos;
    ReadPrefix(flags, pos);
    return ReadRecord(nullptr, flags, pos);
}

// Looks first in the context cache, then among the root class's field classes, then through
// ClassResolver or GetClass. A class that is not a component counts as not found, and the result,
// including nullptr, is cached per read.
const TClassInfo* TReader::FindComponentClass(const char* Name, int Length) const
{
    // A page names a handful of classes many times over.
    const QByteArray key = QByteArray::fromRawData(Name, Length);
    if (FContext) {
        auto it = FContext->Classes.constFind(key);
        if (it != FContext->Classes.constEnd()) return *it;
    }
    const QString className = FromAnsi(Name, Length);
    const TClassInfo* c = FRoot ? FRoot->ClassType()->FindFieldClass(className) : nullptr;
    if (!c) c = ClassResolver ? ClassResolver(className) : GetClass(className);
    if (c && !c->IsComponent()) c = nullptr;
    // The key is a deep copy here, because the lookup key above only wraps the caller's buffer.
    if (FContext) FContext->Classes.insert(QByteArray(Name, Length), c);
    return c;
}

// A passed-in component is used as it is; with ffInherited the owner is searched by name, and
// OnAncestorNotFound may supply one. Only when both fail is a component created from the class. An
// unknown class throws EClassNotFound unless handled; then the body is skipped and nullptr is
// returned.
TComponent* TReader::ReadRecord(TComponent* Component, int Flags, int ChildPos)
{
    char className[MaxShortString];
    const int classLength = ReadShortBytes(className);
    const QString name = ReadStr();
    TComponent* result = Component;
    bool created = false;

    if (!result && (Flags & ffInherited)) {
        result = FOwner ? FOwner->FindComponent(name) : nullptr;
        if (!result && OnAncestorNotFound)
            OnAncestorNotFound(*this, name, FindComponentClass(className, classLength), result);
    }
    if (!result) {
        // Nothing is created before the class is known.
        const TClassInfo* cls = FindComponentClass(className, classLength);
        if (!cls) {
            const QString message = ClassNotFoundMessage(FromAnsi(className, classLength));
            if (!Error(message)) throw EClassNotFound(message);
            // Passed false because the prefix, class and name have already been read.
            SkipComponent(false);
            return nullptr;
        }
        try {
            // Created with FOwner as owner; an object that is not a component is deleted and
            // reported as a missing class.
            TObject* obj = cls->Create(FOwner);
            result = dynamic_cast<TComponent*>(obj);
            if (!result) {
                delete obj;
                throw EReadError(ClassNotFoundMessage(FromAnsi(className, classLength)));
            }
            created = true;
            result->IncludeState(csLoading);
            result->IncludeState(csReading);
            QString newName = name;
            // OnSetName may change the stored name before it is applied.
            if (OnSetName) OnSetName(*this, result, newName);
            result->SetName(newName);
        } catch (const EAbort&) {
            // result is still nullptr when Create itself threw, and delete on nullptr does
            // nothing.
            delete result;
            throw;
        } catch (const Exception& e) {
            delete result;
            // Creating failures other than EAbort go to OnError; if handled, the record is skipped
            // and reading goes on with the next one.
            if (!Error(e.Message)) throw;
            SkipComponent(false);
            return nullptr;
        } catch (...) {
            delete result;
            throw;
        }
    }

    try {
        // Components found rather than created enter the loading state here.
        result->IncludeState(csLoading);
        result->IncludeState(csReading);
        // Only components not created here may already be tracked, so only they are searched for.
        FContext->Track(result, !created);
        result->ReadState(*this);
        result->ExcludeState(csReading);
        // The child position is applied only after the whole record has been read.
        if ((Flags & ffChildPos) && FParent) FParent->SetChildOrder(result, ChildPos);
    } catch (...) {
        // A half-read component does not stay; what it owns goes with it,
        // and the context forgets both.
        if (created) delete result;
        throw;
    }
    return result;
}

// Reads the properties up to vaNull, then the children up to vaNull. Outside a read it starts its
// own load context with Instance as root.
void TReader::ReadData(TComponent* Instance)
{
    if (!FContext) {
        RunLoad(Instance, [&] { ReadData(Instance); });
        return;
    }
    {
        // FCurrent names Instance only while its own properties are read, so fixups point at the
        // component whose property they set; it is restored before the children are read.
        TRestore<TComponent*> rc(FCurrent);
        FCurrent = Instance;
        while (!EndOfList()) ReadProperty(Instance);
        ReadByte();
    }
    TRestore<TComponent*> ro(FOwner), rp(FParent);
    // Children go under GetChildParent and GetChildOwner, falling back to Instance as parent and
    // to the root as owner.
    FParent = Instance->GetChildParent();
    if (!FParent) FParent = Instance;
    FOwner = Instance->GetChildOwner();
    if (!FOwner) FOwner = FRoot;
    while (!EndOfList()) ReadChild();
    ReadByte();
}

// ---------------------------------------------------------------------------
// Properties

const TPropInfo* TReader::FindProp(const TClassInfo* Class, const char* Name, int Length)
{
    // One table per class, built on first use; the last one used is kept because consecutive
    // properties mostly belong to the same class.
    if (!FLastTable || FLastTable->Class() != Class) {
        FLastTable = nullptr;
        for (const auto& t : FPropTables)
            if (t->Class() == Class) FLastTable = t.get();
        if (!FLastTable) {
            FPropTables.push_back(std::make_unique<TPropTable>(Class));
            FLastTable = FPropTables.back().get();
        }
    }
    return FLastTable->Find(Name, Length);
}

// Handles dotted paths such as Font.Name: every segment before a dot must be a class property
// whose object is a TPersistent but not a TComponent, and the last segment is looked up on that
// object's class. The number of segments is bounded by Limits.MaxDepth.
void TReader::ReadProperty(TPersistent* Instance)
{
    char name[MaxShortString];
    const int len = ReadShortBytes(name);
    TPersistent* obj = Instance;
    int start = 0;
    int segments = 0;
    for (;;) {
        if (++segments > Limits.MaxDepth) ReadError(SStreamTooDeep);
        // memchr is bounded by the remaining length because the name bytes are not terminated.
        const char* dot = static_cast<const char*>(std::memchr(name + start, '.', size_t(len - start)));
        const int end = dot ? int(dot - name) : len;
        const TPropInfo* p = FindProp(obj->ClassType(), name + start, end - start);
        if (!dot) {
            if (p) {
                ReadPropValue(obj, p);
                return;
            }
            // Not published: perhaps one of the instance's own definitions.
            FPropName = FromAnsi(name + start, end - start);
            FPropFound = false;
            // DefineProperties calls back DefineProperty or DefineBinaryProperty, which compare
            // against FPropName and set FPropFound.
            obj->DefineProperties(*this);
            if (!FPropFound) PropertyError(SUnknownProperty);
            return;
        }
        if (!p) {
            FPropName = FromAnsi(name + start, end - start);
            PropertyError(SUnknownProperty);
            return;
        }
        TObject* sub = p->Kind() == TTypeKind::tkClass && p->GetObj ? p->GetObj(*obj) : nullptr;
        auto* next = dynamic_cast<TPersistent*>(sub);
        if (!next || dynamic_cast<TComponent*>(sub)) {
            FPropName = FromAnsi(name, len);
            PropertyError(SInvalidPropertyPath);
            return;
        }
        obj = next;
        start = end + 1;
    }
}

// A vaCollection value for a class property is read into the collection object the property
// already holds; any other value needs a writable property.
void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* Prop)
{
    const TValueType t = NextValue();
    if (Prop->Kind() == TTypeKind::tkClass && t == TValueType::vaCollection) {
        auto* coll = Prop->GetObj ? dynamic_cast<TCollection*>(Prop->GetObj(*Instance)) : nullptr;
        if (!coll) {
            FPropName = Prop->Name;
            PropertyError(SInvalidPropertyValue);
            return;
        }
        ReadValue();
        ReadCollection(*coll);
        return;
    }
    if (!Prop->Writable()) {
        FPropName = Prop->Name;
        PropertyError(SInvalidPropertyValue);
        return;
    }
    ReadPublished(*Instance, Prop, t);
}

// Picks a reader by the property's kind and the next value's tag. Any pairing not handled falls to
// the end, where the unread value is skipped and reported. The invalid lambda does not skip, so it
// is used only after the value has been read.
void TReader::ReadPublished(TObject& Instance, const TPropInfo* Prop, TValueType Type)
{
    const TTypeInfo* type = Prop->PropType;
    auto invalid = [&] {
        FPropName = Prop->Name;
        ReportError(QString::fromLatin1(SInvalidPropertyValue));
    };
    // The range is checked only when MinValue is below MaxValue. For otULong a stored -1 becomes
    // -1 + 2^32 = 4294967295 before the check.
    auto setOrd = [&](qint64 v) {
        if (type->MinValue < type->MaxValue) {
            // Unsigned 32-bit values are stored as their signed pattern.
            if (type->OrdType == TOrdType::otULong && v < 0 && v >= std::numeric_limits<qint32>::min())
                v += qint64(1) << 32;
            if (v < type->MinValue || v > type->MaxValue) return invalid();
        }
        CallSetter([&] { Prop->SetOrd(Instance, v); });
    };

    switch (Prop->Kind()) {
    case TTypeKind::tkInteger:
        if (IsInteger(Type)) return setOrd(ReadIntegerOf(ReadValue()));
        // Identifiers are turned into numbers by the type's IdentToInt; a type without one rejects
        // them.
        if (Type == TValueType::vaIdent) {
            ReadValue();
            const QString ident = ReadStr();
            qint64 v = 0;
            const TIdentToInt toInt = type->IdentToInt();
            if (!toInt || !toInt(ident, v)) return invalid();
            return setOrd(v);
        }
        break;
    case TTypeKind::tkInt64:
        if (IsInteger(Type)) {
            const qint64 v = ReadIntegerOf(ReadValue());
            return CallSetter([&] { Prop->SetOrd(Instance, v); });
        }
        break;
    case TTypeKind::tkChar:
        if (Type == TValueType::vaString) {
            ReadValue();
            const int len = ReadByte();
            if (len != 1) {
                Skip(len);
                return invalid();
            }
            // A char is stored as a one-byte string, and its byte is taken as the ordinal.
            return setOrd(ReadByte());
        }
        break;
    case TTypeKind::tkEnumeration:
        if (Type == TValueType::vaIdent || Type == TValueType::vaFalse || Type == TValueType::vaTrue) {
            const QString ident = ReadIdent();
            const qint64 i = EnumIndex(type, ident);
            if (i < 0) return invalid();
            // With MinValue 0 and names A, B, C, the identifier C sets ordinal 2.
            return setOrd(type->MinValue + i);
        }
        if (IsInteger(Type)) return setOrd(ReadIntegerOf(ReadValue()));  // a value without a name
        break;
    case TTypeKind::tkSet:
        if (Type == TValueType::vaSet) {
            ReadValue();
            return ReadSetValue(Instance, Prop);
        }
        break;
    case TTypeKind::tkFloat:
        if (Type == TValueType::vaExtended || IsInteger(Type)) {
            const long double v = ReadFloat();
            return CallSetter([&] { Prop->SetFloat(Instance, v); });
        }
        break;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
        if ((Type == TValueType::vaString || Type == TValueType::vaLString) && Prop->SetBytes) {
            const QByteArray bytes = ReadStringBytes(ReadValue());
            // Here MaxLength is compared with the raw byte count; below, with the decoded string's
            // length.
            if (bytes.size() > type->MaxLength) return invalid();
            return CallSetter([&] { Prop->SetBytes(Instance, bytes); });
        }
        if (Type == TValueType::vaString || Type == TValueType::vaLString) {
            const QString s = ReadLongString(ReadValue());
            if (s.size() > type->MaxLength) return invalid();
            return CallSetter([&] { Prop->SetStr(Instance, s); });
        }
        break;
    case TTypeKind::tkClass:
        if (Type == TValueType::vaNil) {
            ReadValue();
            return CallSetter([&] { Prop->SetObj(Instance, nullptr); });
        }
        // References need a root read to be resolved in.
        if (Type == TValueType::vaIdent && FContext && type->ClassType() && type->ClassType()->IsComponent()) {
            ReadValue();
            FContext->Fixups.push_back(
                {static_cast<TPersistent*>(&Instance), Prop, ReadStr(), FCurrent});
            return;
        }
        break;
    case TTypeKind::tkMethod:
        if (Type == TValueType::vaNil) {
            ReadValue();
            return CallSetter([&] { Prop->SetMethod(Instance, TMethod{}); });
        }
        if (Type == TValueType::vaIdent) return ReadMethodValue(Instance, Prop);
        break;
    case TTypeKind::tkUnknown:
        break;
    }
    FPropName = Prop->Name;
    PropertyError(SInvalidPropertyValue);
}

// Each name sets bit MinValue plus its index, and only bits 0 to 31 fit. With MinValue 0 and names
// x, y, z, the names x and z give mask 5. A bad name marks the value bad but the loop still reads
// up to the zero length, so the stream stays in step.
void TReader::ReadSetValue(TObject& Instance, const TPropInfo* Prop)
{
    const TTypeInfo* comp = Prop->PropType->CompType;
    quint32 mask = 0;
    bool bad = !comp;
    char name[MaxShortString];
    while (const int len = ReadShortBytes(name)) {
        if (bad) continue;  // the rest is consumed all the same
        const qint64 i = EnumIndex(comp, FromAnsi(name, len));
        const qint64 bit = comp->MinValue + i;
        if (i < 0 || bit < 0 || bit > 31)
            bad = true;
        else
            mask |= quint32(1) << bit;
    }
    if (bad) {
        FPropName = Prop->Name;
        return ReportError(QString::fromLatin1(SInvalidPropertyValue));
    }
    CallSetter([&] { Prop->SetOrd(Instance, qint64(mask)); });
}

// The name is looked up among the root class's methods; OnFindMethod may replace the method or
// clear the error. A null method with no error leaves the event unassigned.
void TReader::ReadMethodValue(TObject& Instance, const TPropInfo* Prop)
{
    ReadValue();
    const QString name = ReadStr();
    const TMethodInfo* method = FRoot ? FRoot->ClassType()->FindMethod(name) : nullptr;
    bool error = method == nullptr;
    if (OnFindMethod) OnFindMethod(*this, name, method, error);
    FPropName = Prop->Name;
    if (error) return ReportError(QString::fromLatin1(SInvalidPropertyValue));
    if (!method) return;  // the handler let it go: the event stays unassigned
    // The method is called on the root: it must be the root's, and take
    // the event's parameters.
    if (method->Signature != Prop->PropType->Signature || !method->Owner ||
        !FRoot->InheritsFrom(method->Owner))
        return ReportError(QString::fromLatin1(SInvalidPropertyValue));
    CallSetter([&] { Prop->SetMethod(Instance, TMethod{method, FRoot}); });
}

// Marks the fixups recorded on the collection's current items so ResolveFixups skips them once the
// items are cleared.
void TReader::DropFixupsOf(const TCollection& Collection)
{
    if (!FContext || FContext->Fixups.empty()) return;
    std::unordered_set<const TPersistent*> items;
    for (int i = 0; i < Collection.Count(); ++i) items.insert(Collection.Items(i));
    for (TFixup& f : FContext->Fixups)
        if (items.count(f.Instance)) f.Instance = nullptr, f.Component = nullptr;
}

// BeginUpdate is paired with EndUpdate by the local guard, also when an exception leaves. Existing
// items are cleared only when the stream holds at least one item, so an empty stored collection
// leaves them as they are.
void TReader::ReadCollection(TCollection& Collection)
{
    TDepth d(*this);
    Collection.BeginUpdate();
    struct TEndUpdate {
        TCollection& C;
        ~TEndUpdate() { C.EndUpdate(); }
    } endUpdate{Collection};
    if (!EndOfList()) {
        DropFixupsOf(Collection);
        Collection.Clear();
    }
    while (!EndOfList()) {
        // The integer is read and dropped; it does not change where the item goes.
        if (IsInteger(NextValue())) ReadInt64();  // an item order some writers store
        if (ReadValue() != TValueType::vaList) ReadError(SInvalidStreamFormat);
        // Each item is added before its properties are read into it.
        TCollectionItem* item = Collection.Add();
        while (!EndOfList()) ReadProperty(item);
        ReadByte();
    }
    ReadByte();
}

// Called back from DefineProperties while ReadProperty waits; the first definition whose name
// matches FPropName reads the value, and FPropFound keeps later ones from reading it again. The
// writer procedure is not used when reading.
void TReader::DefineProperty(const QString& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool)
{
    if (FPropFound || !ReadData || !SameText(Name, FPropName)) return;
    FPropFound = true;
    ReadData(*this);
}

void TReader::DefineBinaryProperty(const QString& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool)
{
    if (FPropFound || !ReadData || !SameText(Name, FPropName)) return;
    FPropFound = true;
    // FPropFound is already set, so ReadProperty does not report an unknown property;
    // PropertyError skips the value that is there.
    if (NextValue() != TValueType::vaBinary) return PropertyError(SInvalidPropertyValue);
    ReadValue();
    uchar b[4];
    Read(b, 4);
    const qint32 len = qFromLittleEndian<qint32>(b);
    CheckLength(len);
    // Read in place from a stream in memory: a document's pages are
    // megabytes, and copying them cost more than reading them.
    if (auto* memory = dynamic_cast<TCustomMemoryStream*>(&FStream)) {
        // The value's start is the stream position minus the unread buffered bytes: at Position
        // 8192 with 100 bytes unread it starts at 8092. Skip then moves the reader past the value
        // before ReadData runs.
        const qint64 at = FStream.Position() - (FBufEnd - FBufPos);
        TBytesStream data(QByteArray::fromRawData(memory->Memory() + at, len));
        Skip(len);
        ReadData(data);
        return;
    }
    // Any other stream is copied into a memory stream of exactly len bytes, rewound to 0 before
    // the handler reads it.
    TMemoryStream data;
    data.SetSize(len);
    Read(data.Memory(), len);
    data.SetPosition(0);
    ReadData(data);
}

// ---------------------------------------------------------------------------
// References

void TReader::ResolveFixups()
{
    // By index and by copy: a setter may free components, and the context
    // then marks their fixups.
    std::vector<TFixup>& fixups = FContext->Fixups;
    // The root's components by name, each with its index so that a stale
    // entry (a setter may free components) is noticed and looked up anew.
    QHash<QString, int> byName;
    // The map is built only when there are more than four fixups; for fewer, FindComponent on the
    // root is used directly.
    if (fixups.size() > 4) {
        byName.reserve(FRoot->ComponentCount());
        // Indices are filled from last to first, so for duplicate names the lowest index is the
        // one kept.
        for (int i = FRoot->ComponentCount() - 1; i >= 0; --i)  // the first of a name wins
            byName[UpperCase(FRoot->Components(i)->Name())] = i;
    }
    auto findOwned = [&](const QString& Name) -> TComponent* {
        if (!byName.isEmpty()) {
            const int i = byName.value(UpperCase(Name), -1);
            if (i < 0) return nullptr;
            // The index may be past the end or point at a different component after a setter freed
            // components; then the name is looked up again on the root.
            if (i < FRoot->ComponentCount()) {
                TComponent* c = FRoot->Components(i);
                if (SameText(c->Name(), Name)) return c;
            }
        }
        return FRoot->FindComponent(Name);
    };
    for (size_t i = 0; i < fixups.size(); ++i) {
        if (!fixups[i].Instance) continue;
        const TFixup f = fixups[i];
        TComponent* target = nullptr;
        if (SameText(f.Name, u"Owner")) {
            target = FRoot;
        } else if (const qsizetype dot = f.Name.indexOf(QLatin1Char('.')); dot < 0) {
            target = findOwned(f.Name);
        } else {
            const QString ownerName = f.Name.left(dot);
            TComponent* owner = FRoot->FindComponent(ownerName);
            if (!owner) owner = FindGlobalComponent(ownerName);
            if (owner) target = owner->FindComponent(f.Name.mid(dot + 1));
        }
        const TClassInfo* cls = f.Prop->PropType->ClassType();
        if (target && cls && !target->InheritsFrom(cls)) target = nullptr;
        CallSetter([&] { f.Prop->SetObj(*f.Instance, target); });
    }
    // Emptied after resolving, so a failure later in the read finds no fixups to drop.
    fixups.clear();
}

// ---------------------------------------------------------------------------

void ReadComponentFromStream(TStream& Stream, TComponent* Root)
{
    // The reader is destroyed when this function returns, moving the stream back over any unread
    // buffered bytes.
    TReader reader(Stream);
    reader.ReadRootComponent(Root);
}

} // namespace classlib
