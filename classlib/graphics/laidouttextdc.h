#pragma once

// A device context over a painter that spaces text by the advances its own
// mapping measures, as a metafile recording stores them with every text.
// Text drawn here lands glyph for glyph where the same text played back
// from a recording lands, at any scale.

#include "classlib/graphics/painterdc.h"

#include <vector>

namespace classlib {

class TLaidOutTextDC : public TPainterDC {
public:
    using TPainterDC::TPainterDC;

    void ExtTextOut(int X, int Y, unsigned Options, const TRect* Rect, const QString& Text,
                    const std::vector<int>* Dx = nullptr) override;

private:
    std::vector<int> FAdvances;  // reused from text to text
};

} // namespace classlib
