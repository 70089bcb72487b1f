/*
 * Checks how element positions, kept in stored units that the label tests measure in hundredths of
 * a millimetre, are snapped to the grid and laid out by alignment, and how they map to pixel
 * bounds. AlignToGrid rounds an element's position on the page, container offset included, to the
 * ten-millimetre grid, sending halves to the even line. AlignChildrenUnits fills a container's
 * content rectangle with its aligned children, and an optional child being changed wins ties. A
 * last sweep pushes extreme values through bounds, alignment, grid snapping and painting.
 */
#include "designer/elements/label.h"
#include "designer/elements/paintbox.h"
#include "designer/elements/panel.h"
#include "designer/elements/qxcontrol.h"
#include "designer/tests/elements/elementtest.h"

#include <gtest/gtest.h>

#include <climits>

using namespace classlib;
using namespace designer;
using namespace designer::tests;

namespace {

struct GridRow {
    const char* Case;
    int ContainerLeft;  // INT_MIN: directly on the page
    // Left is used for both left and top, and Expected for both results, relative to the parent.
    int Left;
    int Expected;
};

// Worked rows: 1250 + 1500 = 2750 on the page snaps to 3000, leaving 1750 inside; 1600 + 300 =
// 1900 goes to 2000, so 400; 1250 + 0 would snap down to 1000, -250 inside, yet 750 is expected;
// 2500 and 3500 tie and go to the even 2000 and 4000; INT_MAX stays without wrapping.
const GridRow GridRows[] = {
    {"inside, rounds up", 1250, 1500, 1750},
    {"inside, nearer above", 1600, 300, 400},
    {"on the page, negative", INT_MIN, -200, 0},
    {"inside, negative result", 1250, 0, 750},
    {"half goes to even, down", INT_MIN, 2500, 2000},
    {"half goes to even, up", INT_MIN, 3500, 4000},
    {"far right", INT_MIN, INT_MAX, INT_MAX},
};

TEST(AlignToGrid, SnapsThePagePositionToTenMillimetres)
{
    TZoomGuard guard(1.0);
    for (const GridRow& row : GridRows) {
        // A fresh page per row keeps earlier boxes and containers from affecting the next row.
        TTestPage page;
        TWinControl* parent = &page;
        if (row.ContainerLeft != INT_MIN) {
            auto* c = page.Add<TQXContainer>(QStringLiteral("Panel1"));
            TScaleLock lock;
            c->SetUnits(row.ContainerLeft, row.ContainerLeft, 5000, 5000);
            c->UpdateBounds();
            parent = c;
        }
        auto* box = page.Add<TQXPaintBox>(QStringLiteral("Box1"), parent);
        box->SetUnits(row.Left, row.Left, 2000, 2000);
        AlignToGrid(box);
        EXPECT_EQ(box->QXLeft(), row.Expected) << row.Case;
        EXPECT_EQ(box->QXTop(), row.Expected) << row.Case;
        EXPECT_EQ(box->QXWidth(), 2000) << row.Case;  // locked: exact
        // The window lies where its place on the page rounds to.
        const int container = parent == &page ? 0 : row.ContainerLeft;
        EXPECT_EQ(box->Left() + (parent == &page ? 0 : parent->Left()), ToPixels(container + row.Expected))
            << row.Case;
    }
}

TEST(ChildAlignment, TopChildrenGoInOrderOfTheirTop)
{
    TZoomGuard guard(1.0);
    Scale = 1.0;  // a pixel a unit: exact values to compare
    TTestPage page;
    auto* panel = page.Add<TQXContainer>(QStringLiteral("Panel1"));
    // The panel is 5080 units square, so a top-aligned child is stretched to that width.
    panel->SetUnits(0, 0, 5080, 5080);
    auto* lower = page.Add<TQXPaintBox>(QStringLiteral("Lower"), panel);
    auto* upper = page.Add<TQXPaintBox>(QStringLiteral("Upper"), panel);
    lower->SetAlign(alTop);
    upper->SetAlign(alTop);
    lower->SetUnits(0, 500, 1000, 254);
    // Upper's top of 100 is above lower's 500, so upper stacks first at 0 and lower follows at
    // upper's height, 508, although lower was added first.
    upper->SetUnits(0, 100, 1000, 508);
    AlignChildrenUnits(panel, panel->GetContentRectUnits(), nullptr);
    EXPECT_EQ(upper->QXTop(), 0);
    EXPECT_EQ(upper->QXWidth(), 5080);
    EXPECT_EQ(lower->QXTop(), 508);
    EXPECT_EQ(lower->Top(), ToPixels(508));

    // Equal tops keep window order, unless one is being changed.
    lower->SetUnits(0, 0, 1000, 254);
    upper->SetUnits(0, 0, 1000, 508);
    AlignChildrenUnits(panel, panel->GetContentRectUnits(), nullptr);
    EXPECT_EQ(lower->QXTop(), 0);
    EXPECT_EQ(upper->QXTop(), 254);
    lower->SetUnits(0, 0, 1000, 254);
    upper->SetUnits(0, 0, 1000, 508);
    // Passing upper as the child being changed puts it first despite the tie, so lower moves down
    // to 508.
    AlignChildrenUnits(panel, panel->GetContentRectUnits(), upper);
    EXPECT_EQ(upper->QXTop(), 0);
    EXPECT_EQ(lower->QXTop(), 508);
}

TEST(ChildAlignment, ClientChildFillsTheFramedContent)
{
    using namespace runtime;
    TZoomGuard guard(1.0);
    TTestPage page;
    auto* panel = page.Add<TQXContainer>(QStringLiteral("Panel1"));
    TQXFrame frame;
    frame.SetShape(TQXFrameSides{fsTop, fsLeft, fsBottom, fsRight});
    // A frame 80 units wide on every side shrinks the panel's 2000-square content to 1840 from
    // offset 80, which the client child must fill exactly.
    frame.SetWidth(80);
    panel->SetFrame(&frame);
    auto* child = page.Add<TQXPaintBox>(QStringLiteral("Box1"), panel);
    child->SetAlign(alClient);
    {
        Scale = 1.0;  // a pixel a unit: exact values to compare
        AlignChildrenUnits(panel, panel->GetContentRectUnits(), nullptr);
    }
    EXPECT_EQ(child->QXLeft(), 80);
    EXPECT_EQ(child->QXTop(), 80);
    EXPECT_EQ(child->QXWidth(), 2000 - 160);
    EXPECT_EQ(child->QXHeight(), 2000 - 160);
}

TEST(ChildAlignment, SidesShareTheContent)
{
    TZoomGuard guard(1.0);
    Scale = 1.0;  // a pixel a unit: exact values to compare
    TTestPage page;
    auto* panel = page.Add<TQXContainer>(QStringLiteral("Panel1"));
    struct Row {
        const char* Name;
        TAlign Align;
        int Width, Height;
        TRect Expected;  // left, top, width, height
    };
    // Children claim space in the order listed: left takes 300 of the 2000 width, right 400 from
    // 1600, top and bottom span the 1300 between them, and client gets the rest, 2000 - 200 - 100
    // = 1700 high; sizes of 1 are overwritten on the stretched side.
    const Row rows[] = {
        {"Left", alLeft, 300, 1, {0, 0, 300, 2000}},
        {"Right", alRight, 400, 1, {1600, 0, 400, 2000}},
        {"Top", alTop, 1, 200, {300, 0, 1300, 200}},
        {"Bottom", alBottom, 1, 100, {300, 1900, 1300, 100}},
        {"Client", alClient, 1, 1, {300, 200, 1300, 1700}},
    };
    std::vector<TQXPaintBox*> boxes;
    for (const Row& row : rows) {
        auto* b = page.Add<TQXPaintBox>(QString::fromLatin1(row.Name), panel);
        b->SetAlign(row.Align);
        boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetUnits(0, 0, rows[i].Width, rows[i].Height);
    AlignChildrenUnits(panel, panel->GetContentRectUnits(), nullptr);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TQXPaintBox* b = boxes[i];
        EXPECT_EQ((TRect{b->QXLeft(), b->QXTop(), b->QXWidth(), b->QXHeight()}), rows[i].Expected)
            << rows[i].Name;
    }
}

TEST(ChildAlignment, ContainerRealignsWhenItsFrameChanges)
{
    using namespace runtime;
    TZoomGuard guard(1.0);
    TTestPage page;
    auto* panel = page.Add<TQXContainer>(QStringLiteral("Panel1"));
    auto* child = page.Add<TQXPaintBox>(QStringLiteral("Box1"), panel);
    child->SetAlign(alClient);
    // Before any frame the client child covers the panel's 2000 units, converted to pixels.
    EXPECT_EQ(child->BoundsRect(), (TRect{0, 0, ToPixels(2000), ToPixels(2000)}));
    TQXFrame frame;
    frame.SetShape(TQXFrameSides{fsLeft});
    frame.SetWidth(254);
    // Setting the frame alone, with no explicit alignment call, must move the child right by the
    // 254-unit bar, 10 pixels.
    panel->SetFrame(&frame);
    EXPECT_EQ(child->Left(), 10);
}

// Extreme stored values pass through bounds, alignment and painting
// without a crash, a hang or a wrapped sum.
TEST(Extremes, StoredValuesThroughBoundsAlignmentAndPainting)
{
    using namespace runtime;
    const int values[] = {INT_MIN, -1, 0, 1, INT_MAX};
    // Zoom 3 is tried as well as 1 because pixel conversion then multiplies the extreme values.
    for (double zoom : {1.0, 3.0}) {
        TZoomGuard guard(zoom);
        for (int v : values) {
            TTestPage page;
            page.Widget()->resize(200, 200);
            auto* panel = page.Add<TQXPanel>(QStringLiteral("Panel1"));
            // Columns take v only when it is positive and are 2 otherwise.
            panel->SetColumns(v > 0 ? v : 2);
            TQXFrame frame;
            frame.SetShape(TQXFrameSides{fsTop, fsLeft, fsBottom, fsRight});
            frame.SetWidth(v);
            TQXShadow shadow;
            shadow.SetShape(ssRightBottom);
            shadow.SetWidth(v);
            panel->SetFrame(&frame);
            panel->SetShadow(&shadow);
            std::vector<TQXPaintBox*> boxes;
            for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alNone}) {
                auto* b = page.Add<TQXPaintBox>(QStringLiteral("Box%1").arg(int(a)), panel);
                b->SetUnits(v, v, v, v);
                b->SetAlign(a);
                boxes.push_back(b);
            }
            auto* label = page.Add<TQXLabel>(QStringLiteral("Label1"), panel);
            label->SetCaption(QStringLiteral("Text"));
            label->SetAlignment(taRightJustify);
            label->SetFrame(&frame);
            label->SetShadow(&shadow);
            panel->SetUnits(v, v, v, v);
            panel->UpdateBounds();
            label->SetQXLeft(v);
            label->SetTextAngle(TQXTextAngle(v > 0 ? 45 : 0));
            // boxes[0], the top-aligned box, is passed as the child being changed, and boxes[5],
            // the unaligned one, is grid-snapped.
            AlignChildrenUnits(panel, panel->GetContentRectUnits(), boxes[0]);
            AlignToGrid(boxes[5]);
            for (TQXPaintBox* b : boxes) {
                b->UpdateBounds();
                // Each box's pixel size must come out non-negative, even where its stored sizes
                // are INT_MIN or INT_MAX.
                EXPECT_GE(b->Width(), 0);
                EXPECT_GE(b->Height(), 0);
            }
            page.Widget()->show();
            // Grabbing paints the whole page, so the frame, shadow and rotated right-aligned label
            // are drawn with the same extreme values.
            Grab(page);
            page.Widget()->hide();
        }
    }
}

} // namespace
