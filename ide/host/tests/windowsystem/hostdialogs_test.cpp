// The host's dialogs under a real window manager: each is transient for
// the host's main window (WM_TRANSIENT_FOR), so the manager keeps it with
// the host, never with the toolkit's hidden leader window.

#include "ide/host/hostinspector.h"
#include "ide/host/mainwindow.h"

#include "designer-framework/inspector/inspectorgrid.h"

#include "classlib/tests/tempconfig.h"
#include "classlib/tests/windowsystem/xsession.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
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

// Runs Open, which returns once the modal dialog it opens is closed; the
// dialog, once framed, is closed by its close box. What it was transient
// for, and its caption.
std::pair<unsigned, QString> OwnerWhileModal(const std::function<void()>& Open)
{
    std::pair<unsigned, QString> seen;
    QTimer::singleShot(0, qApp, [&] {
        QWidget* dialog = nullptr;
        const bool framed = WaitFor([&] {
            dialog = QApplication::activeModalWidget();
            return dialog && XWindowOf(Id(dialog)).Framed && XViewable(Id(dialog));
        });
        if (!dialog) return;
        if (framed) seen = {XWindowOf(Id(dialog)).TransientFor, dialog->windowTitle()};
        dialog->close();
    });
    Open();
    return seen;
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
        OwnerWhileModal([&] { QTest::mouseClick(inspector.btnDlg->Widget(), Qt::LeftButton, {}, QPoint(3, 3)); });
    EXPECT_EQ(editor.second, QStringLiteral("Report Editor"));
    EXPECT_EQ(editor.first, Id(main.Widget()));

    const auto question = OwnerWhileModal([&] { EXPECT_FALSE(main.QuerySave()); });
    EXPECT_EQ(question.first, Id(main.Widget()));
}

} // namespace
