// Windows under a real window manager, which frames them: they come back
// exactly where they were left, keep their title bar on the screen, and a
// tool window stays above its own main window only.

#include "classlib/controls/form.h"
#include "classlib/controls/misc.h"
#include "classlib/system/registry.h"

#include "classlib/tests/tempconfig.h"
#include "classlib/tests/windowsystem/xsession.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace classlib {
namespace {

using namespace test;

const QString Key = QStringLiteral("\\Software\\Vorn\\Tessary\\1.12\\Inspector");

// The windows a program places: its main window, tool windows that belong
// to it or to none, dialogs.
enum class TKind { Main, OwnedTool, Tool, Dialog };

const char* NameOf(TKind Kind)
{
    static const char* const names[] = {"main window", "tool window of the main window", "tool window",
                                        "dialog"};
    return names[int(Kind)];
}

std::unique_ptr<TForm> MakeWindow(TKind Kind, TForm* Owner)
{
    auto form = std::make_unique<TForm>(nullptr);
    if (Kind == TKind::OwnedTool || Kind == TKind::Tool) {
        form->SetBorderStyle(bsSizeToolWin);
        form->SetFormStyle(fsStayOnTop);
    } else if (Kind == TKind::Dialog) {
        form->SetBorderStyle(bsDialog);
    }
    if (Kind == TKind::OwnedTool)
        form->Widget()->setParent(Owner->Widget(), form->Widget()->windowFlags());
    form->SetBounds(form->Left(), form->Top(), 301, 386);
    return form;
}

unsigned Id(const TForm& Form)
{
    return unsigned(Form.Widget()->winId());
}

// Where the window manager has the window's frame once it is framed and
// at Expected (or when waiting is over).
QPoint FrameOf(const TForm& Form, QPoint Expected = {})
{
    WaitFor([&] {
        const TXWindow w = XWindowOf(Id(Form));
        return w.Framed && w.Frame.topLeft() == Expected;
    });
    return XWindowOf(Id(Form)).Frame.topLeft();
}

void Store(int Left, int Top)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    reg.WriteBool("Visible", true);
    reg.WriteInteger("Window State", 0);
    reg.WriteInteger("Left", Left);
    reg.WriteInteger("Top", Top);
    reg.WriteInteger("Width", 301);
    reg.WriteInteger("Height", 386);
}

QPoint Stored()
{
    TRegistry reg;
    reg.OpenKey(Key, true);
    return {reg.ReadInteger("Left"), reg.ReadInteger("Top")};
}

void Load(TForm& Form)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    LoadWindowPos(&Form, &reg, false);
}

void Save(TForm& Form)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    SaveWindowPos(&Form, &reg);
}

TEST(FramedWindow, ComesBackWhereItWasLeftSessionAfterSession)
{
    QX_REQUIRE_X_SESSION();
    for (TKind kind : {TKind::Main, TKind::OwnedTool, TKind::Tool, TKind::Dialog}) {
        SCOPED_TRACE(NameOf(kind));
        const TTempConfig config;
        Store(879, 244);
        for (int session = 1; session <= 4; ++session) {
            SCOPED_TRACE(session);
            TForm owner(nullptr);
            owner.SetBounds(40, 40, 400, 300);
            owner.Show();
            const std::unique_ptr<TForm> form = MakeWindow(kind, &owner);
            Load(*form);
            EXPECT_EQ(FrameOf(*form, {879, 244}), QPoint(879, 244));
            Save(*form);
            EXPECT_EQ(Stored(), QPoint(879, 244));
        }
    }
}

TEST(FramedWindow, PlacedWhileShownOrHiddenItsFrameGoesThere)
{
    QX_REQUIRE_X_SESSION();
    TForm owner(nullptr);
    owner.SetBounds(40, 40, 400, 300);
    owner.Show();
    for (TKind kind : {TKind::Main, TKind::OwnedTool}) {
        SCOPED_TRACE(NameOf(kind));
        const std::unique_ptr<TForm> form = MakeWindow(kind, &owner);
        form->SetBounds(100, 120, 301, 386);
        form->Show();
        // Moved at once, before the window manager framed it.
        form->SetBounds(300, 200, 301, 386);
        EXPECT_EQ(FrameOf(*form, {300, 200}), QPoint(300, 200));
        form->SetBounds(310, 210, 301, 386);
        EXPECT_EQ(FrameOf(*form, {310, 210}), QPoint(310, 210));
        // Placed while hidden, shown again.
        form->Hide();
        ASSERT_TRUE(WaitFor([&] { return !XViewable(Id(*form)); }));
        form->SetBounds(500, 400, 301, 386);
        form->Show();
        EXPECT_EQ(FrameOf(*form, {500, 400}), QPoint(500, 400));
        EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(500, 400));
    }
}

TEST(FramedWindow, MovedRightAfterShowingItGoesThereInOneMove)
{
    QX_REQUIRE_X_SESSION();
    TForm owner(nullptr);
    owner.SetBounds(40, 40, 400, 300);
    owner.Show();
    for (TKind kind : {TKind::Main, TKind::OwnedTool}) {
        SCOPED_TRACE(NameOf(kind));
        TXFrameTrail trail;
        const std::unique_ptr<TForm> form = MakeWindow(kind, &owner);
        form->SetBounds(100, 120, 301, 386);
        form->Show();
        // Before the window manager framed it, however soon that is.
        form->SetBounds(300, 200, 301, 386);
        EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(300, 200));
        ASSERT_EQ(FrameOf(*form, {300, 200}), QPoint(300, 200));
        // Where it was shown, then where it was moved: never anywhere else.
        const QList<QPoint> places = trail.FramePlaces(Id(*form));
        ASSERT_FALSE(places.isEmpty());
        EXPECT_EQ(places.last(), QPoint(300, 200));
        for (const QPoint& place : places)
            EXPECT_TRUE(place == QPoint(100, 120) || place == QPoint(300, 200))
                << "the frame stood at " << place.x() << "," << place.y();
        EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(300, 200));
    }
}

TEST(FramedWindow, ChangedToAnotherKindItsFrameStaysWhereItWas)
{
    QX_REQUIRE_X_SESSION();
    // Each kind may have a frame of its own size (metacity's utility and
    // normal title bars differ).
    const struct {
        const char* Name;
        TBorderStyle Border;
        TFormStyle Style;
        std::function<void(TForm&)> Change;
    } cases[] = {
        {"tool window taken off the top", bsSizeToolWin, fsStayOnTop, [](TForm& F) { F.SetFormStyle(fsNormal); }},
        {"tool window put on top", bsSizeToolWin, fsNormal, [](TForm& F) { F.SetFormStyle(fsStayOnTop); }},
        {"tool window made a sizeable window", bsSizeToolWin, fsStayOnTop,
         [](TForm& F) { F.SetBorderStyle(bsSizeable); }},
        {"sizeable window made a tool window", bsSizeable, fsNormal, [](TForm& F) { F.SetBorderStyle(bsSizeToolWin); }},
    };
    TForm main(nullptr);
    main.SetBounds(40, 40, 400, 300);
    main.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm form(nullptr);
        form.SetBorderStyle(c.Border);
        form.SetFormStyle(c.Style);
        form.Widget()->setParent(main.Widget(), form.Widget()->windowFlags());
        form.SetBounds(300, 200, 301, 386);
        form.Show();
        ASSERT_EQ(FrameOf(form, {300, 200}), QPoint(300, 200));
        // The application has seen the frame, as it has once the window
        // has been up a while.
        ASSERT_TRUE(WaitFor([&] { return form.Widget()->geometry().topLeft() == XWindowOf(Id(form)).Client.topLeft(); }));
        c.Change(form);
        EXPECT_EQ(FrameOf(form, {300, 200}), QPoint(300, 200));
        EXPECT_EQ(QPoint(form.Left(), form.Top()), QPoint(300, 200));
    }
}

TEST(FramedWindow, WhereTheWindowManagerMovedItIsWhatIsSaved)
{
    QX_REQUIRE_X_SESSION();
    const TTempConfig config;
    TForm form(nullptr);
    form.SetBounds(100, 100, 301, 386);
    form.Show();
    ASSERT_EQ(FrameOf(form, {100, 100}), QPoint(100, 100));
    XMoveWindow(Id(form), 640, 300);
    ASSERT_TRUE(WaitFor([&] { return XWindowOf(Id(form)).Frame.topLeft() != QPoint(100, 100); }));
    const QPoint frame = XWindowOf(Id(form)).Frame.topLeft();
    EXPECT_TRUE(WaitFor([&] { return QPoint(form.Left(), form.Top()) == frame; }))
        << form.Left() << "," << form.Top() << " framed at " << frame.x() << "," << frame.y();
    Save(form);
    EXPECT_EQ(Stored(), frame);
}

TEST(FramedWindow, StoredPlacesOffTheScreenKeepTheTitleBarOnIt)
{
    QX_REQUIRE_X_SESSION();
    const struct {
        QPoint Stored;
        QPoint Frame;
    } cases[] = {
        {{-1, -20}, {0, 0}},
        {{-5000, 300}, {0, 300}},
        {{100, -4000}, {100, 0}},
    };
    TForm owner(nullptr);
    owner.SetBounds(40, 40, 400, 300);
    owner.Show();
    for (TKind kind : {TKind::Main, TKind::OwnedTool}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << NameOf(kind) << " " << c.Stored.x() << "," << c.Stored.y());
            const TTempConfig config;
            Store(c.Stored.x(), c.Stored.y());
            const std::unique_ptr<TForm> form = MakeWindow(kind, &owner);
            Load(*form);
            EXPECT_EQ(FrameOf(*form, c.Frame), c.Frame);
            Save(*form);
            EXPECT_EQ(Stored(), c.Frame);
        }
    }
}

TEST(ToolWindow, StaysAboveItsOwnMainWindowOnly)
{
    QX_REQUIRE_X_SESSION();
    for (TKind kind : {TKind::OwnedTool, TKind::Tool}) {
        SCOPED_TRACE(NameOf(kind));
        TForm main(nullptr);
        main.SetBounds(100, 100, 600, 500);
        // Shown first, as programs show their tool windows while their main
        // window opens: it opens with the main window, above it.
        const std::unique_ptr<TForm> tool = MakeWindow(kind, &main);
        tool->SetBounds(300, 200, 301, 386);
        tool->Show();
        main.Show();
        ASSERT_EQ(FrameOf(*tool, {300, 200}), QPoint(300, 200));
        const TXWindow state = XWindowOf(Id(*tool));
        EXPECT_FALSE(state.States.contains("_NET_WM_STATE_ABOVE")) << state.States.join(' ').toStdString();
        if (kind == TKind::OwnedTool) {
            // Above its main window, also when that is activated...
            EXPECT_EQ(state.TransientFor, Id(main));
            XActivate(Id(main));
            EXPECT_TRUE(WaitFor([&] { return XAbove(Id(*tool), Id(main)); }));
        }
        // ...under a dialog of the program and under another program's window.
        TForm dialog(nullptr);
        dialog.SetBorderStyle(bsDialog);
        dialog.SetBounds(320, 220, 300, 200);
        dialog.Show();
        EXPECT_TRUE(WaitFor([&] { return XAbove(Id(dialog), Id(*tool)); }));
        const TXForeignWindow other(QRect(250, 150, 400, 300));
        ASSERT_TRUE(WaitFor([&] { return XStacking().contains(other.Id()); }));
        XActivate(other.Id());
        EXPECT_TRUE(WaitFor([&] { return XAbove(other.Id(), Id(*tool)); }));
        // It has no minimise button of its own: it goes down with its main window.
        if (kind == TKind::OwnedTool) {
            XIconify(Id(main));
            EXPECT_TRUE(WaitFor([&] { return !XViewable(Id(*tool)) && tool->WindowState() == wsMinimized; }));
        }
    }
}

// Some window managers (KWin by default) hide a program's utility windows
// while another of its windows is active, and the program sees them
// minimised: ended then, it keeps them as the user left them.
TEST(ToolWindow, HiddenByTheWindowManagerItIsKeptAsTheUserLeftIt)
{
    QX_REQUIRE_X_SESSION();
    const TTempConfig config;
    Store(879, 244);
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        TForm main(nullptr);
        main.SetBounds(40, 40, 400, 300);
        main.Show();
        // Settled: the activation its showing asked for never comes after the user's.
        ASSERT_TRUE(WaitFor([&] { return XActiveForBoth(main.Widget()); })) << XActiveWindows();
        const std::unique_ptr<TForm> tool = MakeWindow(TKind::OwnedTool, &main);
        Load(*tool);
        ASSERT_EQ(FrameOf(*tool, {879, 244}), QPoint(879, 244));
        EXPECT_EQ(tool->WindowState(), wsNormal);
        ASSERT_TRUE(WaitFor([&] { return XViewable(Id(*tool)); }));
        ASSERT_TRUE(XActivationSettled()) << XActiveWindows();
        // Another window of the program, as the preview is, made active.
        TForm other(nullptr);
        other.SetBounds(450, 500, 400, 300);
        other.Show();
        // Mapped first: the activation its showing asked for comes before the user's.
        ASSERT_TRUE(WaitFor([&] { return XWindowOf(Id(other)).Framed && XViewable(Id(other)); }));
        XActivate(Id(other));
        ASSERT_TRUE(WaitFor([&] { return XActiveForBoth(other.Widget()); }))
            << XActiveWindows() << "; wanted " << Id(other) << ", main window " << Id(main) << ", tool window "
            << Id(*tool);
        if (XSession()->Manager() == QLatin1String("kwin")) {
            ASSERT_TRUE(WaitFor([&] { return !XViewable(Id(*tool)) && tool->WindowState() == wsMinimized; }));
        }
        Save(*tool);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(Key, true));
        EXPECT_TRUE(reg.ReadBool("Visible"));
        EXPECT_EQ(reg.ReadInteger("Window State"), 0);
        EXPECT_EQ(Stored(), QPoint(879, 244));
    }
}

TEST(ToolWindow, OneThatDoesNotStayOnTopGoesBelowItsMainWindow)
{
    QX_REQUIRE_X_SESSION();
    TForm main(nullptr);
    main.SetBounds(100, 100, 600, 500);
    main.Show();
    const std::unique_ptr<TForm> tool = MakeWindow(TKind::OwnedTool, &main);
    tool->SetBounds(300, 200, 301, 386);
    tool->Show();
    ASSERT_EQ(FrameOf(*tool, {300, 200}), QPoint(300, 200));
    tool->SetFormStyle(fsNormal);
    EXPECT_EQ(FrameOf(*tool, {300, 200}), QPoint(300, 200));
    EXPECT_EQ(XWindowOf(Id(*tool)).TransientFor, 0u);
    XActivate(Id(main));
    EXPECT_TRUE(WaitFor([&] { return XAbove(Id(main), Id(*tool)); }));
    // On top again: above the main window once more.
    tool->SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(WaitFor([&] { return XWindowOf(Id(*tool)).TransientFor == Id(main); }));
    XActivate(Id(main));
    EXPECT_TRUE(WaitFor([&] { return XAbove(Id(*tool), Id(main)); }));
}

} // namespace
} // namespace classlib
