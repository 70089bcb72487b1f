// Writes the seed corpora of the picture fuzz targets from our own classes:
//   make_graphics_corpus <corpus folder>
// creates <folder>/bitmap, jpegimage, metafile and picture.

#include "classlib/core/streams.h"
#include "classlib/core/sysutils.h"
#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/bitmapfile.h"
#include "classlib/graphics/jpegimage.h"
#include "classlib/graphics/metafile.h"
#include "classlib/graphics/metafiledc.h"
#include "classlib/graphics/picture.h"
#include "classlib/tests/graphics/picturesamples.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

using namespace classlib;

namespace {

// A W×H gradient: red grows with x, green with y, and blue alternates 0 and 255 like a
// checkerboard; for W=6, x=3 gives red 3*255/6 = 127 by integer division.
QImage Sample(int W, int H)
{
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            img.setPixel(x, y, qRgb(x * 255 / W, y * 255 / H, (x + y) % 2 ? 255 : 0));
    return img;
}

// Grey and CMYK files, which the picture class itself never writes.
QByteArray JpegOfSpace(J_COLOR_SPACE Space, const std::vector<JSAMPLE>& Pixel, int W, int H)
{
    // Encodes W×H copies of one pixel into memory with libjpeg; the component count comes from
    // Pixel, so {100} is one grey value and the CMYK pixel has four.
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    // libjpeg allocates this buffer and sets size; it is freed with std::free once copied into the
    // QByteArray.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(W);
    info.image_height = JDIMENSION(H);
    info.input_components = int(Pixel.size());
    info.in_color_space = Space;
    // jpeg_set_defaults reads in_color_space, so the width, height, components and space must all
    // be set first; grey files are then made progressive.
    jpeg_set_defaults(&info);
    if (Space == JCS_GRAYSCALE) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    // One row of W repeated pixels is built once and written for every scanline.
    for (int x = 0; x < W; ++x) row.insert(row.end(), Pixel.begin(), Pixel.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

// A page that uses every record the recorder writes.
QByteArray SamplePage()
{
    // Records a 4000×3000 page in MM_HIMETRIC, whose y axis points up, which is why the later
    // coordinates are negative.
    TMetafileDC dc(TRect{0, 0, 4000, 3000});
    dc.SetMapMode(MM_HIMETRIC);
    // The anisotropic block scales x by 200/100 = 2 and y by 150/100 = 1.5; RestoreDC(-1) drops
    // it, so everything after draws in himetric again.
    dc.SaveDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, 150);
    dc.SetWindowOrg(5, 5);
    dc.SetViewportOrg(3, 3);
    dc.Ellipse(TRect{0, 0, 50, 40});
    dc.RestoreDC(-1);
    dc.SelectPen(TLogPen{PS_DASH, 20, RGB(200, 0, 0)});
    dc.SelectBrush(TLogBrush{BS_HATCHED, RGB(0, 0, 200), HS_DIAGCROSS});
    dc.SetROP2(R2_XORPEN);
    dc.SetPolyFillMode(WINDING);
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(RGB(1, 2, 3));
    dc.Rectangle(TRect{100, -100, 1900, -1400});
    dc.Polygon({{100, -100}, {500, -900}, {900, -100}});
    // The middle point lies far outside the page's bounds.
    dc.Polyline({{0, 0}, {40000, -40000}, {10, -10}});
    dc.MoveTo(0, 0);
    dc.LineTo(3000, -2000);
    dc.SetPixel(50, -50, RGB(9, 9, 9));
    dc.IntersectClipRect(TRect{0, 0, 3500, -2500});
    dc.ExcludeClipRect(TRect{10, -10, 20, -20});
    dc.OffsetClipRgn(5, -5);
    const TRegion region = TRegion::FromRects({TRect{0, 0, 50, 50}, TRect{60, 0, 90, 30}});
    dc.ExtSelectClipRgn(&region, RGN_AND);
    dc.SelectClipRgn(nullptr);
    TLogFont font;
    font.Height = -400;
    // Escapement is in tenths of a degree, so 900 turns the text 90 degrees; the string holds
    // characters outside ASCII.
    font.Escapement = 900;
    font.Weight = FW_BOLD;
    font.FaceName = QStringLiteral("Liberation Serif");
    dc.SelectFont(font);
    dc.SetTextColor(RGB(0, 100, 0));
    dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    const TRect box{200, -200, 1800, -800};
    dc.ExtTextOut(300, -300, ETO_CLIPPED | ETO_OPAQUE, &box, QStringLiteral("Page 1 \u00e9\u20ac"));
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchDIBits(TRect{2000, -1500, 3000, -2500}, TRect{0, 0, 6, 4}, Sample(6, 4), SRCCOPY);
    // The same picture is stretched twice into one rectangle: whole with SRCCOPY, then a 2×2 part
    // with SRCAND.
    dc.StretchDIBits(TRect{2000, -1500, 3000, -2500}, TRect{1, 1, 3, 3}, Sample(6, 4), SRCAND);
    dc.FillRect(TRect{0, -2600, 4000, -3000}, TLogBrush{BS_SOLID, RGB(250, 250, 0), 0});
    return dc.Finish();
}

// Streams a graphic the way a TPicture writes it, giving the bytes the picture corpus holds.
QByteArray PictureData(const TGraphic& G)
{
    TPicture p;
    p.SetGraphic(&G);
    TMemoryStream s;
    p.WriteData(s);
    return s.Bytes();
}

// A class-library exception is printed and reported as false instead of stopping, so main goes on
// writing the rest.
bool Write(const QDir& Dir, const QString& Name, const QByteArray& Bytes)
{
    TBytesStream s(Bytes);
    try {
        s.SaveToFile(Dir.filePath(Name));
        return true;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message));
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_graphics_corpus <corpus folder>\n");
        return 2;
    }
    // The offscreen platform is set unconditionally, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // The mkpath results are not checked here; a missing folder shows up as a failed Write.
    for (const char* sub : {"bitmap", "jpegimage", "metafile", "picture"}) root.mkpath(sub);
    const QDir bmp(root.filePath("bitmap")), jpg(root.filePath("jpegimage")),
        emf(root.filePath("metafile")), pic(root.filePath("picture"));
    bool ok = true;

    // One 7×5 bitmap for each bit depth, named sample1.bmp through sample32.bmp.
    for (int bits : {1, 8, 24, 32})
        ok &= Write(bmp, QString("sample%1.bmp").arg(bits), detail::WriteBitmapFile(Sample(7, 5), bits));
    ok &= Write(jpg, "sample.jpg", TJPEGImage::Encode(Sample(17, 9), 75));
    ok &= Write(jpg, "grey-progressive.jpg", JpegOfSpace(JCS_GRAYSCALE, {100}, 9, 3));
    ok &= Write(jpg, "cmyk.jpg", JpegOfSpace(JCS_CMYK, {10, 200, 30, 240}, 5, 6));
    // The same recorded page is written as a raw EMF and, below, inside a metafile picture.
    const QByteArray page = SamplePage();
    ok &= Write(emf, "page.emf", page);

    TBitmap bitmap;
    bitmap.SetImage(Sample(5, 4));
    TJPEGImage jpeg;
    // The JPEG picture is made from the bitmap through Assign.
    jpeg.Assign(&bitmap);
    TMetafile metafile;
    metafile.SetData(page);
    ok &= Write(pic, "bitmap.bin", PictureData(bitmap));
    ok &= Write(pic, "jpeg.bin", PictureData(jpeg));
    ok &= Write(pic, "metafile.bin", PictureData(metafile));

    // Clips past the device, ended: one page of each kind, past the right
    // edge and below the device.
    using namespace picturesamples::clippast;
    // Each clipped page is written twice, as name.emf and as a metafile picture name.bin, and any
    // failure clears ok through the captured reference.
    const auto clipped = [&](const QString& Name, const QByteArray& Page) {
        TMetafile m;
        m.SetData(Page);
        ok &= Write(emf, Name + ".emf", Page);
        ok &= Write(pic, Name + ".bin", PictureData(m));
    };
    clipped("clip-past-the-device", picturesamples::ClipPastTheDevicePage());
    // Names are picked by int(kind), so this array has to follow the numbering of TClipKind.
    const char* const kinds[] = {"exclude", "intersect", "region-or", "region-diff", "select-region"};
    // Five kinds and two sides give ten pages, for example clip-region-or-below.
    for (TClipKind kind : {TClipKind::Exclude, TClipKind::Intersect, TClipKind::RegionOr, TClipKind::RegionDiff,
                           TClipKind::SelectRegion})
        for (auto [side, name] : {std::pair{TSide::Right, "right"}, std::pair{TSide::Below, "below"}})
            clipped(QStringLiteral("clip-%1-%2").arg(kinds[int(kind)], name),
                    ClippedPage({MM_LOENGLISH, kind, side}));
    // Exits 0 only if every file was written, 1 otherwise; a wrong argument count returned 2.
    return ok ? 0 : 1;
}
