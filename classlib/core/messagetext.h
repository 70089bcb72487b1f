#pragma once

// Messages that quote what a file or stream held: such text may be any
// bytes, so it is shown escaped and cut; and an error raised while a file
// is read says which file it was.

#include "classlib/core/sysutils.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <utility>

namespace classlib {

// How many characters of quoted text a message shows before it cuts.
inline constexpr int MaxQuotedText = 64;

// Text as a message may quote it: a backslash doubled; control and other
// non-printable characters as \n, \r, \t or \xNN / \u{NNNN}; a byte that
// was not UTF-8 (as TextFromUtf8 keeps it) as \xNN; more than MaxLength
// characters are cut to fewer and end in an ellipsis.
QString PrintableText(QStringView Text, int MaxLength = MaxQuotedText);

// A file's text, read as UTF-8. The bytes are checked before they are
// decoded: each byte that is not part of a well-formed sequence is kept,
// as the unpaired surrogate U+DC00 + byte (U+DC80..U+DCFF), rather than
// lost in a replacement character, so a message can show which it was.
QString TextFromUtf8(QByteArrayView Bytes);

// Adds the file to the message of an error raised while reading it,
// unless the message names it already.
void NameFileInError(Exception& E, const QString& FileName);

// Runs Read; an error it raises says that FileName was being read. The
// silent abort stays silent.
template <class F>
decltype(auto) ReadingFile(const QString& FileName, F&& Read)
{
    try {
        return std::forward<F>(Read)();
    } catch (const EAbort&) {
        throw;
    } catch (Exception& E) {
        NameFileInError(E, FileName);
        throw;
    }
}

} // namespace classlib
