// The "Document" property's dialog, driven with the mouse while it is
// modal: Load, Save, Edit and Clear on the working copy, and what OK and
// Cancel leave in the component.

#include "ide/documentdialog.h"
#include "ide/tests/idefixture.h"

#include "runtime/report.h"

#include "classlib/controls/button.h"
#include "classlib/controls/modalresponder.h"
#include "classlib/core/stringlist.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace ide::tests {
namespace {

using namespace classlib;
using namespace runtime;

// Fixture for the Document property's dialog. Members are constructed in declaration order, so
// Package and Stub exist before the form F and its report.
class DocumentDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sample document gives the copy two pages. The title and the event binding let the
        // tests check what the dialog carries over and what stays with the component.
        Load(*F.Report, SampleDocument());
        F.Report->SetTitle(QStringLiteral("Orders"));
        F.Report->Events()->Add(QStringLiteral("Page1.AfterPrint=Done"));
    }
    // Opens the dialog through the property's editor; Body drives it.
    void Run(const std::function<TModalResult(TfrmQXDocument&)>& Body)
    {
        // Gets the editor for the "Document" property. It must be a TQXDocumentProperty that
        // offers a dialog on a read-only value.
        auto editor = EditorOf(F.Report, QStringLiteral("Document"), F.Designer.get());
        ASSERT_NE(dynamic_cast<TQXDocumentProperty*>(editor.get()), nullptr);
        EXPECT_EQ(editor->GetAttributes(), TPropertyAttributes({TPropertyAttribute::paDialog, TPropertyAttribute::paReadOnly}));
        // The scripted responder answers the dialog's modal request: it settles the form, lets
        // Body drive it, and Body's result ends the modal loop.
        Script.Then([&](TModalRequest& Request) {
            auto* dialog = dynamic_cast<TfrmQXDocument*>(Request.Form);
            EXPECT_NE(dialog, nullptr);
            // A form of the wrong kind is cancelled so that the modal loop still ends.
            if (!dialog) return mrCancel;
            Settle();
            return Body(*dialog);
        });
        editor->Edit();
        EXPECT_EQ(Script.Unexpected(), 0);
        EXPECT_EQ(Script.Pending(), 0);

    }
    static void Click(TButton* Button)
    {
        QTest::mouseClick(Button->Widget(), Qt::LeftButton);
        Settle();
    }
    static QString State(TfrmQXDocument& D)
    {
        // The Enabled flags format as 1 or 0, so the sample reads "Edit save:1 clear:1 pages:2".
        // The edit button's caption reads "New" when the copy has no document.
        return QStringLiteral("%1 save:%2 clear:%3 pages:%4")
            .arg(D.btnEdit->Caption())
            .arg(D.btnSave->Enabled())
            .arg(D.btnClear->Enabled())
            .arg(D.Report->PageCount());
    }
    QString SavedDocument(const QByteArray& Document)
    {
        // Writes Document to a temporary file under Stub for the Load button to read.
        TQXReport report(nullptr);
        Load(report, Document);
        const QString path = Stub.TempPath(QStringLiteral("other.qxf"));
        report.SaveToFile(path);
        return path;
    }

    TRegisteredPackage Package;
    TCoreStub Stub;
    TIdeForm F;
    TModalScript Script;
};

TEST_F(DocumentDialogTest, CancelLeavesTheComponentUntouchedAfterLoadEditAndClear)
{
    // Snapshot of the stored component, compared after Cancel. LargeDocument(3, 1) loads as three
    // pages.
    const QByteArray before = StoredForm(*F.Report);
    const QString other = SavedDocument(LargeDocument(3, 1));
    Run([&](TfrmQXDocument& D) {
        EXPECT_EQ(D.Caption(), QStringLiteral("Report Editor"));
        // The copy is prepared for the preview: one page per document page.
        EXPECT_EQ(State(D), QStringLiteral("Edit save:1 clear:1 pages:2"));
        EXPECT_EQ(D.Report->Title(), QStringLiteral("Orders"));
        // The events list stays with the component.
        EXPECT_EQ(D.Report->Events()->Count(), 0);
        Click(D.btnClear);
        EXPECT_EQ(State(D), QStringLiteral("New save:0 clear:0 pages:0"));
        Script.ChooseFile(other);
        Click(D.btnLoad);
        EXPECT_EQ(State(D), QStringLiteral("Edit save:1 clear:1 pages:3"));
        EXPECT_EQ(Script.Requests().back().Caption, QStringLiteral("Open Report"));
        // In "delete" mode the stub records the Edit click as exactly one call.
        Stub.SetMode(QStringLiteral("delete"));
        Click(D.btnEdit);
        EXPECT_EQ(Stub.Calls().size(), 1);
        Click(D.btnCancel);
        return mrCancel;
    });
    // Cancel leaves the stored form byte for byte the same and the designer unmodified.
    EXPECT_EQ(StoredForm(*F.Report), before);
    EXPECT_EQ(F.Designer->ModifiedCount, 0);
}

TEST_F(DocumentDialogTest, OkCommitsTheCopyAndKeepsTheEventBindings)
{
    const QString other = SavedDocument(LargeDocument(3, 1));
    Run([&](TfrmQXDocument& D) {
        Script.ChooseFile(other);
        Click(D.btnLoad);
        Click(D.btnOk);
        return mrOk;
    });
    // OK commits the loaded three-page copy. The title and the event bindings remain those of the
    // component, and the designer counts one modification.
    EXPECT_EQ(F.Report->GetPaperCount(), 3);
    EXPECT_EQ(F.Report->Title(), QStringLiteral("Orders"));
    EXPECT_EQ(F.Report->Events()->Text(), QStringLiteral("Page1.AfterPrint=Done\r\n"));
    EXPECT_EQ(F.Designer->ModifiedCount, 1);
}

TEST_F(DocumentDialogTest, CancelledAndFailedFileDialogsChangeNothing)
{
    const QString broken = Stub.TempPath(QStringLiteral("broken.qxf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a report");
    file.close();
    const QString saved = Stub.TempPath(QStringLiteral("saved.qxf"));
    Run([&](TfrmQXDocument& D) {
        // A cancelled open dialog leaves the state as it was.
        Script.Answer(mrCancel);
        Click(D.btnLoad);
        EXPECT_EQ(State(D), QStringLiteral("Edit save:1 clear:1 pages:2"));
        // The load error is shown; the copy keeps its document.
        Script.ChooseFile(broken).Answer(mrOk);
        Click(D.btnLoad);
        EXPECT_EQ(Script.Requests().back().Kind, TModalKind::Message);
        EXPECT_EQ(Script.Requests().back().Text,
                  QStringLiteral("Cannot read file \"%1\". Invalid stream format.").arg(broken));
        EXPECT_EQ(State(D), QStringLiteral("Edit save:1 clear:1 pages:2"));
        Script.Answer(mrCancel);
        // A cancelled save dialog writes no file. A chosen path is written at once and keeps its
        // two pages after the dialog itself is cancelled.
        Click(D.btnSave);
        EXPECT_FALSE(QFile::exists(saved));
        Script.ChooseFile(saved);
        Click(D.btnSave);
        EXPECT_EQ(Script.Requests().back().Caption, QStringLiteral("Save Report As"));
        return mrCancel;
    });
    TQXReport check(nullptr);
    check.LoadFromFile(saved);
    EXPECT_EQ(check.GetPaperCount(), 2);
}

TEST_F(DocumentDialogTest, AReportWithoutDocumentOffersNew)
{
    // Reset leaves no document, so the dialog offers New, with save and clear disabled and no
    // pages.
    F.Report->Reset();
    Run([&](TfrmQXDocument& D) {
        EXPECT_EQ(State(D), QStringLiteral("New save:0 clear:0 pages:0"));
        return mrCancel;
    });
}

} // namespace
} // namespace ide::tests
