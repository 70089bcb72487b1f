/*
 * Checks how a designer element keeps its geometry in two forms: stored units of a hundredth of a
 * millimetre (the QX values), and a window that holds whole pixels at the current zoom. Each test
 * builds a TQXPaintBox with a zoom set through TZoomGuard, calls a setter, then reads both forms.
 * TScaleLock stops pixels written during its scope from being turned back into stored units.
 * Further tests cover the millimetre setters and their errors, name checks, the content rectangle
 * left by frame and shadow, the container parent, which published properties are stored, and the
 * background colour.
 */
#include "designer/elements/paintbox.h"
#include "designer/elements/qxcontrol.h"
#include "designer/tests/elements/elementtest.h"

#include "classlib/core/typinfo.h"
#include "classlib/tests/errorof.h"

#include <gtest/gtest.h>

using namespace classlib;
using namespace designer;
using namespace designer::tests;
using classlib::test::ErrorOf;

namespace {

TEST(QXControl, NewElementIsTwentyMillimetresSquareAtAnyZoom)
{
    // Uneven zooms such as 3.7 are included, yet the stored 2000 (20 mm) never moves; only the
    // pixel width follows ToPixels.
    for (double zoom : {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.7}) {
        TZoomGuard guard(zoom);
        TQXPaintBox box(nullptr);
        EXPECT_EQ(box.QXWidth(), 2000) << zoom;
        EXPECT_EQ(box.QXHeight(), 2000) << zoom;
        EXPECT_EQ(box.Width(), ToPixels(2000)) << zoom;
    }
}

TEST(QXControl, PixelsFlowBackIntoStoredValuesUnlessLocked)
{
    TZoomGuard guard(1.0);
    TQXPaintBox box(nullptr);
    // 10 mm is 37.8 pixels: the nearest whole pixel is 10.05 mm.
    box.SetMMWidth(10);
    // At zoom 1 the 38 whole pixels map back to 38 × 2540 / 96 ≈ 1005.3 units, so 1005 is stored
    // instead of 1000.
    EXPECT_EQ(box.Width(), 38);
    EXPECT_EQ(box.QXWidth(), 1005);
    box.SetMMHeight(10);
    EXPECT_EQ(box.QXHeight(), 1005);

    // A drag changes what moved only.
    box.SetBounds(10, 20, 38, 38);
    // Left 10 px is 10 × 2540 / 96 ≈ 264.6, stored as 265, and top 20 px ≈ 529.2 gives 529. The
    // unchanged 38-pixel width leaves 1005 in place.
    EXPECT_EQ(box.QXLeft(), 265);
    EXPECT_EQ(box.QXTop(), 529);
    EXPECT_EQ(box.QXWidth(), 1005);

    {
        // Under the lock the window grows to 100 pixels, but neither the stored left nor the
        // stored width follows it.
        TScaleLock lock;
        box.SetBounds(0, 0, 100, 100);
    }
    EXPECT_EQ(box.QXLeft(), 265);
    EXPECT_EQ(box.QXWidth(), 1005);
    EXPECT_EQ(box.Width(), 100);
}

TEST(QXControl, DraggedOrSizedTheWindowCoversThePixelsItsBoxPrintsOn)
{
    TZoomGuard guard(1.0);
    TQXPaintBox box(nullptr);
    // Each stored edge is converted on its own, so the right edge is ToPixels(left + width) rather
    // than the left pixel plus a rounded width.
    auto edges = [&box] {
        return TRect{ToPixels(box.QXLeft()), ToPixels(box.QXTop()), ToPixels(box.QXLeft() + box.QXWidth()),
                     ToPixels(box.QXTop() + box.QXHeight())};
    };
    // Boxes as a file holds them: anywhere, not on whole pixels.
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        // Steps of 7, 11, 3 and 5 units put the edges at many fractions of a pixel; at k = 39 the
        // height is still a positive 792.
        const int left = 100 + k * 7, top = 200 + k * 11, width = 1013 + k * 3, height = 987 - k * 5;
        // Stores the units exactly under the lock, then lets UpdateBounds place the window from
        // them.
        auto load = [&] {
            TScaleLock lock;
            box.SetUnits(left, top, width, height);
            box.UpdateBounds();
        };
        load();
        EXPECT_EQ(box.BoundsRect(), edges());
        // A drag keeps the size on the paper; the window takes what prints.
        box.SetBounds(box.Left() + 3, box.Top() + 2, box.Width(), box.Height());
        // The move shifts only left and top in pixels, so the stored size stays as loaded.
        EXPECT_EQ(box.QXWidth(), width);
        EXPECT_EQ(box.QXHeight(), height);
        EXPECT_EQ(box.BoundsRect(), edges());
        // Sized by its grab handles, it shows as those pixels again.
        load();
        const TRect sized{box.Left(), box.Top(), box.Left() + 30 + k, box.Top() + 50 - k};
        box.SetBounds(sized.Left, sized.Top, sized.Width(), sized.Height());
        // Only the right and bottom edges moved in pixels, so left and top keep their exact loaded
        // units while the new far edges land on the sized pixels.
        EXPECT_EQ(box.QXLeft(), left);
        EXPECT_EQ(box.QXTop(), top);
        EXPECT_EQ(edges(), sized);
    }
}

TEST(QXControl, StoredBoxMovesTheWindow)
{
    TZoomGuard guard(2.0);
    TQXPaintBox box(nullptr);
    box.SetQXLeft(1270);  // half an inch at zoom 2: 96 pixels
    EXPECT_EQ(box.Left(), 96);
    EXPECT_EQ(box.QXLeft(), 1270);
    // SetUnits writes the four stored values without moving the window, so Left stays 96 while
    // QXHeight reads 4.
    box.SetUnits(1, 2, 3, 4);
    EXPECT_EQ(box.Left(), 96);  // stored only
    EXPECT_EQ(box.QXHeight(), 4);
}

// Index picks the value for SetMM and GetMM: 1 left, 2 top, 3 width, 4 height. Stored is the
// expected GetMM in hundredths, and Error is the expected EInvalidOp message or null.
struct MMRow {
    const char* Case;
    int Index;
    double Value;
    int Stored;
    const char* Error;
};

// As the rows show, -0.004 is taken as 0 and passes, while -0.006 shows as -0.01 and is refused,
// leaving the 2000 default. A negative left is allowed.
const MMRow MMRows[] = {
    {"width zero", 3, 0.0, 0, nullptr},
    {"width rounds to zero", 3, -0.004, 0, nullptr},
    {"width negative", 3, -0.006, 2000, "-0.01 is not a valid positive value"},
    {"height negative", 4, -3.0, 2000, "-3.00 is not a valid positive value"},
    {"left negative", 1, -5.0, -500, nullptr},
    {"top", 2, 12.345, 1234, nullptr},  // 1234.5 goes to the even neighbour
    {"unknown index", 7, 5.0, 0, nullptr},
};

TEST(QXControl, MillimetreSetters)
{
    TZoomGuard guard(1.0);
    for (const MMRow& row : MMRows) {
        TQXPaintBox box(nullptr);
        TScaleLock lock;  // the exact value, not the pixel's
        // The expected text is "<no error>" when the call throws nothing, and otherwise the
        // EInvalidOp message.
        const QString error = ErrorOf<EInvalidOp>([&] { box.SetMM(row.Index, row.Value); });
        EXPECT_EQ(error, row.Error ? QString::fromUtf8(row.Error) : QStringLiteral("<no error>")) << row.Case;
        // Index 7 is only checked for raising no error, because GetMM is read for the four known
        // indices alone.
        if (row.Index >= 1 && row.Index <= 4) {
            EXPECT_EQ(qRound(box.GetMM(row.Index) * 100), row.Stored) << row.Case;
        }
    }
}

TEST(QXControl, BlankNamesAreRefused)
{
    TQXPaintBox box(nullptr);
    box.SetName(QStringLiteral("Box1"));
    // Empty and blank names both throw EComponentError and leave the earlier name in place.
    EXPECT_EQ(ErrorOf<EComponentError>([&] { box.SetName(QString()); }),
              "'' is not a valid component name");
    EXPECT_EQ(ErrorOf<EComponentError>([&] { box.SetName(QStringLiteral("  ")); }),
              "'  ' is not a valid component name");
    EXPECT_EQ(box.Name(), "Box1");
    box.SetName(QStringLiteral("Box2"));
    EXPECT_EQ(box.Name(), "Box2");
}

struct ContentRow {
    const char* Case;
    runtime::TQXShadowStyle Shadow;
    runtime::TQXFrameSides Sides;
    TRect Content;
};

TEST(QXControl, ContentRectangleLessShadowAndFrame)
{
    using namespace runtime;
    const TQXFrameSides all = TQXFrameSides{fsTop, fsLeft, fsBottom, fsRight};
    // With default widths, a shadow takes 200 units off the two sides it names and a frame takes
    // 80 from each side it has; the last row combines 80 on the left with a 200 shadow on the
    // right and bottom.
    const ContentRow rows[] = {
        {"plain", ssNone, {}, {0, 0, 2000, 2000}},
        {"left top shadow", ssLeftTop, {}, {200, 200, 2000, 2000}},
        {"right top shadow", ssRightTop, {}, {0, 200, 1800, 2000}},
        {"left bottom shadow", ssLeftBottom, {}, {200, 0, 2000, 1800}},
        {"right bottom shadow", ssRightBottom, {}, {0, 0, 1800, 1800}},
        {"frame all round", ssNone, all, {80, 80, 1920, 1920}},
        {"frame left and shadow", ssRightBottom, TQXFrameSides{fsLeft}, {80, 0, 1800, 1800}},
    };
    TZoomGuard guard(1.0);
    for (const ContentRow& row : rows) {
        TQXPaintBox box(nullptr);
        TQXShadow shadow;
        shadow.SetShape(row.Shadow);
        box.SetShadow(&shadow);
        TQXFrame frame;
        frame.SetShape(row.Sides);
        box.SetFrame(&frame);
        EXPECT_EQ(box.GetContentRectUnits(), row.Content) << row.Case;
        const TRect c = row.Content;
        // ClientRect is the content rectangle in units with each edge converted to pixels
        // separately.
        EXPECT_EQ(box.ClientRect(), (TRect{ToPixels(c.Left), ToPixels(c.Top), ToPixels(c.Right), ToPixels(c.Bottom)}))
            << row.Case;
    }
}

TEST(QXControl, OuterBoundsAddFrameAndShadow)
{
    using namespace runtime;
    TZoomGuard guard(1.0);
    TQXPaintBox box(nullptr);
    TQXFrame frame;
    frame.SetShape(TQXFrameSides{fsTop, fsLeft, fsBottom, fsRight});
    frame.SetWidth(254);  // 9.6 pixels: 10
    box.SetFrame(&frame);
    TQXShadow shadow;
    shadow.SetShape(ssRightBottom);
    shadow.SetWidth(127);  // 5 pixels
    box.SetShadow(&shadow);
    // The window comes out 50 + 10 + 10 + 5 = 75 by 20 + 10 + 10 + 5 = 45 pixels: the given size,
    // plus the frame on both sides, plus the shadow on the right and bottom.
    box.SetOuterBounds(3, 4, 50, 20);
    EXPECT_EQ(box.BoundsRect(), (TRect{3, 4, 3 + 75, 4 + 45}));
    // The far edges are stored where their pixels lie.
    EXPECT_EQ(box.QXLeft(), ToUnits(3));
    EXPECT_EQ(box.QXLeft() + box.QXWidth(), ToUnits(3 + 75));
    EXPECT_EQ(box.QXTop() + box.QXHeight(), ToUnits(4 + 45));
}

TEST(QXControl, QXParentIsTheContainerWindow)
{
    TTestPage page;
    auto* panel = page.Add<TQXContainer>(QStringLiteral("Panel1"));
    auto* inner = page.Add<TQXPaintBox>(QStringLiteral("Box1"), panel);
    auto* outer = page.Add<TQXPaintBox>(QStringLiteral("Box2"));
    EXPECT_EQ(inner->QXParent(), panel);
    EXPECT_EQ(outer->QXParent(), nullptr);
    // A null QXParent is ignored while the window sits in the panel.
    inner->SetQXParent(nullptr);  // the window parent decides
    EXPECT_EQ(inner->QXParent(), panel);
}

TEST(QXControl, PublishedPropertiesAndWhatIsStored)
{
    const TClassInfo& info = TQXControl::StaticClass();
    QStringList stored, shown;
    TQXPaintBox box(nullptr);
    for (const TPropInfo* p : info.Props()) {
        // Method-kind properties are skipped, so events are left out of both lists.
        if (p->Kind() == TTypeKind::tkMethod) continue;
        shown << p->Name;
        if (p->IsStored(box)) stored << p->Name;
    }
    // Name and the pixel and millimetre geometry are shown but not stored; only the QX unit values
    // keep the geometry in a file.
    EXPECT_EQ(shown, QStringList({"Name", "Tag", "Left", "Top", "Width", "Height", "Align", "MMLeft",
                                  "MMTop", "MMWidth", "MMHeight", "QXLeft", "QXTop", "QXWidth",
                                  "QXHeight", "Frame", "Shadow", "QXParent", "PrintOrder",
                                  "Background", "Static"}));
    EXPECT_EQ(stored, QStringList({"Tag", "Align", "QXLeft", "QXTop", "QXWidth", "QXHeight", "Frame",
                                   "Shadow", "QXParent", "PrintOrder", "Background", "Static"}));
    EXPECT_FALSE(info.FindProp(u"Left")->IsStored(box));
    // No events of the runtime's elements.
    for (const char* name : {"BeforePrint", "AfterPrint", "AskData", "GetText", "OwnerDraw"})
        EXPECT_EQ(info.FindProp(QString::fromLatin1(name)), nullptr) << name;
}

TEST(QXControl, BackgroundGivesTheColour)
{
    TQXPaintBox box(nullptr);
    // Without a background the colour is clWhite; once a background is set, Color reads its
    // Color1.
    EXPECT_EQ(box.Color(), clWhite);
    runtime::TQXBackground bg;
    bg.Color1 = TColor(0x123456);
    box.SetBackground(&bg);
    EXPECT_EQ(box.Color(), TColor(0x123456));
    EXPECT_EQ(box.Background()->Color1, TColor(0x123456));
}

} // namespace
