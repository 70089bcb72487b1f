/*
 * Implements a scroll box that scrolls by moving its children rather than through a viewport. Its
 * own parts are two QScrollBar widgets, a frame widget painted over the children, and a watcher
 * event filter. The watcher hears children being added, removed, moved, resized, shown and hidden,
 * and calls UpdateScrollBars. That method recomputes the ranges (from AutoRange when AutoScroll is
 * on), decides which bars show, places the bars and the frame, and clamps the positions through
 * ApplyBar. Every scroll, whether from a bar's signals or from ScrollInView, goes through
 * ScrollTo. ScrollTo shifts all scrolled children by the change in position while FUpdating is
 * set, so those moves do not trigger a range update.
 */
#include "classlib/controls/scrollbox.h"

#include "classlib/controls/application.h"
#include "classlib/controls/mouse.h"
#include "classlib/core/classbuilder.h"
#include "classlib/graphics/canvas.h"
#include "classlib/graphics/painterdc.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace classlib {

namespace detail {

// Hears the box's widget gain and lose children and its children move,
// size, show and hide: each may change the ranges.
class TScrollBoxWatcher : public QObject {
public:
    explicit TScrollBoxWatcher(TScrollBox* Box) : FBox(Box) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override
    {
        // On the box's own widget, only children arriving and leaving matter; the bars and the
        // frame are parts of the box, not content.
        if (Watched == FBox->Widget()) {
            if (E->type() != QEvent::ChildAdded && E->type() != QEvent::ChildRemoved)
                return false;
            QObject* child = static_cast<QChildEvent*>(E)->child();
            if (FBox->OwnPart(child))
                return false;
            // A widget being freed is no widget any more here, and is gone
            // from the children already.
            if (E->type() == QEvent::ChildAdded) {
                if (!child->isWidgetType())
                    return false;
                // The new child gets this filter so that its moves, sizes and visibility changes
                // reach the update below; a new child stacks above the bars and frame, so they are
                // raised again.
                child->installEventFilter(this);
                FBox->RaiseOwnParts();
            } else if (child->isWidgetType()) {
                child->removeEventFilter(this);
            }
        } else {
            // Any other watched object is a scrolled child.
            switch (E->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                break;
            default:
                return false;
            }
        }
        CallGuarded(FBox, [this] { FBox->UpdateScrollBars(); });
        // The event is never consumed: returning false lets it go on to its target.
        return false;
    }

private:
    TScrollBox* FBox;
};

// Paints the box's frame over its children; elsewhere (its mask) the
// children show and take the mouse.
class TScrollBoxFrame : public QWidget {
public:
    TScrollBoxFrame(TScrollBox* Box, QWidget* Parent) : QWidget(Parent), FBox(Box) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        CallGuarded(FBox, [this] { FBox->PaintFrame(this); });
    }

private:
    TScrollBox* FBox;
};

} // namespace detail

const TClassInfo& TScrollBox::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TScrollBox>("TScrollBox")
        .Prop("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll).Default(true)
        .Prop("HorzScrollBar", &TScrollBox::FHorzScrollBar)
        .Prop("VertScrollBar", &TScrollBox::FVertScrollBar)
        .Build();
    return info;
}

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner), FHorzScrollBar(new TControlScrollBar(sbHorizontal)),
      FVertScrollBar(new TControlScrollBar(sbVertical)), FHorzBar(new QScrollBar(Qt::Horizontal, Widget())),
      FVertBar(new QScrollBar(Qt::Vertical, Widget())), FFrame(new detail::TScrollBoxFrame(this, Widget())),
      FWatcher(new detail::TScrollBoxWatcher(this))
{
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    FHorzBar->hide();
    FVertBar->hide();
    // Each TControlScrollBar gets a back pointer to the box, and its QScrollBar's signals scroll
    // the box.
    for (auto [bar, widget] : {std::pair{FHorzScrollBar, FHorzBar.data()}, std::pair{FVertScrollBar, FVertBar.data()}}) {
        bar->FBox = this;
        QScrollBar* w = widget;
        TControlScrollBar* b = bar;
        QObject::connect(w, &QScrollBar::valueChanged, w, [this, w, b](int Value) {
            // While the slider is dragged, value changes scroll only if Tracking is set; otherwise
            // the scroll waits for sliderReleased below.
            if (!FUpdating && (b->Tracking() || !w->isSliderDown()))
                CallGuarded(this, [&] { ScrollTo(b, Value); });
        });
        QObject::connect(w, &QScrollBar::sliderReleased, w, [this, w, b] {
            CallGuarded(this, [&] { ScrollTo(b, w->value()); });
        });
    }
    // Lets the watcher see children arrive and leave.
    Widget()->installEventFilter(FWatcher);
    SetBorderStyle(bsSingle);
    SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox()
{
    // The children still to be freed must find nothing that listens.
    delete FWatcher;
    FWatcher = nullptr;
    delete FHorzBar.data();
    delete FVertBar.data();
    delete FFrame.data();
    // The TControlScrollBar objects must not reach back into the box, and FUpdating set to true
    // blocks any late update.
    FHorzScrollBar->FBox = nullptr;
    FVertScrollBar->FBox = nullptr;
    FUpdating = true;
    delete FHorzScrollBar;
    delete FVertScrollBar;
}

void TScrollBox::SetAutoScroll(bool Value)
{
    if (Value == FAutoScroll)
        return;
    FAutoScroll = Value;
    UpdateScrollBars();
}

TRect TScrollBox::ClientRect() const
{
    TRect r = TWinControl::ClientRect();
    // The width never goes negative: when a shown bar is wider than the client, Right becomes Left
    // and the width is zero.
    if (FVertShown)
        r.Right = std::max(r.Left, r.Right - GetSystemMetrics(SM_CXVSCROLL));
    if (FHorzShown)
        r.Bottom = std::max(r.Top, r.Bottom - GetSystemMetrics(SM_CYHSCROLL));
    return r;
}

void TScrollBox::Resize()
{
    // Ranges and bars are settled before the base class handles the resize.
    UpdateScrollBars();
    TWinControl::Resize();
}

void TScrollBox::BorderChanged()
{
    // The base changes the border first, because the update measures with BorderWidth.
    TWinControl::BorderChanged();
    UpdateScrollBars();
}

QList<QWidget*> TScrollBox::ScrolledWidgets() const
{
    QList<QWidget*> list;
    if (!Widget())
        return list;
    for (QObject* o : Widget()->children())
        if (o->isWidgetType() && !OwnPart(o) && !static_cast<QWidget*>(o)->isWindow())
            list.append(static_cast<QWidget*>(o));
    return list;
}

bool TScrollBox::OwnPart(const QObject* Child) const
{
    return Child && (Child == FHorzBar.data() || Child == FVertBar.data() || Child == FFrame.data());
}

void TScrollBox::RaiseOwnParts()
{
    for (QWidget* part : {static_cast<QWidget*>(FHorzBar.data()), static_cast<QWidget*>(FVertBar.data()),
                          static_cast<QWidget*>(FFrame.data())})
        if (part)
            part->raise();
}

int TScrollBox::AutoRange(bool Horizontal) const
{
    const TControlScrollBar* bar = Horizontal ? FHorzScrollBar : FVertScrollBar;
    const int b = BorderWidth();
    qint64 range = 0;
    bool any = false;
    for (QWidget* w : ScrolledWidgets()) {
        if (w->isHidden())
            continue;
        qint64 edge;
        if (TControl* c = detail::ControlOfWidget(w)) {
            // Aligned to the far side or the whole area, it follows the box.
            const TAlign a = c->Parent() == this ? c->Align() : alNone;
            // A child aligned to the whole area, or to the far side of this axis, resizes with the
            // box and never widens the range; alLeft and alTop children still count.
            if (a == alClient || a == (Horizontal ? alRight : alBottom))
                continue;
            edge = Horizontal ? qint64(c->Left()) + c->Width() : qint64(c->Top()) + c->Height();
        } else {
            const QRect g = w->geometry();
            // A plain widget's geometry is taken in the box widget's coordinates, so the border
            // width is subtracted to measure from inside the border.
            edge = Horizontal ? qint64(g.x()) - b + g.width() : qint64(g.y()) - b + g.height();
        }
        range = std::max(range, edge + bar->Position());
        any = true;
    }
    if (!any)
        return 0;
    return int(std::clamp<qint64>(range + bar->Margin(), 0, std::numeric_limits<int>::max()));
}

void TScrollBox::UpdateScrollBars()
{
    // Guards re-entry: moves made during an update, and any update after destruction began, return
    // here.
    if (FUpdating || !Widget() || !FHorzBar || !FVertBar)
        return;
    FUpdating = true;
    // FUpdating is cleared on every exit from here.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FUpdating};
    if (FAutoScroll) {
        FHorzScrollBar->FRange = AutoRange(true);
        FVertScrollBar->FRange = AutoRange(false);
    }
    const TRect full = TWinControl::ClientRect();
    const int sbw = GetSystemMetrics(SM_CXVSCROLL);
    const int sbh = GetSystemMetrics(SM_CYHSCROLL);
    // A bar that shows narrows the other's client side: twice settles it.
    bool horz = false;
    bool vert = false;
    // Each pass decides the bars from the previous pass's bars, so the second pass sees the first
    // pass's result. Example: content 150 high in a client 160 high shows no vertical bar in pass
    // one. If a horizontal bar shows, pass two measures 160 minus its height, which may drop below
    // 150 and show the vertical bar too. A bar whose Visible is false never shows.
    for (int pass = 0; pass < 2; ++pass) {
        const int cw = full.Width() - (vert ? sbw : 0);
        const int ch = full.Height() - (horz ? sbh : 0);
        const bool h = FHorzScrollBar->Visible() && FHorzScrollBar->FRange > cw;
        const bool v = FVertScrollBar->Visible() && FVertScrollBar->FRange > ch;
        horz = h;
        vert = v;
    }
    FHorzShown = horz;
    FVertShown = vert;
    // ClientRect reads FHorzShown and FVertShown, so they are set first.
    const TRect client = ClientRect();
    const int b = BorderWidth();
    // The bars run along the bottom and right edges inside the border, as long as the client side;
    // when both show, the square left between them is the corner.
    FHorzBar->setGeometry(b, b + client.Height(), client.Width(), sbh);
    FVertBar->setGeometry(b + client.Width(), b, sbw, client.Height());
    ApplyBar(FHorzScrollBar, FHorzBar, horz, client.Width());
    ApplyBar(FVertScrollBar, FVertBar, vert, client.Height());
    if (FFrame) {
        // The frame covers the whole box but is masked to the border ring and the corner; it is
        // hidden when that region is empty, so the children take the mouse everywhere.
        FFrame->setGeometry(0, 0, Width(), Height());
        const QRegion region = FrameRegion();
        FFrame->setMask(region);
        FFrame->setVisible(!region.isEmpty());
        FFrame->update();
    }
}

QRegion TScrollBox::FrameRegion() const
{
    const int b = BorderWidth();
    // The border ring is the whole box minus its inside; with a border width of 0 it is empty.
    QRegion region = QRegion(0, 0, Width(), Height()) - QRegion(b, b, Width() - 2 * b, Height() - 2 * b);
    if (const std::optional<TRect> corner = Corner()) {
        const TRect r = *corner;
        region += QRegion(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }
    return region;
}

std::optional<TRect> TScrollBox::Corner() const
{
    // A corner exists only when both bars show.
    if (!FHorzShown || !FVertShown)
        return std::nullopt;
    const TRect client = ClientRect();
    const int b = BorderWidth();
    return Bounds(b + client.Width(), b + client.Height(), GetSystemMetrics(SM_CXVSCROLL),
                  GetSystemMetrics(SM_CYHSCROLL));
}

void TScrollBox::PaintFrame(QPaintDevice* Device)
{
    TPainterDC dc(Device);
    TCanvas& canvas = *Canvas();
    // The canvas must not keep a context that dies with this paint.
    const auto release = qScopeGuard([&canvas] { canvas.SetHandle(nullptr); });
    canvas.SetHandle(&dc);
    PaintBorder();
    if (const std::optional<TRect> corner = Corner()) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(*corner);
    }
}

void TScrollBox::ApplyBar(TControlScrollBar* Bar, QScrollBar* Widget, bool Shown, int Client)
{
    // Positions run from 0 to the range minus the client size: with a range of 500 and a client of
    // 200, they run 0..300. A hidden bar allows position 0 only.
    const int limit = Shown ? std::max(0, Bar->FRange - Client) : 0;
    // A position outside the limit is clamped, and the children move back by the difference.
    // Example: a position of 350 with a limit of 300 gives a delta of 50, so the children move 50
    // towards the right or bottom.
    if (Bar->FPosition > limit || Bar->FPosition < 0) {
        const int delta = Bar->FPosition - std::clamp(Bar->FPosition, 0, limit);
        Bar->FPosition -= delta;
        if (Bar == FHorzScrollBar)
            ScrollChildren(delta, 0);
        else
            ScrollChildren(0, delta);
    }
    // Setting the range and value must not emit valueChanged and scroll a second time.
    const QSignalBlocker block(Widget);
    Widget->setRange(0, limit);
    // One page is the client size; both steps are at least 1.
    Widget->setPageStep(std::max(1, Client));
    Widget->setSingleStep(std::max(1, Bar->FIncrement));
    Widget->setValue(Bar->FPosition);
    Widget->setVisible(Shown);
}

void TScrollBox::ScrollTo(TControlScrollBar* Bar, int Value)
{
    const bool horz = Bar == FHorzScrollBar;
    const bool shown = horz ? FHorzShown : FVertShown;
    const int client = horz ? ClientWidth() : ClientHeight();
    // Same limit as in ApplyBar, so a request past the end stops at it.
    const int limit = shown ? std::max(0, Bar->FRange - client) : 0;
    Value = std::clamp(Value, 0, limit);
    // A positive delta scrolls back, and the children move by +delta.
    const int delta = Bar->FPosition - Value;
    if (delta == 0)
        return;
    Bar->FPosition = Value;
    {
        // The moves below must not count as changes of the children.
        const bool updating = FUpdating;
        // The old value is restored rather than cleared, so an outer update keeps its guard when
        // this runs inside it.
        FUpdating = true;
        struct TReset {
            bool& Flag;
            bool Old;
            ~TReset() { Flag = Old; }
        } reset{FUpdating, updating};
        if (horz)
            ScrollChildren(delta, 0);
        else
            ScrollChildren(0, delta);
    }
    // The widget is synced without its signal running ScrollTo again.
    if (QScrollBar* w = horz ? FHorzBar.data() : FVertBar.data()) {
        const QSignalBlocker block(w);
        w->setValue(Value);
    }
}

void TScrollBox::ScrollChildren(int DeltaX, int DeltaY)
{
    // Moving a control may run code that frees a widget; a freed widget's pointer turns null and
    // is skipped.
    QList<QPointer<QWidget>> widgets;
    for (QWidget* w : ScrolledWidgets())
        widgets.append(w);
    for (const QPointer<QWidget>& w : widgets) {
        if (!w)
            continue;
        if (TControl* c = detail::ControlOfWidget(w))
            c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
        else
            w->move(w->pos() + QPoint(DeltaX, DeltaY));
    }
    Invalidate();
}

void TScrollBox::ScrollInView(TControl* AControl)
{
    if (!AControl || !Widget() || !AControl->Widget())
        return;
    // Only a control inside this box can be scrolled into view.
    if (!Widget()->isAncestorOf(AControl->Widget()))
        return;
    // The control's rectangle in this box's client coordinates.
    const QPoint at = AControl->Widget()->mapTo(Widget(), QPoint(0, 0)) - QPoint(BorderWidth(), BorderWidth());
    const TRect client = ClientRect();
    const auto shift = [](int Low, int Size, int ClientSize) {
        // How far to scroll forward (positive) to show [Low, Low + Size).
        if (Low < 0)
            return Low;
        if (Low + Size > ClientSize)
            return std::min(Low, Low + Size - ClientSize);
        return 0;
    };
    const int dx = shift(at.x(), AControl->Width(), client.Width());
    const int dy = shift(at.y(), AControl->Height(), client.Height());
    // ScrollTo clamps, so the control may stay partly out of view at the ends of the range.
    if (dx)
        ScrollTo(FHorzScrollBar, FHorzScrollBar->Position() + dx);
    if (dy)
        ScrollTo(FVertScrollBar, FVertScrollBar->Position() + dy);
}

} // namespace classlib
