// The host's end as the program runs it: File > Exit, the main window's
// close box and the window system's close (what the window manager sends
// for the close box and Alt+F4) take the one path of the main window's
// close, and the event loop ends with status 0; a cancelled save question
// keeps it running.

#include "ide/host/hostinspector.h"
#include "ide/host/hostform.h"
#include "ide/host/hostmain.h"
#include "ide/host/mainwindow.h"

#include "classlib/controls/menus.h"
#include "classlib/controls/modalresponder.h"
#include "classlib/tests/tempconfig.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace classlib;
using namespace idehost;

namespace {

struct TWayToClose {
    const char* Name;
    std::function<void(THostMainWindow&)> Close;
};

const TWayToClose WaysToClose[] = {
    {"File > Exit", [](THostMainWindow& Main) { As<TMenuItem>(Main.FindComponent(QStringLiteral("mmiExit")))->Click(); }},
    {"close box", [](THostMainWindow& Main) { Main.Widget()->close(); }},
    {"window system's close", [](THostMainWindow& Main) { Main.Widget()->windowHandle()->close(); }},
};

// The host's event loop, with Steps run from inside it one after another;
// a guard ends a loop that nothing else ends, with a status no host gives.
int RunHostWith(THostMainWindow& Main, const std::vector<std::function<void()>>& Steps)
{
    int delay = 0;
    for (const auto& step : Steps) QTimer::singleShot(delay++, qApp, step);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    return RunHost(Main, QString());
}

TEST(HostEnd, EveryWayOfClosingTheMainWindowEndsTheLoopWithStatusZero)
{
    for (const TWayToClose& way : WaysToClose) {
        SCOPED_TRACE(way.Name);
        const test::TTempConfig config;
        THostMainWindow main(nullptr, QStringLiteral("no-package"));
        main.Show();
        TModalScript script;
        EXPECT_EQ(RunHostWith(main, {[&] { way.Close(main); }}), 0);
        EXPECT_TRUE(main.Ended());
        // Its windows go with it.
        EXPECT_FALSE(main.Widget()->isVisible());
        EXPECT_FALSE(main.DesignForm()->Widget()->isVisible());
        EXPECT_FALSE(main.Inspector()->Widget()->isVisible());
        // An unchanged form asks nothing.
        EXPECT_TRUE(script.Requests().empty());
    }
}

TEST(HostEnd, CancelledSaveQuestionKeepsTheLoopRunningUntilTheNextClose)
{
    for (const TWayToClose& way : WaysToClose) {
        SCOPED_TRACE(way.Name);
        const test::TTempConfig config;
        THostMainWindow main(nullptr, QStringLiteral("no-package"));
        main.Show();
        main.Drop(QStringLiteral("TQXReport"));
        TModalScript script;
        script.Answer(mrCancel).Answer(mrNo);
        bool openAfterCancel = false;
        const int status = RunHostWith(main, {[&] { way.Close(main); },
                                              [&] {
                                                  openAfterCancel = !main.Ended() && main.Widget()->isVisible() &&
                                                                    main.DesignForm()->Widget()->isVisible() &&
                                                                    main.Caption().endsWith(QStringLiteral(" *"));
                                                  way.Close(main);
                                              }});
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(openAfterCancel);
        ASSERT_EQ(script.Requests().size(), 2u);
        EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Do you want to save changes to Form1?"));
        EXPECT_EQ(script.Requests()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
        EXPECT_TRUE(main.Ended());
    }
}

} // namespace
