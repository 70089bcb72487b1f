/*
 * Paints the glyph strips for the main window's toolbar, the report manager, the print-order tree
 * and the component palette; each strip comes from GlyphStrip, which hands every index to a
 * drawing function with a QPainter. Manager and print-order glyphs mostly reuse the tool drawings,
 * and several tool glyphs are the runtime's preview glyphs. The palette strip puts a pointer arrow
 * first and one lettered box per class name after it.
 */
#include "designer/mainwindow/mainglyphs.h"

#include "runtime/glyphs.h"

#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/glyphstrip.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace designer {

using namespace classlib;

namespace {

// An index matching no case paints nothing.
void DrawTool(QPainter& P, int Glyph)
{
    switch (Glyph) {
    case tgNew: DrawGlyphSheet(P, 3, 1, 10, 14); break;
    case tgOpen: P.fillRect(1, 4, 14, 10, GlyphInk); P.fillRect(2, 6, 12, 7, QColor(0xE8, 0xC8, 0x60)); break;
    case tgSave: P.fillRect(2, 2, 12, 12, GlyphInk); P.fillRect(4, 3, 8, 5, GlyphPaper); P.fillRect(5, 10, 6, 4, GlyphAccent); break;
    case tgPrint: runtime::DrawPreviewGlyph(P, runtime::pgPrint); break;
    case tgZoom: runtime::DrawPreviewGlyph(P, runtime::pgZoom); break;
    case tgPage: runtime::DrawPreviewGlyph(P, runtime::pgPage); break;
    case tgCut: P.setPen(QPen(GlyphInk, 1)); P.drawLine(4, 1, 11, 10); P.drawLine(11, 1, 4, 10);
        P.drawEllipse(1, 10, 4, 4); P.drawEllipse(10, 10, 4, 4); break;
    case tgCopy: DrawGlyphSheet(P, 1, 1, 9, 10); DrawGlyphSheet(P, 6, 5, 9, 10); break;
    case tgPaste: P.fillRect(2, 2, 10, 13, QColor(0x9C, 0x6C, 0x30)); DrawGlyphSheet(P, 7, 6, 8, 9); break;
    case tgPages: DrawGlyphSheet(P, 1, 1, 9, 11); DrawGlyphSheet(P, 4, 3, 9, 11); DrawGlyphSheet(P, 7, 5, 8, 10); break;
    case tgPreview: DrawGlyphSheet(P, 2, 1, 12, 14); P.fillRect(4, 3, 8, 3, GlyphAccent); P.fillRect(4, 8, 8, 1, GlyphInk); break;
    case tgInspector: P.fillRect(1, 1, 14, 14, GlyphInk);
        for (int y = 3; y < 14; y += 3) { P.fillRect(2, y, 5, 2, GlyphPaper); P.fillRect(8, y, 6, 2, GlyphPaper); }
        break;
    case tgAlign: P.fillRect(2, 1, 1, 14, QColor(0xC0, 0x20, 0x20)); P.fillRect(3, 3, 10, 4, GlyphAccent);
        P.fillRect(3, 9, 6, 4, GlyphAccent); break;
    case tgZoomIn: runtime::DrawPreviewGlyph(P, runtime::pgZoomIn); break;
    case tgZoomOut: runtime::DrawPreviewGlyph(P, runtime::pgZoomOut); break;
    }
}

// A folder: a group of the print order.
void Folder(QPainter& P)
{
    P.fillRect(1, 3, 6, 2, QColor(0xB0, 0x88, 0x20));
    P.fillRect(1, 5, 14, 9, QColor(0xB0, 0x88, 0x20));
    P.fillRect(2, 6, 12, 7, QColor(0xF0, 0xD0, 0x70));
}

// The delete glyph is the new-sheet glyph with a red cross; properties is the page glyph with an
// accent square in its lower right.
void DrawManager(QPainter& P, int Glyph)
{
    switch (Glyph) {
    case mgNew: DrawTool(P, tgNew); break;
    case mgDelete: DrawGlyphSheet(P, 3, 1, 10, 14);
        P.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2)); P.drawLine(4, 5, 11, 12); P.drawLine(11, 5, 4, 12); break;
    case mgProperties: DrawTool(P, tgPage); P.fillRect(10, 9, 5, 5, GlyphAccent); break;
    case mgCut: DrawTool(P, tgCut); break;
    case mgCopy: DrawTool(P, tgCopy); break;
    case mgPaste: DrawTool(P, tgPaste); break;
    case mgPreview: DrawTool(P, tgPreview); break;
    case mgPageCount: DrawTool(P, tgPages); break;
    default: break;
    }
}

// Groups show as folders, every other entry as a page.
void DrawOrder(QPainter& P, int Glyph)
{
    if (Glyph == ogGroup)
        Folder(P);
    else
        DrawTool(P, tgPage);
}

void DrawArrow(QPainter& P)
{
    const QPolygon arrow({QPoint(8, 3), QPoint(8, 19), QPoint(12, 15), QPoint(15, 21), QPoint(17, 20),
                          QPoint(14, 14), QPoint(19, 14)});
    P.setPen(GlyphInk);
    P.setBrush(GlyphPaper);
    P.drawPolygon(arrow);
}

// The capitals of a name of several words ("PB" for PaintBox), else its
// first two letters, so that no two classes look alike.
QString Label(const QString& Name)
{
    // E.g. "Memo" has one capital, so its label is "Me"; "DataBandHeader" keeps only its first two
    // capitals, "DB".
    QString capitals;
    for (QChar c : Name)
        if (c.isUpper()) capitals += c;
    return capitals.size() >= 2 ? capitals.left(2) : Name.left(2);
}

void DrawComponent(QPainter& P, const QString& Name)
{
    P.fillRect(2, 4, 20, 16, GlyphInk);
    P.fillRect(3, 5, 18, 14, QColor(0xE8, 0xF0, 0xFF));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(10);
    font.setBold(true);
    P.setFont(font);
    P.setPen(GlyphInk);
    // The label is centred in the light inner box, inside the dark one-pixel frame drawn first.
    P.drawText(QRect(3, 5, 18, 14), Qt::AlignCenter, Label(Name));
}

} // namespace

std::unique_ptr<TBitmap> ToolGlyphs()
{
    // Each strip built at the tool size takes its cell count from its enum's count.
    return GlyphStrip(ToolGlyphSize, tgCount, DrawTool);
}

std::unique_ptr<TBitmap> ManagerGlyphs()
{
    return GlyphStrip(ToolGlyphSize, mgCount, DrawManager);
}

std::unique_ptr<TBitmap> OrderGlyphs()
{
    return GlyphStrip(ToolGlyphSize, ogCount, DrawOrder);
}

std::unique_ptr<TBitmap> PaletteGlyphs(const QStringList& Names)
{
    return GlyphStrip(PaletteGlyphSize, int(Names.size()) + 1, [&](QPainter& P, int I) {
        if (I == 0)
            DrawArrow(P);
        else
            DrawComponent(P, Names.at(I - 1));
    });
}

} // namespace designer
