#pragma once

// What every preview window around a TQXPreview must show alike, read as a
// person reads it: the picture on each tool button, and the page shown and
// the buttons that can be pressed while turning pages with the mouse. A
// window type F names its parts as the stored preview forms do.

#include "runtime/glyphs.h"

#include "classlib/controls/menus.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/graphics/bitmap.h"
#include "classlib/tests/pictureprobe.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace runtime::tests {

// The picture of the preview strip that the button shows: the largest one
// whose every pixel is on its face (Previous lies inside First), -1 for
// none.
inline int ShownPreviewGlyph(classlib::TToolButton* Button)
{
    const QImage face = Button->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage strip = PreviewGlyphs()->Image().convertToFormat(QImage::Format_RGB32);
    int shown = -1;
    int most = 0;
    for (int glyph = 0; glyph < pgCount; ++glyph) {
        const QImage cell = strip.copy(glyph * PreviewGlyphSize, 0, PreviewGlyphSize, PreviewGlyphSize);
        if (const auto found = classlib::test::FindPicture(face, cell); found && found->Pixels > most) {
            most = found->Pixels;
            shown = glyph;
        }
    }
    return shown;
}

// Every button of the row shows its own picture of the runtime's strip.
template <class F>
void ExpectPreviewButtonPictures(F& Window)
{
    const struct {
        classlib::TToolButton* Button;
        int Glyph;
    } buttons[] = {{Window.tbnPrint, pgPrint},       {Window.tbnFirst, pgFirst},   {Window.tbnPrevious, pgPrevious},
                   {Window.tbnNext, pgNext},         {Window.tbnLast, pgLast},     {Window.tbnZoomIn, pgZoomIn},
                   {Window.tbnZoomOut, pgZoomOut}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Button->Name().toStdString());
        // A disabled button shows its picture embossed.
        const bool enabled = b.Button->Enabled();
        b.Button->SetEnabled(true);
        EXPECT_EQ(ShownPreviewGlyph(b.Button), b.Glyph);
        b.Button->SetEnabled(enabled);
    }
}

// The page panel's text, then "FPNL" for First, Previous, Next and Last
// enabled, "-" for each one disabled.
template <class F>
QString PageAndButtons(const F& Window)
{
    QString s = Window.sbrBottom->Panels()->Items(1)->Text() + QLatin1Char(' ');
    for (auto [button, letter] : {std::pair{Window.tbnFirst, 'F'}, std::pair{Window.tbnPrevious, 'P'},
                                  std::pair{Window.tbnNext, 'N'}, std::pair{Window.tbnLast, 'L'}})
        s += button->Enabled() ? QLatin1Char(letter) : QLatin1Char('-');
    return s;
}

// Turns the pages of a two-page report with the mouse on the tool buttons
// and the Go menu's commands, reading the page and the buttons after each.
template <class F>
void ExpectTwoPageWalk(F& Window)
{
    const auto press = [](classlib::TToolButton* Button) {
        // On the face, left of a drop-down arrow.
        QTest::mouseClick(Button->Widget(), Qt::LeftButton, {}, QPoint(6, Button->Height() / 2));
    };
    EXPECT_EQ(PageAndButtons(Window), QStringLiteral("1 of 2 --NL"));
    const struct {
        const char* Step;
        classlib::TToolButton* Button;
        classlib::TMenuItem* Command;
        const char* Shown;
    } steps[] = {
        {"Next", Window.tbnNext, nullptr, "2 of 2 FP--"},
        {"Next on the last page", nullptr, Window.mmiNext, "2 of 2 FP--"},
        {"Previous", Window.tbnPrevious, nullptr, "1 of 2 --NL"},
        {"Previous on the first page", nullptr, Window.mmiPrevious, "1 of 2 --NL"},
        {"Last", Window.tbnLast, nullptr, "2 of 2 FP--"},
        {"First", Window.tbnFirst, nullptr, "1 of 2 --NL"},
        {"Last from the menu", nullptr, Window.mmiLast, "2 of 2 FP--"},
        {"First from the menu", nullptr, Window.mmiFirst, "1 of 2 --NL"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Step);
        if (s.Button)
            press(s.Button);
        else
            s.Command->Click();
        EXPECT_EQ(PageAndButtons(Window), QString::fromLatin1(s.Shown));
        EXPECT_EQ(Window.prvPreview->CurrentPage(), s.Shown[0] - '1');
    }
}

} // namespace runtime::tests
