/*
 * Adjusts library controls to the inspector window's input handling. The grid ignores repeated
 * mouse moves to one point and reports scrolling. The edit drops Enter, Escape and line feed after
 * its own handling. The button and the list box work together to close the drop-down. The combo
 * box does not choose on a click while it is open.
 */
#include "designer-framework/inspector/inspectorgrid.h"

#include "classlib/controls/ownerdraw.h"
#include "classlib/core/classbuilder.h"

#include <QPointer>

namespace designer_framework {

using namespace classlib;

const TClassInfo& TInspectorGrid::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TInspectorGrid>("TInspectorGrid")
        .Prop("OnTopLeftChanged", &TInspectorGrid::OnTopLeftChanged)
        .Build();
    return info;
}

TInspectorGrid::TInspectorGrid(TComponent* AOwner) : TStringGrid(AOwner) {}

void TInspectorGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    // Only the first move to a point goes on to the grid; the start value (-1,-1) lets the first
    // real move through.
    if (FLastMousePos == Point(X, Y)) return;
    FLastMousePos = Point(X, Y);
    TStringGrid::MouseMove(Shift, X, Y);
}

void TInspectorGrid::TopLeftChanged()
{
    // The base runs first, so the handler sees the new top row.
    TStringGrid::TopLeftChanged();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

bool TInspectorGrid::EnsureRowVisible()
{
    if (!Visible()) return false;
    // Example: top row 5, 10 rows visible, current row 17. Row 17 is past 14, so the top becomes 8
    // and row 17 is the last visible row.
    if (Row() < TopRow()) {
        SetTopRow(Row());
        return true;
    }
    const int visible = VisibleRowCount();
    if (Row() > TopRow() + visible - 1) {
        SetTopRow(Row() - visible + 1);
        return true;
    }
    return false;
}

const TClassInfo& TExtEdit::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TExtEdit>("TExtEdit").Build();
    return info;
}

void TExtEdit::KeyPress(QChar& Key)
{
    TEdit::KeyPress(Key);
    // The base sees the key first; setting it to zero then keeps the edit from acting on it.
    if (Key == QChar(13) || Key == QChar(27) || Key == QChar(10)) Key = QChar(0);
}

const TClassInfo& TExtButton::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TExtButton>("TExtButton").Build();
    return info;
}

void TExtButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only the left button closes the open list; any other press acts as usual.
    if (Button == mbLeft && FListBox && FListBox->Visible()) {
        FListBox->Hide();
        return;
    }
    TSpeedButton::MouseDown(Button, Shift, X, Y);
}

const TClassInfo& TExtListBox::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TExtListBox>("TExtListBox").Build();
    return info;
}

void TExtListBox::Take()
{
    // Click runs OnClick, which may free the list; the guard skips Hide when its widget is gone.
    QPointer<QWidget> alive = Widget();
    Click();
    if (alive) Hide();
}

void TExtListBox::Dispatch(TMessage& Message)
{
    // A changed highlight picks nothing.
    if (Message.Msg == CN_COMMAND && NotifyCode(Message.WParam) == LBN_SELCHANGE) return;
    TListBox::Dispatch(Message);
    // A cancel of mouse mode sent for another control closes the list; one sent for the list
    // itself does not.
    if (Message.Msg == CM_CANCELMODE && reinterpret_cast<TControl*>(Message.LParam) != this) Hide();
}

void TExtListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != mbLeft) {
        TListBox::MouseUp(Button, Shift, X, Y);
        return;
    }
    // The base handles the release first, so the item under the mouse is the current one before it
    // is taken.
    TListBox::MouseUp(Button, Shift, X, Y);
    Take();
}

void TExtListBox::KeyDown(unsigned& Key, TShiftState Shift)
{
    if (Key == VK_RETURN) {
        Key = 0;
        Take();
        return;
    }
    TListBox::KeyDown(Key, Shift);
}

void TExtListBox::PlaceAt(const TRect& R)
{
    const int H = Height(), W = Width();
    const int P = Parent() ? Parent()->ClientHeight() : 0;
    const int step = std::max(ItemHeight(), 1);
    // Widened to 64 bits so that bottom plus height cannot overflow. Example: parent 300 high,
    // cell from 200 to 218, list 106 high: below would end at 324, so the list goes above, at 94.
    if (qint64(R.Bottom) + H < P) {
        SetBounds(R.Left - 1, R.Bottom, W, H);
    } else if (qint64(R.Top) - H >= 0) {
        SetBounds(R.Left - 1, R.Top - H, W, H);
    } else if (qint64(P) - R.Bottom < R.Top) {
        // Shrunk to whole items plus the 2-pixel frame: with a step of 13 and a cell top of 50,
        // the height is (48 / 13) * 13 + 2, that is 41.
        const int height = ((R.Top - 2) / step) * step + 2;
        SetBounds(R.Left - 1, R.Top - height, W, height);
    } else {
        const int height = ((P - R.Bottom - 2) / step) * step + 2;
        SetBounds(R.Left - 1, R.Bottom, W, height);
    }
}

const TClassInfo& TExtComboBox::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TExtComboBox>("TExtComboBox").Build();
    return info;
}

void TExtComboBox::Click()
{
    // While the list is open, clicks only move the highlight; Enter reaches this through KeyDown.
    if (!DroppedDown()) TComboBox::Click();
}

void TExtComboBox::KeyDown(unsigned& Key, TShiftState Shift)
{
    if (Key == VK_RETURN) {
        Key = 0;
        Click();
        return;
    }
    TComboBox::KeyDown(Key, Shift);
}

} // namespace designer_framework
