// The preview window of the Preview verb: its copy of the report, page
// status, zoom steps and presets, and printing through the print dialog.

#include "ide/componenteditor.h"
#include "ide/previewwindow.h"
#include "ide/tests/idefixture.h"

#include "runtime/preview.h"
#include "runtime/report.h"
#include "runtime/tests/previewwindowprobe.h"
#include "runtime/tests/reportdoc.h"

#include "classlib/controls/application.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/modalresponder.h"
#include "classlib/controls/screen.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/system/printers.h"
#include "classlib/tests/tempconfig.h"

#include <QFile>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ide::tests {
namespace {

using namespace classlib;
using namespace runtime;

// Counts the open TfrmPreview forms on the screen; the verb test uses this to check that its
// window is freed.
int PreviewCount()
{
    int count = 0;
    for (int i = 0; i < Screen()->FormCount(); ++i)
        if (dynamic_cast<TfrmPreview*>(Screen()->Forms(i))) ++count;
    return count;
}

class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with the two-page sample copied into a shown preview window. The window
        // has no owner, so the unique_ptr frees it.
        Load(*F.Report, SampleDocument());
        Window = std::make_unique<TfrmPreview>(nullptr);
        Window->SetReport(F.Report);
        Window->Show();
        Settle();
    }
    QString PageStatus() const { return Window->sbrBottom->Panels()->Items(1)->Text(); }
    QString ZoomStatus() const { return Window->sbrBottom->Panels()->Items(2)->Text(); }
    // Reads the five preset items and also expects the menu set and the popup set to agree, item
    // by item.
    QStringList CheckedPresets() const
    {
        QStringList list;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Window->mmiZoomPerCent[i]->Checked(), Window->pmiZoomPerCent[i]->Checked());
            if (Window->mmiZoomPerCent[i]->Checked()) list << Window->mmiZoomPerCent[i]->Caption();
        }
        return list;
    }
    // A press on the button's face, left of a drop-down arrow.
    void Click(TToolButton* Button)
    {
        // The x offset of 6 lands on the button's face, never on a drop-down arrow at its right.
        QTest::mouseClick(Button->Widget(), Qt::LeftButton, {}, QPoint(6, Button->Height() / 2));
        Settle();
    }

    TCoreStub Stub;  // settings of the test's own
    TIdeForm F;
    std::unique_ptr<TfrmPreview> Window;
};

TEST_F(PreviewWindowTest, ShowsTheCopyPageByPage)
{
    EXPECT_EQ(Window->Caption(), QStringLiteral("Preview"));
    // The window holds its own copy; the component itself stays unprepared, with 0 pages, while
    // the copy has 2.
    EXPECT_NE(Window->Report, F.Report);
    EXPECT_EQ(Window->Report->PageCount(), 2);
    EXPECT_EQ(F.Report->PageCount(), 0);
    EXPECT_EQ(PageStatus(), QStringLiteral("1 of 2"));
    EXPECT_EQ(ZoomStatus(), QStringLiteral("100%"));
    EXPECT_EQ(CheckedPresets(), QStringList{"100%"});
    Click(Window->tbnNext);
    EXPECT_EQ(PageStatus(), QStringLiteral("2 of 2"));
    // Next on the last page stays on page 2.
    Click(Window->tbnNext);
    EXPECT_EQ(PageStatus(), QStringLiteral("2 of 2"));
    Window->mmiFirst->Click();
    EXPECT_EQ(PageStatus(), QStringLiteral("1 of 2"));
    Window->mmiLast->Click();
    EXPECT_EQ(PageStatus(), QStringLiteral("2 of 2"));
    Window->mmiPrevious->Click();
    EXPECT_EQ(PageStatus(), QStringLiteral("1 of 2"));
    // The status bar's first panel takes what the others leave.
    EXPECT_EQ(Window->sbrBottom->Panels()->Items(0)->Width(), Window->sbrBottom->Width() - 150);
    // Hiding the status bar also clears its menu check.
    Window->mmiStatusBar->Click();
    EXPECT_FALSE(Window->sbrBottom->Visible());
    EXPECT_FALSE(Window->mmiStatusBar->Checked());
    Window->mmiToolBar->Click();
    EXPECT_FALSE(Window->mmiToolBar->Checked());
}

// The designer's preview window holds the same row and turns its pages the
// same way: both follow the runtime's.
TEST_F(PreviewWindowTest, ButtonsShowTheSharedPicturesAndFollowThePageShown)
{
    runtime::tests::ExpectPreviewButtonPictures(*Window);
    runtime::tests::ExpectTwoPageWalk(*Window);
}

TEST_F(PreviewWindowTest, ZoomStepsAndPresets)
{
    // From 1.0, zoom in gives 1.5 and then 2.25, which matches no preset; zoom out from 2.25
    // returns to 1.5.
    Click(Window->tbnZoomIn);
    EXPECT_EQ(ZoomStatus(), QStringLiteral("150%"));
    EXPECT_EQ(CheckedPresets(), QStringList{"150%"});
    Click(Window->tbnZoomIn);
    EXPECT_EQ(ZoomStatus(), QStringLiteral("225%"));
    EXPECT_TRUE(CheckedPresets().isEmpty());
    Click(Window->tbnZoomOut);
    EXPECT_EQ(ZoomStatus(), QStringLiteral("150%"));
    // Index 4 is the 50% preset and index 0 the 200% preset, following the presets' order.
    Window->pmiZoomPerCent[4]->Click();
    EXPECT_EQ(ZoomStatus(), QStringLiteral("50%"));
    EXPECT_EQ(CheckedPresets(), QStringList{"50%"});
    Window->mmiZoomPerCent[0]->Click();
    EXPECT_EQ(ZoomStatus(), QStringLiteral("200%"));
    // Zooming in stops at the preview's largest factor.
    for (int i = 0; i < 30; ++i) Window->mmiZoomIn->Click();
    // Thirty steps reach the cap, which lies in [328, 492), one 1.5 step wide; one more click
    // leaves the zoom unchanged.
    const double top = Window->prvPreview->Zoom();
    EXPECT_GE(top, 328.0);
    EXPECT_LT(top, 328.0 * 1.5);
    Window->mmiZoomIn->Click();
    EXPECT_EQ(Window->prvPreview->Zoom(), top);
}

TEST_F(PreviewWindowTest, PrintsEveryPageOfTheCopyWhateverTheRange)
{
    const QString output = Stub.TempPath(QStringLiteral("preview.pdf"));
    // SetPrinter returns the previous printer. A fresh printer writing to output is installed, and
    // at the end the old one is put back and the test's printer deleted.
    std::unique_ptr<TPrinter> old(SetPrinter(new TPrinter));
    Printer()->SetOutputFileName(output);
    TModalScript script;
    // Cancelling the print dialog writes no file.
    script.Answer(mrCancel);
    Click(Window->tbnPrint);
    EXPECT_FALSE(QFile::exists(output));
    // A chosen range of 2 to 2 still prints both pages; the dialog was offered the bounds 1 to 2.
    script.ConfirmPrint(2, 2);
    Window->mmiPrint->Click();
    const TModalRequest& asked = script.Requests().back();
    EXPECT_TRUE(asked.PageNums);
    EXPECT_EQ(QList<int>({asked.MinPage, asked.FromPage, asked.ToPage, asked.MaxPage}), QList<int>({1, 1, 2, 2}));
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Counts the PDF's page objects; \b keeps "/Pages" from matching.
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 2);
    EXPECT_EQ(script.Unexpected(), 0);
    delete SetPrinter(old.release());
}

TEST_F(PreviewWindowTest, ADocumentWithoutPagesShowsNoneAndPrintsNothing)
{
    TQXReport empty(nullptr);
    // A document with no pages gives "0 of 0", and the print button then opens no dialog.
    Load(empty, runtime::tests::MakeDocument({}, QString()));
    Window->SetReport(&empty);
    Settle();
    EXPECT_EQ(PageStatus(), QStringLiteral("0 of 0"));
    TModalScript script;
    Click(Window->tbnPrint);
    EXPECT_TRUE(script.Requests().empty());
}

TEST(PreviewPlace, UntilOneIsKeptTheWindowStandsBesideTheMainWindow)
{
    // At the screen's corner it would cover the environment's menus and
    // tool bars.
    const classlib::test::TTempConfig config;
    // The main form's right edge is at 320. The scope guard puts the previous main form back
    // whatever the outcome.
    TForm main(nullptr);
    main.SetBounds(20, 30, 300, 200);
    TForm* const before = Application()->MainForm();
    Application()->SetMainForm(&main);
    const auto restore = qScopeGuard([before] { Application()->SetMainForm(before); });
    {
        // With no kept place, the window sits right of the main form, level with its top, at its
        // default size.
        TfrmPreview window(nullptr);
        EXPECT_GE(window.Left(), main.BoundsRect().Right);
        EXPECT_EQ(window.Top(), main.Top());
        EXPECT_EQ(window.Width(), 351);
        EXPECT_EQ(window.Height(), 267);
        window.Show();
        window.SetBounds(123, 77, 351, 267);
        // Close stores the moved place through FormClose.
        window.Close();
    }
    // The place kept wins.
    TfrmPreview window(nullptr);
    // A second window reads the kept place instead of standing beside the main form.
    EXPECT_EQ(window.Left(), 123);
    EXPECT_EQ(window.Top(), 77);
}

TEST(PreviewVerb, ShowsTheWindowModallyAndFreesIt)
{
    TRegisteredPackage package;
    TCoreStub stub;
    TIdeForm f;
    Load(*f.Report, SampleDocument());
    const QByteArray before = StoredForm(*f.Report);
    TQXComponentEditor editor(f.Report, f.Designer.get());
    // Verb 1, of the editor's three, is the preview.
    ASSERT_EQ(editor.GetVerbCount(), 3);
    ASSERT_EQ(editor.GetVerb(1), QStringLiteral("Preview..."));
    TModalScript script;
    // The responder checks the page status and presses Escape; the Close item's Esc shortcut
    // closes the window and ends the modal loop.
    script.Then([&](TModalRequest& Request) {
        auto* window = dynamic_cast<TfrmPreview*>(Request.Form);
        EXPECT_NE(window, nullptr);
        if (window) {
            Settle();
            EXPECT_EQ(window->sbrBottom->Panels()->Items(1)->Text(), QStringLiteral("1 of 2"));
            QTest::keyClick(window->Widget(), Qt::Key_Escape);
        }
        return mrCancel;
    });
    editor.ExecuteVerb(1);
    EXPECT_EQ(script.Unexpected(), 0);
    // Once the verb returns, no preview form remains and the component is unchanged.
    EXPECT_EQ(PreviewCount(), 0);
    EXPECT_EQ(StoredForm(*f.Report), before);

    // A report that cannot be prepared leaves no window behind.
    Load(*f.Report, DocumentWithBadPage());
    ASSERT_EQ(editor.GetVerbCount(), 3);
    // A report that fails to prepare throws out of the verb and still leaves no preview form.
    EXPECT_ANY_THROW(editor.ExecuteVerb(1));
    EXPECT_EQ(PreviewCount(), 0);
}

} // namespace
} // namespace ide::tests
