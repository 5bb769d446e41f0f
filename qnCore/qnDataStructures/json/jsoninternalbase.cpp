#include <qnCore/qnDataStructures/json/jsoninternalbase.h>

#include <qnCore/qnDataStructures/json/jsoninternaltypes.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/lexical_cast.hpp>

#include <cfloat>
#include <string>

#include <cjson/cJSON.h>

namespace Quenta {
namespace Json {

namespace {

String::CSmartString<wchar_t> NullText()
{
    return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
}

String::CSmartString<wchar_t> FromUtf8(const char* text)
{
    if (text == nullptr)
        return NullText();
    return String::ConvertToWide(text, -1, "UTF-8");
}

} // namespace

int CInternalBase::GetType() const
{
    return 6;
}

int CInternalBase::GetSize() const
{
    return m_pItem != nullptr ? cJSON_GetArraySize(m_pItem) : 0;
}

CInternalBase* CInternalBase::GetItem(const wchar_t* name) const
{
    if (m_pItem == nullptr || name == nullptr)
        return new CInternalNull(nullptr);
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(name, -1, "UTF-8");
    return Create(cJSON_GetObjectItem(m_pItem, utf8.c_str()));
}

CInternalBase* CInternalBase::GetItem(int index) const
{
    if (m_pItem == nullptr)
        return new CInternalNull(nullptr);
    return Create(cJSON_GetArrayItem(m_pItem, index < 0 ? 0 : index));
}

String::CSmartString<wchar_t> CInternalBase::GetString() const
{
    return NullText();
}

CInternalBase* CInternalBase::AddItem(cJSON* item, const wchar_t* name)
{
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(name, -1, "UTF-8");
    return AddItem(item, utf8.c_str());
}

CInternalBase* CInternalBase::AddItem(cJSON* item, const char* name)
{
    // A value without an item (an absent member) has nowhere to keep the new one.
    if (item == nullptr)
        return new CInternalNull(nullptr);
    if (m_pItem == nullptr || name == nullptr || !cJSON_AddItemToObject(m_pItem, name, item)) {
        cJSON_Delete(item);
        return new CInternalNull(nullptr);
    }
    return Create(item);
}

CInternalBase* CInternalBase::AddArrayItem(cJSON* item, bool bReturnWrapper)
{
    if (item == nullptr)
        return bReturnWrapper ? new CInternalNull(nullptr) : nullptr;
    if (m_pItem == nullptr || !cJSON_AddItemToArray(m_pItem, item)) {
        cJSON_Delete(item);
        return bReturnWrapper ? new CInternalNull(nullptr) : nullptr;
    }
    return bReturnWrapper ? Create(item) : nullptr;
}

CInternalBase* CInternalBase::Create(cJSON* item)
{
    if (item == nullptr)
        return new CInternalNull(nullptr);
    switch (item->type & 0xFF) {
    case cJSON_Object:
        return new CInternalObject(item);
    case cJSON_Array:
        return new CInternalArray(item);
    case cJSON_String:
        return new CInternalString(item);
    case cJSON_Raw:
        return new CInternalPureString(item);
    case cJSON_False:
    case cJSON_True:
        return new CInternalBool(item);
    case cJSON_Number:
        return new CInternalNumber(item);
    default:
        return new CInternalNull(item);
    }
}

String::CSmartString<wchar_t> CInternalString::GetString() const
{
    return FromUtf8(m_pItem->valuestring);
}

String::CSmartString<wchar_t> CInternalPureString::GetString() const
{
    return FromUtf8(m_pItem->valuestring);
}

String::CSmartString<wchar_t> CInternalBool::GetString() const
{
    return String::CSmartString<wchar_t>(cJSON_IsTrue(m_pItem) ? L"true" : L"false");
}

String::CSmartString<wchar_t> CInternalNumber::GetString() const
{
    const double value = m_pItem->valuedouble;
    if (value == DBL_MAX)
        return NullText();
    return String::CSmartString<wchar_t>(boost::lexical_cast<std::wstring>(value));
}

} // namespace Json
} // namespace Quenta
