// The palette and the form: a component that has no window of its own
// stands on the form as a button showing the palette's picture of its
// class, as it stands on the palette.

#include "ide/host/hostform.h"
#include "ide/host/mainwindow.h"

#include "classlib/controls/bitbtn.h"
#include "classlib/graphics/bitmap.h"
#include "classlib/tests/pictureprobe.h"
#include "classlib/tests/tempconfig.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace classlib;
using namespace idehost;

namespace {

QImage Shown(TControl* Control)
{
    return Control->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Palette, AReportDroppedOnTheFormShowsItsPalettePicture)
{
    test::TTempConfig config;
    THostMainWindow main(nullptr, QStringLiteral("no-package"));
    main.Show();
    auto* paletteButton = As<TBitBtn>(main.FindComponent(QStringLiteral("QXReportButton")));
    ASSERT_NE(paletteButton, nullptr);
    ASSERT_FALSE(paletteButton->Glyph()->Empty());
    const QImage picture = paletteButton->Glyph()->Image();
    // The palette shows it beside the class name.
    ASSERT_TRUE(test::FindPicture(Shown(paletteButton), picture));

    TComponent* report = main.Drop(QStringLiteral("TQXReport"));
    ASSERT_NE(report, nullptr);
    TControl* standIn = main.DesignForm()->ControlOfComponent(report);
    ASSERT_NE(standIn, nullptr);
    ASSERT_NE(standIn, static_cast<TControl*>(main.DesignForm()));
    // What the form shows where the component stands, as a person sees it.
    const QImage form = Shown(main.DesignForm());
    const QImage there = form.copy(standIn->Left(), standIn->Top(), standIn->Width(), standIn->Height());
    const auto found = test::FindPicture(there, picture);
    ASSERT_TRUE(found);
    // Centred on the button, and more than a few pixels of grey.
    EXPECT_EQ(found->At, QPoint((standIn->Width() - picture.width()) / 2, (standIn->Height() - picture.height()) / 2));
    EXPECT_GT(found->Pixels, 150);

    // The preview has a window of its own: it shows itself, no picture.
    TComponent* preview = main.Drop(QStringLiteral("TQXPreview"));
    EXPECT_EQ(main.DesignForm()->ControlOfComponent(preview), preview);
}

} // namespace
