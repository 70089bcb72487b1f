/*
 * Reads and writes the host's form files, which place the source unit's method list and the design
 * form's component stream behind a fixed header. SaveForm streams the form, and JoinFormFile puts
 * the magic, the version and the list length in front of it. SplitFormFile checks all three before
 * it copies anything out. CheckFormFile loads a file into a scratch form with a unit of its own,
 * so a damaged stream fails there, and it adds each handler that a report's Events lines name but
 * the list lacks. MadeAnewMessage turns that result into text for the user.
 */
#include "ide/host/formfile.h"

#include "ide/host/hostform.h"
#include "ide/host/sourceunit.h"

#include "runtime/preview.h"
#include "runtime/report.h"

#include "classlib/core/atomicsave.h"
#include "classlib/core/messagetext.h"
#include "classlib/core/reader.h"
#include "classlib/core/streamformat.h"
#include "classlib/core/streams.h"
#include "classlib/core/stringlist.h"
#include "classlib/core/writer.h"

#include <QFile>

#include <cstring>

using namespace classlib;

namespace idehost {

namespace {

constexpr char Magic[4] = {'Q', 'X', 'H', 'F'};
constexpr char Version = 1;
// The header is 4 magic bytes, 1 version byte and a 4-byte list length, 9 bytes in all, so the
// list starts at offset 9.
constexpr qint64 HeaderBytes = 4 + 1 + 4;

[[noreturn]] void Fail(const char* Message)
{
    throw EFormFileError(QString::fromLatin1(Message));
}

} // namespace

const TClassInfo* FormComponentClass(const QString& ClassName)
{
    // Names are matched without regard to case; only the report and preview classes resolve, so a
    // stream that names any other class cannot be read.
    for (const TClassInfo* c : {&runtime::TQXReport::StaticClass(), &runtime::TQXPreview::StaticClass()})
        if (SameText(c->Name, ClassName)) return c;
    return nullptr;
}

QByteArray SaveForm(TComponent& Form, const TSourceUnit& Unit)
{
    TMemoryStream stream;
    WriteComponentToStream(stream, &Form);
    return JoinFormFile(Unit.SaveList(), stream.Bytes());
}

QByteArray JoinFormFile(const QStringList& Methods, const QByteArray& Stream)
{
    // An empty list joins to zero bytes, and SplitFormFile then returns an empty Methods list
    // rather than one empty line.
    const QByteArray list = Methods.join(QLatin1Char('\n')).toUtf8();
    QByteArray bytes(Magic, 4);
    bytes.append(Version);
    const quint32 n = quint32(list.size());
    // Writes the length least significant byte first: a 300-byte list gives 0x2C 0x01 0x00 0x00.
    for (int i = 0; i < 4; ++i) bytes.append(char((n >> (8 * i)) & 0xFF));
    bytes.append(list);
    bytes.append(Stream);
    return bytes;
}

TFormFileParts SplitFormFile(const QByteArray& Bytes)
{
    if (Bytes.size() < HeaderBytes || std::memcmp(Bytes.constData(), Magic, 4) != 0)
        Fail("Not a form file of this host");
    if (Bytes[4] != Version) Fail("Unsupported form file version");
    quint32 n = 0;
    // The cast through quint8 keeps bytes above 0x7F from sign-extending into the higher bits of
    // n.
    for (int i = 0; i < 4; ++i) n |= quint32(quint8(Bytes[5 + i])) << (8 * i);
    const qint64 remaining = Bytes.size() - HeaderBytes;
    // The length must fit both the limit and the bytes after the header, so the mid calls below
    // never read past the end. When n equals remaining, the check passes here, but the file then
    // fails as holding no form.
    if (qint64(n) > MaxMethodListBytes || qint64(n) > remaining) Fail("Form file method list is damaged");
    TFormFileParts parts;
    const QByteArray list = Bytes.mid(HeaderBytes, n);
    if (!list.isEmpty()) parts.Methods = TextFromUtf8(list).split(QLatin1Char('\n'));
    parts.Stream = Bytes.mid(HeaderBytes + n);
    if (parts.Stream.isEmpty()) Fail("Form file holds no form");
    return parts;
}

void ReadFormStream(const QByteArray& Stream, TComponent& Form)
{
    TBytesStream input(Stream);
    TReader reader(input);
    reader.ClassResolver = [](const QString& ClassName) { return FormComponentClass(ClassName); };
    // The design form publishes the surface's own settings, which a run
    // instance does not have: unknown properties are passed over, as
    // documents pass them over.
    reader.OnError = [](TReader&, const QString& Message, bool& Handled) {
        // Only the unknown-property error is passed over; every other read error stays unhandled
        // and ends the read.
        if (Message == QLatin1String(SUnknownProperty)) Handled = true;
    };
    reader.ReadRootComponent(&Form);
}

TCheckedForm CheckFormFile(const QByteArray& Bytes)
{
    const TFormFileParts parts = SplitFormFile(Bytes);
    // A fresh unit and scratch form keep a failing read away from the real form and its unit.
    TSourceUnit unit("TForm1", TForm::StaticClass());
    unit.LoadList(parts.Methods);
    TRunForm scratch(nullptr, unit);
    ReadFormStream(parts.Stream, scratch);
    TCheckedForm checked;
    // True when the file's list gave no names, which also covers a file saved with an empty list.
    checked.ListMissing = unit.Names().isEmpty();
    for (int i = 0; i < scratch.ComponentCount(); ++i) {
        auto* report = As<runtime::TQXReport>(scratch.Components(i));
        const TStringList* events = report ? report->Events() : nullptr;
        for (int j = 0; events && j < events->Count(); ++j) {
            const QString key = events->Names(j);
            // Each line reads key=handler, and mid skips the key and its '=':
            // "Report1.OnPrint=DoPrint" gives the key Report1.OnPrint and the handler DoPrint.
            const QString handler = events->Get(j).mid(key.size() + 1).trimmed();
            // Lines with no key, no handler, or a handler the unit already has are skipped; a
            // handler named twice is therefore added only once.
            if (key.isEmpty() || handler.isEmpty() || unit.Exists(handler)) continue;
            // The line's last word is the event; its type is the runtime's
            // event type of that name.
            const QString event = key.section(QLatin1Char('.'), -1).trimmed();
            try {
                // When Add refuses the handler, it is not counted in MadeAnew.
                unit.Add(handler, QStringLiteral("TQX") + event);
                checked.MadeAnew << handler;
            } catch (const ESourceError&) {
                // No handler can stand for it: the line stays as it is.
            }
        }
    }
    checked.Methods = unit.SaveList();
    return checked;
}

QString MadeAnewMessage(const TCheckedForm& Form, const QString& FileName)
{
    if (Form.MadeAnew.isEmpty()) return {};
    // The names are capped at 200 characters and the file name at 260 before they reach the
    // message.
    const QString names = PrintableText(Form.MadeAnew.join(QLatin1String(", ")), 200);
    const QString file = PrintableText(FileName, 260);
    return Form.ListMissing
               ? Format("The method list of \"%s\" is missing; the handlers its reports' events name were made anew: %s",
                        {file, names})
               : Format("The method list of \"%s\" lacks handlers its reports' events name; they were made anew: %s",
                        {file, names});
}

void WriteFileAtomically(const QString& FileName, const QByteArray& Bytes)
{
    AtomicSaveToFile(FileName, Bytes);
}

QByteArray ReadWholeFile(const QString& FileName)
{
    QFile file(FileName);
    // A file that cannot be opened raises EFOpenError carrying Qt's error text instead of
    // returning empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Format("Cannot open file \"%s\". %s", {FileName, file.errorString()}));
    return file.readAll();
}

} // namespace idehost
