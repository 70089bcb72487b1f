/*
 * Builds tool-bar style picture strips. GlyphStrip paints each cell in an image of its own, filled
 * with the mask colour, through the caller's callback, then copies the cells side by side into one
 * wide image that a new TBitmap takes. DrawGlyphSheet is a helper for such callbacks that draws an
 * outlined white rectangle.
 */
#include "classlib/graphics/glyphstrip.h"

#include "classlib/graphics/bitmap.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace classlib {

void DrawGlyphSheet(QPainter& P, int X, int Y, int W, int H)
{
    P.fillRect(X, Y, W, H, GlyphInk);
    P.fillRect(X + 1, Y + 1, W - 2, H - 2, GlyphPaper);
}

std::unique_ptr<TBitmap> GlyphStrip(int Size, int Count, const std::function<void(QPainter&, int)>& Draw)
{
    // A Count of zero or less still produces an image one cell wide, left in the mask colour.
    QImage image(Size * std::max(Count, 1), Size, QImage::Format_ARGB32);
    image.fill(GlyphClear);
    for (int i = 0; i < Count; ++i) {
        // A cell of its own, so that no picture reaches into its neighbour.
        QImage cell(Size, Size, QImage::Format_ARGB32);
        cell.fill(GlyphClear);
        {
            // The painter is ended when this block closes, so the cell is complete before it is
            // copied.
            QPainter painter(&cell);
            Draw(painter, i);
        }
        QPainter(&image).drawImage(i * Size, 0, cell);
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

} // namespace classlib
