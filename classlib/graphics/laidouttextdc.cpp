/*
 * Text that comes without an advance for every character gets advances from CharAdvances, measured
 * in this context's mapping, before the painter draws it.
 */
#include "classlib/graphics/laidouttextdc.h"

namespace classlib {

void TLaidOutTextDC::ExtTextOut(int X, int Y, unsigned Options, const TRect* Rect, const QString& Text,
                                const std::vector<int>* Dx)
{
    // A caller's array that has an advance for every character is passed on as it is.
    if (Dx && Dx->size() >= size_t(Text.size())) {
        TPainterDC::ExtTextOut(X, Y, Options, Rect, Text, Dx);
        return;
    }
    CharAdvances(Text, FAdvances);
    TPainterDC::ExtTextOut(X, Y, Options, Rect, Text, &FAdvances);
}

} // namespace classlib
