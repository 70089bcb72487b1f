// What the designer remembers from one start to the next.

#include "designer/document/designinstances.h"
#include "designer/document/designstate.h"
#include "designer/mainwindow/mainwindow.h"
#include "designer/preview/previewwindow.h"
#include "designer/mainwindow/qxactivate.h"
#include "designer/manager/reportmanager.h"
#include "designer/controls/ruler.h"

#include "designer-framework/alignpalette/alignpalette.h"
#include "designer-framework/inspector/inspectorwindow.h"

#include "classlib/controls/application.h"
#include "classlib/core/atomicsave.h"
#include "classlib/controls/coolbar.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/panel.h"
#include "classlib/controls/modalresponder.h"
#include "classlib/controls/toolbar.h"
#include "classlib/system/registry.h"
#include "runtime/report.h"
#include "classlib/tests/tempconfig.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace designer::tests {
namespace {

using namespace classlib;

// Starts the designer through QXActivate several times against one temporary configuration, with
// each start's Body run while the main window is modal and then closed through CloseQuery. Changes
// made at one start are checked at the next, so the order of Start calls inside a test matters.
// Starts share state only through the temporary store and the designer's global instances, such as
// Preview and Manager. Root is the path prefix under which the tests also write and read
// per-window keys directly with TRegistry, so they can plant odd values or inspect what a close
// stored.
const QString Root = QStringLiteral("\\Software\\Vorn\\Tessary\\1.12\\");

// One start of the designer, closed the way the user closes it.
void Start(const std::function<void(TfrmMain&)>& Body, const char* FileName = nullptr, bool Embedded = false)
{
    // The script answers the main window's modal showing; Body runs inside that answer, so it sees
    // the window while it is shown.
    TModalScript script;
    script.Then([&](TModalRequest& Request) {
        // Any other form reaching this answer fails the test and is cancelled rather than driven.
        auto* main = dynamic_cast<TfrmMain*>(Request.Form);
        EXPECT_NE(main, nullptr);
        if (!main) return mrCancel;
        // Pending show and layout events are run so Body inspects the window as a user would see
        // it.
        QCoreApplication::processEvents();
        Body(*main);
        // CloseQuery is the user's close path, where the settings are written; true means the
        // close was not refused. Returning mrOk then ends the modal loop.
        EXPECT_TRUE(main->CloseQuery());
        return mrOk;
    });
    // This blocks until the answer above returns. Embedded becomes the second argument as 1 or 0.
    QXActivate(FileName, Embedded ? 1 : 0, 0);
    // Zero means the script met no modal request beyond the one it was prepared for.
    EXPECT_EQ(script.Unexpected(), 0);
}

TEST(MainSettings, ViewOptionsAndTheWindowLayoutSurviveARestart)
{
    // The temporary configuration lasts the whole test, so all three starts read and write one
    // store.
    test::TTempConfig config;
    Start([](TfrmMain& Main) {
        // A fresh machine: everything shown, the stored options.
        EXPECT_TRUE(Main.mmiPalette->Checked());
        EXPECT_TRUE(Main.mmiRuler->Checked());
        // These option globals come from the stored options; on an empty store captions and delete
        // confirmation are on and automatic preview is off.
        EXPECT_TRUE(ShowCaptions);
        EXPECT_TRUE(ConfirmDelete);
        EXPECT_FALSE(AutoPreview);
        Main.mmiPalette->Click();
        Main.mmiRuler->Click();
        // Only the width and height are checked at the next start; the position 30, 40 is not
        // asserted.
        Main.SetBounds(30, 40, 700, 520);
    });
    Start([](TfrmMain& Main) {
        EXPECT_FALSE(Main.mmiPalette->Checked());
        EXPECT_TRUE(Main.mmiStandard->Checked());
        // Band 1 of the cool bar is the one the palette item hides, while the standard bar stays
        // checked.
        EXPECT_FALSE(Main.cbrMain->Bands()->Items(1)->Visible());
        EXPECT_FALSE(Main.mmiRuler->Checked());
        EXPECT_FALSE(Main.TopRuler->Visible());
        EXPECT_EQ(Main.Width(), 700);
        EXPECT_EQ(Main.Height(), 520);
        Main.mmiPalette->Click();
        Main.mmiRuler->Click();
    });
    // The third start shows that turning the bars back on is stored too, not only hiding them.
    Start([](TfrmMain& Main) {
        EXPECT_TRUE(Main.cbrMain->Bands()->Items(1)->Visible());
        EXPECT_TRUE(Main.TopRuler->Visible());
    });
}

TEST(MainSettings, RecentFilesAreKeptButNotByTheEmbeddedDesigner)
{
    test::TTempConfig config;
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.qxf"));
    Start([&](TfrmMain& Main) { Main.AddRecent(first); });
    // The start file is passed as an 8-bit path because the entry takes a const char*.
    const QByteArray embedded = QFile::encodeName(dir.filePath(QStringLiteral("host.qxf")));
    Start([&](TfrmMain& Main) {
        // The embedded designer sees no recent entries, although the first start stored one.
        EXPECT_EQ(Main.Recent.Count(), 0);
        Main.AddRecent(dir.filePath(QStringLiteral("other.qxf")));
    }, embedded.constData(), true);
    // Only the first name remains: the one added while embedded was never written.
    Start([&](TfrmMain& Main) {
        ASSERT_EQ(Main.Recent.Count(), 1);
        EXPECT_EQ(Main.Recent.Get(0), first);
    });
}

TEST(MainSettings, StoredValuesAreUntrusted)
{
    test::TTempConfig config;
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(Root + QStringLiteral("Main"), true));
        // The list is CRLF-separated and holds empty and blank-only entries around two real names.
        registry.WriteString(QStringLiteral("Recent"), QStringLiteral("\r\n/a.qxf\r\n\r\n  \r\n/b.qxf\r\n"));
        registry.CloseKey();
        ASSERT_TRUE(registry.OpenKey(Root + QStringLiteral("Delphi"), true));
        // A relative folder, which the help path must not be built from.
        registry.WriteString(QStringLiteral("Binary Path"), QStringLiteral("relative/folder"));
        registry.CloseKey();
    }
    Start([](TfrmMain& Main) {
        // "Main" stops at the first missing value: the window's place.
        EXPECT_EQ(Main.Recent.Count(), 0);
        // With a relative folder the help file stays the bare name.
        EXPECT_EQ(Application()->HelpFile(), QStringLiteral("QX.HLP"));
    });
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(Root + QStringLiteral("Main"), true));
        // Written again before the second start, since the first close stored this key anew along
        // with the window's place.
        registry.WriteString(QStringLiteral("Recent"), QStringLiteral("\r\n/a.qxf\r\n\r\n  \r\n/b.qxf\r\n"));
        registry.CloseKey();
        ASSERT_TRUE(registry.OpenKey(Root + QStringLiteral("Delphi"), true));
        registry.WriteString(QStringLiteral("Binary Path"), QStringLiteral("/opt/tessary"));
        registry.CloseKey();
    }
    Start([](TfrmMain& Main) {
        // Splitting gives "", "/a.qxf", "", "  ", "/b.qxf", ""; only the two non-blank entries are
        // kept, in their stored order.
        ASSERT_EQ(Main.Recent.Count(), 2);
        EXPECT_EQ(Main.Recent.Get(0), QStringLiteral("/a.qxf"));
        EXPECT_EQ(Main.Recent.Get(1), QStringLiteral("/b.qxf"));
        // An absolute folder is joined with a help subfolder and the bare name.
        EXPECT_EQ(Application()->HelpFile(), QStringLiteral("/opt/tessary/help/QX.HLP"));
    });
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(Root + QStringLiteral("Delphi"), true));
        // An integer stored where a string is read.
        registry.WriteInteger(QStringLiteral("Binary Path"), 7);
        registry.CloseKey();
    }
    // A number where a folder belongs: the designer starts all the same.
    bool started = false;
    Start([&](TfrmMain&) {
        started = true;
        // The help file falls back to the bare name when the value has the wrong type.
        EXPECT_EQ(Application()->HelpFile(), QStringLiteral("QX.HLP"));
    });
    // Shows that Body ran, so reading the wrong type did not stop the start.
    EXPECT_TRUE(started);
}

TEST(MainSettings, AFailureToStoreIsReportedAndTheWindowClosesAnyway)
{
    test::TTempConfig config;
    // A configuration "folder" that is a file: nothing can be stored.
    const QString blocked = config.Path() + QStringLiteral("/blocked");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked));
    int shown = 0;
    auto old = Application()->OnException;
    // Counts any report made before the designer installs its own routine.
    Application()->OnException = [&shown](TObject*, const Exception&) { ++shown; };
    // The designer shows through its own routine while it runs.
    Start([&](TfrmMain&) {
        // Replacing the designer's routine inside Body lets the close-time report reach the
        // counter.
        Application()->OnException = [&shown](TObject*, const Exception&) { ++shown; };
    });
    // Exactly one report for the whole close, not one per value that could not be stored.
    EXPECT_EQ(shown, 1);
    // The caller's handler is put back so later tests see their own.
    Application()->OnException = old;
}

TEST(MainSettings, WindowsNeverShownAreStoredHiddenAndStayHidden)
{
    test::TTempConfig config;
    // Pairs each tool window with the key its settings are stored under; Manager and Preview are
    // the designer's global instances.
    const auto tools = [](TfrmMain& Main) {
        return std::vector<std::pair<const char*, TForm*>>{{"Inspector", Main.InspectorWindow()},
                                                            {"Align", Main.AlignWindow()},
                                                            {"Manager", Manager},
                                                            {"Preview", Preview}};
    };
    Start([&](TfrmMain& Main) {
        // On an empty store none of the tool windows is visible.
        for (const auto& [key, window] : tools(Main)) EXPECT_FALSE(window->Visible()) << key;
    });
    for (const char* key : {"Inspector", "Align", "Manager", "Preview"}) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKeyReadOnly(Root + QString::fromLatin1(key))) << key;
        // The first close wrote Visible as false for every window that was never shown.
        EXPECT_FALSE(registry.ReadBool(QStringLiteral("Visible"))) << key;
    }
    Start([&](TfrmMain& Main) {
        // Showing, not only Visible: none of them is on screen at the second start.
        for (const auto& [key, window] : tools(Main)) EXPECT_FALSE(window->Showing()) << key;
        // Shown at close: shown at the next start.
        Main.mmiAlign->Click();
    });
    Start([&](TfrmMain& Main) {
        // The align palette, shown at the last close, comes back; the inspector, never shown,
        // stays hidden.
        EXPECT_TRUE(Main.AlignWindow()->Showing());
        EXPECT_FALSE(Main.InspectorWindow()->Showing());
    });
}

TEST(MainSettings, AtTheFirstStartTheToolWindowsLeaveTheMenusAndToolBarsFree)
{
    // Before any place is stored the inspector, the align palette, the
    // preview and the report manager stand beside the main window, or at
    // the screen's right edge and below the bars when it has no room there:
    // never over the menus and tool bars a person starts with.
    test::TTempConfig config;
    Start([&](TfrmMain& Main) {
        // The available area leaves out the parts of the screen taken by the desktop's own bars.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        TToolBar* bar = Main.tbrStandard;
        ASSERT_GT(bar->ButtonCount(), 0);
        TToolButton* last = bar->Buttons(bar->ButtonCount() - 1);
        // Screen x of the right edge of the last standard button, where the bars' content ends.
        const int barsEnd = last->ClientToScreen(TPoint{last->Width(), 0}).X;
        // Screen y of the cool bar's bottom edge.
        const int barsBottom = Main.cbrMain->ClientToScreen(TPoint{0, Main.cbrMain->Height()}).Y;
        const TRect main = Main.BoundsRect();
        for (TForm* tool : std::initializer_list<TForm*>{Main.InspectorWindow(), Main.AlignWindow(), Preview, Manager}) {
            const TRect r = tool->BoundsRect();
            SCOPED_TRACE(tool->Name().toStdString());
            // Either right of the main window or pushed in to fit the screen. For a right() of
            // 1919 and a 300 wide window the second term is 1620; with main.Right at 1700 the
            // minimum is 1620.
            EXPECT_GE(r.Left, std::min(main.Right, area.right() + 1 - r.Width()));
            // A tool window may overlap the bar row only if it starts right of the last button;
            // otherwise it must start below the bars.
            EXPECT_TRUE(r.Left >= barsEnd || r.Top >= barsBottom) << r.Left << "," << r.Top;
            // The whole window lies inside the available area.
            EXPECT_TRUE(area.contains(QRect(r.Left, r.Top, r.Width(), r.Height())));
        }
        // One below the other.
        EXPECT_GE(Main.AlignWindow()->Top(), Main.InspectorWindow()->BoundsRect().Bottom);
        // The preview keeps its own size.
        EXPECT_EQ(Preview->Width(), 355);
        // The preview keeps its default 355 by 267 even when moved beside the main window.
        EXPECT_EQ(Preview->Height(), 267);
        // Stored places win.
        Main.InspectorWindow()->SetBounds(40, 50, 301, 386);
        // The preview is given its default size, so only its place changes.
        Preview->SetBounds(30, 70, 355, 267);
        // Shows the align palette as well, so its place is stored with the others.
        Main.mmiAlign->Click();
    });
    Start([&](TfrmMain& Main) {
        // At the second start the stored places replace the first-start placement.
        EXPECT_EQ(Main.InspectorWindow()->Left(), 40);
        EXPECT_EQ(Main.InspectorWindow()->Top(), 50);
        EXPECT_EQ(Preview->Left(), 30);
        EXPECT_EQ(Preview->Top(), 70);
    });
}

TEST(MainSettings, AFullDiskAtCloseIsReportedAndKeepsTheStoredSettings)
{
    test::TTempConfig config;
    {
        TRegistry reg;
        // A known value for this key, so the test can check it is still stored after the failed
        // close.
        ASSERT_TRUE(reg.OpenKey(Root + QStringLiteral("Delphi"), true));
        reg.WriteString(QStringLiteral("Binary Path"), QStringLiteral("/opt/tessary"));
    }
    // A plain start and close writes a complete store; its bytes become the reference.
    Start([](TfrmMain&) {});
    QFile file(TRegistry::FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();

    QStringList shown;
    auto old = Application()->OnException;
    {
        // While this scope lives, saving fails at the write stage with ENOSPC; the middle value is
        // half the reference's size.
        TSaveFaultScope fault({TSaveStage::Write, stored.size() / 2, ENOSPC});
        Start([&](TfrmMain& Main) {
            // Set inside Body because the designer uses its own routine while it runs.
            Application()->OnException = [&shown](TObject*, const Exception& E) { shown << E.Message; };
            // Toggling the palette gives the close a changed value to store.
            Main.mmiPalette->Click();
        });
    }
    Application()->OnException = old;
    // One report, whose message names the value being set when storing failed.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Failed to set data for 'Palette'")});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The store on disk is byte-for-byte the reference: the half-written data never replaced it.
    EXPECT_EQ(file.readAll(), stored);
    file.close();
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("registry.ini")});
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(Root + QStringLiteral("Delphi")));
    // A value written before the failed close still reads back.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Binary Path")), QStringLiteral("/opt/tessary"));
}

TEST(MainSettings, ThePreviewWindowKeepsItsPlaceBarsAndMonochromeCheck)
{
    test::TTempConfig config;
    Start([](TfrmMain&) {
        ASSERT_NE(Preview, nullptr);
        EXPECT_FALSE(Preview->Monochrome());
        EXPECT_TRUE(Preview->tbrPreview->Visible());
        // Monochrome, the toolbar, stay-on-top and the bounds are all changed in one start, then
        // checked in the next.
        Preview->SetMonochrome(true);
        // The popup item hides the toolbar; the next start checks its main menu twin.
        Preview->pmiToolbar->Click();
        Preview->SetStayOnTop(true);
        Preview->SetBounds(40, 50, 400, 300);
    });
    Start([](TfrmMain&) {
        ASSERT_NE(Preview, nullptr);
        EXPECT_TRUE(Preview->Monochrome());
        // The menu check follows the stored flag.
        EXPECT_TRUE(Preview->mmiMonochrome->Checked());
        // Only the check: the pages are drawn as before.
        EXPECT_FALSE(Preview->QXReport->Monochrome());
        // Unchecked because the toolbar was hidden through the popup item.
        EXPECT_FALSE(Preview->mmiToolbar->Checked());
        EXPECT_TRUE(Preview->GetStayOnTop());
        EXPECT_EQ(Preview->Width(), 400);
        EXPECT_EQ(Preview->Height(), 300);
        // Stored settings do not show a preview that was never shown.
        EXPECT_FALSE(Preview->Showing());
    });
}

} // namespace
} // namespace designer::tests

namespace designer::tests {
namespace {

TEST(MainSettings, TheReportManagersPanesSurviveARestart)
{
    test::TTempConfig config;
    Start([](TfrmMain&) {
        EXPECT_FALSE(Manager->Showing());
        // The manager is changed while hidden; its settings are stored all the same.
        Manager->pnlLeft->SetWidth(180);
        // This item hides the page toolbar, tbrPages.
        Manager->mmiToolbar->Click();
    });
    Start([](TfrmMain&) {
        // Never opened: still hidden.
        EXPECT_FALSE(Manager->Showing());
        // The pane width comes back although the window was never opened.
        EXPECT_EQ(Manager->pnlLeft->Width(), 180);
        EXPECT_FALSE(Manager->tbrPages->Visible());
        // The group pane is visible by default; turning it off is checked at the third start.
        EXPECT_TRUE(Manager->GetGroupPaneVisible());
        Manager->SetGroupPaneVisible(false);
    });
    Start([](TfrmMain&) { EXPECT_FALSE(Manager->GetGroupPaneVisible()); });
}

} // namespace
} // namespace designer::tests
