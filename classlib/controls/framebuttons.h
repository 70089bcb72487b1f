#pragma once

// The buttons a window manager puts on a window's frame. Some managers
// (openbox among them) give every normal, dialog and utility window the
// minimise and maximise buttons whatever its hints ask; the kind of window
// they leave with a close box alone is a torn-off bar. Such a window is
// still moved and sized by the user, stays with the window it belongs to
// and goes down with it.

class QWidget;

namespace classlib {

// Marks the top-level Window as one whose frame offers the close box (and
// the system menu) only, or takes the mark back. The window system reads it
// when it makes the window, so it holds from the window's first opening on.
void SetCloseBoxOnly(QWidget* Window, bool Value);
bool CloseBoxOnly(const QWidget* Window);

} // namespace classlib
