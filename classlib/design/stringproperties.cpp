/*
 * Design-time property editors for string values: each reads and writes its value as text through
 * the base's GetStrValue and SetStrValue, limits the editor to the type's maximum length, and
 * rejects over-long text before storing it. The component-name editor first checks that the text
 * is an identifier, then defers to the common length check.
 */
#include "classlib/design/stringproperties.h"

#include "classlib/core/messagetext.h"

namespace classlib {

using enum TPropertyAttribute;

bool TStringProperty::AllEqual()
{
    const QString v = GetStrValue();
    // With a PropCount of one or less the loop does not run, so the values count as equal.
    for (int i = 1; i < PropCount(); ++i)
        if (GetStrValueAt(i) != v) return false;
    return true;
}

TPropertyAttributes TStringProperty::GetAttributes()
{
    return {paMultiSelect, paRevertable};
}

int TStringProperty::GetEditLimit()
{
    const TTypeInfo* type = GetPropType();
    // Without type info, or for a type of another kind, the editor's limit falls back to 255
    // characters.
    return type && type->Kind == TTypeKind::tkString ? type->MaxLength : 255;
}

QString TStringProperty::GetValue()
{
    return GetStrValue();
}

void TStringProperty::SetValue(const QString& Value)
{
    const TTypeInfo* type = GetPropType();
    // Text is length-checked only when type info exists; without it any length is stored.
    if (type && Value.size() > type->MaxLength)
        throw EPropertyError(Format("Text is longer than %d characters", {type->MaxLength}));
    SetStrValue(Value);
}

TPropertyAttributes TComponentNameProperty::GetAttributes()
{
    return {};
}

int TComponentNameProperty::GetEditLimit()
{
    return 63;
}

void TComponentNameProperty::SetValue(const QString& Value)
{
    if (!IsValidIdent(Value))
        throw EPropertyError(Format("'%s' is not a valid component name", {PrintableText(Value)}));
    TStringProperty::SetValue(Value);
}

TPropertyAttributes TCaptionProperty::GetAttributes()
{
    return {paMultiSelect, paAutoUpdate};
}

} // namespace classlib
