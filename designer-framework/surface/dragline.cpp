/*
 * Builds and merges drag-outline segments: AddRectLines appends a rectangle's four edges,
 * MergeLines joins segments of the same kind and position whose ranges meet, and From and To give
 * the half-open ends to draw.
 */
#include "designer-framework/surface/dragline.h"

#include <algorithm>

namespace designer_framework {

using namespace classlib;

TPoint TLine::From() const
{
    // A horizontal segment starts one past Start and stops before Stop; a vertical one covers
    // Start..Stop. Example: for Start 10 and Stop 20, horizontal draws x 11..19 and vertical draws
    // y 10..20.
    return Kind == Horizontal ? Point(Start + 1, Pos) : Point(Pos, Start);
}

TPoint TLine::To() const
{
    return Kind == Horizontal ? Point(Stop, Pos) : Point(Pos, Stop + 1);
}

void AddRectLines(TLines& Lines, const TRect& R)
{
    Lines.append({TLine::Horizontal, R.Top, R.Left, R.Right});
    Lines.append({TLine::Horizontal, R.Bottom, R.Left, R.Right});
    Lines.append({TLine::Vertical, R.Left, R.Top, R.Bottom});
    Lines.append({TLine::Vertical, R.Right, R.Top, R.Bottom});
}

void MergeLines(TLines& Lines)
{
    // Lines[i] is read again on each inner pass because removeAt may move the list's storage.
    for (qsizetype i = Lines.size() - 1; i >= 0; --i) {
        for (qsizetype j = Lines.size() - 1; j > i; --j) {
            TLine& a = Lines[i];
            const TLine& b = Lines[j];
            // Ranges that overlap or touch are merged: 0..10 and 10..15 become 0..15, but 0..10
            // and 11..15 stay apart.
            if (a.Kind != b.Kind || a.Pos != b.Pos || b.Stop < a.Start || a.Stop < b.Start) continue;
            a.Start = std::min(a.Start, b.Start);
            a.Stop = std::max(a.Stop, b.Stop);
            Lines.removeAt(j);
        }
    }
}

} // namespace designer_framework
