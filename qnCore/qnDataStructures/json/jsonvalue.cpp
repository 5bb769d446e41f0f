#include <qnCore/qnDataStructures/json/jsonvalue.h>

#include <qnCore/qnDataStructures/json/jsoninternalbase.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstring>
#include <vector>

#include <cjson/cJSON.h>

namespace Quenta {

namespace {

String::CSmartString<char> ToUtf8(const wchar_t* text)
{
    return String::ConvertToNarrow(text, -1, "UTF-8");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(const char* p)
{
    if (*p == '-')
        ++p;
    if (*p == '0')
        ++p;
    else if (IsDigit(*p))
        while (IsDigit(*p))
            ++p;
    else
        return false;
    if (*p == '.') {
        ++p;
        if (!IsDigit(*p))
            return false;
        while (IsDigit(*p))
            ++p;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (!IsDigit(*p))
            return false;
        while (IsDigit(*p))
            ++p;
    }
    return *p == '\0';
}

cJSON* MakePureString(const char* value)
{
    if (CJsonValue::IsJsonLiteral(value))
        return cJSON_CreateRaw(value);
    return cJSON_CreateString(value != nullptr ? value : "(NULL)");
}

cJSON* CopyOf(const CJsonValue::Ptr& other)
{
    if (!other || other->GetNode() == nullptr)
        return nullptr;
    return cJSON_Duplicate(other->GetNode(), 1);
}

} // namespace

CJsonValue::Ptr CJsonValue::iterator::operator*()
{
    m_current = m_pValue->GetItem(m_nIndex);
    return m_current;
}

CJsonValue::CJsonValue(CJsonDocument* owner, Json::CInternalBase* wrapper)
    : m_pOwner(owner), m_pWrapper(wrapper != nullptr ? wrapper : Json::CInternalBase::Create(nullptr))
{
}

CJsonValue::~CJsonValue()
{
    delete m_pWrapper;
}

bool CJsonValue::IsJsonLiteral(const char* text)
{
    if (text == nullptr)
        return false;
    return std::strcmp(text, "true") == 0 || std::strcmp(text, "false") == 0 ||
           std::strcmp(text, "null") == 0 || IsJsonNumber(text);
}

CJsonValue::Ptr CJsonValue::Wrap(Json::CInternalBase* wrapper) const
{
    return Ptr(new CJsonValue(m_pOwner, wrapper));
}

int CJsonValue::GetType() const
{
    return m_pWrapper->GetType();
}

int CJsonValue::GetSize() const
{
    return m_pWrapper->GetSize();
}

CJsonValue::Ptr CJsonValue::GetItem(const wchar_t* name) const
{
    return Wrap(m_pWrapper->GetItem(name));
}

CJsonValue::Ptr CJsonValue::GetItem(int index) const
{
    return Wrap(m_pWrapper->GetItem(index));
}

String::CSmartString<wchar_t> CJsonValue::GetName() const
{
    const cJSON* item = m_pWrapper->GetNode();
    if (item == nullptr || item->string == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return String::ConvertToWide(item->string, -1, "UTF-8");
}

String::CSmartString<wchar_t> CJsonValue::GetString(const wchar_t* name) const
{
    if (name == nullptr)
        return m_pWrapper->GetString();
    return GetItem(name)->GetString();
}

cJSON* CJsonValue::GetNode() const
{
    return m_pWrapper->GetNode();
}

bool CJsonValue::AppendArrayItems(const Ptr& other)
{
    if (!other || other->GetNode() == nullptr || GetNode() == nullptr)
        return true;
    // Copies first: the source may be this very array, which then grows while it is walked.
    std::vector<cJSON*> copies;
    const cJSON* child = nullptr;
    cJSON_ArrayForEach(child, other->GetNode())
    {
        cJSON* copy = cJSON_Duplicate(child, 1);
        if (copy != nullptr)
            copies.push_back(copy);
    }
    for (cJSON* copy : copies) {
        if (!cJSON_AddItemToArray(GetNode(), copy))
            cJSON_Delete(copy);
    }
    return true;
}

CJsonValue::Ptr CJsonValue::AddMember(const char* name, cJSON* item)
{
    return Wrap(m_pWrapper->AddItem(item, name));
}

CJsonValue::Ptr CJsonValue::AddMember(const wchar_t* name, cJSON* item)
{
    return Wrap(m_pWrapper->AddItem(item, name));
}

CJsonValue::Ptr CJsonValue::AddElement(cJSON* item)
{
    return Wrap(m_pWrapper->AddArrayItem(item, true));
}

CJsonValue::Ptr CJsonValue::AddObject(const char* name)
{
    return AddMember(name, cJSON_CreateObject());
}

CJsonValue::Ptr CJsonValue::AddObject(const wchar_t* name)
{
    return AddMember(name, cJSON_CreateObject());
}

CJsonValue::Ptr CJsonValue::AddArray(const char* name)
{
    return AddMember(name, cJSON_CreateArray());
}

CJsonValue::Ptr CJsonValue::AddArray(const wchar_t* name)
{
    return AddMember(name, cJSON_CreateArray());
}

CJsonValue::Ptr CJsonValue::AddString(const char* name, const char* value)
{
    return AddMember(name, cJSON_CreateString(value != nullptr ? value : "(NULL)"));
}

CJsonValue::Ptr CJsonValue::AddString(const wchar_t* name, const wchar_t* value)
{
    return AddMember(name, cJSON_CreateString(ToUtf8(value).c_str()));
}

CJsonValue::Ptr CJsonValue::AddPureString(const char* name, const char* value)
{
    return AddMember(name, MakePureString(value));
}

CJsonValue::Ptr CJsonValue::AddPureString(const wchar_t* name, const wchar_t* value)
{
    return AddMember(name, MakePureString(ToUtf8(value).c_str()));
}

CJsonValue::Ptr CJsonValue::AddNumber(const char* name, double value)
{
    return AddMember(name, cJSON_CreateNumber(value));
}

CJsonValue::Ptr CJsonValue::AddNumber(const wchar_t* name, double value)
{
    return AddMember(name, cJSON_CreateNumber(value));
}

CJsonValue::Ptr CJsonValue::AddNumber(const char* name, int value)
{
    return AddMember(name, cJSON_CreateNumber(static_cast<double>(value)));
}

CJsonValue::Ptr CJsonValue::AddNumber(const wchar_t* name, int value)
{
    return AddMember(name, cJSON_CreateNumber(static_cast<double>(value)));
}

CJsonValue::Ptr CJsonValue::AddBool(const char* name, bool value)
{
    return AddMember(name, cJSON_CreateBool(value));
}

CJsonValue::Ptr CJsonValue::AddBool(const wchar_t* name, bool value)
{
    return AddMember(name, cJSON_CreateBool(value));
}

CJsonValue::Ptr CJsonValue::AddNull(const char* name)
{
    return AddMember(name, cJSON_CreateNull());
}

CJsonValue::Ptr CJsonValue::AddNull(const wchar_t* name)
{
    return AddMember(name, cJSON_CreateNull());
}

CJsonValue::Ptr CJsonValue::AddValue(const char* name, const Ptr& other)
{
    return AddMember(name, CopyOf(other));
}

CJsonValue::Ptr CJsonValue::AddValue(const wchar_t* name, const Ptr& other)
{
    return AddMember(name, CopyOf(other));
}

CJsonValue::Ptr CJsonValue::AddArrayObject()
{
    return AddElement(cJSON_CreateObject());
}

CJsonValue::Ptr CJsonValue::AddArrayArray()
{
    return AddElement(cJSON_CreateArray());
}

CJsonValue::Ptr CJsonValue::AddArrayString(const char* value)
{
    return AddElement(cJSON_CreateString(value != nullptr ? value : "(NULL)"));
}

CJsonValue::Ptr CJsonValue::AddArrayString(const wchar_t* value)
{
    return AddElement(cJSON_CreateString(ToUtf8(value).c_str()));
}

CJsonValue::Ptr CJsonValue::AddArrayPureString(const wchar_t* value)
{
    return AddElement(MakePureString(ToUtf8(value).c_str()));
}

CJsonValue::Ptr CJsonValue::AddArrayNumber(double value)
{
    return AddElement(cJSON_CreateNumber(value));
}

CJsonValue::Ptr CJsonValue::AddArrayNumber(int value)
{
    return AddElement(cJSON_CreateNumber(static_cast<double>(value)));
}

CJsonValue::Ptr CJsonValue::AddArrayBool(bool value)
{
    return AddElement(cJSON_CreateBool(value));
}

CJsonValue::Ptr CJsonValue::AddArrayNull()
{
    return AddElement(cJSON_CreateNull());
}

CJsonValue::Ptr CJsonValue::AddArrayValue(const Ptr& other)
{
    return AddElement(CopyOf(other));
}

} // namespace Quenta
