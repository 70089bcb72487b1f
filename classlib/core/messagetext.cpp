#include "classlib/core/messagetext.h"

#include <algorithm>

namespace classlib {

namespace {

// A byte that was not UTF-8, as TextFromUtf8 keeps it.
constexpr char32_t FirstKeptByte = 0xDC80, LastKeptByte = 0xDCFF;

QString Escaped(char32_t C)
{
    switch (C) {
    case U'\n': return QStringLiteral("\\n");
    case U'\r': return QStringLiteral("\\r");
    case U'\t': return QStringLiteral("\\t");
    default: break;
    }
    const QString hex = QString::number(uint(C), 16).toUpper();
    return C < 0x100 ? QStringLiteral("\\x") + hex.rightJustified(2, u'0')
                     : QStringLiteral("\\u{") + hex.rightJustified(4, u'0') + u'}';
}

} // namespace

QString PrintableText(QStringView Text, int MaxLength)
{
    const QChar ellipsis(0x2026);
    MaxLength = std::max(MaxLength, 1);
    QString result;
    for (qsizetype i = 0; i < Text.size();) {
        char32_t c = Text[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < Text.size() && Text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), Text[i++].unicode());
        QString piece;
        if (c == U'\\')
            piece = QStringLiteral("\\\\");
        else if (c >= FirstKeptByte && c <= LastKeptByte)
            piece = Escaped(c - 0xDC00);
        else
            piece = QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : Escaped(c);
        // Room is kept for the ellipsis while more follows.
        if (result.size() + piece.size() > MaxLength - (i < Text.size() ? 1 : 0)) {
            result += ellipsis;
            break;
        }
        result += piece;
    }
    return result;
}

namespace {

// The length of the well-formed UTF-8 sequence that starts Bytes, 0 when
// none does: no overlong forms, no surrogates, nothing past U+10FFFF.
qsizetype SequenceLength(const uchar* Bytes, qsizetype Remaining)
{
    const uchar b = Bytes[0];
    if (b < 0x80) return 1;
    qsizetype n;
    uchar low = 0x80, high = 0xBF;  // the second byte's range
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (Remaining < n || Bytes[1] < low || Bytes[1] > high) return 0;
    for (qsizetype i = 2; i < n; ++i)
        if (Bytes[i] < 0x80 || Bytes[i] > 0xBF) return 0;
    return n;
}

} // namespace

QString TextFromUtf8(QByteArrayView Bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(Bytes.data());
    const qsizetype size = Bytes.size();
    QString text;
    // Each run of well-formed text is decoded whole; each byte between is kept.
    qsizetype run = 0;
    for (qsizetype i = 0; i < size;) {
        if (const qsizetype n = SequenceLength(data + i, size - i)) {
            i += n;
            continue;
        }
        text += QString::fromUtf8(Bytes.sliced(run, i - run));
        text += QChar(char16_t(0xDC00 + data[i]));
        run = ++i;
    }
    return text + QString::fromUtf8(Bytes.sliced(run));
}

void NameFileInError(Exception& E, const QString& FileName)
{
    if (FileName.isEmpty() || E.Message.contains(FileName)) return;
    E.Message = QStringLiteral("Cannot read file \"%1\". %2").arg(PrintableText(FileName, 260), E.Message.trimmed());
}

} // namespace classlib
