/*
 * Implements the test fakes: a surface that logs the design messages it gets and lets a test set
 * the selection directly, an inspector that turns each call into one log line, and a control that
 * answers the design hit test and logs every other message. All three append to a QStringList the
 * test owns and passes by reference, so the log must outlive them. Each line starts with who
 * received the call ("design", "inspector", "control"), which lets a test compare the whole
 * sequence.
 */
#include "designer-framework/tests/fakes.h"

#include "designer-framework/surface/capsule.h"

#include "classlib/core/componentlist.h"

namespace designer_framework::test {

QString NameOf(const TComponent* C)
{
    return C ? C->Name() : QString("<nil>");
}

TFakeSurface::TFakeSurface(QStringList& Log) : TControlDesigner(nullptr), FLog(Log)
{
    // Named so that NameOf shows "Surface", and set designing from the start.
    SetName("Surface");
    SetDesigning(true);
}

void TFakeSurface::DesignMessage(TControl* Sender, TMessage& Message)
{
    // The message number is written in hex with no padding: a message numbered 0x200 sent by a
    // control named X logs "design X 0x200".
    FLog << QString("design %1 0x%2").arg(NameOf(Sender)).arg(Message.Msg, 0, 16);
}

void TFakeSurface::SetSelection(const QList<TComponent*>& Components)
{
    // Cleared first, so afterwards the selection holds exactly Components, added in their order;
    // the inspector is not told.
    ClearSelection();
    for (TComponent* c : Components) AddToSelection(c);
}

QList<TComponent*> TFakeSurface::Selection() const
{
    QList<TComponent*> list;
    // Copied out in selection order, so tests can compare it against a QList.
    for (int i = 0; i < SelectionCount(); ++i) list.append(GetSelectedComponent(i));
    return list;
}

int TFakeSurface::CapsuleCount() const
{
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (As<TCapsule>(Controls(i))) ++n;
    return n;
}

void TFakeInspector::DesignModified()
{
    FLog << "inspector modified";
}

void TFakeInspector::ComponentNameChanged(TComponent* AComponent, const QString& NewName)
{
    FLog << QString("inspector rename %1 %2").arg(NameOf(AComponent), NewName);
}

void TFakeInspector::ComponentInserted(TComponent* AComponent)
{
    FLog << "inspector insert " + NameOf(AComponent);
}

void TFakeInspector::ComponentRemoved(TComponent* AComponent)
{
    FLog << "inspector remove " + NameOf(AComponent);
}

void TFakeInspector::ClearComponents()
{
    FLog << "inspector clear";
}

void TFakeInspector::ShowSelection(TComponentList* List)
{
    // A null list logs -1, which tells it apart from an empty selection's 0.
    FLog << QString("inspector selection %1").arg(List ? List->Count() : -1);
}

void TFakeInspector::SetPropertyRows(TStringList*, TStringList*, TStringList*)
{
    FLog << "inspector rows";
}

TClaimingControl::TClaimingControl(TComponent* AOwner, TWinControl* AParent, QStringList& Log)
    : TCustomControl(AOwner), FLog(Log)
{
    SetParent(AParent);
    // Fixed bounds give tests a known spot to hit, from (10,10) to (50,30).
    SetBounds(10, 10, 40, 20);
}

void TClaimingControl::Dispatch(TMessage& Message)
{
    // The hit test is answered and not logged; every other message is logged and not passed on to
    // TCustomControl.
    if (Message.Msg == CM_DESIGNHITTEST) {
        Message.Result = Claims ? 1 : 0;
        return;
    }
    FLog << QString("control 0x%1").arg(Message.Msg, 0, 16);
}

} // namespace designer_framework::test
