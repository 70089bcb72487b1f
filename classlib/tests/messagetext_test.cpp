#include "classlib/core/messagetext.h"

#include "classlib/core/component.h"
#include "classlib/core/streams.h"
#include "classlib/tests/errorof.h"

#include <gtest/gtest.h>

using namespace classlib;
using classlib::test::ErrorOf;

TEST(MessageText, EscapesWhatDoesNotPrintAndCutsWhatIsLong)
{
    const QString rtl = QString(QChar(0x202E));
    const char32_t clef = 0x1D11E;
    const struct {
        QString in;
        int max;
        QString want;
    } cases[] = {
        {"Label1", 64, "Label1"},
        {"", 64, ""},
        {QStringLiteral("a\nb\tc\rd"), 64, QStringLiteral("a\\nb\\tc\\rd")},
        {QString::fromLatin1("x\x01y\x7F", 4), 64, QStringLiteral("x\\x01y\\x7F")},
        // C1 controls, as raw bytes decode in the ANSI code page.
        {QString(QChar(0x85)) + "z", 64, QStringLiteral("\\x85z")},
        {"evil" + rtl + "fdp.exe", 64, QStringLiteral("evil\\u{202E}fdp.exe")},
        {QString::fromUcs4(&clef, 1), 64, QString::fromUcs4(&clef, 1)},
        {QString(QChar(0xD800)) + "a", 64, QString(QChar(0xFFFD)) + "a"},
        {"abcde", 5, "abcde"},
        {"abcdef", 5, QStringLiteral("abcd\u2026")},
        // An escape is never cut in half.
        {QStringLiteral("abc\x01zz"), 6, QStringLiteral("abc\u2026")},
        {QString(200, u'n'), 64, QString(63, u'n') + QChar(0x2026)},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.in, c.max), c.want) << qPrintable(c.in);
}

TEST(MessageText, AReadingErrorNamesItsFileOnce)
{
    const QString read = ErrorOf([] {
        ReadingFile(QStringLiteral("/tmp/a.qxh"), [] { throw EReadError(QStringLiteral("Stream read error")); });
    });
    EXPECT_EQ(read, QStringLiteral("Cannot read file \"/tmp/a.qxh\". Stream read error"));
    // Its class stays what it was.
    EXPECT_EQ(ErrorOf<EReadError>([] {
                  ReadingFile(QStringLiteral("b"), [] { throw EReadError(QStringLiteral("Invalid stream format")); });
              }),
              QStringLiteral("Cannot read file \"b\". Invalid stream format"));
    const QString named = ErrorOf([] {
        ReadingFile(QStringLiteral("/tmp/c.qxh"), [] { throw EFOpenError(QStringLiteral("Cannot open file /tmp/c.qxh")); });
    });
    EXPECT_EQ(named, QStringLiteral("Cannot open file /tmp/c.qxh"));
    EXPECT_EQ(ErrorOf<EAbort>([] { ReadingFile(QStringLiteral("d"), [] { Abort(); }); }), ErrorOf<EAbort>([] { Abort(); }));
    EXPECT_EQ(ReadingFile(QStringLiteral("e"), [] { return 7; }), 7);
}

TEST(MessageText, ANameFromAStreamIsQuotedPrintably)
{
    TComponent c(nullptr);
    EXPECT_EQ(ErrorOf([&] { c.SetName(QStringLiteral("QXReport1\x01\x02Monochrome")); }),
              QStringLiteral("'QXReport1\\x01\\x02Monochrome' is not a valid component name"));
    EXPECT_EQ(ErrorOf([&] { c.SetName(QString(300, u' ')); }),
              QStringLiteral("'") + QString(63, u' ') + QChar(0x2026) + QStringLiteral("' is not a valid component name"));
}
