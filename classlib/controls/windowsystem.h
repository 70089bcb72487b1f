#pragma once

// Which window system a program runs on. A Wayland client cannot place its
// windows or keep them above others, so where the desktop also offers an X
// display (XWayland) the programs run on X, where stored window places and
// stay-on-top hold. A platform the user names in QT_QPA_PLATFORM is obeyed.

#include <QByteArray>

namespace classlib {

// The Qt platforms to try in turn, in QT_QPA_PLATFORM's form, for the
// user's QT_QPA_PLATFORM and DISPLAY; empty leaves the choice to the
// user's setting or to Qt. An X display that cannot be reached falls
// through to Wayland.
QByteArray PlatformsToTry(const QByteArray& UserPlatform, const QByteArray& Display);

// Makes that choice for the program's QApplication: call first in main,
// before the application exists.
void ChooseWindowSystem();

} // namespace classlib
