// The programs in a Wayland desktop session: each runs on the X display the
// session offers, where its windows can be placed and kept on top, unless
// the user names a platform, and on Wayland where no X display is reached.

#include "cmake/waylandsession/sessions.h"
#include "cmake/waylandsession/westonsession.h"

#include "classlib/tests/windowsystem/xsession.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

namespace sessiontest {
namespace {

using classlib::test::WaitWhileRunning;
using classlib::test::XStacking;
using classlib::test::XViewable;

struct TProgram {
    const char* Name;
    const char* Path;
    // The demo reads its data from the current folder.
    const char* WorkingDir;
};

const TProgram Programs[] = {
    {"qxdesigner", QX_DESIGNER_PROGRAM, nullptr},
    {"qxidehost", QX_IDEHOST_PROGRAM, nullptr},
    {"inidemo", QX_DEMO_PROGRAM, QX_DEMO_DATA},
};

void PrintTo(const TProgram& Program, std::ostream* Out)
{
    *Out << Program.Name;
}

enum class TDisplay { Session, Unreachable, None };
enum class TWindowSystem { X, Wayland };

struct TStart {
    const char* Name;
    TDisplay Display;
    const char* Platform;  // QT_QPA_PLATFORM; null when unset
    TWindowSystem Expected;
};

void PrintTo(const TStart& Start, std::ostream* Out)
{
    *Out << Start.Name;
}

const TStart Starts[] = {
    {"XDisplayOffered", TDisplay::Session, nullptr, TWindowSystem::X},
    {"WaylandAsked", TDisplay::Session, "wayland", TWindowSystem::Wayland},
    {"NoXDisplay", TDisplay::None, nullptr, TWindowSystem::Wayland},
    {"XDisplayUnreachable", TDisplay::Unreachable, nullptr, TWindowSystem::Wayland},
};

// Generous for a program built with the sanitizers on a busy machine;
// a window that never comes fails the test when it ends.
constexpr int WindowTimeoutMs = 120000;

bool WaylandPlugInInstalled()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

// A window of the program shows on the session's X display: no other
// client has one there.
bool ShowsOnX()
{
    for (unsigned window : XStacking())
        if (XViewable(window))
            return true;
    return false;
}

// The client's Wayland log (WAYLAND_DEBUG=client) shows a top-level window
// made and a buffer drawn into its surface.
bool DrewOnWayland(const QString& Log)
{
    static const QRegularExpression toplevel(
        QStringLiteral(R"(get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\))"));
    for (auto made = toplevel.globalMatch(Log); made.hasNext();) {
        const QRegularExpressionMatch surface = made.next();
        const qsizetype asked =
            Log.indexOf(QStringLiteral("xdg_surface@%1.get_toplevel(").arg(surface.captured(1)), surface.capturedEnd());
        if (asked >= 0 && Log.indexOf(QStringLiteral("wl_surface@%1.attach(wl_buffer@").arg(surface.captured(2)), asked) >= 0)
            return true;
    }
    return false;
}

bool MadeAWaylandWindow(const QString& Log)
{
    return Log.contains(QLatin1String(".get_toplevel("));
}

QString ReadAll(const QString& FileName)
{
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// The last Count lines the program wrote itself, without the Wayland log's.
QString LastOwnLines(const QString& Text, int Count)
{
    static const QRegularExpression protocol(QStringLiteral(R"(^\[\d+\.\d+\] )"));
    QStringList lines = Text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& Line) { return protocol.match(Line).hasMatch(); });
    return lines.mid(std::max<qsizetype>(0, lines.size() - Count)).join(QLatin1Char('\n'));
}

class WaylandSession : public ::testing::TestWithParam<std::tuple<TProgram, TStart>> {
protected:
    void SetUp() override
    {
        const classlib::test::TXSession* x = XDisplay();
        if (!x || !x->Running())
            GTEST_SKIP() << "no X server with a window manager: " << (x ? x->Failure().toStdString() : "");
        if (!WaylandPlugInInstalled())
            GTEST_SKIP() << "Qt's Wayland plug-in is not installed (qt6-wayland)";
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
            GTEST_SKIP() << "weston is not installed";
        const TWestonSession* weston = Compositor();
        ASSERT_TRUE(weston && weston->Running()) << (weston ? weston->Failure().toStdString() : "");
        // The program of a test before in this process has left the display.
        ASSERT_TRUE(WaitWhileRunning([] { return XStacking().isEmpty(); }, 10000))
            << "windows of another program stay on the X display";
        ASSERT_TRUE(FHome.isValid());
    }

    // Starts the program as a Wayland session does, with what Start sets.
    void Start(const TProgram& Program, const TStart& Start)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The test runs offscreen: the program must not.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Compositor()->RuntimeDir());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), TWestonSession::SocketName());
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
        if (Start.Display == TDisplay::Session)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(XDisplay()->DisplayName()));
        else if (Start.Display == TDisplay::Unreachable)
            // A server's socket path where no server listens.
            environment.insert(QStringLiteral("DISPLAY"), FHome.filePath(QStringLiteral("no-server")) + QStringLiteral(":0"));
        if (Start.Platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(Start.Platform));

        FProgram.setProcessEnvironment(environment);
        if (Program.WorkingDir)
            FProgram.setWorkingDirectory(QString::fromLatin1(Program.WorkingDir));
        FProgram.setStandardOutputFile(QProcess::nullDevice());
        FProgram.setStandardErrorFile(ErrorLog());
        classlib::test::DieWithParent(FProgram);
        FProgram.start(QString::fromLatin1(Program.Path), {});
    }

    void TearDown() override
    {
        if (FProgram.state() != QProcess::NotRunning) {
            FProgram.kill();
            FProgram.waitForFinished(10000);
        }
    }

    QString ErrorLog() const { return FHome.filePath(QStringLiteral("stderr.log")); }

    // How the program ended, or that it still runs, and what it said last.
    std::string Outcome() const
    {
        QString state = QStringLiteral("still running");
        if (FProgram.state() == QProcess::NotRunning)
            state = FProgram.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                 : QStringLiteral("ended with %1").arg(FProgram.exitCode());
        return (state + QStringLiteral("; its error output ends:\n") + LastOwnLines(ReadAll(ErrorLog()), 30)).toStdString();
    }

    QTemporaryDir FHome;
    // Declared after the folder it writes into: it is killed, and waited
    // for, before the folder goes.
    QProcess FProgram;
};

TEST_P(WaylandSession, ProgramShowsItsWindowsOnTheChosenWindowSystem)
{
    const auto& [program, start] = GetParam();
    Start(program, start);
    ASSERT_TRUE(FProgram.waitForStarted(30000)) << FProgram.errorString().toStdString();
    // A window on either system ends the wait: one on the wrong system
    // fails at once.
    ASSERT_TRUE(WaitWhileRunning([&] { return ShowsOnX() || DrewOnWayland(ReadAll(ErrorLog())); }, WindowTimeoutMs, &FProgram))
        << program.Name << " showed no window: " << Outcome();
    const QString log = ReadAll(ErrorLog());
    if (start.Expected == TWindowSystem::X) {
        EXPECT_TRUE(ShowsOnX()) << program.Name << " runs on Wayland, not on X";
        EXPECT_FALSE(MadeAWaylandWindow(log)) << program.Name << " made a Wayland window too";
    } else {
        EXPECT_TRUE(DrewOnWayland(log)) << program.Name << " runs on X, not on Wayland";
        EXPECT_TRUE(XStacking().isEmpty()) << program.Name << " showed a window on X too";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, WaylandSession, ::testing::Combine(::testing::ValuesIn(Programs), ::testing::ValuesIn(Starts)),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param).Name) + "_" + std::get<1>(Info.param).Name;
                         });

} // namespace
} // namespace sessiontest
