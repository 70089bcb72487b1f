/*
 * TPainterDC carries device-context drawing calls (pens, brushes, raster operations, text
 * alignment, clipping) onto a QPainter. Logical coordinates pass through OutX and OutY, and
 * through a playback frame when one is set, to painter pixels that RoundOut rounds and clamps.
 * Each drawing call first goes through Begin, which brings the painter's clip, background and
 * composition mode into line with the state, changing only what differs and remembering the last
 * clip it set. MakePen, MakeBrush and ApplyROP2 then translate the logical pen, brush and raster
 * operation. Text is drawn through OutputFont and TextFace, which stay cached while font, scale
 * and resolution stay the same. The painter is either owned (SetDevice) or borrowed (the painter
 * constructor); only an owned painter is ended.
 */
#include "classlib/graphics/painterdc.h"

#include "classlib/graphics/fontmapping.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace classlib {

struct TPainterDC::TDevRect {
    int L = 0, T = 0, R = 0, B = 0;
    // A rectangle of zero width or height is empty and draws nothing.
    bool Empty() const { return R <= L || B <= T; }
    QRect ToQRect() const { return QRect(L, T, R - L, B - T); }
};

namespace {

// Device coordinates are kept within ±2^28 pixels.
constexpr double CoordLimit = double(1 << 28);

int RoundOut(double V)
{
    // NaN and infinities become 0; other values are clamped and then rounded to the nearest
    // integer, so in the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(V))
        return 0;
    return int(std::nearbyint(std::clamp(V, -CoordLimit, CoordLimit)));
}

QColor ToQColor(TColorRef C)
{
    return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

TColorRef FromQRgb(QRgb C)
{
    return RGB(qRed(C), qGreen(C), qBlue(C));
}

bool HasRasterOps(const QPainter& P)
{
    // A painter without a paint engine counts as having no raster operations.
    return P.paintEngine() && P.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

} // namespace

TPainterDC::TPainterDC(QPaintDevice* Device)
{
    SetDevice(Device);
}

// A borrowed painter leaves FOwnPainter empty, so EndPaint never ends it. Antialiasing is turned
// off so that lines and fills land on whole pixels.
TPainterDC::TPainterDC(QPainter* Painter) : FPainter(Painter), FDevice(Painter ? Painter->device() : nullptr)
{
    if (FPainter)
        FPainter->setRenderHint(QPainter::Antialiasing, false);
}

TPainterDC::~TPainterDC()
{
    EndPaint();
}

void TPainterDC::EndPaint()
{
    if (FOwnPainter) {
        // Only an owned painter is ended, and only while it is active.
        if (FOwnPainter->isActive())
            FOwnPainter->end();
        FOwnPainter.reset();
        FPainter = nullptr;
    }
}

void TPainterDC::SetDevice(QPaintDevice* Device)
{
    EndPaint();
    // A new painter carries none of the clips set earlier, so the remembered painter clip is
    // forgotten.
    FPainterClipKnown = false;
    FDevice = Device;
    FDeviceCaps.reset();
    FPainter = nullptr;
    // A device of zero width or height gets no painter; every drawing call then returns early
    // because FPainter is null.
    if (Device && Device->width() > 0 && Device->height() > 0) {
        FOwnPainter = std::make_unique<QPainter>();
        if (FOwnPainter->begin(Device)) {
            FPainter = FOwnPainter.get();
            FPainter->setRenderHint(QPainter::Antialiasing, false);
        } else {
            FOwnPainter.reset();
        }
    }
    // Everything derived from the state is marked for recomputation against the new device.
    MarkDirty(dirtyAll);
}

void TPainterDC::SetDeviceCaps(const std::optional<TDeviceCaps>& Caps)
{
    FCaps = Caps;
    MarkDirty(dirtyAll);
}

TDeviceCaps TPainterDC::DeviceCaps() const
{
    // Capabilities set through SetDeviceCaps take precedence over the device's own.
    if (FCaps)
        return *FCaps;
    // Asked on every drawing call; the device does not change under us.
    if (FDeviceCaps)
        return *FDeviceCaps;
    TDeviceCaps c;
    // Without a device, default capabilities are returned and nothing is cached.
    if (!FDevice)
        return c;
    c.LogPixelsX = FDevice->logicalDpiX();
    c.LogPixelsY = FDevice->logicalDpiY();
    c.HorzRes = c.PhysicalWidth = FDevice->width();
    c.VertRes = c.PhysicalHeight = FDevice->height();
    c.HorzSizeMM = FDevice->widthMM();
    c.VertSizeMM = FDevice->heightMM();
    c.BitsPixel = FDevice->depth();
    // One bit gives 2 colours, 4 bits 16, 8 bits 256, and deeper devices report -1.
    c.NumColors = c.BitsPixel <= 1 ? 2 : c.BitsPixel <= 8 ? (1 << c.BitsPixel) : -1;
    // Printers and PDF writers are paged devices.
    c.Technology = dynamic_cast<QPagedPaintDevice*>(FDevice) ? DT_RASPRINTER : DT_RASDISPLAY;
    FDeviceCaps = c;
    return c;
}

QImage* TPainterDC::TargetImage() const
{
    // Only image devices can be read back; GetPixel and CopyImage give CLR_INVALID or a null image
    // for any other device.
    return FDevice && FDevice->devType() == QInternal::Image ? static_cast<QImage*>(FDevice) : nullptr;
}

// --- coordinates ------------------------------------------------------------

TPainterDC::TDevRect TPainterDC::OutRect(const TRect& Logical) const
{
    // Each corner is rounded on its own and the corners are then ordered, so a mapping that flips
    // an axis still gives L <= R and T <= B.
    const int x1 = RoundOut(OutX(Logical.Left)), x2 = RoundOut(OutX(Logical.Right));
    const int y1 = RoundOut(OutY(Logical.Top)), y2 = RoundOut(OutY(Logical.Bottom));
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

QPointF TPainterDC::OutPoint(int X, int Y) const
{
    // Adding 0.5 puts the point at a pixel's centre, so a one-pixel pen without antialiasing
    // covers exactly that pixel.
    return QPointF(RoundOut(OutX(X)) + 0.5, RoundOut(OutY(Y)) + 0.5);
}

namespace {

// Whether a clip leaves all of Pixels.
bool Covers(const QRegion& Clip, const QRect& Pixels)
{
    // A single-rectangle clip is checked by containment; any other clip is checked by subtracting
    // it and testing whether anything remains.
    if (Clip.rectCount() == 1)
        return Clip.boundingRect().contains(Pixels);
    return QRegion(Pixels).subtracted(Clip).isEmpty();
}

} // namespace

const QRegion& TPainterDC::StateClip()
{
    // The region is rebuilt only when TakeDirty reports the clip as changed; otherwise the stored
    // one is returned.
    if (TakeDirty() & dirtyClip)
        FStateClip = OutputClip();
    return FStateClip;
}

bool TPainterDC::Begin(const QRect* TextClip, const QRect* Ink)
{
    if (!FPainter || !FPainter->isActive())
        return false;
    // Only what differs is set: a vector device writes out every change,
    // and a clip in full.
    QRegion clip = StateClip();
    if (TextClip)
        clip &= *TextClip;
    if (clip.isEmpty())
        return false;  // Qt would take an empty region for no clip at all
    QPainter& p = *FPainter;
    // When the ink lies inside both the wanted clip and the clip already on the painter, either
    // clip gives the same pixels, so the painter's clip is left as it is.
    const bool inkInside = Ink && FPainterClipKnown && Covers(clip, *Ink) && Covers(FPainterClip, *Ink);
    if (!inkInside && (!FPainterClipKnown || clip != FPainterClip)) {
        // Always a clip, never Qt::NoClip: the raster engine frees its clip
        // on NoClip but goes on reading it for the next cosmetic outline.
        // setClipping(false) is no way out either: a region of several
        // rectangles set after it is ignored.
        p.setClipRegion(clip);
        FPainterClip = std::move(clip);
        FPainterClipKnown = true;
    }
    const TDCState& s = State();
    // Background mode, background colour, composition and brush origin are each set only when they
    // differ, and the composition is reset to SourceOver because ApplyROP2 and image drawing
    // change it.
    const Qt::BGMode mode = s.BkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode;
    if (p.backgroundMode() != mode)
        p.setBackgroundMode(mode);
    const QColor bk = ToQColor(s.BkColor);
    if (p.background().style() != Qt::SolidPattern || p.background().color() != bk)
        p.setBackground(bk);
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver)
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (p.brushOrigin() != FBrushOrigin)
        p.setBrushOrigin(FBrushOrigin);
    return true;
}

QRegion TPainterDC::OutputClip() const
{
    // What can be drawn is what the device has, whatever the state's clip
    // reaches beyond it.
    const QRegion device(QRect(0, 0, FDevice ? FDevice->width() : 0, FDevice ? FDevice->height() : 0));
    const std::optional<TRegion>& clip = State().Clip;
    if (!clip)
        return device;
    QRegion r = clip->ToQRegion();
    // With a playback frame, each clip rectangle is scaled and offset on its own into painter
    // pixels and normalised for negative scales. For example, with scale 2 and offset 10, a
    // rectangle at (1,1) of size 3 by 3 becomes (12,12) to (18,18).
    if (const auto& f = PlaybackFrame()) {
        QRegion out;
        for (const QRect& rc : r) {
            const int x1 = RoundOut(rc.left() * f->ScaleX + f->OffsetX);
            const int x2 = RoundOut((rc.left() + rc.width()) * f->ScaleX + f->OffsetX);
            const int y1 = RoundOut(rc.top() * f->ScaleY + f->OffsetY);
            const int y2 = RoundOut((rc.top() + rc.height()) * f->ScaleY + f->OffsetY);
            out += QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                         QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
        }
        r = out;
    }
    // Whatever the state's clip, nothing beyond the device's own rectangle is kept.
    return r & device;
}

// --- pens and brushes ------------------------------------------------------

int TPainterDC::PenPixels() const
{
    const TLogPen& pen = State().Pen;
    // Pens 0 or 1 wide are single pixels at any scale.
    if (pen.Width <= 1)
        return 1;
    // For example, a pen 3 wide under ScaleX 2 gives 6 pixels, and under a frame scale of 0.5 as
    // well it gives 3.
    double s = std::fabs(ScaleX());
    if (const auto& f = PlaybackFrame())
        s *= std::fabs(f->ScaleX);
    // Qt refuses pens of 2^15 pixels or more and would draw a hairline.
    return std::clamp(RoundOut(pen.Width * s), 1, (1 << 15) - 1);
}

QPen TPainterDC::MakePen() const
{
    const TLogPen& lp = State().Pen;
    if (lp.Style == PS_NULL)
        return QPen(Qt::NoPen);
    const int w = PenPixels();
    QPen pen(ToQColor(lp.Color));
    pen.setWidth(w);
    // Thin pens get flat caps and mitred joins; wider pens get round caps and joins.
    pen.setCapStyle(w <= 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(w <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    // Styled pens wider than a pixel draw solid, as the platform's do.
    if (w <= 1) {
        switch (lp.Style) {
        // The dash patterns are in pen widths, and the pen here is one pixel wide, so they are in
        // pixels.
        case PS_DASH: pen.setDashPattern({18, 6}); break;
        case PS_DOT: pen.setDashPattern({3, 3}); break;
        case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
        case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
        }
    }
    return pen;
}

QBrush TPainterDC::MakeBrush(const TLogBrush& Brush) const
{
    switch (Brush.Style) {
    case BS_NULL: return QBrush(Qt::NoBrush);
    case BS_HATCHED: {
        static const Qt::BrushStyle Hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // A hatch style outside the known range draws horizontal hatching.
        const int h = (Brush.Hatch >= HS_HORIZONTAL && Brush.Hatch <= HS_DIAGCROSS) ? Brush.Hatch : HS_HORIZONTAL;
        return QBrush(ToQColor(Brush.Color), Hatches[h]);
    }
    default: return QBrush(ToQColor(Brush.Color));
    }
}

// Returns false only for R2_NOP, which means draw nothing. Otherwise it leaves the mode on the
// painter: R2_BLACK and R2_WHITE recolour the pen and brush and draw normally, and the other modes
// map to Qt raster operations.
bool TPainterDC::ApplyROP2(QPen* Pen, QBrush* Brush)
{
    using CM = QPainter::CompositionMode;
    CM mode = QPainter::CompositionMode_SourceOver;
    auto force = [&](const QColor& c) {
        if (Pen && Pen->style() != Qt::NoPen) Pen->setColor(c);
        if (Brush && Brush->style() != Qt::NoBrush) Brush->setColor(c);
    };
    switch (State().ROP2) {
    case R2_NOP: return false;
    case R2_BLACK: force(Qt::black); break;
    case R2_WHITE: force(Qt::white); break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
    default: break;
    }
    // On devices without raster operations every raster mode falls back to plain drawing.
    if (mode != QPainter::CompositionMode_SourceOver && !HasRasterOps(*FPainter)) {
        // Devices without raster operations (PDF) draw the pen as it is.
        if (State().ROP2 == R2_NOTCOPYPEN) {
            // R2_NOTCOPYPEN still draws the inverted colour: (255,0,0) becomes (0,255,255).
            auto inv = [](QColor c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); };
            if (Pen) Pen->setColor(inv(Pen->color()));
            if (Brush) Brush->setColor(inv(Brush->color()));
        }
        mode = QPainter::CompositionMode_SourceOver;
    }
    FPainter->setCompositionMode(mode);
    return true;
}

void TPainterDC::FillDevRect(const TDevRect& R, const QBrush& Brush)
{
    // An empty rectangle or a null brush draws nothing.
    if (R.Empty() || Brush.style() == Qt::NoBrush)
        return;
    FPainter->fillRect(R.ToQRect(), Brush);
}

// --- drawing ----------------------------------------------------------------------

void TPainterDC::LineTo(int X, int Y)
{
    const TPoint from = State().CurrentPos;
    // The current position moves to the end point even when nothing is drawn, whether Begin fails,
    // the pen is null or the raster operation is R2_NOP.
    MutableState().CurrentPos = {X, Y};
    if (!Begin())
        return;
    QPen pen = MakePen();
    if (pen.style() == Qt::NoPen || !ApplyROP2(&pen, nullptr))
        return;
    FPainter->setBrush(Qt::NoBrush);
    DrawSegment(pen, OutPoint(from.X, from.Y), OutPoint(X, Y));
}

void TPainterDC::DrawSegment(QPen Pen, const QPointF& A, const QPointF& B)
{
    if (A == B)
        return;
    if (Pen.width() > 1) {
        FPainter->setPen(Pen);
        FPainter->drawLine(A, B);
        return;
    }
    // Thin lines stop one step short of B along the longer axis, so that
    // the end point is not set: both ends of the shortened line are drawn.
    const double dx = B.x() - A.x(), dy = B.y() - A.y();
    const double n = std::max(std::fabs(dx), std::fabs(dy));
    // For example, from A (0.5,0.5) to B (10.5,3.5): dx is 10, dy is 3 and n is 10, so last is
    // (9.5,3.5), and the pixel at x 10 is left for the next segment.
    const QPointF last(A.x() + std::nearbyint(dx * (n - 1) / n), A.y() + std::nearbyint(dy * (n - 1) / n));
    // A square cap reaches half a pixel beyond each end, so the pixels at A and at last are both
    // filled.
    Pen.setCapStyle(Qt::SquareCap);
    FPainter->setPen(Pen);
    // A segment one step long shortens to a single point at A.
    if (last == A)
        FPainter->drawPoint(A);
    else
        FPainter->drawLine(A, last);
}

bool TPainterDC::BeginShape(const TRect& Rect, TDevRect& Device, QPen& Pen, QBrush& Brush, bool Cut)
{
    Device = OutRect(Rect);
    // When Cut is set and the clip is one rectangle, Device is trimmed to it and the trimmed
    // rectangle is passed to Begin as the ink.
    const QRect ink = Cut ? CutToClip(Device) : QRect();
    if (!Begin(nullptr, ink.isEmpty() ? nullptr : &ink))
        return false;
    if (Device.Empty())
        return false;
    Pen = MakePen();
    Brush = MakeBrush(State().Brush);
    // The result is false for R2_NOP, so callers draw nothing.
    return ApplyROP2(&Pen, &Brush);
}

void TPainterDC::Rectangle(const TRect& Rect)
{
    TDevRect d;
    QPen pen;
    QBrush brush;
    // Without a pen it is a plain fill.
    if (!BeginShape(Rect, d, pen, brush, State().Pen.Style == PS_NULL))
        return;
    const bool hasPen = pen.style() != Qt::NoPen;
    const int w = hasPen ? pen.width() : 0;
    // A thin pen, or PS_INSIDEFRAME, keeps the whole frame inside the rectangle.
    const bool inside = State().Pen.Style == PS_INSIDEFRAME || w <= 1;
    // The pen's band along the edges, and the brush inside it, so that raster
    // operations touch each pixel once.
    const int inset = inside && w > 1 ? w : (w + 1) / 2;
    TDevRect inner{d.L + inset, d.T + inset, d.R - inset, d.B - inset};
    FillDevRect(inner, brush);
    if (!hasPen)
        return;
    // A rectangle too small to leave room inside an inside frame is filled with the pen colour: 8
    // by 20 with a pen 4 wide becomes solid.
    if (inside && (d.R - d.L <= 2 * w || d.B - d.T <= 2 * w)) {
        FillDevRect(d, QBrush(pen.color()));
        return;
    }
    FPainter->setPen(pen);
    FPainter->setBrush(Qt::NoBrush);
    if (w <= 1)
        FPainter->drawRect(QRectF(d.L + 0.5, d.T + 0.5, d.R - d.L - 1, d.B - d.T - 1));
    else if (inside) {
        pen.setJoinStyle(Qt::MiterJoin);
        FPainter->setPen(pen);
        // The stroke is centred half a pen width in, so its outer edge meets the rectangle's edge;
        // mitred joins keep the corners square.
        FPainter->drawRect(QRectF(d.L + w / 2.0, d.T + w / 2.0, d.R - d.L - w, d.B - d.T - w));
    } else
        FPainter->drawRect(QRectF(d.L + 0.5, d.T + 0.5, d.R - d.L - 1, d.B - d.T - 1));
}

void TPainterDC::Ellipse(const TRect& Rect)
{
    TDevRect d;
    QPen pen;
    QBrush brush;
    if (!BeginShape(Rect, d, pen, brush))
        return;
    const int w = pen.style() != Qt::NoPen ? pen.width() : 0;
    FPainter->setPen(pen);
    FPainter->setBrush(brush);
    // Only a wide PS_INSIDEFRAME pen shrinks the ellipse by half its width on each side.
    if (w > 1 && State().Pen.Style == PS_INSIDEFRAME)
        FPainter->drawEllipse(QRectF(d.L + w / 2.0, d.T + w / 2.0, d.R - d.L - w, d.B - d.T - w));
    else
        FPainter->drawEllipse(QRectF(d.L + 0.5, d.T + 0.5, d.R - d.L - 1, d.B - d.T - 1));
}

void TPainterDC::Polygon(const std::vector<TPoint>& Points)
{
    // Fewer than two points draw nothing.
    if (Points.size() < 2 || !Begin())
        return;
    QPen pen = MakePen();
    QBrush brush = MakeBrush(State().Brush);
    if (!ApplyROP2(&pen, &brush))
        return;
    QPolygonF poly;
    for (const TPoint& p : Points)
        poly << OutPoint(p.X, p.Y);
    FPainter->setPen(pen);
    FPainter->setBrush(brush);
    // The state's polygon fill mode chooses between winding and alternate filling.
    FPainter->drawPolygon(poly, State().PolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

void TPainterDC::Polyline(const std::vector<TPoint>& Points)
{
    if (Points.size() < 2 || !Begin())
        return;
    QPen pen = MakePen();
    if (pen.style() == Qt::NoPen || !ApplyROP2(&pen, nullptr))
        return;
    FPainter->setBrush(Qt::NoBrush);
    // Thin polylines are drawn segment by segment through DrawSegment, so each inner vertex is set
    // once and the final point is left out.
    if (pen.width() <= 1) {
        for (size_t i = 1; i < Points.size(); ++i)
            DrawSegment(pen, OutPoint(Points[i - 1].X, Points[i - 1].Y), OutPoint(Points[i].X, Points[i].Y));
        return;
    }
    QPolygonF poly;
    for (const TPoint& p : Points)
        poly << OutPoint(p.X, p.Y);
    FPainter->setPen(pen);
    FPainter->drawPolyline(poly);
}

QRect TPainterDC::CutToClip(TDevRect& Device)
{
    const QRegion& clip = StateClip();
    // Only a single-rectangle clip trims the rectangle; an empty clip or one of several rectangles
    // leaves Device as it was and returns an empty rectangle.
    if (clip.rectCount() != 1)
        return QRect();
    const QRect r = Device.ToQRect() & clip.boundingRect();
    Device = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return r;
}

void TPainterDC::FillRect(const TRect& R, const TLogBrush& Brush)
{
    TDevRect d = OutRect(R);
    const QRect ink = CutToClip(d);
    if (!Begin(nullptr, ink.isEmpty() ? nullptr : &ink))
        return;
    FillDevRect(d, MakeBrush(Brush));
}

TColorRef TPainterDC::SetPixel(int X, int Y, TColorRef Color)
{
    if (!Begin())
        return CLR_INVALID;
    // The clip and the bounds are checked in the context's device coordinates, before any playback
    // frame applies.
    const TPoint d = LPtoDP(TPoint{X, Y});
    // Per pixel (gradients are set this way): no region is built here.
    if (State().Clip && !State().Clip->Contains(d))
        return CLR_INVALID;
    // Without a frame, points off the device are refused; with one, the painter's clip decides.
    if (!PlaybackFrame() && (d.X < 0 || d.Y < 0 || d.X >= FDevice->width() || d.Y >= FDevice->height()))
        return CLR_INVALID;
    TDevRect r{d.X, d.Y, d.X + 1, d.Y + 1};
    if (const auto& f = PlaybackFrame()) {
        const int x1 = RoundOut(d.X * f->ScaleX + f->OffsetX), x2 = RoundOut((d.X + 1) * f->ScaleX + f->OffsetX);
        const int y1 = RoundOut(d.Y * f->ScaleY + f->OffsetY), y2 = RoundOut((d.Y + 1) * f->ScaleY + f->OffsetY);
        // Every device pixel covers at least one painter pixel: under a frame scale of 0.3, x1 and
        // x2 can round to the same value, and the width is then forced to 1.
        r = {std::min(x1, x2), std::min(y1, y2), std::max({x1, x2, std::min(x1, x2) + 1}),
             std::max({y1, y2, std::min(y1, y2) + 1})};
    }
    FPainter->fillRect(r.ToQRect(), ToQColor(Color));
    // The colour is returned with only its low 24 bits kept.
    return Color & 0xFFFFFF;
}

TColorRef TPainterDC::GetPixel(int X, int Y) const
{
    const QImage* img = TargetImage();
    if (!img)
        return CLR_INVALID;
    // Reading uses OutX and OutY alone; no playback frame is applied.
    const int x = RoundOut(OutX(X)), y = RoundOut(OutY(Y));
    if (!img->valid(x, y))
        return CLR_INVALID;
    return FromQRgb(img->pixel(x, y));
}

QImage TPainterDC::CopyImage(const TRect& Logical) const
{
    const QImage* img = TargetImage();
    if (!img)
        return QImage();
    const TDevRect d = OutRect(Logical);
    if (d.Empty())
        return QImage();
    return img->copy(d.ToQRect());
}

// --- text -----------------------------------------------------------------------------

const TResolvedFont& TPainterDC::OutputFont() const
{
    const TResolvedFont& measured = MeasureFont();
    // Em and width come from MeasureFont and are scaled by the playback frame.
    double em = measured.EmPixels(), width = measured.WidthPixels();
    if (const auto& f = PlaybackFrame()) {
        em *= std::fabs(f->ScaleY);
        width *= std::fabs(f->ScaleX);
    }
    // Without a device, 96 dots per inch is assumed.
    const int dx = FDevice ? FDevice->logicalDpiX() : 96, dy = FDevice ? FDevice->logicalDpiY() : 96;
    const TResolvedFont* cur = FOutFont.get();
    // The font is resolved again only when the clamped em or width, the logical font or either
    // resolution differs from the cached font.
    if (!cur || cur->EmPixels() != ClampFontPixels(em, 0.01) || cur->LogFont() != State().Font ||
        cur->DpiX() != dx || cur->DpiY() != dy || cur->WidthPixels() != ClampFontPixels(width, 0.0))
        FOutFont = ResolveFont(State().Font, em, width, dx, dy);
    return *FOutFont;
}

namespace {

// Characters that shaping hides or that the font itself lacks are left to
// the painter's own text drawing, with its fallback faces.
bool NeedsShaping(QChar C)
{
    if (C.isSurrogate())
        return true;
    const QChar::Category c = C.category();
    return c == QChar::Other_Control || c == QChar::Other_Format;
}

// Text placed at given advances: glyphs of the font itself, and the
// characters left to the painter's text drawing, all relative to the
// origin of the text.
struct TGlyphLayout {
    QVarLengthArray<quint32, 128> Glyphs;
    QVarLengthArray<QPointF, 128> Positions;
    struct TShaped {
        qsizetype At, Units;
        QPointF Pos;
    };
    QVarLengthArray<TShaped, 8> Shaped;
};

} // namespace

struct TPainterDC::TTextFace {
    TTextFace(std::shared_ptr<const TResolvedFont> Of, const QFont& F, QPaintDevice* Device)
        : Resolved(std::move(Of)), Font(F), Raw(QRawFont::fromFont(F)), Metrics(F, Device)
    {
    }

    void LayOut(const QString& Text, const std::vector<int>& Dx, double Scale, TGlyphLayout& L) const
    {
        const qsizetype n = Text.size();
        QVarLengthArray<quint32, 128> glyphs(n);
        int count = int(n);
        // When the raw font is invalid, the lookup fails or the glyph count differs from the
        // character count, every glyph becomes 0 and every character is left to the painter's text
        // drawing.
        if (!Raw.isValid() || !Raw.glyphIndexesForChars(Text.constData(), int(n), glyphs.data(), &count) ||
            count != n)
            std::fill(glyphs.begin(), glyphs.end(), 0u);  // surrogate pairs: drawn one by one
        double x = 0;
        for (qsizetype i = 0; i < n;) {
            qsizetype units = 1;
            // A surrogate pair counts as two units and uses two advances.
            if (Text[i].isHighSurrogate() && i + 1 < n && Text[i + 1].isLowSurrogate())
                units = 2;
            if (units == 1 && glyphs[i] != 0 && !NeedsShaping(Text[i])) {
                L.Glyphs.append(glyphs[i]);
                L.Positions.append(QPointF(x, 0));
            } else {
                L.Shaped.append({i, units, QPointF(x, 0)});
            }
            for (qsizetype k = 0; k < units; ++k)
                x += Dx[size_t(i + k)] * Scale;
            i += units;
        }
    }

    // Where the glyphs can leave ink, relative to the origin; null when
    // that is not known (characters left to the painter, decorations).
    QRectF Ink(const TGlyphLayout& L) const
    {
        // When characters are left to the painter, or the font is underlined or struck out, the
        // ink is unknown and a null rectangle is returned; so it is when no glyphs were laid out.
        if (!L.Shaped.isEmpty() || Font.underline() || Font.strikeOut())
            return QRectF();
        QRectF ink;
        for (qsizetype i = 0; i < L.Glyphs.size(); ++i)
            ink |= Raw.boundingRect(L.Glyphs[i]).translated(L.Positions[i]);
        return ink;
    }

    // Whether a glyph's image on P would exceed MaxGlyphImagePixels: the
    // cell's height by the widest character (or the em, where boxes stand
    // in for missing glyphs), through the painter's own scale.
    bool TooLargeForImages(const QPainter& P) const
    {
        const TResolvedFont& of = *Resolved;
        // For example, an ascent of 30 and a descent of 10 with a widest character of 50, under a
        // transform whose determinant is 4, give 8000 pixels.
        const double pixels = (of.Ascent() + of.Descent()) * std::max(of.MaxCharWidth(), of.EmPixels()) *
                              std::fabs(P.combinedTransform().determinant());
        // The comparison is negated so that a NaN counts as too large.
        return !(pixels <= MaxGlyphImagePixels);
    }

    // The font without decorations, for text whose decorations are drawn
    // across it as a whole.
    QFont PlainFont() const
    {
        QFont plain = Font;
        plain.setUnderline(false);
        plain.setStrikeOut(false);
        return plain;
    }

    // What the painter would draw, as outlines in painter coordinates:
    // Natural laid out by the font with its decorations, or Text as L
    // placed it.
    QPainterPath Outlines(const QPointF& Origin, const QString& Natural, const QString& Text,
                          const TGlyphLayout& L) const
    {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        if (!Natural.isEmpty())
            path.addText(Origin, Font, Natural);
        for (qsizetype i = 0; i < L.Glyphs.size(); ++i)
            path.addPath(Raw.pathForGlyph(L.Glyphs[i]).translated(Origin + L.Positions[i]));
        if (!L.Shaped.isEmpty()) {
            const QFont plain = PlainFont();
            for (const TGlyphLayout::TShaped& c : L.Shaped)
                path.addText(Origin + c.Pos, plain, Text.mid(c.At, c.Units));
        }
        return path;
    }

    std::shared_ptr<const TResolvedFont> Resolved;
    QFont Font;  // at the device's resolution
    QRawFont Raw;  // the font's own glyphs, without fallback faces
    QFontMetricsF Metrics;
};

// Underline and strike-out across spaced text, where Qt's own text drawing
// puts them, in painter coordinates.
void TPainterDC::DrawDecorations(QPainter& P, const TTextFace& Face, const QPointF& Origin, double Width)
{
    if (!Face.Font.underline() && !Face.Font.strikeOut())
        return;
    // Lines are at least one pixel thick.
    const double thickness = std::max(1.0, Face.Raw.lineThickness());
    QPen pen(P.pen().color(), thickness, Qt::SolidLine, Qt::FlatCap);
    // The painter's pen and brush are saved and restored around the decorations.
    P.save();
    P.setPen(pen);
    P.setBrush(Qt::NoBrush);
    // Both ends are floored to whole pixels.
    const double x1 = std::floor(Origin.x()), x2 = std::floor(Origin.x() + Width);
    if (Face.Font.underline()) {
        // The underline sits below the baseline at the font's underline position rounded up, plus
        // 0.5 to centre a one-pixel line on a pixel row.
        const double y = Origin.y() + std::ceil(Face.Raw.underlinePosition()) + 0.5;
        P.drawLine(QLineF(x1, y, x2, y));
    }
    if (Face.Font.strikeOut()) {
        // The strike-out runs a third of the ascent above the baseline.
        const double y = Origin.y() - Face.Raw.ascent() / 3.0;
        P.drawLine(QLineF(x1, y, x2, y));
    }
    P.restore();
}

const TPainterDC::TTextFace& TPainterDC::TextFace()
{
    const TResolvedFont& of = OutputFont();
    // The face is rebuilt only when OutputFont hands back a different resolved font object.
    if (!FFace || FFace->Resolved.get() != &of) {
        const QFont base = of.Font(FDevice ? FDevice->logicalDpiY() : 96);
        // The font is bound to the device, so its metrics are those of the device's resolution.
        FFace = std::make_unique<TTextFace>(FOutFont, FDevice ? QFont(base, FDevice) : base, FDevice);
    }
    return *FFace;
}

void TPainterDC::ExtTextOut(int X, int Y, unsigned Options, const TRect* Rect, const QString& Text,
                            const std::vector<int>* Dx)
{
    // Without an active painter nothing happens, and the current position does not move either.
    if (!FPainter || !FPainter->isActive())
        return;
    const TDCState& s = State();
    QPainter& p = *FPainter;
    const TDevRect r = Rect ? OutRect(*Rect) : TDevRect{};
    const QRect textClip = r.ToQRect();
    // ETO_CLIPPED takes effect only when a rectangle is given.
    const bool clipped = Rect && (Options & ETO_CLIPPED);
    const bool opaqueRect = Rect && (Options & ETO_OPAQUE) && !r.Empty();
    const bool updateCP = s.TextAlign & TA_UPDATECP;
    const TPoint ref = updateCP ? s.CurrentPos : TPoint{X, Y};
    if (Dx && Dx->size() < size_t(Text.size()))
        Dx = nullptr;  // too few advances: lay the text out naturally
    qint64 logicalWidth = 0;
    // The logical width is the sum of the advances, taken in 64 bits.
    if (Dx)
        for (qsizetype i = 0; i < Text.size(); ++i)
            logicalWidth += (*Dx)[size_t(i)];

    bool visible = !Text.isEmpty();
    if (clipped) {
        // Clipped text whose rectangle misses the clip is not laid out at all.
        visible = visible && StateClip().intersects(textClip);
    }
    if (!visible) {
        // Text that is not drawn still fills the opaque rectangle.
        if (opaqueRect && Begin(clipped ? &textClip : nullptr))
            p.fillRect(textClip, ToQColor(s.BkColor));
    } else {
        const auto& frame = PlaybackFrame();
        const double outScaleX = std::fabs(ScaleX()) * (frame ? std::fabs(frame->ScaleX) : 1.0);
        const TTextFace& face = TextFace();
        const TResolvedFont& of = *face.Resolved;
        // The width is in pixels: the advances scaled by DC and frame together, or the font's
        // natural width.
        const double width = Dx ? logicalWidth * outScaleX : face.Metrics.horizontalAdvance(Text);

        // The baseline runs along the escapement as the logical axes see it.
        const double a = s.Font.Escapement * std::numbers::pi / 1800.0;
        // Escapement is in tenths of a degree, and y is negated because the device's y grows
        // downward. For example, 900 with both scales 1 gives vx 0 and vy -1, which is -90
        // degrees, upward on the screen.
        double vx = std::cos(a) * ScaleX(), vy = -std::sin(a) * ScaleY();
        if (frame) {
            vx *= frame->ScaleX;
            vy *= frame->ScaleY;
        }
        const double deg = std::atan2(vy, vx) * 180.0 / std::numbers::pi;

        double x0 = 0;
        // Centring is tested on all of TA_CENTER's bits before right alignment, and baseline
        // before bottom.
        if ((s.TextAlign & TA_CENTER) == TA_CENTER)
            x0 = -width / 2;
        else if (s.TextAlign & TA_RIGHT)
            x0 = -width;
        // base is the distance from the reference point down to the baseline: the ascent for top
        // alignment, 0 for baseline and minus the descent for bottom.
        double base = of.Ascent();
        if ((s.TextAlign & TA_BASELINE) == TA_BASELINE)
            base = 0;
        else if (s.TextAlign & TA_BOTTOM)
            base = -of.Descent();

        // Level text is placed by offsets alone: a transform would make a
        // vector device restate its whole graphics state around each text.
        const QPointF ref0(RoundOut(OutX(ref.X)), RoundOut(OutY(ref.Y)));
        const bool turned = deg != 0.0;
        // Turned text is laid out around (0,0), and the painter is translated to ref0 and rotated.
        const QPointF at = turned ? QPointF(0, 0) : ref0;
        const QPointF origin = at + QPointF(x0, base);
        // The cell is the text's background box, from ascent to descent across its width.
        const QRectF cell(at.x() + x0, at.y() + base - of.Ascent(), width, of.Ascent() + of.Descent());
        TGlyphLayout layout;
        if (Dx)
            face.LayOut(Text, *Dx, outScaleX, layout);

        // Level glyphs whose ink is known to stay inside the clips leave
        // the painter's clip as it is: a vector device writes out each
        // change of clip in full.
        QRect inkPixels;
        // The ink is worked out only for level text with advances.
        if (Dx && !turned) {
            QRectF ink = face.Ink(layout);
            if (!ink.isNull()) {
                ink.translate(origin);
                // An opaque background and an opaque rectangle are painted too, so they count as
                // ink.
                if (s.BkMode == OPAQUE)
                    ink |= cell;
                if (opaqueRect)
                    ink |= QRectF(textClip);
                // Widened while it is still in floating point, and only
                // where whole pixels can hold it: ink beyond stays unknown.
                const QRectF wide = ink.adjusted(-1, -1, 1, 1);
                constexpr double Far = 1 << 28;
                if (wide.left() > -Far && wide.top() > -Far && wide.right() < Far && wide.bottom() < Far)
                    inkPixels = wide.toAlignedRect();
            }
        }
        // When Begin fails nothing is drawn and the function returns before the current position
        // is advanced.
        if (!Begin(clipped ? &textClip : nullptr, inkPixels.isNull() ? nullptr : &inkPixels))
            return;
        if (opaqueRect)
            p.fillRect(textClip, ToQColor(s.BkColor));
        if (turned) {
            p.save();
            p.translate(ref0);
            p.rotate(deg);
        }
        if (s.BkMode == OPAQUE)
            p.fillRect(cell, ToQColor(s.BkColor));
        // The cell's background is already painted, so the painter must not paint another behind
        // its text.
        if (p.backgroundMode() != Qt::TransparentMode)
            p.setBackgroundMode(Qt::TransparentMode);
        p.setPen(ToQColor(s.TextColor));
        if (face.TooLargeForImages(p)) {
            // As Qt fills the outlines of large glyphs itself: smoothed
            // where text would be.
            const bool smooth =
                p.testRenderHint(QPainter::TextAntialiasing) && !(face.Font.styleStrategy() & QFont::NoAntialias);
            p.setRenderHint(QPainter::Antialiasing, smooth);
            // The natural text is passed only when there are no advances; otherwise the outlines
            // come from the laid-out glyphs.
            p.fillPath(face.Outlines(origin, Dx ? QString() : Text, Text, layout), p.pen().color());
            p.setRenderHint(QPainter::Antialiasing, false);
        } else {
            // Without advances the painter lays the text out itself, decorations included.
            if (!Dx) {
                p.setFont(face.Font);
                p.drawText(origin, Text);
            }
            if (!layout.Glyphs.isEmpty()) {
                // Qt would draw a glyph run's decorations at the device position
                // through the painter's transform once more: on a widget inside a
                // window that is off by the widget's offset. They are drawn below.
                QGlyphRun run;
                run.setRawFont(face.Raw);
                run.setRawData(layout.Glyphs.constData(), layout.Positions.constData(), int(layout.Glyphs.size()));
                p.drawGlyphRun(origin, run);
            }
            if (!layout.Shaped.isEmpty()) {
                p.setFont(face.PlainFont());
                for (const TGlyphLayout::TShaped& c : layout.Shaped)
                    p.drawText(origin + c.Pos, Text.mid(c.At, c.Units));
            }
        }
        // Decorations are drawn here only for text placed by advances, across its whole width.
        if (Dx)
            DrawDecorations(p, face, origin, width);
        if (turned)
            p.restore();
    }
    // The current position moves by the text's logical width, except with centred alignment, in
    // the direction of ScaleX: a width of 40 under a negative ScaleX moves it 40 to the left.
    if (updateCP && (s.TextAlign & TA_CENTER) == 0) {
        const qint64 w = Dx ? logicalWidth : GetTextExtent(Text).cx;
        const qint64 x = MutableState().CurrentPos.X + (ScaleX() < 0 ? -w : w);
        MutableState().CurrentPos.X = int(std::clamp<qint64>(x, -CoordLimit, CoordLimit));
    }
}

// --- images ---------------------------------------------------------------------------

void TPainterDC::StretchDIBits(const TRect& Dest, const TRect& SrcRect, const QImage& Image, quint32 Rop)
{
    if (!Begin())
        return;
    const TDevRect d = OutRect(Dest);
    if (d.Empty())
        return;
    QPainter& p = *FPainter;
    const QRect target = d.ToQRect();
    // Operations that need no source image are carried out before the image is checked.
    switch (Rop) {
    case BLACKNESS: p.fillRect(target, Qt::black); return;
    case WHITENESS: p.fillRect(target, Qt::white); return;
    case PATCOPY: FillDevRect(d, MakeBrush(State().Brush)); return;
    case DSTINVERT:
        // On devices without raster operations DSTINVERT draws nothing.
        if (HasRasterOps(p)) {
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
            p.fillRect(target, Qt::white);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        return;
    default: break;
    }
    if (Image.isNull())
        return;
    const TRect sn = NormalizeRect(SrcRect);
    // The source rectangle is normalised and cut to the image; a source entirely outside the image
    // draws nothing.
    const QRect src = QRect(sn.Left, sn.Top, sn.Right - sn.Left, sn.Bottom - sn.Top).intersected(Image.rect());
    if (src.isEmpty())
        return;
    // Smooth scaling is used only in HALFTONE stretch mode.
    p.setRenderHint(QPainter::SmoothPixmapTransform, State().StretchBltMode == HALFTONE);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QImage image = Image;
    switch (Rop) {
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case SRCERASE: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; break;
    case NOTSRCERASE: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case MERGEPAINT: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    default: {
        const bool porterDuff = p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::PorterDuff);
        // A plain copy replaces the destination's pixels when the image is opaque and the engine
        // supports Porter-Duff modes; otherwise it blends over them.
        mode = Image.hasAlphaChannel() || !porterDuff ? QPainter::CompositionMode_SourceOver
                                                      : QPainter::CompositionMode_Source;
        break;
    }
    }
    // Qt lists the raster operations from RasterOp_SourceOrDestination onward, so this test
    // catches every raster mode.
    if (mode >= QPainter::RasterOp_SourceOrDestination && !HasRasterOps(p)) {
        if (Rop == SRCAND) {
            // Without raster operations: darken by the source's grey, which
            // is what AND does to white paper and leaves black black.
            if (p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::BlendModes)) {
                mode = QPainter::CompositionMode_Multiply;
            } else {
                QImage shade(src.size(), QImage::Format_ARGB32);
                for (int y = 0; y < src.height(); ++y)
                    for (int x = 0; x < src.width(); ++x)
                        shade.setPixel(x, y, qRgba(0, 0, 0, 255 - qGray(Image.pixel(src.x() + x, src.y() + y))));
                image = shade;
                // The shade already covers just the source rectangle, so all of it is stretched
                // over the target.
                p.drawImage(QRectF(target), image, image.rect());
                return;
            }
        } else {
            if (Rop == NOTSRCCOPY)
                image.invertPixels();
            mode = QPainter::CompositionMode_SourceOver;
        }
    }
    p.setCompositionMode(mode);
    p.drawImage(QRectF(target), image, src);
    // The composition mode goes back to SourceOver so that later drawing blends normally.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace classlib
