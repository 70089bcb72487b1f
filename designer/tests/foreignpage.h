#pragma once

// Documents that a program built without the designer: a page that writes
// the elements it owns, opened as a person opens a file.

#include "runtime/paper.h"

#include <functional>

namespace designer::tests {

class TForeignPage : public runtime::TQXPaper {
public:
    TForeignPage() : runtime::TQXPaper(nullptr) { SetName(QStringLiteral("Page1")); }
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) override
    {
        for (int i = 0; i < ComponentCount(); ++i) Proc(Components(i));
    }
};

// Saves a document whose one page Page wrote, A4, into a temporary file
// and opens it in the designer; the file's name.
QString OpenForeign(TForeignPage& Page);

} // namespace designer::tests
