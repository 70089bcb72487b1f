/*
 * Shared helpers for the preview windows. Two tables, captions and factors, share the same index
 * order, so item i, caption i and factor i always match. Menu items are built from the tables,
 * found again by comparing Sender, and checked by comparing rounded per cents. Zoom steps, page
 * turning, enabling of the turn buttons, and the status panel texts and drawing complete the set.
 */
#include "runtime/previewcommands.h"

#include "runtime/custompreview.h"

#include "classlib/controls/imagelist.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/graphics/canvas.h"

#include <cmath>

using namespace classlib;

namespace runtime {

namespace {

constexpr double ZoomInLimit = 328;
const char* const PresetCaptions[ZoomPresetCount] = {"200%", "150%", "100%", "75%", "50%"};

// Halves to the even neighbour.
long PerCent(double Zoom)
{
    return long(std::nearbyint(Zoom * 100));
}

} // namespace

const double ZoomPresets[ZoomPresetCount] = {2.0, 1.5, 1.0, 0.75, 0.5};

void AddZoomPresetItems(TComponent* Owner, TMenuItem* Parent, TZoomPresetItems& Items, const QString& Prefix,
                        const TMethod& Click)
{
    for (int i = 0; i < ZoomPresetCount; ++i) {
        auto* item = new TMenuItem(Owner);
        const QString caption = QString::fromLatin1(PresetCaptions[i]);
        // chopped(1) drops the "%", so with Prefix "Zoom" the first item is named Zoom200.
        item->SetName(Prefix + caption.chopped(1));
        item->SetCaption(caption);
        item->SetRadioItem(true);
        item->OnClick = Click;
        Parent->Add(item);
        Items[i] = item;
    }
    // Index 2 is the 1.0 preset.
    Items[2]->SetChecked(true);
}

void CheckZoomPresets(const TZoomPresetItems& Items, double Zoom)
{
    // Whole per cents are compared, so a zoom that arrives at 1.0 through steps and is not exactly
    // 1.0 still checks the 100% item.
    const long percent = PerCent(Zoom);
    for (int i = 0; i < ZoomPresetCount; ++i) Items[i]->SetChecked(percent == PerCent(ZoomPresets[i]));
}

std::optional<double> ZoomPresetOf(const TObject* Sender, const TZoomPresetItems& Items)
{
    for (int i = 0; i < ZoomPresetCount; ++i)
        if (Sender == Items[i]) return ZoomPresets[i];
    return std::nullopt;
}

double ZoomedIn(double Zoom)
{
    // The factor is tested before it grows: 300 becomes 450, and then 450 stays. A result can
    // therefore reach just under 492.
    return Zoom < ZoomInLimit ? Zoom * 1.5 : Zoom;
}

double ZoomedOut(double Zoom)
{
    return Zoom / 1.5;
}

void TurnPage(TCustomPreview& Preview, TPageTurn Turn)
{
    switch (Turn) {
    case ptFirst: Preview.FirstLine(); break;
    case ptPrevious: Preview.PrevPage(); break;
    case ptNext: Preview.NextPage(); break;
    case ptLast: Preview.LastLine(); break;
    }
}

void ShowPageChange(const TCustomPreview& Preview, int PageCount, const TPageTurnButtons& Buttons,
                    TStatusPanel& PagePanel)
{
    const int current = Preview.CurrentPage();
    Buttons.First->SetEnabled(current > 0);
    Buttons.Previous->SetEnabled(current > 0);
    // With no pages, current is never below -1, so Next and Last are disabled.
    Buttons.Next->SetEnabled(current < PageCount - 1);
    Buttons.Last->SetEnabled(current < PageCount - 1);
    PagePanel.SetText(PageStatusText(current, PageCount));
}

QString ZoomStatusText(double Zoom)
{
    return QStringLiteral("%1%").arg(PerCent(Zoom));
}

QString PageStatusText(int CurrentPage, int PageCount)
{
    // Page index 0 of 3 pages shows as "1 of 3", and no pages shows as "0 of 0".
    return QStringLiteral("%1 of %2").arg(PageCount > 0 ? CurrentPage + 1 : 0).arg(PageCount);
}

void DrawStatusPanel(TStatusBar& StatusBar, const TStatusPanel& Panel, const TRect& Rect, const TImageList& Images,
                     int Image)
{
    TCanvas& canvas = *StatusBar.Canvas();
    // Subtracting 8 centres a 16-pixel picture on the panel's middle row.
    Images.Draw(canvas, Rect.Left, (Rect.Top + Rect.Bottom) / 2 - 8, Image);
    canvas.TextOut(Rect.Left + 12, Rect.Top + 1, Panel.Text());
}

} // namespace runtime
