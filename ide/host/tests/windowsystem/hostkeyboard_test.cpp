// The keyboard under a real window manager: after the host's question on
// closing, answered Cancel, the keys go to the window the manager made
// active, as the user sees it.

#include "ide/host/hostform.h"
#include "ide/host/hostinspector.h"
#include "ide/host/mainwindow.h"

#include "classlib/tests/tempconfig.h"
#include "classlib/tests/windowsystem/xsession.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace classlib;
using namespace classlib::test;
using namespace idehost;

namespace {

// X keysyms
constexpr unsigned XK_Escape = 0xff1b;
constexpr unsigned XK_Alt_L = 0xffe9;
constexpr unsigned XK_f = 0x0066;

unsigned Id(const TForm& Form)
{
    return unsigned(Form.Widget()->winId());
}

bool Shown(const TForm& Form)
{
    return XWindowOf(Id(Form)).Framed && XViewable(Id(Form));
}

TEST(HostKeyboard, AfterTheCloseQuestionIsCancelledTheKeysReachTheMainWindow)
{
    QX_REQUIRE_X_SESSION();
    const TTempConfig config;
    THostMainWindow main(nullptr, QStringLiteral(QX_IDE_PACKAGE));
    main.Show();
    main.LoadPackage(false);
    main.Drop(QStringLiteral("TQXReport"));
    const THostForm& form = *main.DesignForm();
    // Settled: no activation the showing asked for comes after the user's.
    ASSERT_TRUE(WaitFor([&] { return Shown(main) && Shown(form) && Shown(*main.Inspector()); }));
    ASSERT_TRUE(XActivationSettled()) << XActiveWindows();

    // The user works in the design form...
    XActivate(Id(form));
    ASSERT_TRUE(WaitFor([&] { return XActiveForBoth(form.Widget()); }));
    // ...closes the main window from its close box and answers the question
    // with Escape once it is in front of him, clicking into it first where
    // the window manager did not activate it. A question never answered is
    // closed after a while, so that the test ends.
    QString question;
    bool clicked = false;
    QDeadlineTimer deadline(20000);
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!question.isEmpty() || !dialog)
            return;
        if (deadline.hasExpired()) {
            dialog->close();
            return;
        }
        const unsigned id = unsigned(dialog->winId());
        if (!XWindowOf(id).Framed || !XViewable(id))
            return;
        if (!XActiveForBoth(dialog)) {
            if (!clicked)
                XActivate(id);
            clicked = true;
            return;
        }
        question = dialog->windowTitle();
        XManagerSync();
        XKeyClick(XK_Escape);
    });
    answer.start();
    XClose(Id(main));
    ASSERT_TRUE(WaitFor([&] { return !question.isEmpty() && !QApplication::activeModalWidget(); }, 25000))
        << "the question was " << (QApplication::activeModalWidget() ? "still open" : "never answered");
    answer.stop();
    ASSERT_TRUE(main.Widget()->isVisible());

    // The manager gives the main window the activation back, and with it
    // the keys: Alt+F opens its File menu.
    ASSERT_TRUE(WaitFor([&] { return XActiveWindow() == Id(main); }))
        << "active: " << XActiveWindow() << ", main window " << Id(main) << ", design form " << Id(form);
    XManagerSync();
    XKeyClick(XK_f, {XK_Alt_L});
    EXPECT_TRUE(WaitFor([&] {
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->title() == QLatin1String("&File");
    }));
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace
