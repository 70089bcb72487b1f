#pragma once

// Sample pictures made by our own code, and error capture, for the picture
// and metafile tests.

#include "classlib/tests/errorof.h"
#include "classlib/core/streams.h"
#include "classlib/core/sysutils.h"
#include "classlib/graphics/bitmapfile.h"
#include "classlib/graphics/jpegimage.h"
#include "classlib/graphics/metafiledc.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>

namespace picturesamples {

// A small image of four coloured quadrants.
inline QImage Quadrants(int W = 8, int H = 6)
{
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            img.setPixel(x, y, x < W / 2 ? (y < H / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                         : (y < H / 2 ? qRgb(0, 255, 0) : qRgb(255, 255, 255)));
    return img;
}

inline QByteArray BmpFile(int BitCount = 24, int W = 8, int H = 6)
{
    return classlib::detail::WriteBitmapFile(Quadrants(W, H), BitCount);
}

inline QByteArray JpegFile(int W = 16, int H = 16)
{
    return classlib::TJPEGImage::Encode(Quadrants(W, H), 90);
}

inline QByteArray Le32(qint32 V)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(V, b.data());
    return b;
}

inline QByteArray ShortStringFor(const char* S) { return char(qstrlen(S)) + QByteArray(S); }

inline void Put32(QByteArray& B, qint64 At, quint32 V) { qToLittleEndian<quint32>(V, B.data() + At); }
inline void Put16(QByteArray& B, qint64 At, quint16 V) { qToLittleEndian<quint16>(V, B.data() + At); }

// An ordinary page of five records: mapping mode, background mode, an
// outline, an excluded rectangle and an outline wholly below the device.
// Its clip reaches past any device it is played on.
inline QByteArray ClipPastTheDevicePage()
{
    using namespace classlib;
    TMetafileDC dc(TRect{0, 0, 4000, 3000});
    dc.SetMapMode(MM_LOENGLISH);
    dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(TRect{100, -100, 1900, -1400});
    dc.ExcludeClipRect(TRect{10, -10, 20, -20});
    dc.Rectangle(TRect{0, -2600, 4000, -3000});
    return dc.Finish();
}

// Pages whose clip reaches past the device and then ends: excluded
// rectangles, intersections and selected regions, with the next outline
// on either side of the device, in any mapping mode.
namespace clippast {

using namespace classlib;

// The recording's frame: 40 x 30 mm, about 151 x 113 reference pixels.
inline const TRect Frame{0, 0, 4000, 3000};
constexpr int FrameW = 151, FrameH = 113;

enum class TClipKind { Exclude, Intersect, RegionOr, RegionDiff, SelectRegion };
enum class TSide { Inside, Left, Right, Above, Below };

struct TClipCase {
    int MapMode;
    TClipKind Kind;
    TSide Side;
};

// Reference pixels: Inside itself, or a rectangle on Side of the
// recording's device, far past it.
inline TRect Beyond(TSide Side, const TRect& Inside)
{
    switch (Side) {
    case TSide::Inside: return Inside;
    case TSide::Left: return {-900, 20, -800, 60};
    case TSide::Right: return {FrameW + 800, 20, FrameW + 900, 60};
    case TSide::Above: return {20, -900, 60, -800};
    case TSide::Below: return {20, FrameH + 800, 60, FrameH + 900};
    }
    return Inside;
}

// The first outline is drawn before any clip; the second after it, on
// Side; the third after the clip is removed.
constexpr TRect FirstOutline{4, 4, 70, 50};
constexpr TRect ThirdOutline{90, 60, 140, 100};

inline QByteArray ClippedPage(const TClipCase& C)
{
    TMetafileDC dc(Frame);
    dc.SetMapMode(C.MapMode);
    if (C.MapMode == MM_ISOTROPIC || C.MapMode == MM_ANISOTROPIC) {
        dc.SetWindowExt(1000, -1000);
        dc.SetViewportExt(100, 80);
    }
    dc.SetBkMode(TRANSPARENT);
    const auto logical = [&dc](const TRect& Pixels) { return dc.DPtoLP(Pixels); };
    dc.Rectangle(logical(FirstOutline));
    const TRect cut = Beyond(C.Side, TRect{10, 10, 20, 20});
    switch (C.Kind) {
    case TClipKind::Exclude: dc.ExcludeClipRect(logical(cut)); break;
    case TClipKind::Intersect:
        dc.IntersectClipRect(logical(TRect{std::min(-5, cut.Left), std::min(-5, cut.Top), std::max(FrameW + 5, cut.Right),
                                           std::max(FrameH + 5, cut.Bottom)}));
        break;
    case TClipKind::RegionOr: {
        const TRegion r = TRegion::FromRects({TRect{60, 0, FrameW, 60}, cut});
        dc.IntersectClipRect(logical(TRect{0, 0, 30, 30}));
        dc.ExtSelectClipRgn(&r, RGN_OR);
        break;
    }
    case TClipKind::RegionDiff: {
        const TRegion r(cut);
        dc.ExtSelectClipRgn(&r, RGN_DIFF);
        break;
    }
    case TClipKind::SelectRegion: {
        const TRegion r = TRegion::FromRects({TRect{-2000, -2000, FrameW + 2000, 55}, cut});
        dc.SelectClipRgn(&r);
        break;
    }
    }
    dc.Rectangle(logical(Beyond(C.Side, TRect{80, 10, 140, 50})));
    dc.SelectClipRgn(nullptr);
    dc.Rectangle(logical(ThirdOutline));
    return dc.Finish();
}

} // namespace clippast

using classlib::test::ErrorOf;

} // namespace picturesamples
