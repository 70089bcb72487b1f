#pragma once

// Pictures drawn in code for tool bars, palettes and image lists: strips of
// square cells on the image lists' mask colour, in one set of colours so
// that the pictures of every window look alike.

#include <QColor>
#include <QRgb>

#include <functional>
#include <memory>

class QPainter;

namespace classlib {

class TBitmap;

// Fuchsia: what an image list or a button leaves transparent.
inline constexpr QRgb GlyphClear = 0xFFFF00FFu;
inline const QColor GlyphInk{0x1E, 0x3C, 0x78};
inline const QColor GlyphPaper{Qt::white};
inline const QColor GlyphAccent{0x4A, 0x78, 0xC8};

// A sheet of paper: an inked outline around white.
void DrawGlyphSheet(QPainter& P, int X, int Y, int W, int H);

// Count cells of Size pixels side by side, cell I drawn by Draw(painter, I)
// on the mask colour.
std::unique_ptr<TBitmap> GlyphStrip(int Size, int Count, const std::function<void(QPainter&, int)>& Draw);

} // namespace classlib
