#pragma once

#include <qnOrm/interfaces/ormtypes.h>

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{

class CPropertyValueStream;

// The value of one column of one persistent object, as the ORM reads and writes it. Holders
// live by value inside their objects and are never deleted through this interface.
class IOrmObjectProperty
{
public:
    // Current value from text; a null pointer counts as the null text.
    virtual void SetValueFromString(const wchar_t* text) = 0;
    virtual void SetValueFromString(String::CSmartString<wchar_t> text) = 0;
    virtual String::CSmartString<wchar_t> GetValueAsString(TenmSerializationMode mode) const = 0;
    // A null marker stays that value of the type, not the variant's null alternative.
    virtual Quenta::CVariantValue GetValueAsVariant(TenmSerializationMode mode) const = 0;
    // The value of a whole-number column as it is held (a null marker too), so that a key can
    // be written without a text; false for columns of other types.
    virtual bool GetWholeValue(TenmSerializationMode /*mode*/, int& /*value*/) const
    {
        return false;
    }
    // Current value of a whole-number column set as it is, without a text; false, and nothing
    // set, for columns of other types.
    virtual bool SetWholeValue(int /*value*/) { return false; }
    // Current and original value differ.
    virtual bool IsModified() const = 0;
    // Original := current.
    virtual void AcceptChanges() = 0;
    // Original := null marker, so any non-null current value counts as modified.
    virtual void MarkModified() = 0;
    virtual bool IsNull() const = 0;
    virtual bool IsEmpty() const = 0;
    // Both values null, nothing modified.
    virtual void SetNull() = 0;
    virtual bool GetLoadedFlag() const { return false; }
    // The text of the column's tag type.
    virtual const char* GetPropertyTag() const = 0;
    // Original and current value into a stream, and back from where the stream reads: afterwards
    // the property holds both as they were, modified or not as it was. A value equal to the other
    // is written once.
    virtual void SaveValues(CPropertyValueStream& stream) const;
    virtual void RestoreValues(CPropertyValueStream& stream);

protected:
    IOrmObjectProperty() = default;
    IOrmObjectProperty(const IOrmObjectProperty&) = default;
    IOrmObjectProperty& operator=(const IOrmObjectProperty&) = default;
    ~IOrmObjectProperty() = default;
};

} // namespace Orm
} // namespace Quenta
