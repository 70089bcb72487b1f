#pragma once

#include <QString>

namespace idehost {

class THostMainWindow;

// The program: parses --script FILE and --package PATH, shows the host
// and runs the script or the event loop.
int HostMain(int argc, char** argv);
// Runs the shown host: the script (its status), or the event loop until the
// main window closes (0).
int RunHost(THostMainWindow& Main, const QString& Script);

} // namespace idehost
