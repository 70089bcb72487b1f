// The surface's mouse and keyboard: selecting, moving and sizing with the
// mouse and the keys, the rubber band, the popup menu and insertion.

#include "designer-framework/surface/borderpoint.h"
#include "designer-framework/surface/capsule.h"
#include "designer-framework/surface/controldesigner.h"
#include "designer-framework/surface/extdesigner.h"

#include "classlib/controls/menus.h"
#include "classlib/controls/xoroverlay.h"
#include "classlib/design/componenteditor.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace designer_framework {

using namespace classlib;

namespace {

// A band starts once the mouse is this far from the anchor both ways.
constexpr int BandThreshold = 6;
// Keys never size a control below this.
constexpr int MinKeySize = 6;
// Side in pixels of the square mark that PaintSelectionMarks fills in each corner of a selected
// control while two or more are selected.
constexpr int MarkSize = 6;
// Stands for no point: FAnchor holds it between presses, and MouseDown records a new anchor only
// while it is set.
constexpr TPoint NoPoint{-1, -1};

// The rectangle spanned by two opposite corners given in any order, so a rubber band can run up or
// left of its anchor: (10,20) and (4,30) give (4,20,10,30).
TRect Normalized(const TPoint& A, const TPoint& B)
{
    return Rect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y));
}

// Without overlap the result comes out inverted, e.g. (0,0,5,5) with (10,10,20,20) gives
// (10,10,5,5), which IsEmptyRect reports as empty.
TRect Intersection(const TRect& A, const TRect& B)
{
    return Rect(std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                std::min(A.Bottom, B.Bottom));
}

// Zero width or height also counts as empty, so rectangles that only share an edge do not overlap.
bool IsEmptyRect(const TRect& R)
{
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

// A control's client area on the screen, optionally one pixel larger to
// the right and below.
TRect ScreenClientRect(const TControl* AControl, int Extra)
{
    const TPoint origin = AControl->ClientToScreen(Point(0, 0));
    // SatAdd keeps the far edge from overflowing; Extra 1 is used for the cursor clips and the
    // outline's own parent, while OutlineClip passes 0 for the further ancestors.
    return Rect(origin.X, origin.Y, SatAdd(origin.X, AControl->ClientWidth() + Extra),
                SatAdd(origin.Y, AControl->ClientHeight() + Extra));
}

bool IsButtonDown(unsigned Msg)
{
    // Both buttons select; DesignMessage then starts a move on a left press and opens the menu on
    // a right one.
    return Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN;
}

} // namespace

// ---------------------------------------------------------------------------
// Coordinates

TPoint TControlDesigner::ToSurface(const TControl* AControl, const TPoint& P) const
{
    // A null control or the surface means P is already in surface coordinates; otherwise the point
    // goes through the screen, which works at any depth of nesting.
    if (!AControl || AControl == this) return P;
    return ScreenToClient(AControl->ClientToScreen(P));
}

TPoint TControlDesigner::SurfaceToParent(const TControl* AControl, const TPoint& P) const
{
    const TWinControl* parent = AControl ? AControl->Parent() : nullptr;
    // The inverse of ToSurface: a control placed straight on the surface, or without a parent,
    // already uses surface coordinates.
    if (!parent || parent == this || AControl == this) return P;
    return parent->ScreenToClient(ClientToScreen(P));
}

TPoint TControlDesigner::ReferenceOrigin() const
{
    const TControl* reference = Reference();
    if (!reference || reference == this) return Point(0, 0);
    // Left and Top are in the parent's client coordinates, so they go through ToSurface with the
    // parent; the origin is (0,0) when there is no reference or it is the surface.
    return ToSurface(reference->Parent(), Point(reference->Left(), reference->Top()));
}

// ---------------------------------------------------------------------------
// Messages of the edited controls

void TControlDesigner::DesignMessage(TControl* Sender, TMessage& Message)
{
    const unsigned msg = Message.Msg;
    if (msg == WM_PAINT) {
        // The outline lives over the window: a paint below leaves it alone.
        Sender->Dispatch(Message);
        // While the paint lasts, FPainting and FPaintDevice tell PaintSelectionMarks it may draw
        // now; WParam carries the device, and both are cleared so a later call invalidates
        // instead.
        if (FSelection.size() > 1 && IsSelected(Sender)) {
            FPainting = Sender;
            FPaintDevice = reinterpret_cast<QPaintDevice*>(Message.WParam);
            PaintSelectionMarks(Sender);
            FPainting = nullptr;
            FPaintDevice = nullptr;
        }
        return;
    }
    if (IsButtonDown(msg)) {
        // A click on an inner part of a compound control is the compound's.
        TControl* target = Sender;
        // Only a press on a control the surface does not own, that is no capsule or grab handle
        // and sits on this form, is passed up to the nearest ancestor the surface owns; the walk
        // stops at the surface.
        if (Sender->Owner() != this && !As<TCapsule>(Sender) && !As<TBorderPoint>(Sender) &&
            GetParentForm(Sender) == this) {
            for (TControl* c = Sender->Parent(); c && c != this; c = c->Parent())
                if (c->Owner() == this) {
                    target = c;
                    break;
                }
        }
        // The press comes in Sender's client coordinates; moving and the popup both want surface
        // coordinates.
        const TPoint at = ToSurface(Sender, Point(LParamX(Message.LParam), LParamY(Message.LParam)));
        const TShiftState shift = KeysToShiftState(unsigned(Message.WParam));
        // Shift toggles the target's membership and starts no move.
        if (shift.Contains(ssShift)) {
            if (IsSelected(target))
                RemoveFromSelection(target);
            else
                AddToSelection(target);
            UpdateSelection();
            return;
        }
        // A press on a selected control keeps the whole selection so it moves together; otherwise
        // the target alone is selected.
        if (!IsSelected(target)) SelectOnly(ComponentOfControl(target));
        if (msg == WM_LBUTTONDOWN)
            StartMove(mbLeft, shift, at);
        else
            ShowPopup(target, at);
        return;
    }
    // A double click runs the component editor only when there is one.
    if (msg == WM_LBUTTONDBLCLK && FComponentEditor) FComponentEditor->Edit();
}

// ---------------------------------------------------------------------------
// Moving

void TControlDesigner::StartMove(TMouseButton Button, TShiftState Shift, const TPoint& At)
{
    // The surface's mouse-down event comes first: a palette class may be
    // inserted there, and then the new component is what moves.
    TForm::MouseDown(Button, Shift, At.X, At.Y);
    const TControl* reference = Reference();
    // Nothing moves while the reference is the surface itself.
    if (!reference || reference == this) return;
    // With the capture, moves and the release outside the control still reach the surface.
    SetMouseCapture(true);
    // The cursor stays inside the reference's parent, so the selection cannot be dragged out of
    // it.
    ClipToParentOf(reference);
    // An empty list makes DragTrack build the selection's outline afresh from where the controls
    // stand now.
    FLines.clear();
    FState = dsMoving;
    FAnchor = At;
    FLastPoint = NoPoint;
    SetHandleColor(FDragColor);
    // At the anchor TrackRect gives the reference's own place, so this draws the first outline
    // without moving anything.
    DragTrack(At.X, At.Y, true);
}

void TControlDesigner::ClipToParentOf(const TControl* AControl)
{
    const TWinControl* parent = AControl->Parent();
    // A control without a parent is held to the surface's client area instead.
    const TRect clip = ScreenClientRect(parent ? static_cast<const TControl*>(parent) : this, 1);
    ClipCursor(&clip);
}

void TControlDesigner::ReleaseMouse()
{
    // Only a capture held by the surface or a grab handle is released, so another control keeps
    // its own.
    if (GetCaptureControl() == this || As<TBorderPoint>(GetCaptureControl())) SetCaptureControl(nullptr);
    ClipCursor(nullptr);
}

void TControlDesigner::EndMove(TMouseButton Button, const TPoint& At)
{
    ReleaseMouse();
    FLastPoint = At;
    // Show false erases the outline; TrackRect is then asked before FState goes idle because it
    // only moves the rectangle in the moving state.
    DragTrack(At.X, At.Y, false);
    const TRect R = TrackRect(At.X, At.Y);
    FState = dsIdle;
    TControl* reference = Reference();
    // A release with any button but the left cancels: nothing moves and only the handles are
    // redrawn.
    if (Button != mbLeft || !reference || reference == this) {
        UpdateHandles();
        return;
    }
    // R is in surface coordinates; SetBounds wants the parent's.
    const TPoint to = SurfaceToParent(reference, R.TopLeft());
    // Every other control moves by the reference's offset: reference from (10,10) to (18,26) gives
    // dx 8, dy 16, so a control at (40,5) goes to (48,21).
    const int dx = SatSub(to.X, reference->Left());
    const int dy = SatSub(to.Y, reference->Top());
    for (TControl* control : EditableControls()) {
        if (control == reference)
            control->SetBounds(to.X, to.Y, control->Width(), control->Height());
        else
            control->SetBounds(SatAdd(control->Left(), dx), SatAdd(control->Top(), dy), control->Width(),
                               control->Height());
    }
    // A click without movement is no change; with no move or no inspector only the handles are
    // redrawn.
    if (FInspector && (dx || dy))
        FInspector->Modified();
    else
        UpdateHandles();
}

// ---------------------------------------------------------------------------
// Sizing with a grab handle

void TControlDesigner::StartResize(TBorderPoint* Handle, const TPoint& At)
{
    const TControl* reference = Reference();
    if (!reference || reference == this) return;
    // The grab handle takes the capture rather than the surface.
    Handle->SetMouseCapture(true);
    ClipToParentOf(reference);
    FLines.clear();
    // While sizing, FState is the handle's index: it picks the edges in TrackRect and the handle
    // in FHandles.
    FState = quint8(Handle->Index());
    // At arrives in the handle's coordinates; the anchor is kept in the surface's.
    FAnchor = ToSurface(Handle, At);
    SetHandleColor(FDragColor);
    DragTrack(FAnchor.X, FAnchor.Y, true);
}

void TControlDesigner::ResizeMove(const TPoint& At)
{
    // Only states below dsMoving are handle indices; any other state is no sizing.
    if (FState >= dsMoving) return;
    FLastPoint = ToSurface(FHandles[FState], At);
    DragTrack(FLastPoint.X, FLastPoint.Y, true);
}

void TControlDesigner::EndResize(TMouseButton Button, const TPoint& At)
{
    if (FState >= dsMoving) return;
    ReleaseMouse();
    FLastPoint = ToSurface(FHandles[FState], At);
    DragTrack(FLastPoint.X, FLastPoint.Y, false);
    // As in EndMove, TrackRect is taken while FState still names the handle.
    const TRect R = TrackRect(FLastPoint.X, FLastPoint.Y);
    FState = dsIdle;
    TControl* reference = Reference();
    if (Button == mbLeft && reference && reference != this) {
        const TPoint to = SurfaceToParent(reference, R.TopLeft());
        // TrackRect has swapped flipped edges, so the new width and height are never negative.
        reference->SetBounds(to.X, to.Y, R.Width(), R.Height());
        if (FInspector) FInspector->Modified();
    }
    UpdateHandles();
    // Clearing the anchor lets the next press on the surface record a new one.
    FAnchor = NoPoint;
}

// ---------------------------------------------------------------------------
// The outline

TRect TControlDesigner::TrackRect(int X, int Y) const
{
    const TControl* reference = Reference();
    if (!reference) return TRect{};
    const TPoint origin = ReferenceOrigin();
    // 64-bit arithmetic keeps the sums from overflowing before SatInt clamps them back to int.
    const qint64 c = origin.X, d = origin.Y, W = reference->Width(), H = reference->Height();
    const qint64 ax = FAnchor.X, ay = FAnchor.Y;
    // Each edge moves by the mouse's offset from the anchor: origin (100,50), size 40x20, anchor
    // (110,55), mouse (130,60) give left 120, top 55, right 160, bottom 75.
    const int left = SatInt(X + c - ax), top = SatInt(Y + d - ay);
    const int right = SatInt(X + c + W - ax), bottom = SatInt(Y + d + H - ay);
    // R starts as the reference's current rectangle; each state replaces only the edges its handle
    // drags.
    TRect R = Rect(int(c), int(d), SatInt(c + W), SatInt(d + H));
    // Handles 0 to 7 go clockwise from the top-left corner: 0 drags left and top, 1 top, 2 top and
    // right, and so on to 7, the left edge.
    switch (FState) {
    case 0: R.Left = SnapX(left, 0); R.Top = SnapY(top, 0); break;
    case 1: R.Top = SnapY(top, 0); break;
    case 2: R.Top = SnapY(top, 0); R.Right = SnapX(right, 0); break;
    case 3: R.Right = SnapX(right, 0); break;
    case 4: R.Right = SnapX(right, 0); R.Bottom = SnapY(bottom, 0); break;
    case 5: R.Bottom = SnapY(bottom, 0); break;
    case 6: R.Left = SnapX(left, 0); R.Bottom = SnapY(bottom, 0); break;
    case 7: R.Left = SnapX(left, 0); break;
    // A move snaps the top-left corner and keeps the size.
    case dsMoving:
        R.Left = SnapX(left, 1);
        R.Top = SnapY(top, 1);
        R.Right = SatInt(qint64(R.Left) + W);
        R.Bottom = SatInt(qint64(R.Top) + H);
        break;
    // Idle and rubber-band states return the reference's rectangle unchanged.
    default: break;
    }
    // An edge dragged across the opposite one turns the control over.
    if (R.Right < R.Left) std::swap(R.Left, R.Right);
    if (R.Bottom < R.Top) std::swap(R.Top, R.Bottom);
    return R;
}

namespace {

// One axis of the grid: Origin and Size are the reference's left and width
// (or top and height), Anchor where the drag began on that axis, and the
// states that drag the near and the far edge.
int Snap(int Value, int Mode, int Grid, int Origin, int Size, int Anchor, bool NearEdge, bool FarEdge)
{
    const qint64 g = Grid, v = Value;
    // Mode 1 keeps the reference's offset from the grid: grid 8, origin 13, value 37 gives 32 + 5
    // = 37.
    if (Mode == 1) return SatInt(g * (v / g) + Origin % Grid);
    const qint64 half = g / 2;
    // Within half a cell of the anchor (grid 8, anchor 100: values 97 to 103) a dragged near edge
    // stays at Origin and a far edge at Origin + Size, so a small jitter leaves the edge in place.
    if (Anchor - half < v && v < Anchor + half) {
        if (NearEdge) return Origin;
        if (FarEdge) return SatAdd(Origin, Size);
        return Value;
    }
    const qint64 q = (v / g) * g;
    const qint64 r = v % g;
    // Rounds to the nearest grid line, up only past half a cell: grid 8, 21 gives 24 and 20 gives
    // 16; a negative value has a negative remainder and is truncated toward zero.
    return SatInt(r != 0 && r > half ? q + g : q);
}

} // namespace

int TControlDesigner::SnapX(int Value, int Mode) const
{
    const TControl* reference = Reference();
    const int width = reference ? reference->Width() : 0;
    // The left edge is dragged by handles 0, 6 and 7, the right edge by 2, 3 and 4.
    const bool nearEdge = FState == 0 || FState == 6 || FState == 7;
    const bool farEdge = FState == 2 || FState == 3 || FState == 4;
    return Snap(Value, Mode, FGridX, ReferenceOrigin().X, width, FAnchor.X, nearEdge, farEdge);
}

int TControlDesigner::SnapY(int Value, int Mode) const
{
    const TControl* reference = Reference();
    const int height = reference ? reference->Height() : 0;
    // The top edge is dragged by handles 0, 1 and 2, the bottom edge by 4, 5 and 6.
    const bool nearEdge = FState == 0 || FState == 1 || FState == 2;
    const bool farEdge = FState == 4 || FState == 5 || FState == 6;
    return Snap(Value, Mode, FGridY, ReferenceOrigin().Y, height, FAnchor.Y, nearEdge, farEdge);
}

TRect TControlDesigner::OutlineClip() const
{
    const TControl* reference = Reference();
    const TWinControl* parent = reference ? reference->Parent() : nullptr;
    if (!parent || reference == this) return ScreenClientRect(this, 1);
    TRect clip = ScreenClientRect(parent, 1);
    // Each further ancestor's client area narrows the clip, so the outline stays within what every
    // ancestor shows.
    for (const TWinControl* p = parent->Parent(); p; p = p->Parent()) clip = Intersection(clip, ScreenClientRect(p, 0));
    return clip;
}

void TControlDesigner::DrawOutline(const TRect& R)
{
    // The overlay draws by XOR: drawing the same lines twice erases them, which is how DragTrack
    // removes an old outline.
    TXorOverlay* overlay = TXorOverlay::Of(this);
    if (!overlay) return;
    // A single control's outline is the rectangle itself; a selection's
    // follows the reference's move from where the controls stand.
    const TPoint origin = FSelection.size() == 1 ? ClientToScreen(Point(0, 0)) : [&] {
        const TPoint c = ReferenceOrigin();
        return ClientToScreen(Point(SatSub(R.Left, c.X), SatSub(R.Top, c.Y)));
    }();
    const TRect clip = OutlineClip();
    for (const TLine& line : FLines) {
        const TPoint from = line.From(), to = line.To();
        overlay->Line(Point(SatAdd(from.X, origin.X), SatAdd(from.Y, origin.Y)),
                      Point(SatAdd(to.X, origin.X), SatAdd(to.Y, origin.Y)), clip);
    }
}

void TControlDesigner::DragTrack(int X, int Y, bool Show)
{
    TRect old = FOutline;
    const TRect R = TrackRect(X, Y);
    FOutline = R;
    // An unchanged rectangle and visibility draw nothing, which also keeps the XOR drawings
    // paired.
    if (Show == FOutlineShown && old == R) return;
    FOutlineShown = Show;
    // An empty FOutline means nothing is on the screen to erase.
    if (old != TRect{}) {
        DrawOutline(old);
        old = TRect{};
    }
    if (!Show) {
        // After hiding, FOutline is left empty so the next show erases nothing.
        FOutline = old;
        return;
    }
    // One control's lines follow R and are rebuilt on every step.
    if (FSelection.size() == 1) {
        FLines.clear();
        AddRectLines(FLines, R);
    } else if (FLines.isEmpty()) {
        for (TControl* control : EditableControls()) {
            const TPoint at = ToSurface(control->Parent(), Point(control->Left(), control->Top()));
            AddRectLines(FLines, Bounds(at.X, at.Y, control->Width(), control->Height()));
            MergeLines(FLines);
        }
    }
    DrawOutline(R);
}

void TControlDesigner::PaintSelectionMarks(TControl* AControl)
{
    if (!AControl) return;
    // Marks are drawn on the control while it paints; asked at another
    // time, the control paints again and draws them then.
    if (AControl != FPainting || !FPaintDevice) {
        // The repaint comes back through DesignMessage, which sets FPainting and calls this again.
        AControl->Invalidate();
        return;
    }
    const int W = AControl->Width(), H = AControl->Height();
    const TColorRef rgb = ColorToRGB(FInactiveColor);
    const QColor colour(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    QPainter painter(FPaintDevice);
    // One mark in each corner, in the control's own coordinates.
    painter.fillRect(0, 0, MarkSize, MarkSize, colour);
    painter.fillRect(W - MarkSize, 0, MarkSize, MarkSize, colour);
    painter.fillRect(0, H - MarkSize, MarkSize, MarkSize, colour);
    painter.fillRect(W - MarkSize, H - MarkSize, MarkSize, MarkSize, colour);
}

// ---------------------------------------------------------------------------
// The surface's own mouse

void TControlDesigner::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // An idle press on the surface clears the selection; a left press records the anchor a rubber
    // band may start from.
    if (FState == dsIdle) {
        UnselectAll();
        if (Button == mbLeft && FAnchor == NoPoint) FAnchor = Point(X, Y);
    } else if (Button == mbRight && FState == dsMoving) {
        // A right press during a move ends it as a right release, which EndMove treats as a
        // cancel; the base class does not see this press.
        MouseUp(mbRight, Shift, X, Y);
        return;
    }
    TForm::MouseDown(Button, Shift, X, Y);
}

void TControlDesigner::MouseMove(TShiftState Shift, int X, int Y)
{
    // The base class sees every move first.
    TForm::MouseMove(Shift, X, Y);
    const TPoint at = Point(X, Y);
    if (FState == dsMoving) {
        FLastPoint = at;
        DragTrack(X, Y, true);
    } else if (FState == dsRubberBand) {
        if (TXorOverlay* overlay = TXorOverlay::Of(this)) {
            const TPoint origin = ClientToScreen(Point(0, 0));
            // The previous band is drawn again to erase it, then the new one is drawn.
            overlay->FocusRect(SatOffsetRect(Normalized(FAnchor, FLastPoint), origin.X, origin.Y));
            overlay->FocusRect(SatOffsetRect(Normalized(FAnchor, at), origin.X, origin.Y));
        }
        FLastPoint = at;
    } else if (FState == dsIdle && FAnchor != NoPoint) {
        // The band starts only after the mouse has gone BandThreshold pixels both ways: anchor
        // (50,50) and mouse (54,70) start nothing, as 4 < 6.
        if (std::abs(qint64(X) - FAnchor.X) < BandThreshold || std::abs(qint64(Y) - FAnchor.Y) < BandThreshold)
            return;
        FState = dsRubberBand;
        // Capture and clip keep the band's mouse on the surface.
        SetMouseCapture(true);
        const TRect clip = ScreenClientRect(this, 1);
        ClipCursor(&clip);
        FLastPoint = at;
        if (TXorOverlay* overlay = TXorOverlay::Of(this)) {
            const TPoint origin = ClientToScreen(Point(0, 0));
            // The first band has nothing to erase.
            overlay->FocusRect(SatOffsetRect(Normalized(FAnchor, at), origin.X, origin.Y));
        }
    }
}

void TControlDesigner::EndRubberBand()
{
    FState = dsIdle;
    ReleaseMouse();
    const TRect band = Normalized(FAnchor, FLastPoint);
    if (TXorOverlay* overlay = TXorOverlay::Of(this)) {
        const TPoint origin = ClientToScreen(Point(0, 0));
        // Drawing the last band again erases it.
        overlay->FocusRect(SatOffsetRect(band, origin.X, origin.Y));
    }
    bool changed = false;
    // Only the surface's direct children are tested, so their BoundsRect is already in surface
    // coordinates.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (As<TBorderPoint>(control)) continue;
        if (IsEmptyRect(Intersection(control->BoundsRect(), band))) continue;
        // AddToSelection is called before the ||, so no control is skipped once one has been
        // added.
        changed = AddToSelection(control) || changed;
    }
    FChanged = changed || FChanged;
    UpdateSelection();
}

void TControlDesigner::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TPoint at = Point(X, Y);
    bool cancelled = false;
    if (FState == dsMoving) {
        // A release by any button but the left cancels the move and, for the right button,
        // suppresses the menu.
        cancelled = Button != mbLeft;
        EndMove(Button, at);
    } else if (FState == dsRubberBand) {
        EndRubberBand();
    }
    if (Button == mbRight && !cancelled) ShowPopup(this, at);
    TForm::MouseUp(Button, Shift, X, Y);
    // The anchor is cleared after every release, so each press starts afresh.
    FAnchor = NoPoint;
}

void TControlDesigner::SendMiddleRelease(TControl* Target)
{
    const TPoint at = Target->ScreenToClient(GetCursorPos());
    // The release is sent at the cursor's current place in the target's coordinates.
    Target->Perform(WM_MBUTTONUP, 0, MakeLParam(at.X, at.Y));
}

void TControlDesigner::CancelDrag()
{
    // A release by a button other than the left, which EndMove and EndResize treat as a cancel;
    // during sizing it goes to the grabbed handle.
    if (FState == dsMoving || FState == dsRubberBand)
        SendMiddleRelease(this);
    else if (FState < dsMoving)
        SendMiddleRelease(FHandles[FState]);
}

void TControlDesigner::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    // The right release goes straight to MouseUp and never reaches the base class.
    case WM_RBUTTONUP: {
        // The surface shows its menu itself, and not after a cancelled move.
        MouseUp(mbRight, KeysToShiftState(unsigned(Message.WParam)), LParamX(Message.LParam),
                LParamY(Message.LParam));
        return;
    }
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        // A drag that loses the mouse or the keys ends here.
        CancelDrag();
        break;
    default:
        break;
    }
    TForm::Dispatch(Message);
}

// ---------------------------------------------------------------------------
// Keys

void TControlDesigner::KeyDown(unsigned& Key, TShiftState Shift)
{
    // Any key during a drag cancels it and is not passed on.
    if (FState != dsIdle) {
        CancelDrag();
        return;
    }
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    const int gx = FGridX, gy = FGridY;
    // Plain arrows select a neighbour, Shift sizes by a pixel, Ctrl moves by a pixel, and both
    // move by a grid step: grid 8, Ctrl+Shift+Right moves 8 to the right.
    auto arrow = [&](int Step, int DX, int DY) {
        if (!shift && !ctrl)
            SelectSibling(Step);
        else if (shift && !ctrl)
            MoveSizeSelection(0, 0, DX, DY);
        else if (ctrl && !shift)
            MoveSizeSelection(DX, DY, 0, 0);
        else
            MoveSizeSelection(DX * gx, DY * gy, 0, 0);
    };
    switch (Key) {
    case VK_LEFT: arrow(-1, -1, 0); break;
    case VK_RIGHT: arrow(1, 1, 0); break;
    case VK_UP: arrow(-1, 0, -1); break;
    case VK_DOWN: arrow(1, 0, 1); break;
    case VK_ESCAPE: {
        // The parent joins the selection, which drops its children.
        TControl* reference = Reference();
        if (reference && reference != this && reference->Parent()) {
            TWinControl* parent = reference->Parent();
            AddToSelection(parent);
            UpdateSelection();
        }
        break;
    }
    default: break;
    }
    // The base class gets every key, handled here or not.
    TForm::KeyDown(Key, Shift);
}

void TControlDesigner::MoveSizeSelection(int DX, int DY, int DW, int DH)
{
    for (TControl* control : EditableControls()) {
        // Shrinking stops at the minimum; a control already smaller keeps
        // its size rather than growing on a shrink or a move.
        if (DW < 0 && qint64(control->Width()) + DW < MinKeySize) DW = std::min(0, MinKeySize - control->Width());
        if (DH < 0 && qint64(control->Height()) + DH < MinKeySize) DH = std::min(0, MinKeySize - control->Height());
        control->SetBounds(SatAdd(control->Left(), DX), SatAdd(control->Top(), DY), SatAdd(control->Width(), DW),
                           SatAdd(control->Height(), DH));
    }
    // Nothing selected means nothing changed to report.
    if (!FSelection.isEmpty() && FInspector) FInspector->Modified();
    UpdateHandles();
}

void TControlDesigner::SelectSibling(int Step)
{
    TControl* reference = Reference();
    TWinControl* parent = reference && reference != this ? reference->Parent() : nullptr;
    if (parent) {
        const int count = parent->ControlCount();
        int i = 0;
        while (i < count && parent->Controls(i) != reference) ++i;
        for (int n = 0; n < count && i < count; ++n) {
            // Adding count before the modulo wraps backwards: step -1 from index 0 gives count -
            // 1.
            i = (i + Step + count) % count;
            TControl* sibling = parent->Controls(i);
            // Grab handles are children too but never get selected.
            if (As<TBorderPoint>(sibling)) continue;
            // Coming round to the reference itself leaves the selection as it is.
            if (sibling != reference) {
                ClearSelection();
                AddToSelection(sibling);
            }
            break;
        }
    }
    UpdateSelection();
}

// ---------------------------------------------------------------------------
// Popup and insertion

void TControlDesigner::ShowPopup(TControl* AControl, const TPoint& At)
{
    TPopupMenu* menu = TControl::PopupMenu();
    // Without a menu, or with its AutoPopup off, nothing opens.
    if (!menu || !menu->AutoPopup()) return;
    // The cancel goes through Dispatch, which ends any drag before the menu takes the mouse.
    Perform(WM_CANCELMODE);
    // The menu learns which control was clicked.
    menu->SetPopupComponent(AControl);
    const TPoint screen = ClientToScreen(At);
    menu->Popup(screen.X, screen.Y);
}

TComponent* TControlDesigner::CreateComponent(const TClassInfo& ComponentClass, const TPoint& At)
{
    TWinControl* parent = this;
    // The new component goes into the reference if that accepts controls, else beside it in its
    // parent, else onto the surface.
    if (TControl* reference = Reference(); reference && reference != this) {
        auto* windowed = As<TWinControl>(reference);
        if (windowed && windowed->ControlStyle().Contains(csAcceptsControls))
            parent = windowed;
        else if (reference->Parent())
            parent = reference->Parent();
    }
    UnselectAll();
    // The surface owns the new object; one that is no component is freed and nullptr returned.
    TObject* object = ComponentClass.Create(this);
    auto* component = As<TComponent>(object);
    if (!component) {
        delete object;
        return nullptr;
    }
    component->SetName(MakeUniqueName(QString(), ComponentClass.Name));
    if (TControl* control = As<TControl>(component)) {
        // At is in surface coordinates; a control placed inside another needs its parent's.
        const TPoint at = parent == this ? At : parent->ScreenToClient(ClientToScreen(At));
        control->SetBounds(at.X, at.Y, control->Width(), control->Height());
        // The position is set before the parent.
        control->SetParent(parent);
    } else if (!ControlOfComponent(component)) {
        // The insertion notice came while the component was being made.
        CreateCapsules();
    }
    // A capsule takes the point in surface coordinates, unconverted.
    if (TCapsule* capsule = As<TCapsule>(ControlOfComponent(component)))
        capsule->SetBounds(At.X, At.Y, capsule->Width(), capsule->Height());
    SelectOnly(component);
    // Capsules come to the front so the new control does not cover them.
    CapsulesToFront();
    return component;
}

} // namespace designer_framework
