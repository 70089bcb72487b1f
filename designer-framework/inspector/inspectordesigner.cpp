/*
 * Builds the inspector's rows for a selection and reads published properties by path.
 * SelectionChanged copies the selection and swaps in fresh row lists. GetComponentProperties then
 * hands each candidate editor to AddProperty, which filters it through the class registry and
 * files the new TPropItem on All and on General or Event. The All list owns the rows; the other
 * two only point at them. The old lists are freed only after the window has been handed the new
 * ones. FindPropInfo, GetPropertyValue and GetPropertyClass work from the class info, and
 * TPropItem uses them to name a row's type.
 */
#include "designer-framework/inspector/inspectordesigner.h"

#include "designer-framework/inspector/inspectorform.h"
#include "designer-framework/registry/designregistry.h"
#include "designer-framework/surface/controldesigner.h"

#include "classlib/design/propertyeditorregistry.h"

namespace designer_framework {

using namespace classlib;

namespace {

// The kinds the inspector shows; characters, methods and the rest never.
const TTypeKinds ShownKinds{TTypeKind::tkInteger, TTypeKind::tkEnumeration, TTypeKind::tkFloat,
                            TTypeKind::tkString,  TTypeKind::tkSet,         TTypeKind::tkClass,
                            TTypeKind::tkLString};

// Only the All list is created owning (Owning true), so each TPropItem is freed once, with that
// list.
std::unique_ptr<TStringList> NewRowList(bool Owning)
{
    auto list = std::make_unique<TStringList>();
    list->SetOwnsObjects(Owning);
    return list;
}

// False when no event class is known, when Type is null or not class-typed, or when its class does
// not inherit from the event class.
bool IsEventProperty(const TTypeInfo* Type)
{
    const TClassInfo* events = EventPropertyClass();
    const TClassInfo* cls = Type && Type->Kind == TTypeKind::tkClass ? Type->ClassType() : nullptr;
    return events && cls && cls->InheritsFrom(events);
}

} // namespace

// ---------------------------------------------------------------------------
// Rows

TPropItem::TPropItem(std::unique_ptr<TPropertyEditor> AEditor) : Editor(std::move(AEditor))
{
    // The attributes, name and edit limit are read once, here; the editor passed in must not be
    // null.
    Attributes = Editor->GetAttributes();
    Name = Editor->GetName();
    EditLimit = Editor->GetEditLimit();
}

TPropItem::~TPropItem() = default;

QString TPropItem::GetValue()
{
    return Editor ? Editor->GetValue() : QString();
}

QString TPropItem::GetDisplayValue()
{
    return Editor && Editor->AllEqual() ? Editor->GetValue() : QString();
}

QString TPropItem::GetHint()
{
    // Two blanks mark a hint not yet found, and the registry is asked only then and only when the
    // editor has a component. A hint that is found replaces the blanks, so later calls return it
    // at once; one that is not found leaves the blanks, and the lookup runs again on the next
    // call.
    if (Hint != QLatin1String("  ") || !Editor || Editor->PropCount() == 0) return Hint;
    const auto* component = As<TComponent>(Editor->GetComponent(0));
    if (const TRegControlItem* item = FindRegControlItem(component)) {
        // Hints run parallel to Properties: a property's index in one is its hint's index in the
        // other. An index past the end of the hints leaves the blanks.
        const int k = item->Properties().IndexOf(Name);
        if (k >= 0 && k < item->Hints().Count()) Hint = item->Hints().Get(k);
    }
    return Hint;
}

QString TPropItem::GetTypeName()
{
    TTypeKind kind = TTypeKind::tkUnknown;
    QVariant value;
    // The type is read from the first selected component only. With no component the kind stays
    // tkUnknown and the name is "Unknown".
    const TObject* instance = Editor && Editor->PropCount() > 0 ? Editor->GetComponent(0) : nullptr;
    if (instance) GetPropertyValue(instance, Name, kind, value);
    switch (kind) {
    case TTypeKind::tkUnknown: return "Unknown";
    case TTypeKind::tkInteger: return "Integer";
    case TTypeKind::tkChar: return "Char";
    // GetPropertyValue stores a bool only for properties of type bool, and that is what separates
    // Boolean from other enumerations.
    case TTypeKind::tkEnumeration: return value.typeId() == QMetaType::Bool ? "Boolean" : "Enumeration";
    case TTypeKind::tkFloat: return "Float";
    case TTypeKind::tkString: return "String";
    case TTypeKind::tkSet: return "Set";
    case TTypeKind::tkClass: {
        const TClassInfo* events = EventPropertyClass();
        // This case is reached only with an instance, because without one the kind stays
        // tkUnknown. Only a property whose class is exactly the event class is named Event; a
        // subclass of it is named Class.
        return events && GetPropertyClass(instance->ClassType(), Name) == events ? "Event" : "Class";
    }
    case TTypeKind::tkMethod: return "Method";
    case TTypeKind::tkLString: return "Long String";
    default: return "error";
    }
}

// ---------------------------------------------------------------------------
// The designer

TInspectorDesigner::TInspectorDesigner(TInspectorForm* AInspectorForm) : TExtDesigner(AInspectorForm) {}

TInspectorDesigner::~TInspectorDesigner()
{
    // The window lets go of the rows before they go, unless it shows
    // another surface's. It is handed none at all: a list of this frame
    // would be left dangling in it.
    TInspectorForm* form = InspectorForm();
    if (form && FAllRows && (!form->ActiveSurface() || form->ActiveSurface() == Surface()))
        form->SetPropertyRows(nullptr, nullptr, nullptr);
}

void TInspectorDesigner::SelectionChanged(TComponentList* List)
{
    // The selection is copied, so later changes to List do not reach FSelection; a null List
    // leaves it empty.
    FSelection.Clear();
    for (int i = 0; List && i < List->Count(); ++i) FSelection.Add(List->Items(i));
    TInspectorForm* form = InspectorForm();
    if (!form) return;
    // New rows go into new lists; the old ones go once the window has the new.
    std::unique_ptr<TStringList> oldAll = std::exchange(FAllRows, NewRowList(true));
    std::unique_ptr<TStringList> oldGeneral = std::exchange(FGeneralRows, NewRowList(false));
    std::unique_ptr<TStringList> oldEvent = std::exchange(FEventRows, NewRowList(false));
    form->ShowSelection(&FSelection);
    // Each editor made for the shown kinds comes back through AddProperty, which drops it unless
    // every selected class registers it.
    GetComponentProperties(FSelection, ShownKinds, this,
                           [this](std::unique_ptr<TPropertyEditor> Editor) { AddProperty(std::move(Editor)); });
    // The General page follows the first selected class's registration.
    if (FSelection.Count() > 0)
        if (const TRegControlItem* item = FindRegControlItem(FSelection.Items(0))) {
            const TStringList& order = item->GeneralProperties();
            TStringList& rows = *FGeneralRows;
            // A selection sort by position in the registration's General list. With order Caption,
            // Left, Top and rows Top, Caption, Left: at i 0, Caption (0) beats Top (2) and is
            // swapped in; at i 1, Left (1) beats Top (2); the result is Caption, Left, Top.
            for (int i = 0; i < rows.Count(); ++i) {
                int best = order.IndexOf(rows.Get(i));
                for (int j = i + 1; j < rows.Count(); ++j) {
                    const int position = order.IndexOf(rows.Get(j));
                    if (position < best) {
                        rows.Exchange(i, j);
                        best = position;
                    }
                }
            }
        }
    form->SetPropertyRows(FAllRows.get(), FGeneralRows.get(), FEventRows.get());
}

void TInspectorDesigner::AddProperty(std::unique_ptr<TPropertyEditor> Editor)
{
    // With no FAllRows the editor is dropped here, and the unique_ptr frees it.
    if (!Editor || !FAllRows) return;
    const QString name = Editor->GetName();
    bool general = true;
    // Every selected class needs a registration that lists the name, or the property is skipped.
    // General holds only if every one of them also lists it as general. With an empty selection
    // nothing is checked, and the row goes to All and General.
    for (int i = 0; i < FSelection.Count(); ++i) {
        const TRegControlItem* item = FindRegControlItem(FSelection.Items(i));
        if (!item || item->Properties().IndexOf(name) < 0) return;
        if (general) general = item->GeneralProperties().IndexOf(name) >= 0;
    }
    const bool event = IsEventProperty(Editor->GetPropType());
    auto* row = new TPropItem(std::move(Editor));
    FAllRows->AddObject(row->Name, row);
    // An event never goes to General. A row that is neither general nor an event stands only on
    // All, with OnGeneralPage left false.
    if (general && !event) {
        FGeneralRows->AddObject(row->Name, row);
        row->OnGeneralPage = true;
    }
    if (event) {
        FEventRows->AddObject(row->Name, row);
        row->OnGeneralPage = false;
    }
}

bool TInspectorDesigner::AcceptsComponent(TComponent* AComponent)
{
    // Unregistered classes are accepted; registered ones only when they are shown on the palette.
    const TRegControlItem* item = FindRegControlItem(AComponent);
    return !item || item->ShowOnPalette();
}

// ---------------------------------------------------------------------------
// Properties by path

const TPropInfo* FindPropInfo(const TClassInfo* ClassType, const QString& Path)
{
    if (!ClassType) return nullptr;
    const qsizetype dot = Path.indexOf('.');
    // A dotted path is resolved one part at a time: for "Font.Name", Font is found here, then Name
    // in Font's class. When the first part is not class-typed, the rest of the path is ignored and
    // the first part's info is returned.
    if (dot >= 0) {
        const TPropInfo* first = FindPropInfo(ClassType, Path.left(dot));
        const TClassInfo* inner = first && first->Kind() == TTypeKind::tkClass ? first->PropType->ClassType() : nullptr;
        return inner ? FindPropInfo(inner, Path.mid(dot + 1)) : first;
    }
    // The last part is matched against the class's published properties without regard to case.
    const QString wanted = Path.toUpper();
    for (const TPropInfo* p : ClassType->Props())
        if (p->Name.toUpper() == wanted) return p;
    return nullptr;
}

void GetPropertyValue(const TObject* Instance, const QString& Path, TTypeKind& Kind, QVariant& Value)
{
    // Value is 0 unless a reader below replaces it. A missing instance or property also leaves
    // Kind untouched.
    Value = 0;
    if (!Instance) return;
    const TPropInfo* prop = FindPropInfo(Instance->ClassType(), Path);
    if (!prop) return;
    // A dotted path reads from the object that holds the last part.
    const TObject* holder = Instance;
    // Walks each part before the last. For "Font.Name" the loop reads Font from Instance and
    // stops, leaving Font as the holder. A part that is not found, or has no object reader, ends
    // the walk with a null holder.
    for (qsizetype dot = Path.indexOf('.'), start = 0; dot >= 0 && holder; start = dot + 1, dot = Path.indexOf('.', start)) {
        const TPropInfo* part = FindPropInfo(holder->ClassType(), Path.mid(start, dot - start));
        holder = part && part->GetObj ? part->GetObj(*holder) : nullptr;
    }
    Kind = prop->Kind();
    // Kind is set even when an intermediate object is null; Value then stays 0.
    if (!holder) return;
    switch (Kind) {
    case TTypeKind::tkFloat:
        if (prop->GetFloat) Value = double(prop->GetFloat(*holder));
        break;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
        if (prop->GetStr) Value = prop->GetStr(*holder);
        break;
    case TTypeKind::tkMethod:
    // Sets and methods give no value, so Value stays 0.
    case TTypeKind::tkSet:
        break;
    case TTypeKind::tkClass:
        // An object is given as its address, stored in an integer.
        if (prop->GetObj) Value = qint64(quintptr(prop->GetObj(*holder)));
        break;
    default:
        if (!prop->GetOrd) break;
        // A bool property is stored as a bool, and GetTypeName relies on this to name it Boolean.
        if (prop->PropType == TypeInfo<bool>())
            Value = prop->GetOrd(*holder) != 0;
        else
            Value = prop->GetOrd(*holder);
        break;
    }
}

const TClassInfo* GetPropertyClass(const TClassInfo* ClassType, const QString& PropName)
{
    // Unlike FindPropInfo, this takes a single name, not a path, and uses the class's own lookup.
    const TPropInfo* prop = ClassType ? ClassType->FindProp(PropName) : nullptr;
    return prop && prop->Kind() == TTypeKind::tkClass ? prop->PropType->ClassType() : nullptr;
}

} // namespace designer_framework
