#include "classlib/controls/windowsystem.h"

#include <QCoreApplication>

namespace classlib {

QByteArray PlatformsToTry(const QByteArray& UserPlatform, const QByteArray& Display)
{
    // Qt reads an empty QT_QPA_PLATFORM as unset, and so do we.
    if (!UserPlatform.isEmpty() || Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void ChooseWindowSystem()
{
    const QByteArray platforms = PlatformsToTry(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (platforms.isEmpty())
        return;
    qputenv("QT_QPA_PLATFORM", platforms);
    // The application has chosen its platform when its pre-routines run;
    // programs it starts (the help viewer) get the user's environment.
    qAddPreRoutine([] { qunsetenv("QT_QPA_PLATFORM"); });
}

} // namespace classlib
