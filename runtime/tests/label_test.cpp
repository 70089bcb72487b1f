/*
 * Checks labels: how a stored pixel font height becomes hundredths of a millimetre, auto-sizing
 * with frame and shadow, text drawn as written, clipping, word wrap, rotated text and captions
 * asked for on each page. The LabelLayout fixture places a label at 1000,2000 with size 3000 x 600
 * on a logging DC mapped in MM_HIMETRIC, where lines run downwards into negative y. Its Measure
 * sizes text with the label's font the way the label does. The clip tests record into a real
 * metafile and count its records instead.
 */
#include "runtime/label.h"

#include "runtime/paper.h"
#include "runtime/report.h"
#include "runtime/tests/elementtree.h"
#include "runtime/tests/eventform.h"
#include "runtime/tests/pageloop.h"

#include "classlib/core/sysutils.h"
#include "classlib/graphics/canvas.h"
#include "classlib/graphics/drawtext.h"
#include "classlib/graphics/font.h"
#include "classlib/graphics/metafile.h"
#include "classlib/graphics/metafiledc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace classlib;
using namespace runtime;
using namespace runtime::tests;

namespace {

TEST(LabelFont, StoredPixelHeightBecomesHundredthsOfAMillimetre)
{
    // Each height goes to whole points at 96 pixels an inch, then to 2540/72 units a point, with
    // halves going to the even neighbour. For example, -13 is 9.75 pt, rounded to 10 pt, which is
    // 352.8, so -353; -36 is 27 pt, which is 952.5, so -952.
    struct {
        int Pixels;
        int Expected;
    } const cases[] = {
        {-27, -706},   // 20 pt
        {-11, -282},   // 8 pt
        {-13, -353},   // 9.75 pt reported as 10
        {-96, -2540},  // 72 pt: one inch
        {-12, -318},   // 9 pt: 317.5 goes to the even neighbour
        {-36, -952},   // 27 pt: 952.5 goes to the even neighbour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pixels);
        TQXLabel label(nullptr);
        label.QXFont()->SetHeight(c.Pixels);
        label.Loaded();
        EXPECT_EQ(label.QXFont()->Height(), c.Expected);
    }
}

TEST(LabelFont, CopyResetsThePointSize)
{
    TQXLabel label(nullptr);
    label.QXFont()->SetHeight(-27);
    label.Loaded();
    TQXLabel copy(nullptr);
    copy.Assign(&label);
    // 706 units are 529.5 "points" on the screen, 530 back to 707 units.
    EXPECT_EQ(copy.QXFont()->Height(), -MulDiv(label.QXFont()->Size(), ScreenPixelsPerInch, 72));
    // The copy's height is rebuilt from the rounded point size, so it differs from the original's
    // -706 by one.
    EXPECT_EQ(copy.QXFont()->Height(), -707);
}

class LabelLayout : public ::testing::Test {
protected:
    // The font is set before Loaded, which converts its pixel height as the LabelFont tests check.
    void SetUp() override
    {
        dc.SetMapMode(MM_HIMETRIC);
        label.SetBounds(1000, 2000, 3000, 600);
        label.QXFont()->SetName(QStringLiteral("Liberation Sans"));
        label.QXFont()->SetHeight(-27);
        label.Loaded();
    }

    // What the text measures with the label's font, the way the label asks.
    TRect Measure(const QString& Text)
    {
        // DT_CALCRECT measures without drawing by growing the empty rectangle to fit the text, and
        // DT_NOPREFIX keeps '&' as a plain character.
        canvas.Font()->Assign(label.QXFont());
        TRect m{0, 0, 0, 0};
        DrawText(canvas, Text, m, DT_CALCRECT | DT_NOPREFIX);
        return m;
    }

    TPaintLogDC dc;
    TCanvas canvas{&dc};
    TQXLabel label{nullptr};
};

TEST_F(LabelLayout, AutoSizeFitsTheMeasuredTextPlusFrameAndShadow)
{
    label.SetCaption(QStringLiteral("Hello world"));
    label.SetAutoSize(true);
    label.Frame()->SetShape({fsLeft, fsTop});
    label.Frame()->SetWidth(50);
    label.Shadow()->SetShape(ssRightBottom);
    label.Shadow()->SetWidth(100);
    label.Process(canvas);
    const TRect m = Measure(QStringLiteral("Hello world "));  // one space more
    ASSERT_GT(m.Right, 0);
    ASSERT_LT(m.Bottom, 0);  // lines run downwards in the upward mapping
    // The left and top frame of 50 and the right-bottom shadow of 100 each add to both width and
    // height, while the left and top corner stays where it was.
    EXPECT_EQ(label.QXWidth(), m.Right - m.Left + 50 + 100);
    EXPECT_EQ(label.QXHeight(), m.Top - m.Bottom + 50 + 100);
    EXPECT_EQ(label.QXLeft(), 1000);
    EXPECT_EQ(label.QXTop(), 2000);
}

TEST_F(LabelLayout, AutoSizeRightAlignedKeepsTheRightEdge)
{
    label.SetCaption(QStringLiteral("Right"));
    label.SetAutoSize(true);
    label.SetAlignment(taRightJustify);
    label.Frame()->SetShape({fsLeft});
    label.Frame()->SetWidth(40);
    label.Process(canvas);
    const TRect m = Measure(QStringLiteral("Right "));
    const int w = m.Right - m.Left;
    // The frame on the left only widens the label by 40. The left edge moves so the right edge
    // stays at 1000 + 3000 = 4000.
    EXPECT_EQ(label.QXLeft(), 1000 + 3000 - 40 - w);
    EXPECT_EQ(label.QXWidth(), w + 40);
}

// With a frame or a shadow on the right as well, the outer right edge still
// stays, however often the text is fitted again.
TEST_F(LabelLayout, AutoSizeRightAlignedKeepsTheRightEdgeWithRightFrameAndShadow)
{
    const struct {
        TQXFrameSides Sides;
        TQXShadowStyle Shadow;
    } cases[] = {
        {{fsLeft, fsRight}, ssNone},
        {{fsRight}, ssNone},
        {{fsLeft, fsTop, fsRight, fsBottom}, ssRightBottom},
        {{}, ssRightTop},
        {{fsLeft}, ssLeftTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Shadow));
        label.SetBounds(1000, 2000, 3000, 600);
        label.SetCaption(QStringLiteral("Right"));
        label.SetAutoSize(true);
        label.SetAlignment(taRightJustify);
        label.Frame()->SetShape(c.Sides);
        label.Frame()->SetWidth(40);
        label.Shadow()->SetShape(c.Shadow);
        label.Shadow()->SetWidth(70);
        // Three passes show that fitting again keeps the right edge at 4000, and the content ends
        // exactly as wide as the measured text.
        for (int pass = 0; pass < 3; ++pass) {
            label.Process(canvas);
            EXPECT_EQ(label.QXLeft() + label.QXWidth(), 4000) << pass;
        }
        const TRect m = Measure(QStringLiteral("Right "));
        const TRect c2 = label.GetContentRect();
        EXPECT_EQ(c2.Right - c2.Left, m.Right - m.Left);
    }
}

TEST_F(LabelLayout, AutoSizeOfRotatedText)
{
    struct {
        int Angle;
        bool Swapped;
    } const cases[] = {{90, true}, {270, true}, {-90, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Angle);
        TQXLabel l(nullptr);
        l.SetBounds(0, 0, 10, 10);
        l.QXFont()->SetHeight(-27);
        l.SetTextAngle(c.Angle);
        l.Loaded();
        l.SetCaption(QStringLiteral("Turned text"));
        l.SetAutoSize(true);
        l.Process(canvas);
        canvas.Font()->Assign(l.QXFont());
        TRect m{0, 0, 0, 0};
        DrawText(canvas, QStringLiteral("Turned text "), m, DT_CALCRECT | DT_NOPREFIX);
        const int w = m.Right - m.Left, h = m.Top - m.Bottom;
        EXPECT_EQ(l.QXWidth(), c.Swapped ? h : w);
        EXPECT_EQ(l.QXHeight(), c.Swapped ? w : h);
    }
}

TEST_F(LabelLayout, AmpersandIsDrawnAsItIs)
{
    // Neither '&' becomes a mnemonic: the text is drawn whole, with no underline line and no
    // filled rectangle.
    label.SetCaption(QStringLiteral("Fish & Chips &Co"));
    label.Paint(canvas);
    EXPECT_EQ(dc.Texts(), QStringList({"Fish & Chips &Co"}));
    EXPECT_TRUE(dc.Calls(QStringLiteral("LineTo")).empty());
    EXPECT_TRUE(dc.Calls(QStringLiteral("FillRect")).empty());
}

TEST_F(LabelLayout, UnrotatedTextIgnoresTheElementClipButNotItsContainers)
{
    label.SetCaption(QStringLiteral("Clipped?"));
    // Painted alone, without containers: nothing clips the text.
    dc.IntersectClipRect({0, 0, 10, -10});
    label.Paint(canvas);
    auto texts = dc.Calls(QStringLiteral("Text"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(texts[0]->Clip.has_value());
    // The clip is back afterwards.
    EXPECT_TRUE(dc.State().Clip.has_value());

    // Painted by its container: the container's clip, not the label's own.
    dc.SelectClipRgn(nullptr);
    dc.IntersectClipRect({0, 0, 1500, -2300});
    const std::optional<TRegion> container = dc.State().Clip;
    dc.Log.clear();
    label.PaintAll(canvas);
    texts = dc.Calls(QStringLiteral("Text"));
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_TRUE(texts[0]->Clip.has_value());
    EXPECT_EQ(texts[0]->Clip->Rects(), container->Rects());
    EXPECT_EQ(dc.State().Clip->Bounds(), (TRect{0, 0, 1500, 600}));  // its own box, cut by the container
}

// A label painted as its container paints it, inside the container's clip,
// into a recording of its own: what the label records and no more.
struct TLabelRecording {
    // Counts of EMR_SAVEDC and EMR_EXTSELECTCLIPRGN records in the label's recording.
    QByteArray Emf;
    int SaveDC = 0;
    int SelectClip = 0;
};

TLabelRecording RecordLabel(TQXLabel& Label, const TRect& Container)
{
    TLabelRecording out;
    {
        TMetafileDC dc(TRect{});
        dc.SetMapMode(MM_HIMETRIC);
        // The container's clip goes in as an intersect-clip record, which is another record type,
        // so the counters see only what the label adds.
        dc.IntersectClipRect(Container);
        TCanvas canvas(&dc);
        Label.PaintAll(canvas);
        // Finish ends the recording and returns its bytes before the DC goes out of scope.
        out.Emf = dc.Finish();
    }
    EnumEnhMetaFile(out.Emf, [&](const emf::TEmfRecord& r) {
        out.SaveDC += r.Type() == emf::EMR_SAVEDC;
        out.SelectClip += r.Type() == emf::EMR_EXTSELECTCLIPRGN;
        return true;
    });
    return out;
}

// Text that lies within the label's own clip needs no clip of its own: a
// page of thousands of labels would record a region for each. Text that
// reaches out gets its containers' clip.
TEST(LabelClip, OnlyTextReachingPastItsOwnClipRecordsItsContainersClip)
{
    const QString text = QStringLiteral("Customer 1234");
    auto newLabel = [] {
        auto label = std::make_unique<TQXLabel>(nullptr);
        label->QXFont()->SetName(QStringLiteral("Liberation Sans"));
        label->QXFont()->SetHeight(-13);
        label->Loaded();
        return label;
    };
    // The text's size as a page's recording measures it.
    TMetafileDC measuring(TRect{});
    measuring.SetMapMode(MM_HIMETRIC);
    TCanvas measure(&measuring);
    measure.Font()->Assign(newLabel()->QXFont());
    TRect m{0, 0, 0, 0};
    DrawText(measure, text, m, DT_CALCRECT | DT_NOPREFIX);
    const int tw = m.Right - m.Left, th = m.Top - m.Bottom;
    // The cases shrink the box by up to 500 across and 100 down, so the text must be larger than
    // that.
    ASSERT_GT(tw, 1000);
    ASSERT_GT(th, 300);

    // Clipped cases expect one SaveDC and one selected clip region; the others expect none. In
    // "past the right edge" the box is 500 narrower than the one-line text, and in "wrapped below
    // its box" the wrapped lines need more than one text height.
    const struct {
        const char* Name;
        QString Caption;
        int Width, Height;
        TAlignment Alignment;
        bool WordWrap;
        bool Clipped;
    } cases[] = {
        {"inside, left", text, tw + 500, th + 100, taLeftJustify, false, false},
        {"inside, right", text, tw + 500, th + 100, taRightJustify, false, false},
        {"inside, centred", text, tw + 500, th + 100, taCenter, false, false},
        {"exactly its box", text, tw, th, taLeftJustify, false, false},
        {"wrapped within its box", text, tw - 100, 2 * th, taLeftJustify, true, false},
        {"no text", QString(), 100, 100, taLeftJustify, false, false},
        {"past the right edge", text, tw - 500, th, taLeftJustify, false, true},
        {"right aligned, past the left edge", text, tw - 500, th, taRightJustify, false, true},
        {"centred, past both edges", text, tw - 500, th, taCenter, false, true},
        {"past the bottom", text, tw, th - 100, taLeftJustify, false, true},
        {"wrapped below its box", text, tw - 100, th, taLeftJustify, true, true},
    };
    // The container reaches well past every box, so its clip never cuts the text itself.
    const TRect container{-1000, 1000, 20000, -5000};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto label = newLabel();
        label->SetBounds(0, 0, c.Width, c.Height);
        label->SetCaption(c.Caption);
        label->SetAlignment(c.Alignment);
        label->SetWordWrap(c.WordWrap);
        const TLabelRecording rec = RecordLabel(*label, container);
        // The whole caption is recorded whatever the clip, with wrapped pieces joined by spaces.
        EXPECT_EQ(PageTexts(rec.Emf).join(u' '), c.Caption);
        EXPECT_EQ(rec.SaveDC, c.Clipped ? 1 : 0);
        EXPECT_EQ(rec.SelectClip, c.Clipped ? 1 : 0);
    }
}

TEST_F(LabelLayout, WordWrapBreaksWithinTheContentWidth)
{
    label.SetCaption(QStringLiteral("alpha beta gamma"));
    label.SetWordWrap(true);
    // The box is one "gamma " wide plus 10, so each word goes on its own line: three texts when
    // wrapped, one when not.
    const int oneWord = Measure(QStringLiteral("gamma ")).Right;
    label.SetBounds(0, 0, oneWord + 10, 5000);
    label.Paint(canvas);
    EXPECT_EQ(dc.Texts().size(), 3);
    label.SetWordWrap(false);
    dc.Log.clear();
    label.Paint(canvas);
    EXPECT_EQ(dc.Texts().size(), 1);
}

TEST_F(LabelLayout, RotatedTextOffsets)
{
    // The angles reach each row of the expected offsets below; -30 is expected in the row below 90
    // and 400 in the row above 270.
    struct {
        int Angle;
        const char* Row;
    } const cases[] = {
        {30, "below 90"}, {-30, "below 90"}, {90, "90 to 180"}, {180, "90 to 180"},
        {200, "181 to 270"}, {270, "181 to 270"}, {315, "above 270"}, {400, "above 270"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Angle);
        TQXLabel l(nullptr);
        l.SetBounds(0, 0, 2000, 1500);
        l.QXFont()->SetHeight(-27);
        l.SetTextAngle(c.Angle);
        l.Loaded();
        l.SetCaption(QStringLiteral("First line\r\nSecond line"));
        dc.Log.clear();
        l.Paint(canvas);
        const auto texts = dc.Calls(QStringLiteral("Text"));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->Text, "First line");  // only the first line turns
        // Escapement and orientation are in tenths of a degree with the sign reversed: 30 degrees
        // gives -300.
        EXPECT_EQ(texts[0]->Font.Escapement, -10 * c.Angle);
        EXPECT_EQ(texts[0]->Font.Orientation, -10 * c.Angle);
        EXPECT_EQ(dc.State().Font.Escapement, 0);  // the unrotated font is back

        canvas.Font()->Assign(l.QXFont());
        TRect m{0, 0, 0, 0};
        DrawText(canvas, QStringLiteral("First line"), m, DT_CALCRECT | DT_NOPREFIX);
        // th is Bottom minus Top, which is negative here because lines run downwards; that sets
        // the signs of the rows that use it.
        const double tw = m.Right - m.Left, th = m.Bottom - m.Top;
        const double rad = c.Angle * M_PI / 180;
        const double s = std::fabs(std::sin(rad)), co = std::fabs(std::cos(rad));
        const QString row = QString::fromLatin1(c.Row);
        TPoint expected;
        // At 30 degrees sin is 0.5, so the first line starts at the left edge, half its width
        // down: (0, -round(tw / 2)). Rows from 90 to 180 start at the bottom, -1500; rows from 181
        // to 270 start at the right edge, 2000.
        if (row == "below 90") expected = {0, -int(std::nearbyint(tw * s))};
        if (row == "above 270") expected = {-int(std::nearbyint(th * s)), 0};
        if (row == "90 to 180") expected = {int(std::nearbyint(tw * co)), -1500};
        if (row == "181 to 270") expected = {2000, int(std::nearbyint(th * co))};
        EXPECT_EQ(texts[0]->P, expected);
    }
}

TEST(LabelData, EachPageAsksWithTheDesignedCaption)
{
    std::unique_ptr<TQXPaper> paper(NewA4Paper());
    TQXReport report(nullptr);
    paper->SetReport(&report);
    auto* label = AddElement<TQXLabel>(paper.get(), nullptr, QStringLiteral("Total"), {0, 0, 5000, 500});
    label->SetCaption(QStringLiteral("Designed"));
    TEventForm form(nullptr);
    form.Bind(label);
    QStringList received;
    // The handler records the caption it is given and returns a value numbered by call.
    form.Text = [&](const QString&, const QString& current) {
        received << current;
        return QStringLiteral("Page value %1").arg(received.size());
    };
    TPaintLogDC dc;
    TCanvas canvas(&dc);
    for (int page = 0; page < 2; ++page) {
        paper->Process(canvas);
        EXPECT_EQ(label->Caption(), QStringLiteral("Page value %1").arg(page + 1));
        // Reset brings back the designed caption, so the second page is asked with "Designed"
        // again rather than page 1's value.
        paper->Reset();
    }
    EXPECT_EQ(received, QStringList({"Designed", "Designed"}));
    EXPECT_EQ(label->Caption(), "Designed");

    // Static: the caption stays as designed.
    label->SetStatic(true);
    paper->Process(canvas);
    EXPECT_EQ(label->Caption(), "Designed");
}

} // namespace
