// The page window as a person uses it: elements inserted as the palette
// inserts them, edited through the inspector, zoomed, aligned to the grid
// and deleted with the confirmation answered.

#include "designer/elements/band.h"
#include "designer/document/designstate.h"
#include "designer/elements/label.h"
#include "designer/elements/panel.h"
#include "designer/tests/designfixture.h"

#include "designer-framework/inspector/inspectorgrid.h"
#include "designer-framework/inspector/inspectorwindow.h"

#include "classlib/controls/edit.h"
#include "classlib/controls/pagecontrol.h"
#include "classlib/controls/modalresponder.h"
#include "classlib/core/stringlist.h"
#include "classlib/core/sysutils.h"

#include <QTest>

namespace designer::tests {
namespace {

using namespace classlib;

// Fixture helpers that drive the inspector and the page window through the same widgets a person
// uses, so the tests exercise the event paths as well as the setters.
class PageWindowTest : public DesignerTest {
protected:
    // Switches to the "All properties" page and then calls the page-change handler itself, with
    // the inspector window as sender, before any row is looked up. A failed ASSERT returns only
    // from GoTo, so the calling test goes on.
    void GoTo(const QString& Name)
    {
        InspectorWindow->pgcInspector->SetActivePage(InspectorWindow->tabAll);
        InspectorWindow->pgcInspectorChange(InspectorWindow);
        // With no active row list the row is -1, so the assertion fails and its message says "no
        // rows" instead of listing the rows.
        const int row = InspectorWindow->ActiveRows() ? InspectorWindow->ActiveRows()->IndexOf(Name) : -1;
        ASSERT_GE(row, 0) << Name.toStdString() << " in "
                          << (InspectorWindow->ActiveRows() ? qPrintable(InspectorWindow->ActiveRows()->Text()) : "no rows");
        InspectorWindow->ActiveGrid()->SetRow(row);
    }
    // Selecting all first makes the typed text replace the whole value rather than being inserted
    // into it; Return then commits it.
    void Type(const QString& Text)
    {
        InspectorWindow->edtValue->SelectAll();
        QTest::keyClicks(InspectorWindow->edtValue->Widget(), Text);
        QTest::keyClick(InspectorWindow->edtValue->Widget(), Qt::Key_Return);
    }
    void Click(TControl* Control, int X, int Y)
    {
        QTest::mouseClick(Control->Widget(), Qt::LeftButton, {}, QPoint(X, Y));
    }
};

TEST_F(PageWindowTest, BandAndLabelAsThePaletteInsertsThem)
{
    // The arguments are the point in the page window where the element is dropped.
    auto* band = Insert<TQXBand>(40, 40);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Name(), QStringLiteral("Band1"));
    // Aligned to the top across the page; 10 mm become the nearest pixel.
    EXPECT_EQ(band->Align(), alTop);
    EXPECT_EQ(band->QXTop(), 0);
    EXPECT_EQ(band->QXLeft(), 0);
    EXPECT_EQ(band->QXHeight(), 1005);
    // Its width comes from the page's content and is stored exactly.
    EXPECT_EQ(band->QXWidth(), 19000);
    EXPECT_EQ(band->Width(), PageWindow->ClientWidth());
    // The new band stays selected, and on its own; the next insert relies on that.
    EXPECT_EQ(PageWindow->SelectionCount(), 1);

    // With the band selected, the next element goes inside it.
    auto* label = Insert<TQXLabel>(20, 10);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Name(), QStringLiteral("Label1"));
    EXPECT_EQ(label->Parent(), band);
    // The widget parent and the element parent must agree, so that layout and storage see the same
    // tree.
    EXPECT_EQ(label->QXParent(), band);
    EXPECT_TRUE(label->AutoSize());
    EXPECT_TRUE(label->ParentFont());
    EXPECT_EQ(label->Font()->Name(), QStringLiteral("Arial"));
    // Numbering is counted per class, so the second label gets 2.
    EXPECT_EQ(Insert<TQXLabel>(60, 10)->Name(), QStringLiteral("Label2"));
}

TEST_F(PageWindowTest, CaptionTypedInTheInspectorSizesTheLabel)
{
    auto* label = Insert<TQXLabel>(20, 10);
    const int before = label->Width();
    GoTo(QStringLiteral("Caption"));
    Type(QStringLiteral("Grand total of the year"));
    EXPECT_EQ(label->Caption(), QStringLiteral("Grand total of the year"));
    // With AutoSize on, a long caption must widen the box clearly, by more than 50 pixels here,
    // and not just by rounding.
    EXPECT_GT(label->Width(), before + 50);
    // The box is stored as the run measures it; the window shows it.
    EXPECT_EQ(label->Width(), ToPixels(label->QXWidth()));
    // Editing through the inspector marks the document as changed.
    EXPECT_TRUE(Document->GetModified());
}

TEST_F(PageWindowTest, ZoomChangesPixelsAndNoStoredValue)
{
    auto* band = Insert<TQXBand>(40, 40);
    auto* label = Insert<TQXLabel>(20, 10);
    label->SetCaption(QStringLiteral("Zoomed"));
    auto* panel = Insert<TQXPanel>(10, 200);
    // Insertion marked the document as changed. Clearing the flag here lets the last check show
    // that zooming alone never sets it.
    Document->SetModified(false);
    struct TStored {
        int L, T, W, H;
    };
    // Takes the stored values in hundredths of a millimetre, which must not move under any zoom.
    auto stored = [](TQXControl* C) { return TStored{C->QXLeft(), C->QXTop(), C->QXWidth(), C->QXHeight()}; };
    // From the left edge to the right one, each rounded where it lies on the paper.
    auto edgeWidth = [](TQXControl* C) {
        // Sums the stored lefts up through every TQXControl ancestor, starting at the paper's left
        // margin, and stops at the first parent that is not one. The pixel width is then the
        // rounded right edge minus the rounded left edge, not the rounded width on its own.
        qint64 x = PaperWindow->LeftMargin();
        for (TControl* c = C; auto* e = dynamic_cast<TQXControl*>(c); c = c->Parent()) x += e->QXLeft();
        return ToPixels(x + C->QXWidth()) - ToPixels(x);
    };
    const TStored b = stored(band), l = stored(label), p = stored(panel);
    const int panelWidth = panel->Width();
    // The zoom ends at 1.0 so the final panel check can compare with the pixel width taken before
    // the loop.
    for (double z : {2.0, 0.5, 3.0, 1.0}) {
        PageDesigner->SetZoom(z);
        EXPECT_EQ(PageDesigner->GetZoom(), z);
        // The cast makes every entry the same pair type, so the braced list can be deduced.
        for (auto [c, s] : {std::pair{(TQXControl*)band, b}, {label, l}, {panel, p}}) {
            EXPECT_EQ(c->QXLeft(), s.L) << qPrintable(c->Name()) << " at " << z;
            EXPECT_EQ(c->QXTop(), s.T) << qPrintable(c->Name()) << " at " << z;
            EXPECT_EQ(c->QXWidth(), s.W) << qPrintable(c->Name()) << " at " << z;
            EXPECT_EQ(c->QXHeight(), s.H) << qPrintable(c->Name()) << " at " << z;
            // An auto-sized label measures its text at the zoomed font.
            EXPECT_NEAR(c->Width(), edgeWidth(c), c == label ? 3 : 0) << qPrintable(c->Name()) << " at " << z;
        }
        // The page window's width tracks the same 19000-hundredths content width that the band
        // stores, at every zoom.
        EXPECT_EQ(PageWindow->Width(), ToPixels(19000));
    }
    EXPECT_EQ(panel->Width(), panelWidth);
    EXPECT_FALSE(Document->GetModified());
}

TEST_F(PageWindowTest, AlignToGridSnapsTheSelection)
{
    auto* label = Insert<TQXLabel>(50, 90);
    // Going by the expectations, index 1 sets the left and index 2 the top. The results fit a 10
    // mm grid with rounding to the nearest line: 14 mm becomes 10 mm and 26 mm becomes 30 mm.
    label->SetMM(1, 14.0);
    label->SetMM(2, 26.0);
    PageWindow->AlignSelectedToGrid();
    EXPECT_EQ(label->QXLeft(), 1000);
    EXPECT_EQ(label->QXTop(), 3000);
    // The window position follows the snapped stored value.
    EXPECT_EQ(label->Left(), ToPixels(1000));
}

TEST_F(PageWindowTest, DeleteAsksAndOnlyYesDeletes)
{
    Insert<TQXBand>(40, 40);
    {
        // Each script lives in its own block, so its scripted answer covers only that one key
        // press.
        TModalScript script;
        script.Answer(mrNo);
        QTest::keyClick(PageWindow->Widget(), Qt::Key_Delete);
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Are you sure you want to delete selected item(s)?"));
    }
    ASSERT_NE(Element(QStringLiteral("Band1")), nullptr);
    // After "No" the band is still there and still selected, so the second Delete acts on it
    // again.
    EXPECT_EQ(PageWindow->SelectionCount(), 1);
    {
        TModalScript script;
        script.Answer(mrYes);
        QTest::keyClick(PageWindow->Widget(), Qt::Key_Delete);
        EXPECT_EQ(script.Requests().size(), 1u);
    }
    EXPECT_EQ(Element(QStringLiteral("Band1")), nullptr);
    // Nothing selected: the key does nothing, and asks nothing.
    TModalScript script;
    QTest::keyClick(PageWindow->Widget(), Qt::Key_Delete);
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(PageWindowTest, WithoutConfirmationDeleteJustDeletes)
{
    Insert<TQXBand>(40, 40);
    // ConfirmDelete is restored straight after the key press so the setting does not carry into
    // other tests.
    ConfirmDelete = false;
    TModalScript script;
    QTest::keyClick(PageWindow->Widget(), Qt::Key_Delete);
    ConfirmDelete = true;
    EXPECT_TRUE(script.Requests().empty());
    EXPECT_EQ(Element(QStringLiteral("Band1")), nullptr);
}

TEST_F(PageWindowTest, AClickMakesTheWindowUnderItTheInspectorsSurface)
{
    EXPECT_EQ(InspectorWindow->ActiveSurface(), PageWindow);
    // The paper shows around the page: its left margin.
    QTest::mouseClick(PaperWindow->Widget(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_EQ(InspectorWindow->ActiveSurface(), PaperWindow);
    QTest::mouseClick(PageWindow->Widget(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(InspectorWindow->ActiveSurface(), PageWindow);
}

TEST_F(PageWindowTest, PastedNamesDropTheClassPrefix)
{
    Insert<TQXBand>(40, 40);
    PageWindow->CopySelection();
    PageWindow->UnselectAll();
    PageWindow->PasteFromClipboard();
    // The copy is named from its class, and Band2 because Band1 still exists.
    EXPECT_NE(Element(QStringLiteral("Band2")), nullptr);
}

// New elements take the smallest free number of their class, also after
// elements went or were renamed, and a name offered but not taken is
// offered again.
TEST_F(PageWindowTest, NewElementsTakeTheSmallestFreeNumber)
{
    for (int i = 0; i < 4; ++i) Insert<TQXLabel>(40, 40 + 40 * i);
    // An empty proposed name gets the smallest free number after Label1 to Label4.
    EXPECT_EQ(PageWindow->MakeUniqueName(QString(), QStringLiteral("TQXLabel")), QStringLiteral("Label5"));
    // A proposed name that is already taken falls back to the class numbering.
    EXPECT_EQ(PageWindow->MakeUniqueName(QStringLiteral("Label2"), QStringLiteral("TQXLabel")), QStringLiteral("Label5"));
    // A proposed name that is free comes back unchanged.
    EXPECT_EQ(PageWindow->MakeUniqueName(QStringLiteral("Totals"), QStringLiteral("TQXLabel")), QStringLiteral("Totals"));
    // Destroying the element directly also frees its number.
    delete Element(QStringLiteral("Label2"));
    EXPECT_EQ(Insert<TQXLabel>(200, 40)->Name(), QStringLiteral("Label2"));
    // Renaming frees the number as well.
    Element(QStringLiteral("Label1"))->SetName(QStringLiteral("Header"));
    EXPECT_EQ(Insert<TQXLabel>(200, 80)->Name(), QStringLiteral("Label1"));
    // Label5 was offered twice above but never used, so it is still free.
    EXPECT_EQ(Insert<TQXLabel>(200, 120)->Name(), QStringLiteral("Label5"));
    // Other classes keep their own count.
    EXPECT_EQ(Insert<TQXBand>(40, 300)->Name(), QStringLiteral("Band1"));
}

} // namespace
} // namespace designer::tests
