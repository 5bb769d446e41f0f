/*
 * Saves a property as two texts, the original value and then the current one, and rebuilds both by
 * reading them in that same order.
 */
#include <qnOrm/ormObject/properties/iormobjectproperty.h>

#include <qnOrm/ormObject/properties/propertyvaluestream.h>

namespace Quenta
{
namespace Orm
{

void IOrmObjectProperty::SaveValues(CPropertyValueStream& stream) const
{
    stream.WriteText(GetValueAsString(enmSerializationModeOriginal));
    stream.WriteText(GetValueAsString(enmSerializationModeCurrent));
}

void IOrmObjectProperty::RestoreValues(CPropertyValueStream& stream)
{
    const String::CSmartString<wchar_t> original = stream.ReadText();
    const String::CSmartString<wchar_t> current = stream.ReadText();
    // Text can only be set as the current value, so the original goes in first and AcceptChanges
    // moves it across. For original 3 and current 5, both are 3 after the accept, then the current
    // becomes 5 and the property is modified again.
    SetValueFromString(original);
    AcceptChanges();
    SetValueFromString(current);
}

} // namespace Orm
} // namespace Quenta
