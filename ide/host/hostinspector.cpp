/*
 * Adapts the design framework's inspector window for the host: it retitles the Properties and
 * Events pages and hides the All page. Its two double-click handlers are registered by name in the
 * class info, and the constructor binds them by looking those names up. RowNames, SelectProperty
 * and ValueOf all address the rows of whichever page is active, by their position in that page's
 * list.
 */
#include "ide/host/hostinspector.h"

#include "designer-framework/inspector/inspectordesigner.h"
#include "designer-framework/inspector/inspectorgrid.h"

#include "classlib/controls/application.h"
#include "classlib/controls/pagecontrol.h"
#include "classlib/controls/memo.h"
#include "classlib/core/classbuilder.h"

using namespace classlib;
using namespace designer_framework;

namespace idehost {

const TClassInfo& THostInspector::StaticClass()
{
    // Built once; the constructor finds the handlers by these exact names, so a name changed here
    // must change there too.
    static const TClassInfo& info = TClassBuilder<THostInspector>("THostInspector")
        .Method("dwgControlEventDblClick", &THostInspector::dwgControlEventDblClick)
        .Method("edtValueEventDblClick", &THostInspector::edtValueEventDblClick)
        .Build();
    return info;
}

THostInspector::THostInspector(TComponent* AOwner) : TfrmInspector(AOwner)
{
    SetName("HostInspector");
    SetCaption("Object Inspector");
    tabGeneral->SetCaption("&Properties");
    TabEvent->SetCaption("&Events");
    // Only the Properties and Events pages can become active, and they are what ShowEvents
    // switches between.
    tabAll->SetTabVisible(false);
    dwgControlEvent->OnDblClick = TMethod{StaticClass().FindMethod(u"dwgControlEventDblClick"), this};
    edtValue->OnDblClick = TMethod{StaticClass().FindMethod(u"edtValueEventDblClick"), this};
}

void THostInspector::ShowEvents(bool Value)
{
    pgcInspector->SetActivePage(Value ? TabEvent : tabGeneral);
    // The change handler is called directly after the switch, so the inspector follows the page
    // set from code.
    pgcInspectorChange(this);
}

QStringList THostInspector::RowNames() const
{
    QStringList names;
    // With no active rows the list stays empty, so SelectProperty returns false and ValueOf
    // returns an empty string.
    if (const TStringList* rows = ActiveRows())
        for (int i = 0; i < rows->Count(); ++i) names << rows->Get(i);
    return names;
}

bool THostInspector::SelectProperty(const QString& Name)
{
    // A row's grid index is its position in the rows list; with duplicate names, the first one
    // wins.
    const int i = RowNames().indexOf(Name);
    if (i < 0) return false;
    ActiveGrid()->SetRow(i);
    return true;
}

QString THostInspector::ValueOf(const QString& Name) const
{
    const TStringList* rows = ActiveRows();
    const int i = RowNames().indexOf(Name);
    if (!rows || i < 0) return {};
    // Each row's object is its TPropItem, found at the same index RowNames gave.
    return static_cast<TPropItem*>(rows->Objects(i))->GetValue();
}

void THostInspector::dwgControlEventDblClick(TObject*)
{
    TPropItem* row = RowItem(ActiveGrid()->Row());
    // No row sits at the grid's current position.
    if (!row) return;
    try {
        row->Editor->Edit();
    } catch (const EAbort&) {
        // A cancelled editor ends quietly, and the design stays unmarked.
        return;
    } catch (const Exception& E) {
        // The status panel tells what went wrong, as for a refused value.
        memStatus->Lines()->SetText(E.Message);
        return;
    }
    // Only an edit that completed marks the design changed.
    DesignModified();
}

void THostInspector::edtValueEventDblClick(TObject* Sender)
{
    // On the Properties page, the inherited value double click keeps its own behaviour.
    if (ActiveGrid() != dwgControlEvent) {
        edtValueDblClick(Sender);
        return;
    }
    dwgControlEventDblClick(Sender);
    // After the handler is made or shown, the value editor's whole text is left selected.
    edtValue->SelectAll();
}

} // namespace idehost
