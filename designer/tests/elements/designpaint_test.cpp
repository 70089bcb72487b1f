/*
 * Checks what design-time painting puts on screen by grabbing elements shown on a test page at
 * zoom 1 and reading single pixels. A paint box with frame, shadow and solid background must show
 * each of them in its place, while a plain one shows a dotted outline over white. A gradient
 * background shows its picture. The element's name caption, drawn into a white bitmap, appears
 * only when a name font is set and the rectangle is wide enough. Pixel colours are compared as
 * 0xRRGGBB values from RGBAt.
 */
#include "designer/elements/designpaint.h"
#include "designer/elements/paintbox.h"
#include "designer/tests/elements/elementtest.h"

#include "runtime/fills.h"

#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/canvas.h"
#include "classlib/graphics/picture.h"

#include <gtest/gtest.h>

#include <climits>

using namespace classlib;
using namespace designer;
using namespace designer::tests;
using namespace runtime;

namespace {

// These are in the red-green-blue order RGBAt returns, the reverse of the TColor literals the
// elements are given below, so TColor(0x0000FF) is checked against Red.
constexpr unsigned Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;

// A picture whose left half is red and right half blue.
void SetHalfRedPicture(TQXBackground& Background, int Size)
{
    // The image starts all blue and the columns left of Size / 2 are turned red; with Size 2 that
    // is one red column and one blue.
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(QColor(Qt::blue));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size / 2; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    // The image goes into a bitmap and that into a picture, the form SetPicture takes.
    TBitmap bitmap;
    bitmap.SetImage(image);
    TPicture picture;
    picture.SetGraphic(&bitmap);
    Background.SetPicture(&picture);
}

// A square bitmap painted white, so any dark pixel in it was drawn by the code under test.
struct TWhiteBitmap {
    TBitmap Bitmap;
    explicit TWhiteBitmap(int Size = 100)
    {
        Bitmap.SetSize(Size, Size);
        Bitmap.Canvas().Brush()->SetColor(clWhite);
        Bitmap.Canvas().FillRect(TRect{0, 0, Size, Size});
    }
    unsigned At(int X, int Y) const { return RGBAt(Bitmap.Image(), X, Y); }
};

TEST(DesignPaint, ElementShowsFrameShadowBackgroundAndOutline)
{
    TZoomGuard guard(1.0);
    TTestPage page;
    auto* framed = page.Add<TQXPaintBox>(QStringLiteral("Framed"));
    TQXFrame frame;
    frame.SetShape(TQXFrameSides{fsTop, fsLeft, fsBottom, fsRight});
    frame.SetWidth(254);  // 10 pixels
    frame.SetColor(TColor(0x0000FF));  // red, as the class library stores colours
    framed->SetFrame(&frame);
    TQXShadow shadow;
    shadow.SetShape(ssRightBottom);
    shadow.SetWidth(254);
    shadow.SetColor(TColor(0xFF0000));  // blue
    framed->SetShadow(&shadow);
    TQXBackground bg;
    bg.Color1 = TColor(0x00FF00);
    framed->SetBackground(&bg);
    auto* plain = page.Add<TQXPaintBox>(QStringLiteral("Plain"));
    plain->SetQXLeft(3000);
    page.Widget()->show();

    const QImage f = Grab(*framed);
    // With 10-pixel frame bars and a 10-pixel right-bottom shadow in 76 pixels, x 5 falls in the
    // left bar, y 60 in the bottom bar just above the shadow band, and 70 on either axis in the
    // shadow.
    ASSERT_EQ(f.width(), 76);
    EXPECT_EQ(RGBAt(f, 5, 30), Red);     // left frame bar
    EXPECT_EQ(RGBAt(f, 30, 60), Red);    // bottom frame bar, above the shadow
    EXPECT_EQ(RGBAt(f, 70, 40), Blue);   // right shadow bar
    EXPECT_EQ(RGBAt(f, 40, 70), Blue);   // bottom shadow bar
    EXPECT_EQ(RGBAt(f, 30, 30), Green);  // content

    const QImage p = Grab(*plain);
    int black = 0, white = 0;
    // Counting black against white along the first 20 pixels of the top row tells a dotted line
    // from a solid one or from none.
    for (int x = 0; x < 20; ++x) (RGBAt(p, x, 0) == 0 ? black : white) += 1;
    EXPECT_GT(black, 0);  // a dotted outline
    EXPECT_GT(white, 0);
    EXPECT_EQ(RGBAt(p, 30, 30), White);
}

TEST(DesignPaint, GradientShowsItsRenderedPicture)
{
    TZoomGuard guard(1.0);
    TTestPage page;
    auto* box = page.Add<TQXPaintBox>(QStringLiteral("Box1"));
    TQXBackground bg;
    bg.Style = bsGradient;
    // A two-pixel picture is enough: the left of the box must come out red and the right blue, so
    // the picture covers the whole box.
    SetHalfRedPicture(bg, 2);
    box->SetBackground(&bg);
    page.Widget()->show();
    const QImage image = Grab(*box);
    EXPECT_EQ(RGBAt(image, 10, 40), Red);
    EXPECT_EQ(RGBAt(image, 60, 40), Blue);
}

TEST(DesignPaint, NameCaptionOnlyWhenItFits)
{
    TZoomGuard guard(1.0);
    TFont font;
    font.SetSize(8);
    // NameFont is a global that the caption drawing reads; it points at a local font for this test
    // and is reset to null before that font goes out of scope.
    NameFont = &font;
    const auto darkIn = [](const TWhiteBitmap& B, const TRect& R) {
        int dark = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x) dark += qGray(B.Bitmap.Image().pixel(x, y)) < 128;
        return dark;
    };
    TWhiteBitmap large;
    // A 100 by 40 rectangle is wide enough for "Label1" to be drawn.
    DrawNameCaption(large.Bitmap.Canvas(), TRect{0, 0, 100, 40}, QStringLiteral("Label1"));
    EXPECT_GT(darkIn(large, TRect{0, 0, 100, 40}), 0);
    EXPECT_EQ(darkIn(large, TRect{0, 0, 2, 40}), 0);  // two pixels to the left

    TWhiteBitmap small;
    // Twelve pixels are too narrow for "Label1" in an 8-point font, so nothing is drawn at all
    // rather than a clipped part.
    DrawNameCaption(small.Bitmap.Canvas(), TRect{0, 0, 12, 40}, QStringLiteral("Label1"));
    EXPECT_EQ(darkIn(small, TRect{0, 0, 100, 100}), 0);

    NameFont = nullptr;  // before the page designer makes it: no caption
    TWhiteBitmap none;
    DrawNameCaption(none.Bitmap.Canvas(), TRect{0, 0, 100, 40}, QStringLiteral("Label1"));
    EXPECT_EQ(darkIn(none, TRect{0, 0, 100, 100}), 0);
}

} // namespace
