/*
 * Connects the host's design surface to its object inspector and source unit. A selection arrives
 * either as components from the surface (SelectionChanged) or as objects handed over by a design
 * window (SetSelections). Either way it is stored in FSelected, and Feed rebuilds the inspector's
 * rows from it, putting method-typed properties on a separate events list. FObjects records that
 * the selection came from a design window; when such a window's widget is destroyed, the selection
 * falls back to the surface's own. The designer's method calls are answered from the TSourceUnit,
 * which creates, renames and lists the event handlers.
 */
#include "ide/host/hostdesigner.h"

#include "ide/host/hostinspector.h"
#include "ide/host/sourceunit.h"

#include "designer-framework/inspector/inspectordesigner.h"
#include "designer-framework/surface/controldesigner.h"

#include "classlib/controls/screen.h"
#include "classlib/core/component.h"
#include "classlib/core/componentlist.h"
#include "classlib/design/designwindow.h"
#include "classlib/design/propertyeditorregistry.h"
#include "classlib/design/selectionlist.h"
#include "classlib/design/stringproperties.h"

#include <QDir>
#include <QObject>

using namespace classlib;
using namespace designer_framework;

namespace idehost {

namespace {

// Every kind the inspector can show: method kinds go to the Events page.
TTypeKinds ShownKinds()
{
    using enum TTypeKind;
    // tkMethod is included so that event properties get editors; Feed then sorts them onto the
    // events list.
    return TTypeKinds{tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
                      tkLString, tkInt64};
}

// A published text a stand-in cannot change (its Name): shown, never typed
// into.
class TReadOnlyTextProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override { return {TPropertyAttribute::paReadOnly}; }
};

// The editors of Object's published texts that cannot be written, which
// the editable properties leave out.
std::vector<std::unique_ptr<TPropertyEditor>> ReadOnlyTexts(TObject* Object, TFormDesigner* Designer)
{
    std::vector<std::unique_ptr<TPropertyEditor>> editors;
    for (const TPropInfo* p : Object->ClassType()->Props()) {
        const bool text = p->Kind() == TTypeKind::tkString || p->Kind() == TTypeKind::tkLString;
        // Only text properties that have a getter and cannot be written get an editor here.
        if (!text || !p->GetStr || p->Writable()) continue;
        // Each editor covers a single object, so its one entry, index 0, is set before Initialize.
        auto editor = std::make_unique<TReadOnlyTextProperty>(Designer, 1);
        editor->SetPropEntry(0, Object, p);
        editor->Initialize();
        editors.push_back(std::move(editor));
    }
    return editors;
}

// Where Name goes among Rows, which are in the order of their names.
int SortedPlace(const TStringList& Rows, const QString& Name)
{
    // A case-insensitive linear scan that stops at the first row not less than Name. For example,
    // rows Align, Color, Top with the name Name give 2, and an equal name goes before its match.
    int i = 0;
    while (i < Rows.Count() && CompareText(Rows.Get(i), Name) < 0) ++i;
    return i;
}

} // namespace

THostDesigner::THostDesigner(THostInspector* AInspector, TSourceUnit& Unit)
    : TExtDesigner(AInspector), FInspector(AInspector), FUnit(Unit), FWatchContext(std::make_unique<QObject>())
{
}

THostDesigner::~THostDesigner()
{
    // The window holds pointers into the row lists, so it is detached before ClearRows frees them.
    if (InspectorForm()) InspectorForm()->SetPropertyRows(nullptr, nullptr, nullptr);
    ClearRows();
}

void THostDesigner::SetModified(bool Value)
{
    // Sets the flag directly and tells neither the base designer nor the design windows, unlike
    // Modified; this is also how the flag is cleared.
    FModified = Value;
    if (OnStateChange) OnStateChange();
}

void THostDesigner::Modified()
{
    TExtDesigner::Modified();
    FModified = true;
    NotifyDesignWindowsFormModified(this);
    if (OnStateChange) OnStateChange();
}

void THostDesigner::ShowPlace()
{
    // Runs only the base designer's Modified, leaving FModified and the design windows untouched.
    TExtDesigner::Modified();
}

void THostDesigner::ClearRows()
{
    // FAllRows owns every row, while the general and event lists share the same pointers, so only
    // FAllRows' objects are deleted.
    for (int i = 0; i < FAllRows.Count(); ++i) delete FAllRows.Objects(i);
    FAllRows.Clear();
    FGeneralRows.Clear();
    FEventRows.Clear();
}

void THostDesigner::Feed()
{
    THostInspector* inspector = As<THostInspector>(InspectorForm());
    if (!inspector) return;
    // The window lets go of the rows before they go.
    inspector->SetPropertyRows(nullptr, nullptr, nullptr);
    ClearRows();
    TComponentList components;
    std::vector<TObject*> objects;
    // Every selected item becomes an object for the editors, but only TComponent items are shown
    // to the component chooser.
    for (TPersistent* p : FSelected) {
        objects.push_back(p);
        if (TComponent* c = As<TComponent>(p)) components.Add(c);
    }
    inspector->ShowSelection(&components);
    // A stand-in a design window handed over is chosen as a component is:
    // the chooser names it, and its rows include what it publishes read-only.
    TObject* standIn = objects.size() == 1 && components.Count() == 0 ? objects.front() : nullptr;
    if (standIn) inspector->ShowObject(standIn, GetObjectName(FSelected.front()));
    GetObjectProperties(objects, ShownKinds(), this, [this](std::unique_ptr<TPropertyEditor> Editor) {
        auto* row = new TPropItem(std::move(Editor));
        FAllRows.AddObject(row->Name, row);
        // A row whose property type is a method kind goes on the events list, and any other row on
        // the general list; every row is also in FAllRows.
        if (row->Editor->GetPropType() && row->Editor->GetPropType()->Kind == TTypeKind::tkMethod)
            FEventRows.AddObject(row->Name, row);
        else
            FGeneralRows.AddObject(row->Name, row);
    });
    if (standIn)
        for (auto& editor : ReadOnlyTexts(standIn, this)) {
            auto* row = new TPropItem(std::move(editor));
            // Inserted in name order, so each read-only row lands where a sorted list expects it.
            FAllRows.InsertObject(SortedPlace(FAllRows, row->Name), row->Name, row);
            FGeneralRows.InsertObject(SortedPlace(FGeneralRows, row->Name), row->Name, row);
        }
    inspector->SetPropertyRows(&FAllRows, &FGeneralRows, &FEventRows);
}

void THostDesigner::RefreshInspector()
{
    Feed();
}

void THostDesigner::ForgetObjects()
{
    // Acts only when the selection came from a design window; the selection then falls back to
    // what the surface currently has selected.
    if (!FObjects) return;
    FObjects = false;
    FSelected.clear();
    if (TControlDesigner* surface = Surface())
        for (int i = 0; i < surface->SelectionCount(); ++i) FSelected.push_back(surface->GetSelectedComponent(i));
    Feed();
}

void THostDesigner::SelectionChanged(TComponentList* List)
{
    // Marks the selection as coming from the surface, so GetSelections answers through the base
    // designer.
    FObjects = false;
    FSelected.clear();
    if (List)
        for (int i = 0; i < List->Count(); ++i) FSelected.push_back(List->Items(i));
    Feed();
    TDesignerSelectionList selection;
    for (TPersistent* p : FSelected) selection.Add(p);
    // Design windows receive the same items the inspector now shows.
    NotifyDesignWindowsSelectionChanged(this, &selection);
}

void THostDesigner::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent) {
        // A row must not outlive what it edits.
        const auto it = std::find(FSelected.begin(), FSelected.end(), AComponent);
        if (it != FSelected.end()) {
            FSelected.erase(it);
            Feed();
        }
    }
    TExtDesigner::Notification(AComponent, Operation);
}

void THostDesigner::GetSelections(TDesignerSelectionList* List)
{
    if (!List) return;
    // While the selection comes from the surface, the base designer answers; otherwise the
    // handed-over objects are listed.
    if (!FObjects) {
        TExtDesigner::GetSelections(List);
        return;
    }
    for (TPersistent* p : FSelected) List->Add(p);
}

void THostDesigner::SetSelections(TDesignerSelectionList* List)
{
    FSelected.clear();
    if (List)
        for (int i = 0; i < List->Count(); ++i) FSelected.push_back(List->Items(i));
    FObjects = true;
    WatchDesignWindows();
    Feed();
}

// The objects a design window hands over (stubs) are its own: when it goes,
// so does the selection of them.
void THostDesigner::WatchDesignWindows()
{
    TScreen* screen = Screen();
    for (int i = 0; screen && i < screen->FormCount(); ++i) {
        auto* window = As<TDesignWindow>(screen->Forms(i));
        if (!window || window->Designer() != this || !window->Widget()) continue;
        // The widget property marks a window already connected, so repeated calls connect each
        // widget once. Using FWatchContext as the context ends the connections when this designer
        // goes.
        if (window->Widget()->property("qxHostWatched").toBool()) continue;
        window->Widget()->setProperty("qxHostWatched", true);
        QObject::connect(window->Widget(), &QObject::destroyed, FWatchContext.get(), [this] { ForgetObjects(); });
    }
}

TMethod THostDesigner::CreateMethod(const QString& Name, const TTypeInfo* TypeData)
{
    // An existing method is reused only when its signature matches TypeData; a mismatch, or a null
    // TypeData for an existing name, throws ESourceError.
    const TMethodInfo* code = FUnit.Find(Name);
    if (!code) code = FUnit.Add(Name, TypeData);
    else if (!TypeData || code->Signature != TypeData->Signature)
        throw ESourceError(Format("Method %s does not fit this event", {Name}));
    // The method is bound to the root, which is the surface.
    return TMethod{code, GetRoot()};
}

QString THostDesigner::GetMethodName(const TMethod& Method)
{
    // Code that is not live in the unit yields an empty name.
    return FUnit.IsLive(Method.Code) ? Method.Code->Name : QString();
}

void THostDesigner::GetMethods(const TTypeInfo* TypeData, const TGetStrProc& Proc)
{
    for (const QString& name : FUnit.CompatibleNames(TypeData)) Proc(name);
}

bool THostDesigner::MethodExists(const QString& Name)
{
    return FUnit.Exists(Name);
}

void THostDesigner::RenameMethod(const QString& CurName, const QString& NewName)
{
    FUnit.Rename(CurName, NewName);
}

void THostDesigner::ShowMethod(const QString& Name)
{
    // The name is stored as the unit spells it, and an unknown name clears it.
    FShownMethod = FUnit.Exists(Name) ? FUnit.Find(Name)->Name : QString();
    if (OnStateChange) OnStateChange();
}

bool THostDesigner::MethodFromAncestor(const TMethod& Method)
{
    // The form's own methods are the unit's; any other is inherited.
    return Method.Code && !FUnit.IsLive(Method.Code) && Method.Code->Owner != &FUnit.FormClass();
}

QString THostDesigner::GetObjectName(TPersistent* Instance)
{
    // Components give their own Name; any other object is named through a published Name getter if
    // it has one, and otherwise gets an empty string.
    if (TComponent* c = As<TComponent>(Instance)) return c->Name();
    // Objects that stand in for others (stubs) publish their name.
    const TPropInfo* name = Instance ? Instance->ClassType()->FindProp(u"Name") : nullptr;
    return name && name->GetStr ? name->GetStr(*Instance) : QString();
}

QString THostDesigner::GetPrivateDirectory()
{
    return QDir::tempPath();
}

TPersistent* THostDesigner::GetObject(const QString& Name)
{
    return GetComponent(Name);
}

void THostDesigner::GetObjectNames(const TTypeInfo* TypeData, const TGetStrProc& Proc)
{
    GetComponentNames(TypeData, Proc);
}

TComponent* THostDesigner::CreateComponent(const TClassInfo& ComponentClass, TComponent*, int Left, int Top, int,
                                           int)
{
    TControlDesigner* surface = Surface();
    if (!surface) throw Exception("The form is not being designed");
    // The width and height are ignored; the surface places the component at Left and Top, and the
    // form is then marked modified.
    TComponent* c = surface->CreateComponent(ComponentClass, Point(Left, Top));
    Modified();
    return c;
}

bool THostDesigner::IsComponentLinkable(TComponent* Component)
{
    // Only components owned by the root can be linked; a null component gives false.
    return Component && Component->Owner() == GetRoot();
}

void THostDesigner::MakeComponentLinkable(TComponent*) {}

TComponent* THostDesigner::GetRoot()
{
    return Surface();
}

void THostDesigner::Revert(TPersistent*, const TPropInfo*) {}

bool THostDesigner::GetIsDormant()
{
    return false;
}

bool THostDesigner::HasInterface()
{
    return false;
}

bool THostDesigner::HasInterfaceMember(const QString&)
{
    return false;
}

void THostDesigner::AddInterfaceMember(const QString&) {}

} // namespace idehost
