/*
 * Holds the zoom and grid logic of the page designer and the margin outline of the paper designer.
 * SetZoom clamps the value, derives the shared Scale from it and, under a scale lock, recomputes
 * the grid step and has the paper window relayout, so Modified does not count the rescale as an
 * edit. The page designer's PaintGrid draws the page's elements through a print canvas and then
 * the grid over the client area only; the paper designer draws a dotted outline around the page.
 */
#include "designer/document/pagedesigner.h"

#include "designer/document/designinstances.h"
#include "designer/elements/elementclasses.h"
#include "designer/elements/printcanvas.h"
#include "designer/document/designstate.h"
#include "designer/document/page.h"
#include "designer/document/paper.h"


#include "classlib/graphics/canvas.h"
#include "classlib/graphics/devicecontext.h"
#include "classlib/graphics/font.h"

#include <algorithm>
#include <cmath>

namespace designer {

using namespace classlib;

double ClampZoom(double Z)
{
    // The negated comparison sends NaN to the lower bound as well.
    if (!(Z >= 0.3)) Z = 0.3;  // also NaN
    if (Z > 3.0) Z = 3.0;
    if (PageWindow) {
        const double width = PageWindow->PageWidth(), height = PageWindow->PageHeight();
        // Sides are in hundredths of a millimetre, so 5000 is 50 mm: a 100 mm wide area (10000) at
        // zoom 0.3 gives 3000, and Z becomes 5000 / 10000 = 0.5.
        if (width > 0 && width * Z < 5000) Z = 5000 / width;
        if (height > 0 && height * Z < 5000) Z = 5000 / height;
    }
    return Z;
}

// ---------------------------------------------------------------------------
// TQXDesigner

TQXDesigner::TQXDesigner(designer_framework::TInspectorForm* AInspectorForm) : TInspectorDesigner(AInspectorForm)
{
    // NameFont is shared with the caption painting; the old one is replaced so the designer starts
    // from an 8-point font in the outline colour.
    delete NameFont;
    NameFont = new TFont;
    NameFont->SetColor(OutlineColor);
    NameFont->SetSize(8);
    ShowGrid = true;
}

TQXDesigner::~TQXDesigner()
{
    delete NameFont;
    // Nulled so DrawNameCaption draws nothing rather than use a freed font.
    NameFont = nullptr;
}

double TQXDesigner::GetZoom() const
{
    return Zoom;
}

void TQXDesigner::SetZoom(double Z)
{
    Z = ClampZoom(Z);
    // An unchanged zoom returns here, so no rescale and no inspector refresh happen.
    if (Z == Zoom) return;
    Zoom = Z;
    // An inch is 2540 hundredths of a millimetre, so Scale is pixels per unit: at 96 ppi and zoom
    // 1 it is about 0.0378, and a 210 mm width of 21000 becomes about 794 pixels.
    Scale = ScreenPixelsPerInch * Zoom / 2540;
    {
        // While the lock is held Modified neither sets IsModified nor fires OnModified, so a
        // rescale leaves the document unmodified.
        TScaleLock lock;
        RescaleAll();
    }
    if (Surface()) RefreshInspector();
}

void TQXDesigner::RescaleAll()
{
    // 500 units are 5 mm; at 96 ppi and zoom 1 the step is about 18.9 pixels.
    GridStep = Scale * 500;
    if (PaperWindow) PaperWindow->Relayout();
}

void TQXDesigner::Modified()
{
    TInspectorDesigner::Modified();
    // The base call runs either way so the inspector follows; only the flag and the event wait on
    // the lock.
    if (!ScaleUnlocked()) return;
    IsModified = true;
    if (OnModified) OnModified(nullptr);
}

void TQXDesigner::RefreshInspector()
{
    TInspectorDesigner::Modified();
}

void TQXDesigner::Refresh()
{
    if (OnRefresh) OnRefresh(nullptr);
    if (designer_framework::TControlDesigner* surface = Surface()) {
        InvalidateAll(surface);
        RefreshInspector();
    }
}

namespace {

void PaintPageGrid(TCanvas& Canvas, int W, int H)
{
    const double g = GridStep;
    // With 5 mm lines closer than 5 pixels apart, or a NaN step, no grid is drawn at all.
    if (!(2 * g > 10)) return;
    const bool fine = g > 10;
    // Steps of more than 10 pixels draw every 5 mm line, the odd multiples dotted; smaller steps
    // draw only every second one, all solid. At 18.9 the lines lie at 18.9 dotted and 37.8 solid;
    // at 7 they lie at 14 and 28, both solid.
    const double step = fine ? g : 2 * g;
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetColor(GridColor);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clWhite);
    // Multiples of the step, counted, so that the lines never drift.
    for (int axis = 0; axis < 2; ++axis) {
        const int extent = axis == 0 ? W : H;
        for (qint64 i = 1;; ++i) {
            const double at = double(i) * step;
            if (at >= extent) break;
            Canvas.Pen()->SetStyle(fine && i % 2 == 1 ? psDot : psSolid);
            const int p = int(std::nearbyint(at));
            if (axis == 0) {
                Canvas.MoveTo(p, 0);
                Canvas.LineTo(p, H);
            } else {
                Canvas.MoveTo(0, p);
                Canvas.LineTo(W, p);
            }
        }
    }
}

} // namespace

void TQXDesigner::PaintGrid()
{
    auto* page = dynamic_cast<TQXPageBase*>(Surface());
    if (!page || !page->Canvas()) return;
    TCanvas& canvas = *page->Canvas();
    {
        // Scoped so the print canvas is done before the grid is drawn over the elements.
        TPrintCanvas print(*page, canvas);
        if (print.Valid()) page->PrintElement().PaintAll(print.Canvas());
    }
    if (!ShowGrid) return;
    // The grid lies over the content only.
    TDeviceContext* dc = canvas.Handle();
    // The clip is saved and restored around the grid, so later painting on the surface is not held
    // to the client area.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(page->ClientRect());
    canvas.Refresh();
    PaintPageGrid(canvas, page->Width(), page->Height());
    dc->RestoreDC(saved);
    canvas.Refresh();
}

bool TQXDesigner::AcceptsClass(const TClassInfo& AClass)
{
    // By identity: the runtime's classes bear the same names.
    return std::ranges::find(DesignElementClasses(), &AClass) != DesignElementClasses().end();
}

// ---------------------------------------------------------------------------
// TPaperDesigner

TPaperDesigner::TPaperDesigner(designer_framework::TInspectorForm* AInspectorForm) : TInspectorDesigner(AInspectorForm)
{
    ShowGrid = true;
}

void TPaperDesigner::PaintGrid()
{
    auto* paper = dynamic_cast<TQXPaperBase*>(Surface());
    if (!paper || !paper->Canvas() || !paper->Page()) return;
    TCanvas& canvas = *paper->Canvas();
    const TQXPage* page = paper->Page();
    // The page's origin mapped into the paper's client coordinates.
    const TPoint at = paper->ScreenToClient(page->ClientToScreen(TPoint{0, 0}));
    canvas.Pen()->SetStyle(psDot);
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetStyle(bsClear);
    // One pixel outside the page on every side, with a clear brush so the page is not painted
    // over; SatAdd keeps the right and bottom edges from overflowing.
    canvas.Rectangle(at.X - 1, at.Y - 1, SatAdd(SatAdd(at.X, page->Width()), 1),
                     SatAdd(SatAdd(at.Y, page->Height()), 1));
}

} // namespace designer
