// The host's Object Inspector under a real window manager: above the
// host's main window, under dialogs and other programs' windows, and
// minimised with it.

#include "ide/host/hostinspector.h"
#include "ide/host/mainwindow.h"

#include "classlib/tests/tempconfig.h"
#include "classlib/tests/windowsystem/xsession.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace classlib;
using namespace classlib::test;
using namespace idehost;

namespace {

unsigned Id(const TForm& Form)
{
    return unsigned(Form.Widget()->winId());
}

TEST(HostInspector, StaysAboveTheHostOnlyAndMinimises)
{
    QX_REQUIRE_X_SESSION();
    const TTempConfig config;
    THostMainWindow main(nullptr, QStringLiteral("no-package"));
    main.Show();
    TForm& inspector = *main.Inspector();
    ASSERT_TRUE(WaitFor([&] { return XWindowOf(Id(inspector)).Framed && XViewable(Id(inspector)); }));
    const TXWindow state = XWindowOf(Id(inspector));
    EXPECT_FALSE(state.States.contains("_NET_WM_STATE_ABOVE")) << state.States.join(' ').toStdString();
    EXPECT_EQ(state.TransientFor, Id(main));

    XActivate(Id(main));
    EXPECT_TRUE(WaitFor([&] { return XAbove(Id(inspector), Id(main)); }));
    // A dialog over it, as "Report Editor", the save dialog and error boxes are.
    TForm dialog(nullptr);
    dialog.SetBorderStyle(bsDialog);
    dialog.SetBounds(700, 350, 400, 300);
    dialog.Show();
    EXPECT_TRUE(WaitFor([&] { return XAbove(Id(dialog), Id(inspector)); }));
    dialog.Hide();
    // Another program's window over it.
    const TXForeignWindow other(QRect(700, 300, 500, 500));
    ASSERT_TRUE(WaitFor([&] { return XStacking().contains(other.Id()); }));
    XActivate(other.Id());
    EXPECT_TRUE(WaitFor([&] { return XAbove(other.Id(), Id(inspector)); }));

    // It has no minimise button of its own: it goes down with the host.
    XIconify(Id(main));
    EXPECT_TRUE(WaitFor([&] { return !XViewable(Id(inspector)) && inspector.WindowState() == wsMinimized; }));
}

} // namespace
