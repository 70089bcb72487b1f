#include "classlib/controls/framebuttons.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace classlib {

namespace {

// The X11 platform's own window property for the kinds of window it
// announces, read when it makes the window, and its bit for a bar.
constexpr char WindowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int BarType = 0x8;
constexpr char GroupWatchProperty[] = "_qx_leaves_group_when_shown";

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

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Takes Window out of its program's window group (ICCCM WM_HINTS).
void LeaveGroup(xcb_connection_t* C, xcb_window_t Window)
{
    constexpr uint32_t GroupHint = 1u << 6;
    constexpr int Fields = 9;  // flags, input, ..., window_group
    uint32_t hints[Fields] = {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        C, xcb_get_property(C, 0, Window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, Fields), nullptr);
    const bool grouped = reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4 * Fields &&
                         (static_cast<const uint32_t*>(xcb_get_property_value(reply))[0] & GroupHint);
    if (grouped)
        std::copy_n(static_cast<const uint32_t*>(xcb_get_property_value(reply)), Fields, hints);
    std::free(reply);
    if (!grouped)
        return;
    hints[0] &= ~GroupHint;
    hints[8] = 0;
    xcb_change_property(C, XCB_PROP_MODE_REPLACE, Window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, Fields, hints);
    xcb_flush(C);
}

// A bar that belongs to no window is kept above every window of its
// program's group; out of the group it stacks as any window does. The
// window system puts a window back into the group each time it shows it,
// so the bar leaves it again then.
void WatchGroup(QWindow* Handle)
{
    if (Handle->property(GroupWatchProperty).toBool())
        return;
    Handle->setProperty(GroupWatchProperty, true);
    QObject::connect(Handle, &QWindow::visibleChanged, Handle, [Handle](bool Visible) {
        xcb_connection_t* c = X11Connection();
        // Only a plain window names none it belongs to (a tool window or a
        // dialog is transient for its owner).
        if (Visible && c && Handle->property(WindowTypeProperty).toInt() == BarType &&
            (Handle->flags() & Qt::WindowType_Mask) == Qt::Window)
            LeaveGroup(c, xcb_window_t(Handle->winId()));
    });
}

} // namespace

void SetCloseBoxOnly(QWidget* Window, bool Value)
{
    if (!Window || !Window->isWindow() || CloseBoxOnly(Window) == Value)
        return;
    if (QWindow* handle = HandleOf(Window)) {
        handle->setProperty(WindowTypeProperty, Value ? QVariant(BarType) : QVariant());
        if (Value)
            WatchGroup(handle);
    }
}

bool CloseBoxOnly(const QWidget* Window)
{
    const QWindow* handle = Window ? Window->windowHandle() : nullptr;
    return handle && handle->property(WindowTypeProperty).toInt() == BarType;
}

} // namespace classlib
