#pragma once

// A Wayland compositor for the tests of the programs in a Wayland session:
// weston's headless backend on a socket in a runtime folder of its own, so
// that parallel test programs never share one.

#include <QString>

#include <memory>

class QProcess;
class QTemporaryDir;

namespace sessiontest {

class TWestonSession {
public:
    // Starts weston and waits until it takes clients, for a while, or
    // nothing (Running() tells).
    TWestonSession();
    ~TWestonSession();
    TWestonSession(const TWestonSession&) = delete;
    TWestonSession& operator=(const TWestonSession&) = delete;

    bool Running() const { return FRunning; }
    // Why it is not running, for the skip or failure message.
    const QString& Failure() const { return FFailure; }
    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY for its clients.
    QString RuntimeDir() const;
    static QString SocketName();

private:
    bool TakesClients() const;
    void Stop();

    bool FRunning = false;
    QString FFailure;
    std::unique_ptr<QTemporaryDir> FRuntimeDir;
    std::unique_ptr<QProcess> FCompositor;
};

} // namespace sessiontest
