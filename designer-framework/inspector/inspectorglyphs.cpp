/*
 * Draws the inspector's glyphs pixel by pixel on bitmaps that are first filled with the
 * transparent colour, so any pixel not drawn stays transparent. Each call returns a new bitmap
 * that the caller owns.
 */
#include "designer-framework/inspector/inspectorglyphs.h"

#include "classlib/graphics/brush.h"
#include "classlib/graphics/canvas.h"
#include "classlib/graphics/color.h"
#include "classlib/graphics/pen.h"

namespace designer_framework {

using namespace classlib;

namespace {

// Olive stays transparent: no picture here uses it.
constexpr TColor Clear = clOlive;

std::unique_ptr<TBitmap> Blank(int Width, int Height)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(Width, Height);
    TCanvas& canvas = bitmap->Canvas();
    canvas.Brush()->SetColor(Clear);
    // The whole bitmap is filled with Clear before any picture is drawn.
    canvas.FillRect(Rect(0, 0, Width, Height));
    return bitmap;
}

} // namespace

std::unique_ptr<TBitmap> InspectorGlyph(TInspectorGlyph Glyph)
{
    switch (Glyph) {
    case TInspectorGlyph::Arrow: {
        // A small downward triangle, 7 pixels across.
        auto bitmap = Blank(9, 6);
        // Row r covers x from 1+r to 7-r at y r+1, giving widths of 7, 5, 3 and then 1 pixel.
        for (int row = 0; row < 4; ++row)
            for (int x = 1 + row; x <= 7 - row; ++x) bitmap->Canvas().SetPixels(x, row + 1, clBlack);
        return bitmap;
    }
    case TInspectorGlyph::Ellipsis: {
        auto bitmap = Blank(9, 4);
        // Three 2-by-2 dots at x 1, 4 and 7, on rows 1 and 2.
        for (int dot = 0; dot < 3; ++dot) {
            bitmap->Canvas().SetPixels(1 + dot * 3, 1, clBlack);
            bitmap->Canvas().SetPixels(2 + dot * 3, 1, clBlack);
            bitmap->Canvas().SetPixels(1 + dot * 3, 2, clBlack);
            bitmap->Canvas().SetPixels(2 + dot * 3, 2, clBlack);
        }
        return bitmap;
    }
    case TInspectorGlyph::General: {
        // A green check mark in a light box.
        auto bitmap = Blank(16, 16);
        TCanvas& canvas = bitmap->Canvas();
        canvas.Brush()->SetColor(clWhite);
        canvas.Pen()->SetColor(clGray);
        canvas.Rectangle(2, 2, 14, 14);
        // Each point is also drawn one pixel above itself, giving a two-pixel stroke that falls to
        // (6,10) and rises to (11,5).
        const TPoint check[] = {{4, 8}, {5, 9}, {6, 10}, {7, 9}, {8, 8}, {9, 7}, {10, 6}, {11, 5}};
        for (const TPoint& p : check) {
            canvas.SetPixels(p.X, p.Y, clGreen);
            canvas.SetPixels(p.X, p.Y - 1, clGreen);
        }
        return bitmap;
    }
    }
    // Any other value gives a single transparent pixel.
    return Blank(1, 1);
}

} // namespace designer_framework
