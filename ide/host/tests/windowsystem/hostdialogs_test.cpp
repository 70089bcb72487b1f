// The host's dialogs under a real window manager: each is transient for
// the host's main window (WM_TRANSIENT_FOR), so the manager keeps it with
// the host, never with the toolkit's hidden leader window.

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

TEST(HostDialogs, TheReportEditorAndTheSaveQuestionAreTransientForTheMainWindow)
{
    QX_REQUIRE_X_SESSION();
    const TTempConfig config;
    THostMainWindow main(nullptr, QStringLiteral(QX_IDE_PACKAGE));
    main.Show();
    ASSERT_TRUE(WaitFor([&] { return XWindowOf(Id(main.Widget())).Framed && XViewable(Id(main.Widget())); }));
    main.LoadPackage(false);
    main.Select(main.Drop(QStringLiteral("TQXReport")));

    // The Document row's "..." button, as a person opens the editor.
    THostInspector& inspector = *main.Inspector();
    inspector.ShowEvents(false);
    ASSERT_TRUE(inspector.SelectProperty(QStringLiteral("Document")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(inspector.btnDlg->Visible());
    const auto editor =
        SeenWhileModal([&] { QTest::mouseClick(inspector.btnDlg->Widget(), Qt::LeftButton, {}, QPoint(3, 3)); });
    EXPECT_EQ(editor.Caption, QStringLiteral("Report Editor"));
    EXPECT_EQ(editor.TransientFor, Id(main.Widget()));

    const auto question = SeenWhileModal([&] { EXPECT_FALSE(main.QuerySave()); });
    EXPECT_EQ(question.TransientFor, Id(main.Widget()));
}

} // namespace
