/*
 * Tests for PrintableText, TextFromUtf8, ReadingFile and the error raised for a bad component
 * name. PrintableText writes control and format characters as escapes, doubles backslashes, and
 * cuts text to a maximum length that ends in an ellipsis. TextFromUtf8 keeps each byte that is not
 * UTF-8 so that it shows as \xHH. ReadingFile prefixes read errors with the file's name.
 */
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
    // max counts output characters with the ellipsis included: "abcdef" at 5 keeps four letters
    // plus the ellipsis. "abc\x01zz" at 6 would need the whole four-character escape after "abc",
    // so it is cut before it.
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
        // A half of a surrogate pair is escaped as any character that
        // does not print.
        {QString(QChar(0xD800)) + "a", 64, QStringLiteral("\\u{D800}a")},
        {QString(QChar(0xDFFF)), 64, QStringLiteral("\\u{DFFF}")},
        // A backslash is doubled, so an escape reads back one way only.
        {QStringLiteral("C:\\temp"), 64, QStringLiteral("C:\\\\temp")},
        {QStringLiteral("\\x01"), 64, QStringLiteral("\\\\x01")},
        {QStringLiteral("\\\\"), 64, QStringLiteral("\\\\\\\\")},
        {QStringLiteral("abc\\"), 4, QStringLiteral("abc\u2026")},
        {"abcde", 5, "abcde"},
        {"abcdef", 5, QStringLiteral("abcd\u2026")},
        // An escape is never cut in half.
        {QStringLiteral("abc\x01zz"), 6, QStringLiteral("abc\u2026")},
        {QString(200, u'n'), 64, QString(63, u'n') + QChar(0x2026)},
    };
    // Each input is printed with a failing check, so the failing case can be identified.
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.in, c.max), c.want) << qPrintable(c.in);
}

// Text from a file is checked before it is decoded: each byte that is not
// UTF-8 shows as itself, never as a replacement character.
TEST(MessageText, BytesThatAreNotUtf8ShowAsThemselves)
{
    const struct {
        const char* Case;
        QByteArray Bytes;
        QString Shown;
    } cases[] = {
        {"plain", "Label1=TQXGetText", "Label1=TQXGetText"},
        {"empty", "", ""},
        {"two, three and four bytes", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80",
         QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80")},
        {"a NUL", QByteArray("a\0b", 3), "a\\x00b"},
        {"a continuation byte alone", "a\x80z", "a\\x80z"},
        {"a lead byte without its continuation", "\xC3(", "\\xC3("},
        {"cut short at the end", "ab\xE2\x82", "ab\\xE2\\x82"},
        {"cut short before a good one", "\xF0\x9F\xC3\xA9", QString::fromUtf8("\\xF0\\x9F\xC3\xA9")},
        {"overlong", "\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"never a lead byte", "\xF5\xFE\xFF", "\\xF5\\xFE\\xFF"},
        {"a Windows-1252 text", "Caf\xE9 \x80" "5", "Caf\\xE9 \\x805"},
        {"with a backslash", "a\\\xFF", "a\\\\\\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // No input may decode to U+FFFD; each bad byte must survive so that it can be escaped.
        const QString text = TextFromUtf8(c.Bytes);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(PrintableText(text, 200), c.Shown);
    }
    // Well-formed text decodes as UTF-8 does; a bad byte stays that byte.
    EXPECT_EQ(TextFromUtf8("\xE2\x82\xAC"), QString::fromUtf8("\xE2\x82\xAC"));
    EXPECT_EQ(TextFromUtf8("\xED\x9F\xBF"), QString(QChar(0xD7FF)));  // just below the surrogates
    EXPECT_EQ(TextFromUtf8("x\xFF"), QStringLiteral("x") + QChar(0xDCFF));
}

TEST(MessageText, AReadingErrorNamesItsFileOnce)
{
    // An EReadError thrown inside is rethrown with "Cannot read file" and the quoted name in front
    // of its message.
    const QString read = ErrorOf([] {
        ReadingFile(QStringLiteral("/tmp/a.qxh"), [] { throw EReadError(QStringLiteral("Stream read error")); });
    });
    EXPECT_EQ(read, QStringLiteral("Cannot read file \"/tmp/a.qxh\". Stream read error"));
    // Its class stays what it was.
    EXPECT_EQ(ErrorOf<EReadError>([] {
                  // The rethrown error is still an EReadError, as ErrorOf<EReadError> catches it.
                  ReadingFile(QStringLiteral("b"), [] { throw EReadError(QStringLiteral("Invalid stream format")); });
              }),
              QStringLiteral("Cannot read file \"b\". Invalid stream format"));
    const QString named = ErrorOf([] {
        // An EFOpenError keeps its message as it was, with no prefix added.
        ReadingFile(QStringLiteral("/tmp/c.qxh"), [] { throw EFOpenError(QStringLiteral("Cannot open file /tmp/c.qxh")); });
    });
    EXPECT_EQ(named, QStringLiteral("Cannot open file /tmp/c.qxh"));
    // An abort passes through with the same message as one raised outside ReadingFile.
    EXPECT_EQ(ErrorOf<EAbort>([] { ReadingFile(QStringLiteral("d"), [] { Abort(); }); }), ErrorOf<EAbort>([] { Abort(); }));
    // ReadingFile returns whatever its function returns.
    EXPECT_EQ(ReadingFile(QStringLiteral("e"), [] { return 7; }), 7);
}

TEST(MessageText, ANameFromAStreamIsQuotedPrintably)
{
    // The rejected name is quoted through PrintableText, so its control bytes show as \x01 and
    // \x02. 300 spaces are cut to 63 plus an ellipsis.
    TComponent c(nullptr);
    EXPECT_EQ(ErrorOf([&] { c.SetName(QStringLiteral("QXReport1\x01\x02Monochrome")); }),
              QStringLiteral("'QXReport1\\x01\\x02Monochrome' is not a valid component name"));
    EXPECT_EQ(ErrorOf([&] { c.SetName(QString(300, u' ')); }),
              QStringLiteral("'") + QString(63, u' ') + QChar(0x2026) + QStringLiteral("' is not a valid component name"));
}
