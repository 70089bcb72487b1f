// Moving, sizing and selecting on the surface with a person's mouse and keys.

#include "designer-framework/tests/surfacefixture.h"

#include "designer-framework/surface/capsule.h"

#include "classlib/controls/updatehold.h"
#include "classlib/controls/xoroverlay.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace designer_framework::test {
namespace {

// Counts the outline shapes on C's XOR overlay and returns 0 when C has none; tests use it to see
// an outline drawn and erased.
int OverlayShapes(const TControl* C)
{
    const TXorOverlay* overlay = TXorOverlay::Of(C);
    return overlay ? overlay->ShapeCount() : 0;
}

TEST_F(SurfaceTest, DraggingMovesInGridSteps)
{
    // With grid 8 a control at 13 keeps its offset from the grid and jumps
    // once the mouse has gone half a step.
    struct TCase {
        int Delta;
        int Left;
    };
    // By this table the left moves only in steps of 8: it stays 13 for deltas -5 through 2,
    // becomes 21 from 3 to 10, 29 at 11 and 5 at -6.
    const TCase cases[] = {{-5, 13}, {0, 13}, {2, 13}, {3, 21}, {10, 21}, {-6, 5}, {11, 29}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Delta);
        // A fresh shape is made per case and deleted at its end, so every drag starts from 13.
        TShape* shape = Put<TShape>(nullptr, 13, 21, 40, 30);
        // The press at (10,10) inside the shape also selects it, which is why handles are shown
        // afterwards.
        Drag(shape, Point(10, 10), Point(10 + c.Delta, 10));
        EXPECT_EQ(shape->BoundsRect(), Bounds(c.Left, 21, 40, 30));
        // After the release nothing of the drag is left: idle state, no capture, no overlay
        // shapes.
        EXPECT_EQ(Surface->State(), dsIdle);
        EXPECT_EQ(GetCaptureControl(), nullptr);
        EXPECT_EQ(OverlayShapes(Surface.get()), 0);
        EXPECT_TRUE(HandlesShown());
        // Handle 0 follows the control, four pixels left of it.
        EXPECT_EQ(Surface->Handles(0)->Left(), c.Left - 4);
        EXPECT_EQ(Surface->Handles(0)->Color(), Surface->HandleColor());
        delete shape;
    }
}

TEST_F(SurfaceTest, AMoveShowsAnOutlineAndRedHandlesUntilReleased)
{
    TShape* a = Put<TShape>(nullptr, 16, 16, 40, 24);
    // A press on a control starts the move at once: the surface captures the mouse, the handles
    // turn DragColor and four overlay shapes outline the control.
    Press(a, Point(5, 5));
    EXPECT_EQ(Surface->State(), dsMoving);
    EXPECT_EQ(GetCaptureControl(), Surface.get());
    EXPECT_EQ(Surface->Handles(0)->Color(), Surface->DragColor());
    EXPECT_EQ(OverlayShapes(Surface.get()), 4);
    // From the press at (5,5) the mouse goes (25,16). That would put the left at 41, which the
    // grid takes to 40, while 16 + 16 = 32 is already on a grid line.
    MoveTo(a, Point(30, 21));
    EXPECT_EQ(Surface->OutlineRect(), Bounds(40, 32, 40, 24));
    EXPECT_EQ(OverlayShapes(Surface.get()), 4);
    Release(a, Point(30, 21));
    // The release puts the control where the outline was.
    EXPECT_EQ(a->BoundsRect(), Bounds(40, 32, 40, 24));
}

TEST_F(SurfaceTest, SeveralSelectedControlsMoveTogether)
{
    // Two controls sharing an edge: their outlines merge into five segments.
    TShape* a = Put<TShape>(nullptr, 8, 8, 40, 40);
    TShape* b = Put<TShape>(nullptr, 48, 8, 40, 40);
    TShape* far = Put<TShape>(nullptr, 200, 200, 20, 20);
    // The second SelectControl adds b beside a, since both have the surface as parent.
    Surface->SelectControl(a);
    Surface->SelectControl(b);
    Press(b, Point(5, 5));
    // a spans 8..48 and b 48..88, so the edge at 48 is shared and drawn once.
    EXPECT_EQ(OverlayShapes(Surface.get()), 5);
    // A drag of (16,8) moves every selected control by the same amount; far is not selected and
    // stays put.
    MoveTo(b, Point(21, 13));
    Release(b, Point(21, 13));
    EXPECT_EQ(a->BoundsRect(), Bounds(24, 16, 40, 40));
    EXPECT_EQ(b->BoundsRect(), Bounds(64, 16, 40, 40));
    EXPECT_EQ(far->BoundsRect(), Bounds(200, 200, 20, 20));
    EXPECT_EQ(OverlayShapes(Surface.get()), 0);
}

TEST_F(SurfaceTest, DraggingAHandleSizesWithSnapping)
{
    // The right edge at 100, pressed at x = 101: within half a step of the
    // press the edge stays; further out it snaps to the nearest grid line.
    struct TCase {
        // Handle index by the clockwise layout: 3 right middle, 4 bottom right, 5 bottom middle, 7
        // left middle.
        int Handle;
        int MouseX, MouseY;  // where the mouse goes, surface coordinates
        TRect Bounds;
    };
    // From the right edge at 100, with the press at 101: a mouse at 103 changes nothing, 110 snaps
    // to 112 (width 92) and 106 to 104 (width 84). The bottom edge at 60 taken to 90 gives 88
    // (height 68), and the left edge at 20 taken to 9 gives 8. In the last case the left edge
    // passes the right one at 100, so 100 becomes the left and the right lands at 144.
    const TCase cases[] = {
        {3, 103, 39, Bounds(20, 20, 80, 40)},
        {3, 110, 39, Bounds(20, 20, 92, 40)},
        {3, 106, 39, Bounds(20, 20, 84, 40)},
        {7, 9, 39, Bounds(8, 20, 92, 40)},
        {5, 60, 90, Bounds(20, 20, 80, 68)},
        {4, 130, 90, Bounds(20, 20, 108, 68)},
        // The left edge dragged past the right one turns the control over.
        {7, 140, 39, Bounds(100, 20, 44, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.Handle << " to " << c.MouseX << "," << c.MouseY);
        TShape* shape = Put<TShape>(nullptr, 20, 20, 80, 40);
        Surface->SelectOnly(shape);
        TBorderPoint* handle = Surface->Handles(c.Handle);
        // Press one pixel right of the handle's left edge, as the 101 above.
        const TPoint press = Point(2, 2);
        // The handle sits in the surface here, as the shape's parent is the surface, so its origin
        // turns surface coordinates into handle coordinates.
        const TPoint origin = Point(handle->Left(), handle->Top());
        Press(handle, press);
        // While sizing, State holds the index of the dragged handle, and that handle holds the
        // capture.
        EXPECT_EQ(Surface->State(), c.Handle);
        EXPECT_EQ(GetCaptureControl(), handle);
        const TPoint to = Point(c.MouseX - origin.X, c.MouseY - origin.Y);
        MoveTo(handle, to);
        Release(handle, to);
        EXPECT_EQ(Surface->State(), dsIdle);
        EXPECT_EQ(shape->BoundsRect(), c.Bounds);
        EXPECT_EQ(OverlayShapes(Surface.get()), 0);
        delete shape;
    }
}

TEST_F(SurfaceTest, RightButtonOrKeyCancelsADrag)
{
    TShape* shape = Put<TShape>(nullptr, 16, 16, 40, 24);
    // A right press during a move.
    Press(shape, Point(5, 5));
    MoveTo(shape, Point(60, 60));
    // A right press during a move ends it and puts the control back, so the later left release
    // moves nothing.
    Press(shape, Point(60, 60), Qt::RightButton);
    EXPECT_EQ(Surface->State(), dsIdle);
    Release(shape, Point(60, 60));
    EXPECT_EQ(shape->BoundsRect(), Bounds(16, 16, 40, 24));
    // A key during a move.
    Press(shape, Point(5, 5));
    MoveTo(shape, Point(60, 60));
    // Any key cancels a move, here a plain letter.
    Key(Qt::Key_A);
    EXPECT_EQ(Surface->State(), dsIdle);
    Release(shape, Point(60, 60));
    EXPECT_EQ(shape->BoundsRect(), Bounds(16, 16, 40, 24));
    // A key during a resize.
    TBorderPoint* handle = Surface->Handles(4);
    Press(handle, Point(2, 2));
    MoveTo(handle, Point(40, 40));
    // Even a lone modifier key cancels a resize.
    Key(Qt::Key_Shift);
    EXPECT_EQ(Surface->State(), dsIdle);
    Release(handle, Point(40, 40));
    EXPECT_EQ(shape->BoundsRect(), Bounds(16, 16, 40, 24));
    // A right press on the handle during a resize.
    Press(handle, Point(2, 2));
    MoveTo(handle, Point(40, 40));
    Press(handle, Point(40, 40), Qt::RightButton);
    EXPECT_EQ(Surface->State(), dsIdle);
    EXPECT_EQ(shape->BoundsRect(), Bounds(16, 16, 40, 24));
    // The right-press cancel also drops the capture and erases the outline.
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_EQ(OverlayShapes(Surface.get()), 0);
}

TEST_F(SurfaceTest, ARubberBandSelectsTheChildrenItOverlaps)
{
    TShape* a = Put<TShape>(nullptr, 40, 40, 40, 40, "A");
    TShape* b = Put<TShape>(nullptr, 120, 60, 40, 40, "B");
    TShape* touched = Put<TShape>(nullptr, 200, 30, 40, 40, "Touched");
    TBox* box = Put<TBox>(nullptr, 300, 200, 80, 80, "Box");
    Put<TShape>(box, 5, 5, 20, 20, "Inner");
    Surface->SelectOnly(box);

    // A press on the empty surface drops the selection at once.
    Press(Surface.get(), Point(10, 10));
    EXPECT_EQ(Surface->SelectionCount(), 0);
    // Ten across and three down starts no band.
    MoveTo(Surface.get(), Point(20, 13));
    EXPECT_EQ(Surface->State(), dsIdle);
    // A larger move starts the band, drawn as one overlay shape.
    MoveTo(Surface.get(), Point(150, 80));
    EXPECT_EQ(Surface->State(), dsRubberBand);
    EXPECT_EQ(GetCaptureControl(), Surface.get());
    EXPECT_EQ(OverlayShapes(Surface.get()), 1);
    // The band ends where a control only touches it.
    MoveTo(Surface.get(), Point(200, 90));
    EXPECT_EQ(OverlayShapes(Surface.get()), 1);
    // The band spans (10,10) to (200,90). A (40..80 by 40..80) and B (120..160 by 60..100) overlap
    // it. Touched starts at x = 200, on the band's edge, and stays out; Box lies beyond it, and
    // Inner inside the box is not taken either.
    Release(Surface.get(), Point(200, 90));
    EXPECT_EQ(Selected(), (QList<TComponent*>{a, b}));
    EXPECT_EQ(OverlayShapes(Surface.get()), 0);
    // With two controls selected no handles are shown; each control gets corner marks instead.
    EXPECT_FALSE(HandlesShown());
    (void)touched;

    // Each selected control shows grey corner marks.
    const QImage image = b->Widget()->grab().toImage();
    const QColor grey(0x80, 0x80, 0x80);
    // The marks are six pixels: 0..5 are grey and 6 is not. On the 40-wide shape the top-right
    // mark starts at 34 and the bottom-right one ends at 39.
    EXPECT_EQ(image.pixelColor(0, 0), grey);
    EXPECT_EQ(image.pixelColor(5, 5), grey);
    EXPECT_NE(image.pixelColor(6, 6), grey);
    EXPECT_EQ(image.pixelColor(39, 39), grey);
    EXPECT_EQ(image.pixelColor(34, 0), grey);

    // Shift-click takes one out and starts no move; again puts it back.
    Press(a, Point(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Surface->State(), dsIdle);
    Release(a, Point(5, 5));
    EXPECT_EQ(Selected(), QList<TComponent*>{b});
    // With one control left, handles come back.
    EXPECT_TRUE(HandlesShown());
    Press(a, Point(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    Release(a, Point(5, 5));
    // Adding a back appends it after b.
    EXPECT_EQ(Selected(), (QList<TComponent*>{b, a}));
}

TEST_F(SurfaceTest, ArrowKeysStepThroughSiblings)
{
    TShape* a = Put<TShape>(nullptr, 10, 10, 20, 20, "A");
    TShape* b = Put<TShape>(nullptr, 40, 10, 20, 20, "B");
    TShape* c = Put<TShape>(nullptr, 70, 10, 20, 20, "C");
    Surface->SelectOnly(a);
    struct TCase {
        Qt::Key Key;
        TShape* Expected;
    };
    // All three sit in one row. Right and Down step forward in the order the controls were put in,
    // Left and Up step back, and both ends wrap: Right from C gives A, Left from A gives C.
    const TCase steps[] = {{Qt::Key_Right, b}, {Qt::Key_Down, c}, {Qt::Key_Right, a},
                           {Qt::Key_Left, c},  {Qt::Key_Up, b},   {Qt::Key_Left, a}};
    for (const auto& s : steps) {
        Key(s.Key);
        EXPECT_EQ(Selected(), QList<TComponent*>{s.Expected}) << s.Expected->Name().toStdString();
    }
}

TEST_F(SurfaceTest, KeysMoveAndSize)
{
    struct TCase {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        TRect Bounds;
    };
    // Ctrl moves by one pixel, Shift+Ctrl by one grid step of 8, and Shift alone sizes the right
    // or bottom edge by one pixel.
    const TCase cases[] = {
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, Bounds(41, 40, 20, 10)},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, Bounds(40, 39, 20, 10)},
        {"Shift+Ctrl+Left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, Bounds(32, 40, 20, 10)},
        {"Shift+Ctrl+Down", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, Bounds(40, 48, 20, 10)},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, Bounds(40, 40, 21, 10)},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, Bounds(40, 40, 20, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TShape* shape = Put<TShape>(nullptr, 40, 40, 20, 10);
        Surface->SelectOnly(shape);
        Key(c.Key, c.Mods);
        EXPECT_EQ(shape->BoundsRect(), c.Bounds);
        // The handles follow each change.
        EXPECT_EQ(Surface->Handles(0)->Left(), c.Bounds.Left - 4);
        delete shape;
    }
    // Never below six pixels; a smaller control does not grow on a move.
    TShape* narrow = Put<TShape>(nullptr, 40, 40, 6, 7);
    Surface->SelectOnly(narrow);
    // A width of 6 does not shrink any further.
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    // A height of 7 goes to 6 and then stays at 6.
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(narrow->BoundsRect(), Bounds(40, 40, 6, 6));
    // A zero-size control moves without being grown to six.
    narrow->SetBounds(40, 40, 0, 0);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(narrow->BoundsRect(), Bounds(41, 40, 0, 0));
}

TEST_F(SurfaceTest, EscapeSelectsTheParent)
{
    TBox* box = Put<TBox>(nullptr, 100, 100, 200, 150, "Box");
    TShape* inner = Put<TShape>(box, 10, 10, 40, 40, "Inner");
    TShape* inner2 = Put<TShape>(box, 60, 10, 40, 40, "Inner2");
    Surface->SelectControl(inner);
    Surface->SelectControl(inner2);
    // Escape with two inner controls selected selects their common parent, the box.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Selected(), QList<TComponent*>{box});
    EXPECT_TRUE(HandlesShown());
    Key(Qt::Key_Escape);
    // Escape from the box selects the surface itself, which shows no handles.
    EXPECT_EQ(Selected(), QList<TComponent*>{Surface.get()});
    EXPECT_FALSE(HandlesShown());
    // The surface itself goes nowhere: not by Escape, keys, or alignment.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Right);
    Surface->AlignSize(2);
    EXPECT_EQ(Selected(), QList<TComponent*>{Surface.get()});
    // The surface keeps the bounds it started with.
    EXPECT_EQ(Surface->BoundsRect(), Bounds(50, 40, 400, 300));
}

TEST_F(SurfaceTest, InsertingNamesPlacesAndSelects)
{
    // CreateComponent numbers names per class, so the names are TShape1, then TShape2.
    TComponent* first = Surface->CreateComponent(TShape::StaticClass(), Point(30, 40));
    TComponent* second = Surface->CreateComponent(TShape::StaticClass(), Point(50, 60));
    EXPECT_EQ(first->Name(), "TShape1");
    EXPECT_EQ(second->Name(), "TShape2");
    auto* shape = As<TShape>(second);
    ASSERT_NE(shape, nullptr);
    // The new shape has its top-left at the point and a size of 65 x 41.
    EXPECT_EQ(shape->BoundsRect(), Bounds(50, 60, 65, 41));
    EXPECT_EQ(Selected(), QList<TComponent*>{second});

    // Into a selected box, at the point in the box's coordinates.
    TBox* box = Put<TBox>(nullptr, 100, 100, 200, 150, "Box");
    Surface->SelectOnly(box);
    auto* inner = As<TShape>(Surface->CreateComponent(TShape::StaticClass(), Point(120, 130)));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Parent(), box);
    // (120,130) minus the box's (100,100) gives (20,30).
    EXPECT_EQ(Point(inner->Left(), inner->Top()), Point(20, 30));
    // Beside a selected control that holds none: into its parent.
    auto* sibling = As<TShape>(Surface->CreateComponent(TShape::StaticClass(), Point(110, 110)));
    EXPECT_EQ(sibling->Parent(), box);

    // A non-visual component gets its capsule at the point.
    TComponent* ticker = Surface->CreateComponent(TTicker::StaticClass(), Point(200, 20));
    EXPECT_EQ(ticker->Name(), "TTicker1");
    TControl* capsule = Surface->ControlOfComponent(ticker);
    ASSERT_NE(As<TCapsule>(capsule), nullptr);
    // The capsule's top-left is the point, and its size is 28 x 28.
    EXPECT_EQ(capsule->BoundsRect(), Bounds(200, 20, 28, 28));
    EXPECT_EQ(Selected(), QList<TComponent*>{ticker});
}

TEST_F(SurfaceTest, DoubleClickRunsTheComponentEditor)
{
    TComponent* ticker = Surface->CreateComponent(TTicker::StaticClass(), Point(200, 20));
    TControl* capsule = Surface->ControlOfComponent(ticker);
    // TTicker::Edits counts how many times the ticker's editor has run.
    const int before = TTicker::Edits;
    DoubleClick(capsule, Point(5, 5));
    EXPECT_EQ(TTicker::Edits, before + 1);
    // A shape has the default editor: nothing happens, nothing breaks.
    TShape* shape = Put<TShape>(nullptr, 10, 10, 40, 40);
    DoubleClick(shape, Point(5, 5));
    // The first click of the double click still selects the shape.
    EXPECT_EQ(Selected(), QList<TComponent*>{shape});
    EXPECT_EQ(TTicker::Edits, before + 1);
}

TEST_F(SurfaceTest, AClickOnAnInnerPartSelectsTheCompound)
{
    TBox* compound = Put<TBox>(nullptr, 100, 100, 100, 60, "Compound");
    // An inner part owned by the compound, not by the surface.
    auto* part = new TShape(compound);
    // The part is owned by the compound but shown in it like a designed control.
    part->SetBounds(5, 5, 30, 20);
    part->SetParent(compound);
    part->SetDesigning(true);
    Press(part, Point(3, 3));
    Release(part, Point(3, 3));
    // The click goes to the compound, since the part is not owned by the surface.
    EXPECT_EQ(Selected(), QList<TComponent*>{compound});
}

TEST_F(SurfaceTest, FocusLossCancelsAMove)
{
    TShape* shape = Put<TShape>(nullptr, 16, 16, 40, 24);
    Press(shape, Point(5, 5));
    MoveTo(shape, Point(60, 60));
    // WM_KILLFOCUS cancels a move just as a key does, releasing the capture and leaving the bounds
    // unchanged.
    Surface->Perform(WM_KILLFOCUS);
    EXPECT_EQ(Surface->State(), dsIdle);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    Release(shape, Point(60, 60));
    EXPECT_EQ(shape->BoundsRect(), Bounds(16, 16, 40, 24));
}

} // namespace
} // namespace designer_framework::test

namespace designer_framework::test {
namespace {

// What the surface window shows: its backing store, not a fresh rendering.
QImage Shown(const TControlDesigner* Surface)
{
    // grabWindow reads the window's pixels as the screen shows them.
    return QGuiApplication::primaryScreen()->grabWindow(Surface->Widget()->winId()).toImage();
}

TEST_F(SurfaceTest, ManySelectedControlsMovedByKeyShowTheirMarksWhereTheyNowAre)
{
    QList<TShape*> shapes;
    for (int i = 0; i < 60; ++i) {
        // Ten columns by six rows, 36 pixels apart, so shape 59 sits at (334,190) before the move.
        TShape* shape = Put<TShape>(nullptr, 10 + i % 10 * 36, 10 + i / 10 * 36, 20, 20);
        shape->SetColor(clWhite);
        shapes.append(shape);
    }
    // A band from (2,2) to (395,295) covers all sixty shapes.
    Press(Surface.get(), Point(2, 2));
    MoveTo(Surface.get(), Point(200, 150));
    MoveTo(Surface.get(), Point(395, 295));
    Release(Surface.get(), Point(395, 295));
    ASSERT_EQ(Surface->SelectionCount(), 60);
    QCoreApplication::processEvents();

    // Shift+Ctrl+Right moves all sixty by one grid step, 8 pixels to the right.
    Key(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    // No update hold is left active once the key has been handled.
    EXPECT_FALSE(TUpdateHold::Active());
    EXPECT_FALSE(HandlesShown());
    QCoreApplication::processEvents();
    const QImage shown = Shown(Surface.get());
    ASSERT_FALSE(shown.isNull());
    const QColor grey(0x80, 0x80, 0x80), white(Qt::white);
    const TColorRef face = ColorToRGB(clBtnFace);
    const QColor surface(GetRValue(face), GetGValue(face), GetBValue(face));
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const TShape* shape = shapes[i];
        // Each new left is the old one plus 8, so x - 7 lies one pixel inside the old place and
        // just left of the new one.
        const int x = 10 + i % 10 * 36 + 8, y = 10 + i / 10 * 36;
        ASSERT_EQ(shape->BoundsRect(), Bounds(x, y, 20, 20));
        // The corner marks are grey at the new corners, and the white fill shows in the middle.
        EXPECT_EQ(shown.pixelColor(x, y), grey);
        EXPECT_EQ(shown.pixelColor(x + 19, y + 19), grey);
        EXPECT_EQ(shown.pixelColor(x + 10, y + 10), white);
        // Where it stood, off the grid's dots, the surface shows again.
        EXPECT_EQ(shown.pixelColor(x - 7, y + 9), surface);
    }

    // One of them alone has its handles around it, at its new place.
    Press(Surface.get(), Point(390, 290));
    Release(Surface.get(), Point(390, 290));
    ASSERT_EQ(Surface->SelectionCount(), 0);
    QCoreApplication::processEvents();
    const QImage none = Shown(Surface.get());
    // With nothing selected, no shape shows a mark at its top-left.
    for (const TShape* shape : shapes) EXPECT_EQ(none.pixelColor(shape->Left(), shape->Top()), white);
    Press(shapes[11], Point(10, 10));
    Release(shapes[11], Point(10, 10));
    ASSERT_EQ(Selected(), QList<TComponent*>{shapes[11]});
    EXPECT_TRUE(HandlesShown());
    // Shape 11 now sits at (54,46) with a size of 20, so handle 0 is at (54 - 4, 46 - 4) and
    // handle 4 at (54 + 20 - 1, 46 + 20 - 1).
    EXPECT_EQ(Surface->Handles(0)->BoundsRect(), Bounds(50, 42, 5, 5));
    EXPECT_EQ(Surface->Handles(4)->BoundsRect(), Bounds(73, 65, 5, 5));
    QCoreApplication::processEvents();
    const QImage single = Shown(Surface.get());
    // Once a single control has handles, neither a neighbour nor shape 11 keeps a mark; (55,47)
    // lies inside shape 11's former corner mark.
    EXPECT_EQ(single.pixelColor(shapes[12]->Left(), shapes[12]->Top()), white);
    EXPECT_EQ(single.pixelColor(55, 47), white);
}

} // namespace
} // namespace designer_framework::test
