// The print dialog answered by a script: what it asks, where the pages go
// and the range it gives back whatever the answer held; and the dialog a
// person sees, driven with mouse and keys.

#include "classlib/controls/dialogs.h"
#include "classlib/controls/printsetupdialog.h"
#include "classlib/core/stringlist.h"
#include "classlib/system/printers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace classlib {
namespace {

// One row: whether poPageNums is set, what the script answers, and the Execute result, range and
// pages expected afterwards. The dialog always starts at limits 1..5 with pages 2..3.
struct TPrintCase {
    const char* Name;
    bool PageNums;
    int AnswerFrom, AnswerTo;  // 0, 0: all pages; -1: cancelled
    bool Confirmed;
    TPrintRange Range;
    int From, To;
};

TEST(PrintDialog, GivesBackTheChosenRangeWithinItsLimits)
{
    // Worked rows: the answer 0..9 comes back as 1..5, clamped to the limits. The backwards answer
    // 4..2 comes back as 4..4. Without page numbers the answer 3..4 is ignored, so the range stays
    // all pages at 2..3. Cancelling also keeps 2..3.
    static const TPrintCase cases[] = {
        {"cancel keeps everything", true, -1, -1, false, prAllPages, 2, 3},
        {"all pages", true, 0, 0, true, prAllPages, 2, 3},
        {"a range", true, 3, 4, true, prPageNums, 3, 4},
        {"a range past the limits is clamped", true, 0, 9, true, prPageNums, 1, 5},
        {"a range backwards ends at its start", true, 4, 2, true, prPageNums, 4, 4},
        {"no range without page numbers", false, 3, 4, true, prAllPages, 2, 3},
    };
    for (const TPrintCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new dialog and a new script for each row, so no answer carries into the next row.
        TPrintDialog dialog(nullptr);
        dialog.SetMinPage(1);
        dialog.SetMaxPage(5);
        dialog.SetFromPage(2);
        dialog.SetToPage(3);
        if (c.PageNums) dialog.SetOptions({poPageNums});
        TModalScript script;
        if (c.AnswerFrom < 0)
            script.Answer(mrCancel);
        else
            script.ConfirmPrint(c.AnswerFrom, c.AnswerTo);
        EXPECT_EQ(dialog.Execute(), c.Confirmed);
        EXPECT_EQ(dialog.PrintRange(), c.Range);
        EXPECT_EQ(dialog.FromPage(), c.From);
        EXPECT_EQ(dialog.ToPage(), c.To);
        ASSERT_EQ(script.Requests().size(), 1u);
        const TModalRequest& asked = script.Requests().front();
        EXPECT_EQ(asked.Kind, TModalKind::Print);
        EXPECT_EQ(asked.PageNums, c.PageNums);
        EXPECT_EQ(asked.MinPage, 1);
        EXPECT_EQ(asked.MaxPage, 5);
        EXPECT_EQ(asked.FromPage, 2);
        EXPECT_EQ(asked.ToPage, 3);
        EXPECT_EQ(script.Unexpected(), 0);
    }
}

// A printer of the test's own, so that a chosen file stays with the test.
class PrintDestination : public ::testing::Test {
protected:
    // SetPrinter returns the printer it replaces. Keeping it in FOld lets TearDown put it back and
    // delete the test's own printer, which that second call returns. Output file names chosen here
    // therefore never reach the printer that other tests use.
    void SetUp() override { FOld = SetPrinter(new TPrinter); }
    void TearDown() override { delete SetPrinter(FOld); }
    // True when the current printer lists at least one printer. The no-printer test skips itself
    // when this holds.
    static bool PrinterInstalled() { return Printer()->Printers().Count() > 0; }

    // A temporary directory for each test. Every file name in the cases is built inside it.
    QTemporaryDir Dir;

private:
    TPrinter* FOld = nullptr;
};

TEST_F(PrintDestination, AFileNamedInTheDialogTakesThePagesAsPDF)
{
    // The rows share one printer and run in order. The last row names no file and is not
    // confirmed, so it expects the output file left by the row before it, b.pdf.
    const struct {
        const char* Name;
        QString Answer;
        bool Confirmed;
        QString Output;
    } cases[] = {
        {"a PDF file", Dir.filePath(QStringLiteral("report.pdf")), true, Dir.filePath(QStringLiteral("report.pdf"))},
        {"a name without extension gets .pdf", Dir.filePath(QStringLiteral("report")), true,
         Dir.filePath(QStringLiteral("report.pdf"))},
        {"blanks around are not part of it", QStringLiteral("  ") + Dir.filePath(QStringLiteral("b.pdf")) + QStringLiteral(" "),
         true, Dir.filePath(QStringLiteral("b.pdf"))},
        {"a file is no file without a name", QStringLiteral(" "), false, Dir.filePath(QStringLiteral("b.pdf"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPrintDialog dialog(nullptr);
        dialog.SetOptions({poPageNums});
        dialog.SetMinPage(1);
        dialog.SetMaxPage(4);
        TModalScript script;
        // The handler fills the request as a person would: print to file under the row's name,
        // pages 2..3. It then returns mrOk.
        script.Then([&](TModalRequest& Request) {
            Request.PrintToFile = true;
            Request.FileName = c.Answer;
            Request.PageRange = true;
            Request.FromPage = 2;
            Request.ToPage = 3;
            return mrOk;
        });
        EXPECT_EQ(dialog.Execute(), c.Confirmed);
        EXPECT_EQ(Printer()->OutputFileName(), c.Output);
        // Pages are only checked when the dialog was confirmed.
        if (c.Confirmed) {
            EXPECT_EQ(QList<int>({dialog.FromPage(), dialog.ToPage()}), QList<int>({2, 3}));
        }
    }
    // The next time the dialog proposes the file the pages went into.
    TPrintDialog again(nullptr);
    TModalScript script;
    // The new dialog has no options set. The request it makes still proposes printing to file, and
    // the proposed name is the printer's last output file.
    script.ConfirmPrint();
    EXPECT_TRUE(again.Execute());
    EXPECT_TRUE(script.Requests().front().PrintToFile);
    EXPECT_EQ(script.Requests().front().FileName, Dir.filePath(QStringLiteral("b.pdf")));
    EXPECT_EQ(Printer()->OutputFileName(), Dir.filePath(QStringLiteral("b.pdf")));
}

TEST_F(PrintDestination, WithoutAPrinterTheDialogSaysSoAndProposesAFile)
{
    // The rest holds only on a machine with an empty printer list.
    if (PrinterInstalled()) GTEST_SKIP() << "a printer is installed here";
    TPrintDialog dialog(nullptr);
    TModalScript script;
    script.ConfirmPrint();
    EXPECT_TRUE(dialog.Execute());
    ASSERT_EQ(script.Requests().size(), 1u);
    const TModalRequest& asked = script.Requests().front();
    EXPECT_EQ(asked.Text, QStringLiteral("No printer is installed."));
    EXPECT_TRUE(asked.Printers.isEmpty());
    EXPECT_TRUE(asked.PrintToFile);
    // Only the file name is checked. The directory part may differ from machine to machine.
    EXPECT_TRUE(asked.FileName.endsWith(QStringLiteral("/print.pdf"))) << qPrintable(asked.FileName);
    EXPECT_EQ(Printer()->OutputFileName(), asked.FileName);
    EXPECT_EQ(script.Unexpected(), 0);
}

// The dialog a person sees, built from the request the print dialog makes.
TEST(PrintSetupDialog, OffersAFileBesideThePrintersAndNeedsItsName)
{
    // Built by hand the way the print dialog would fill it: no printers, a note, a proposed file,
    // and all of pages 1..5.
    TModalRequest request;
    request.Kind = TModalKind::Print;
    request.Text = QStringLiteral("No printer is installed.");
    request.FileName = QStringLiteral("/tmp/proposed.pdf");
    request.MinPage = 1;
    request.MaxPage = 5;
    request.FromPage = 1;
    request.ToPage = 5;
    request.PageNums = true;
    {
        // An inner scope, so the first dialog is gone before the second one is built under the
        // same name.
        TPrintSetupDialog dialog(request);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(dialog.Note->isVisible());
        EXPECT_EQ(dialog.Note->text(), QStringLiteral("No printer is installed."));
        // With no printers, the file entry is the only destination.
        EXPECT_EQ(dialog.Destination->count(), 1);
        EXPECT_EQ(dialog.Destination->currentText(), QStringLiteral("Print to File (PDF)"));
        EXPECT_TRUE(dialog.FileName->isEnabled());
        EXPECT_TRUE(dialog.Ok->isEnabled());
        // Without a name there is nowhere to print.
        dialog.FileName->setFocus();
        dialog.FileName->selectAll();
        // Deleting the whole name turns Ok off. Typing any name turns it back on.
        QTest::keyClick(dialog.FileName, Qt::Key_Delete);
        EXPECT_FALSE(dialog.Ok->isEnabled());
        QTest::keyClicks(dialog.FileName, QStringLiteral("/tmp/typed.pdf"));
        EXPECT_TRUE(dialog.Ok->isEnabled());
        // Browse... asks through the responder.
        TModalScript script;
        script.ChooseFile(QStringLiteral("/tmp/browsed.pdf"));
        QTest::mouseClick(dialog.Browse, Qt::LeftButton);
        EXPECT_EQ(dialog.FileName->text(), QStringLiteral("/tmp/browsed.pdf"));
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests().front().Kind, TModalKind::SaveFile);
        // The click lands 4 pixels in from the left edge of Range, halfway down.
        QTest::mouseClick(dialog.Range, Qt::LeftButton, {}, QPoint(4, dialog.Range->height() / 2));
        dialog.To->setValue(3);
        QTest::mouseClick(dialog.Ok, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Apply writes the dialog's choices into a copy of the request. The range starts at 1 from
        // the request and ends at 3 from the spin box.
        TModalRequest answer = request;
        dialog.Apply(answer);
        EXPECT_TRUE(answer.PrintToFile);
        EXPECT_EQ(answer.FileName, QStringLiteral("/tmp/browsed.pdf"));
        EXPECT_TRUE(answer.PageRange);
        EXPECT_EQ(QList<int>({answer.FromPage, answer.ToPage}), QList<int>({1, 3}));
    }
    // With printers: the chosen one shows, and the file waits until chosen.
    request.Text.clear();
    // Two printers with Hall preselected. The combo then holds three entries, the two printers and
    // the file. The note is hidden because Text was cleared.
    request.Printers = QStringList{QStringLiteral("Office"), QStringLiteral("Hall")};
    request.PrinterIndex = 1;
    TPrintSetupDialog dialog(request);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.Note->isVisible());
    EXPECT_EQ(dialog.Destination->count(), 3);
    EXPECT_EQ(dialog.Destination->currentText(), QStringLiteral("Hall"));
    EXPECT_FALSE(dialog.FileName->isEnabled());
    // While a printer is chosen, an empty file name does not disable Ok.
    dialog.FileName->clear();
    EXPECT_TRUE(dialog.Ok->isEnabled());
    dialog.Destination->setFocus();
    // Down from Hall reaches FileDestination(), so the file entry follows the printers. With the
    // name cleared, Ok turns off there.
    QTest::keyClick(dialog.Destination, Qt::Key_Down);
    EXPECT_EQ(dialog.Destination->currentIndex(), dialog.FileDestination());
    EXPECT_TRUE(dialog.FileName->isEnabled());
    EXPECT_FALSE(dialog.Ok->isEnabled());
    // Up goes back to Hall. Range was never chosen in this dialog, so Apply reports no page range.
    QTest::keyClick(dialog.Destination, Qt::Key_Up);
    TModalRequest answer = request;
    dialog.Apply(answer);
    EXPECT_FALSE(answer.PrintToFile);
    EXPECT_EQ(answer.PrinterIndex, 1);
    EXPECT_FALSE(answer.PageRange);
}

// The labels of the fields show their text with the mnemonic underlined,
// not the mark, and Alt with the marked letter goes to their field.
TEST(PrintSetupDialog, LabelsTakeTheirFieldsByTheirMnemonics)
{
    TModalRequest request;
    request.Kind = TModalKind::Print;
    request.FileName = QStringLiteral("/tmp/proposed.pdf");
    request.Printers = QStringList{QStringLiteral("Office")};
    // With PrintToFile set, the file field is enabled, so Alt+F can give it focus.
    request.PrintToFile = true;
    TPrintSetupDialog dialog(request);
    dialog.show();
    // Key clicks go to the active window, so the test waits until the dialog is active before
    // pressing keys.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // &File: appears twice. The &Name: row moves focus away, so the third row shows that Alt+F
    // moves focus back rather than finding it already there.
    const struct {
        const char* Text;
        Qt::Key Key;
        QWidget* Field;
    } cases[] = {
        {"&File:", Qt::Key_F, dialog.FileName},
        {"&Name:", Qt::Key_N, dialog.Destination},
        {"&File:", Qt::Key_F, dialog.FileName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromLatin1(c.Text);
        QLabel* label = nullptr;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text() == text) label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), c.Field);
        // Shown as the text without its mark: as wide as that text.
        QLabel shown(QString(text).remove(QLatin1Char('&')));
        shown.setFont(label->font());
        EXPECT_EQ(label->sizeHint().width(), shown.sizeHint().width());
        QTest::keyClick(&dialog, c.Key, Qt::AltModifier);
        EXPECT_TRUE(c.Field->hasFocus());
    }
}

} // namespace
} // namespace classlib
