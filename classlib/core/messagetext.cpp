#include "classlib/core/messagetext.h"

#include <algorithm>

namespace classlib {

namespace {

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
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        const QString piece = QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : Escaped(c);
        // Room is kept for the ellipsis while more follows.
        if (result.size() + piece.size() > MaxLength - (i < Text.size() ? 1 : 0)) {
            result += ellipsis;
            break;
        }
        result += piece;
    }
    return result;
}

void NameFileInError(Exception& E, const QString& FileName)
{
    if (FileName.isEmpty() || E.Message.contains(FileName)) return;
    E.Message = QStringLiteral("Cannot read file \"%1\". %2").arg(PrintableText(FileName, 260), E.Message.trimmed());
}

} // namespace classlib
