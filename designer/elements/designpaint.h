#pragma once

// What elements and the page share of their own: the content rectangle in
// units, and the name caption in pixels at the current scale.

#include "runtime/attributes.h"

#include "classlib/graphics/gditypes.h"

#include <QString>

namespace classlib {
class TCanvas;
}

namespace designer {

// The box (0, 0, Width, Height) less shadow and frame, in the box's units.
classlib::TRect ContentRect(qint64 Width, qint64 Height, const runtime::TQXShadow& Shadow,
                            const runtime::TQXFrame& Frame);
// Name at R's bottom-left when it fits with 2 pixels to spare.
void DrawNameCaption(classlib::TCanvas& Canvas, const classlib::TRect& R, const QString& Name);

} // namespace designer
