#include "designer/elements/printcanvas.h"

#include "designer/document/designinstances.h"
#include "designer/document/designstate.h"
#include "designer/document/page.h"
#include "designer/document/paper.h"
#include "designer/elements/qxcontrol.h"

#include "classlib/core/sysutils.h"
#include "classlib/graphics/metafiledc.h"

#include <QPainter>

namespace designer {

using namespace classlib;

namespace {

// The resolution a page recording measures at, its pixels shown Zoom
// times as large.
TPlaybackFrame PageFrame(double Zoom)
{
    TPlaybackFrame f;
    f.RefLogPixelsX = f.RefLogPixelsY = TMetafileDC::ReferenceCaps().LogPixelsX;
    f.ScaleX = f.ScaleY = Zoom;
    return f;
}

} // namespace

TPoint PageMargins(const TControl* Page)
{
    if (Page && Page == PageWindow && PaperWindow && PaperWindow->Parent() == PageWindow->Parent())
        return TPoint{PaperWindow->LeftMargin(), PaperWindow->TopMargin()};
    return TPoint{0, 0};
}

TPrintCanvas::TPrintCanvas(const TQXControl& Element, TCanvas& Window) : FWindow(Window)
{
    auto* dc = dynamic_cast<TPainterDC*>(Window.Handle());
    if (!dc || !dc->Painter() || !dc->Painter()->isActive()) return;
    FPainter = dc->Painter();

    // Where the element lies on its page: exactly, in units, and as the
    // windows lie, in whole pixels.
    qint64 unitsX = 0, unitsY = 0, pixelsX = 0, pixelsY = 0;
    const TControl* c = &Element;
    while (auto* e = dynamic_cast<const TQXControl*>(c)) {
        unitsX += e->QXLeft();
        unitsY += e->QXTop();
        pixelsX += e->Left();
        pixelsY += e->Top();
        c = e->Parent();
    }
    // The page records from the paper's corner, in whole pixels of its
    // reference device: mapped from there, the element's edges and clips
    // round as they do on the page.
    const TPoint margins = PageMargins(c);
    if (margins != TPoint{0, 0}) {
        pixelsX += PageWindow->Left() - PaperWindow->Left();
        pixelsY += PageWindow->Top() - PaperWindow->Top();
    }
    const TPoint window = dc->LPtoDP(TPoint{0, 0});

    // The painter's own state comes back with it, so the window canvas's
    // context finds it as it left it.
    FPainter->save();
    FDC.emplace(FPainter);
    TPlaybackFrame frame = PageFrame(Scale * 2540.0 / TMetafileDC::ReferenceCaps().LogPixelsX);
    frame.OffsetX = double(window.X - pixelsX);
    frame.OffsetY = double(window.Y - pixelsY);
    FDC->SetPlaybackFrame(frame);
    FDC->SetBrushOrigin(QPoint(int(frame.OffsetX), int(frame.OffsetY)));
    FDC->SetMapMode(MM_HIMETRIC);
    FDC->SetWindowOrg(SatInt(-(margins.X + unitsX)), SatInt(margins.Y + unitsY));
    FCanvas.SetHandle(&*FDC);
}

TPrintCanvas::~TPrintCanvas()
{
    if (!FDC) return;
    FCanvas.SetHandle(nullptr);
    FDC.reset();
    FPainter->restore();
    FWindow.Refresh();
}

TReportUnits::TReportUnits(TCanvas& Canvas) : FCanvas(Canvas), FLevel(Canvas.DC().SaveDC())
{
    TDeviceContext& dc = Canvas.DC();
    FOldFrame = dc.PlaybackFrame();
    dc.SetPlaybackFrame(PageFrame(1.0));
    dc.SetMapMode(MM_HIMETRIC);
    Canvas.Refresh();
}

TReportUnits::~TReportUnits()
{
    TDeviceContext& dc = FCanvas.DC();
    dc.RestoreDC(FLevel);
    dc.SetPlaybackFrame(FOldFrame);
    FCanvas.Refresh();
}

} // namespace designer
