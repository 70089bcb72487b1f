/*
 * Keeps the designer's registries as function-local statics: registered classes by key, palette
 * pages, and property hints. Each is a string list owning its objects and matching names without
 * regard to case, and all but the page list are sorted. RegisterDesignClass first registers the
 * class with the class library, then builds a TRegControlItem whose hints come from the caller or
 * from PropertyHints, puts it on a page, and stores it under its key. Pages hold raw pointers to
 * items the registry owns, so an item must be swapped or taken off every page before the registry
 * frees it. Property editors for the library's own types are registered during static
 * initialization.
 */
#include "designer-framework/registry/designregistry.h"

#include "classlib/controls/control.h"
#include "classlib/core/classregistry.h"
#include "classlib/core/component.h"
#include "classlib/design/colorproperty.h"
#include "classlib/design/componentproperty.h"
#include "classlib/design/cursorproperty.h"
#include "classlib/design/fontproperty.h"
#include "classlib/design/ordinalproperties.h"
#include "classlib/design/propertyeditorregistry.h"
#include "classlib/design/stringproperties.h"

namespace designer_framework {

using namespace classlib;

namespace {

// A sorted list that finds keys without regard to case and owns what it holds.
std::unique_ptr<TStringList> NewOwningIndex()
{
    auto list = std::make_unique<TStringList>();
    list->SetCaseSensitive(false);
    list->SetSorted(true);
    list->SetOwnsObjects(true);
    return list;
}

// Stores Object under Key; an existing key takes it, and what it held goes.
void PutObject(TStringList& List, const QString& Key, TObject* Object)
{
    int index = 0;
    if (!List.Find(Key, index)) {
        List.AddObject(Key, Object);
        return;
    }
    TObject* old = List.Objects(index);
    List.SetObjects(index, Object);
    // The old object is freed only after the new one fills its slot, and not when the same object
    // is stored again, since that would delete what was just stored.
    if (old != Object) delete old;
}

QString HintOf(const QString& Key)
{
    int index = 0;
    // A null QString means Key is absent, which lets the constructor fall back from the
    // class-qualified key to the plain one.
    if (!PropertyHints().Find(Key, index)) return {};
    return static_cast<const TStringObject*>(PropertyHints().Objects(index))->Text;
}

} // namespace

TRegControlItem::TRegControlItem(const QString& ClassKey, const TClassInfo* ComponentClass,
                                 const QStringList& Properties, const QStringList& GeneralProperties,
                                 const QVariantList& Hints, bool ShowOnPalette)
    : FName(ClassKey), FComponentClass(ComponentClass), FShowOnPalette(ShowOnPalette)
{
    FProperties.SetCaseSensitive(false);
    FProperties.SetSorted(true);
    for (const QString& name : Properties) {
        FProperties.Add(name);
        // One empty hint per name keeps FHints aligned with the sorted FProperties, which Put then
        // fills by sorted index.
        FHints.Add(QString());
    }
    // A repeated name leaves one entry: the hint list is as long as the names.
    while (FHints.Count() > FProperties.Count()) FHints.Delete(FHints.Count() - 1);
    // Example: Hints {QVariant()} takes hints by name, while Hints {"a","b"} for Properties
    // {"Width","Caption"} gives Caption (sorted index 0) "b" and Width (index 1) "a".
    const bool byName = Hints.isEmpty() || Hints.first().isNull();
    for (qsizetype i = 0; i < Properties.size(); ++i) {
        // Maps the caller's position i to the entry's sorted position.
        const int k = FProperties.IndexOf(Properties[i]);
        if (byName) {
            // With ClassKey "TButton" and property "Caption", "TButton-Caption" is tried first,
            // then "Caption".
            QString hint = HintOf(ClassKey + '-' + FProperties.Get(k));
            if (hint.isNull()) hint = HintOf(FProperties.Get(k));
            // An absent hint is stored as an empty, non-null string.
            FHints.Put(k, hint.isNull() ? QString("") : hint);
        } else if (i < Hints.size()) {
            FHints.Put(k, Hints[i].toString());
        }
    }
    for (const QString& name : GeneralProperties) FGeneralProperties.Add(name);
}

TDesignerPages::TDesignerPages()
{
    FPages.SetCaseSensitive(false);
    // Not sorted, so pages keep their order of first use.
    FPages.SetOwnsObjects(true);
}

TDesignerPage* TDesignerPages::GetPage(int Index) const
{
    return static_cast<TDesignerPage*>(FPages.Objects(Index));
}

TDesignerPage* TDesignerPages::FindPage(const QString& Name) const
{
    const int index = FPages.IndexOf(Name);
    return index < 0 ? nullptr : GetPage(index);
}

TDesignerPage* TDesignerPages::FindOrAddPage(const QString& Name)
{
    if (TDesignerPage* page = FindPage(Name)) return page;
    auto* page = new TDesignerPage(Name);
    FPages.AddObject(Name, page);
    return page;
}

bool TDesignerPages::ReplaceItem(const TRegControlItem* Old, TRegControlItem* New)
{
    bool found = false;
    // Every occurrence on every page is swapped, not just the first.
    for (int i = 0; i < Count(); ++i)
        for (TRegControlItem*& item : GetPage(i)->FItems)
            if (item == Old) {
                item = New;
                found = true;
            }
    return found;
}

void TDesignerPages::RemoveItem(const TRegControlItem* Item)
{
    // Pages left empty stay until RemoveEmptyPages runs.
    for (int i = 0; i < Count(); ++i) GetPage(i)->FItems.removeAll(Item);
}

void TDesignerPages::RemoveEmptyPages()
{
    // Walks backwards so that Delete never shifts a page that is still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetPage(i)->Count() == 0) FPages.Delete(i);
}

// The inspector's editors of the class library's own types, registered
// when the library loads, before anything registers a class.
[[maybe_unused]] const bool StandardEditors = [] {
    RegisterPropertyEditor(TypeInfo<TFont*>(), nullptr, {}, PropertyEditorClass<TFontProperty>());
    RegisterPropertyEditor(TypeInfo<TTabOrder>(), nullptr, {}, PropertyEditorClass<TTabOrderProperty>());
    RegisterPropertyEditor(TypeInfo<TColor>(), nullptr, {}, PropertyEditorClass<TColorProperty>());
    RegisterPropertyEditor(TypeInfo<TCursor>(), nullptr, {}, PropertyEditorClass<TCursorProperty>());
    RegisterPropertyEditor(TypeInfo<TComponentName>(), nullptr, {}, PropertyEditorClass<TComponentNameProperty>());
    RegisterPropertyEditor(TypeInfo<TCaption>(), nullptr, {}, PropertyEditorClass<TCaptionProperty>());
    RegisterPropertyEditor(TypeInfo<TComponent*>(), nullptr, {}, PropertyEditorClass<TComponentProperty>());
    // Returning a value lets the lambda initialize a namespace-scope constant, which makes it run
    // at static initialization.
    return true;
}();

TStringList& RegisteredClasses()
{
    // Built on first call and destroyed at exit, so every caller sees the same list.
    static const std::unique_ptr<TStringList> list = NewOwningIndex();
    return *list;
}

TDesignerPages& DesignerPages()
{
    static TDesignerPages pages;
    return pages;
}

TStringList& PropertyHints()
{
    static const std::unique_ptr<TStringList> list = NewOwningIndex();
    return *list;
}

const TClassInfo*& EventPropertyClass()
{
    // Returned by reference so callers can assign it.
    static const TClassInfo* cls = nullptr;
    return cls;
}

void RegisterPropertyHint(const QString& PropName, const TClassInfo* ComponentClass, const QString& Hint)
{
    // For class TButton and property Caption the key is "TButton-Caption"; with no class it is
    // "Caption".
    const QString key = ComponentClass ? ComponentClass->Name + '-' + PropName : PropName;
    // An existing hint under the key is replaced, and its TStringObject is freed.
    PutObject(PropertyHints(), key, new TStringObject(Hint));
}

void RegisterDesignClass(const QString& PageName, const QString& ClassKey, const TClassInfo& ComponentClass,
                         const QStringList& Properties, const QStringList& GeneralProperties,
                         const QVariantList& Hints, bool ShowOnPalette)
{
    // A clash with another class of that name raises before any page
    // holds the new entry.
    RegisterClass(ComponentClass);
    // Built before anything is changed: if the constructor throws, the unique_ptr frees the item
    // and the pages are untouched.
    auto item = std::make_unique<TRegControlItem>(ClassKey, &ComponentClass, Properties, GeneralProperties, Hints,
                                                  ShowOnPalette);
    TRegControlItem* old = FindRegControlItem(ClassKey);
    TDesignerPages& pages = DesignerPages();
    // A class registered again keeps its place on its page.
    bool placed = false;
    if (old) {
        const TDesignerPage* page = ShowOnPalette ? pages.FindPage(PageName) : nullptr;
        // The item is swapped in place only when it still shows on the palette and the old item
        // already stands on the same page. Otherwise the old item is taken off every page, and a
        // page emptied this way stays.
        placed = page && page->Contains(old) && pages.ReplaceItem(old, item.get());
        if (!placed) pages.RemoveItem(old);
    }
    if (ShowOnPalette && !placed) pages.FindOrAddPage(PageName)->Add(item.get());
    // Released only after the pages are set. PutObject then frees the old item, which no page
    // points to any longer.
    PutObject(RegisteredClasses(), ClassKey, item.release());
}

void UnregisterPropertyHint(const QString& PropName, const TClassInfo* ComponentClass)
{
    const QString key = ComponentClass ? ComponentClass->Name + '-' + PropName : PropName;
    int index = 0;
    // Deleting from the owning list frees the hint's TStringObject.
    if (PropertyHints().Find(key, index)) PropertyHints().Delete(index);
}

void UnregisterDesignClass(const QString& ClassKey, const TClassInfo& ComponentClass)
{
    int index = 0;
    if (!RegisteredClasses().Find(ClassKey, index)) return;
    auto* item = static_cast<TRegControlItem*>(RegisteredClasses().Objects(index));
    // A key held by a different class is left alone.
    if (item->ComponentClass() != &ComponentClass) return;
    // The item comes off the pages before Delete frees it, so no page is left holding a freed
    // pointer.
    DesignerPages().RemoveItem(item);
    DesignerPages().RemoveEmptyPages();
    RegisteredClasses().Delete(index);
    UnregisterClass(ComponentClass);
}

TRegControlItem* FindRegControlItem(const QString& ClassKey)
{
    int index = 0;
    if (!RegisteredClasses().Find(ClassKey, index)) return nullptr;
    return static_cast<TRegControlItem*>(RegisteredClasses().Objects(index));
}

TRegControlItem* FindRegControlItem(const TComponent* Component)
{
    if (!Component) return nullptr;
    TRegControlItem* item = FindRegControlItem(Component->ClassName());
    // Compared by class identity, so a same-named class from elsewhere does not match.
    return item && item->ComponentClass() == Component->ClassType() ? item : nullptr;
}

} // namespace designer_framework
