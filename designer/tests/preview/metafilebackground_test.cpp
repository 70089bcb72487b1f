// A page whose background is a metafile that clips past any device: the
// designer shows it, the preview plays it and printing writes it to PDF,
// for each way a picture background is laid.

#include "designer/preview/previewwindow.h"
#include "designer/tests/designfixture.h"
#include "designer/tests/elements/elementtest.h"
#include "designer/tests/foreignpage.h"
#include "classlib/tests/graphics/picturesamples.h"

#include "runtime/band.h"
#include "runtime/report.h"

#include "classlib/controls/menus.h"
#include "classlib/controls/modalresponder.h"
#include "classlib/graphics/metafile.h"
#include "classlib/graphics/picture.h"
#include "classlib/system/printers.h"

#include <QFileInfo>

namespace designer::tests {
namespace {

using namespace classlib;

// Parameterised fixture: each instance reads its background picture style through GetParam from
// the three values listed at the end.
class MetafileBackgroundTest : public DesignerTest, public testing::WithParamInterface<runtime::TBgPictureStyle> {};

TEST_P(MetafileBackgroundTest, OpensPreviewsAndPrints)
{
    TMetafile metafile;
    // The metafile's data is loaded before the picture takes it, so the page's background already
    // holds the clipping sample when it is set.
    metafile.SetData(picturesamples::ClipPastTheDevicePage());
    TPicture picture;
    picture.SetGraphic(&metafile);
    TForeignPage page;
    page.Background()->Style = runtime::bsPicture;
    page.Background()->PictureStyle = GetParam();
    page.Background()->SetPicture(&picture);
    // A band 1000 high gives the page something to print, so the preview builds one page instead
    // of none.
    auto* band = new runtime::TQXBand(&page);
    band->SetName(QStringLiteral("Band1"));
    band->SetQXHeight(1000);
    OpenForeign(page);
    // The designer's page window has to render the background to a non-null image before preview
    // and print are tried.
    EXPECT_FALSE(Grab(*PageWindow).isNull());

    const QString output = TempFile(QStringLiteral("background.pdf"));
    // SetPrinter hands back the printer it replaces, which is kept in old; the fresh one takes the
    // PDF output.
    std::unique_ptr<TPrinter> old(SetPrinter(new TPrinter));
    {
        // The preview lives only inside this block, so it is gone before the previous printer
        // comes back.
        TfrmPreview preview(nullptr);
        preview.Show();
        preview.mmiRefresh->Click();
        EXPECT_EQ(preview.QXReport->PageCount(), 1);
        EXPECT_FALSE(preview.Widget()->grab().isNull());
        // The script answers the print dialog with pages 0 to 0 and the output file; Unexpected
        // must stay zero afterwards.
        TModalScript script;
        script.ConfirmPrint(0, 0, output);
        preview.PrintReport();
        EXPECT_EQ(script.Unexpected(), 0);
    }
    // Putting the old printer back returns the test's own one, which is deleted here.
    delete SetPrinter(old.release());
    EXPECT_GT(QFileInfo(output).size(), 0);
}

// Three styles give three instances of the test.
INSTANTIATE_TEST_SUITE_P(Styles, MetafileBackgroundTest,
                         testing::Values(runtime::bpsNone, runtime::bpsStretch, runtime::bpsCenter));

} // namespace
} // namespace designer::tests
