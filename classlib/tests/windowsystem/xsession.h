#pragma once

// A real X server with a window manager for the tests of how windows are
// framed, placed and stacked: Xvfb and a window manager on a free display,
// started by the test program's main before the application and stopped
// after it. QX_TEST_WM names the manager (openbox when unset; metacity,
// mutter, kwin, xfwm4). Where the machine has neither, the tests skip.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QProcess;
class QWidget;
class QTemporaryFile;

namespace classlib::test {

class TXSession {
public:
    // Starts the server and the window manager QX_TEST_WM names, each
    // within a few seconds, or nothing (Running() tells).
    TXSession();
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    bool Running() const { return FDisplay >= 0; }
    // ":N" of the display, for DISPLAY.
    QByteArray DisplayName() const;
    // Why it is not running, for the skip message.
    const QString& Failure() const { return FFailure; }
    // The window manager is still running, and what it said on its error
    // output, for when it ended early.
    bool ManagerRunning() const;
    QString ManagerLog() const;
    // The window manager's name, as QX_TEST_WM gives it.
    const QString& Manager() const { return FManager; }
    // The manager leaves out the minimise and maximise buttons and actions
    // that a window's Motif hints do not ask for. openbox keeps them: its
    // policy is that no hint removes a button.
    bool HonoursButtonHints() const { return FHonoursButtonHints; }

private:
    bool StartServer();
    bool StartBus();
    bool StartWindowManager(const QString& Program, const QStringList& Arguments);
    // The window manager frames the windows mapped from now on.
    bool ManagerFramesAWindow();
    void Stop();

    int FDisplay = -1;
    QString FFailure;
    QString FManager;
    bool FHonoursButtonHints = false;
    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FBus;
    QByteArray FBusAddress;
    std::unique_ptr<QProcess> FWindowManager;
    std::unique_ptr<QTemporaryFile> FManagerLog;
};

// The session the test program started; null when there is none.
const TXSession* XSession();
void SetXSession(const TXSession* Session);
// Skips the calling test without a running session.
#define QX_REQUIRE_X_SESSION()                                                                 \
    if (!::classlib::test::XSession() || !::classlib::test::XSession()->Running())            \
    GTEST_SKIP() << "no X server with a window manager: "                                     \
                 << (::classlib::test::XSession() ? ::classlib::test::XSession()->Failure() \
                                                  : QString()).toStdString()

// What the window manager shows of a top-level client window.
struct TXWindow {
    QRect Client;          // on the screen
    QRect Frame;           // the client with the frame's extents around it
    bool Framed = false;   // the manager told the extents
    QStringList States;    // _NET_WM_STATE atoms, by name
    unsigned TransientFor = 0;
};
TXWindow XWindowOf(unsigned Window);
// Window is mapped and all its ancestors are.
bool XViewable(unsigned Window);
// The managed client windows from the bottom to the top.
QList<unsigned> XStacking();
// Upper is managed and stacked above Lower, which is managed too.
bool XAbove(unsigned Upper, unsigned Lower);
// Lets the application handle what the server has told it so far, and has
// the server take what it asked in return: what the application still owed
// (an activation it deferred until its window was mapped, a placement once
// the window was framed) comes before what another client does next. The
// helpers below that act as another client or as the user call it first.
void XSettle();
// Waits until the window manager has handled everything the server told
// it so far (after XSettle): a window the program closes next is one the
// manager is done with. metacity may otherwise still be reading a property
// of a window that is gone, and end on the error. False when it did not
// answer within a few seconds.
bool XManagerSync();
// Asks the window manager, from another client, to move Window to (Left,
// Top): it moves the frame, as a user's drag does.
void XMoveWindow(unsigned Window, int Left, int Top);
// Asks the window manager to minimise Window, as its title bar's button does.
void XIconify(unsigned Window);
// Asks the window manager to activate (and so raise) Window.
void XActivate(unsigned Window);
// Asks the window manager to close Window, as its close box or a
// taskbar's Close does.
void XClose(unsigned Window);
// The window the window manager shows as active (_NET_ACTIVE_WINDOW).
unsigned XActiveWindow();
// Window is the active one for the window manager and for the program
// alike: what a person types goes to it.
bool XActiveForBoth(const QWidget* Window);
// Which window each takes for active, for a failure's message.
std::string XActiveWindows();
// Waits until the window manager is done with what the program asked so
// far and it and the program agree on the active window: a manager may
// activate a window the program showed without activation (a new transient
// of the active window), and a person's activation must come after that.
bool XActivationSettled();
// Presses and releases the key of Keysym with the modifier keys of
// Modifiers held (keysyms too), through the server's keyboard: the keys go
// where the input focus is, as a person's do.
void XKeyClick(unsigned Keysym, const QList<unsigned>& Modifiers = {});

// The actions the window manager allows on Window (_NET_WM_ALLOWED_ACTIONS,
// by name without the "_NET_WM_ACTION_" before it: "MINIMIZE", "CLOSE").
QStringList XAllowedActions(unsigned Window);

// The places where the window manager showed the frames of top-level
// windows, recorded from a connection of its own from its creation on:
// where a person saw each window stand.
class TXFrameTrail {
public:
    TXFrameTrail();
    ~TXFrameTrail();
    TXFrameTrail(const TXFrameTrail&) = delete;
    TXFrameTrail& operator=(const TXFrameTrail&) = delete;
    // Where the frame of the client Window stood while it was shown, up to
    // now, in order; a place it kept is listed once.
    QList<QPoint> FramePlaces(unsigned Window);

private:
    struct TNotice {
        bool Mapped;
        unsigned Window;
        QPoint Place;
    };
    void* FConnection = nullptr;
    QList<TNotice> FEvents;
};

// A window of another program: its own connection to the server.
class TXForeignWindow {
public:
    explicit TXForeignWindow(const QRect& Bounds);
    ~TXForeignWindow();
    TXForeignWindow(const TXForeignWindow&) = delete;
    TXForeignWindow& operator=(const TXForeignWindow&) = delete;
    unsigned Id() const { return FWindow; }

private:
    void* FConnection = nullptr;
    unsigned FWindow = 0;
};

// Processes events until Done holds, for at most TimeoutMs; Done's answer.
bool WaitFor(const std::function<bool()>& Done, int TimeoutMs = 5000);
// Until Done holds, for at most TimeoutMs, processing no events, and no
// longer than Alive runs when given; Done's answer.
bool WaitWhileRunning(const std::function<bool()>& Done, int TimeoutMs, QProcess* Alive = nullptr);
// A helper process goes with the test program, however that ends.
void DieWithParent(QProcess& Process);

// What a modal dialog was to the window manager: the window it was
// transient for, its caption, and the actions it allowed on it.
struct TModalSeen {
    unsigned TransientFor = 0;
    QString Caption;
    QStringList Actions;
};

// Runs Open, which opens a modal dialog and returns once it is closed.
// While the dialog runs: waits until the window manager framed it, runs
// Inside (which may open a dialog over this one), then closes the dialog
// as its close box does. Nothing is seen when no dialog opened.
TModalSeen SeenWhileModal(const std::function<void()>& Open, const std::function<void()>& Inside = {});

} // namespace classlib::test
