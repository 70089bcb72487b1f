// What a modal dialog belongs to, as the window manager sees it
// (WM_TRANSIENT_FOR): the window it was opened from, the modal dialog it was
// opened over; never the toolkit's hidden leader window, with which the
// window manager would not keep it beside the window it belongs to. When it
// goes, that window is active again and has the keys.

#include "classlib/controls/application.h"
#include "classlib/controls/dialogs.h"
#include "classlib/controls/form.h"

#include "classlib/tests/windowsystem/xsession.h"

#include <QScopeGuard>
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
        EXPECT_EQ(SeenWhileModal(dialog.Open).TransientFor, mainId);
        // One over a modal form belongs to that form.
        const std::unique_ptr<TForm> below = DialogForm();
        unsigned over = 0;
        const unsigned first = SeenWhileModal([&] { below->ShowModal(); },
                                              [&] { over = SeenWhileModal(dialog.Open).TransientFor; })
                                   .TransientFor;
        EXPECT_EQ(first, mainId);
        EXPECT_EQ(over, Id(below->Widget()));
    }
}

TEST(DialogOwner, ADialogFromAnotherWindowLeavesTheUserThere)
{
    QX_REQUIRE_X_SESSION();
    TForm main(nullptr), worked(nullptr);
    main.SetBounds(40, 40, 600, 400);
    worked.SetBounds(700, 100, 300, 300);
    Application()->SetMainForm(&main);
    const auto restore = qScopeGuard([] { Application()->SetMainForm(nullptr); });
    // Each settled before the next: an activation the showing of one asked
    // for never comes after the user's.
    main.Show();
    ASSERT_TRUE(WaitFor([&] { return XActiveForBoth(main.Widget()); })) << XActiveWindows();
    worked.Show();
    ASSERT_TRUE(WaitFor([&] { return XWindowOf(Id(worked.Widget())).Framed && XViewable(Id(worked.Widget())); }));
    XActivate(Id(worked.Widget()));
    ASSERT_TRUE(WaitFor([&] { return XActiveForBoth(worked.Widget()); })) << XActiveWindows();

    const auto seen =
        SeenWhileModal([] { MessageDlg(QStringLiteral("Saved."), mtInformation, TMsgDlgButtons{mbOK}); });
    EXPECT_EQ(seen.TransientFor, Id(worked.Widget()));
    // The window manager and the program agree on the active window.
    EXPECT_TRUE(WaitFor([&] { return XActiveForBoth(worked.Widget()); }))
        << XActiveWindows();
    XManagerSync();
    EXPECT_TRUE(worked.Active());
}

} // namespace
} // namespace classlib
