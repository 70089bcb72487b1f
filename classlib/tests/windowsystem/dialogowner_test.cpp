// What a modal dialog belongs to, as the window manager sees it
// (WM_TRANSIENT_FOR): the program's main window, or the modal dialog it was
// opened over; never the toolkit's hidden leader window, with which the
// window manager would not keep it beside the window it belongs to.

#include "classlib/controls/application.h"
#include "classlib/controls/dialogs.h"
#include "classlib/controls/form.h"

#include "classlib/tests/windowsystem/xsession.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace classlib {
namespace {

using namespace test;

unsigned Id(const QWidget* Widget)
{
    return unsigned(Widget->winId());
}

// Runs Open, which opens a modal dialog and returns once it is closed.
// While the dialog runs: waits until the window manager framed it, then
// Inside runs (it may open a dialog over this one), then the dialog is
// closed as its close box closes it. What the dialog is transient for;
// 0 when none opened.
unsigned TransientForWhileModal(const std::function<void()>& Open, const std::function<void()>& Inside = {})
{
    unsigned owner = 0;
    QTimer::singleShot(0, qApp, [&] {
        QWidget* dialog = nullptr;
        const bool framed = WaitFor([&] {
            dialog = QApplication::activeModalWidget();
            return dialog && XWindowOf(Id(dialog)).Framed && XViewable(Id(dialog));
        });
        if (!dialog) return;
        if (framed) owner = XWindowOf(Id(dialog)).TransientFor;
        if (Inside) Inside();
        dialog->close();
    });
    Open();
    return owner;
}

std::unique_ptr<TForm> DialogForm()
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsDialog);
    form->SetBounds(300, 200, 320, 200);
    return form;
}

TEST(DialogOwner, ModalDialogsAreTransientForTheWindowTheyWereOpenedFrom)
{
    QX_REQUIRE_X_SESSION();
    TForm main(nullptr);
    main.SetBounds(40, 40, 600, 400);
    Application()->SetMainForm(&main);
    const auto restore = qScopeGuard([] { Application()->SetMainForm(nullptr); });
    main.Show();
    ASSERT_TRUE(WaitFor([&] { return XWindowOf(Id(main.Widget())).Framed && XViewable(Id(main.Widget())); }));
    const unsigned mainId = Id(main.Widget());

    const struct {
        const char* Name;
        std::function<void()> Open;
    } dialogs[] = {
        {"form shown modally", [] { DialogForm()->ShowModal(); }},
        {"message box", [] { MessageDlg(QStringLiteral("Saved."), mtInformation, TMsgDlgButtons{mbOK}); }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.Name);
        EXPECT_EQ(TransientForWhileModal(dialog.Open), mainId);
        // One over a modal form belongs to that form.
        const std::unique_ptr<TForm> below = DialogForm();
        unsigned over = 0;
        const unsigned first = TransientForWhileModal([&] { below->ShowModal(); },
                                                      [&] { over = TransientForWhileModal(dialog.Open); });
        EXPECT_EQ(first, mainId);
        EXPECT_EQ(over, Id(below->Widget()));
    }
}

} // namespace
} // namespace classlib
