// The buttons the window manager puts on a frame: a tool window and a
// message box have a close box only, so a narrow tool window's title fits.

#include "classlib/controls/dialogs.h"
#include "classlib/controls/form.h"

#include "classlib/tests/windowsystem/xsession.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace classlib {
namespace {

using namespace test;

unsigned Id(const QWidget& Window)
{
    return unsigned(Window.winId());
}

// The allowed actions once the window is framed.
QStringList ActionsOf(const QWidget& Window)
{
    WaitFor([&] { return XWindowOf(Id(Window)).Framed && !XAllowedActions(Id(Window)).isEmpty(); });
    return XAllowedActions(Id(Window));
}

bool Minimises(const QStringList& Actions)
{
    return Actions.contains("MINIMIZE");
}

bool Maximises(const QStringList& Actions)
{
    return Actions.contains("MAXIMIZE_HORZ") || Actions.contains("MAXIMIZE_VERT");
}

TEST(FrameButtons, AToolWindowHasACloseBoxOnly)
{
    QX_REQUIRE_X_SESSION();
    TForm main(nullptr);
    main.SetBounds(100, 100, 600, 500);
    main.Show();
    static const struct {
        const char* Name;
        TBorderStyle Border;
        bool Owned;
        bool OnTop;
    } cases[] = {
        {"sizeable tool window of the main window", bsSizeToolWin, true, true},
        {"fixed tool window of the main window", bsToolWindow, true, true},
        {"tool window of none", bsSizeToolWin, false, true},
        {"tool window of the main window, not on top", bsSizeToolWin, true, false},
        {"fixed tool window of none, not on top", bsToolWindow, false, false},
    };
    const auto closeBoxOnly = [](const QStringList& Actions) {
        return !Minimises(Actions) && !Maximises(Actions) && Actions.contains("CLOSE") && Actions.contains("MOVE");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm tool(nullptr);
        tool.SetBorderStyle(c.Border);
        tool.SetFormStyle(c.OnTop ? fsStayOnTop : fsNormal);
        if (c.Owned)
            tool.Widget()->setParent(main.Widget(), tool.Widget()->windowFlags());
        tool.SetBounds(720, 120, 301, 386);
        tool.Show();
        const QStringList actions = ActionsOf(*tool.Widget());
        EXPECT_TRUE(closeBoxOnly(actions)) << actions.join(' ').toStdString();
        EXPECT_EQ(actions.contains("RESIZE"), c.Border == bsSizeToolWin);
        if (!c.Owned || !c.OnTop)
            continue;
        // Off the top and back on it, a close box only all the same.
        for (const TFormStyle style : {fsNormal, fsStayOnTop}) {
            tool.SetFormStyle(style);
            EXPECT_TRUE(WaitFor([&] {
                return XWindowOf(Id(*tool.Widget())).Framed && closeBoxOnly(XAllowedActions(Id(*tool.Widget())));
            })) << XAllowedActions(Id(*tool.Widget())).join(' ').toStdString();
        }
    }
    // Any other window keeps both buttons.
    TForm other(nullptr);
    other.SetBounds(200, 150, 400, 300);
    other.Show();
    const QStringList actions = ActionsOf(*other.Widget());
    EXPECT_TRUE(Minimises(actions) && Maximises(actions)) << actions.join(' ').toStdString();
}

TEST(FrameButtons, ANarrowToolWindowShowsItsWholeTitle)
{
    QX_REQUIRE_X_SESSION();
    // The align palette's window: its client area is 160 pixels wide.
    TForm palette(nullptr);
    palette.SetBorderStyle(bsToolWindow);
    palette.SetFormStyle(fsStayOnTop);
    palette.SetCaption(QStringLiteral("Align/Size"));
    palette.SetBounds(300, 200, 160, 104);
    palette.Show();
    ASSERT_TRUE(WaitFor([&] { return XTitleWidth(Id(*palette.Widget())) > 0; }));
    // The window manager's title font: sans, bold, 8 points at 96 dots an inch.
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setPixelSize(11);
    EXPECT_GE(XTitleWidth(Id(*palette.Widget())), QFontMetrics(font).horizontalAdvance(palette.Caption()));
}

// Runs Modal, which shows a window modally, and answers: the actions the
// window manager allowed on that window.
QStringList ActionsWhileModal(const std::function<void()>& Modal)
{
    QStringList actions;
    // Looked at from inside the window's loop, then closed.
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !XWindowOf(Id(*window)).Framed || XAllowedActions(Id(*window)).isEmpty())
            return;
        look.stop();
        actions = XAllowedActions(Id(*window));
        window->close();
    });
    look.start();
    Modal();
    return actions;
}

TEST(FrameButtons, AMessageBoxHasACloseBoxOnly)
{
    QX_REQUIRE_X_SESSION();
    const QStringList actions =
        ActionsWhileModal([] { MessageDlg(QStringLiteral("Delete?"), mtConfirmation, {mbYes, mbNo}); });
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_FALSE(Maximises(actions)) << actions.join(' ').toStdString();
    EXPECT_FALSE(Minimises(actions)) << actions.join(' ').toStdString();
    EXPECT_TRUE(actions.contains("CLOSE"));
}

TEST(FrameButtons, AModalToolWindowHasACloseBoxOnly)
{
    QX_REQUIRE_X_SESSION();
    TForm main(nullptr);
    main.SetBounds(100, 100, 600, 500);
    main.Show();
    TForm tool(nullptr);
    tool.SetBorderStyle(bsSizeToolWin);
    tool.SetBounds(720, 120, 351, 267);
    const QStringList actions = ActionsWhileModal([&] { tool.ShowModal(); });
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_FALSE(Maximises(actions)) << actions.join(' ').toStdString();
    EXPECT_FALSE(Minimises(actions)) << actions.join(' ').toStdString();
    EXPECT_TRUE(actions.contains("RESIZE"));
}

} // namespace
} // namespace classlib
