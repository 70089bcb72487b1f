#pragma once

// The tool-button row that every preview window around a TQXPreview holds,
// from Print to Zoom Out, with the runtime's pictures: a form F names its
// bar, buttons, commands and zoom menu as the stored preview forms do.

#include "runtime/glyphs.h"
#include "runtime/previewcommands.h"

#include "classlib/controls/toolbuttontable.h"

namespace runtime {

// Appends the row to F's tbrPreview; the zoom buttons drop mnuZoom down.
template <class F>
void AddPreviewToolButtons(F* Form)
{
    classlib::AddToolButtons<F>(Form, Form->tbrPreview, {
        {&F::tbnPrint, "tbnPrint", pgPrint, "Print|Prints report pages", &F::mmiPrint},
        {nullptr, "", -1, "", nullptr},
        {&F::tbnFirst, "tbnFirst", pgFirst, "First|Turns to the first page", &F::mmiFirst},
        {&F::tbnPrevious, "tbnPrevious", pgPrevious, "Previous|Turns to the previous page", &F::mmiPrevious},
        {&F::tbnNext, "tbnNext", pgNext, "Next|Turns to the next page", &F::mmiNext},
        {&F::tbnLast, "tbnLast", pgLast, "Last|Turns to the last page", &F::mmiLast},
        {nullptr, "", -1, "", nullptr},
        {&F::tbnZoomIn, "tbnZoomIn", pgZoomIn, "Scales the page view in", &F::mmiZoomIn},
        {&F::tbnZoomOut, "tbnZoomOut", pgZoomOut, "Scales the page view out", &F::mmiZoomOut},
    });
    for (classlib::TToolButton* button : {Form->tbnZoomIn, Form->tbnZoomOut}) {
        button->SetStyle(classlib::tbsDropDown);
        button->SetDropdownMenu(Form->mnuZoom);
    }
}

// The buttons that follow the page shown.
template <class F>
TPageTurnButtons PageTurnButtons(const F& Form)
{
    return {Form.tbnFirst, Form.tbnPrevious, Form.tbnNext, Form.tbnLast};
}

} // namespace runtime
