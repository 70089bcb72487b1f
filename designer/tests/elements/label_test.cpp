/*
 * Checks the label element: its defaults and inherited font, the rule tying rotation to alignment,
 * the Lines list kept in step with Caption, and automatic sizing. The Measured helper measures
 * text in the label's font on its measuring canvas in report units, and the size tests compare the
 * label's stored size against that and its pixel size against ToPixels of it. Further tests cover
 * which edge stays put as an auto-sized label grows, the turned box of rotated text, when the
 * element's name is painted, and word wrap.
 */
#include "designer/elements/label.h"
#include "designer/elements/panel.h"
#include "designer/elements/printcanvas.h"
#include "designer/tests/elements/elementtest.h"

#include "runtime/label.h"

#include "classlib/core/stringlist.h"
#include "classlib/graphics/canvas.h"
#include "classlib/graphics/drawtext.h"
#include "classlib/graphics/font.h"

#include <gtest/gtest.h>

using namespace classlib;
using namespace designer;
using namespace designer::tests;

namespace {

TEST(Label, NewLabelSizesItselfAndTakesItsParentsFont)
{
    // A label with no owner shows the defaults: auto-sized, parent font, no wrap, left-justified
    // and unrotated.
    TQXLabel label(nullptr);
    EXPECT_TRUE(label.AutoSize());
    EXPECT_TRUE(label.ParentFont());
    EXPECT_FALSE(label.WordWrap());
    EXPECT_EQ(label.Alignment(), taLeftJustify);
    EXPECT_EQ(int(label.TextAngle()), 0);

    TTestPage page;
    auto* panel = page.Add<TQXPanel>(QStringLiteral("Panel1"));
    panel->Font()->SetName(QStringLiteral("Serif"));
    panel->Font()->SetHeight(-20);
    // Placed on the panel, the label takes the panel's font height of -20 at once because
    // ParentFont is on.
    auto* inner = page.Add<TQXLabel>(QStringLiteral("Label1"), panel);
    EXPECT_EQ(inner->Font()->Height(), -20);
    EXPECT_TRUE(inner->ParentFont());
}

TEST(Label, RotationAndAlignmentExcludeEachOther)
{
    TQXLabel label(nullptr);
    // Alignment other than left clears the rotation, so centring after 90 degrees leaves angle 0;
    // a non-zero angle in turn resets alignment to left.
    label.SetTextAngle(TQXTextAngle(90));
    label.SetAlignment(taCenter);
    EXPECT_EQ(int(label.TextAngle()), 0);
    EXPECT_EQ(label.Alignment(), taCenter);
    label.SetTextAngle(TQXTextAngle(45));
    EXPECT_EQ(label.Alignment(), taLeftJustify);
    EXPECT_EQ(int(label.TextAngle()), 45);
    label.SetAlignment(taLeftJustify);  // left keeps the rotation
    EXPECT_EQ(int(label.TextAngle()), 45);
}

TEST(Label, LinesAreTheCaptionSplitAtLineBreaks)
{
    TQXLabel label(nullptr);
    TStringList lines;
    lines.Add(QStringLiteral("A"));
    lines.Add(QStringLiteral("B"));
    label.SetLines(&lines);
    // Lines join with CRLF, so "A" and "B" become "A\r\nB"; an empty list leaves an empty caption.
    EXPECT_EQ(label.Caption(), "A\r\nB");
    label.SetCaption(QStringLiteral("X\r\nY\r\nZ"));
    EXPECT_EQ(label.Lines()->Count(), 3);
    EXPECT_EQ(label.Lines()->Get(2), "Z");
    TStringList none;
    label.SetLines(&none);
    EXPECT_EQ(label.Caption(), "");
}

// The text's width and height in the label's font as a run measures them,
// in hundredths of a millimetre.
TSize Measured(TQXLabel& Label, const QString& Text)
{
    TCanvas& c = Label.MeasureCanvas();
    // The canvas is measured under TReportUnits with the font height converted by the runtime's
    // own function, so the numbers are those a run gets.
    TReportUnits units(c);
    c.Font()->SetHeight(runtime::FontHeightToReportUnits(*Label.Font()));
    TRect r{0, 0, 0, 0};
    // DT_CALCRECT has DrawText size the rectangle to the text rather than draw it, and DT_NOPREFIX
    // keeps ampersands literal.
    DrawText(c, Text, r, DT_CALCRECT | DT_NOPREFIX);
    return TSize{r.Right - r.Left, r.Top - r.Bottom};
}

TEST(Label, AutoSizeMeasuresWithOneBlankMore)
{
    TZoomGuard guard(1.0);
    TTestPage page;
    auto* label = page.Add<TQXLabel>(QStringLiteral("Label1"));
    label->SetParentFont(false);
    label->Font()->SetHeight(-16);
    label->SetCaption(QStringLiteral("Hello"));
    // The stored size is that of the caption plus one trailing blank, "Hello " rather than
    // "Hello".
    const TSize size = Measured(*label, QStringLiteral("Hello "));
    EXPECT_EQ(label->QXWidth(), size.cx);
    EXPECT_EQ(label->QXHeight(), size.cy);
    EXPECT_EQ(label->Width(), ToPixels(size.cx));
    EXPECT_EQ(label->Height(), ToPixels(size.cy));

    // At zoom 2 the same box shows twice as large; nothing is stored anew.
    TZoomGuard twice(2.0);
    {
        TScaleLock lock;
        label->UpdateBounds();
    }
    EXPECT_EQ(label->QXWidth(), size.cx);
    EXPECT_EQ(label->Width(), ToPixels(size.cx));
}

TEST(Label, RightAlignedAutoSizeGrowsToTheLeft)
{
    TZoomGuard guard(1.0);
    TTestPage page;
    auto* label = page.Add<TQXLabel>(QStringLiteral("Label1"));
    label->SetAlignment(taRightJustify);
    label->SetCaption(QStringLiteral("A"));
    // Pixel left 300 is set on the one-letter caption; the right edge in stored units is
    // remembered and must not move when the caption grows.
    label->SetLeft(300);
    const int right = label->QXLeft() + label->QXWidth();
    label->SetCaption(QStringLiteral("A much longer text"));
    EXPECT_LT(label->Left(), 300);
    EXPECT_EQ(label->QXLeft() + label->QXWidth(), right);
    EXPECT_EQ(label->Left(), ToPixels(label->QXLeft()));

    // Left-justified, the left edge stays and a shorter caption shrinks the label from the right.
    label->SetAlignment(taLeftJustify);
    const int left = label->Left();
    label->SetCaption(QStringLiteral("B"));
    EXPECT_EQ(label->Left(), left);
}

TEST(Label, RotatedTextTakesItsTurnedBox)
{
    TZoomGuard guard(1.0);
    TTestPage page;
    auto* label = page.Add<TQXLabel>(QStringLiteral("Label1"));
    label->SetCaption(QStringLiteral("Turned text\r\nsecond line"));
    label->SetTextAngle(TQXTextAngle(90));
    // Only the first line turns.
    const TSize size = Measured(*label, QStringLiteral("Turned text "));
    EXPECT_EQ(label->QXWidth(), size.cy);
    EXPECT_EQ(label->QXHeight(), size.cx);
    // Other angles are checked just for a positive width, and each is grabbed so painting at that
    // angle runs.
    for (int angle : {30, 135, 200, 300, 359}) {
        label->SetTextAngle(TQXTextAngle(angle));
        EXPECT_GT(label->Width(), 0) << angle;
        page.Widget()->show();
        Grab(*label);
    }
}

TEST(Label, NameShowsOnlyWithoutCaption)
{
    TZoomGuard guard(1.0);
    TFont nameFont;
    nameFont.SetSize(8);
    NameFont = &nameFont;
    ShowCaptions = true;
    TTestPage page;
    auto* label = page.Add<TQXLabel>(QStringLiteral("Label1"));
    // Auto size is off so the fixed 4000 by 2000 box is large enough for the name to fit.
    label->SetAutoSize(false);
    label->SetQXWidth(4000);
    label->SetQXHeight(2000);
    page.Widget()->show();
    // Dark pixels inside the outline.
    const auto dark = [&] {
        const QImage image = Grab(*label);
        int n = 0;
        // Two pixels on each side are left out so the dotted outline does not count as dark.
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x) n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    // With no caption and ShowCaptions on, the name is painted inside the box.
    EXPECT_GT(dark(), 0);
    label->SetCaption(QStringLiteral(" "));  // text, though nothing shows
    EXPECT_EQ(dark(), 0);
    // With ShowCaptions off even an empty caption shows no name.
    ShowCaptions = false;
    label->SetCaption(QString());
    EXPECT_EQ(dark(), 0);
}

TEST(Label, WordWrapBreaksAtEveryWordWhenMeasuring)
{
    TZoomGuard guard(1.0);
    TTestPage page;
    auto* label = page.Add<TQXLabel>(QStringLiteral("Label1"));
    label->SetCaption(QStringLiteral("one two three"));
    // The single-line height is taken before wrapping; with wrap on, three words must need more
    // than two lines' height.
    const int oneLine = label->Height();
    label->SetWordWrap(true);
    EXPECT_GT(label->Height(), 2 * oneLine);
    // The stored width is narrower than "one two", so measuring breaks at every word.
    EXPECT_LT(label->QXWidth(), Measured(*label, QStringLiteral("one two")).cx);
}

} // namespace
