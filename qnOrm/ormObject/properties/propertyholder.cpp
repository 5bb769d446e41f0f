#include <qnOrm/ormObject/properties/propertyholder.h>

#include <qnOrm/utility/ormexception.h>

#include <cmath>
#include <cwchar>

namespace Quenta
{
namespace Orm
{

typedef String::CSmartString<wchar_t> WString;

const WString& GetStaticNullString()
{
    // Never destroyed: holders of objects that die during exit still compare with it.
    static const WString* const pNull = new WString(static_cast<const wchar_t*>(nullptr));
    return *pNull;
}

template <> const int& GetStaticNullValue<int>()
{
    static const int value = kNullInt;
    return value;
}

template <> const bool& GetStaticNullValue<bool>()
{
    static const bool value = kNullBool;
    return value;
}

template <> const double& GetStaticNullValue<double>()
{
    static const double value = kNullDouble;
    return value;
}

template <> const WString& GetStaticNullValue<WString>()
{
    return GetStaticNullString();
}

void PropertyValueFromString(const WString& text, int& value)
{
    value = static_cast<int>(text.ToLong(true));
}

void PropertyValueFromString(const WString& text, bool& value)
{
    value = text.ToBool();
}

void PropertyValueFromString(const WString& text, double& value)
{
    value = text.ToDouble(true);
}

void PropertyValueFromString(const WString& text, WString& value)
{
    value = text;
}

WString PropertyValueToString(int value)
{
    return String::ConvertNullableIntToString(value);
}

WString PropertyValueToString(bool value)
{
    return WString(value ? L"1" : L"0");
}

WString PropertyValueToString(double value)
{
    if (value == kNullDouble)
        return GetStaticNullString();
    wchar_t buffer[64];
    const int length =
        std::swprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), L"%.*g", 17, value);
    return WString(buffer, length > 0 ? length : 0);
}

WString PropertyValueToString(const WString& value)
{
    return value;
}

Quenta::CVariantValue PropertyValueToVariant(int value)
{
    return Quenta::CVariantValue(value);
}

Quenta::CVariantValue PropertyValueToVariant(bool value)
{
    return Quenta::CVariantValue(value ? 1 : 0);
}

Quenta::CVariantValue PropertyValueToVariant(double value)
{
    return Quenta::CVariantValue(value);
}

Quenta::CVariantValue PropertyValueToVariant(const WString& value)
{
    return Quenta::CVariantValue(value);
}

int IntFromString(const wchar_t* text)
{
    int value = kNullInt;
    PropertyValueFromString(WString(text), value);
    return value;
}

bool BoolFromString(const wchar_t* text)
{
    bool value = kNullBool;
    PropertyValueFromString(WString(text), value);
    return value;
}

WString IntToString(const int& value)
{
    return PropertyValueToString(value);
}

WString DoubleToString(const double& value)
{
    return PropertyValueToString(value);
}

void AssignNullString(WString& text)
{
    text = GetStaticNullString();
}

void ThrowSerializationModeNotImplemented(TenmSerializationMode)
{
    QN_THROW(MakeOrmException(L"not implemented", L"not implemented"));
}

template class PropertyHolder<int, AliasNone>;

} // namespace Orm
} // namespace Quenta
