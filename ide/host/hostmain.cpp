/*
 * Starts the host program. It chooses the window system before the QApplication is built, then
 * parses the options and shows the main window. It then hands over either to a script, whose
 * status becomes the exit code, or to the event loop.
 */
#include "ide/host/hostmain.h"

#include "ide/host/mainwindow.h"
#include "ide/host/scriptrunner.h"

#include "ide/ideentries.h"

#include "classlib/controls/application.h"
#include "classlib/controls/windowsystem.h"

#include <QApplication>

#include <cstdio>

using namespace classlib;

namespace idehost {

int HostMain(int argc, char** argv)
{
    ChooseWindowSystem();
    QApplication app(argc, argv);
    QString script;
    QString package = QString::fromLatin1(ide::IdePackageName);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // Each option consumes the next argument. An option given last without a value, or any
        // other word, ends with the usage text and status 2.
        if (args[i] == QLatin1String("--script") && i + 1 < args.size())
            script = args[++i];
        else if (args[i] == QLatin1String("--package") && i + 1 < args.size())
            package = args[++i];
        else {
            std::fprintf(stderr, "usage: qxidehost [--script FILE] [--package PATH]\n");
            return 2;
        }
    }
    Application()->SetTitle(QString::fromLatin1(HostTitle));
    // The main window lives on the stack until RunHost returns.
    THostMainWindow main(nullptr, package);
    main.Show();
    return RunHost(main, script);
}

int RunHost(THostMainWindow& Main, const QString& Script)
{
    // With a script, the event loop is not entered here, and the script's status is returned.
    if (!Script.isEmpty()) return RunScript(Main, Script);
    // Until the main window closes, whatever else is open.
    return QApplication::exec();
}

} // namespace idehost
