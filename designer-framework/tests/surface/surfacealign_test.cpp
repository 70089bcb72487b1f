// Lining up, spacing and sizing a selection of three controls.

#include "designer-framework/tests/surfacefixture.h"

namespace designer_framework::test {
namespace {

// One row of the table: the code handed to AlignSize and the rectangles A, B and C must have
// afterwards.
struct TAlignCase {
    int Code;
    TRect A, B, C;  // the reference first, in selection order
};

class SurfaceAlignTest : public SurfaceTest {
protected:
    // The three shapes differ in left, top, width and height, so most codes give each of them a
    // different result. Widths are 100, 51 and 20 and heights 50, 30 and 70, so A is widest, C is
    // tallest and C is narrowest.
    SurfaceAlignTest()
    {
        A = Put<TShape>(nullptr, 10, 20, 100, 50, "A");
        B = Put<TShape>(nullptr, 40, 80, 51, 30, "B");
        C = Put<TShape>(nullptr, 200, 5, 20, 70, "C");
    }
    // A is selected first so that it is the reference. Log is cleared so that only the
    // notifications of the action under test are left.
    void SelectAll()
    {
        Surface->SelectOnly(A);
        Surface->SelectControl(B);
        Surface->SelectControl(C);
        Log.clear();
    }
    TShape* A;
    TShape* B;
    TShape* C;
};

TEST_F(SurfaceAlignTest, EveryCodeOnThreeControls)
{
    // The surface's client area is 400 x 300.
    const TAlignCase cases[] = {
        {0, Bounds(10, 20, 100, 50), Bounds(10, 80, 51, 30), Bounds(10, 5, 20, 70)},
        {1, Bounds(10, 20, 100, 50), Bounds(34, 80, 51, 30), Bounds(50, 5, 20, 70)},
        {2, Bounds(95, 20, 100, 50), Bounds(125, 80, 51, 30), Bounds(285, 5, 20, 70)},
        {3, Bounds(10, 20, 100, 50), Bounds(105, 80, 51, 30), Bounds(200, 5, 20, 70)},
        {4, Bounds(10, 20, 100, 50), Bounds(59, 80, 51, 30), Bounds(90, 5, 20, 70)},
        {5, Bounds(10, 20, 100, 50), Bounds(40, 20, 51, 30), Bounds(200, 20, 20, 70)},
        {6, Bounds(10, 20, 100, 50), Bounds(40, 30, 51, 30), Bounds(200, 10, 20, 70)},
        {7, Bounds(10, 112, 100, 50), Bounds(40, 172, 51, 30), Bounds(200, 97, 20, 70)},
        {8, Bounds(10, 42, 100, 50), Bounds(40, 80, 51, 30), Bounds(200, 5, 20, 70)},
        {9, Bounds(10, 20, 100, 50), Bounds(40, 40, 51, 30), Bounds(200, 0, 20, 70)},
        {10, Bounds(10, 20, 20, 50), Bounds(40, 80, 20, 30), Bounds(200, 5, 20, 70)},
        {11, Bounds(10, 20, 100, 50), Bounds(40, 80, 100, 30), Bounds(200, 5, 100, 70)},
        {12, Bounds(10, 20, 100, 50), Bounds(40, 80, 100, 50), Bounds(200, 5, 100, 50)},
        {13, Bounds(10, 20, 100, 30), Bounds(40, 80, 51, 30), Bounds(200, 5, 20, 30)},
        {14, Bounds(10, 20, 100, 70), Bounds(40, 80, 51, 70), Bounds(200, 5, 20, 70)},
        {15, Bounds(10, 20, 100, 50), Bounds(40, 80, 51, 30), Bounds(200, 5, 20, 70)},
    };
    // The expected rectangles fit this arithmetic. Code 1 puts B at 10 + (100 - 51) / 2 = 34. Code
    // 2 shifts the group's box, left 10 to right 220, to (400 - 210) / 2 = 95, so everyone moves
    // by 85. Code 7 shifts the box, top 5 to bottom 110, to (300 - 105) / 2 = 97, so everyone
    // moves by 92. Code 8 puts the middle top, A, halfway between 5 and 80, which is 42.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // Every code changes the rectangles, so they are reset before each case and the case
        // starts from the fixture's layout.
        A->SetBounds(10, 20, 100, 50);
        B->SetBounds(40, 80, 51, 30);
        C->SetBounds(200, 5, 20, 70);
        SelectAll();
        Surface->AlignSize(c.Code);
        EXPECT_EQ(A->BoundsRect(), c.A);
        EXPECT_EQ(B->BoundsRect(), c.B);
        EXPECT_EQ(C->BoundsRect(), c.C);
        // Even code 15, which leaves every rectangle as it was, must send exactly one
        // notification.
        EXPECT_EQ(Log, QStringList{"inspector modified"});
    }
}

TEST_F(SurfaceAlignTest, SpacingNeedsThreeAndSortsByPosition)
{
    // Lefts 0, 7 and 100 in any selection order: the middle goes to 50.
    A->SetBounds(100, 0, 10, 10);
    B->SetBounds(0, 0, 10, 10);
    C->SetBounds(7, 0, 10, 10);
    SelectAll();
    // Spacing orders the controls by their left, not by selection order. A is selected first but
    // stays outermost at 100, and C goes to (0 + 100) / 2 = 50.
    Surface->AlignSize(3);
    EXPECT_EQ(C->Left(), 50);
    EXPECT_EQ(A->Left(), 100);
    EXPECT_EQ(B->Left(), 0);

    // Two controls: nothing, and no notification.
    Surface->SelectOnly(A);
    Surface->SelectControl(B);
    Log.clear();
    // Codes 8 and 3 space controls, which takes at least three. With two selected they neither
    // move anything nor notify.
    Surface->AlignSize(8);
    Surface->AlignSize(3);
    EXPECT_EQ(A->Left(), 100);
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(SurfaceAlignTest, OneControlOrNone)
{
    // One control: only centring moves it.
    Surface->SelectOnly(B);
    Log.clear();
    // With B as its own reference, these codes find nothing to move or resize.
    for (int code : {0, 1, 4, 5, 6, 9, 10, 11, 12, 13, 14}) Surface->AlignSize(code);
    EXPECT_EQ(B->BoundsRect(), Bounds(40, 80, 51, 30));
    Surface->AlignSize(2);
    Surface->AlignSize(7);
    // Centring in the 400 x 300 client area gives (400 - 51) / 2 = 174 and (300 - 30) / 2 = 135.
    EXPECT_EQ(B->BoundsRect(), Bounds(174, 135, 51, 30));
    // Nothing selected: nothing happens and nobody is told.
    Surface->UnselectAll();
    Log.clear();
    Surface->AlignSize(0);
    EXPECT_TRUE(Log.isEmpty());
}

// Lefts and widths near the int limits put sums such as Left + Width out of int range. No result
// is checked; the test passes when none of the calls aborts.
TEST_F(SurfaceAlignTest, HugeBoundsSaturate)
{
    A->SetBounds(INT_MAX - 10, 0, 100, 10);
    B->SetBounds(INT_MIN + 10, 0, 100, 10);
    C->SetBounds(0, 0, INT_MAX, 10);
    SelectAll();
    for (int code = 0; code <= 14; ++code) Surface->AlignSize(code);
    SUCCEED();
}

} // namespace
} // namespace designer_framework::test
