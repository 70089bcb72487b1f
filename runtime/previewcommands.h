#pragma once

// What the preview windows around a TQXPreview share: the five zoom
// presets and their radio items, the zoom steps, turning pages and the
// buttons that follow the page shown, and the texts and drawing of the
// page and zoom panels of their status bars.

#include "classlib/core/typinfo.h"
#include "classlib/graphics/gditypes.h"

#include <QString>

#include <optional>

namespace classlib {
class TComponent;
class TImageList;
class TMenuItem;
class TObject;
class TStatusBar;
class TStatusPanel;
class TToolButton;
}

namespace runtime {

class TCustomPreview;

inline constexpr int ZoomPresetCount = 5;
// 2.0, 1.5, 1.0, 0.75 and 0.5, in the menus' order.
extern const double ZoomPresets[ZoomPresetCount];
using TZoomPresetItems = classlib::TMenuItem* [ZoomPresetCount];

// The five presets under Parent as radio items "200%" .. "50%", named
// Prefix followed by the number, each clicking Click; 100% checked.
void AddZoomPresetItems(classlib::TComponent* Owner, classlib::TMenuItem* Parent, TZoomPresetItems& Items,
                        const QString& Prefix, const classlib::TMethod& Click);
// Checks exactly the item whose percentage is the zoom's, rounded.
void CheckZoomPresets(const TZoomPresetItems& Items, double Zoom);
// The preset of Sender when it is one of Items.
std::optional<double> ZoomPresetOf(const classlib::TObject* Sender, const TZoomPresetItems& Items);

// Zoom In: one and a half times, only while the factor is below 328, where
// a page stops being a page on screen; above it the zoom stays.
double ZoomedIn(double Zoom);
// Zoom Out: two thirds, with no lower limit.
double ZoomedOut(double Zoom);

// The page-turning commands of the Go menu and their tool buttons.
enum TPageTurn { ptFirst, ptPrevious, ptNext, ptLast };
void TurnPage(TCustomPreview& Preview, TPageTurn Turn);

struct TPageTurnButtons {
    classlib::TToolButton* First;
    classlib::TToolButton* Previous;
    classlib::TToolButton* Next;
    classlib::TToolButton* Last;
};

// On a page change: First and Previous can be pressed after the first
// page, Next and Last before the last; the page panel says which page of
// PageCount is shown. The menu's commands stay enabled.
void ShowPageChange(const TCustomPreview& Preview, int PageCount, const TPageTurnButtons& Buttons,
                    classlib::TStatusPanel& PagePanel);

// The zoom panel's text: the per cent, rounded, followed by "%".
QString ZoomStatusText(double Zoom);
// The page panel's text "n of count": n the current page from 1, 0 when
// there is no page.
QString PageStatusText(int CurrentPage, int PageCount);
// An owner-drawn panel: the image at its left edge, centred, the text
// 12 pixels right of that edge.
void DrawStatusPanel(classlib::TStatusBar& StatusBar, const classlib::TStatusPanel& Panel,
                     const classlib::TRect& Rect, const classlib::TImageList& Images, int Image);

} // namespace runtime
