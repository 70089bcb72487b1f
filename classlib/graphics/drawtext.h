#pragma once

// Formatted text in a rectangle: alignment, line breaking at spaces,
// explicit line breaks, prefix ampersands, tabs, measuring.

#include "classlib/graphics/devicecontext.h"

#include <QString>
#include <QVarLengthArray>

#include <vector>

namespace classlib {

class TCanvas;

namespace drawtext_detail {
struct TLine;
class TTextFormatter;
}

// Text laid out into a rectangle as DrawText lays it out, and drawn
// later: a caller learns where the text lands before it draws. The device
// context's mapping and font must stay as they were until it is drawn.
class TTextLayout {
public:
    TTextLayout(TDeviceContext& DC, const QString& Text, const TRect& Rect, unsigned Format);
    ~TTextLayout();
    TTextLayout(const TTextLayout&) = delete;
    TTextLayout& operator=(const TTextLayout&) = delete;

    // The logical rectangle, normalised, that the lines' cells (and
    // underlines) cover, before any clipping; nullopt for no text.
    const std::optional<TRect>& Extent() const { return FExtent; }
    // The height of all lines, and DT_CALCRECT's Right and Bottom in Rect.
    int LinesHeight() const { return FTotal; }
    void Measured(TRect& Rect) const;
    // Draws as DrawText does and returns what it returns.
    int Draw();

private:
    using TLine = drawtext_detail::TLine;
    TRect Underline(size_t I, int U, const drawtext_detail::TTextFormatter& Fmt) const;
    void Cover(const TRect& R);

    TDeviceContext& FDC;
    TRect FRect;
    unsigned FFormat;
    std::vector<TLine> FLines;
    QVarLengthArray<int, 8> FWidths;
    QVarLengthArray<TPoint, 8> FOrigins;  // each line's top left
    TTextMetric FMetric;
    qint64 FLineHeight = 0;
    int FDx = 1, FDy = 1;  // logical steps rightwards and downwards on the device
    int FTotal = 0;
    int FWidest = 0;
    int FOffset = 0;
    int FOnePixel = 1;
    std::optional<TRect> FExtent;
};

// Draws Text into Rect with the DT_ flags and returns the height of the
// text in logical units (with DT_VCENTER or DT_BOTTOM of a single line, the
// distance from Rect's top to the text's bottom). DT_CALCRECT draws nothing
// and sets Right and Bottom to bound the text instead; Bottom moves in the
// direction in which lines follow each other on the device, so in a y-up
// mapping it ends below Top.
//
// Lines break at CR LF, CR or LF, and with DT_WORDBREAK at spaces before a
// word that would cross the right edge; a word wider than the rectangle
// keeps a line of its own, unbroken. Without DT_NOPREFIX "&x" underlines x
// and "&&" draws one ampersand. DT_VCENTER and DT_BOTTOM apply to
// DT_SINGLELINE text only.
int DrawText(TDeviceContext& DC, const QString& Text, TRect& Rect, unsigned Format);
// With the canvas's font and brush selected first.
int DrawText(TCanvas& Canvas, const QString& Text, TRect& Rect, unsigned Format);

} // namespace classlib
