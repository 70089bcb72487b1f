#pragma once

// The runtime's pictures for the windows built around it: the 16-pixel
// strip of the preview windows' tool bars and status bars, and the
// 24-pixel palette pictures of its two components.

#include <QString>

#include <memory>

class QPainter;

namespace classlib {
class TBitmap;
}

namespace runtime {

inline constexpr int PreviewGlyphSize = 16;

// Indexes into the preview strip; the stale Refresh picture tells that the
// pages are older than their document; Page and Zoom are the status bar's.
enum TPreviewGlyph {
    pgZoomIn, pgZoomOut, pgPrint, pgSheet, pgFirst, pgPrevious, pgNext, pgLast, pgRefresh, pgRefreshStale,
    pgPage, pgZoom, pgCount
};

// One picture of the strip into a 16-pixel cell, for strips that hold it too.
void DrawPreviewGlyph(QPainter& P, int Glyph);
std::unique_ptr<classlib::TBitmap> PreviewGlyphs();

inline constexpr int ComponentGlyphSize = 24;

// Registers the palette pictures of TQXReport and TQXPreview as bitmap
// resources named after the classes, where a palette and the design
// surface's stand-ins of non-visual components look them up.
void RegisterComponentGlyphs();

} // namespace runtime
