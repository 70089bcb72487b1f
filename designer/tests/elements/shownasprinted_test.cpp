// The designer shows what prints: each document is opened in the designer
// at 100 % and 300 % and its design run played at the same scale, and each
// element's pixels are compared with the page's. The designer's own marks
// are off (grid, captions, selection) or masked (element outlines).

#include "designer/document/designstate.h"
#include "designer/document/previewreport.h"
#include "designer/elements/band.h"
#include "designer/elements/label.h"
#include "designer/elements/paintbox.h"
#include "designer/elements/shape.h"
#include "designer/tests/designfixture.h"

#include "runtime/report.h"

#include "classlib/tests/graphics/picturesamples.h"

#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/metafile.h"
#include "classlib/graphics/metafileplayer.h"
#include "classlib/graphics/painterdc.h"
#include "classlib/graphics/picture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

using namespace classlib;
using namespace designer;
using namespace designer::tests;
using namespace runtime;

namespace {

// A picture of Width x Height pixels in four coloured quarters, so that a
// shifted or scaled picture shows.
void SetQuarters(TQXBackground& Background, int Width, int Height)
{
    // Quadrants gives the four-colour image, which goes into a bitmap, the bitmap into a picture,
    // and the picture into the background.
    TBitmap bitmap;
    bitmap.SetImage(picturesamples::Quadrants(Width, Height));
    TPicture picture;
    picture.SetGraphic(&bitmap);
    Background.SetPicture(&picture);
}

void SetFrame(designer::TQXControl* Element, TQXFrameSides Sides, int Width, TColor Color = clBlack)
{
    // Builds a frame locally with the given sides, width in stored units and colour, then hands it
    // to the element through SetFrame.
    TQXFrame f;
    f.SetShape(Sides);
    f.SetWidth(Width);
    f.SetColor(Color);
    Element->SetFrame(&f);
}

const TQXFrameSides AllSides{fsLeft, fsTop, fsRight, fsBottom};

// Fixture over DesignerTest that builds a report with Add and Text, saves it, reopens it at each
// zoom, and compares each element's screen pixels with the same region of the design run's page.
class ShownAsPrinted : public DesignerTest {
protected:
    void TearDown() override
    {
        // Check turns the grid and captions off, so they are switched back on before the base
        // fixture tears down.
        ShowGrid = true;
        ShowCaptions = true;
        DesignerTest::TearDown();
    }

    // A new element on the page (or in Parent) at exact units.
    template <class T>
    T* Add(int Left, int Top, int Width, int Height, TWinControl* Parent = nullptr)
    {
        auto* e = new T(PageWindow);
        // Elements are named E1, E2 and so on from FCount, which Check resets to 0 before each
        // Build.
        e->SetName(QStringLiteral("E%1").arg(++FCount));
        e->SetParent(Parent ? Parent : PageWindow);
        // A label's auto size is turned off so the given width and height stay as set.
        if constexpr (std::is_same_v<T, TQXLabel>) e->SetAutoSize(false);
        // Under the lock the units are stored exactly as given, and UpdateBounds then places the
        // window from them instead of the window's pixels being turned back into units.
        TScaleLock lock;
        e->SetUnits(Left, Top, Width, Height);
        e->UpdateBounds();
        return e;
    }

    TQXLabel* Text(int Left, int Top, int Width, int Height, const QString& Caption, const QString& FontName,
                   int Points, TWinControl* Parent = nullptr)
    {
        auto* label = Add<TQXLabel>(Left, Top, Width, Height, Parent);
        TFont font;
        font.SetName(FontName);
        font.SetSize(Points);
        label->SetFont(&font);
        label->SetCaption(Caption);
        return label;
    }

    // Writes what Build made, opens it at each zoom and compares.
    void Check(const char* Feature, const std::function<void()>& Build)
    {
        SCOPED_TRACE(Feature);
        // Large enough to show the elements at 300 %.
        Main->SetBounds(0, 0, 2400, 2000);
        // Each Build starts from a new report at zoom 1 with the element count reset, so the
        // stored units do not depend on what ran before.
        NewReport();
        PageDesigner->SetZoom(1.0);
        FCount = 0;
        Build();
        // The report is saved to a file named after Feature and reopened for each zoom, so what is
        // compared is what a saved document loads as.
        const QString file = TempFile(QStringLiteral("%1.qxf").arg(QLatin1String(Feature)));
        SaveReportToFile(file);
        for (double zoom : {1.0, 3.0}) {
            SCOPED_TRACE(zoom);
            // The zoom and the grid, caption and selection switches are set after each open, since
            // opening comes first.
            OpenReport(file);
            PageDesigner->SetZoom(zoom);
            ShowGrid = false;
            ShowCaptions = false;
            PageWindow->UnselectAll();
            // Pending events run before the compare, which then repaints and grabs the window.
            QCoreApplication::processEvents();
            Compare(Feature, zoom);
        }
    }

protected:
    struct TElementBox {
        QString Name;
        QRect Box;  // page window pixels
    };

    // Walks the element tree depth first. Each QX element's corner is its Left and Top added to
    // its parent's corner, so every box is offset from At. Children of non-QX controls are not
    // visited.
    void Collect(TWinControl* Parent, QPoint At, std::vector<TElementBox>& Out)
    {
        for (int i = 0; i < Parent->ControlCount(); ++i) {
            auto* e = dynamic_cast<designer::TQXControl*>(Parent->Controls(i));
            if (!e) continue;
            const QPoint corner = At + QPoint(e->Left(), e->Top());
            Out.push_back({e->Name(), QRect(corner, QSize(e->Width(), e->Height()))});
            Collect(e, corner, Out);
        }
    }

    // The design run's page played at the designer's scale.
    QImage Printed()
    {
        TQXReport report(nullptr);
        // Builds the report the design run shows; one page is expected, and an empty image is
        // returned when there is none.
        BuildPreviewReport(report, true);
        EXPECT_EQ(report.PageCount(), 1);
        if (report.PageCount() < 1) return {};
        const TMetafile& page = *report.GetPage(0);
        // The image is the page's extent times Scale, rounded to whole pixels, in 32-bit RGB
        // filled white.
        QImage image(int(std::nearbyint(page.MMWidth() * Scale)), int(std::nearbyint(page.MMHeight() * Scale)),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // Exactly the designer's scale: the page's own units mapped to it.
            TPainterDC dc(&image);
            TPlaybackFrame frame;
            // ScaleX and ScaleY both get Scale × 2540 divided by the frame's RefLogPixelsX, so the
            // two axes share one factor.
            frame.ScaleX = frame.ScaleY = Scale * 2540.0 / frame.RefLogPixelsX;
            dc.SetPlaybackFrame(frame);
            // In MM_HIMETRIC the y axis grows upward, so the page rectangle runs from 0 down to
            // minus its height.
            dc.SetMapMode(MM_HIMETRIC);
            PlayEnhMetaFile(dc, page, TRect{0, 0, page.MMWidth(), -page.MMHeight()});
        }
        return image;
    }

private:
    void Compare(const char* Feature, double Zoom)
    {
        std::vector<TElementBox> boxes;
        // With FPageCorner set, a square of that many pixels times the zoom at the page window's
        // top left is compared as an extra box named Page.
        if (FPageCorner > 0) {
            // The page's own shadow, frame and background, near its corner.
            const int side = int(FPageCorner * Zoom);
            boxes.push_back({QStringLiteral("Page"), QRect(0, 0, side, side)});
        }
        Collect(PageWindow, QPoint(0, 0), boxes);
        ASSERT_FALSE(boxes.empty());
        QRect all;
        // The compared area is the union of all boxes, grown by 2 pixels on each side and cut to
        // the page window.
        for (const TElementBox& b : boxes) all |= b.Box;
        all.adjust(-2, -2, 2, 2);
        all &= PageWindow->Widget()->rect();
        // What the window shows, painted as the screen paints it: each
        // element on a painter of its own.
        QWidget* window = Main->Widget()->window();
        window->repaint();
        // The area's top left is mapped into the top-level window, and the screen grab of that
        // window is cut to exactly the compared area.
        const QPoint at = PageWindow->Widget()->mapTo(window, all.topLeft());
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(window->winId(), at.x(), at.y(), all.width(), all.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // A grab cut short by the screen edge gives a smaller image, and the compare stops there.
        ASSERT_EQ(shown.size(), all.size());
        const QImage printed = Printed();
        ASSERT_FALSE(printed.isNull());
        // The page window lies on the paper inside the margins.
        const QPoint paper(PageWindow->Left() - PaperWindow->Left(), PageWindow->Top() - PaperWindow->Top());

        // The outlines are the designer's own.
        QImage mask(shown.size(), QImage::Format_Grayscale8);
        // The top and bottom rows and the left and right columns of every box are set to 255; the
        // bounds check keeps rings that reach past the area from being written.
        mask.fill(0);
        for (const TElementBox& b : boxes) {
            const QRect r = b.Box.translated(-all.topLeft());
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y : {r.top(), r.bottom()})
                    if (mask.rect().contains(x, y)) mask.setPixel(x, y, 255);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x : {r.left(), r.right()})
                    if (mask.rect().contains(x, y)) mask.setPixel(x, y, 255);
        }
        // Colours are compared without alpha, and a page pixel outside the printed image reads as
        // white.
        auto shownAt = [&](int X, int Y) { return shown.pixel(X - all.left(), Y - all.top()) & 0xFFFFFF; };
        auto printedAt = [&](int X, int Y) {
            const QPoint p(X + paper.x(), Y + paper.y());
            return printed.rect().contains(p) ? printed.pixel(p) & 0xFFFFFF : 0xFFFFFFu;
        };
        // A pixel matches when the other picture has its colour within one pixel.
        auto near = [&](auto&& Other, int X, int Y, unsigned Colour) {
            // Looks through the 3 × 3 neighbourhood of the pixel, skipping neighbours outside the
            // compared area.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (all.contains(X + dx, Y + dy) && Other(X + dx, Y + dy) == Colour) return true;
            return false;
        };

        QImage differing(shown.size(), QImage::Format_RGB32);
        differing.fill(Qt::white);
        bool failed = false;
        for (const TElementBox& b : boxes) {
            // Nested boxes overlap, so a pixel is counted once for each box that holds it.
            const QRect r = b.Box & all;
            qint64 pixels = 0, differ = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    if (mask.pixel(x - all.left(), y - all.top()) & 0xFF) continue;
                    ++pixels;
                    // The match is checked both ways: the shown colour must appear near the page
                    // pixel and the page colour near the shown pixel, so neither an extra mark nor
                    // a missing one passes.
                    if (!near(printedAt, x, y, shownAt(x, y)) || !near(shownAt, x, y, printedAt(x, y))) {
                        ++differ;
                        differing.setPixel(x - all.left(), y - all.top(), qRgb(255, 0, 0));
                    }
                }
            // At most one pixel per thousand may differ: a 100 × 50 box of 5000 counted pixels
            // allows 5.
            EXPECT_LE(differ * 1000, pixels) << b.Name.toStdString() << ": " << differ << " of " << pixels
                                             << " pixels differ from the page";
            failed = failed || differ * 1000 > pixels;
        }
        // When any box fails and QX_SHOWN_AS_PRINTED_DIR is set, the shown, differing and printed
        // images are written there, named by feature and zoom.
        const QString dir = qEnvironmentVariable("QX_SHOWN_AS_PRINTED_DIR");
        if (failed && !dir.isEmpty()) {
            const QString base = QDir(dir).filePath(QStringLiteral("%1-%2").arg(QLatin1String(Feature)).arg(Zoom));
            shown.save(base + QStringLiteral("-shown.png"));
            differing.save(base + QStringLiteral("-differing.png"));
            // The printed crop is the compared area moved by the page window's place on the paper,
            // so it lines up with the shown image.
            printed.copy(all.translated(paper)).save(base + QStringLiteral("-printed.png"));
        }
    }

    int FCount = 0;

protected:
    // When set, the page window's top left, this many pixels at 100 %, is
    // compared too.
    int FPageCorner = 0;
};

TEST_F(ShownAsPrinted, LabelsInSeveralFontsAndEachAlignment)
{
    Check("fonts", [&] {
        // Each face gets one row of three labels (left, centred and right) at 9, 12 and 15 points,
        // with rows 1100 units apart.
        const char* faces[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans", "DejaVu Serif"};
        const TAlignment alignments[] = {taLeftJustify, taCenter, taRightJustify};
        int top = 500;
        for (const char* face : faces) {
            for (int a = 0; a < 3; ++a) {
                TQXLabel* label = Text(500 + a * 6200, top, 6000, 900, QStringLiteral("To Vu Te AV Wa yo"),
                                       QLatin1String(face), 9 + 3 * a);
                label->SetAlignment(alignments[a]);
            }
            top += 1100;
        }
        // A last label below the rows takes its font through Assign, then bold, italic, underline
        // and a colour.
        TQXLabel* bold = Text(500, top, 9000, 1200, QStringLiteral("Bold italic & underlined"),
                              QStringLiteral("Liberation Sans"), 14);
        TFont font;
        font.Assign(bold->Font());
        font.SetStyle(TFontStyles{fsBold, fsItalic, fsUnderline});
        font.SetColor(TColor(0x2040C0));
        bold->SetFont(&font);
    });
}

TEST_F(ShownAsPrinted, WordWrapAndManyLines)
{
    Check("lines", [&] {
        QString words;
        // Forty numbered phrases give a text far longer than the 5000-unit width, so word wrap
        // breaks it over many lines.
        for (int i = 0; i < 40; ++i) words += QStringLiteral("Tessary wraps words %1 ").arg(i);
        Text(500, 500, 5000, 6500, words, QStringLiteral("Liberation Serif"), 12)->SetWordWrap(true);
        QStringList lines;
        for (int i = 1; i <= 20; ++i) lines << QStringLiteral("Line %1 of twenty: Tolerance").arg(i);
        // Twenty lines joined by CR LF, set twice in different faces and sizes.
        Text(6000, 500, 6500, 10000, lines.join(QStringLiteral("\r\n")), QStringLiteral("DejaVu Serif"), 11);
        Text(13000, 500, 5500, 9000, lines.join(QStringLiteral("\r\n")), QStringLiteral("DejaVu Sans"), 10);
    });
}

TEST_F(ShownAsPrinted, RotatedText)
{
    Check("rotated", [&] {
        int left = 500;
        // Four labels turned by 45, 90, 180 and 270 degrees, 4500 units apart.
        for (int angle : {45, 90, 180, 270}) {
            TQXLabel* label = Text(left, 1000, 4000, 4000, QStringLiteral("Turned Text"),
                                   QStringLiteral("Liberation Sans"), 12);
            label->SetTextAngle(TQXTextAngle(angle));
            left += 4500;
        }
    });
}

TEST_F(ShownAsPrinted, FramesOfEachSideAndWidth)
{
    Check("frames", [&] {
        // Each single side and all four together, at widths of 10, 80, 254 and 500 units, giving a
        // grid of four rows of five paint boxes.
        const TQXFrameSides sides[] = {{fsLeft}, {fsTop}, {fsRight}, {fsBottom}, {fsLeft, fsTop, fsRight, fsBottom}};
        int top = 500;
        for (int width : {10, 80, 254, 500}) {
            int left = 500;
            for (const TQXFrameSides& s : sides) {
                SetFrame(Add<TQXPaintBox>(left, top, 3000, 2000), s, width, TColor(0x802010));
                left += 3500;
            }
            top += 2500;
        }
    });
}

TEST_F(ShownAsPrinted, ShadowsOfEachCorner)
{
    Check("shadows", [&] {
        int left = 500;
        // Each corner in two rows: width 200 solid and width 333 semitransparent, over a light
        // background inside a 40-unit frame.
        for (TQXShadowStyle style : {ssLeftTop, ssRightTop, ssLeftBottom, ssRightBottom}) {
            for (int row = 0; row < 2; ++row) {
                auto* box = Add<TQXPaintBox>(left, 500 + row * 3000, 3000, 2500);
                TQXShadow shadow;
                shadow.SetShape(style);
                shadow.SetWidth(row == 0 ? 200 : 333);
                shadow.SetColor(TColor(0x404040));
                shadow.SetSemiTrans(row == 1);
                box->SetShadow(&shadow);
                SetFrame(box, AllSides, 40);
                TQXBackground bg;
                bg.Color1 = TColor(0xC0F0F0);
                box->SetBackground(&bg);
            }
            left += 4000;
        }
    });
}

TEST_F(ShownAsPrinted, BackgroundsOfEachKind)
{
    Check("backgrounds", [&] {
        // Every box has a 500-unit green frame, so the background must stay inside it.
        auto add = [&](int Left, int Top, const TQXBackground& Bg) {
            auto* box = Add<TQXPaintBox>(Left, Top, 4000, 3000);
            SetFrame(box, AllSides, 500, TColor(0x006000));
            box->SetBackground(&Bg);
        };
        TQXBackground solid;
        solid.Color1 = TColor(0x30A0F0);
        add(500, 500, solid);
        TQXBackground semi;
        semi.ColorStyle = bcsSemitransparent;
        add(5000, 500, semi);
        TQXBackground gradient;
        gradient.Style = bsGradient;
        SetQuarters(gradient, 40, 30);
        add(9500, 500, gradient);
        TQXBackground texture;
        texture.Style = bsTexture;
        // The odd 23 × 17 tile size makes any shift in the tiling show.
        SetQuarters(texture, 23, 17);
        add(14000, 500, texture);
        int left = 500;
        // A second row has a picture background in each of the three picture styles.
        for (TBgPictureStyle style : {bpsNone, bpsStretch, bpsCenter}) {
            TQXBackground picture;
            picture.Style = bsPicture;
            picture.PictureStyle = style;
            SetQuarters(picture, 50, 40);
            add(left, 4500, picture);
            left += 4500;
        }
        // A centred picture in a box with a thick left frame only.
        TQXBackground centred;
        centred.Style = bsPicture;
        centred.PictureStyle = bpsCenter;
        SetQuarters(centred, 50, 40);
        auto* box = Add<TQXPaintBox>(14000, 4500, 5000, 3000);
        SetFrame(box, {fsLeft}, 500);
        box->SetBackground(&centred);
    });
}

TEST_F(ShownAsPrinted, ThePagesOwnShadowFrameAndBackground)
{
    // The page's corner square, 300 pixels at 100 %, is compared along with the elements.
    FPageCorner = 300;
    // One Check runs per background style, and each Build sets the page's shadow, frame and
    // background and adds one paint box.
    for (TBgStyle style : {bsColor, bsGradient, bsTexture, bsPicture}) {
        Check(style == bsColor ? "page-colour" : style == bsGradient ? "page-gradient"
                                               : style == bsTexture  ? "page-texture"
                                                                     : "page-picture",
              [&] {
                  TQXShadow shadow;
                  shadow.SetShape(ssLeftTop);
                  shadow.SetWidth(400);
                  PageWindow->SetShadow(&shadow);
                  TQXFrame frame;
                  frame.SetShape(AllSides);
                  frame.SetWidth(300);
                  frame.SetColor(TColor(0x800000));
                  PageWindow->SetFrame(&frame);
                  TQXBackground bg;
                  bg.Style = style;
                  bg.Color1 = TColor(0xC0F0F0);
                  bg.PictureStyle = bpsNone;
                  if (style != bsColor) SetQuarters(bg, 23, 17);
                  PageWindow->SetBackground(&bg);
                  Add<TQXPaintBox>(3000, 3000, 2000, 1500);
              });
    }
}

TEST_F(ShownAsPrinted, EachElementWindowCoversExactlyThePixelsItPrintsOn)
{
    // Boxes whose edges round apart from their sizes, on the page and in a
    // band: the window's right and bottom edges are where the page puts
    // them, not its left and top edges plus a rounded size. At 100 % the
    // page's pixels are the designer's.
    Main->SetBounds(0, 0, 2400, 2000);
    NewReport();
    PageDesigner->SetZoom(1.0);
    // Each box's colour, in the order the page holds them.
    std::vector<TColor> colours;
    auto colour = [&](designer::TQXControl* Box, TColor Colour) {
        TQXBackground bg;
        bg.Color1 = Colour;
        Box->SetBackground(&bg);
        colours.push_back(Colour);
    };
    auto add = [&](int Left, int Top, int Width, int Height, TWinControl* Parent, TColor Colour) {
        colour(Add<TQXPaintBox>(Left, Top, Width, Height, Parent), Colour);
    };
    // Eight boxes whose units, such as 513 and 1013, fall between pixels, with the rows offset by
    // 0, 13 or 26 units.
    for (int i = 0; i < 8; ++i)
        add(513 + i * 2213, 6487 + (i % 3) * 13, 1013 + i * 7, 987 + i * 11, nullptr, TColor(0x30A0F0 - i * 0x10));
    // A band stands at the page's top.
    auto* band = Add<TQXBand>(0, 0, 19000, 5000);
    colour(band, TColor(0xF0E0E0));
    for (int i = 0; i < 6; ++i)
        add(263 + i * 3013, 513 + i * 13, 1987 + i * 13, 1313 - i * 7, band, TColor(0x006000 + i * 0x10));
    const QString file = TempFile(QStringLiteral("edges.qxf"));
    SaveReportToFile(file);
    // The report is reopened from the file, so the windows are placed from stored units.
    OpenReport(file);
    QCoreApplication::processEvents();
    const QImage printed = Printed();
    ASSERT_FALSE(printed.isNull());
    std::vector<TElementBox> shown;
    // Starting Collect at the page window's offset on the paper puts each box in the printed
    // image's coordinates.
    Collect(PageWindow, QPoint(PageWindow->Left() - PaperWindow->Left(), PageWindow->Top() - PaperWindow->Top()),
            shown);
    // A count mismatch would pair boxes with the wrong colours, so it stops the test.
    ASSERT_EQ(shown.size(), colours.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].Name.toStdString());
        const TColorRef c = ColorToRGB(colours[i]);
        const QRgb want = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        const QRect r = shown[i].Box;
        // Alpha is forced to full so the page pixel compares equal to qRgb's opaque colour.
        auto at = [&](int X, int Y) { return printed.pixel(X, Y) | 0xFF000000u; };
        // Inside at each corner, outside beyond the right and bottom edges.
        for (QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_EQ(at(p.x(), p.y()), want) << p.x() << "," << p.y();
        // The pixel just past each far edge must hold another colour, so a window one pixel short
        // of the printed box fails here.
        EXPECT_NE(at(r.right() + 1, r.center().y()), want) << "right " << r.right();
        EXPECT_NE(at(r.center().x(), r.bottom() + 1), want) << "bottom " << r.bottom();
    }
}

TEST_F(ShownAsPrinted, ShapesWithEachPen)
{
    Check("shapes", [&] {
        const TQXShapeKind kinds[] = {skNSLine, skWELine, skNWSELine, skNESWLine, skEllipse, skRectangle};
        int top = 500;
        // Widths 1 to 25, then a last row, marked by -1, drawn with a zero-width dashed pen.
        for (int width : {1, 4, 10, 25, -1}) {
            int left = 500;
            for (TQXShapeKind kind : kinds) {
                auto* shape = Add<designer::TQXShape>(left, top, 2500, 2000);
                shape->SetShape(kind);
                TPen pen;
                pen.SetColor(TColor(0x000080));
                pen.SetWidth(width < 0 ? 0 : width);
                if (width < 0) pen.SetStyle(psDash);
                shape->SetPen(&pen);
                left += 3000;
            }
            top += 2500;
        }
        // Hatched brushes.
        int left = 500;
        // A row of rectangles filled with each hatch style in green.
        for (TBrushStyle style : {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross}) {
            auto* shape = Add<designer::TQXShape>(left, top, 2500, 2000);
            shape->SetShape(skRectangle);
            TBrush brush;
            brush.SetStyle(style);
            brush.SetColor(TColor(0x008000));
            shape->SetBrush(&brush);
            left += 3000;
        }
    });
}

TEST_F(ShownAsPrinted, AutoSizedLabelsWithFrames)
{
    Check("autosize", [&] {
        int top = 500;
        for (TAlignment alignment : {taLeftJustify, taCenter, taRightJustify}) {
            // Each label starts 2000 units wide; auto size then sets its size from the longer
            // caption with the alignment number, with the frame on.
            TQXLabel* label = Text(9000, top, 2000, 800, QStringLiteral("Auto"), QStringLiteral("Liberation Sans"), 12);
            SetFrame(label, AllSides, 120, TColor(0x000080));
            label->SetAlignment(alignment);
            label->SetAutoSize(true);
            label->SetCaption(QStringLiteral("Auto sized To %1").arg(int(alignment)));
            top += 1500;
        }
        // A last label adds a right-bottom shadow, so auto size is checked with frame and shadow
        // together.
        TQXLabel* shadowed = Text(9000, top, 2000, 800, QStringLiteral("x"), QStringLiteral("DejaVu Serif"), 14);
        TQXShadow shadow;
        shadow.SetShape(ssRightBottom);
        shadow.SetWidth(150);
        shadowed->SetShadow(&shadow);
        SetFrame(shadowed, AllSides, 120, TColor(0x000080));
        shadowed->SetAlignment(taRightJustify);
        shadowed->SetAutoSize(true);
        shadowed->SetCaption(QStringLiteral("Shadowed and right"));
    });
}

TEST_F(ShownAsPrinted, NestedBands)
{
    Check("bands", [&] {
        // Three bands nested at the same corner, each with a 100-unit frame and text in the inner
        // two.
        auto* outer = Add<TQXBand>(0, 0, 19000, 9000);
        TQXBackground light;
        light.Color1 = TColor(0xF0E0E0);
        outer->SetBackground(&light);
        SetFrame(outer, AllSides, 100);
        auto* inner = Add<TQXBand>(0, 0, 15000, 5000, outer);
        TQXBackground lighter;
        lighter.Color1 = TColor(0xE0F0E0);
        inner->SetBackground(&lighter);
        SetFrame(inner, AllSides, 100);
        auto* innermost = Add<TQXBand>(0, 0, 10000, 2500, inner);
        SetFrame(innermost, AllSides, 100);
        Text(700, 300, 6000, 1200, QStringLiteral("In the third band"), QStringLiteral("Liberation Serif"), 12,
             innermost);
        Text(700, 3000, 6000, 1000, QStringLiteral("In the second band"), QStringLiteral("Liberation Sans"), 10,
             inner);
        // What reaches over a container's frame is cut at its content.
        auto* framed = Add<TQXBand>(0, 9500, 19000, 3000);
        SetFrame(framed, AllSides, 400, TColor(0x0000C0));
        // The shape runs from 16500 to 19500 units, past the 19000-wide band and into its 400-unit
        // frame.
        auto* over = Add<designer::TQXShape>(16500, 1500, 3000, 2500, framed);
        TBrush fill;
        fill.SetColor(TColor(0x00A000));
        over->SetBrush(&fill);
        TQXLabel* label = Text(100, 100, 3000, 1000, QStringLiteral("Over the frame"),
                               QStringLiteral("Liberation Sans"), 14, framed);
        label->SetAutoSize(false);
    });
}

} // namespace
