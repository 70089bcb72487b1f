#include "classlib/controls/framebuttons.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace classlib {

namespace {

// The X11 platform's own window property for the kinds of window it
// announces, read when it makes the window, and its bit for a bar.
constexpr char WindowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int BarType = 0x8;

// The window's handle; a top-level widget has it before it first opens
// only as a native widget. The attribute is taken back at once, and no
// other widget turns native meanwhile.
QWindow* HandleOf(QWidget* Window)
{
    if (QWindow* handle = Window->windowHandle())
        return handle;
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    const bool native = Window->testAttribute(Qt::WA_NativeWindow);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    Window->setAttribute(Qt::WA_NativeWindow, true);
    Window->setAttribute(Qt::WA_NativeWindow, native);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    return Window->windowHandle();
}

} // namespace

void SetCloseBoxOnly(QWidget* Window, bool Value)
{
    if (!Window || !Window->isWindow() || CloseBoxOnly(Window) == Value)
        return;
    if (QWindow* handle = HandleOf(Window))
        handle->setProperty(WindowTypeProperty, Value ? QVariant(BarType) : QVariant());
}

bool CloseBoxOnly(const QWidget* Window)
{
    const QWindow* handle = Window ? Window->windowHandle() : nullptr;
    return handle && handle->property(WindowTypeProperty).toInt() == BarType;
}

} // namespace classlib
