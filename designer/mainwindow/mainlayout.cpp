// The paper and page centred in their scroll box, the rulers that follow
// them, the rulers' marker lines, the status bar and its hint panel.

#include "designer/mainwindow/mainwindow.h"

#include "designer/document/designinstances.h"
#include "designer/document/designstate.h"
#include "designer/mainwindow/mainglyphs.h"
#include "designer/controls/marker.h"
#include "designer/document/page.h"
#include "designer/document/pagedesigner.h"
#include "designer/document/paper.h"
#include "designer/manager/reportmanager.h"
#include "designer/controls/ruler.h"
#include "designer/controls/statusbars.h"
#include "designer/preview/previewwindow.h"

#include "designer-framework/alignpalette/alignpalette.h"
#include "designer-framework/inspector/inspectorwindow.h"

#include "classlib/controls/application.h"
#include "classlib/controls/hints.h"
#include "classlib/controls/imagelist.h"
#include "classlib/controls/placebeside.h"
#include "classlib/controls/screen.h"
#include "classlib/controls/scrollbox.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/xoroverlay.h"
#include "classlib/graphics/canvas.h"

#include <QCursor>

#include <algorithm>

namespace designer {

using namespace classlib;

// Re-applies the zoom (1.0 replaces a zero or negative one) and refreshes the zoom display, then
// centres the paper in sbrPaper's client area, measured from TopLeftMarker. The page sits inside
// the paper, offset by its margins. BottomRightMarker goes to the paper's far corner, so the
// scroll box's extent reaches past the paper. The rulers are realigned last. PaperChange and
// sbrPaperResize both come here.
void TfrmMain::PaperLayout()
{
    // Nothing can be laid out while the form is being destroyed, or before FormShow has made the
    // design instances.
    if (FDestroying || !PageDesigner) return;
    // The page designer clamps the zoom against the page now shown.
    PageDesigner->SetZoom(PageDesigner->GetZoom() > 0 ? PageDesigner->GetZoom() : 1.0);
    UpdateZoom();
    if (PageWindow && PaperWindow) {
        const int w = PaperWindow->Width();
        const int h = PaperWindow->Height();
        const int mx = TopLeftMarker->Left();
        const int my = TopLeftMarker->Top();
        // For example, with client width 800, paper width 600 and mx 0, x = max(100, 5) = 100.
        // With a client narrower than the paper, say 500, x = max(-50, 5) = 5: the paper starts 5
        // pixels past the marker, and the box scrolls.
        const int x = std::max(mx + (sbrPaper->ClientWidth() - w) / 2, mx + 5);
        const int y = std::max(my + (sbrPaper->ClientHeight() - h) / 2, my + 5);
        // The page keeps its own size. Only its origin moves: margin 0 is added to x and margin 1
        // to y.
        PageWindow->SetBounds(x + PaperWindow->MarginPixels(0), y + PaperWindow->MarginPixels(1),
                              PageWindow->Width(), PageWindow->Height());
        PaperWindow->SetBounds(x, y, w, h);
        // The marker's top-left lands on the paper's bottom-right corner, so the marker keeps the
        // scrollable area at least as large as the paper.
        BottomRightMarker->SetBounds(x + w, y + h, BottomRightMarker->Width(), BottomRightMarker->Height());
        // The report manager is given the paper's size in pixels.
        if (Manager) Manager->SetDesignProportions(w, h);
    }
    UpdateRulers();
}

void TfrmMain::PlaceToolWindows()
{
    PlaceBeside(*this, {FInspector, FAlign, Preview, Manager});
}

// Each ruler gets the same screen points converted into its own client coordinates. The top ruler
// takes X and the left ruler takes Y. Slot 1 is the paper's start and slot 2 the far corner
// marker. Slots 4 and 5 are the page's start and end, and they keep their old values when there is
// no page window.
void TfrmMain::UpdateRulers()
{
    if (!PaperWindow) return;
    // Screen coordinates are the common frame, because the rulers lie outside the scrolling
    // content while the paper and markers move inside it.
    const TPoint paper = PaperWindow->ClientToScreen(TPoint{0, 0});
    const TPoint corner = BottomRightMarker->ClientToScreen(TPoint{0, 0});
    for (TQXRuler* ruler : {TopRuler, LeftRuler}) {
        const bool across = ruler == TopRuler;
        auto along = [&](const TPoint& Screen) {
            const TPoint p = ruler->ScreenToClient(Screen);
            return across ? p.X : p.Y;
        };
        ruler->SetValue(1, along(paper));
        ruler->SetValue(2, along(corner));
        if (PageWindow) {
            const int start = along(PageWindow->ClientToScreen(TPoint{0, 0}));
            ruler->SetValue(4, start);
            ruler->SetValue(5, start + (across ? PageWindow->Width() : PageWindow->Height()));
        }
        // Pixels per 5 mm.
        if (Scale > 0) ruler->SetStep(Scale * 500);
    }
}

void TfrmMain::PaperChange(TObject*)
{
    PaperLayout();
}

void TfrmMain::sbrPaperResize(TObject*)
{
    PaperLayout();
}

// The constructor hooks this only to TopLeftMarker's OnMove. When that marker shifts, for instance
// on scrolling, the rulers follow.
void TfrmMain::MarkerMove(TObject*)
{
    UpdateRulers();
}

// Position is in the ruler's client coordinates. It is turned into a screen position, and the line
// spans the whole visible client area of sbrPaper, clipped to it. The top ruler gives a vertical
// line and the left ruler a horizontal one.
void TfrmMain::RulerMarker(TObject* Sender, int Position)
{
    // Drawing the same line twice takes it away again.
    auto* ruler = dynamic_cast<TQXRuler*>(Sender);
    if (!ruler) return;
    const TPoint origin = sbrPaper->ClientToScreen(TPoint{0, 0});
    const TRect area{origin.X, origin.Y, origin.X + sbrPaper->ClientWidth(), origin.Y + sbrPaper->ClientHeight()};
    // Without an overlay, no line is drawn.
    TXorOverlay* overlay = TXorOverlay::Of(this);
    if (!overlay) return;
    // Light grey: it shows over the white page and the grey around it.
    const TColor grey = TColor(12632256);
    if (ruler == TopRuler) {
        const int x = ruler->ClientToScreen(TPoint{Position, 0}).X;
        overlay->Line(TPoint{x, area.Top}, TPoint{x, area.Bottom}, area, grey);
    } else {
        const int y = ruler->ClientToScreen(TPoint{0, Position}).Y;
        overlay->Line(TPoint{area.Left, y}, TPoint{area.Right, y}, area, grey);
    }
}

void TfrmMain::sbrBottomResize(TObject* Sender)
{
    // Also while the bar is being placed, before the form holds it.
    if (auto* bar = dynamic_cast<TStatusBar*>(Sender)) GiveFirstPanelTheRest(bar);
}

void TfrmMain::sbrBottomDrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, TRect Rect)
{
    // Panel 1 gets the page picture and every other drawn panel the zoom picture. The 16-pixel
    // glyph is centred on the panel's middle, which is why 8 is subtracted.
    const int image = Panel->Index() == 1 ? tgPage : tgZoom;
    TCanvas& canvas = *StatusBar->Canvas();
    imlToolbar->Draw(canvas, Rect.Left, (Rect.Top + Rect.Bottom) / 2 - 8, image);
    canvas.TextOut(Rect.Left + 12, Rect.Top + 1, Panel->Text());
}

// The form owning the control under the mouse counts, or the active form when no control is found.
// The long part of the application hint goes into the first panel of the active form's sbrBottom.
// That panel is cleared when the mouse is over some other form.
void TfrmMain::ApplicationHint(TObject*)
{
    const TPoint cursor{QCursor::pos().x(), QCursor::pos().y()};
    TWinControl* under = FindVCLWindow(cursor);
    TForm* active = Screen()->ActiveForm();
    TForm* form = under ? GetParentForm(under) : active;
    if (!form || !active) return;
    // The bar of the active form; it is looked up each time, so a freed
    // form leaves nothing behind.
    auto* bar = dynamic_cast<TStatusBar*>(active->FindComponent(QStringLiteral("sbrBottom")));
    // A form with no such bar, or a bar without panels, is left alone.
    if (!bar || bar->Panels()->Count() == 0) return;
    bar->Panels()->Items(0)->SetText(form == active ? GetLongHint(Application()->Hint()) : QString());
}

} // namespace designer
