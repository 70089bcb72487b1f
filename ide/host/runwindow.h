#pragma once

// The window the Run command shows: the prepared report's pages in a
// preview, and under it which page shows of how many, so that a report
// that made no pages says so.

#include "classlib/controls/form.h"

namespace classlib {
class TStatusBar;
}
namespace runtime {
class TQXPreview;
class TQXReport;
}

namespace idehost {

class TRunWindow : public classlib::TForm {
    QX_CLASS(TRunWindow, classlib::TForm)
public:
    // Report stays the caller's and must outlive the window.
    TRunWindow(classlib::TComponent* AOwner, runtime::TQXReport* Report);

    runtime::TQXPreview* Preview() const { return FPreview; }
    classlib::TStatusBar* StatusBar() const { return FStatus; }

    void PreviewPageChanged(classlib::TObject* Sender);

private:
    runtime::TQXReport* FReport;
    runtime::TQXPreview* FPreview = nullptr;
    classlib::TStatusBar* FStatus = nullptr;
};

} // namespace idehost
