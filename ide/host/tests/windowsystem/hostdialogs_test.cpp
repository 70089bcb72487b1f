// The host's dialogs under a real window manager: each is transient for
// the window it was opened from (WM_TRANSIENT_FOR), so the manager keeps it
// with that window and activates it again when the dialog goes, never with
// the toolkit's hidden leader window.

#include "ide/host/hostform.h"
#include "ide/host/hostinspector.h"
#include "ide/host/mainwindow.h"

#include "designer-framework/inspector/inspectorgrid.h"

#include "classlib/tests/tempconfig.h"
#include "classlib/tests/windowsystem/xsession.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace classlib;
using namespace classlib::test;
using namespace idehost;

namespace {

unsigned Id(const QWidget* Widget)
{
    return unsigned(Widget->winId());
}

// The window manager activates Form, as a person's click into it does.
void ActivateAsAPersonDoes(const TForm& Form)
{
    XActivate(Id(Form.Widget()));
    ASSERT_TRUE(WaitFor([&] { return XActiveForBoth(Form.Widget()); }))
        << XActiveWindows() << "; wanted " << Id(Form.Widget());
}

TEST(HostDialogs, TheReportEditorAndTheSaveQuestionAreTransientForTheWindowsTheyCameFrom)
{
    QX_REQUIRE_X_SESSION();
    const TTempConfig config;
    THostMainWindow main(nullptr, QStringLiteral(QX_IDE_PACKAGE));
    main.Show();
    THostInspector& inspector = *main.Inspector();
    const auto shown = [](const TForm& Form) {
        return XWindowOf(Id(Form.Widget())).Framed && XViewable(Id(Form.Widget()));
    };
    ASSERT_TRUE(WaitFor([&] { return shown(main) && shown(inspector) && shown(*main.DesignForm()); }));
    ASSERT_TRUE(XActivationSettled()) << XActiveWindows();
    main.LoadPackage(false);
    main.Select(main.Drop(QStringLiteral("TQXReport")));

    // The Document row's "..." button, as a person opens the editor.
    ActivateAsAPersonDoes(inspector);
    inspector.ShowEvents(false);
    ASSERT_TRUE(inspector.SelectProperty(QStringLiteral("Document")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(inspector.btnDlg->Visible());
    const auto editor =
        SeenWhileModal([&] { QTest::mouseClick(inspector.btnDlg->Widget(), Qt::LeftButton, {}, QPoint(3, 3)); });
    EXPECT_EQ(editor.Caption, QStringLiteral("Report Editor"));
    EXPECT_EQ(editor.TransientFor, Id(inspector.Widget()));

    ActivateAsAPersonDoes(main);
    const auto question = SeenWhileModal([&] { EXPECT_FALSE(main.QuerySave()); });
    EXPECT_EQ(question.TransientFor, Id(main.Widget()));
}

} // namespace
