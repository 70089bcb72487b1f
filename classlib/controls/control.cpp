/*
 * Bases visual controls on a QWidget: each control keeps its own bounds, colour, font, hint and
 * cursor and pushes them onto the widget, shifting positions by the parent's border width.
 * Self-painting controls get a TControlWidget that turns Qt events into Windows-style messages;
 * Perform passes each to WndProc, where a design-time designer may take it, then Dispatch, which
 * splits paint, cancel, key and mouse messages into virtual handlers that fire the On events.
 * Process-wide state is shared by all controls: one drag at a time in Drag, and the last focus
 * move for cancel mode. TWinControl keeps its children in FControls, whose order follows the
 * widget stacking, and lays out aligned children side by side in Realign; TCustomControl adds a
 * caption.
 */
#include "classlib/controls/control.h"

#include "classlib/controls/application.h"
#include "classlib/controls/form.h"
#include "classlib/controls/hints.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/mouse.h"
#include "classlib/controls/updatehold.h"
#include "classlib/core/classbuilder.h"
#include "classlib/core/listsearch.h"
#include "classlib/core/reader.h"
#include "classlib/graphics/bitmap.h"
#include "classlib/graphics/painterdc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace classlib {

namespace {

// Name of the dynamic widget property that holds the control's pointer, set in the TControl
// constructor and read back by ControlOfWidget.
const char* const ControlProperty = "qxControl";

} // namespace

namespace detail {

// The widget of every self-painting control: it hands Qt's events to the
// control as messages, guarded.
class TControlWidget : public QWidget {
public:
    explicit TControlWidget(TControl* AControl) : FControl(AControl) {}
    // Called by the control's destructor before the widget is deleted, so any event that still
    // arrives finds FControl null and does nothing.
    void Detach() { FControl = nullptr; }

protected:
    // The widget itself rides in WParam; Dispatch's WM_PAINT case casts it back and paints on it.
    void paintEvent(QPaintEvent*) override
    {
        if (FControl)
            CallGuarded(FControl, [this] { FControl->Perform(WM_PAINT, qintptr(static_cast<QPaintDevice*>(this))); });
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (FControl)
            CallGuarded(FControl, [this] { FControl->WidgetResized(width(), height()); });
    }
    void moveEvent(QMoveEvent*) override
    {
        if (FControl)
            CallGuarded(FControl, [this] { FControl->WidgetMoved(x(), y()); });
    }
    void mousePressEvent(QMouseEvent* E) override { Mouse(E); }
    void mouseDoubleClickEvent(QMouseEvent* E) override { Mouse(E); }
    void mouseReleaseEvent(QMouseEvent* E) override { Mouse(E); }
    void mouseMoveEvent(QMouseEvent* E) override { Mouse(E); }
    void wheelEvent(QWheelEvent* E) override
    {
        if (!FControl || !FControl->Enabled()) {
            E->ignore();
            return;
        }
        const unsigned keys = MouseKeys(E->buttons(), E->modifiers());
        const int delta = E->angleDelta().y();
        const QPointF g = E->globalPosition();
        qintptr result = 0;
        CallGuarded(FControl, [&] {
            // WParam carries the wheel delta in its high 16 bits and the mouse keys below; a delta
            // of -120 becomes 0xFF88 there, so the qint32 reads negative. LParam carries the
            // screen position.
            result = FControl->Perform(WM_MOUSEWHEEL, qintptr(qint32((quint32(quint16(delta)) << 16) | keys)),
                                       MakeLParam(int(g.x()), int(g.y())));
        });
        // Unhandled wheels scroll what holds the control.
        if (!result)
            E->ignore();
    }
    void keyPressEvent(QKeyEvent* E) override { Key(E, true); }
    void keyReleaseEvent(QKeyEvent* E) override { Key(E, false); }
    // The parent form learns which control holds the focus before the control hears WM_SETFOCUS; a
    // form gaining focus itself is not recorded.
    void focusInEvent(QFocusEvent* E) override
    {
        QWidget::focusInEvent(E);
        if (FControl)
            CallGuarded(FControl, [this] {
                if (auto* c = dynamic_cast<TWinControl*>(FControl))
                    if (TForm* form = GetParentForm(c); form && form != c)
                        form->SetFocusedControl(c);
                FControl->Perform(WM_SETFOCUS);
            });
    }
    void focusOutEvent(QFocusEvent* E) override
    {
        QWidget::focusOutEvent(E);
        if (FControl)
            CallGuarded(FControl, [this] { FControl->Perform(WM_KILLFOCUS); });
    }
    void changeEvent(QEvent* E) override
    {
        QWidget::changeEvent(E);
        // Only top-level widgets report activation.
        if (E->type() == QEvent::ActivationChange && FControl && isWindow())
            CallGuarded(FControl, [this] { FControl->Perform(WM_ACTIVATE, isActiveWindow() ? WA_ACTIVE : WA_INACTIVE); });
    }
    void closeEvent(QCloseEvent* E) override
    {
        // Kept unless the control lets it go; a failing handler keeps it too.
        qintptr keep = 1;
        if (FControl)
            CallGuarded(FControl, [&] { keep = FControl->Perform(WM_CLOSE); });
        E->setAccepted(!keep);
    }

private:
    // Qt gives widget coordinates; subtracting the border makes them client coordinates, so with a
    // border of 2 a press at (5, 5) reaches the control as (3, 3).
    void Mouse(QMouseEvent* E)
    {
        if (!FControl || !FControl->Enabled())
            return;
        const int b = FControl->BorderWidth();
        SendMouseMessage(FControl, E, Point(int(E->position().x()) - b, int(E->position().y()) - b));
    }

    // A key Qt cannot map gives vk 0 and sends no key message, but its text still goes out as
    // characters.
    void Key(QKeyEvent* E, bool Down)
    {
        if (!FControl || !FControl->Enabled())
            return;
        const unsigned vk = VirtualKeyOfQtKey(E->key());
        const bool alt = E->modifiers() & Qt::AltModifier;
        const QString text = E->text();
        // Handlers may free the widget or the control; self and FControl are checked again after
        // each message so no freed object is used.
        QPointer<QWidget> self(this);
        CallGuarded(FControl, [&] {
            if (vk)
                FControl->Perform(Down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP), vk,
                                  E->isAutoRepeat() ? qintptr(1) << 30 : 0);
            // Key releases send no characters.
            if (!Down || !self || !FControl)
                return;
            for (const QChar ch : text) {
                // Printable characters, carriage return, backspace, escape and tab go on as
                // WM_CHAR or WM_SYSCHAR; other control characters are dropped.
                if (!ch.isPrint() && ch != QLatin1Char('\r') && ch != QLatin1Char('\b') &&
                    ch != QChar(0x1B) && ch != QLatin1Char('\t'))
                    continue;
                FControl->Perform(alt ? WM_SYSCHAR : WM_CHAR, ch.unicode());
                if (!self || !FControl)
                    return;
            }
        });
    }

    TControl* FControl;
};

TControl* ControlOfWidget(const QWidget* Widget)
{
    // Null for a null widget or one without the property, such as a plain Qt widget.
    const QVariant v = Widget ? Widget->property(ControlProperty) : QVariant();
    return v.isValid() ? static_cast<TControl*>(v.value<void*>()) : nullptr;
}

// True only for the TControlWidget that self-painting controls get; a control built on a widget of
// its own does not send its messages through it.
bool SendsOwnMessages(const QWidget* Widget)
{
    return dynamic_cast<const TControlWidget*>(Widget) != nullptr;
}

} // namespace detail

// The MK_ mask holds no Alt bit, so Alt is read from the keyboard as it is when this runs, not
// when the message was made.
TShiftState KeysToShiftState(unsigned Keys)
{
    TShiftState s;
    if (Keys & MK_SHIFT) s += ssShift;
    if (Keys & MK_CONTROL) s += ssCtrl;
    if (Keys & MK_LBUTTON) s += ssLeft;
    if (Keys & MK_RBUTTON) s += ssRight;
    if (Keys & MK_MBUTTON) s += ssMiddle;
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier) s += ssAlt;
    return s;
}

// Alt and ssDouble have no MK_ bit and are dropped.
unsigned ShiftStateToKeys(TShiftState Shift)
{
    unsigned k = 0;
    if (Shift.Contains(ssShift)) k |= MK_SHIFT;
    if (Shift.Contains(ssCtrl)) k |= MK_CONTROL;
    if (Shift.Contains(ssLeft)) k |= MK_LBUTTON;
    if (Shift.Contains(ssRight)) k |= MK_RBUTTON;
    if (Shift.Contains(ssMiddle)) k |= MK_MBUTTON;
    return k;
}

// Keyboard modifiers only; no mouse buttons.
TShiftState KeyboardShiftState()
{
    const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
    TShiftState s;
    if (m & Qt::ShiftModifier) s += ssShift;
    if (m & Qt::AltModifier) s += ssAlt;
    if (m & Qt::ControlModifier) s += ssCtrl;
    return s;
}

// Climbs FParent links to the top and returns it only if it is a TForm, so a control whose top is
// not a form gets null, and a parentless form gets itself. Widget hosts are not followed.
TForm* GetParentForm(const TControl* Control)
{
    while (Control && Control->Parent())
        Control = Control->Parent();
    return dynamic_cast<TForm*>(const_cast<TControl*>(Control));
}

// Only the two scroll bar sizes are known, both taken from the style's scroll bar extent; any
// other index gives 0.
int GetSystemMetrics(int Index)
{
    switch (Index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Drag state: one drag at a time in the process.

namespace {

// Lives only from BeginDragAt to EndDrag or until its source is freed; Start and Pos are screen
// points.
struct TDragObject {
    TControl* Source = nullptr;
    TControl* Target = nullptr;  // the control the mouse is over
    TPoint Start{};
    TPoint Pos{};                // the last mouse position, screen
    // Distance on either axis the mouse must move from Start before the drag starts; 0 when the
    // drag is immediate.
    int Threshold = 0;
    bool Started = false;        // past the threshold
    bool Accepted = false;       // the target's last answer
    // Set by EndDrag first thing, so Dragging() turns false and calls made from its handlers
    // return at once, and a freed source no longer deletes the object.
    bool Ending = false;
    // Set when BeginDragAt grabbed the mouse itself, so EndDrag releases it.
    bool Grabbed = false;
};

// Null while no drag runs; BeginDragAt refuses a second one while it is set.
TDragObject* Drag = nullptr;

// The last move of the focus between widgets, for cancel mode.
QPointer<QWidget> FocusTakenFrom;
QPointer<QWidget> FocusTakenBy;

// Connects once, when the first control is made, and only once an application object exists.
void TrackFocus()
{
    static bool tracking = false;
    if (tracking || !qApp)
        return;
    tracking = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* Old, QWidget* Now) {
        // Each focus move bumps the count; only the timer of the latest move clears the records,
        // so an older queued clear cannot wipe a newer move.
        static quint64 generation = 0;
        FocusTakenFrom = Old;
        FocusTakenBy = Now;
        // Only the press being delivered may use it: forgotten once the
        // event loop comes round again.
        QTimer::singleShot(0, qApp, [noted = ++generation] {
            if (noted == generation) {
                FocusTakenFrom = nullptr;
                FocusTakenBy = nullptr;
            }
        });
    });
}

// Known turns false for cursors without a Qt shape, so callers can fall back to an arrow or to the
// parent's cursor.
Qt::CursorShape CursorShape(TCursor Cursor, bool& Known)
{
    Known = true;
    switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crArrow: return Qt::ArrowCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    default:
        Known = false;
        return Qt::ArrowCursor;
    }
}

void SetDragCursorShape(TCursor Cursor)
{
    bool known;
    const Qt::CursorShape shape = CursorShape(Cursor, known);
    // Replaces the override cursor that DragTo pushed when the drag started, so the override stack
    // grows no deeper.
    QGuiApplication::changeOverrideCursor(QCursor(known ? shape : Qt::ArrowCursor));
}

// A control being freed leaves the drag (the drag's handlers may free
// controls): a target is forgotten; a source ends the drag without further
// events, or, when the drag is already ending, only misses its EndDrag.
void ForgetInDrag(TControl* Control)
{
    if (!Drag)
        return;
    if (Drag->Target == Control)
        Drag->Target = nullptr;
    if (Drag->Source == Control) {
        Drag->Source = nullptr;
        if (!Drag->Ending) {
            // The override cursor is pushed only once a drag has started, so it is popped only
            // then, keeping Qt's stack balanced.
            if (Drag->Started)
                QGuiApplication::restoreOverrideCursor();
            delete Drag;
            Drag = nullptr;
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TControl

const TClassInfo& TControl::StaticClass()
{
    // Built on first call and kept; each entry binds a property name to its getter and setter or
    // to the event field.
    static const TClassInfo& info = TClassBuilder<TControl>("TControl")
        .Prop("Left", &TControl::Left, &TControl::SetLeft)
        .Prop("Top", &TControl::Top, &TControl::SetTop)
        .Prop("Width", &TControl::Width, &TControl::SetWidth)
        .Prop("Height", &TControl::Height, &TControl::SetHeight)
        // Bound by name to the methods of the form that reads them.
        .Prop("OnClick", &TControl::OnClick)
        .Prop("OnDblClick", &TControl::OnDblClick)
        .Prop("OnDragDrop", &TControl::OnDragDrop)
        .Prop("OnDragOver", &TControl::OnDragOver)
        .Prop("OnEndDrag", &TControl::OnEndDrag)
        .Prop("OnKeyDown", &TControl::OnKeyDown)
        .Prop("OnKeyPress", &TControl::OnKeyPress)
        .Prop("OnKeyUp", &TControl::OnKeyUp)
        .Prop("OnMouseDown", &TControl::OnMouseDown)
        .Prop("OnMouseMove", &TControl::OnMouseMove)
        .Prop("OnMouseUp", &TControl::OnMouseUp)
        .Prop("OnResize", &TControl::OnResize)
        .Build();
    return info;
}

// A null widget makes the control build its own TControlWidget.
TControl::TControl(TComponent* AOwner) : TControl(AOwner, nullptr) {}

TControl::TControl(TComponent* AOwner, QWidget* AWidget)
    // Deaf to the owner's news: a form holds controls by the thousand, and
    // what a control watches (its popup menu) it asks FreeNotification of.
    : TComponent(AOwner, false), FWidget(AWidget ? AWidget : new detail::TControlWidget(this)),
      FFont(new TFont), FCanvas(new TCanvas)
{
    detail::InstallInputFilter();
    TrackFocus();
    FWidget->setAutoFillBackground(false);
    // Lets ControlOfWidget find this control from the widget, which drag targets, cancel mode and
    // WidgetParent rely on.
    FWidget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    // Stays hidden until ShowWidget decides, after a parent is set.
    FWidget->hide();
    // Every change to the font object, from anywhere, goes through FontObjectChanged.
    FFont->OnChange = [this](TObject*) { FontObjectChanged(); };
}

TControl::~TControl()
{
    // The drag and mouse capture forget this control first, so nothing shared points at it while
    // the rest of the teardown runs.
    ForgetInDrag(this);
    detail::ForgetCapture(this);
    // Widgets of other controls hosted here go back to their parents, and
    // those of parentless controls shown here (a form as a child window)
    // go hidden, so that Qt does not free them with this one.
    if (FWidget) {
        const QObjectList children = FWidget->children();  // handing back changes the list
        for (QObject* o : children)
            if (auto* w = qobject_cast<QWidget*>(o)) {
                TControl* c = detail::ControlOfWidget(w);
                if (c && c->FWidgetHost == this) {
                    c->SetWidgetHost(nullptr);
                } else if (c && !c->FParent && !c->FWidgetHost) {
                    w->hide();
                    w->setParent(nullptr);
                }
            }
    }
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    if (FParent) {
        if (const qsizetype i = IndexFromEnds(FParent->FControls, this); i >= 0)
            FParent->FControls.removeAt(i);
        // Only an aligned control leaves a gap for the parent to close.
        if (FAlign != alNone)
            FParent->Realign();
    }
    // Detached before the delete, so events sent while Qt deletes the widget do not reach this
    // half-destroyed control.
    if (auto* w = dynamic_cast<detail::TControlWidget*>(FWidget.data()))
        w->Detach();
    delete FWidget.data();
    delete FCanvas;
    delete FFont;
}

void TControl::SetParent(TWinControl* AParent)
{
    // Setting the same parent again changes nothing, not even the widget.
    if (AParent == FParent)
        return;
    // The old parent loses the control and realigns before the new one gains it, so both layouts
    // end up right.
    if (FParent) {
        if (const qsizetype i = IndexFromEnds(FParent->FControls, this); i >= 0)
            FParent->FControls.removeAt(i);
        if (FAlign != alNone)
            FParent->Realign();
    }
    FParent = AParent;
    if (FParent) {
        // Appended, so the control comes last in its parent's list.
        FParent->FControls.append(this);
        // A hosted widget stays in its host; only the logical parent changes.
        if (FWidget && !FWidgetHost)
            FWidget->setParent(FParent->Widget());
        // Colour, font and hint are taken from the new parent if the control follows it.
        ParentChanged();
    } else if (FWidget && !FWidgetHost) {
        FWidget->setParent(nullptr);
    }
    PlaceWidget();
    // Reparenting a Qt widget hides it, so visibility is applied again after the move.
    ShowWidget();
    RequestAlign();
}

void TControl::ParentChanged()
{
    ParentColorChanged();
    ParentFontChanged();
    ParentShowHintChanged();
}

// Shows the control's widget inside a plain Qt widget; any TWinControl parent is dropped first, so
// the control then has no FParent.
void TControl::SetParentWidget(QWidget* AParent)
{
    if (FParent)
        SetParent(nullptr);
    if (!FWidget)
        return;
    FWidget->setParent(AParent);
    PlaceWidget();
    ShowWidget();
}

// The host shows the widget while FParent stays the control's parent in the list; setting the
// control itself as host counts as none, and a null host sends the widget back to FParent's widget
// or makes it top-level.
void TControl::SetWidgetHost(TWinControl* Host)
{
    if (Host == this)
        Host = nullptr;
    if (Host == FWidgetHost)
        return;
    FWidgetHost = Host;
    if (FWidget) {
        if (FWidgetHost)
            FWidget->setParent(FWidgetHost->Widget());
        else
            FWidget->setParent(FParent ? FParent->Widget() : nullptr);
    }
    PlaceWidget();
    ShowWidget();
}

// True when neither a parent nor a host holds the control and its widget is top-level without a
// parent, or is a window that PlacesOwnWindow says places itself.
bool TControl::OwnWindow() const
{
    return !FParent && !FWidgetHost && FWidget &&
           (!FWidget->parentWidget() || (FWidget->isWindow() && PlacesOwnWindow()));
}

void TControl::ShowWidget()
{
    if (!FWidget)
        return;
    // A control without a parent opens no window here (a form's Show does);
    // hiding one closes its window.
    if (OwnWindow()) {
        if (!FVisible)
            FWidget->hide();
        return;
    }
    // At design time, csNoDesignVisible keeps a visible control hidden.
    FWidget->setVisible(FVisible && !(IsDesigning() && FControlStyle.Contains(csNoDesignVisible)));
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Negative sizes are stored as 0: SetBounds(5, 5, -3, 10) keeps a width of 0.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    // Nothing changed means no Moved, no resize events and no realign.
    if (!resized && ALeft == FLeft && ATop == FTop)
        return;
    const bool moved = ALeft != FLeft || ATop != FTop;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    PlaceWidget();
    if (moved)
        Moved();
    if (resized)
        SizeChanged();
    // Inside AlignControls the parent's FAlignLevel is raised, so this call returns there and
    // aligning does not recurse.
    RequestAlign();
}

void TControl::SizeChanged()
{
    // A TWinControl lays out its own children in its new client area before OnResize fires.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        w->Realign();
    Resize();
}

void TControl::RequestAlign()
{
    if (FAlign != alNone && FParent)
        FParent->Realign();
}

void TControl::SetAlign(TAlign Value)
{
    if (Value == FAlign)
        return;
    const TAlign old = FAlign;
    FAlign = Value;
    // Both old and new alNone means the parent's layout cannot change.
    if (FParent && (old != alNone || Value != alNone))
        FParent->Realign();
}

// The control whose widget holds this one: the host first, else FParent; a parentless widget put
// inside another control's widget by SetParentWidget finds that control through the property.
// Windows get FParent, which is null for them.
TWinControl* TControl::WidgetParent() const
{
    if (FWidgetHost)
        return FWidgetHost;
    if (FParent || !FWidget || FWidget->isWindow())
        return FParent;
    return dynamic_cast<TWinControl*>(detail::ControlOfWidget(FWidget->parentWidget()));
}

void TControl::PlaceWidget()
{
    if (!FWidget)
        return;
    const TWinControl* p = WidgetParent();
    // Widget coordinates are those of the parent's widget, border included, so the position is
    // shifted by the parent's border: with a 3D single border (2) a control at Left 10 sits at x
    // 12.
    const int b = p ? p->BorderWidth() : 0;
    // The control keeps its bounds; its widget stays within what Qt sums.
    const auto clampPos = [](int V) { return std::clamp(V, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    const int w = std::min(FWidth, QWIDGETSIZE_MAX);
    const int h = std::min(FHeight, QWIDGETSIZE_MAX);
    // Only the size is set on a control's own window; its position stays with the window system.
    if (!OwnWindow())
        FWidget->setGeometry(clampPos(SatAdd(FLeft, b)), clampPos(SatAdd(FTop, b)), w, h);
    else
        FWidget->resize(w, h);
}

TRect TControl::ClientRect() const
{
    const int b = BorderWidth();
    // Never negative: a width of 100 with a border of 2 gives a client width of 96, a width of 3
    // gives 0.
    return Rect(0, 0, std::max(FWidth - 2 * b, 0), std::max(FHeight - 2 * b, 0));
}

TPoint TControl::ScreenToClient(const TPoint& Screen) const
{
    // A control without a widget returns the point unchanged.
    if (!FWidget)
        return Screen;
    const QPoint p = FWidget->mapFromGlobal(QPoint(Screen.X, Screen.Y));
    const int b = BorderWidth();
    return Point(p.x() - b, p.y() - b);
}

TPoint TControl::ClientToScreen(const TPoint& Client) const
{
    if (!FWidget)
        return Client;
    const int b = BorderWidth();
    const QPoint p = FWidget->mapToGlobal(QPoint(Client.X + b, Client.Y + b));
    return Point(p.x(), p.y());
}

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    ShowWidget();
    RequestAlign();
}

bool TControl::Showing() const
{
    if (!FVisible || !FWidget)
        return false;
    // Needs this and every parent visible; the top one asks its widget.
    return FParent ? FParent->Showing() : FWidget->isVisible();
}

void TControl::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    EnabledChanged();
}

void TControl::EnabledChanged()
{
    if (FWidget)
        FWidget->setEnabled(FEnabled);
    Invalidate();
}

void TControl::SetColor(TColor Value)
{
    // Setting a colour always stops following the parent's colour, even when the value is the
    // same.
    FParentColor = false;
    if (Value == FColor)
        return;
    FColor = Value;
    ColorChanged();
}

void TControl::SetParentColor(bool Value)
{
    // Turning it on copies the parent's colour now; turning it off keeps the current colour.
    FParentColor = Value;
    if (Value)
        ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (FParentColor && FParent && FParent->Color() != FColor) {
        FColor = FParent->Color();
        ColorChanged();
    }
}

void TControl::ColorChanged()
{
    Invalidate();
}

void TControl::SetParentFont(bool Value)
{
    FParentFont = Value;
    if (Value)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent)
        return;
    // The flag stays set while the font is assigned, so the change event it raises is known to
    // come from the parent and ParentFont stays on; the destructor clears it even if Assign
    // throws.
    struct TFollow {
        bool& Flag;
        TFollow(bool& F) : Flag(F) { Flag = true; }
        ~TFollow() { Flag = false; }
    } follow{FFollowingParentFont};
    FFont->Assign(FParent->Font());
}

void TControl::FontObjectChanged()
{
    // Any font change not made by following the parent ends following the parent.
    if (!FFollowingParentFont)
        FParentFont = false;
    FontChanged();
    // Children that follow this control's font copy it in turn, down the whole tree.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (TControl* c : w->FControls)
            c->ParentFontChanged();
}

void TControl::FontChanged()
{
    Invalidate();
}

void TControl::TextChanged()
{
    Invalidate();
}

TCanvas& TControl::MeasureCanvas()
{
    // A painter per control cost more than the measuring when a page of
    // thousands of labels opened.
    static TBitmap* bitmap = nullptr;
    if (!bitmap) {
        bitmap = new TBitmap;
        bitmap->SetSize(1, 1);
        qAddPostRoutine([] {
            delete bitmap;
            bitmap = nullptr;
        });
    }
    TCanvas& c = bitmap->Canvas();
    c.SetFont(FFont);
    return c;
}

void TControl::SetHint(const QString& Value)
{
    FHint = Value;
    ApplyHint();
}

void TControl::SetShowHint(bool Value)
{
    // Setting ShowHint directly stops following the parent.
    FParentShowHint = false;
    if (Value == FShowHint)
        return;
    FShowHint = Value;
    ApplyHint();
}

void TControl::SetParentShowHint(bool Value)
{
    if (Value == FParentShowHint)
        return;
    FParentShowHint = Value;
    ParentShowHintChanged();
}

void TControl::ParentShowHintChanged()
{
    if (FParentShowHint && FParent && FParent->FShowHint != FShowHint) {
        FShowHint = FParent->FShowHint;
        ApplyHint();
    }
}

void TControl::ApplyHint()
{
    // The tooltip shows only the short part of the hint, and an empty tooltip when hints are off.
    if (FWidget)
        FWidget->setToolTip(FShowHint ? GetShortHint(FHint) : QString());
    // Children that follow this control's ShowHint take the new value.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (TControl* c : w->FControls)
            c->ParentShowHintChanged();
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (Value == FPopupMenu)
        return;
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    // The control is otherwise deaf to its owner's news, so the menu must notify it when freed;
    // Notification then clears the pointer.
    if (FPopupMenu)
        FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && FPopupMenu && AComponent == static_cast<TComponent*>(FPopupMenu))
        FPopupMenu = nullptr;
}

bool TControl::DoPopup(const TPoint& Screen)
{
    // The nearest control up the parent chain that has a menu decides: if that menu does not pop
    // up by itself the search stops and false is returned.
    for (TControl* c = this; c; c = c->FParent) {
        if (c->FPopupMenu) {
            if (!c->FPopupMenu->AutoPopup())
                return false;
            // The popup component is the control that was clicked, not the one holding the menu.
            c->FPopupMenu->SetPopupComponent(this);
            c->FPopupMenu->Popup(Screen.X, Screen.Y);
            return true;
        }
    }
    return false;
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // Realign returns while loading, so the layout skipped then is done here.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        w->Realign();
    RequestAlign();
}

void TControl::ReadState(TReader& Reader)
{
    auto* parent = dynamic_cast<TWinControl*>(Reader.Parent());
    // The reader's parent is adopted before the properties are read, unless the control already
    // has one.
    if (parent && parent != this && !FParent)
        SetParent(parent);
    TComponent::ReadState(Reader);
}

// ---------------------------------------------------------------------------
// Dragging

TControl* TControl::FindDragTarget(const TPoint& Screen)
{
    // Starts at the topmost widget under the point and climbs to the first one that belongs to a
    // control; plain Qt widgets are skipped.
    for (QWidget* w = QApplication::widgetAt(QPoint(Screen.X, Screen.Y)); w; w = w->parentWidget()) {
        TControl* c = detail::ControlOfWidget(w);
        if (!c)
            continue;
        // A disabled control takes no drop, and the search does not climb past it.
        return c->Enabled() ? c : nullptr;
    }
    return nullptr;
}

bool TControl::Dragging() const
{
    // False while EndDrag runs, so its handlers cannot end or move the drag again.
    return Drag && Drag->Source == this && !Drag->Ending;
}

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    const QPoint p = QCursor::pos();
    BeginDragAt(Point(p.x(), p.y()), Immediate, Threshold, false);
}

bool TControl::PressThenDrag(TMessage& Message)
{
    // Returns false for anything but a left press or double click by an automatic-drag control at
    // run time outside a drag; the caller then handles the message itself.
    if ((Message.Msg != WM_LBUTTONDOWN && Message.Msg != WM_LBUTTONDBLCLK) || FDragMode != dmAutomatic ||
        IsDesigning() || Dragging())
        return false;
    // Handled again with the drag mode off: as any press.
    constexpr int Threshold = 5;
    QPointer<QWidget> alive(Widget());
    FDragMode = dmManual;
    try {
        // If a handler throws, the drag mode comes back while the widget lives and the exception
        // goes on.
        Dispatch(Message);
    } catch (...) {
        if (alive)
            FDragMode = dmAutomatic;
        throw;
    }
    // The handlers freed the control: the message counts as handled and nothing more touches this.
    if (!alive)
        return true;
    FDragMode = dmAutomatic;
    // Unlike the immediate drag of MouseMessage, this one waits for the mouse to move 5 pixels,
    // and relies on the press's implicit grab.
    BeginDragAt(ClientToScreen(Point(LParamX(Message.LParam), LParamY(Message.LParam))), false, Threshold, true);
    return true;
}

void TControl::BeginDragAt(const TPoint& Screen, bool Immediate, int Threshold, bool Pressed)
{
    if (Drag)
        return;
    Drag = new TDragObject;
    Drag->Source = this;
    Drag->Start = Drag->Pos = Screen;
    // A negative threshold is taken as 0, which starts the drag at the first move.
    Drag->Threshold = Immediate ? 0 : std::max(Threshold, 0);
    // Moves and the release come to the source while it drags: by the
    // implicit grab of a press, else by grabbing the mouse.
    if (!Pressed && FWidget && FWidget->isVisible() && !QWidget::mouseGrabber()) {
        FWidget->grabMouse();
        Drag->Grabbed = true;
    }
    // With a threshold of 0 this first call starts the drag at once.
    if (Immediate)
        DragTo(Screen);
}

void TControl::DragTo(const TPoint& Screen)
{
    if (!Dragging())
        return;
    Drag->Pos = Screen;
    // The threshold is per axis: from a start at (100, 100) with a threshold of 5, a move to (103,
    // 104) keeps waiting, while (105, 100) starts the drag.
    if (!Drag->Started) {
        if (std::abs(Screen.X - Drag->Start.X) < Drag->Threshold &&
            std::abs(Screen.Y - Drag->Start.Y) < Drag->Threshold)
            return;
        Drag->Started = true;
        // Forbidden until a target accepts; EndDrag pops this cursor.
        QGuiApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
    }
    TControl* target = FindDragTarget(Screen);
    bool accept = false;
    // A changed target hears dsDragLeave on the old one, then dsDragEnter on the new one; the same
    // target hears dsDragMove.
    if (target != Drag->Target) {
        if (TControl* old = Drag->Target) {
            const TPoint p = old->ScreenToClient(Screen);
            bool ignored = false;
            old->DragOver(this, p.X, p.Y, dsDragLeave, ignored);
            // A handler may have ended the drag or freed the source, so the drag is checked again
            // before going on.
            if (!Dragging())
                return;
        }
        Drag->Target = target;
        if (target) {
            const TPoint p = target->ScreenToClient(Screen);
            target->DragOver(this, p.X, p.Y, dsDragEnter, accept);
        }
    } else if (target) {
        const TPoint p = target->ScreenToClient(Screen);
        target->DragOver(this, p.X, p.Y, dsDragMove, accept);
    }
    if (!Dragging())
        return;
    // Only the answer of an existing target counts; EndDrag drops on it only if it is still the
    // target then.
    Drag->Accepted = Drag->Target && accept;
    SetDragCursorShape(Drag->Accepted ? FDragCursor : crNoDrop);
}

void TControl::EndDrag(bool Drop)
{
    if (!Dragging())
        return;
    TDragObject* d = Drag;
    d->Ending = true;
    // Released only if this widget still has the mouse.
    if (d->Grabbed && FWidget && QWidget::mouseGrabber() == FWidget)
        FWidget->releaseMouse();
    if (d->Started)
        QGuiApplication::restoreOverrideCursor();
    // A drag that never passed its threshold has no target and sends no drag events.
    TControl* target = d->Started ? d->Target : nullptr;
    bool accepted = false;
    TPoint p{0, 0};
    if (target) {
        // The target hears that the mouse leaves it; the drop goes where
        // the last answer accepted it.
        p = target->ScreenToClient(d->Pos);
        bool ignored = false;
        target->DragOver(this, p.X, p.Y, dsDragLeave, ignored);
        // A drop needs Drop, the last answer accepting, the target not freed meanwhile
        // (ForgetInDrag would have cleared it) and a living source.
        accepted = Drop && d->Accepted && d->Target == target && d->Source;
        if (accepted)
            target->DragDrop(this, p.X, p.Y);
    }
    const bool sourceAlive = d->Source != nullptr;
    // Without a drop, OnEndDrag hears a null target at (0, 0).
    if (!accepted || !d->Target) {
        target = nullptr;
        p = Point(0, 0);
    }
    // Cleared before OnEndDrag runs, so its handler may begin a new drag.
    Drag = nullptr;
    delete d;
    if (sourceAlive)
        DoEndDrag(target, p.X, p.Y);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    // Without a handler nothing is accepted; with one, acceptance is the default the handler may
    // turn off.
    Accept = false;
    if (OnDragOver) {
        Accept = true;
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag)
        OnEndDrag(this, Target, X, Y);
}

void TControl::SetCursor(TCursor Value)
{
    FCursor = Value;
    ApplyCursor();
}

void TControl::ApplyCursor()
{
    if (!FWidget)
        return;
    bool known;
    const Qt::CursorShape shape = CursorShape(FCursor, known);
    // An unknown cursor unsets the widget's own, so it shows its parent's.
    if (known)
        FWidget->setCursor(shape);
    else
        FWidget->unsetCursor();
}

void TControl::SetControlStyle(TControlStyle Value)
{
    FControlStyle = Value;
    // csOpaque is not passed on to Qt: for an opaque widget it clips the
    // siblings' paint around it and checks them for overlap at every move,
    // one walk over all siblings each, which many controls on one parent
    // cannot afford. The parent paints below instead, a fill.
    ShowWidget();
}

void TControl::Invalidate()
{
    // No update is asked while TUpdateHold holds the widget.
    if (FWidget && !TUpdateHold::Hold(FWidget))
        FWidget->update();
}

void TControl::Repaint()
{
    if (FWidget)
        FWidget->repaint();
}

void TControl::Update()
{
    // Paints a visible widget at once, only where it shows.
    if (FWidget && FWidget->isVisible())
        FWidget->repaint(FWidget->visibleRegion());
}

void TControl::BringToFront()
{
    // The list follows the stacking: the last control is the frontmost.
    if (FParent) {
        FParent->FControls.removeOne(this);
        FParent->FControls.append(this);
    }
    if (FWidget)
        FWidget->raise();
}

void TControl::SendToBack()
{
    if (FParent) {
        FParent->FControls.removeOne(this);
        FParent->FControls.prepend(this);
    }
    if (FWidget)
        FWidget->lower();
}

bool TControl::MouseCapture() const
{
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value)
{
    if (Value)
        SetCaptureControl(this);
    else if (GetCaptureControl() == this)
        SetCaptureControl(nullptr);
}

qintptr TControl::Perform(unsigned Msg, qintptr WParam, qintptr LParam)
{
    // Synchronous; the result is 0 unless a handler sets it.
    TMessage m{Msg, WParam, LParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message)
{
    // At design time the parent form's designer may take the message first, and then the control
    // never sees it.
    if (IsDesigning())
        if (TForm* form = GetParentForm(this))
            if (TDesigner* designer = form->Designer())
                if (designer->IsDesignMsg(this, Message))
                    return;
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_PAINT:
        // A paint without a device does nothing.
        if (Message.WParam)
            PaintWidget(reinterpret_cast<QPaintDevice*>(Message.WParam));
        break;
    case WM_CANCELMODE:
        if (GetCaptureControl() == this)
            SetCaptureControl(nullptr);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        KeyMessage(Message);
        break;
    default:
        // Button and move messages lie between WM_MOUSEMOVE and WM_MOUSEWHEEL; the wheel itself is
        // not handled, so Perform returns 0 and the widget lets it pass up.
        if (Message.Msg >= WM_MOUSEMOVE && Message.Msg < WM_MOUSEWHEEL)
            MouseMessage(Message);
        break;
    }
}

void TControl::MouseMessage(TMessage& Message)
{
    const unsigned msg = Message.Msg;
    const TShiftState shift = KeysToShiftState(unsigned(Message.WParam));
    const int x = LParamX(Message.LParam);
    const int y = LParamY(Message.LParam);
    if (msg == WM_MOUSEMOVE) {
        if (Dragging())
            DragTo(ClientToScreen(Point(x, y)));
        else
            MouseMove(shift, x, y);
        return;
    }
    // Takes the button messages as triples of down, up and double click from WM_LBUTTONDOWN, as
    // this modulo and the comparisons below need.
    const unsigned kind = (msg - WM_LBUTTONDOWN) % 3;  // down, up, double click
    const TMouseButton button = msg <= WM_LBUTTONDBLCLK   ? mbLeft
                                : msg <= WM_RBUTTONDBLCLK ? mbRight
                                                          : mbMiddle;
    if (kind == 0) {
        if (!IsDesigning())
            SendCancelMode();
        // In automatic drag mode a left press starts an immediate drag instead, and MouseDown is
        // not called.
        if (button == mbLeft && FDragMode == dmAutomatic && !IsDesigning()) {
            BeginDragAt(ClientToScreen(Point(x, y)), true, 0, true);
            return;
        }
        // A release counts as a click only after a left press on this same control.
        if (button == mbLeft)
            FPressed = true;
        MouseDown(button, shift, x, y);
    } else if (kind == 2) {
        // A double click arrives as a press with ssDouble; OnDblClick follows only with
        // csDoubleClicks.
        MouseDown(button, shift + TShiftState{ssDouble}, x, y);
        if (button == mbLeft && FControlStyle.Contains(csDoubleClicks))
            DblClick();
    } else {
        const TPoint screen = ClientToScreen(Point(x, y));
        if (Dragging()) {
            // A left release drops at the release point; other buttons are ignored while dragging.
            if (button == mbLeft) {
                DragTo(screen);
                EndDrag(true);
            }
            return;
        }
        const bool click = button == mbLeft && FPressed;
        if (button == mbLeft)
            FPressed = false;
        // The handlers may free the control: what follows needs it.
        QPointer<QWidget> alive(FWidget);
        MouseUp(button, shift, x, y);
        if (!alive)
            return;
        const TRect r = ClientRect();
        // Releasing outside the client area is no click.
        if (click && FControlStyle.Contains(csClickEvents) && x >= r.Left && x < r.Right && y >= r.Top &&
            y < r.Bottom)
            Click();
        // A right release pops up the menu of this control or its nearest parent that has one.
        if (button == mbRight && alive)
            DoPopup(screen);
    }
}

void TControl::SendCancelMode()
{
    // The control that had the focus before this press hears that another
    // one takes the mouse (a drop-down list closes). Qt hands the focus to
    // the pressed widget before the press arrives: the widget it came from
    // was noted then.
    TForm* form = GetParentForm(this);
    if (!form || !form->Widget())
        return;
    QWidget* focus = form->Widget()->focusWidget();
    if (focus && focus == FocusTakenBy && FocusTakenFrom)
        focus = FocusTakenFrom;
    // Cleared at once so a later press does not use the same focus move.
    FocusTakenBy = nullptr;
    FocusTakenFrom = nullptr;
    TControl* focused = detail::ControlOfWidget(focus);
    if (focused && focused != this && GetParentForm(focused) == form)
        focused->Perform(CM_CANCELMODE, 0, qintptr(this));
}

void TControl::KeyMessage(TMessage& Message)
{
    // A form with KeyPreview hears its controls' keys first.
    TForm* form = GetParentForm(this);
    // A form does not preview its own keys.
    TControl* preview = form && form != this && form->KeyPreview() ? form : nullptr;
    if (Message.Msg == WM_CHAR || Message.Msg == WM_SYSCHAR) {
        QChar ch(char16_t(Message.WParam));
        if (preview)
            preview->KeyPress(ch);
        // A preview handler that sets the character to null keeps it from the control; the same
        // holds for a key set to 0 below.
        if (!ch.isNull())
            KeyPress(ch);
        // Writes the final character back, so the sender of the message sees what the handlers
        // left.
        Message.WParam = ch.unicode();
        return;
    }
    unsigned key = unsigned(Message.WParam);
    const TShiftState shift = KeyboardShiftState();
    const bool down = Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN;
    if (preview)
        down ? preview->KeyDown(key, shift) : preview->KeyUp(key, shift);
    if (key)
        down ? KeyDown(key, shift) : KeyUp(key, shift);
    Message.WParam = key;
}

void TControl::KeyDown(unsigned& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TControl::KeyUp(unsigned& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TControl::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

void TControl::Paint()
{
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(FColor);
    // The default paint fills the client area with the control's colour.
    FCanvas->FillRect(ClientRect());
}

void TControl::Moved() {}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::PaintWidget(QPaintDevice* Device)
{
    // Paints on the device the paint event passed through WParam.
    TPainterDC dc(Device);
    // The canvas must not keep a context that dies with this paint.
    struct TRelease {
        TCanvas* C;
        ~TRelease() { C->SetHandle(nullptr); }
    } release{FCanvas};
    FCanvas->SetHandle(&dc);
    if (const int b = BorderWidth()) {
        // The border is drawn in widget coordinates; moving the origin then puts Paint's (0, 0) on
        // widget pixel (b, b), e.g. (2, 2) for a 3D border.
        PaintBorder();
        dc.SetViewportOrg(b, b);
        FCanvas->Refresh();
    }
    Paint();
}

void TControl::WidgetMoved(int AX, int AY)
{
    // A layout or the user moved the widget: keep the bounds true.
    const TWinControl* p = WidgetParent();
    const int b = p ? p->BorderWidth() : 0;
    // The reverse of PlaceWidget: a move to x 12 under a border of 2 gives Left 10, and a move
    // PlaceWidget made itself finds the bounds equal and returns. Own windows keep their bounds
    // but still get Moved.
    if (FWidget && !OwnWindow()) {
        if (FLeft == AX - b && FTop == AY - b)
            return;
        FLeft = AX - b;
        FTop = AY - b;
    }
    Moved();
}

void TControl::WidgetResized(int AWidth, int AHeight)
{
    // Sizes from Qt are taken as they come; no realign is asked from the parent here, unlike
    // SetBounds.
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    FWidth = AWidth;
    FHeight = AHeight;
    SizeChanged();
}

// ---------------------------------------------------------------------------
// TWinControl

const TClassInfo& TWinControl::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TWinControl>("TWinControl").Build();
    return info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::TWinControl(TComponent* AOwner, QWidget* AWidget) : TControl(AOwner, AWidget) {}

TWinControl::~TWinControl()
{
    // Never lowered: the control is going away.
    ++FAlignLevel;  // no aligning while the children go
    // The first first, each leaving the list itself: Qt finds a child
    // widget that goes from the front of its parent's list at once.
    while (!FControls.isEmpty()) {
        TControl* c = FControls.first();
        delete c;
        // A child that did not leave the list itself is taken off here, or the loop would free it
        // again.
        if (!FControls.isEmpty() && FControls.first() == c)
            FControls.removeFirst();
    }
}

bool TWinControl::CanFocus() const
{
    if (!Showing())
        return false;
    // This control and every parent must be enabled.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    return Widget() && Widget()->hasFocus();
}

void TWinControl::SetFocus()
{
    // Throws rather than leave the focus where it was.
    if (!CanFocus())
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    // A hidden window is not activated; the widget still asks for the focus.
    if (QWidget* window = Widget()->window(); window->isVisible())
        window->activateWindow();
    Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY)
{
    if (DeltaX == 0 && DeltaY == 0)
        return;
    // Each child moves by its bounds, so aligned children ask their parent to realign.
    for (TControl* c : FControls)
        c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
    Invalidate();
}

void TWinControl::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    BorderChanged();
}

void TWinControl::BorderChanged()
{
    // A new border width shifts every child's widget and changes the client area, so the children
    // are placed again, then aligned, then OnResize fires.
    for (TControl* c : FControls)
        c->PlaceWidget();
    Realign();
    Resize();
    Invalidate();
}

void TWinControl::SetCtl3D(bool Value)
{
    // Setting Ctl3D directly stops following the parent, even when the value is the same.
    FParentCtl3D = false;
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    Ctl3DChanged();
}

void TWinControl::SetParentCtl3D(bool Value)
{
    if (Value == FParentCtl3D)
        return;
    FParentCtl3D = Value;
    ParentCtl3DChanged();
}

void TWinControl::ParentCtl3DChanged()
{
    if (FParentCtl3D && Parent() && Parent()->FCtl3D != FCtl3D) {
        FCtl3D = Parent()->FCtl3D;
        Ctl3DChanged();
    }
}

void TWinControl::Ctl3DChanged()
{
    // Ctl3D changes the border width only with bsSingle, 1 pixel flat or 2 in 3D.
    if (FBorderStyle == bsSingle)
        BorderChanged();
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            w->ParentCtl3DChanged();
}

void TWinControl::ParentChanged()
{
    TControl::ParentChanged();
    ParentCtl3DChanged();
}

void TWinControl::EnableAlign()
{
    // Only the call that brings the level to zero realigns; calls at zero do nothing.
    if (FAlignLevel > 0 && --FAlignLevel == 0)
        Realign();
}

void TWinControl::Realign()
{
    // Skipped while the level is raised, while loading (Loaded realigns then) and while
    // destroying.
    if (FAlignLevel > 0 || IsLoading() || IsDestroying())
        return;
    // With no aligned child there is nothing to do, which spares a walk of the layout for forms of
    // thousands of unaligned controls.
    if (std::none_of(FControls.begin(), FControls.end(),
                     [](const TControl* c) { return c->FAlign != alNone; }))
        return;
    struct TLevel {
        // Raised during AlignControls, so the children's SetBounds calls back into Realign return
        // at once.
        int& L;
        explicit TLevel(int& AL) : L(AL) { ++L; }
        ~TLevel() { --L; }
    } level(FAlignLevel);
    TRect r = ClientRect();
    AlignControls(nullptr, r);
}

namespace {

// Whether C1 comes before C2 on the side A.
bool InsertBefore(const TControl* C1, const TControl* C2, TAlign A)
{
    // Used as an insertion order: two alTop controls at Top 50 and 10 are laid out with the one at
    // 10 first, at the top; alBottom and alRight order from the far edge inwards.
    switch (A) {
    case alTop: return C1->Top() < C2->Top();
    case alBottom: return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft: return C1->Left() < C2->Left();
    case alRight: return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
    default: return false;
    }
}

} // namespace

void TWinControl::AlignControls(TControl*, TRect& Rect)
{
    // Sides are laid out in this order, each taking its share from what Rect leaves: in a 200 by
    // 100 client area, an alTop of height 20, an alLeft of width 30 and an alClient get (0, 0,
    // 200, 20), (0, 20, 30, 80) and (30, 20, 170, 80).
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        QList<TControl*> list;
        for (TControl* c : FControls) {
            // Hidden controls take no space.
            if (c->FAlign != a || !c->FVisible)
                continue;
            qsizetype at = 0;
            while (at < list.size() && !InsertBefore(c, list[at], a))
                ++at;
            list.insert(at, c);
        }
        for (TControl* c : list) {
            const int w = c->Width(), h = c->Height();
            // Once the sides overlap, stretched sizes clamp at 0.
            const int rw = std::max(Rect.Right - Rect.Left, 0);
            const int rh = std::max(Rect.Bottom - Rect.Top, 0);
            switch (a) {
            case alTop:
                c->SetBounds(Rect.Left, Rect.Top, rw, h);
                Rect.Top += h;
                break;
            case alBottom:
                Rect.Bottom -= h;
                c->SetBounds(Rect.Left, Rect.Bottom, rw, h);
                break;
            case alLeft:
                c->SetBounds(Rect.Left, Rect.Top, w, rh);
                Rect.Left += w;
                break;
            case alRight:
                Rect.Right -= w;
                c->SetBounds(Rect.Right, Rect.Top, w, rh);
                break;
            default:
                c->SetBounds(Rect.Left, Rect.Top, rw, rh);
                break;
            }
        }
    }
}

int TWinControl::BorderWidth() const
{
    // 0 without a single border, else 2 in 3D and 1 flat.
    if (FBorderStyle != bsSingle)
        return 0;
    return FCtl3D ? 2 : 1;
}

void TWinControl::PaintBorder()
{
    // Called before the viewport moves, so these rectangles are in widget coordinates.
    TCanvas& c = *Canvas();
    const int w = Width(), h = Height();
    auto line = [&c](TColor Color, const TRect& R) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(Color);
        c.FillRect(R);
    };
    if (!FCtl3D) {
        // A flat line one pixel wide.
        line(clWindowFrame, Rect(0, 0, w, 1));
        line(clWindowFrame, Rect(0, 0, 1, h));
        line(clWindowFrame, Rect(0, h - 1, w, h));
        line(clWindowFrame, Rect(w - 1, 0, w, h));
        return;
    }
    // A sunken edge two pixels wide.
    line(clBtnShadow, Rect(0, 0, w, 1));
    line(clBtnShadow, Rect(0, 0, 1, h));
    line(clBtnHighlight, Rect(0, h - 1, w, h));
    line(clBtnHighlight, Rect(w - 1, 0, w, h));
    line(cl3DDkShadow, Rect(1, 1, w - 1, 2));
    line(cl3DDkShadow, Rect(1, 1, 2, h - 1));
    line(cl3DLight, Rect(1, h - 2, w - 1, h - 1));
    line(cl3DLight, Rect(w - 2, 1, w - 1, h - 1));
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    // Children that follow this control's colour take the new one.
    for (TControl* c : FControls)
        c->ParentColorChanged();
}

// ---------------------------------------------------------------------------
// TCustomControl

const TClassInfo& TCustomControl::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TCustomControl>("TCustomControl").Build();
    return info;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::SetCaption(const QString& Value)
{
    // An unchanged caption repaints nothing.
    if (Value == FCaption)
        return;
    FCaption = Value;
    TextChanged();
}

} // namespace classlib
