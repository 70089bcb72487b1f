/*
 * Tests for DrawText and TTextLayout, drawing on a TPainterDC over a white 400 x 300 image. Most
 * tests pass DT_CALCRECT and compare the returned height and the rewritten rectangle with sums of
 * GetTextExtent widths and text-metric line heights. The rest paint, end painting and locate the
 * glyphs with InkBounds. The fixture selects a 16-unit font and transparent background mode before
 * each test, and tests that change font or mapping mode do so on the same dc.
 */
#include "classlib/graphics/drawtext.h"

#include "classlib/graphics/canvas.h"
#include "classlib/graphics/painterdc.h"

#include "imageprobe.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <optional>

using namespace classlib;
using namespace classlib::test;

namespace {

class DrawTextTest : public ::testing::Test {
protected:
    // img is declared before dc, so it is built first and dc gets the address of a finished image.
    // The font chosen here is the one W, LineH and DrawText all measure with, so expected and
    // actual values stay in step.
    DrawTextTest() : img(WhiteImage(400, 300)), dc(&img)
    {
        TLogFont f;
        f.FaceName = QStringLiteral("Arial");
        f.Height = -16;
        dc.SelectFont(f);
        dc.SetBkMode(TRANSPARENT);
    }
    // Width in logical units in whatever font the dc holds at the time of the call, so it follows
    // any SelectFont a test makes.
    int W(const char* S) { return dc.GetTextExtent(QString::fromUtf8(S)).cx; }
    int LineH() { return dc.GetTextMetrics().Height; }
    // DT_CALCRECT is always added, so nothing is painted; R comes back as the measured box and the
    // return value is the text height.
    int Calc(const char* S, TRect& R, unsigned Flags)
    {
        return DrawText(dc, QString::fromUtf8(S), R, Flags | DT_CALCRECT);
    }

    QImage img;
    TPainterDC dc;
};

TEST_F(DrawTextTest, ZeroWidthRectangleGivesOneWordALine)
{
    // Left equals Right, so with word breaking no two words share a line: three lines, and Right
    // grows from 10 by the width of the widest word.
    TRect r{10, 20, 10, 20};
    const int h = Calc("one two three", r, DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(h, 3 * LineH());
    EXPECT_EQ(r, (TRect{10, 20, 10 + std::max({W("one"), W("two"), W("three")}), 20 + 3 * LineH()}));
}

TEST_F(DrawTextTest, BreaksBeforeTheWordThatCrossesTheEdge)
{
    // A width of exactly W("one two") still holds both words, so a line fits when its width is at
    // most the edge. One unit less than the full text forces a second line.
    TRect r{0, 0, W("one two"), 0};
    EXPECT_EQ(Calc("one two three", r, DT_WORDBREAK), 2 * LineH());
    EXPECT_EQ(r.Right, W("one two"));
    TRect wide{0, 0, W("one two three"), 0};
    EXPECT_EQ(Calc("one two three", wide, DT_WORDBREAK), LineH());
    TRect narrower{0, 0, W("one two three") - 1, 0};
    EXPECT_EQ(Calc("one two three", narrower, DT_WORDBREAK), 2 * LineH());
}

TEST_F(DrawTextTest, LongWordKeepsItsOwnLineUnbroken)
{
    // The middle word is wider than 20 but is not split; it takes a line of its own and pushes
    // Right past the rectangle to its own width.
    TRect r{0, 0, 20, 0};
    EXPECT_EQ(Calc("a incomprehensibilities b", r, DT_WORDBREAK), 3 * LineH());
    EXPECT_EQ(r.Right, W("incomprehensibilities"));
}

TEST_F(DrawTextTest, SpacesAtABreakAreDropped)
{
    // The six spaces at the break add no width to either line, so Right stays at the width of
    // "one".
    TRect r{0, 0, W("one"), 0};
    EXPECT_EQ(Calc("one      two", r, DT_WORDBREAK), 2 * LineH());
    EXPECT_EQ(r.Right, W("one"));
}

TEST_F(DrawTextTest, ExplicitLineBreaks)
{
    TRect r{0, 0, 300, 0};
    // CRLF, LF and a lone CR each end one line, giving four. Two CRLFs in a row leave an empty
    // line that still counts, giving three. With DT_SINGLELINE the break characters add no width,
    // so the line measures as "ab".
    EXPECT_EQ(Calc("a\r\nb\nc\rd", r, 0), 4 * LineH());
    TRect blank{0, 0, 300, 0};
    EXPECT_EQ(Calc("a\r\n\r\nb", blank, DT_WORDBREAK), 3 * LineH());
    TRect single{0, 0, 300, 0};
    EXPECT_EQ(Calc("a\r\nb", single, DT_SINGLELINE), LineH());
    EXPECT_EQ(single.Right, W("ab"));
}

TEST_F(DrawTextTest, PrefixAmpersands)
{
    // An ampersand is dropped and marks the next character; a doubled one shows a single
    // ampersand. With DT_NOPREFIX the text is measured as written.
    TRect r{0, 0, 0, 0};
    Calc("&File && more", r, DT_SINGLELINE);
    EXPECT_EQ(r.Right, W("File & more"));
    TRect raw{0, 0, 0, 0};
    Calc("&File && more", raw, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(raw.Right, W("&File && more"));
}

TEST_F(DrawTextTest, ExpandedTabsReachTheNextStop)
{
    TRect r{0, 0, 0, 0};
    Calc("a\tb", r, DT_SINGLELINE | DT_EXPANDTABS);
    // Tab stops lie every eight average character widths; "a" is narrower than one stop, so "b"
    // starts at the first stop.
    const int stop = 8 * dc.GetTextMetrics().AveCharWidth;
    EXPECT_EQ(r.Right, stop + W("b"));
}

TEST_F(DrawTextTest, EmptyTextHasNoHeight)
{
    // Empty text returns 0 and the rectangle collapses onto its top-left corner, even though it
    // began 45 units wide and tall.
    TRect r{5, 5, 50, 50};
    EXPECT_EQ(Calc("", r, DT_WORDBREAK), 0);
    EXPECT_EQ(r, (TRect{5, 5, 5, 5}));
}

TEST_F(DrawTextTest, HiMetricExtendsDownwards)
{
    // In MM_HIMETRIC y grows upward, so the calculated box runs from 0 down to -h rather than to
    // +h.
    dc.SetMapMode(MM_HIMETRIC);
    TLogFont f;
    f.FaceName = QStringLiteral("Arial");
    f.Height = -423;
    dc.SelectFont(f);
    TRect r{0, 0, 0, 0};
    const int h = Calc("two words", r, DT_WORDBREAK);
    EXPECT_EQ(h, 2 * LineH());
    EXPECT_EQ(r.Bottom, -h);
    EXPECT_GT(r.Right, 0);
}

// ExpectedCentreX is a code rather than a position: 0 for left, 1 for centre, 2 for right. It is
// turned into a position below.
struct AlignCase {
    const char* Name;
    unsigned Flags;
    int ExpectedCentreX;  // of the ink, in the 100..300 rectangle
};

class DrawTextAlign : public DrawTextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(DrawTextAlign, PlacesEachLine)
{
    const AlignCase& c = GetParam();
    TRect r{100, 10, 300, 200};
    const int w = W("MMMM");
    DrawText(dc, QStringLiteral("MMMM"), r, c.Flags);
    // Painting is ended before InkBounds reads the image.
    dc.EndPaint();
    const TRect ink = InkBounds(img);
    // The rectangle spans 100..300. Left puts the ink's centre at 100 + w/2, right at 300 - w/2,
    // and centre at 200, with 3 units allowed either way.
    const int expected = c.ExpectedCentreX == 0 ? 100 + w / 2 : c.ExpectedCentreX == 2 ? 300 - w / 2 : 200;
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0, expected, 3);
    EXPECT_GE(ink.Top, 10);
    EXPECT_LT(ink.Bottom, 10 + LineH() + 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, DrawTextAlign,
    ::testing::Values(AlignCase{"Left", DT_LEFT, 0}, AlignCase{"Center", DT_CENTER, 1},
                      AlignCase{"Right", DT_RIGHT, 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DrawTextTest, VerticalCentreAndBottomOfASingleLine)
{
    TRect r{0, 0, 200, 100};
    const int h = LineH();
    // With DT_CALCRECT, vertical centring does not change the returned height, which is one line.
    EXPECT_EQ(DrawText(dc, QStringLiteral("x"), r, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT), h);
    TRect c{0, 0, 200, 100};
    // Empty text returns 0 even when centred. A single space returns the centred line's bottom:
    // with h = 18 that would be 41 + 18 = 59.
    EXPECT_EQ(DrawText(dc, QStringLiteral(""), c, DT_SINGLELINE | DT_VCENTER), 0);
    EXPECT_EQ(DrawText(dc, QStringLiteral(" "), c, DT_SINGLELINE | DT_VCENTER), (100 - h) / 2 + h);
    TRect b{0, 0, 200, 100};
    // DT_BOTTOM returns the rectangle's bottom, 100, and the ink must fall within the last h rows.
    EXPECT_EQ(DrawText(dc, QStringLiteral("x"), b, DT_SINGLELINE | DT_BOTTOM), 100);
    dc.EndPaint();
    const TRect ink = InkBounds(img);
    EXPECT_GT(ink.Top, 100 - h - 1);
    EXPECT_LE(ink.Bottom, 100);
}

// Where the text lands is known before it is drawn, and it is drawn there.
TEST_F(DrawTextTest, TheLayoutKnowsWhereTheTextLandsBeforeItIsDrawn)
{
    const int h = LineH();
    const int one = W("one"), two = W("two"), three = W("three");
    const struct {
        const char* Name;
        const char* Text;
        unsigned Flags;
        // nullopt where nothing is laid out; the only such case is the empty text.
        std::optional<TRect> Extent;
        int Width = 190;
    } cases[] = {
        {"left", "one", DT_LEFT, TRect{10, 20, 10 + one, 20 + h}},
        {"right", "one", DT_RIGHT, TRect{200 - one, 20, 200, 20 + h}},
        {"centred", "one", DT_CENTER, TRect{10 + (190 - one) / 2, 20, 10 + (190 - one) / 2 + one, 20 + h}},
        {"lines of their own", "one\ntwo three", DT_LEFT, TRect{10, 20, 10 + W("two three"), 20 + 2 * h}},
        {"right-aligned lines", "three\none", DT_RIGHT, TRect{200 - three, 20, 200, 20 + 2 * h}},
        {"wider than the rectangle", "one two three one two three one two three", DT_LEFT,
         TRect{10, 20, 10 + W("one two three one two three one two three"), 20 + h}},
        {"broken at words, below the rectangle", "one two one two one two one two one two", DT_WORDBREAK,
         TRect{10, 20, 10 + W("one two"), 20 + 5 * h}, W("one two")},
        {"centred vertically", "two", DT_SINGLELINE | DT_VCENTER, TRect{10, 20 + (80 - h) / 2, 10 + two, 20 + (80 - h) / 2 + h}},
        {"at the bottom", "two", DT_SINGLELINE | DT_BOTTOM, TRect{10, 100 - h, 10 + two, 100}},
        {"no text", "", DT_LEFT, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case uses a rectangle from y 20 to 100, so its height of 80 gives the
        // vertical-centre offset (80 - h) / 2. Width defaults to 190, so the right edge is 200.
        const TRect r{10, 20, 10 + c.Width, 100};
        const QString text = QString::fromUtf8(c.Text);
        TTextLayout layout(dc, text, r, c.Flags);
        // ASSERT rather than EXPECT, so that a case whose Extent is missing ends the test before
        // it is dereferenced.
        ASSERT_EQ(layout.Extent().has_value(), c.Extent.has_value());
        if (c.Extent) {
            EXPECT_EQ(*layout.Extent(), *c.Extent);
        }
        TRect drawn = r;
        // Draw must return what DrawText returns for the same text, flags and a mutable copy of r.
        EXPECT_EQ(layout.Draw(), DrawText(dc, text, drawn, c.Flags));
    }
    // An underlined letter's line counts too, where it hangs below the cell.
    TTextLayout prefixed(dc, QStringLiteral("&g"), TRect{10, 20, 200, 100}, DT_LEFT);
    // "&g" underlines the g; the extent keeps its top at 20 and reaches at least one full line
    // below it.
    ASSERT_TRUE(prefixed.Extent());
    EXPECT_EQ(prefixed.Extent()->Top, 20);
    EXPECT_GE(prefixed.Extent()->Bottom, 20 + h);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessAskedNotTo)
{
    // A 20 x 20 rectangle: clipped text may not ink past x 30, while DT_NOCLIP text runs on past
    // 40. Separate strips of the image are probed so each drawing is checked on its own.
    TRect r{10, 10, 30, 30};
    DrawText(dc, QStringLiteral("clipped text"), r, DT_SINGLELINE);
    TRect r2{10, 100, 30, 120};
    DrawText(dc, QStringLiteral("free text"), r2, DT_SINGLELINE | DT_NOCLIP);
    dc.EndPaint();
    QImage top = img.copy(0, 0, 400, 50);
    EXPECT_LE(InkBounds(top).Right, 30);
    QImage bottom = img.copy(0, 90, 400, 50);
    EXPECT_GT(InkBounds(bottom).Right, 40);
}

TEST_F(DrawTextTest, ThroughACanvasUsesItsFont)
{
    // DrawText through the canvas measures with the canvas's 30-unit font, so the height matches
    // TextHeight rather than the fixture's 16-unit font.
    TCanvas canvas(&dc);
    canvas.Font()->SetHeight(-30);
    TRect r{0, 0, 0, 0};
    DrawText(canvas, QStringLiteral("x"), r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Bottom, canvas.TextHeight(QStringLiteral("x")));
    EXPECT_GT(r.Bottom, 30);
}

} // namespace

namespace {

TEST_F(DrawTextTest, ExtremeRectanglesDoNotOverflow)
{
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    for (const unsigned flags : {0u, DT_WORDBREAK | DT_CENTER, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT,
                                 DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK}) {
        // Each rectangle has its corners at opposite int limits. Nothing is checked; the test
        // passes if every call returns.
        TRect r{big, small, small, big};
        DrawText(dc, QStringLiteral("a &b\tc d\r\ne"), r, flags);
        TRect s{small, big, big, small};
        DrawText(dc, QStringLiteral("a &b\tc d\r\ne"), s, flags);
    }
    SUCCEED();
}

} // namespace

namespace {

TEST_F(DrawTextTest, LongParagraphKeepsEveryWordAndEachLineFits)
{
    QString text;
    // 2000 short words with varied numbers, for example i = 2 gives "w15838", then one word wider
    // than 300 that alone sets Right.
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("w%1 ").arg(i * 7919 % 100000);
    text += QStringLiteral("incomprehensibilitiesincomprehensibilitiesincomprehensibilities end");
    TRect r{0, 0, 300, 0};
    const int h = DrawText(dc, text, r, DT_WORDBREAK | DT_CALCRECT);
    const int lines = h / LineH();
    EXPECT_GT(lines, 20);
    EXPECT_EQ(r.Right, W("incomprehensibilitiesincomprehensibilitiesincomprehensibilities"));

    // The same breaking, line by line: each line is the longest that fits.
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int counted = 0;
    while (!words.isEmpty()) {
        QString line = words.takeFirst();
        while (!words.isEmpty() && W(qPrintable(line + QLatin1Char(' ') + words.first())) <= 300)
            line += QLatin1Char(' ') + words.takeFirst();
        ++counted;
    }
    EXPECT_EQ(lines, counted);
}


TEST_F(DrawTextTest, TheSameTextMeasuresAnewInAnotherFontOrMapping)
{
    // Measuring remembers the last text; a change of font or scale must not
    // answer from that memory.
    const QString text = QStringLiteral("Wide words");
    // Width in the fixture's 16-unit font, which each round restores and must measure the same
    // again.
    const int small = dc.GetTextExtent(text).cx;
    // Each round selects a new larger size, then returns to 16. The advances of the large font
    // must sum to its extent, and the small width must come back unchanged.
    for (int round = 0; round < 3; ++round) {  // fonts freed and made again
        TLogFont big = dc.State().Font;
        big.Height = -32 - round;
        dc.SelectFont(big);
        const int wide = dc.GetTextExtent(text).cx;
        EXPECT_GT(wide, small);
        const std::vector<int> adv = dc.GetCharAdvances(text);
        EXPECT_EQ(std::accumulate(adv.begin(), adv.end(), 0), wide);
        TLogFont back = big;
        back.Height = -16;
        dc.SelectFont(back);
        EXPECT_EQ(dc.GetTextExtent(text).cx, small);
    }
    // HIMETRIC units are far smaller than pixels, so the same text in a font of about the same
    // pixel size measures more than ten times as many units.
    dc.SetMapMode(MM_HIMETRIC);
    TLogFont hi = dc.State().Font;
    hi.Height = -423;  // about 16 pixels
    dc.SelectFont(hi);
    EXPECT_GT(dc.GetTextExtent(text).cx, 10 * small);
}

} // namespace
