/*
 * Builds the Run window: a status bar docked at the bottom and a preview filling the rest, bound
 * to the caller's report. The preview's page-change event is looked up by name in the class's
 * registered method table and calls PreviewPageChanged. The constructor also calls it once, so the
 * panels show the page status before any page change happens.
 */
#include "ide/host/runwindow.h"

#include "runtime/preview.h"
#include "runtime/previewcommands.h"
#include "runtime/report.h"

#include "classlib/controls/statusbar.h"
#include "classlib/core/classbuilder.h"

using namespace classlib;

namespace idehost {

const TClassInfo& TRunWindow::StaticClass()
{
    // The builder runs once; the name registered here must match the one the constructor passes to
    // FindMethod.
    static const TClassInfo& info = TClassBuilder<TRunWindow>("TRunWindow")
        .Method("PreviewPageChanged", &TRunWindow::PreviewPageChanged)
        .Build();
    return info;
}

TRunWindow::TRunWindow(TComponent* AOwner, runtime::TQXReport* Report) : TForm(AOwner), FReport(Report)
{
    SetName("RunWindow");
    SetCaption(QStringLiteral("Run - ") + Report->Name());
    SetBounds(60, 60, 520, 600);
    FStatus = new TStatusBar(this);
    FStatus->SetName("RunStatus");
    FStatus->Panels()->Add()->SetWidth(90);
    FStatus->Panels()->Add();
    FStatus->SetParent(this);
    FStatus->SetAlign(alBottom);
    FPreview = new runtime::TQXPreview(this);
    FPreview->SetName("RunPreview");
    FPreview->SetParent(this);
    FPreview->SetAlign(alClient);
    FPreview->SetReport(Report);
    FPreview->OnPageChanged = TMethod{StaticClass().FindMethod(u"PreviewPageChanged"), this};
    PreviewPageChanged(FPreview);
}

void TRunWindow::PreviewPageChanged(TObject*)
{
    const int count = FReport->PageCount();
    FStatus->Panels()->Items(0)->SetText(runtime::PageStatusText(FPreview->CurrentPage(), count));
    // The second panel is cleared whenever the report has pages, so the notice shows only for a
    // count of zero.
    FStatus->Panels()->Items(1)->SetText(count == 0 ? QStringLiteral("The report made no pages") : QString());
}

} // namespace idehost
