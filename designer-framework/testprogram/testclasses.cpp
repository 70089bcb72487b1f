/*
 * Registers the test program's three classes with the class registry, their inspector pages and
 * property hints with the design registry, and a 24 x 24 glyph for each class under its name,
 * along with the arrow glyph for the Select button. Each glyph is drawn with QPainter on an image
 * filled with magenta, which is the transparent colour. The design registration happens once per
 * process, while the classes and glyphs are registered again on each call. PaletteClasses lists
 * the same classes in the order their buttons are made.
 */
#include "designer-framework/testprogram/testclasses.h"

#include "designer-framework/testprogram/shape.h"
#include "designer-framework/testprogram/timer.h"

#include "designer-framework/registry/designregistry.h"
#include "designer-framework/surface/controldesigner.h"

#include "classlib/controls/panel.h"
#include "classlib/core/classregistry.h"
#include "classlib/graphics/bitmapresource.h"

#include <QImage>
#include <QPainter>

namespace designer_framework::testprogram {

using namespace classlib;

namespace {

constexpr int GlyphSize = 24;

// The glyph's bottom-left pixel is the colour that stays transparent.
QImage BlankGlyph()
{
    // RGB32 has no alpha channel, so transparency comes only from the key colour left in the
    // corner.
    QImage image(GlyphSize, GlyphSize, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    return image;
}

QImage ArrowGlyph()
{
    QImage image = BlankGlyph();
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The pointer's outline in the 24-pixel grid, its tip at (7, 3) and its tail running down to
    // the right.
    const QPoint arrow[] = {{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}};
    p.drawPolygon(arrow, 7);
    return image;
}

QImage ShapeGlyph()
{
    QImage image = BlankGlyph();
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 6, 15, 11);
    return image;
}

QImage PanelGlyph()
{
    QImage image = BlankGlyph();
    QPainter p(&image);
    p.fillRect(3, 5, 18, 14, QColor(192, 192, 192));
    // White top and left edges with grey bottom and right ones give the raised-bevel look.
    p.setPen(Qt::white);
    p.drawLine(3, 5, 20, 5);
    p.drawLine(3, 5, 3, 18);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(4, 18, 20, 18);
    p.drawLine(20, 6, 20, 18);
    return image;
}

QImage TimerGlyph()
{
    QImage image = BlankGlyph();
    // No antialiasing: a blended edge would keep a trace of the
    // transparent colour.
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 224));
    // Clock face with both hands starting from the centre at (12, 12).
    p.drawEllipse(3, 3, 17, 17);
    p.drawLine(12, 12, 12, 6);
    p.drawLine(12, 12, 16, 14);
    return image;
}

// What the inspector shows of each class, and the hints of its rows.
void RegisterDesignClasses()
{
    const QString page = QStringLiteral("Standard");
    // Hints given a null class are not tied to one class; the bevel and Interval hints are given
    // their class.
    RegisterPropertyHint(QStringLiteral("Name"), nullptr, QStringLiteral("The name the component is known by"));
    RegisterPropertyHint(QStringLiteral("Left"), nullptr, QStringLiteral("Distance from the parent's left edge"));
    RegisterPropertyHint(QStringLiteral("Top"), nullptr, QStringLiteral("Distance from the parent's top edge"));
    RegisterPropertyHint(QStringLiteral("Width"), nullptr, QStringLiteral("Width in pixels"));
    RegisterPropertyHint(QStringLiteral("Height"), nullptr, QStringLiteral("Height in pixels"));
    RegisterPropertyHint(QStringLiteral("Tag"), nullptr, QStringLiteral("A number kept for the program's own use"));
    RegisterPropertyHint(QStringLiteral("BevelOuter"), &TPanel::StaticClass(),
                         QStringLiteral("The bevel round the panel's edge"));
    RegisterPropertyHint(QStringLiteral("BevelInner"), &TPanel::StaticClass(),
                         QStringLiteral("The bevel inside the outer one"));
    RegisterPropertyHint(QStringLiteral("BevelWidth"), &TPanel::StaticClass(),
                         QStringLiteral("Width of each bevel in pixels"));
    RegisterPropertyHint(QStringLiteral("Interval"), &TTimer::StaticClass(),
                         QStringLiteral("Milliseconds between two ticks"));
    const QStringList place{QStringLiteral("Name"), QStringLiteral("Left"), QStringLiteral("Top"),
                            QStringLiteral("Width"), QStringLiteral("Height")};
    // The first list is the All page's rows and the second the General page's rows, in the order
    // shown; TShape's General page is Name, Left, Top, Width and Height.
    RegisterDesignClass(page, QStringLiteral("TShape"), TShape::StaticClass(), place + QStringList{"Tag"}, place,
                        {QVariant()}, true);
    RegisterDesignClass(page, QStringLiteral("TPanel"), TPanel::StaticClass(),
                        place + QStringList{"BevelInner", "BevelOuter", "BevelWidth", "Tag"},
                        {"Name", "BevelOuter", "Width", "Height"}, {QVariant()}, true);
    RegisterDesignClass(page, QStringLiteral("TTimer"), TTimer::StaticClass(), {"Name", "Interval", "Tag"},
                        {"Name", "Interval"}, {QVariant()}, true);
    // The surface itself, shown when nothing on it is selected.
    RegisterDesignClass(page, QStringLiteral("TControlDesigner"), TControlDesigner::StaticClass(),
                        {"Name", "Width", "Height"}, {"Name"}, {QVariant()}, false);
}

} // namespace

void RegisterTestClasses()
{
    // Runs on each call, unlike the design registration below.
    RegisterClasses({&TShape::StaticClass(), &TPanel::StaticClass(), &TTimer::StaticClass()});
    // Registered once: an inspector showing rows keeps the entries it found.
    static const bool registered = (RegisterDesignClasses(), true);
    (void)registered;
    // Keys match what CreatePalette loads: ArrowGlyphName for Select, and each class's Name for
    // the others.
    RegisterBitmapResource(QString::fromLatin1(ArrowGlyphName), ArrowGlyph());
    RegisterBitmapResource(TShape::StaticClass().Name, ShapeGlyph());
    RegisterBitmapResource(TPanel::StaticClass().Name, PanelGlyph());
    RegisterBitmapResource(TTimer::StaticClass().Name, TimerGlyph());
}

QList<const TClassInfo*> PaletteClasses()
{
    // CreatePalette makes one button for each entry, in this order, after the Select button.
    return {&TShape::StaticClass(), &TPanel::StaticClass(), &TTimer::StaticClass()};
}

} // namespace designer_framework::testprogram
