#include "classlib/controls/placebeside.h"

#include "classlib/controls/form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace classlib {

void PlaceBeside(const TForm& Owner, std::initializer_list<TForm*> Windows)
{
    // Room for the frame a window manager puts around each window.
    constexpr int Gap = 8, TitleBar = 32;
    const QWidget* owner = Owner.Widget();
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const int x = Owner.Left() + Owner.Width() + Gap;
    int y = Owner.Top();
    for (TForm* window : Windows) {
        if (!window)
            continue;
        const int w = window->Width(), h = window->Height();
        window->SetBounds(std::max(std::min(x, area.x() + area.width() - w), area.x()),
                          std::max(std::min(y, area.y() + area.height() - h), area.y()), w, h);
        y += h + TitleBar + Gap;
    }
}

} // namespace classlib
