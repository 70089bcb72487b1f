// The runtime's pictures: every command of the preview windows has a
// picture of its own, the status bar's stay clear of the panel text, and
// the components' palette pictures are there by their class names.

#include "runtime/glyphs.h"

#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/bitmapresource.h"
#include "classlib/graphics/glyphstrip.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace runtime {
namespace {

using namespace classlib;

QImage Cell(int Glyph)
{
    return PreviewGlyphs()->Image().copy(Glyph * PreviewGlyphSize, 0, PreviewGlyphSize, PreviewGlyphSize);
}

// The columns that hold a drawn pixel, counted from the left.
int DrawnWidth(const QImage& Image)
{
    int width = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != GlyphClear) width = std::max(width, x + 1);
    return width;
}

int DrawnPixels(const QImage& Image)
{
    int count = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) count += Image.pixel(x, y) != GlyphClear;
    return count;
}

TEST(Glyphs, EveryPreviewCommandHasAPictureOfItsOwn)
{
    EXPECT_EQ(PreviewGlyphs()->Width(), PreviewGlyphSize * pgCount);
    EXPECT_EQ(PreviewGlyphs()->Height(), PreviewGlyphSize);
    for (int a = 0; a < pgCount; ++a) {
        // More than a mark: a picture fills a good part of its cell.
        EXPECT_GT(DrawnPixels(Cell(a)), 12) << a;
        for (int b = a + 1; b < pgCount; ++b) EXPECT_NE(Cell(a), Cell(b)) << a << " and " << b;
    }
    // The status bar writes 12 pixels right of the picture's left edge.
    for (int glyph : {pgPage, pgZoom}) EXPECT_LE(DrawnWidth(Cell(glyph)), 11) << glyph;
}

TEST(Glyphs, TheComponentsPicturesGoByTheirClassNames)
{
    RegisterComponentGlyphs();
    TBitmap report, preview;
    // Resources are found whatever the letter case.
    ASSERT_TRUE(LoadBitmapResource(report, QStringLiteral("TQXReport")));
    ASSERT_TRUE(LoadBitmapResource(preview, QStringLiteral("tqxpreview")));
    for (const TBitmap* picture : {&report, &preview}) {
        EXPECT_EQ(picture->Width(), ComponentGlyphSize);
        EXPECT_EQ(picture->Height(), ComponentGlyphSize);
        // A button leaves the colour of the bottom-left pixel transparent.
        EXPECT_EQ(picture->Image().pixel(0, ComponentGlyphSize - 1), GlyphClear);
        EXPECT_GT(DrawnPixels(picture->Image()), 150);
    }
    EXPECT_NE(report.Image(), preview.Image());
}

} // namespace
} // namespace runtime
