/*
 * Builds the align/size palette entirely in code: two image lists of generated pictures, two tool
 * bars that share them, fifteen buttons made from two tables, and a popup menu. StaticClass
 * registers the fields and handlers by name, and the constructor looks the handlers up through
 * Handler, so every name passed to Handler must match one given to Method. Each button's image
 * index doubles as its command code, which ButtonCode reads back and btnClick hands to the
 * surface's AlignSize.
 */
#include "designer-framework/alignpalette/alignpalette.h"

#include "designer-framework/alignpalette/alignglyphs.h"
#include "designer-framework/inspector/inspectorwindow.h"
#include "designer-framework/surface/controldesigner.h"

#include "classlib/controls/imagelist.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/toolbar.h"
#include "classlib/core/classbuilder.h"
#include "classlib/graphics/font.h"

#include <span>

namespace designer_framework {

using namespace classlib;

namespace {

// ButtonCode returns this for anything that is not a palette button. It lies outside the valid
// codes 0..14.
constexpr quint8 NoButton = 255;

// Field is a member pointer, so a single table both creates each button and registers it under
// Name.
struct TButtonEntry {
    TToolButton* TfrmAlign::*Field;
    const char* Name;
    const char* Hint;
    int Code;
};

// In the order the buttons stand on their bars; the fifth wraps.
const TButtonEntry AlignButtons[] = {
    {&TfrmAlign::ToolButton1, "ToolButton1", "Align left edges", 0},
    {&TfrmAlign::ToolButton2, "ToolButton2", "Align horizontal centers", 1},
    {&TfrmAlign::ToolButton3, "ToolButton3", "Align horizontally in window", 2},
    {&TfrmAlign::ToolButton4, "ToolButton4", "Space eually, horizontally", 3},
    {&TfrmAlign::ToolButton5, "ToolButton5", "Align right edges", 4},
    {&TfrmAlign::ToolButton6, "ToolButton6", "Align tops", 5},
    {&TfrmAlign::ToolButton7, "ToolButton7", "Align vertical centers", 6},
    {&TfrmAlign::ToolButton8, "ToolButton8", "Align vertically in window", 7},
    {&TfrmAlign::ToolButton13, "ToolButton13", "Space eually, vertically", 8},
    {&TfrmAlign::ToolButton14, "ToolButton14", "Align bottoms", 9},
};

// These entries stand in bar order, not code order: the fourth button carries 14 and the fifth 13.
// The code, not the position, picks both the picture and the command.
const TButtonEntry SizeButtons[] = {
    {&TfrmAlign::ToolButton9, "ToolButton9", "Shrink to smallest, horizontally", 10},
    {&TfrmAlign::ToolButton10, "ToolButton10", "Grow to largest, horizontally", 11},
    {&TfrmAlign::ToolButton11, "ToolButton11", "Size equally", 12},
    {&TfrmAlign::ToolButton15, "ToolButton15", "Grow to largest, vertically", 14},
    {&TfrmAlign::ToolButton12, "ToolButton12", "Shrink to smallest, vertically", 13},
};

} // namespace

const TClassInfo& TfrmAlign::StaticClass()
{
    // The lambda runs once, on the first call, and every later call returns the same info.
    static const TClassInfo& info = [] () -> const TClassInfo& {
        TClassBuilder<TfrmAlign> builder("TfrmAlign");
        builder.Field("tbrAlign", &TfrmAlign::tbrAlign)
            .Field("tbrSize", &TfrmAlign::tbrSize)
            .Field("imlAlign", &TfrmAlign::imlAlign)
            .Field("imlHot", &TfrmAlign::imlHot)
            .Field("ppmInsp", &TfrmAlign::ppmInsp)
            .Field("pmiStayOnTop", &TfrmAlign::pmiStayOnTop)
            .Field("pmiHide", &TfrmAlign::pmiHide);
        // This registers all fifteen buttons under their table names, the same names
        // CreateComponents gives the buttons.
        for (std::span<const TButtonEntry> list : {std::span<const TButtonEntry>(AlignButtons), std::span<const TButtonEntry>(SizeButtons)})
            for (const TButtonEntry& entry : list) builder.Field(entry.Name, entry.Field);
        return builder.Method("btnClick", &TfrmAlign::btnClick)
            .Method("FormActivate", &TfrmAlign::FormActivate)
            .Method("pmiStayOnTopClick", &TfrmAlign::pmiStayOnTopClick)
            .Method("pmiHideClick", &TfrmAlign::pmiHideClick)
            .Build();
    }();
    return info;
}

TfrmAlign::TfrmAlign(TComponent* AOwner) : TAlignSizeForm(AOwner)
{
    SetName(QStringLiteral("frmAlign"));
    SetCaption(QStringLiteral("Align/Size"));
    SetBorderStyle(bsToolWindow);
    SetBorderIcons({biSystemMenu});
    SetFormStyle(fsStayOnTop);
    SetScaled(false);
    Font()->SetName(QStringLiteral("MS Sans Serif"));
    Font()->SetHeight(-11);
    // The form keeps its current position and takes a fixed size of 160 x 104.
    SetBounds(Left(), Top(), 160, 104);
    // Handler needs only the class info and this, so the handler can be bound before any component
    // exists.
    OnActivate = Handler(u"FormActivate");
    CreateComponents();
    InitForm();
}

TfrmAlign::~TfrmAlign()
{
    DoDestroy();
}

TMethod TfrmAlign::Handler(const char16_t* Name)
{
    return TMethod{StaticClass().FindMethod(Name), this};
}

void TfrmAlign::CreateComponents()
{
    // Each list cuts one strip into fifteen 24 x 24 pictures, and its fuchsia pixels become the
    // mask. The strip bitmap is destroyed once AddMasked returns.
    auto makeList = [this](const QString& Name, bool Hot) {
        auto* list = new TImageList(this);
        list->SetName(Name);
        list->SetWidth(AlignGlyphSize);
        list->SetHeight(AlignGlyphSize);
        list->AddMasked(AlignGlyphs(Hot).get(), clFuchsia);
        return list;
    };
    // Both lists must exist before makeBar runs, since makeBar hands both of them to each bar.
    imlAlign = makeList(QStringLiteral("imlAlign"), false);
    imlHot = makeList(QStringLiteral("imlHot"), true);

    auto makeBar = [this](const QString& Name) {
        auto* bar = new TToolBar(this);
        bar->SetName(Name);
        bar->SetParent(this);
        bar->SetButtonWidth(32);
        bar->SetButtonHeight(32);
        bar->SetEdgeBorders({});
        bar->SetImages(imlAlign);
        bar->SetHotImages(imlHot);
        bar->SetShowHint(true);
        return bar;
    };
    tbrAlign = makeBar(QStringLiteral("tbrAlign"));
    // The align bar sizes itself at the top, while the size bar keeps a fixed height of 36 at the
    // bottom.
    tbrAlign->SetAlign(alTop);
    tbrAlign->SetAutoSize(true);
    tbrSize = makeBar(QStringLiteral("tbrSize"));
    tbrSize->SetAlign(alBottom);
    tbrSize->SetHeight(36);

    // All buttons share one handler, and btnClick tells them apart by Sender alone.
    const TMethod click = Handler(u"btnClick");
    auto makeButtons = [&](TToolBar* Bar, std::span<const TButtonEntry> Entries) {
        for (const TButtonEntry& entry : Entries) {
            auto* button = new TToolButton(this);
            button->SetName(QString::fromLatin1(entry.Name));
            button->SetHint(QString::fromLatin1(entry.Hint));
            button->SetImageIndex(entry.Code);
            button->OnClick = click;
            button->SetToolBar(Bar);
            // This stores the button in the member the entry names, so after both calls
            // ToolButton1 to ToolButton15 are all set.
            this->*entry.Field = button;
        }
    };
    makeButtons(tbrAlign, AlignButtons);
    makeButtons(tbrSize, SizeButtons);
    // This must follow makeButtons, which is what sets ToolButton5.
    ToolButton5->SetWrap(true);

    ppmInsp = new TPopupMenu(this);
    ppmInsp->SetName(QStringLiteral("ppmInsp"));
    auto makeItem = [this](const QString& Name, const QString& Caption, const char16_t* OnClick) {
        auto* item = new TMenuItem(this);
        item->SetName(Name);
        item->SetCaption(Caption);
        item->OnClick = Handler(OnClick);
        ppmInsp->Add(item);
        return item;
    };
    pmiStayOnTop = makeItem(QStringLiteral("pmiStayOnTop"), QStringLiteral("&Stay on top"), u"pmiStayOnTopClick");
    // The item starts checked, matching the fsStayOnTop style set in the constructor.
    pmiStayOnTop->SetChecked(true);
    pmiHide = makeItem(QStringLiteral("pmiHide"), QStringLiteral("Hide"), u"pmiHideClick");
    SetPopupMenu(ppmInsp);
}

quint8 TfrmAlign::ButtonCode(const TControl* Button) const
{
    const auto* button = dynamic_cast<const TToolButton*>(Button);
    // Buttons on other bars, or on no bar, get NoButton even when their image index is in range.
    if (!button || !button->ToolBar()) return NoButton;
    if (button->ToolBar() != tbrAlign && button->ToolBar() != tbrSize) return NoButton;
    const int code = button->ImageIndex();
    // For example, index 12 gives 12, while index -1 or 15 gives 255.
    return code >= 0 && code < AlignGlyphCount ? quint8(code) : NoButton;
}

bool TfrmAlign::GetStayOnTop() const
{
    return pmiStayOnTop->Checked();
}

void TfrmAlign::SetStayOnTop(bool Value)
{
    // The change goes through the item's click, so pmiStayOnTopClick both flips the check and
    // applies it to the window.
    if (Value != GetStayOnTop()) pmiStayOnTop->Click();
}

void TfrmAlign::btnClick(TObject* Sender)
{
    // With no active surface, the click is ignored.
    if (!Surface()) return;
    // A Sender that is not a control becomes null here, which makes ButtonCode return 255, and
    // that value is still passed on.
    Surface()->AlignSize(ButtonCode(dynamic_cast<TControl*>(Sender)));
}

void TfrmAlign::FormActivate(TObject*)
{
    // Activating the palette restores it to its normal window state.
    SetWindowState(wsNormal);
}

void TfrmAlign::pmiStayOnTopClick(TObject*)
{
    // The check is flipped first, and the new state is then applied to the window.
    pmiStayOnTop->SetChecked(!pmiStayOnTop->Checked());
    ShowToolWindow(this, pmiStayOnTop->Checked());
}

// Hidden, not closed: the close query has no say in it.
void TfrmAlign::pmiHideClick(TObject*)
{
    Hide();
}

} // namespace designer_framework
