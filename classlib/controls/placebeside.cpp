#include "classlib/controls/placebeside.h"

#include "classlib/controls/form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace classlib {

namespace {

// The screen row below the owner's menu and the bars along its top.
int BelowBars(const TForm& Owner)
{
    int bottom = 0;
    for (int i = 0; i < Owner.ControlCount(); ++i) {
        const TControl* control = Owner.Controls(i);
        if (control->Align() == alTop && control->Visible())
            bottom = std::max(bottom, control->Top() + control->Height());
    }
    return Owner.ClientToScreen(TPoint{0, bottom}).Y;
}

} // namespace

void PlaceBeside(const TForm& Owner, std::initializer_list<TForm*> Windows)
{
    // Room for the frame a window manager puts around each window.
    constexpr int Gap = 8, TitleBar = 32;
    const QWidget* owner = Owner.Widget();
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const int right = Owner.Left() + Owner.Width();
    const int belowBars = BelowBars(Owner);
    int y = Owner.Top();
    for (TForm* window : Windows) {
        if (!window)
            continue;
        const int w = window->Width(), h = window->Height();
        const int left = std::max(std::min(right + Gap, area.x() + area.width() - w), area.x());
        // One with no room beside covers the owner's work, not its bars.
        const int top = left < right ? std::max(y, belowBars) : y;
        window->SetBounds(left, std::max(std::min(top, area.y() + area.height() - h - TitleBar), area.y()), w, h);
        y = top + h + TitleBar + Gap;
    }
}

} // namespace classlib
