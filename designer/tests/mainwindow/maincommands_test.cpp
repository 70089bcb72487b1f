// The main window's document, recent-file, page-list and edit commands,
// driven through keys and menus with the responder answering dialogs.

#include "designer/elements/band.h"
#include "designer/dialogs/colorschemeform.h"
#include "designer/document/designinstances.h"
#include "designer/document/designstate.h"
#include "designer/document/document.h"
#include "designer/mainwindow/mainwindow.h"
#include "designer/document/page.h"
#include "designer/document/pagedesigner.h"
#include "designer/document/paper.h"
#include "designer/preview/previewwindow.h"
#include "designer/manager/printorderform.h"
#include "designer/controls/itemselector.h"
#include "designer/manager/reportmanager.h"
#include "designer/elements/shape.h"

#include "designer-framework/inspector/inspectorgrid.h"
#include "designer-framework/inspector/inspectorwindow.h"
#include "runtime/report.h"
#include "designer/mainwindow/qxactivate.h"
#include "designer/tests/mainwindow/rundesigner.h"

#include "classlib/controls/application.h"
#include "classlib/core/atomicsave.h"
#include "classlib/controls/button.h"
#include "classlib/controls/checkbox.h"
#include "classlib/controls/listbox.h"
#include "classlib/controls/speedbutton.h"
#include "classlib/controls/menus.h"
#include "classlib/tests/controls/handlers.h"
#include "classlib/tests/tempconfig.h"
#include "classlib/controls/modalresponder.h"
#include "classlib/controls/pagecontrol.h"
#include "classlib/core/stringlist.h"
#include "classlib/graphics/canvas.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/controls/treeview.h"
#include "classlib/system/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace designer::tests {
namespace {

using namespace classlib;

// Reads the whole file. A missing file and an empty one both give an empty array, so callers
// assert non-empty before they compare bytes.
QByteArray FileBytes(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the captions of a menu item's direct children in order, so a whole menu can be compared
// with an expected list.
QStringList Captions(TMenuItem* Parent)
{
    QStringList list;
    for (int i = 0; i < Parent->Count(); ++i) list << Parent->Items(i)->Caption();
    return list;
}

TEST(MainCommands, CtrlSAsksForANameAndTheRecentListShowsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sales.qxf"));
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        // The second entry of the Component menu inserts the element that later checks find as
        // Band1, which marks the document modified.
        Main.mmiComponent->Items(1)->Click();
        // Queues the answer for the next file dialog. That dialog comes from Ctrl+S because the
        // document has never been saved.
        Script.ChooseFile(path);
        QTest::keyClick(Main.Widget(), Qt::Key_S, Qt::ControlModifier);
        // The key press is delivered through the event loop, so the save runs only after Settle.
        // Pending() at zero then shows that the queued answer was used.
        Settle();
        ASSERT_EQ(Script.Pending(), 0);
        EXPECT_EQ(Script.Requests().back().Caption, QStringLiteral("Save Untitled As"));
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(Main.Caption(), QStringLiteral("Tessary - sales"));
        ASSERT_EQ(Main.Recent.Count(), 1);
        EXPECT_EQ(Main.Recent.Get(0), path);
        EXPECT_TRUE(Main.mmiRecentBottom->Visible());
        const int top = Main.mmiFile->IndexOf(Main.mmiRecentTop);
        // Recent entries sit right after mmiRecentTop in the File menu, each with a numbered
        // accelerator: "&1 " followed by the full path.
        EXPECT_EQ(Main.mmiFile->Items(top + 1)->Caption(), QStringLiteral("&1 ") + path);
        EXPECT_EQ(Captions(Main.mnuOpen->Root()), QStringList{path});

        // New, then back through the recent list: the same document.
        ASSERT_FALSE(FileBytes(path).isEmpty());
        // New replaces the document. Reopening through the recent pop-up must bring the saved band
        // back.
        Main.mmiNew->Click();
        EXPECT_EQ(Main.Caption(), QStringLiteral("Tessary - Untitled"));
        Main.mnuOpen->Items(0)->Click();
        EXPECT_EQ(Main.Caption(), QStringLiteral("Tessary - sales"));
        EXPECT_NE(PageWindow->FindComponent(QStringLiteral("Band1")), nullptr);
        Main.mmiSave->Click();
        EXPECT_FALSE(Document->GetModified());
        // Saving a reopened, unchanged document must give the same bytes again, so open and save
        // round-trip without drift. Reopening the same path must not add a second recent entry.
        const QByteArray reopened = FileBytes(path);
        Main.mnuOpen->Items(0)->Click();
        Main.mmiSave->Click();
        EXPECT_EQ(FileBytes(path), reopened);
        EXPECT_EQ(Main.Recent.Count(), 1);
    });
    // What the designer saved, the runtime runs: the band makes a page.
    runtime::TQXReport report(nullptr);
    report.LoadFromFile(path);
    // RunDesigner has already closed the designer here, so only the saved file carries the design
    // into the runtime.
    report.DesignPrepare();
    EXPECT_EQ(report.PageCount(), 1);
}

TEST(MainCommands, OpenTakesTheChosenFileAndOnlyAnOpenedOneIsRecent)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.qxf"));
    const QString bad = dir.filePath(QStringLiteral("bad.qxf"));
    // The file exists but holds plain text, so the failure comes from loading, not from the
    // dialog.
    QFile text(bad);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a report");
    text.close();
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        // A first session writes good.qxf with Save Copy, which leaves the recent list untouched.
        Main.mmiComponent->Items(1)->Click();
        Script.ChooseFile(good);
        Main.mmiSaveCopy->Click();
    });
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        // Cancelled: nothing happens.
        Script.Answer(mrCancel);
        // Calls the handler directly, with no sender, instead of through a menu click.
        Main.mmiOpenClick(nullptr);
        EXPECT_EQ(Main.Caption(), QStringLiteral("Tessary - Untitled"));
        // A file that is no report: shown, and the list stays as it was.
        Script.ChooseFile(bad).Answer(mrOk);
        QTest::keyClick(Main.Widget(), Qt::Key_O, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(Script.Requests().back().Kind, TModalKind::Message);
        EXPECT_EQ(Main.Caption(), QStringLiteral("Tessary - Untitled"));
        EXPECT_EQ(Main.Recent.Count(), 0);
        Script.ChooseFile(good);
        QTest::keyClick(Main.Widget(), Qt::Key_O, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(Main.Caption(), QStringLiteral("Tessary - good"));
        ASSERT_EQ(Main.Recent.Count(), 1);
        EXPECT_EQ(Main.Recent.Get(0), good);
        EXPECT_NE(PageWindow->FindComponent(QStringLiteral("Band1")), nullptr);
    });
}

TEST(MainCommands, SaveCopyLeavesTheDocumentAsItWas)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.qxf"));
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        Main.mmiComponent->Items(1)->Click();
        Script.ChooseFile(copy);
        Main.mmiSaveCopy->Click();
        EXPECT_EQ(Script.Requests().back().Caption, QStringLiteral("Save Copy As"));
        EXPECT_TRUE(QFile::exists(copy));
        EXPECT_TRUE(Document->IsNew);
        EXPECT_TRUE(Document->GetModified());
        EXPECT_EQ(Main.Caption(), QStringLiteral("Tessary - Untitled"));
        EXPECT_EQ(Main.Recent.Count(), 0);
        // Cancelled: a silent abort, nothing written.
        Script.Answer(mrCancel);
        // The old copy is removed first, so its absence afterwards proves the cancelled dialog
        // wrote nothing.
        QFile::remove(copy);
        Main.mmiSaveCopy->Click();
        EXPECT_FALSE(QFile::exists(copy));
    });
}

TEST(MainCommands, AFailedSaveIsShownAndKeepsTheNameAndTheChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sales.qxf"));
    const QString other = dir.filePath(QStringLiteral("other.qxf"));
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        Main.mmiComponent->Items(1)->Click();
        Script.ChooseFile(path);
        QTest::keyClick(Main.Widget(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        const QByteArray saved = FileBytes(path);
        ASSERT_FALSE(saved.isEmpty());
        // A second insert marks the document modified again. The next Ctrl+S then goes straight to
        // the known path without a dialog.
        Main.mmiComponent->Items(1)->Click();
        ASSERT_TRUE(Document->GetModified());
        // The disk is full just before the last byte.
        TSaveFaultScope fault({TSaveStage::Write, saved.size() - 1, ENOSPC});
        // Shown as a sentence, with its full stop.
        const QString full = QStringLiteral(": No space left on device.");
        // Only the message box needs an answer, because a named document's Save asks for no file.
        Script.Answer(mrOk);
        QTest::keyClick(Main.Widget(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        ASSERT_EQ(Script.Pending(), 0);
        EXPECT_EQ(Script.Requests().back().Kind, TModalKind::Message);
        EXPECT_EQ(Script.Requests().back().Text.toStdString(),
                  (QStringLiteral("Stream write error in file ") + path + full).toStdString());
        // The fault scope is still alive, so this Save As fails the same way at the same byte. The
        // new name must not stick.
        Script.ChooseFile(other).Answer(mrOk);
        Main.mmiSaveAs->Click();
        Settle();
        ASSERT_EQ(Script.Pending(), 0);
        EXPECT_EQ(Script.Requests().back().Text.toStdString(),
                  (QStringLiteral("Stream write error in file ") + other + full).toStdString());
        // The earlier file keeps its bytes, so the failed write did not truncate it in place.
        EXPECT_EQ(FileBytes(path), saved);
        EXPECT_FALSE(QFile::exists(other));
        EXPECT_EQ(Document->FileName, path);
        EXPECT_TRUE(Document->GetModified());
        EXPECT_EQ(Main.Caption(), QStringLiteral("Tessary - sales"));
        EXPECT_EQ(Main.Recent.Count(), 1);
        // Hidden entries included, the directory holds only the first successful save: the failed
        // writes leave no partial or temporary file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("sales.qxf")});
    });
}

TEST(MainCommands, TheRecentListKeepsFiveAndShowsFour)
{
    QTemporaryDir dir;
    RunDesigner([&](TfrmMain& Main, TModalScript&) {
        // Adds six distinct paths. The oldest, r1, falls off, which leaves r6 first and r2 last.
        for (int i = 1; i <= 6; ++i) Main.AddRecent(dir.filePath(QStringLiteral("r%1.qxf").arg(i)));
        EXPECT_EQ(Main.Recent.Count(), 5);
        EXPECT_EQ(Main.Recent.Get(0), dir.filePath(QStringLiteral("r6.qxf")));
        // The pop-up under Open shows only the first four of the five kept entries.
        EXPECT_EQ(Main.mnuOpen->Count(), 4);
        const int top = Main.mmiFile->IndexOf(Main.mmiRecentTop);
        // A bottom marker five places after the top leaves room for four numbered entries between
        // them, the same four.
        EXPECT_EQ(Main.mmiFile->IndexOf(Main.mmiRecentBottom), top + 5);
        // Another case of a listed name moves it up.
        Main.AddRecent(dir.filePath(QStringLiteral("R3.QXF")));
        EXPECT_EQ(Main.Recent.Count(), 5);
        EXPECT_EQ(Main.Recent.Get(0), dir.filePath(QStringLiteral("R3.QXF")));
        EXPECT_EQ(Main.Recent.Get(4), dir.filePath(QStringLiteral("r2.qxf")));
    });
}

TEST(MainCommands, ACancelledSaveDialogLeavesTheDocumentUnsaved)
{
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        Main.mmiComponent->Items(1)->Click();
        // Cancel in the Save dialog aborts the save, and the document stays new and modified.
        Script.Answer(mrCancel);
        Main.mmiSave->Click();
        EXPECT_TRUE(Document->GetModified());
        EXPECT_TRUE(Document->IsNew);
        // Closing asks; Cancel keeps the window.
        Script.Answer(mrCancel);
        // CloseQuery asks because the document is modified, and Cancel makes it return false. The
        // later No discards the changes and lets the window close without saving.
        EXPECT_FALSE(Main.CloseQuery());
        EXPECT_EQ(Script.Requests().back().Text, QStringLiteral("Do you want to save changes to Untitled?"));
        Script.Answer(mrNo);
        EXPECT_TRUE(Main.CloseQuery());
    });
}

TEST(MainCommands, EditCommandsFollowTheSelection)
{
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        // Each case runs for 0, 1 and 2 selected bands. Cut and Delete need a selection, while
        // Print Order stays on with none or one and goes off with two.
        struct {
            int Selected;
            bool Cut;
            bool PrintOrder;
        } const cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
        for (const auto& c : cases) {
            std::vector<TComponent*> bands;
            for (int i = 0; i < c.Selected; ++i) {
                // Side by side on the page, not one inside the other.
                PageWindow->ClearSelection();
                // Each band starts 40 pixels below the last one, at y 10 and 50 when there are
                // two.
                bands.push_back(PageWindow->CreateComponent(TQXBand::StaticClass(), TPoint{10, 10 + 40 * i}));
            }
            PageWindow->ClearSelection();
            for (TComponent* band : bands) PageWindow->AddToSelection(band);
            // Opening the Edit menu and firing the page pop-up's OnPopup both recompute
            // enablement, so the main-menu and pop-up items can be checked against the same case.
            Main.mmiEdit->Click();
            Main.mnuPaper->OnPopup(Main.mnuPaper);
            // Each command exists twice: "mmi" names the main-menu item and "pmi" the page pop-up
            // item, and both are looked up by name.
            for (const char* prefix : {"mmi", "pmi"}) {
                auto item = [&](const char* Name) {
                    return static_cast<TMenuItem*>(Main.FindComponent(QString::fromLatin1(prefix) + Name));
                };
                EXPECT_EQ(item("Cut")->Enabled(), c.Cut) << prefix << c.Selected;
                EXPECT_EQ(item("Delete")->Enabled(), c.Cut) << prefix << c.Selected;
                EXPECT_EQ(item("PrintOrder")->Enabled(), c.PrintOrder) << prefix << c.Selected;
                // Paste stays enabled whatever is selected.
                EXPECT_TRUE(item("Paste")->Enabled());
            }
        }
        // Delete asks; No keeps the selection.
        const bool confirm = ConfirmDelete;
        ConfirmDelete = true;
        // The last case left its two bands selected, so count is 2.
        const int count = PageWindow->SelectionCount();
        Script.Answer(mrNo);
        Main.mmiDelete->Click();
        EXPECT_EQ(Script.Requests().back().Text,
                  QStringLiteral("Are you sure you want to delete selected item(s)?"));
        EXPECT_EQ(PageWindow->SelectionCount(), count);

        // The main window hands its keys to the page first.
        ConfirmDelete = false;
        // With the option off, Delete removes the last case's bands, Band2 and Band3, without
        // asking. Band1 from the previous case stays.
        QTest::keyClick(Main.Widget(), Qt::Key_Delete);
        Settle();
        EXPECT_EQ(PageWindow->SelectionCount(), 0);
        EXPECT_EQ(PageWindow->FindComponent(QStringLiteral("Band3")), nullptr);
        EXPECT_NE(PageWindow->FindComponent(QStringLiteral("Band1")), nullptr);
        ConfirmDelete = confirm;
    });
}

TEST(MainCommands, PaperPropertiesSwitchesTheInspectorBetweenPaperAndPage)
{
    RunDesigner([&](TfrmMain& Main, TModalScript&) {
        for (int round = 0; round < 2; ++round) {
            // Paper Properties toggles. The first click aims the inspector at the paper window,
            // the second aims it back at the page, and two rounds show the toggle survives a
            // return.
            Main.mmiPaper->Click();
            EXPECT_EQ(Main.InspectorWindow()->ActiveSurface(), PaperWindow) << round;
            // The check mark is read only after a click on the Edit menu, which refreshes its
            // items.
            Main.mmiEdit->Click();
            EXPECT_TRUE(Main.mmiPaper->Checked());
            Main.mmiPaper->Click();
            EXPECT_EQ(Main.InspectorWindow()->ActiveSurface(), PageWindow) << round;
            Main.mmiEdit->Click();
            EXPECT_FALSE(Main.mmiPaper->Checked());
        }
    });
}

TEST(MainCommands, ThePageListShowsElevenPagesAndThenMore)
{
    RunDesigner([&](TfrmMain& Main, TModalScript&) {
        // With 11 pages every page is listed. With 12, the list still stops at 11 and More Pages
        // turns on.
        for (int pages : {11, 12}) {
            while (Document->GetPageCount() < pages) Document->AddPage();
            Document->SetCurrentPage(2);
            Main.mmiPage->Click();
            // The list starts at index 0, so the bottom marker's index equals the number of page
            // entries above it.
            const int listed = Main.mmiPage->IndexOf(Main.mmiPageBottom);
            EXPECT_EQ(listed, 11) << pages;
            EXPECT_EQ(Main.mmiMorePages->Enabled(), pages > 11);
            // The separate Pages pop-up is filled by its OnPopup and is capped at the same 11
            // entries.
            Main.mnuPages->OnPopup(Main.mnuPages);
            EXPECT_EQ(Main.mnuPages->Count(), 11);
            EXPECT_EQ(Main.mmiPage->Items(0)->Caption(), QStringLiteral("&1 ") + Document->GetPageName(0));
            // Entries are indexed by page, so after SetCurrentPage(2) the third item carries the
            // check.
            EXPECT_TRUE(Main.mmiPage->Items(Document->CurrentPage())->Checked());
        }
        Main.mnuPages->Items(0)->Click();
        EXPECT_EQ(Document->CurrentPage(), 0);
        // The status bar's second panel shows the current page's name.
        EXPECT_EQ(Main.sbrBottom->Panels()->Items(1)->Text(), Document->GetPageName(0));
    });
}

TEST(MainCommandsPages, NewPageRenameAndDeleteKeepTheOrderInStep)
{
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        Main.mmiNewPage->Click();
        EXPECT_EQ(Document->GetPageCount(), 2);
        // The added page becomes the one PageWindow shows.
        EXPECT_EQ(PageWindow->Name(), QStringLiteral("Page2"));
        // The page order holds one CRLF-terminated line per page: "p  -1" followed by the page
        // name.
        EXPECT_EQ(Document->PageOrder(), QStringLiteral("p  -1Page1\r\np  -1Page2\r\n"));
        // Renaming rewrites that page's order line, and the line shows the name without its
        // surrounding spaces.
        PageWindow->SetName(QStringLiteral(" Totals "));
        EXPECT_EQ(Document->PageOrder(), QStringLiteral("p  -1Page1\r\np  -1Totals\r\n"));
        // Delete Page asks first, and No keeps both pages.
        Script.Answer(mrNo);
        Main.mmiDeletePage->Click();
        EXPECT_EQ(Document->GetPageCount(), 2);
        Script.Answer(mrYes);
        // Yes deletes the shown page, Totals, and Page1 becomes the shown page again.
        Main.mmiDeletePage->Click();
        EXPECT_EQ(Document->GetPageCount(), 1);
        EXPECT_EQ(Document->PageOrder(), QStringLiteral("p  -1Page1\r\n"));
        EXPECT_EQ(PageWindow->Name(), QStringLiteral("Page1"));
        // The last page stays, with the document's own message.
        Script.Answer(mrYes);
        // With one page left the document refuses, and its exception comes out of Click itself.
        try {
            Main.mmiDeletePage->Click();
            ADD_FAILURE() << "the last page went";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Report should contain at least one page"));
        }
        EXPECT_EQ(Document->GetPageCount(), 1);
    });
}

} // namespace
} // namespace designer::tests

namespace designer::tests {
namespace {

TEST(MainCommands, PrintOrderFromTheMenuOrThePopUpAndOnlyOKModifies)
{
    RunDesigner([](TfrmMain& Main, TModalScript& Script) {
        // The lower shape, at y 200, is created first and the upper one, at y 20, second.
        // ClearSelection between them keeps the second from landing inside the first.
        auto* lower = static_cast<TQXControl*>(PageWindow->CreateComponent(TQXShape::StaticClass(), TPoint{10, 200}));
        PageWindow->ClearSelection();
        auto* upper = static_cast<TQXControl*>(PageWindow->CreateComponent(TQXShape::StaticClass(), TPoint{10, 20}));
        // Clears the modified flag so that only the dialog's outcome can set it.
        Document->SetModified(false);
        // The two change places, then the dialog closes with Button.
        auto swapAndClose = [](TButton* TfrmPrintOrder::*Button) {
            return [Button](TModalRequest& Request) {
                auto* form = dynamic_cast<TfrmPrintOrder*>(Request.Form);
                EXPECT_EQ(form->lbxControls->Count(), 2);
                QTest::mouseClick(form->btnDown->Widget(), Qt::LeftButton);
                QTest::mouseClick((form->*Button)->Widget(), Qt::LeftButton);
                return mrNone;
            };
        };
        // One selected: the page, its parent.
        Script.Then(swapAndClose(&TfrmPrintOrder::btnCancel));
        Main.mmiPrintOrder->Click();
        EXPECT_FALSE(Document->GetModified());
        EXPECT_EQ(upper->PrintOrder(), 0);
        // After OK the swap is applied: lower now prints first, with 1, and upper second, with 2.
        Script.Then(swapAndClose(&TfrmPrintOrder::btnOk));
        // Runs the same command through the page pop-up item, found by name.
        static_cast<TMenuItem*>(Main.FindComponent(QStringLiteral("pmiPrintOrder")))->Click();
        EXPECT_TRUE(Document->GetModified());
        EXPECT_EQ(lower->PrintOrder(), 1);
        EXPECT_EQ(upper->PrintOrder(), 2);
    });
}

TEST(MainCommands, OptionsRefreshThePageOnlyWhenTakenWithOK)
{
    RunDesigner([](TfrmMain& Main, TModalScript& Script) {
        int refreshed = 0;
        // Counts the page designer's refresh events, so a cancelled options dialog can be told
        // from an accepted one.
        classlib::testing::Bind(PageDesigner->OnRefresh, [&](TObject*) { ++refreshed; });
        // The responder unticks the grid box on the options form and closes with Result. If the
        // form or the box is missing, the test fails but the responder still returns.
        auto untickGrid = [](TModalResult Result) {
            return [Result](TModalRequest& Request) {
                auto* grid = Request.Form
                                 ? dynamic_cast<TCheckBox*>(Request.Form->FindComponent(QStringLiteral("chkShowGrid")))
                                 : nullptr;
                EXPECT_NE(grid, nullptr);
                if (grid) grid->SetChecked(false);
                return Result;
            };
        };
        // ShowGrid is a shared setting, so it is saved here and restored at the end.
        const bool grid = ShowGrid;
        Script.Then(untickGrid(mrCancel));
        Main.mmiOptions->Click();
        EXPECT_EQ(refreshed, 0);
        EXPECT_EQ(ShowGrid, grid);
        Script.Then(untickGrid(mrOk));
        Main.mmiOptions->Click();
        EXPECT_EQ(refreshed, 1);
        EXPECT_FALSE(ShowGrid);
        ShowGrid = grid;
    });
}

TEST(MainCommands, PreviewShowsTheEditedPagesAndPrintsThem)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // A fresh printer that writes to a PDF in the temp directory replaces the global one. At the
    // end the old printer is put back and the test's printer deleted.
    TPrinter* old = SetPrinter(new TPrinter);
    Printer()->SetOutputFileName(pdf);
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        ASSERT_NE(Preview, nullptr);
        EXPECT_FALSE(Preview->Showing());
        EXPECT_FALSE(Main.mmiPreview->Checked());
        // An edit marks the pages out of date, shown or not.
        Main.mmiComponent->Items(1)->Click();
        EXPECT_TRUE(Preview->OutOfDate());
        // F5 shows the preview, which rebuilds its pages and clears the out-of-date mark.
        QTest::keyClick(Main.Widget(), Qt::Key_F5);
        Settle();
        EXPECT_TRUE(Preview->Showing());
        Main.mmiView->Click();
        EXPECT_TRUE(Main.mmiPreview->Checked());
        EXPECT_FALSE(Preview->OutOfDate());
        EXPECT_EQ(Preview->QXReport->PageCount(), 1);

        // Without the option the pages wait for a refresh; with it they follow.
        const int pages = Document->AddPage();
        Document->SetPageOrder(Document->PageOrder() + QStringLiteral("\r\np  -1") + Document->GetPageName(pages));
        // Without AutoPreview, an edit only marks the preview stale, and it keeps its single page.
        Main.mmiComponent->Items(1)->Click();
        EXPECT_TRUE(Preview->OutOfDate());
        EXPECT_EQ(Preview->QXReport->PageCount(), 1);
        // AutoPreview is a shared option and is on only for this one insert. The preview then
        // follows at once with both pages.
        AutoPreview = true;
        Main.mmiComponent->Items(1)->Click();
        AutoPreview = false;
        EXPECT_FALSE(Preview->OutOfDate());
        EXPECT_EQ(Preview->QXReport->PageCount(), 2);

        // ConfirmPrint answers the print dialog, and the output goes to the PDF. The dialog's
        // MaxPage matches the preview's two pages.
        Script.ConfirmPrint();
        Main.tbnPrint->Click();
        EXPECT_TRUE(QFile::exists(pdf));
        ASSERT_EQ(Script.Requests().back().Kind, TModalKind::Print);
        EXPECT_EQ(Script.Requests().back().MaxPage, 2);

        // The command shows a hidden window again, and the check follows.
        Preview->Close();
        // After Close, the View menu's check is cleared. The toolbar button then shows the window
        // and sets the check again.
        Main.mmiView->Click();
        EXPECT_FALSE(Main.mmiPreview->Checked());
        Main.tbnPreview->Click();
        EXPECT_TRUE(Preview->Showing());
        EXPECT_TRUE(Main.mmiPreview->Checked());
    });
    delete SetPrinter(old);
}

} // namespace
} // namespace designer::tests

namespace designer::tests {
namespace {

TEST(MainCommands, TheReportManagerFollowsTheDocument)
{
    RunDesigner([](TfrmMain& Main, TModalScript& Script) {
        ASSERT_NE(Manager, nullptr);
        EXPECT_FALSE(Manager->Showing());
        // The Report Manager starts hidden. The View item shows it and carries a check while it is
        // shown.
        Main.mmiReportMan->Click();
        EXPECT_TRUE(Manager->Showing());
        Main.mmiView->Click();
        EXPECT_TRUE(Main.mmiReportMan->Checked());
        // New Page from the main window goes through the manager.
        Main.mmiNewPage->Click();
        EXPECT_EQ(Manager->tvwPages->Items()->RootCount(), 2);
        EXPECT_EQ(Manager->islPages->ItemCount(), 2);
        EXPECT_EQ(Manager->islPages->ItemIndex(), 1);
        // Opening a design from the manager opens that page here.
        Manager->islPages->SetItemIndex(0);
        Manager->pmiEdit->Click();
        EXPECT_EQ(Document->CurrentPage(), 0);
        EXPECT_EQ(PageWindow->Name(), QStringLiteral("Page1"));
        // The thumbnails take the paper's proportions.
        EXPECT_EQ(Manager->islPages->ItemHeight(), 100);
        // Thumbnails are 100 high, and a width under 100 follows from a paper taller than it is
        // wide.
        EXPECT_LT(Manager->islPages->ItemWidth(), 100);
        // A new document reloads the tree.
        Script.Answer(mrNo);
        Main.mmiNew->Click();
        EXPECT_EQ(Manager->tvwPages->Items()->RootCount(), 1);
    });
}

// What each thumbnail caption of the manager shows: the text it was last
// drawn with, recorded around the manager's own drawing.
class TShownCaptions {
public:
    // Wraps the thumbnail list's caption drawing. The original handler still draws, and the
    // wrapper records "<n>. <page name>" per item index, for example "2. Page2" for item 1. An
    // index past the page count records just the number, as "4. ".
    explicit TShownCaptions(TfrmPages& Pages) : FPages(Pages), FOriginal(Pages.islPages->OnDrawCaption)
    {
        classlib::testing::Bind(Pages.islPages->OnDrawCaption,
                                [this](TObject* Sender, int Item, TCanvas* Canvas, TRect R, bool Selected) {
                                    FOriginal(Sender, Item, Canvas, R, Selected);
                                    FShown[Item] = QStringLiteral("%1. %2").arg(Item + 1).arg(
                                        Item < Document->GetPageCount() ? Document->GetPageName(Item) : QString());
                                });
        // Everything is drawn once more with the recorder in place.
        for (int i = 0; i < Pages.islPages->SlotCount(); ++i) Pages.islPages->Slots(i)->Caption()->Invalidate();
    }
    // Restores the original handler. The object holds a reference, so the manager must still exist
    // when it is destroyed.
    ~TShownCaptions() { FPages.islPages->OnDrawCaption = FOriginal; }
    // Settles first so that pending repaints run, then lists the recorded text for each current
    // item. An item never drawn gives an empty string.
    QStringList Shown() const
    {
        Settle();
        QStringList texts;
        for (int i = 0; i < FPages.islPages->ItemCount(); ++i) texts << FShown.value(i);
        return texts;
    }

private:
    TfrmPages& FPages;
    TPaintItemEvent FOriginal;
    // Keyed by item index. Entries past the current item count stay in the map but are never read.
    QMap<int, QString> FShown;
};

TEST(MainCommands, ThePagesNewNamesShowInTheManagerTheStatusBarAndTheInspector)
{
    RunDesigner([](TfrmMain& Main, TModalScript& Script) {
        Main.mmiReportMan->Click();
        Main.mmiNewPage->Click();
        Main.mmiNewPage->Click();
        // Installed after two New Page commands, so there are three thumbnails to record.
        TShownCaptions captions(*Manager);
        Manager->islPages->SetItemIndex(0);
        Manager->pmiEdit->Click();
        ASSERT_EQ(Document->CurrentPage(), 0);
        EXPECT_EQ(captions.Shown(), (QStringList{"1. Page1", "2. Page2", "3. Page3"}));

        // The open first page goes: every design after it has a new number.
        Script.Answer(mrYes);
        Main.mmiDeletePage->Click();
        ASSERT_EQ(Document->GetPageCount(), 2);
        EXPECT_EQ(captions.Shown(), (QStringList{"1. Page2", "2. Page3"}));

        // The current page renamed in the inspector.
        designer_framework::TfrmInspector* inspector = Main.InspectorWindow();
        inspector->pgcInspector->SetActivePage(inspector->tabAll);
        // The change handler is called by hand after SetActivePage, so the rows are ready before
        // ActiveRows is read.
        inspector->pgcInspectorChange(inspector);
        ASSERT_NE(inspector->ActiveRows(), nullptr);
        const int row = inspector->ActiveRows()->IndexOf(QStringLiteral("Name"));
        ASSERT_GE(row, 0);
        inspector->ActiveGrid()->SetRow(row);
        const QString old = Document->GetPageName(Document->CurrentPage());
        // SelectAll followed by typing replaces the whole name, and Return commits it.
        inspector->edtValue->SelectAll();
        QTest::keyClicks(inspector->edtValue->Widget(), QStringLiteral("Totals"));
        QTest::keyClick(inspector->edtValue->Widget(), Qt::Key_Return);
        ASSERT_EQ(PageWindow->Name(), QStringLiteral("Totals"));
        EXPECT_EQ(Main.sbrBottom->Panels()->Items(1)->Text(), QStringLiteral("Totals"));
        // The inspector's element chooser must list the new name, drop the old one and have the
        // new one selected.
        TStrings* chooser = inspector->cmbControl->Items();
        EXPECT_GE(chooser->IndexOf(QStringLiteral("Totals")), 0);
        EXPECT_LT(chooser->IndexOf(old), 0);
        EXPECT_EQ(chooser->Get(inspector->cmbControl->ItemIndex()), QStringLiteral("Totals"));
        // The test does not fix which page is current after the deletion, so only the current
        // index is replaced. For index 0 the list becomes "1. Totals", "2. Page3".
        QStringList expected{"1. Page2", "2. Page3"};
        expected[Document->CurrentPage()] = QStringLiteral("%1. Totals").arg(Document->CurrentPage() + 1);
        EXPECT_EQ(captions.Shown(), expected);
    });
}

TEST(MainCommands, PageColorSchemeIsDisabledButItsCommandShowsTheDialog)
{
    RunDesigner([&](TfrmMain& Main, TModalScript& Script) {
        // The menu item is disabled, so the handler is called directly. The shown form must be a
        // colour scheme form owned by the application, and Cancel closes it.
        EXPECT_FALSE(Main.mmiScheme->Enabled());
        bool shown = false;
        Script.Then([&](TModalRequest& Request) {
            shown = dynamic_cast<TfrmColorScheme*>(Request.Form) != nullptr;
            EXPECT_EQ(Request.Form->Owner(), Application());
            return mrCancel;
        });
        Main.mmiSchemeClick(nullptr);
        EXPECT_TRUE(shown);
        EXPECT_EQ(Script.Pending(), 0);
    });
}

} // namespace
} // namespace designer::tests
