#include <qnOrm/ormObject/properties/propertyholder.h>

#include <qnOrm/utility/ormexception.h>

#include <charconv>
#include <cstdio>
#include <cwchar>
#include <cmath>
#include <string>
#include <system_error>

#include <locale.h>
#include <stdlib.h>

namespace Quenta
{
namespace Orm
{

typedef String::CSmartString<wchar_t> WString;

namespace
{

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\v' || ch == L'\f' || ch == L'\r';
}

// The longest decimal prefix after leading blanks, "." as separator whatever the process locale
// says; no prefix gives 0.0.
double ParseDoublePrefix(const wchar_t* text)
{
    while (IsBlank(*text))
        ++text;
    std::string narrow;
    for (; *text != L'\0' && *text < 0x80; ++text)
        narrow.push_back(static_cast<char>(*text));
    const char* first = narrow.c_str();
    const char* const last = first + narrow.size();
    if (*first == '+' && first[1] != '-')
        ++first;
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow saturates to an infinity and underflow to zero, as the C library reads them.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        const std::string prefix(first, result.ptr);
        return strtod_l(prefix.c_str(), nullptr, cLocale);
    }
    return value;
}

// A string whose buffer holds just the text. Property values are read by the thousand (the
// commit journal keeps two of each object's), and the usual 64-character room costs 512 bytes
// a value where characters take four bytes.
WString ExactText(const wchar_t* text, int length)
{
    String::stStringBuffer* buffer = String::AllocateStringBufferFor<wchar_t>(length + 1);
    wchar_t* chars = buffer->Chars<wchar_t>();
    std::wmemcpy(chars, text, static_cast<std::size_t>(length));
    chars[length] = 0;
    buffer->length = length + 1;
    WString result;
    result.AdoptBuffer(buffer);
    return result;
}

// Shared by every boolean value, never destroyed (values are read during exit too).
const WString& BoolText(bool value)
{
    static const WString* const pTrue = new WString(L"1");
    static const WString* const pFalse = new WString(L"0");
    return value ? *pTrue : *pFalse;
}

} // namespace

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
    if (text.IsNull())
        value = kNullDouble;
    else if (text.c_str() == nullptr)
        value = 0.0;
    else
        value = ParseDoublePrefix(text.c_str());
}

void PropertyValueFromString(const WString& text, WString& value)
{
    value = text;
}

WString PropertyValueToString(int value)
{
    if (value == kNullInt)
        return GetStaticNullString();
    wchar_t text[24];
    return ExactText(text, String::WriteDecimal(value, text));
}

WString PropertyValueToString(bool value)
{
    return BoolText(value);
}

WString PropertyValueToString(double value)
{
    if (value == kNullDouble)
        return GetStaticNullString();
    // The sign of a NaN is ours to write: the C library may or may not print it.
    const bool bNegative = std::signbit(value);
    if (std::isnan(value))
        return WString(bNegative ? L"-nan" : L"nan");
    if (std::isinf(value))
        return WString(bNegative ? L"-inf" : L"inf");
    // Seventeen significant digits read back to the same double; no locale is consulted.
    char buffer[64];
    const std::to_chars_result result = std::to_chars(
        buffer, buffer + sizeof(buffer), value, std::chars_format::general, 17);
    wchar_t wide[64];
    int length = 0;
    for (const char* p = buffer; p != result.ptr; ++p)
        wide[length++] = static_cast<wchar_t>(*p);
    return WString(wide, length);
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
