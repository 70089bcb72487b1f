// What the window manager lets a person do with each kind of window the
// program opens: move and close it, and size it where it is sizeable. Where
// the manager follows the windows' hints, tool windows, message boxes and
// dialogs offer neither minimise nor maximise: their frames have the system
// menu and the close box only.

#include "classlib/controls/dialogs.h"
#include "classlib/controls/filedialogs.h"
#include "classlib/controls/form.h"

#include "classlib/tests/windowsystem/xsession.h"

#include <QDir>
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

// The actions once the window is framed (shown anew after a change of
// kind); the manager is done with the window then, so the test may close it.
QStringList ActionsOnceFramed(const QWidget& Window)
{
    WaitFor([&] {
        return XViewable(Id(Window)) && XWindowOf(Id(Window)).Framed && !XAllowedActions(Id(Window)).isEmpty();
    });
    XManagerSync();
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

// What a person may do with a window whose frame has Buttons.
enum class TButtons { CloseBoxOnly, All };

void ExpectAllowed(const QStringList& Actions, bool Sizeable, TButtons Buttons)
{
    const std::string shown = Actions.join(' ').toStdString();
    EXPECT_TRUE(Actions.contains("MOVE")) << shown;
    EXPECT_TRUE(Actions.contains("CLOSE")) << shown;
    EXPECT_EQ(Actions.contains("RESIZE"), Sizeable) << shown;
    if (Buttons == TButtons::All) {
        EXPECT_TRUE(Minimises(Actions) && Maximises(Actions)) << shown;
    } else if (XSession()->HonoursButtonHints()) {
        EXPECT_FALSE(Minimises(Actions)) << shown;
        EXPECT_FALSE(Maximises(Actions)) << shown;
    }
}

std::unique_ptr<TForm> ToolWindow(TBorderStyle Border, TFormStyle Style, TForm* Owner)
{
    auto tool = std::make_unique<TForm>(nullptr);
    tool->SetBorderStyle(Border);
    tool->SetFormStyle(Style);
    if (Owner)
        tool->Widget()->setParent(Owner->Widget(), tool->Widget()->windowFlags());
    tool->SetBounds(720, 120, 301, 386);
    return tool;
}

TEST(WindowActions, AToolWindowIsMovedSizedAndClosedButNotMinimisedOrMaximised)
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TForm> tool = ToolWindow(c.Border, c.OnTop ? fsStayOnTop : fsNormal, c.Owned ? &main : nullptr);
        tool->Show();
        const bool sizeable = c.Border == bsSizeToolWin;
        ExpectAllowed(ActionsOnceFramed(*tool->Widget()), sizeable, TButtons::CloseBoxOnly);
        if (!c.Owned || !c.OnTop)
            continue;
        // Off the top and back on it: the window comes back as it was.
        for (const TFormStyle style : {fsNormal, fsStayOnTop}) {
            SCOPED_TRACE(style == fsNormal ? "taken off the top" : "put on top again");
            tool->SetFormStyle(style);
            ExpectAllowed(ActionsOnceFramed(*tool->Widget()), sizeable, TButtons::CloseBoxOnly);
        }
    }
    // A main window keeps both buttons.
    ExpectAllowed(ActionsOnceFramed(*main.Widget()), true, TButtons::All);
}

TEST(WindowActions, ADialogIsMovedAndClosedAndSizedWhereItIsSizeable)
{
    QX_REQUIRE_X_SESSION();
    TForm main(nullptr);
    main.SetBounds(100, 100, 600, 500);
    main.Show();
    TForm dialog(nullptr);
    dialog.SetBorderStyle(bsDialog);
    dialog.SetBounds(300, 200, 320, 200);
    TForm tool(nullptr);
    tool.SetBorderStyle(bsSizeToolWin);
    tool.SetBounds(720, 120, 351, 267);
    TOpenDialog open(nullptr);
    open.SetInitialDir(QDir::tempPath());
    const struct {
        const char* Name;
        std::function<void()> Modal;
        bool Sizeable;
    } cases[] = {
        {"message box", [] { MessageDlg(QStringLiteral("Delete?"), mtConfirmation, {mbYes, mbNo}); }, false},
        {"form shown modally", [&] { dialog.ShowModal(); }, false},
        {"tool window shown modally", [&] { tool.ShowModal(); }, true},
        {"file dialog", [&] { open.Execute(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList actions = SeenWhileModal(c.Modal).Actions;
        ASSERT_FALSE(actions.isEmpty());
        ExpectAllowed(actions, c.Sizeable, TButtons::CloseBoxOnly);
    }
}

} // namespace
} // namespace classlib
