#pragma once

// The canvas on which a design-time element shows its content as the page
// prints it: hundredths of a millimetre with y up, the origin at the
// element's outer top-left corner, mapped to the zoom exactly where the
// page puts the element, and text spaced as a recording spaces it. The
// runtime's painting draws on it unchanged.

#include "classlib/graphics/canvas.h"
#include "classlib/graphics/laidouttextdc.h"

#include <optional>

class QPainter;

namespace classlib {
class TControl;
}

namespace designer {

class TQXControl;

// The paper's margins (units) around Page when it is the designer's page
// window lying on the paper window; none otherwise.
classlib::TPoint PageMargins(const classlib::TControl* Page);

class TPrintCanvas {
public:
    // Over the window canvas that Element paints on; it starts unclipped,
    // and the window canvas's own state is back when this goes.
    TPrintCanvas(const TQXControl& Element, classlib::TCanvas& Window);
    ~TPrintCanvas();
    TPrintCanvas(const TPrintCanvas&) = delete;
    TPrintCanvas& operator=(const TPrintCanvas&) = delete;

    // False when the window canvas has no painter to draw through.
    bool Valid() const { return FDC.has_value(); }
    classlib::TCanvas& Canvas() { return FCanvas; }

private:
    classlib::TCanvas& FWindow;
    QPainter* FPainter = nullptr;
    std::optional<classlib::TLaidOutTextDC> FDC;
    classlib::TCanvas FCanvas;
};

// Holds a canvas in the page's units for measuring, at the resolution the
// report's pages are recorded at; its mapping is back when this goes.
class TReportUnits {
public:
    explicit TReportUnits(classlib::TCanvas& Canvas);
    ~TReportUnits();
    TReportUnits(const TReportUnits&) = delete;
    TReportUnits& operator=(const TReportUnits&) = delete;

private:
    classlib::TCanvas& FCanvas;
    int FLevel;
    std::optional<classlib::TPlaybackFrame> FOldFrame;
};

} // namespace designer
