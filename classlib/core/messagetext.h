#pragma once

// Messages that quote what a file or stream held: such text may be any
// bytes, so it is shown escaped and cut; and an error raised while a file
// is read says which file it was.

#include "classlib/core/sysutils.h"

#include <QString>
#include <QStringView>

#include <utility>

namespace classlib {

// How many characters of quoted text a message shows before it cuts.
inline constexpr int MaxQuotedText = 64;

// Text as a message may quote it: control and other non-printable
// characters as \n, \r, \t or \xNN / \u{NNNN}; more than MaxLength
// characters are cut to fewer and end in an ellipsis.
QString PrintableText(QStringView Text, int MaxLength = MaxQuotedText);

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
