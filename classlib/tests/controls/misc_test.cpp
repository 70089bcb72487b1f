// Window positions in the registry, name=value fields, the silent abort.

#include "classlib/controls/form.h"
#include "classlib/controls/misc.h"
#include "classlib/system/registry.h"

#include "classlib/tests/errorof.h"
#include "classlib/tests/tempconfig.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace classlib {
namespace {

using test::ErrorOf;
using test::TTempConfig;

// Every helper and test opens this one key, so what StorePosition writes is what Load, ExpectSaved
// and LoadWindowPos read back within the same test.
const QString Key = QStringLiteral("\\Software\\Vorn\\Tessary\\1.12\\Main");

// The expected results in StoredBoundsAreKeptOnTheScreen are worked out from the primary screen's
// available virtual geometry, so that table fits whatever screen the tests run on.
QRect ScreenArea()
{
    return QGuiApplication::primaryScreen()->availableVirtualGeometry();
}

// Packs the four getters into a TRect, so a whole placement is compared in one EXPECT_EQ against
// Bounds(left, top, width, height).
TRect BoundsOf(const TForm& Form)
{
    return Bounds(Form.Left(), Form.Top(), Form.Width(), Form.Height());
}

// The six values as SaveWindowPos writes them.
void StorePosition(bool Visible, int State, int Left, int Top, int Width, int Height)
{
    // A failing ASSERT_TRUE in a void helper returns only from the helper, so the calling test
    // goes on. The six names match those PositionSurvivesARestart reads after SaveWindowPos.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    reg.WriteBool("Visible", Visible);
    reg.WriteInteger("Window State", State);
    reg.WriteInteger("Left", Left);
    reg.WriteInteger("Top", Top);
    reg.WriteInteger("Width", Width);
    reg.WriteInteger("Height", Height);
}

void Load(TForm& Form, bool IgnoreVisible)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    // The key is opened with create set to true, so a load also works where nothing was stored.
    // IgnoreVisible is passed straight through, which lets a test leave the form's visibility
    // alone.
    LoadWindowPos(&Form, &reg, IgnoreVisible);
}

// Saves Form's place and checks the state and the bounds written.
void ExpectSaved(TForm& Form, int State, const TRect& Normal)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    // Normal is the restored rectangle. The registry holds four separate integers, so its Width
    // and Height are compared with the values that TRect's methods derive.
    SaveWindowPos(&Form, &reg);
    EXPECT_EQ(reg.ReadInteger("Window State"), State);
    EXPECT_EQ(reg.ReadInteger("Left"), Normal.Left);
    EXPECT_EQ(reg.ReadInteger("Top"), Normal.Top);
    EXPECT_EQ(reg.ReadInteger("Width"), Normal.Width());
    EXPECT_EQ(reg.ReadInteger("Height"), Normal.Height());
}

TEST(Misc, PositionSurvivesARestart)
{
    // The form is saved and then destroyed in the inner scope, so the values below are read only
    // after its window is gone.
    const TTempConfig config;
    {
        TForm form(nullptr);
        form.SetBounds(50, 60, 300, 200);
        form.Show();
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(Key, true));
        SaveWindowPos(&form, &reg);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(Key));
    EXPECT_TRUE(reg.ReadBool("Visible"));
    // A normal window stores 0. Elsewhere in these tests a minimised window stores 1 and a
    // maximised one stores 2.
    EXPECT_EQ(reg.ReadInteger("Window State"), 0);
    EXPECT_EQ(reg.ReadInteger("Left"), 50);
    EXPECT_EQ(reg.ReadInteger("Top"), 60);
    EXPECT_EQ(reg.ReadInteger("Width"), 300);
    EXPECT_EQ(reg.ReadInteger("Height"), 200);

    // A hidden 100 by 100 form at 0,0 is loaded both ways. With true, the stored Visible is
    // skipped and the form stays hidden. With false, the stored true shows it. The bounds take the
    // stored 50,60,300,200 in both cases.
    for (const bool ignoreVisible : {true, false}) {
        SCOPED_TRACE(ignoreVisible);
        TForm form(nullptr);
        form.SetBounds(0, 0, 100, 100);
        form.Hide();
        LoadWindowPos(&form, &reg, ignoreVisible);
        EXPECT_EQ(BoundsOf(form), Bounds(50, 60, 300, 200));
        EXPECT_EQ(form.Visible(), !ignoreVisible);
        // The window itself opens where the bounds say.
        EXPECT_EQ(form.Widget()->isVisible(), !ignoreVisible);
        // Only a shown window is checked for its widget position.
        if (!ignoreVisible) {
            EXPECT_EQ(form.Widget()->pos(), QPoint(50, 60));
        }
    }
}

TEST(Misc, VisibleIsStoredAsTheWindowShows)
{
    const TTempConfig config;
    TForm form(nullptr);
    form.SetBounds(50, 60, 300, 200);
    // Each call saves afresh and returns the Visible that was written. The sequence checks that
    // the flag follows the real window: it is false before showing, true once shown, and false
    // after Close.
    const auto stored = [&form] {
        TRegistry reg;
        EXPECT_TRUE(reg.OpenKey(Key, true));
        SaveWindowPos(&form, &reg);
        return reg.ReadBool("Visible");
    };
    EXPECT_FALSE(stored());  // never shown
    form.Show();
    EXPECT_TRUE(stored());
    form.Close();
    EXPECT_FALSE(stored());
    // Visible set without showing opens no window: none is stored.
    form.SetVisible(true);
    // SetVisible(true) alone opens no window, so false is written again.
    EXPECT_FALSE(stored());
}

TEST(Misc, AMaximisedOrMinimisedWindowStoresItsRestoredBounds)
{
    const struct {
        TWindowState state;
        int stored;
    } rows[] = {{wsMaximized, 2}, {wsMinimized, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        const TTempConfig config;
        {
            TForm form(nullptr);
            form.SetBounds(40, 30, 320, 240);
            form.Show();
            form.SetWindowState(row.state);
            // The rectangle written is the one set before maximising or minimising, 40,30,320,240,
            // and not the window's current size.
            ExpectSaved(form, row.stored, Bounds(40, 30, 320, 240));
        }
        // Read into a window already shown elsewhere, which moves.
        TForm form(nullptr);
        // The reading form is shown at 200,100 as 100 by 100, so the load has to move it and set
        // its state while it is visible.
        form.SetBounds(200, 100, 100, 100);
        form.Show();
        Load(form, true);
        EXPECT_EQ(form.WindowState(), row.state);
        TRect restored;
        // The restored rectangle has to come back through GetNormalBounds, because the form's own
        // bounds follow its maximised or minimised state.
        ASSERT_TRUE(form.GetNormalBounds(restored));
        EXPECT_EQ(restored, Bounds(40, 30, 320, 240));
    }
}

// A tool window kept above its main window has no minimise of its own:
// minimised while its main window shows, the window manager hid it, and
// the user's normal window is kept. Any other minimised window is kept
// minimised.
TEST(Misc, AToolWindowHiddenByTheWindowManagerIsStoredNormal)
{
    // Shown leaves the main window alone, Minimised minimises it after the tool window, Hidden
    // hides it, and None gives the tool window no parent at all.
    enum class TMain { Shown, Minimised, Hidden, None };
    const struct {
        const char* name;
        TBorderStyle border;
        TFormStyle style;
        TMain main;
        int stored;
    } rows[] = {
        {"on top, main window shown", bsToolWindow, fsStayOnTop, TMain::Shown, 0},
        {"sizeable, on top, main window shown", bsSizeToolWin, fsStayOnTop, TMain::Shown, 0},
        {"on top, minimised with its main window", bsToolWindow, fsStayOnTop, TMain::Minimised, 1},
        {"on top, main window hidden", bsToolWindow, fsStayOnTop, TMain::Hidden, 1},
        {"on top, no main window", bsToolWindow, fsStayOnTop, TMain::None, 1},
        {"off top: a window of its own kind", bsToolWindow, fsNormal, TMain::Shown, 1},
        {"plain window of the main window", bsSizeable, fsNormal, TMain::Shown, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TTempConfig config;
        TForm main(nullptr);
        main.SetBounds(0, 0, 600, 400);
        main.Show();
        TForm tool(nullptr);
        tool.SetBorderStyle(row.border);
        tool.SetFormStyle(row.style);
        if (row.main != TMain::None)
            tool.Widget()->setParent(main.Widget(), tool.Widget()->windowFlags());
        tool.SetBounds(640, 30, 200, 300);
        tool.Show();
        // As the window manager reports it; the main window's state follows.
        tool.SetWindowState(wsMinimized);
        if (row.main == TMain::Minimised)
            main.SetWindowState(wsMinimized);
        else if (row.main == TMain::Hidden)
            main.Widget()->hide();
        // The state is asserted first, so the stored code depends only on the row's conditions. In
        // every row the normal rectangle 640,30,200,300 is written.
        ASSERT_EQ(tool.WindowState(), wsMinimized);
        ExpectSaved(tool, row.stored, Bounds(640, 30, 200, 300));
    }
}

TEST(Misc, AFormWithoutItsOwnWindowIsMadeNormalAndWritesItsBounds)
{
    const TTempConfig config;
    TForm host(nullptr);
    // host is passed as both owner and parent, so inner has no window of its own.
    TForm* inner = new TForm(&host);
    inner->SetParent(&host);
    inner->SetBounds(5, 6, 70, 80);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    SaveWindowPos(inner, &reg);
    // Saving such a form sets its WindowState to wsNormal as a side effect. Its bounds, 5,6,70,80,
    // are written as they were set.
    EXPECT_EQ(inner->WindowState(), wsNormal);
    EXPECT_EQ(reg.ReadInteger("Left"), 5);
    EXPECT_EQ(reg.ReadInteger("Top"), 6);
    EXPECT_EQ(reg.ReadInteger("Width"), 70);
    EXPECT_EQ(reg.ReadInteger("Height"), 80);
}

// The first missing or ill-typed value ends the reading: what came before
// is set, what comes after keeps the form's own.
TEST(Misc, LoadStopsSilentlyAtTheFirstMissingOrIllTypedValue)
{
    // want is the bounds expected after the load. stateSet says whether the stored minimised state
    // was applied, and visibleSet whether the stored false Visible was applied.
    const struct {
        const char* name;
        const char* broken;  // deleted, or made a string when Text is set
        bool asText;
        TRect want;
        bool stateSet;
        bool visibleSet;
    } rows[] = {
        {"nothing missing", nullptr, false, Bounds(50, 60, 300, 200), true, true},
        {"no Left", "Left", false, Bounds(10, 20, 100, 110), false, false},
        {"Left as text", "Left", true, Bounds(10, 20, 100, 110), false, false},
        {"no Width", "Width", false, Bounds(50, 60, 100, 110), false, false},
        {"Height as text", "Height", true, Bounds(50, 60, 300, 110), false, false},
        {"no Window State", "Window State", false, Bounds(50, 60, 300, 200), false, false},
        {"no Visible", "Visible", false, Bounds(50, 60, 300, 200), true, false},
        {"Visible as text", "Visible", true, Bounds(50, 60, 300, 200), true, false},
    };
    // The rows show the reading order: Left, Top, Width, Height, Window State, Visible. Each value
    // is applied as soon as it is read. With Width missing, for example, Left and Top become
    // 50,60, while the size keeps the form's own 100 by 110.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TTempConfig config;
        // Each stored value differs from the form's own (10,20,100,110, shown, normal). That way
        // every value applied before the break can be seen.
        StorePosition(false, 1, 50, 60, 300, 200);
        if (row.broken) {
            TRegistry reg;
            // create is false here: StorePosition has just made the key.
            ASSERT_TRUE(reg.OpenKey(Key, false));
            if (row.asText)
                reg.WriteString(row.broken, "12");
            else
                ASSERT_TRUE(reg.DeleteValue(row.broken));
        }
        TForm form(nullptr);
        form.SetBounds(10, 20, 100, 110);
        form.Show();
        Load(form, false);
        EXPECT_EQ(BoundsOf(form), row.want);
        EXPECT_EQ(form.WindowState(), row.stateSet ? wsMinimized : wsNormal);
        // The form was shown, so it stays visible unless Visible was actually read, in which case
        // the stored false hides it.
        EXPECT_EQ(form.Visible(), !row.visibleSet);
    }
}

// Only the registry's own errors are swallowed.
class TRefusingForm : public TForm {
public:
    using TForm::TForm;
    // Throws when Refuse is set, so LoadWindowPos meets an error that does not come from the
    // registry.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override
    {
        if (Refuse)
            throw EInvalidOperation("refused");
        TForm::SetBounds(ALeft, ATop, AWidth, AHeight);
    }
    bool Refuse = false;
};

TEST(Misc, OtherErrorsWhileLoadingPassOn)
{
    const TTempConfig config;
    StorePosition(true, 0, 10, 10, 200, 100);
    TRefusingForm form(nullptr);
    form.Refuse = true;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, false));
    // LoadWindowPos applies stored bounds through the overridden SetBounds. The EInvalidOperation
    // must reach the test with its own message instead of ending the load quietly.
    EXPECT_EQ(ErrorOf<EInvalidOperation>([&] { LoadWindowPos(&form, &reg, true); }), "refused");
}

TEST(Misc, StoredBoundsAreKeptOnTheScreen)
{
    const QRect area = ScreenArea();
    const int x = area.x(), y = area.y(), w = area.width(), h = area.height();
    // Integer extremes check that clamping does not overflow. The expected rows show every result
    // inside the screen area or at MinWindowSize.
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    const struct {
        const char* name;
        int left, top, width, height;  // as stored
        TRect want;
    } rows[] = {
        {"on the screen", x + 10, y + 20, 200, 100, Bounds(x + 10, y + 20, 200, 100)},
        {"off to the left and top", -5000, -5000, 200, 100, Bounds(x, y, 200, 100)},
        {"off to the right and bottom", x + w + 10, y + h - 50, 200, 100, Bounds(x + w - 200, y + h - 100, 200, 100)},
        {"wider and taller than the screen", 0, 0, 100000, 100000, Bounds(x, y, w, h)},
        {"no size", x, y, 0, 0, Bounds(x, y, MinWindowSize, MinWindowSize)},
        {"negative size", x + 5, y + 5, -300, -1, Bounds(x + 5, y + 5, MinWindowSize, MinWindowSize)},
        {"extremes", big, small, big, small, Bounds(x, y, w, MinWindowSize)},
        {"extremes the other way", small, big, small, big, Bounds(x, y, MinWindowSize, h)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TTempConfig config;
        StorePosition(true, 0, row.left, row.top, row.width, row.height);
        TForm form(nullptr);
        // Visibility is ignored, so only the bounds come from the stored values.
        Load(form, true);
        EXPECT_EQ(BoundsOf(form), row.want);
    }
}

TEST(Misc, AnUnknownWindowStateIsNormal)
{
    const struct {
        int stored;
        TWindowState want;
    } rows[] = {
        {0, wsNormal}, {1, wsMinimized}, {2, wsMaximized}, {3, wsNormal}, {-1, wsNormal}, {0x7FFFFFFF, wsNormal},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        const TTempConfig config;
        StorePosition(true, row.stored, 10, 10, 200, 100);
        TForm form(nullptr);
        form.Show();
        Load(form, true);
        EXPECT_EQ(form.WindowState(), row.want);
    }
}

TEST(Misc, FieldValues)
{
    // Four CR LF lines of name=value. The reads below use the first, the second and the last of
    // them.
    const QString band = QStringLiteral("break=1\r\nwidth=300\r\nheight=26\r\ncontrol=tbrStandard\r\n");
    const struct {
        const char* name;
        QString text;
        const char* field;
        const char* want;
    } reads[] = {
        {"first", band, "break", "1"},
        {"last", band, "control", "tbrStandard"},
        {"other case", band, "WIDTH", "300"},
        {"absent", band, "color", ""},
        {"empty text", QString(), "width", ""},
        {"LF lines", QStringLiteral("a=1\nb=2"), "b", "2"},
        {"value with equals", QStringLiteral("a=x=y\r\n"), "a", "x=y"},
        {"line without equals", QStringLiteral("width\r\nwidth=5\r\n"), "width", "5"},
        {"prefix of a name", QStringLiteral("widths=1\r\n"), "width", ""},
    };
    for (const auto& row : reads)
        EXPECT_EQ(GetFieldValue(row.text, row.field), row.want) << row.name;

    const struct {
        const char* name;
        QString text;
        const char* field;
        const char* value;
        const char* want;
    } writes[] = {
        {"append to empty", QString(), "width", "300", "width=300\r\n"},
        {"replace in place", band, "Width", "120", "break=1\r\nWidth=120\r\nheight=26\r\ncontrol=tbrStandard\r\n"},
        {"append a new name", QStringLiteral("a=1"), "b", "2", "a=1\r\nb=2\r\n"},
        {"line ends made CR LF", QStringLiteral("a=1\nb=2\r"), "a", "3", "a=3\r\nb=2\r\n"},
        {"empty value removes the line", QStringLiteral("a=1\r\nb=2\r\n"), "a", "", "b=2\r\n"},
    };
    for (const auto& row : writes) {
        // A copy is made because SetFieldValue edits the string it is given.
        QString text = row.text;
        SetFieldValue(text, row.field, row.value);
        EXPECT_EQ(text, row.want) << row.name;
    }
}

TEST(Misc, RaiseAbortIsTheSilentAbort)
{
    // RaiseAbort throws an EAbort whose message is "Operation aborted".
    EXPECT_EQ(ErrorOf<EAbort>([] { RaiseAbort(); }), "Operation aborted");
}

} // namespace
} // namespace classlib
