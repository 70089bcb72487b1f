#pragma once

// The desktop session the test program started: an X display with a window
// manager (the window-system tests' own) and a Wayland compositor beside it,
// as a Wayland desktop offering XWayland has.

namespace classlib::test {
class TXSession;
}

namespace sessiontest {

class TWestonSession;

// Null when listing the tests.
const classlib::test::TXSession* XDisplay();
const TWestonSession* Compositor();

} // namespace sessiontest
