/*
 * Implements the text element. The class info streams Caption through its encoded form, as bytes
 * in the code page of the font's character set. Loaded decodes those bytes again once the font is
 * known, caches the angle's absolute sine and cosine, and turns the font's stored pixel height
 * into 0.01 mm. Each data pass, Process lets GetText replace the caption and AutoSize refit the
 * box, and Reset brings back the designed caption. DrawCaption both measures (DT_CALCRECT) and
 * paints: it lays out unrotated text with clipping chosen per label, and writes rotated text with
 * a rotated font at an offset starting corner.
 */
#include "runtime/label.h"

#include "classlib/core/classbuilder.h"
#include "classlib/core/sysutils.h"
#include "classlib/graphics/canvas.h"
#include "classlib/graphics/drawtext.h"
#include "classlib/graphics/font.h"

#include <QScopeGuard>

#include <cmath>
#include <numbers>

namespace runtime {

using namespace classlib;

const TClassInfo& TQXLabel::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TQXLabel>("TQXLabel")
        .Prop("Caption", &TQXLabel::FCaption, &TQXLabel::SetCaption)
        .Encoded(&TQXLabel::StoredCaption, &TQXLabel::SetStoredCaption)
        .Prop("Alignment", &TQXLabel::FAlignment)
        .Prop("AutoSize", &TQXLabel::FAutoSize)
        .Prop("WordWrap", &TQXLabel::FWordWrap)
        .Prop("TextAngle", &TQXLabel::FTextAngle)
        .Prop("QXFont", &TQXLabel::FQXFont)
        .Build();
    return info;
}

TQXLabel::TQXLabel(TComponent* AOwner) : TQXControl(AOwner) {}

TQXLabel::~TQXLabel() = default;

// Process writes FCaption directly through GetText, so only this setter changes what Reset
// restores.
void TQXLabel::SetCaption(const QString& Value)
{
    FCaption = Value;
    FDesignedCaption = Value;
}

QByteArray TQXLabel::StoredCaption() const
{
    return FStoredCaption.Encode(FCaption, CharsetToCodePage(FQXFont->Charset()));
}

void TQXLabel::SetStoredCaption(const QByteArray& Value)
{
    FStoredCaption = TStoredText(Value, CharsetToCodePage(FQXFont->Charset()));
    SetCaption(FStoredCaption.Text());
}

void TQXLabel::SetQXFont(const TFont* Value)
{
    FQXFont->Assign(Value);
}

// Size is in points, and one point is 2540/72 hundredths of a millimetre. For 20 points, 20 * 2540
// / 72 = 705.6, which rounds to 706, so the result is -706. The value is saturated to int.
int FontHeightToReportUnits(const TFont& Font)
{
    return SatInt(-Round64(Font.Size() * 2540.0 / 72.0));
}

void TQXLabel::SetTextAngle(int Value)
{
    FTextAngle = Value;
    // Both stay 0 for an unrotated label.
    FAbsSine = 0;
    FAbsCosine = 0;
    if (FTextAngle != 0) {
        // Whole turns dropped first: the sine of a large angle loses its digits.
        const double radians = (FTextAngle % 360) * std::numbers::pi / 180.0;
        // For example, 450 % 360 is 90, which gives sine 1 and cosine 0. A negative angle keeps
        // its sign under %, and fabs removes it.
        FAbsSine = std::fabs(std::sin(radians));
        FAbsCosine = std::fabs(std::cos(radians));
    }
}

void TQXLabel::Loaded()
{
    // The caption came before the font's character set.
    const int codePage = CharsetToCodePage(FQXFont->Charset());
    // The bytes are decoded again only when they carry a code page other than the font's and the
    // caption still equals their earlier decoding, so a caption set directly after them is kept.
    if (FStoredCaption.CodePage() != 0 && FStoredCaption.CodePage() != codePage &&
        FCaption == FStoredCaption.Text())
        SetStoredCaption(FStoredCaption.Bytes());
    TQXControl::Loaded();
    // The angle was streamed into the field without the setter, so the sine and cosine are
    // computed here.
    SetTextAngle(FTextAngle);
    FQXFont->SetHeight(FontHeightToReportUnits(*FQXFont));
}

void TQXLabel::AssignTo(TPersistent* Dest) const
{
    TQXControl::AssignTo(Dest);
    auto* d = As<TQXLabel>(Dest);
    if (!d) return;
    d->FCaption = FCaption;
    d->FStoredCaption = FStoredCaption;
    d->FAlignment = FAlignment;
    d->FAutoSize = FAutoSize;
    d->FWordWrap = FWordWrap;
    d->FTextAngle = FTextAngle;
    // The cached sine and cosine go with the angle, so the copy needs no SetTextAngle.
    d->FAbsSine = FAbsSine;
    d->FAbsCosine = FAbsCosine;
    d->FQXFont->Assign(FQXFont);
    d->FQXFont->SetSize(FQXFont->Size());
}

void TQXLabel::PaintAll(TCanvas& Canvas)
{
    // The copy lives on this stack frame for the whole paint. TForget clears the pointer when
    // PaintAll returns or throws, so the pointer is never left aimed at a dead local.
    const std::optional<TRegion> outer = Canvas.DC().State().Clip;
    FContainerClip = &outer;
    struct TForget {
        const std::optional<TRegion>*& Clip;
        ~TForget() { Clip = nullptr; }
    } forget{FContainerClip};
    TQXControl::PaintAll(Canvas);
}

void TQXLabel::Paint(TCanvas& Canvas)
{
    Canvas.Brush()->SetStyle(bsClear);
    TRect r = GetContentRect();
    DrawCaption(Canvas, r, 0);
}

void TQXLabel::Process(TCanvas& Canvas)
{
    // GetText may replace the caption for this page only, and AdjustSize then measures the new
    // text.
    FireGetText(FCaption);
    AdjustSize(Canvas);
}

void TQXLabel::Reset()
{
    FCaption = FDesignedCaption;
}

void TQXLabel::DrawCaption(TCanvas& Canvas, TRect& Rect, unsigned Flags)
{
    QString text = FCaption;
    if (FTextAngle != 0) {
        // Rotated text is written as one line: everything from the first carriage return on is
        // dropped.
        const qsizetype cr = text.indexOf(QLatin1Char('\r'));
        if (cr >= 0) text.truncate(cr);
    }
    const bool measuring = (Flags & DT_CALCRECT) != 0;
    if (measuring) text += QLatin1Char(' ');
    unsigned format = Flags | DT_NOPREFIX;
    if (FWordWrap) format |= DT_WORDBREAK;
    // Alignment flags apply only to unrotated text.
    if (FTextAngle == 0) {
        switch (FAlignment) {
        case taLeftJustify: format |= DT_LEFT; break;
        case taRightJustify: format |= DT_RIGHT; break;
        case taCenter: format |= DT_CENTER; break;
        }
    }
    Canvas.Font()->Assign(FQXFont);
    if (measuring) {
        DrawText(Canvas, text, Rect, format);
        return;
    }
    TDeviceContext& dc = Canvas.DC();
    if (FTextAngle == 0) {
        Canvas.RequiredState(TCanvas::csFontValid | TCanvas::csBrushValid);
        TTextLayout layout(dc, text, Rect, format);
        // While PaintAll runs the clip is the containers' cut to the content
        // rectangle: text within that rectangle is cut alike by both and
        // needs no clip of its own, so thousands of labels record only their
        // text. Text laid out past it gets its containers' clip, never none:
        // a panel's rows that fit no column stay hidden below it.
        const std::optional<TRect>& extent = layout.Extent();
        if (!extent || (FContainerClip && RectWithin(*extent, GetContentRect()))) {
            layout.Draw();
            return;
        }
        const int level = dc.SaveDC();
        const std::optional<TRegion>* outer = FContainerClip;
        // Restoring the saved level also removes the clip selected below, even when Draw throws.
        const auto restore = qScopeGuard([&] { dc.RestoreDC(level); });
        dc.ExtSelectClipRgn(outer && *outer ? &**outer : nullptr, RGN_COPY);
        layout.Draw();
        return;
    }
    // The rotated text is first measured unrotated, at the same format, to get the width and
    // height that the corner offsets use.
    TRect m{0, 0, 0, 0};
    DrawText(Canvas, text, m, format | DT_CALCRECT);
    const qint64 tw = qint64(m.Right) - m.Left;
    const qint64 th = qint64(m.Bottom) - m.Top;  // negative: lines run downwards
    const TLogFont previous = dc.State().Font;
    TLogFont rotated = Canvas.Font()->LogFont();
    // Tenths of a degree; whole turns are dropped only where the angle
    // would not fit otherwise.
    const qint64 tenths = -10 * qint64(FTextAngle);
    // For example, 45 degrees gives -450. Only an angle whose tenths overflow int is reduced
    // modulo 3600.
    rotated.Escapement = SatInt(tenths) == tenths ? int(tenths) : int(tenths % 3600);
    rotated.Orientation = rotated.Escapement;
    qint64 dx, dy;
    // The branch picks where the text starts inside Rect. For example, at 30 degrees with a width
    // of 1000, dy is -500, so the baseline starts 500 units below Rect.Top.
    if (FTextAngle < 90) {
        dx = 0;
        dy = -Round64(double(tw) * FAbsSine);
    } else if (FTextAngle > 270) {
        dx = -Round64(double(th) * FAbsSine);
        dy = 0;
    } else if (FTextAngle <= 180) {
        dx = Round64(double(tw) * FAbsCosine);
        dy = qint64(Rect.Bottom) - Rect.Top;
    } else {
        dx = qint64(Rect.Right) - Rect.Left;
        dy = Round64(double(th) * FAbsCosine);
    }
    Canvas.RequiredState(TCanvas::csFontValid | TCanvas::csBrushValid);
    dc.SelectFont(rotated);
    try {
        Canvas.TextOut(SatInt(Rect.Left + dx), SatInt(Rect.Top + dy), text);
    } catch (...) {
        // The earlier font is reselected on failure, so the DC does not keep the rotated one.
        dc.SelectFont(previous);
        throw;
    }
    dc.SelectFont(previous);
}

void TQXLabel::AdjustSize(TCanvas& Canvas)
{
    // The box is not resized while the element is being read from a stream.
    if (!FAutoSize || ComponentState().Contains(csReading)) return;
    TRect m{0, 0, 0, 0};
    DrawCaption(Canvas, m, DT_CALCRECT);
    qint64 w = qint64(m.Right) - m.Left;
    // Top minus Bottom is positive, because lines run downwards in y-up coordinates.
    qint64 h = qint64(m.Top) - m.Bottom;
    if (FTextAngle > 0) {
        // This is the bounding box of the rotated text. At 90 degrees, a 1000-by-200 text becomes
        // 200 wide and 1000 high.
        const qint64 rw = Round64(double(w) * FAbsCosine + double(h) * FAbsSine);
        const qint64 rh = Round64(double(h) * FAbsCosine + double(w) * FAbsSine);
        w = rw;
        h = rh;
    }
    // Right-aligned text grows to the left: the outer right edge stays,
    // whatever frame and shadow lie on the right, page after page.
    const qint64 right = qint64(QXLeft()) + QXWidth();
    SetOuterBounds(QXLeft(), QXTop(), SatInt(w), SatInt(h));
    if (FAlignment == taRightJustify) SetQXLeft(SatInt(right - QXWidth()));
}

} // namespace runtime
