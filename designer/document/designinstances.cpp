/*
 * Holds the designer-wide instances: the document, the page and paper designers, the paper and
 * page windows, the host, the preview, the manager and the inspector. CreateDesignInstances builds
 * the document, both designers and the paper window once and shows the paper in the host.
 * FreeDesignInstances unbinds the windows from the designers before deleting anything, and then
 * resets every pointer to null.
 */
#include "designer/document/designinstances.h"

#include "designer/document/document.h"
#include "designer/document/page.h"
#include "designer/document/pagedesigner.h"
#include "designer/document/paper.h"
#include "designer/preview/previewwindow.h"
#include "designer/manager/reportmanager.h"

#include "designer-framework/inspector/inspectorform.h"

#include "classlib/controls/form.h"

namespace designer {

TReportDescriptor* Document = nullptr;
TQXDesigner* PageDesigner = nullptr;
TPaperDesigner* PaperDesigner = nullptr;
TQXPaper* PaperWindow = nullptr;
TQXPage* PageWindow = nullptr;
classlib::TWinControl* PaperHost = nullptr;
TfrmPreview* Preview = nullptr;
TfrmPages* Manager = nullptr;
designer_framework::TInspectorForm* Inspector = nullptr;

namespace {
classlib::TComponent* Owner = nullptr;
}

classlib::TComponent* InstanceOwner()
{
    return Owner;
}

void CreateDesignInstances(classlib::TComponent* AOwner, classlib::TWinControl* Host,
                           designer_framework::TInspectorForm* InspectorForm)
{
    // A second call while a document exists changes nothing, even if its owner, host or inspector
    // differ.
    if (Document) return;
    Owner = AOwner;
    PaperHost = Host;
    Inspector = InspectorForm;
    Document = new TReportDescriptor(AOwner);
    PageDesigner = new TQXDesigner(InspectorForm);
    PaperDesigner = new TPaperDesigner(InspectorForm);
    PaperWindow = new TQXPaper(AOwner);
    // With no host the paper window is left without a parent widget.
    if (Host) PaperWindow->SetParentWidget(Host->Widget());
    PaperWindow->SetInspector(PaperDesigner);
    PaperWindow->Show();
}

void FreeDesignInstances()
{
    // The windows let go of the designers, which outlive them.
    if (PageWindow) {
        // The page is cut from its designer and from the paper first, so neither keeps a pointer
        // to a deleted window.
        PageWindow->SetDesigner(nullptr);
        if (PaperWindow) PaperWindow->SetPage(nullptr);
        delete PageWindow;
        PageWindow = nullptr;
    }
    if (PaperWindow) {
        PaperWindow->SetDesigner(nullptr);
        delete PaperWindow;
        PaperWindow = nullptr;
    }
    // The designers are deleted only after every window has let go of them.
    delete PageDesigner;
    PageDesigner = nullptr;
    delete PaperDesigner;
    PaperDesigner = nullptr;
    delete Manager;
    Manager = nullptr;
    delete Preview;
    Preview = nullptr;
    delete Document;
    Document = nullptr;
    PaperHost = nullptr;
    Inspector = nullptr;
    // With every pointer null, CreateDesignInstances can build a fresh set.
    Owner = nullptr;
}

void ShowInspector()
{
    // Nothing happens before CreateDesignInstances has been given an inspector form.
    if (!Inspector) return;
    // Shown, it is the active window, and its editor has the keys.
    Inspector->Show();
}

} // namespace designer
