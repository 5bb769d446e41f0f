/*
 * Converts number and boolean properties to and from text and decides when a text property counts
 * as default. "No value" in a LongProperty is one reserved integer, which GetValue turns into the
 * null string and SetValue stores for null text.
 */
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/propertyholder.h>

#include <cwchar>
#include <limits>

namespace Quenta {
namespace Containers2 {

bool XStringProperty::IsDefault() const
{
    return m_value == m_default || m_value.IsNull() || m_value.IsEmpty();
}

String::CSmartString<wchar_t> LongProperty::GetValue() const
{
    if (m_value == kNullValue)
        return String::CNullString<wchar_t>::Instance();
    return String::CSmartString<wchar_t>(std::to_wstring(m_value));
}

void LongProperty::SetValue(const String::CSmartString<wchar_t>& text)
{
    if (text.IsNull()) {
        m_value = kNullValue;
        return;
    }
    // Parsing stops at the first character that does not belong to the number, so "12ab" gives 12
    // and text without a leading number gives 0.
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    // Kept to 32 bits as the number is stored.
    if (value > std::numeric_limits<int>::max())
        m_value = std::numeric_limits<int>::max();
    else if (value < std::numeric_limits<int>::min())
        m_value = std::numeric_limits<int>::min();
    else
        m_value = static_cast<int>(value);
}

String::CSmartString<wchar_t> BoolProperty::GetValue() const
{
    return String::CSmartString<wchar_t>(m_value ? L"true" : L"false");
}

void BoolProperty::SetValue(const String::CSmartString<wchar_t>& text) { m_value = text.ToBool(); }

} // namespace Containers2
} // namespace Quenta
