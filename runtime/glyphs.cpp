/*
 * Paints the runtime's pictures with QPainter, each within a fixed pixel grid. Small painters each
 * draw one 16-pixel preview picture, and DrawPreviewGlyph chooses one of them by its TPreviewGlyph
 * index. PreviewGlyphs hands GlyphStrip the cell size, pgCount and DrawPreviewGlyph to build the
 * strip bitmap. The two 24-pixel component pictures are built the same way as one-cell strips,
 * taken out as images and registered under their classes' names.
 */
#include "runtime/glyphs.h"

#include "runtime/preview.h"
#include "runtime/report.h"

#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/bitmapresource.h"
#include "classlib/graphics/glyphstrip.h"

#include <QPainter>
#include <QPolygon>

namespace runtime {

using namespace classlib;

namespace {

// A magnifier: a 9-pixel ring at (2, 2) with a handle to the lower right. Sign 0 leaves the ring
// empty, a negative Sign adds the minus bar, and a positive Sign adds a vertical stroke to make a
// plus.
void Lens(QPainter& P, int Sign)
{
    P.setPen(QPen(GlyphInk, 2));
    P.setBrush(GlyphPaper);
    P.drawEllipse(2, 2, 9, 9);
    P.drawLine(10, 10, 14, 14);
    P.setPen(QPen(GlyphAccent, 1));
    if (Sign != 0) P.drawLine(4, 6, 8, 6);
    if (Sign > 0) P.drawLine(6, 4, 6, 8);
}

// The status bar writes 12 pixels from the picture's left edge: its
// pictures stay inside 11 pixels.
void SmallLens(QPainter& P)
{
    P.setPen(QPen(GlyphInk, 1));
    P.setBrush(GlyphPaper);
    P.drawEllipse(1, 3, 6, 6);
    P.setPen(QPen(GlyphInk, 2));
    P.drawLine(7, 9, 10, 12);
}

// The sheet stands above a dark body 14 pixels wide, with an accent slot across the body.
void Printer(QPainter& P)
{
    DrawGlyphSheet(P, 4, 1, 8, 6);
    P.fillRect(1, 7, 14, 6, GlyphInk);
    P.fillRect(3, 9, 10, 1, GlyphAccent);
}

// The sheet with two accent lines of writing, used as the status bar's page picture.
void WrittenPage(QPainter& P)
{
    DrawGlyphSheet(P, 1, 2, 9, 12);
    P.fillRect(3, 5, 5, 1, GlyphAccent);
    P.fillRect(3, 8, 5, 1, GlyphAccent);
}

// A triangle pointing left (Dir -1) or right (+1), with a bar before it
// for the first and last page.
void Turn(QPainter& P, int Dir, bool Bar)
{
    P.setPen(Qt::NoPen);
    P.setBrush(GlyphInk);
    // The left arrow points at x 4 from a base at x 11, and the right arrow at x 12 from a base at
    // x 5. Both span y 3 to 13 around the middle row, 8.
    const int tip = Dir < 0 ? 4 : 12;
    const int base = Dir < 0 ? 11 : 5;
    P.drawPolygon(QPolygon({QPoint(tip, 8), QPoint(base, 3), QPoint(base, 13)}));
    // The bar sits outside the tip: at x 2 for First and at x 13 for Last.
    if (Bar) P.fillRect(Dir < 0 ? 2 : 13, 3, 2, 11, GlyphInk);
}

// Qt angles are in sixteenths of a degree. The arc starts at 12 o'clock and turns 270 degrees
// counter-clockwise, and the triangle at the top gives it its arrowhead.
void Refresh(QPainter& P, const QColor& Colour)
{
    P.setPen(QPen(Colour, 2));
    P.setBrush(Qt::NoBrush);
    P.drawArc(3, 3, 10, 10, 90 * 16, 270 * 16);
    P.setPen(Qt::NoPen);
    P.setBrush(Colour);
    P.drawPolygon(QPolygon({QPoint(7, 0), QPoint(11, 3), QPoint(7, 6)}));
}

// A page of bands: the title band shaded, lines of detail, a footer.
QImage ReportGlyph()
{
    return GlyphStrip(ComponentGlyphSize, 1, [](QPainter& P, int) {
        DrawGlyphSheet(P, 4, 1, 16, 21);
        P.fillRect(6, 3, 12, 4, GlyphAccent);
        // The detail lines are at y 9, 12 and 15, and the last one is 8 pixels long instead of 12.
        for (int y = 9; y <= 15; y += 3) P.fillRect(6, y, y == 15 ? 8 : 12, 1, GlyphInk);
        P.fillRect(6, 18, 12, 2, QColor(0xA0, 0xB4, 0xD8));
    })->Image();
}

// A window that shows a page.
QImage PreviewGlyph()
{
    return GlyphStrip(ComponentGlyphSize, 1, [](QPainter& P, int) {
        P.fillRect(1, 2, 22, 19, GlyphInk);
        P.fillRect(2, 6, 20, 14, QColor(0x80, 0x80, 0x80));
        DrawGlyphSheet(P, 7, 8, 10, 11);
        P.fillRect(9, 10, 6, 1, GlyphAccent);
        P.fillRect(9, 13, 6, 1, GlyphAccent);
    })->Image();
}

} // namespace

// An index with no case, pgCount included, leaves the cell unpainted.
void DrawPreviewGlyph(QPainter& P, int Glyph)
{
    switch (Glyph) {
    case pgZoomIn: Lens(P, 1); break;
    case pgZoomOut: Lens(P, -1); break;
    case pgPrint: Printer(P); break;
    case pgSheet: DrawGlyphSheet(P, 3, 1, 10, 14); break;
    case pgFirst: Turn(P, -1, true); break;
    case pgPrevious: Turn(P, -1, false); break;
    case pgNext: Turn(P, 1, false); break;
    case pgLast: Turn(P, 1, true); break;
    // Green is used for current pages and red for the stale picture.
    case pgRefresh: Refresh(P, QColor(0x20, 0x90, 0x30)); break;
    case pgRefreshStale: Refresh(P, QColor(0xD0, 0x30, 0x20)); break;
    case pgPage: WrittenPage(P); break;
    case pgZoom: SmallLens(P); break;
    }
}

// The caller owns the returned strip.
std::unique_ptr<TBitmap> PreviewGlyphs()
{
    return GlyphStrip(PreviewGlyphSize, pgCount, DrawPreviewGlyph);
}

void RegisterComponentGlyphs()
{
    // Each picture is keyed by its class's registered name, so a lookup by class name finds it.
    RegisterBitmapResource(TQXReport::StaticClass().Name, ReportGlyph());
    RegisterBitmapResource(TQXPreview::StaticClass().Name, PreviewGlyph());
}

} // namespace runtime
