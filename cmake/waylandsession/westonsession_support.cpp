/*
 * Runs weston's headless backend as a child process with a runtime folder of its own, and counts
 * it as ready only when a connection to its socket succeeds. The constructor does all the starting
 * and ends with either FRunning set or a FFailure text. Stop is shared by the failing constructor
 * and the destructor; it resets the process pointer, so a second call returns at once. RuntimeDir
 * is empty until the temporary folder exists, and TakesClients builds the socket path from it.
 */
#include "cmake/waylandsession/westonsession.h"

#include "classlib/tests/windowsystem/xsession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace sessiontest {

TWestonSession::TWestonSession()
{
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()) {
        FFailure = QStringLiteral("weston is not installed");
        return;
    }
    // QTemporaryDir makes it 0700, as a runtime folder must be.
    FRuntimeDir = std::make_unique<QTemporaryDir>();
    if (!FRuntimeDir->isValid()) {
        FFailure = QStringLiteral("no runtime folder for weston: ") + FRuntimeDir->errorString();
        return;
    }
    FCompositor = std::make_unique<QProcess>();
    // The system environment is inherited, but XDG_RUNTIME_DIR points at the private folder, so
    // weston creates its socket there and not in the user's runtime folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeDir());
    FCompositor->setProcessEnvironment(environment);
    FCompositor->setStandardOutputFile(QProcess::nullDevice());
    // The log stays in the runtime folder so that a failed start can quote it into FFailure.
    FCompositor->setStandardErrorFile(FRuntimeDir->filePath(QStringLiteral("weston.log")));
    classlib::test::DieWithParent(*FCompositor);
    FCompositor->start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + SocketName(),
                        QStringLiteral("--no-config"), QStringLiteral("--idle-time=0")});
    if (FCompositor->waitForStarted(30000)) {
        // Each round waits 20 ms for the process to end, so a weston that exits breaks the loop at
        // once instead of polling until the 30 s deadline.
        const QDeadlineTimer deadline(30000);
        // Waiting for its end is what notices that it ended.
        while (!TakesClients() && !deadline.hasExpired())
            if (FCompositor->waitForFinished(20))
                break;
    }
    // This is checked again after the loop because the loop may stop on the deadline or on
    // weston's exit. Only a live process whose socket takes a connection counts.
    FRunning = FCompositor->state() == QProcess::Running && TakesClients();
    if (!FRunning) {
        QFile log(FRuntimeDir->filePath(QStringLiteral("weston.log")));
        log.open(QIODevice::ReadOnly);
        FFailure = QStringLiteral("weston did not start:\n") + QString::fromLocal8Bit(log.readAll());
        // Stop resets FCompositor here, so the destructor's later Stop returns early. FRuntimeDir
        // stays, so RuntimeDir keeps its path.
        Stop();
    }
}

TWestonSession::~TWestonSession()
{
    Stop();
}

QString TWestonSession::RuntimeDir() const
{
    return FRuntimeDir ? FRuntimeDir->path() : QString();
}

QString TWestonSession::SocketName()
{
    return QStringLiteral("wayland-test");
}

// The socket exists once weston binds it, and takes connections once it
// listens: only a connection tells.
bool TWestonSession::TakesClients() const
{
    const QByteArray path = QFile::encodeName(RuntimeDir() + QLatin1Char('/') + SocketName());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero, which the zero-initialised address supplies. A
    // path that would fill it exactly is refused.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // connect is tried only on a valid descriptor, and the descriptor is closed either way, so
    // repeated probes leave none open.
    const bool connected = s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (s >= 0)
        close(s);
    return connected;
}

void TWestonSession::Stop()
{
    FRunning = false;
    if (!FCompositor)
        return;
    // Asked to end, weston ends its own helper clients too.
    FCompositor->terminate();
    // weston gets five seconds to end gracefully, then it is killed and waited for another five
    // seconds.
    if (!FCompositor->waitForFinished(5000)) {
        FCompositor->kill();
        FCompositor->waitForFinished(5000);
    }
    FCompositor.reset();
}

} // namespace sessiontest
