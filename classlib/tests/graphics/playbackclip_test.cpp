// Clips that reach past the device and then end, as a page's metafile
// sets them: excluded rectangles, intersections and selected regions,
// with the next outline on either side of the device, played onto an
// image, a PDF and a recording, and drawn once more.

#include "classlib/graphics/canvas.h"
#include "classlib/graphics/metafile.h"
#include "classlib/graphics/metafiledc.h"
#include "classlib/graphics/painterdc.h"

#include "imageprobe.h"
#include "picturesamples.h"

#include <QBuffer>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace classlib;
using namespace classlib::test;

namespace {

using namespace picturesamples::clippast;

std::string Name(const testing::TestParamInfo<TClipCase>& Info)
{
    static const char* const modes[] = {"", "Text", "LoMetric", "HiMetric", "LoEnglish",
                                        "HiEnglish", "Twips", "Isotropic", "Anisotropic"};
    static const char* const kinds[] = {"Exclude", "Intersect", "RegionOr", "RegionDiff", "SelectRegion"};
    static const char* const sides[] = {"Inside", "Left", "Right", "Above", "Below"};
    return std::string(modes[Info.param.MapMode]) + kinds[int(Info.param.Kind)] + sides[int(Info.param.Side)];
}

bool InkNear(const QImage& Img, int X, int Y)
{
    for (int y = Y - 2; y <= Y + 2; ++y)
        for (int x = X - 2; x <= X + 2; ++x)
            if (x >= 0 && y >= 0 && x < Img.width() && y < Img.height() && Px(Img, x, y) != White)
                return true;
    return false;
}

// Played the right way up at the recording's size, then upside down over
// it, and the result drawn again through a recording of its own.
void PlayEveryWay(const TMetafile& Page, QImage& Img)
{
    TPainterDC dc(&Img);
    TCanvas canvas(&dc);
    canvas.StretchDraw(TRect{0, 0, FrameW, FrameH}, &Page);
    canvas.StretchDraw(TRect{0, FrameH, FrameW, 0}, &Page);
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(TRect{1, 1, FrameW - 1, FrameH - 1});

    TMetafile again;
    again.SetMMWidth(Frame.Right);
    again.SetMMHeight(Frame.Bottom);
    {
        TMetafileCanvas recorder(again);
        recorder.DC().SetMapMode(MM_HIMETRIC);
        recorder.DC().ExcludeClipRect(TRect{100, -100, 200, -200});
        recorder.StretchDraw(TRect{0, 0, Frame.Right, -Frame.Bottom}, &Page);
    }
    canvas.StretchDraw(TRect{0, 0, FrameW, FrameH}, &again);
    canvas.Rectangle(TRect{2, 2, FrameW - 2, FrameH - 2});
    canvas.SetHandle(nullptr);
}

class PlaybackClip : public testing::TestWithParam<TClipCase> {};

TEST_P(PlaybackClip, EndsWithoutHarmAndTheOutlinesInsideAreDrawn)
{
    TMetafile page;
    page.SetData(ClippedPage(GetParam()));

    QImage once = WhiteImage(FrameW, FrameH);
    {
        TPainterDC dc(&once);
        TCanvas canvas(&dc);
        canvas.StretchDraw(TRect{0, 0, FrameW, FrameH}, &page);
        canvas.SetHandle(nullptr);
    }
    EXPECT_TRUE(InkNear(once, FirstOutline.Left, 30));
    EXPECT_TRUE(InkNear(once, 40, FirstOutline.Bottom - 1));
    EXPECT_TRUE(InkNear(once, ThirdOutline.Right - 1, 80));
    if (GetParam().Side == TSide::Inside) {
        EXPECT_TRUE(InkNear(once, 110, 49));  // the second outline's bottom edge, left by every clip
    }
    // Nothing of the outlines beyond the device comes back inside it.
    EXPECT_FALSE(InkNear(once, 145, 108));

    QImage img = WhiteImage(FrameW, FrameH);
    PlayEveryWay(page, img);
    EXPECT_TRUE(InkNear(img, FirstOutline.Left, 30));
    EXPECT_EQ(Px(img, 1, 50), Black);
    EXPECT_EQ(Px(img, 2, 50), Black);

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        TPainterDC dc(&writer);
        TCanvas canvas(&dc);
        canvas.StretchDraw(TRect{0, 0, 600, 450}, &page);
        canvas.StretchDraw(TRect{0, 900, 600, 450}, &page);
        canvas.Rectangle(TRect{10, 10, 500, 400});
        canvas.SetHandle(nullptr);
    }
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
}

std::vector<TClipCase> AllCases()
{
    std::vector<TClipCase> cases;
    for (int mode = MM_TEXT; mode <= MM_ANISOTROPIC; ++mode)
        for (TClipKind kind : {TClipKind::Exclude, TClipKind::Intersect, TClipKind::RegionOr,
                               TClipKind::RegionDiff, TClipKind::SelectRegion})
            for (TSide side : {TSide::Inside, TSide::Left, TSide::Right, TSide::Above, TSide::Below})
                cases.push_back({mode, kind, side});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackClip, testing::ValuesIn(AllCases()), Name);

TEST(PlaybackClip, TheFiveRecordPageDrawnTwice)
{
    TMetafile page;
    page.SetData(picturesamples::ClipPastTheDevicePage());
    QImage img = WhiteImage(48, 32);
    PlayEveryWay(page, img);
    EXPECT_NE(InkBounds(img), TRect{});
}

TEST(PlaybackClip, AnEmptyClipDrawsNothing)
{
    // Qt takes an empty region for no clip at all.
    QImage img = WhiteImage(100, 100);
    {
        TPainterDC dc(&img);
        dc.IntersectClipRect(TRect{0, 0, 10, 10});
        dc.IntersectClipRect(TRect{50, 50, 60, 60});
        dc.SelectBrush(TLogBrush{BS_SOLID, Red, 0});
        dc.Rectangle(TRect{0, 0, 100, 100});
        dc.FillRect(TRect{0, 0, 100, 100}, TLogBrush{BS_SOLID, Blue, 0});
        dc.SetPixel(55, 55, Red);
        dc.ExtTextOut(5, 5, 0, nullptr, QStringLiteral("Hidden"));
        const TRegion none;
        dc.SelectClipRgn(&none);
        dc.Ellipse(TRect{0, 0, 100, 100});
        dc.SelectClipRgn(nullptr);
        dc.SetPixel(99, 99, Red);
    }
    EXPECT_EQ(InkBounds(img), (TRect{99, 99, 100, 100}));
}

TEST(PlaybackClip, ThePainterIsNeverLeftWithoutAClipOrBeyondItsDevice)
{
    // Ending a clip with Qt::NoClip frees the raster engine's clip while
    // it is still read; every drawing here ends a clip some way.
    QImage img = WhiteImage(60, 40);
    QPainter painter(&img);
    TPainterDC dc(&painter);
    const QRect device = img.rect();
    const auto check = [&] {
        EXPECT_TRUE(painter.hasClipping());
        EXPECT_TRUE(device.contains(painter.clipBoundingRect().toAlignedRect()));
    };
    dc.Rectangle(TRect{-100, -100, 500, 500});
    check();
    dc.ExcludeClipRect(TRect{5, 5, 10, 10});
    dc.Rectangle(TRect{0, 0, 30, 30});
    check();
    dc.SelectClipRgn(nullptr);
    dc.Rectangle(TRect{-10, -10, 300, 20});
    check();
    dc.IntersectClipRect(TRect{-1000, 5, 1000, 10});
    dc.LineTo(500, 500);
    check();
    dc.SaveDC();
    dc.SelectClipRgn(nullptr);
    dc.Ellipse(TRect{0, 0, 100, 100});
    check();
    dc.RestoreDC(-1);
    dc.Ellipse(TRect{0, 0, 100, 100});
    check();
    painter.end();
}

} // namespace
