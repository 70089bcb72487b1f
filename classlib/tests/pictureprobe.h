#pragma once

// Where a picture drawn on the mask colour shows in what a window shows:
// every one of its drawn pixels must be there, the masked ones may be
// anything.

#include "classlib/graphics/glyphstrip.h"

#include <QImage>
#include <QPoint>

#include <optional>

namespace classlib::test {

// The picture's drawn pixels, or -1 when one of them is not on Face with
// the picture's top-left corner at (X, Y).
inline int MatchedPixels(const QImage& Face, const QImage& Picture, int X, int Y)
{
    int count = 0;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x) {
            const QRgb pixel = Picture.pixel(x, y) | 0xFF000000u;
            if (pixel == GlyphClear) continue;
            if ((Face.pixel(X + x, Y + y) | 0xFF000000u) != pixel) return -1;
            ++count;
        }
    return count;
}

// Where the picture stands whole on Face, with how many pixels it showed.
struct TPictureFound {
    QPoint At;
    int Pixels;
};
inline std::optional<TPictureFound> FindPicture(const QImage& Face, const QImage& Picture)
{
    for (int y = 0; y + Picture.height() <= Face.height(); ++y)
        for (int x = 0; x + Picture.width() <= Face.width(); ++x)
            if (const int n = MatchedPixels(Face, Picture, x, y); n > 0) return TPictureFound{QPoint(x, y), n};
    return std::nullopt;
}

} // namespace classlib::test
