#pragma once

#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/ormObject/properties/propertyvaluestream.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/smartstring.h>

#include <type_traits>

namespace Quenta
{
namespace Orm
{

// The tag of key properties.
struct AliasNone {
};

// The process-wide null markers: 2147483646, false, the largest double, the text "(NULL)".
const String::CSmartString<wchar_t>& GetStaticNullString();
template <class T> const T& GetStaticNullValue();
template <> const int& GetStaticNullValue<int>();
template <> const bool& GetStaticNullValue<bool>();
template <> const double& GetStaticNullValue<double>();
template <>
const String::CSmartString<wchar_t>& GetStaticNullValue<String::CSmartString<wchar_t>>();

// Text to value: "(NULL)" gives the null marker (bool: false); unreadable text gives 0 or false.
void PropertyValueFromString(const String::CSmartString<wchar_t>& text, int& value);
void PropertyValueFromString(const String::CSmartString<wchar_t>& text, bool& value);
void PropertyValueFromString(const String::CSmartString<wchar_t>& text, double& value);
void PropertyValueFromString(const String::CSmartString<wchar_t>& text,
                             String::CSmartString<wchar_t>& value);
// Value to text: the int and double null markers give "(NULL)"; bool gives "1" or "0";
// doubles keep 17 significant digits.
String::CSmartString<wchar_t> PropertyValueToString(int value);
String::CSmartString<wchar_t> PropertyValueToString(bool value);
String::CSmartString<wchar_t> PropertyValueToString(double value);
String::CSmartString<wchar_t> PropertyValueToString(const String::CSmartString<wchar_t>& value);

// A value as a variant: int, double and text as their own alternatives, bool as the int 0 or 1.
Quenta::CVariantValue PropertyValueToVariant(int value);
Quenta::CVariantValue PropertyValueToVariant(bool value);
Quenta::CVariantValue PropertyValueToVariant(double value);
Quenta::CVariantValue PropertyValueToVariant(const String::CSmartString<wchar_t>& value);

// The text rules by name, on a pointer (a null pointer is the null text) or a value.
int IntFromString(const wchar_t* text);
bool BoolFromString(const wchar_t* text);
String::CSmartString<wchar_t> IntToString(const int& value);
String::CSmartString<wchar_t> DoubleToString(const double& value);
// Makes the string share the process-wide null string.
void AssignNullString(String::CSmartString<wchar_t>& text);

// Get with a mode other than current, original or null.
[[noreturn]] void ThrowSerializationModeNotImplemented(TenmSerializationMode mode);

// The original and current value of one column of type T (int, bool, double or wide string);
// Tag names the column.
template <class T, class Tag> class PropertyHolder : public IOrmObjectProperty
{
public:
    typedef T ValueType;
    typedef Tag TagType;

    // Both values null.
    PropertyHolder() : m_original(GetStaticNullValue<T>()), m_current(GetStaticNullValue<T>()) {}
    // Both values the given one: a loaded, unmodified value.
    explicit PropertyHolder(const T& value) : m_original(value), m_current(value) {}
    PropertyHolder(const PropertyHolder&) = delete;
    PropertyHolder& operator=(const PropertyHolder&) = delete;
    virtual ~PropertyHolder() = default;

    void SetValueFromString(const wchar_t* text) override
    {
        PropertyValueFromString(String::CSmartString<wchar_t>(text), m_current);
    }
    void SetValueFromString(String::CSmartString<wchar_t> text) override
    {
        PropertyValueFromString(text, m_current);
    }
    String::CSmartString<wchar_t> GetValueAsString(TenmSerializationMode mode) const override
    {
        return PropertyValueToString(Get(mode));
    }
    Quenta::CVariantValue GetValueAsVariant(TenmSerializationMode mode) const override
    {
        return PropertyValueToVariant(Get(mode));
    }
    bool GetWholeValue(TenmSerializationMode mode, int& value) const override
    {
        if constexpr (std::is_same<T, int>::value) {
            value = Get(mode);
            return true;
        } else {
            (void)mode;
            (void)value;
            return false;
        }
    }
    bool SetWholeValue(int value) override
    {
        if constexpr (std::is_same<T, int>::value) {
            m_current = value;
            return true;
        } else {
            (void)value;
            return false;
        }
    }
    bool IsModified() const override { return !(m_current == m_original); }
    void AcceptChanges() override { m_original = m_current; }
    void MarkModified() override { m_original = GetStaticNullValue<T>(); }
    bool IsNull() const override { return Quenta::Orm::IsNullValue<T>(m_current); }
    bool IsEmpty() const override { return IsNull(); }
    void SetNull() override
    {
        m_original = GetStaticNullValue<T>();
        m_current = GetStaticNullValue<T>();
        AcceptChanges();
    }
    bool GetLoadedFlag() const override { return m_bLoaded; }
    const char* GetPropertyTag() const override { return StaticTypeOf<Tag>(); }
    void SaveValues(CPropertyValueStream& stream) const override
    {
        const bool bSame = IsSameStreamValue(m_original, m_current);
        stream.WriteByte(bSame ? 1 : 0);
        WriteStreamValue(stream, m_original);
        if (!bSame)
            WriteStreamValue(stream, m_current);
    }
    void RestoreValues(CPropertyValueStream& stream) override
    {
        const bool bSame = stream.ReadByte() != 0;
        ReadStreamValue(stream, m_original);
        if (bSame)
            m_current = m_original;
        else
            ReadStreamValue(stream, m_current);
    }
    virtual bool SetLoadedFlag(bool bLoaded)
    {
        m_bLoaded = bLoaded;
        return m_bLoaded;
    }

    const T& Get(TenmSerializationMode mode) const
    {
        switch (mode) {
        case enmSerializationModeCurrent:
            return m_current;
        case enmSerializationModeOriginal:
            return m_original;
        case enmSerializationModeNull:
            return GetStaticNullValue<T>();
        default:
            ThrowSerializationModeNotImplemented(mode);
        }
    }
    // The current value alone; the original changes only by accepting, marking or nulling.
    void Set(const T& value) { m_current = value; }

private:
    T m_original;
    T m_current;
    bool m_bLoaded = false;
};

// Every primary key holds one; instantiated once in the library.
extern template class PropertyHolder<int, AliasNone>;

} // namespace Orm
} // namespace Quenta
