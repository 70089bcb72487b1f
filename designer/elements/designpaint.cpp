/*
 * Paints a design element's name caption and computes the area left inside its shadow and frame.
 * Both work in 64-bit values and saturate back to int, so large sizes do not overflow.
 */
#include "designer/elements/designpaint.h"

#include "designer/document/designstate.h"

#include "classlib/graphics/canvas.h"
#include "classlib/graphics/font.h"

namespace designer {

using namespace classlib;

void DrawNameCaption(TCanvas& Canvas, const TRect& R, const QString& Name)
{
    if (!NameFont) return;
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.SetFont(NameFont);
    const qint64 tw = Canvas.TextWidth(Name);
    const qint64 th = Canvas.TextHeight(Name);
    // The caption needs 2 pixels of room on each side; if it does not fit either way, nothing is
    // drawn.
    if (tw + 4 > qint64(R.Right) - R.Left || th + 4 > qint64(R.Bottom) - R.Top) return;
    Canvas.TextOut(R.Left + 2, SatInt(R.Bottom - th - 1), Name);
}

TRect ContentRect(qint64 Width, qint64 Height, const runtime::TQXShadow& Shadow, const runtime::TQXFrame& Frame)
{
    qint64 left = 0, top = 0, right = Width, bottom = Height;
    const qint64 w = Shadow.Width();
    // The shadow takes its width off the two sides its shape names.
    switch (Shadow.Shape()) {
    case runtime::ssLeftTop: top += w; left += w; break;
    case runtime::ssRightTop: top += w; right -= w; break;
    case runtime::ssLeftBottom: bottom -= w; left += w; break;
    case runtime::ssRightBottom: bottom -= w; right -= w; break;
    case runtime::ssNone: break;
    }
    const qint64 f = Frame.Width();
    const runtime::TQXFrameSides sides = Frame.Shape();
    if (sides.Contains(runtime::fsLeft)) left += f;
    if (sides.Contains(runtime::fsTop)) top += f;
    if (sides.Contains(runtime::fsRight)) right -= f;
    if (sides.Contains(runtime::fsBottom)) bottom -= f;
    // Width 100, height 50, a right-bottom shadow of 3 and a frame of 2 on all sides give (2, 2,
    // 95, 45).
    return TRect{SatInt(left), SatInt(top), SatInt(right), SatInt(bottom)};
}

} // namespace designer
