// The preview window's menus, tool bar, status bar and preview control,
// built as its stored form holds them.

#include "designer/preview/previewwindow.h"

#include "designer/controls/menutable.h"
#include "designer/controls/statusbars.h"

#include "runtime/glyphs.h"
#include "runtime/preview.h"
#include "runtime/previewcommands.h"
#include "runtime/previewtoolbuttons.h"

#include "classlib/controls/imagelist.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/statusbar.h"
#include "classlib/controls/toolbar.h"
#include "classlib/controls/toolbuttontable.h"

namespace designer {

using namespace classlib;

// Builds the main menu bar, then the zoom popup and the bar popup. Every handler name passed here
// must be one that StaticClass registers, since Handler looks each one up there.
void TfrmPreview::CreateMenus()
{
    const auto handler = [this](const char16_t* Name) { return Handler(Name); };
    // Each entry gives the item's name, the member field that receives the new item, its caption,
    // a shortcut text and its click handler's name; add passes the list to AddMenuItems under the
    // given parent.
    auto add = [this, &handler](TMenuItem* Parent, std::initializer_list<TMenuEntry<TfrmPreview>> Entries) {
        AddMenuItems(this, Parent, Entries, handler);
    };

    mnuPreview = new TMainMenu(this);
    mnuPreview->SetName(QStringLiteral("mnuPreview"));
    // Creates a top-level item, stores it through the field reference and appends it, so the call
    // order here is the bar's order: Preview, View, Go.
    auto top = [this](TMenuItem*& Field, const char* Name, const char* Caption) {
        Field = new TMenuItem(this);
        Field->SetName(QString::fromLatin1(Name));
        Field->SetCaption(QString::fromLatin1(Caption));
        mnuPreview->Add(Field);
    };
    top(mmiPreview, "mmiPreview", "&Preview");
    top(mmiView, "mmiView", "&View");
    // Clicking View runs MenuPopup, which calls ResetInterface, so the checks follow the current
    // zoom, bars and monochrome state each time View is clicked.
    mmiView->OnClick = Handler(u"MenuPopup");
    top(mmiGo, "mmiGo", "&Go");
    add(mmiPreview, {{"mmiRefresh", &TfrmPreview::mmiRefresh, "Refresh", "F5", 0, "", u"mmiRefreshClick"},
                     {"mmiPrint", &TfrmPreview::mmiPrint, "&Print...", "", 0, "", u"mmiPrintClick"},
                     {"mmiClose", &TfrmPreview::mmiClose, "Close", "Alt+F4", 0, "", u"mmiCloseClick"}});
    add(mmiView, {{"mmiZoom", &TfrmPreview::mmiZoom, "&Zoom", "", 0, "", u"MenuPopup"},
                  {"mmiMonochrome", &TfrmPreview::mmiMonochrome, "&Monochrome", "", 0, "", u"mmiMonochromeClick"},
                  {"mmiToolbar", &TfrmPreview::mmiToolbar, "Toolbar", "", 0, "", u"ToggleToolbar"},
                  {"mmiStatusBar", &TfrmPreview::mmiStatusBar, "Status Bar", "", 0, "", u"ToggleStatusBar"}});
    mmiMonochrome->SetEnabled(false);
    // mmiZoom only exists once the View list above has been added, so its items must come after
    // it. The "-" entry has no field and no handler and sits between In/Out and the presets.
    add(mmiZoom, {{"mmiZoomIn", &TfrmPreview::mmiZoomIn, "&In", "", 0, "", u"mmiZoomInClick"},
                  {"mmiZoomOut", &TfrmPreview::mmiZoomOut, "&Out", "", 0, "", u"mmiZoomOutClick"},
                  {"", nullptr, "-"}});
    // The presets go into mmiZoomPerCent, and mmiZoomPerCentClick later finds the clicked preset
    // by matching the sender against this same set.
    runtime::AddZoomPresetItems(this, mmiZoom, mmiZoomPerCent, QStringLiteral("mmiZoom"),
                                Handler(u"mmiZoomPerCentClick"));
    add(mmiGo, {{"mmiFirst", &TfrmPreview::mmiFirst, "&First page", "Home", 0, "", u"mmiFirstClick"},
                {"mmiPrevious", &TfrmPreview::mmiPrevious, "&Previous page", "PgUp", 0, "", u"mmiPreviousClick"},
                {"mmiNext", &TfrmPreview::mmiNext, "&Next page", "PgDn", 0, "", u"mmiNextClick"},
                {"mmiLast", &TfrmPreview::mmiLast, "&Last page", "End", 0, "", u"mmiLastClick"}});
    SetMenu(mnuPreview);

    // The zoom popup gets its own preset set, pmiZoomPerCent, which ResetInterface keeps checked;
    // its OnPopup refreshes the checks before the popup shows.
    mnuZoom = new TPopupMenu(this);
    mnuZoom->SetName(QStringLiteral("mnuZoom"));
    mnuZoom->OnPopup = Handler(u"MenuPopup");
    runtime::AddZoomPresetItems(this, mnuZoom->Root(), pmiZoomPerCent, QStringLiteral("pmiZoom"),
                                Handler(u"pmiZoomPerCentClick"));

    mnuToolbars = new TPopupMenu(this);
    mnuToolbars->SetName(QStringLiteral("mnuToolbars"));
    mnuToolbars->OnPopup = Handler(u"MenuPopup");
    // Hide uses the same handler as Close, and FormClose turns any close into hiding.
    add(mnuToolbars->Root(), {{"pmiToolbar", &TfrmPreview::pmiToolbar, "Toolbar", "", 0, "", u"ToggleToolbar"},
                              {"pmiStatusBar", &TfrmPreview::pmiStatusBar, "Status Bar", "", 0, "", u"ToggleStatusBar"},
                              {"pmiStayOnTop", &TfrmPreview::pmiStayOnTop, "&Stay on top", "", 0, "", u"pmiStayOnTopClick"},
                              {"pmiHide", &TfrmPreview::pmiHide, "Hide", "", 0, "", u"mmiCloseClick"}});
    SetPopupMenu(mnuToolbars);
}

// Runs after CreateMenus and after the constructor has made imlToolbar and QXReport. The refresh
// button is tied to mmiRefresh, and the preview control shows QXReport.
void TfrmPreview::CreateBars()
{
    tbrPreview = new TToolBar(this);
    tbrPreview->SetName(QStringLiteral("tbrPreview"));
    tbrPreview->SetParent(this);
    tbrPreview->SetAlign(alTop);
    tbrPreview->SetFlat(true);
    tbrPreview->SetAutoSize(true);
    tbrPreview->SetShowHint(true);
    tbrPreview->SetImages(imlToolbar);
    // The refresh button is stored in tbnRefresh, which SetOutOfDate later swaps between the
    // pgRefresh and pgRefreshStale glyphs.
    AddToolButtons<TfrmPreview>(this, tbrPreview, {
        {&TfrmPreview::tbnRefresh, "tbnRefresh", runtime::pgRefresh, "Refresh|Redraws the contents of pages", &TfrmPreview::mmiRefresh},
        {nullptr, "", -1, "", nullptr},
    });
    runtime::AddPreviewToolButtons(this);

    // Panel 1 is the one that prvPreviewPageChanged fills, and panel 2 takes the zoom text from
    // ResetInterface; resizing goes to sbrBottomResize.
    sbrBottom = MakeStatusBar(this, 50, {80, 70}, Handler(u"sbrBottomDrawPanel"), Handler(u"sbrBottomResize"));

    prvPreview = new runtime::TQXPreview(this);
    prvPreview->SetName(QStringLiteral("prvPreview"));
    prvPreview->SetParent(this);
    prvPreview->SetAlign(alClient);
    prvPreview->SetBorderStyle(bsSingle);
    prvPreview->SetReport(QXReport);
    prvPreview->SetZoom(1.0);
    prvPreview->SetColumns(1);
    prvPreview->SetRows(1);
    prvPreview->SetShowPageHint(true);
    prvPreview->SetPageCursor(crDefault);
    prvPreview->SetPreviewStyle(runtime::psZoom);
    prvPreview->OnPageChanged = Handler(u"prvPreviewPageChanged");
    // Called once by hand so the page panel and page-turn buttons show the starting state before
    // any page change arrives; sbrBottom must already exist.
    prvPreviewPageChanged(prvPreview);
}

void TfrmPreview::sbrBottomResize(TObject* Sender)
{
    // Also while the bar is being placed, before the form holds it.
    if (auto* bar = dynamic_cast<TStatusBar*>(Sender)) GiveFirstPanelTheRest(bar);
}

void TfrmPreview::sbrBottomDrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, TRect Rect)
{
    // Panel 1 gets the page glyph, and every other panel drawn here gets the zoom glyph, so panel
    // 2 gets pgZoom.
    runtime::DrawStatusPanel(*StatusBar, *Panel, Rect, *imlToolbar,
                             Panel->Index() == 1 ? runtime::pgPage : runtime::pgZoom);
}

} // namespace designer
