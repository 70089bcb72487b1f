/*
 * Starts an X server (Xvfb), a desktop bus when the chosen window manager needs one, and that
 * window manager as child processes, and waits until each is ready before the tests run. The rest
 * reads the server's own state through a separate xcb connection, acts as another client by
 * sending EWMH and ICCCM client messages to the root, fakes keys through XTEST, and records where
 * frames stood. The constructor must set DISPLAY before anything calls Connection(), because that
 * connection is opened once, from DISPLAY, and then kept. CurrentSession and the cached connection
 * are state shared by all the free functions.
 */
#include "classlib/tests/windowsystem/xsession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

// IconicState of the ICCCM.
constexpr unsigned XCB_ICCCM_WM_STATE_ICONIC = 3;

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace classlib::test {

namespace {

// Not owned: SetXSession stores it, and XSession and QX_REQUIRE_X_SESSION read it.
const TXSession* CurrentSession = nullptr;

// One connection of the tests' own, apart from Qt's: what it reads is
// the server's state, not Qt's idea of it.
xcb_connection_t* Connection()
{
    // Made on the first call that connects, from DISPLAY as it is then, and kept for the life of
    // the program. A failed connect is dropped, so the next call tries again.
    static xcb_connection_t* connection = nullptr;
    if (!connection) {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            connection = nullptr;
        }
    }
    return connection;
}

xcb_window_t Root(xcb_connection_t* C)
{
    // Only the first screen is used; Xvfb is started with screen 0 alone.
    return xcb_setup_roots_iterator(xcb_get_setup(C)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* C, const char* Name)
{
    // The only_if_exists flag is 0, so an unknown name gets a new atom; XCB_ATOM_NONE comes only
    // when there is no reply.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, uint16_t(strlen(Name)), Name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return atom;
}

QString AtomName(xcb_connection_t* C, xcb_atom_t Atom)
{
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(C, xcb_get_atom_name(C, Atom), nullptr);
    if (!r)
        return {};
    const QString name = QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    free(r);
    return name;
}

// The 32-bit items of a property; empty when it is missing.
QList<quint32> Property(xcb_connection_t* C, xcb_window_t Window, const char* Name, xcb_atom_t Type)
{
    QList<quint32> items;
    // Reads at most 1024 32-bit units. A property whose type differs from Type yields no value, so
    // the list is empty then as well.
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(C, xcb_get_property(C, 0, Window, Atom(C, Name), Type, 0, 1024), nullptr);
    if (r && r->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(r));
        // The value length is in bytes: the four frame extents are 16 bytes, so 4 items.
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            items << data[i];
    }
    free(r);
    return items;
}

void SendToRoot(xcb_connection_t* C, xcb_window_t Window, const char* Message, const quint32 (&Data)[5])
{
    // Zeroed, so the fields not set below (sequence, padding) are 0.
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = Window;
    e.type = Atom(C, Message);
    for (int i = 0; i < 5; ++i)
        e.data.data32[i] = Data[i];
    // The message goes to the root, not to Window; e.window only names its subject. The window
    // manager selects substructure redirect on the root, so it is the client that receives it.
    xcb_send_event(C, 0, Root(C), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(C);
}

// A small window of the tests' own on the root, not shown.
xcb_window_t NewProbe(xcb_connection_t* C)
{
    // 10×10 at (0, 0), no attributes. The creation is only queued here: the caller's later flush
    // or round trip sends it.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(C)).data;
    const xcb_window_t probe = xcb_generate_id(C);
    xcb_create_window(C, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    return probe;
}

// Starts Program, which tells one line on its output once it is ready (a
// display's number, a bus's address): that line, or nothing when it did
// not come within a few seconds.
QByteArray StartAndReadLine(QProcess& Process, const QString& Program, const QStringList& Arguments)
{
    // Its error output is discarded, and it dies with the test program.
    Process.setStandardErrorFile(QProcess::nullDevice());
    DieWithParent(Process);
    Process.start(Program, Arguments);
    QByteArray told;
    // Up to 5 s to start, then up to 10 s reading output in 50 ms waits. The wait stops early if
    // the process ends. For example, Xvfb writes "99\n" and this returns "99". The result is empty
    // on a timeout or when the process ended before a newline.
    const bool up = Process.waitForStarted(5000) && WaitWhileRunning(
        [&] {
            Process.waitForReadyRead(50);
            told += Process.readAllStandardOutput();
            return told.contains('\n');
        },
        10000, &Process);
    return up ? told.trimmed() : QByteArray();
}

// The window managers the tests run under: how each starts, what it makes
// of a window's Motif hints, and whether it needs a desktop bus. CTest
// runs openbox, metacity and xfwm4; the others are for trying by hand.
struct TManagerKind {
    const char* Name;
    const char* Program;
    QStringList Arguments;
    bool HonoursButtonHints;
    bool NeedsBus;
};

// HonoursButtonHints is copied into the session. NeedsBus makes the constructor require
// dbus-daemon and start one before the manager.
const TManagerKind ManagerKinds[] = {
    {"openbox", "openbox", {QStringLiteral("--sm-disable")}, false, false},
    {"metacity", "metacity", {QStringLiteral("--sm-disable")}, true, false},
    {"mutter", "mutter", {QStringLiteral("--x11"), QStringLiteral("--replace"), QStringLiteral("--sm-disable")}, true,
     true},
    {"kwin", "kwin_x11", {}, false, true},
    {"xfwm4", "xfwm4", {QStringLiteral("--compositor=off")}, true, true},
};

const TManagerKind* ChosenManager()
{
    // The default applies only when the variable is unset. An empty QX_TEST_WM matches no entry,
    // so the result is null.
    const QString name = qEnvironmentVariable("QX_TEST_WM", QStringLiteral("openbox"));
    for (const TManagerKind& kind : ManagerKinds)
        if (name == QLatin1String(kind.Name))
            return &kind;
    return nullptr;
}

} // namespace

void DieWithParent(QProcess& Process)
{
    // The modifier runs in the child between fork and exec. It asks the kernel to send SIGKILL to
    // the child when its parent dies.
    Process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

bool WaitWhileRunning(const std::function<bool()>& Done, int TimeoutMs, QProcess* Alive)
{
    // Done is checked before the deadline, so a condition that already holds returns true even
    // with TimeoutMs 0. Without Alive, it sleeps 20 ms between checks and processes no events.
    QDeadlineTimer deadline(TimeoutMs);
    while (!Done()) {
        if (deadline.hasExpired())
            return false;
        if (!Alive)
            QThread::msleep(20);
        // Waiting for its end is what notices that it ended.
        else if (Alive->state() == QProcess::NotRunning || Alive->waitForFinished(20))
            return Done();
    }
    return true;
}

TXSession::TXSession()
{
    // The steps run in order: pick the manager, check the executables, start the server, set
    // DISPLAY, start the bus, start the manager. Each failure records FFailure and returns, with
    // FDisplay at -1, so Running() is false. An unknown name keeps the raw variable in FManager
    // for the message.
    const TManagerKind* kind = ChosenManager();
    FManager = kind ? QString::fromLatin1(kind->Name) : qEnvironmentVariable("QX_TEST_WM");
    if (!kind) {
        FFailure = QStringLiteral("QX_TEST_WM names no window manager the tests know: ") + FManager;
        return;
    }
    FHonoursButtonHints = kind->HonoursButtonHints;
    const QString program = QString::fromLatin1(kind->Program);
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(program).isEmpty() ||
        (kind->NeedsBus && QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())) {
        FFailure = QStringLiteral("Xvfb or %1 is not installed").arg(program);
        return;
    }
    if (!StartServer()) {
        FFailure = QStringLiteral("Xvfb did not start");
        return;
    }
    // Set in this process before anything connects. The manager inherits it through
    // systemEnvironment, and Connection() and the application read it later.
    qputenv("DISPLAY", DisplayName());
    if (kind->NeedsBus && !StartBus()) {
        FFailure = QStringLiteral("dbus-daemon did not start");
        Stop();
        return;
    }
    if (!StartWindowManager(program, kind->Arguments)) {
        FFailure = FManager + QStringLiteral(" did not start");
        Stop();
    }
}

TXSession::~TXSession()
{
    Stop();
}

QByteArray TXSession::DisplayName() const
{
    // FDisplay 99 gives ":99"; a session that is not running gives ":-1".
    return ":" + QByteArray::number(FDisplay);
}

bool TXSession::StartServer()
{
    // The server picks a free display itself and tells it on its output:
    // parallel test programs never share one.
    FServer = std::make_unique<QProcess>();
    // -displayfd 1 makes Xvfb write its chosen display number to descriptor 1, its standard
    // output, which StartAndReadLine reads.
    const QByteArray told = StartAndReadLine(
        *FServer, QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
         QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    bool number = false;
    const int display = told.toInt(&number);
    // An empty line (timeout, early exit) or any text that is not a number means no usable
    // display. The server is then killed and dropped.
    if (!number) {
        FServer->kill();
        FServer->waitForFinished(3000);
        FServer.reset();
        return false;
    }
    FDisplay = display;
    return true;
}

bool TXSession::StartBus()
{
    FBus = std::make_unique<QProcess>();
    // --print-address=1 writes the bus address to standard output. --nofork keeps the daemon as
    // this child, so Stop can end it. When the address is empty, FBus stays set and the
    // constructor's Stop ends it.
    FBusAddress = StartAndReadLine(
        *FBus, QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    return !FBusAddress.isEmpty();
}

bool TXSession::StartWindowManager(const QString& Program, const QStringList& Arguments)
{
    FWindowManager = std::make_unique<QProcess>();
    FWindowManager->setStandardOutputFile(QProcess::nullDevice());
    // What it says goes to a file, read when it ends early.
    FManagerLog = std::make_unique<QTemporaryFile>();
    if (FManagerLog->open())
        FWindowManager->setStandardErrorFile(FManagerLog->fileName());
    else
        FWindowManager->setStandardErrorFile(QProcess::nullDevice());
    // Alone on its display: a desktop bus of its own or none to look for
    // or start, settings of its own, no accessibility bus.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // FBus exists only after StartBus has returned an address, so a manager that needs no bus is
    // told the bus is disabled.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       FBus ? QString::fromUtf8(FBusAddress) : QStringLiteral("disabled:"));
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    FWindowManager->setProcessEnvironment(environment);
    DieWithParent(*FWindowManager);
    FWindowManager->start(Program, Arguments);
    if (!FWindowManager->waitForStarted(5000))
        return false;
    // Readiness comes in two stages: the EWMH announcement on the root, then a window actually
    // framed. Each stage waits up to 10 s and gives up as soon as the manager exits.
    xcb_connection_t* c = Connection();
    return c &&
           WaitWhileRunning([c] { return !Property(c, Root(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty(); }, 10000,
                FWindowManager.get()) &&
           ManagerFramesAWindow();
}

bool TXSession::ManagerFramesAWindow()
{
    // A manager may announce itself before its event loop runs (openbox
    // does): a window mapped meanwhile can wait unframed until some other
    // event reaches it. It is ready once it has framed a window of ours and
    // let it go again. Each wait wakes it with a property change on the
    // root, which it hears.
    xcb_connection_t* c = Connection();
    const xcb_window_t root = Root(c);
    const xcb_atom_t wake = Atom(c, "_QX_TEST_WAKE");
    // Each poll replaces a zero-length property on the root, which makes the server send the
    // manager a PropertyNotify. Done is evaluated after the flush.
    const auto awake = [&](const std::function<bool()>& Done) {
        return WaitWhileRunning(
            [&] {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, wake, XCB_ATOM_CARDINAL, 32, 0, nullptr);
                xcb_flush(c);
                return Done();
            },
            10000, FWindowManager.get());
    };
    // The probe is destroyed whether or not it was framed, so it never stays behind. The second
    // wait still runs after a failed first one.
    const xcb_window_t probe = NewProbe(c);
    xcb_map_window(c, probe);
    const bool framed =
        awake([&] { return Property(c, probe, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).size() == 4; });
    xcb_destroy_window(c, probe);
    const bool gone = awake([&] { return !Property(c, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).contains(probe); });
    // The wake property is removed so the root does not keep it.
    xcb_delete_property(c, root, wake);
    xcb_flush(c);
    return framed && gone;
}

bool TXSession::ManagerRunning() const
{
    // False before the manager was started, after it exited, or after Stop released it.
    return FWindowManager && FWindowManager->state() == QProcess::Running;
}

QString TXSession::ManagerLog() const
{
    if (!FManagerLog)
        return {};
    // Reopened by name: the QTemporaryFile still holds the file, and the manager's whole error
    // output is read back. The result is empty when there is no log or it cannot be opened.
    QFile log(FManagerLog->fileName());
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
}

void TXSession::Stop()
{
    // The manager ends first, while its display and bus still exist, and the server ends last.
    // Each process gets SIGTERM and 3 s, then SIGKILL and another 3 s. A second call finds every
    // pointer null and only resets FDisplay.
    for (std::unique_ptr<QProcess>* p : {&FWindowManager, &FBus, &FServer}) {
        if (!*p)
            continue;
        (*p)->terminate();
        if (!(*p)->waitForFinished(3000)) {
            (*p)->kill();
            (*p)->waitForFinished(3000);
        }
        p->reset();
    }
    FDisplay = -1;
}

const TXSession* XSession()
{
    return CurrentSession;
}

void SetXSession(const TXSession* Session)
{
    CurrentSession = Session;
}

TXWindow XWindowOf(unsigned Window)
{
    TXWindow w;
    xcb_connection_t* c = Connection();
    if (!c)
        return w;
    // The geometry's own x and y are relative to the parent, which is the frame once the window is
    // managed. So the position comes from translating to the root, and only the size comes from
    // the geometry.
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, Window), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, Window, Root(c), 0, 0), nullptr);
    // Without both replies, such as for a destroyed window, Client stays an empty QRect.
    if (g && t)
        w.Client = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(g);
    free(t);
    // left, right, top, bottom
    const QList<quint32> extents = Property(c, Window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    w.Framed = extents.size() == 4;
    // The extents run left, right, top, bottom. A client at (100,50) 400×300 with extents
    // {2,2,24,2} gives a frame at (98,26) 404×326.
    w.Frame = w.Framed ? w.Client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]))
                       : w.Client;
    // Each atom name costs one more round trip.
    for (quint32 atom : Property(c, Window, "_NET_WM_STATE", XCB_ATOM_ATOM))
        w.States << AtomName(c, atom);
    const QList<quint32> owner = Property(c, Window, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    // 0 when the window is not transient for another.
    w.TransientFor = owner.isEmpty() ? 0 : owner[0];
    return w;
}

bool XViewable(unsigned Window)
{
    xcb_connection_t* c = Connection();
    xcb_get_window_attributes_reply_t* r =
        c ? xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, Window), nullptr) : nullptr;
    // VIEWABLE needs the window and every ancestor mapped. Unmapped, unviewable, or no reply (a
    // destroyed window) all give false.
    const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    free(r);
    return viewable;
}

QList<unsigned> XStacking()
{
    xcb_connection_t* c = Connection();
    QList<unsigned> windows;
    if (c)
        for (quint32 w : Property(c, Root(c), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW))
            windows << w;
    return windows;
}

bool XAbove(unsigned Upper, unsigned Lower)
{
    const QList<unsigned> stack = XStacking();
    const qsizetype lower = stack.indexOf(Lower);
    // Both must be listed: if Upper is missing its index is -1, never above lower. With the stack
    // [a, b, c], XAbove(c, a) is true and XAbove(a, c) is false.
    return lower >= 0 && stack.indexOf(Upper) > lower;
}

void XSettle()
{
    // Events first, then a round trip that flushes the requests they made
    // and brings what the server sent before it, then those events.
    QGuiApplication::sync();
}

bool XManagerSync()
{
    XSettle();
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    // A window of ours, never shown, whose frame the manager is asked to
    // tell: it answers once it has handled all that came before.
    const xcb_window_t probe = NewProbe(c);
    // The probe is never mapped. WaitFor processes the application's events meanwhile, for up to 5
    // s, and the probe is destroyed either way.
    SendToRoot(c, probe, "_NET_REQUEST_FRAME_EXTENTS", {0, 0, 0, 0, 0});
    const bool answered =
        WaitFor([&] { return Property(c, probe, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).size() == 4; });
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answered;
}

void XMoveWindow(unsigned Window, int Left, int Top)
{
    XSettle();
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    // Sent from the tests' connection, so for a managed window the server redirects it to the
    // manager as a configure request. A negative coordinate keeps its two's-complement bits, so
    // -10 still reaches the server as -10.
    const quint32 values[] = {quint32(Left), quint32(Top)};
    xcb_configure_window(c, Window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

void XIconify(unsigned Window)
{
    XSettle();
    xcb_connection_t* c = Connection();
    // The ICCCM asks for the state as the first data item.
    if (c)
        SendToRoot(c, Window, "WM_CHANGE_STATE", {XCB_ICCCM_WM_STATE_ICONIC, 0, 0, 0, 0});
}

void XActivate(unsigned Window)
{
    XSettle();
    xcb_connection_t* c = Connection();
    if (c)
        SendToRoot(c, Window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0, 0, 0});
}

void XClose(unsigned Window)
{
    XSettle();
    xcb_connection_t* c = Connection();
    if (c)
        SendToRoot(c, Window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2, 0, 0, 0});
}

unsigned XActiveWindow()
{
    xcb_connection_t* c = Connection();
    const QList<quint32> active = c ? Property(c, Root(c), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW) : QList<quint32>();
    // 0 without a connection, or when the root has no _NET_ACTIVE_WINDOW.
    return active.isEmpty() ? 0 : active[0];
}

bool XActiveForBoth(const QWidget* Window)
{
    // The program's side is checked first, so winId() is read only for the window Qt already takes
    // as active.
    return QApplication::activeWindow() == Window && XActiveWindow() == unsigned(Window->winId());
}

std::string XActiveWindows()
{
    const QWidget* active = QApplication::activeWindow();
    const auto name = [](const QWidget* W) {
        return W ? std::to_string(unsigned(W->winId())) + " \"" + W->windowTitle().toStdString() + "\""
                 : std::string("none");
    };
    // For example, "active for the window manager: 123, for the program: 123 \"Main\"", or "none"
    // when the program has no active window.
    return "active for the window manager: " + std::to_string(XActiveWindow()) + ", for the program: " + name(active);
}

bool XActivationSettled()
{
    // Its result is not used: the wait below decides. It is false when, within 5 s, the program
    // has no active window or the two still differ.
    XManagerSync();
    return WaitFor([] {
        const QWidget* active = QApplication::activeWindow();
        return active && XActiveForBoth(active);
    });
}

namespace {

// The first key that gives Keysym unshifted; 0 when the keyboard has none.
xcb_keycode_t KeycodeOf(xcb_connection_t* C, unsigned Keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(C);
    // Covers every keycode from the setup's minimum to its maximum. The mapping returns
    // keysyms_per_keycode symbols for each code.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        C, xcb_get_keyboard_mapping(C, setup->min_keycode, uint8_t(count)), nullptr);
    xcb_keycode_t code = 0;
    if (map) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        for (int i = 0; i < count && !code; ++i)
            if (syms[i * map->keysyms_per_keycode] == Keysym)
                code = xcb_keycode_t(setup->min_keycode + i);
    }
    free(map);
    return code;
}

void FakeKey(xcb_connection_t* C, uint8_t Type, xcb_keycode_t Code)
{
    // The fake event goes at the current server time, to no particular root, with no delay.
    xcb_test_fake_input(C, Type, Code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
}

} // namespace

void XKeyClick(unsigned Keysym, const QList<unsigned>& Modifiers)
{
    XSettle();
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    QList<xcb_keycode_t> held;
    for (unsigned modifier : Modifiers)
        held << KeycodeOf(c, modifier);
    const xcb_keycode_t key = KeycodeOf(c, Keysym);
    // Modifiers go down in the order given and come up in reverse, around the key's press and
    // release.
    for (xcb_keycode_t code : std::as_const(held))
        FakeKey(c, XCB_KEY_PRESS, code);
    FakeKey(c, XCB_KEY_PRESS, key);
    FakeKey(c, XCB_KEY_RELEASE, key);
    for (auto code = held.rbegin(); code != held.rend(); ++code)
        FakeKey(c, XCB_KEY_RELEASE, *code);
    // A round trip: the server has taken the fake events before this returns. The application
    // still has to read them.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

QStringList XAllowedActions(unsigned Window)
{
    QStringList actions;
    xcb_connection_t* c = Connection();
    if (c)
        for (quint32 atom : Property(c, Window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM))
            actions << AtomName(c, atom).remove(QLatin1String("_NET_WM_ACTION_"));
    return actions;
}

TXForeignWindow::TXForeignWindow(const QRect& Bounds)
{
    XSettle();
    // A connection of its own makes the window another client's. XSettle first, so what the
    // application still owed reaches the server before this window appears.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    FConnection = c;
    // On a failed connection FWindow stays 0, and the destructor only disconnects.
    if (xcb_connection_has_error(c))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    FWindow = xcb_generate_id(c);
    const quint32 values[] = {screen->white_pixel};
    // Bounds must fit the protocol's 16-bit fields. The white background makes the window draw
    // something.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, FWindow, screen->root, int16_t(Bounds.x()), int16_t(Bounds.y()),
                      uint16_t(Bounds.width()), uint16_t(Bounds.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(c, FWindow);
    xcb_flush(c);
}

TXForeignWindow::~TXForeignWindow()
{
    auto* c = static_cast<xcb_connection_t*>(FConnection);
    if (FWindow)
        xcb_destroy_window(c, FWindow);
    xcb_disconnect(c);
}

TXFrameTrail::TXFrameTrail()
{
    // Events are selected at construction, so every frame created, moved or mapped from then on is
    // queued on this connection until FramePlaces reads it.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    FConnection = c;
    if (xcb_connection_has_error(c))
        return;
    // Frames are children of the root: their moves and maps come here.
    const quint32 mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, Root(c), XCB_CW_EVENT_MASK, mask);
    // A round trip, so the selection is in effect before the constructor returns.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

TXFrameTrail::~TXFrameTrail()
{
    xcb_disconnect(static_cast<xcb_connection_t*>(FConnection));
}

QList<QPoint> TXFrameTrail::FramePlaces(unsigned Window)
{
    auto* c = static_cast<xcb_connection_t*>(FConnection);
    if (xcb_connection_has_error(c))
        return {};
    // A round trip: every event the server sent before it is here then.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // Notices are kept in FEvents across calls, so each call sees the whole trail since
    // construction. The top bit of response_type only marks a sent event and is masked off.
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* n = reinterpret_cast<const xcb_create_notify_event_t*>(e);
            FEvents.append({false, n->window, QPoint(n->x, n->y)});
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* n = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
            FEvents.append({false, n->window, QPoint(n->x, n->y)});
        } else if (type == XCB_MAP_NOTIFY) {
            FEvents.append({true, reinterpret_cast<const xcb_map_notify_event_t*>(e)->window, {}});
        }
        free(e);
    }
    // The frame: the client's ancestor that is a child of the root (kwin
    // puts a window of its own between the two).
    xcb_window_t frame = Window;
    // Walks up until the parent is the root. If the first query fails, the frame stays Window
    // itself.
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
        const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        const bool top = !tree || parent == tree->root || parent == XCB_WINDOW_NONE;
        free(tree);
        if (top)
            break;
        frame = parent;
    }
    // The frame window can reach past the frame a person sees, by borders
    // that only take the mouse (metacity's do): where it stands is moved by
    // them to where the frame shows.
    QPoint border;
    xcb_translate_coordinates_reply_t* inFrame =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, Window, frame, 0, 0), nullptr);
    const QList<quint32> extents = Property(c, Window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    // The client's offset inside the frame window, less the visible left and top extents. A client
    // at (10,30) inside its frame window with extents left 2 and top 24 gives a border of (8,6).
    if (inFrame && extents.size() == 4)
        border = QPoint(inFrame->dst_x - int(extents[0]), inFrame->dst_y - int(extents[2]));
    free(inFrame);
    QList<QPoint> places;
    bool shown = false;
    QPoint place;
    // Places before the first map only update the current place. The map itself adds that place,
    // and consecutive repeats are dropped. Create at (0,0), configure to (100,80), map, configure
    // to (100,80), configure to (300,200) lists (100,80) and (300,200), each plus the border.
    for (const TNotice& e : std::as_const(FEvents)) {
        if (e.Window != frame)
            continue;
        if (e.Mapped)
            shown = true;
        else
            place = e.Place + border;
        if (shown && (places.isEmpty() || places.last() != place))
            places << place;
    }
    return places;
}

bool WaitFor(const std::function<bool()>& Done, int TimeoutMs)
{
    QDeadlineTimer deadline(TimeoutMs);
    // Done is checked first, so a condition that already holds returns at once. Between checks it
    // handles up to 20 ms of events, then sleeps 10 ms.
    while (!Done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

TModalSeen SeenWhileModal(const std::function<void()>& Open, const std::function<void()>& Inside)
{
    TModalSeen seen;
    // The posted call runs from inside the modal loop that Open starts, with seen captured by
    // reference, before Open returns.
    QTimer::singleShot(0, qApp, [&] {
        QWidget* dialog = nullptr;
        // Up to 5 s for a modal widget that is framed, viewable and has allowed actions. dialog
        // holds the last widget seen, even when the wait times out.
        const bool framed = WaitFor([&] {
            dialog = QApplication::activeModalWidget();
            const unsigned id = dialog ? unsigned(dialog->winId()) : 0;
            return dialog && XWindowOf(id).Framed && XViewable(id) && !XAllowedActions(id).isEmpty();
        });
        // With no modal widget there is nothing to close: the call returns and seen stays empty.
        if (!dialog)
            return;
        const unsigned id = unsigned(dialog->winId());
        // A dialog that never met the condition still has Inside run and is closed, but leaves
        // seen empty.
        if (framed)
            seen = {XWindowOf(id).TransientFor, dialog->windowTitle(), XAllowedActions(id)};
        if (Inside)
            Inside();
        // The manager is finished with the dialog before it goes; closing it ends Open's modal
        // loop.
        XManagerSync();
        dialog->close();
    });
    Open();
    return seen;
}

} // namespace classlib::test
