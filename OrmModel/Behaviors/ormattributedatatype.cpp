/*
 * Turns a class text and a type text into two numbers and refuses pairs that don't fit together.
 * The constructor hands both texts to InitFromStringType, which looks up the class, then the type,
 * and ends with TestTypeInvariants, so a constructed object has passed the check. Later questions
 * about the kind are answered from the numbers, while the kept texts serve ToString and the error
 * messages.
 */
#include <OrmModel/Behaviors/ormattributedatatype.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

typedef String::CSmartString<wchar_t> WString;

namespace
{

struct stClassName {
    const wchar_t* text;
    COrmAttributeDataType::TenmClass number;
};

struct stTypeName {
    const wchar_t* text;
    COrmAttributeDataType::TenmType number;
};

// In the order the texts are tried.
const stClassName kClasses[] = {
    {L"attribute", COrmAttributeDataType::enmClassAttribute},
    {L"struct", COrmAttributeDataType::enmClassStruct},
    {L"group", COrmAttributeDataType::enmClassGroup},
    {L"unordered", COrmAttributeDataType::enmClassUnordered},
    {L"ordered", COrmAttributeDataType::enmClassOrdered},
    {L"indexed", COrmAttributeDataType::enmClassIndexed},
};

const stTypeName kTypes[] = {
    {L"string", COrmAttributeDataType::enmTypeString},
    {L"read-only-string", COrmAttributeDataType::enmTypeReadOnlyString},
    {L"integer", COrmAttributeDataType::enmTypeInteger},
    {L"float", COrmAttributeDataType::enmTypeFloat},
    {L"bool", COrmAttributeDataType::enmTypeBool},
    {L"bool-nn", COrmAttributeDataType::enmTypeBoolNotNull},
    {L"color", COrmAttributeDataType::enmTypeColor},
    {L"field", COrmAttributeDataType::enmTypeField},
    {L"entity", COrmAttributeDataType::enmTypeEntity},
    {L"entityParent", COrmAttributeDataType::enmTypeEntityParent},
    {L"entityChild", COrmAttributeDataType::enmTypeEntityChild},
    // A misspelling that stored configurations carry.
    {L"entityChilren", COrmAttributeDataType::enmTypeEntityChild},
    {L"enum", COrmAttributeDataType::enmTypeEnum},
    {L"enumEditable", COrmAttributeDataType::enmTypeEnumEditable},
    {L"pathRelative", COrmAttributeDataType::enmTypePathRelative},
    {L"pathAbsolute", COrmAttributeDataType::enmTypePathAbsolute},
    {L"fileRelative", COrmAttributeDataType::enmTypeFileRelative},
    {L"fileAbsolute", COrmAttributeDataType::enmTypeFileAbsolute},
};

// The whole text has to match, whatever its case: "INTEGER" finds "integer", but "bool-nn" is not
// taken for "bool". Null text matches no name.
bool SameTextNoCase(const WString& text, const wchar_t* name)
{
    return !text.IsNull() && text.CompareNoCase(name) == 0;
}

} // namespace

COrmAttributeDataType::COrmAttributeDataType(WString classText, WString typeText)
{
    InitFromStringType(classText, typeText);
}

void COrmAttributeDataType::InitFromStringType(WString classText, WString typeText)
{
    // Stored before the lookups, because the lookups and the error messages read the members.
    m_classText = classText;
    m_typeText = typeText;

    bool bClassFound = false;
    for (const stClassName& entry : kClasses) {
        if (SameTextNoCase(m_classText, entry.text)) {
            m_classNumber = entry.number;
            bClassFound = true;
            break;
        }
    }
    // A null or empty class text ends here too, as no entry matches it. Unlike the type, the class
    // can't be left out.
    if (!bClassFound) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::errinfo_message_header(WString(L"Unknown attribute class"))
                 << Quenta::MakeErrorMessage(L"Unknown class [%ts]", m_classText.c_str()));
    }

    // A missing type is a valid value of its own. Taking it out first also means that the test of
    // the first character below has a character to read.
    if (m_typeText.IsNullOrEmpty()) {
        m_typeNumber = enmTypeNone;
    } else {
        bool bTypeFound = false;
        for (const stTypeName& entry : kTypes) {
            if (SameTextNoCase(m_typeText, entry.text)) {
                m_typeNumber = entry.number;
                bTypeFound = true;
                break;
            }
        }
        if (!bTypeFound) {
            // Only a text that is not in the table gets this far. "/a/b" becomes a type reference,
            // and whether the path leads anywhere is not checked here; "colour" throws.
            if (m_typeText.c_str()[0] != L'/') {
                QN_THROW(Quenta::exception(true)
                         << Quenta::MakeErrorMessage(L"Unknown attribute type [%ts] in class [%ts]",
                                                     m_typeText.c_str(), m_classText.c_str()));
            }
            m_typeNumber = enmTypeReference;
        }
    }
    // Runs last because it needs both numbers.
    TestTypeInvariants();
}

void COrmAttributeDataType::TestTypeInvariants() const
{
    // An attribute needs a value type and a struct must not have one. "attribute" with "integer"
    // passes, but with "/a" or no type it is refused; "struct" is the reverse. Groups and the
    // ordered, unordered and indexed classes go with every type.
    const bool bRefused = (IsAttribute() && !IsScalarType()) || (IsStruct() && IsScalarType());
    if (bRefused) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::errinfo_message_header(WString(L"Invalid class and type combination"))
                 << Quenta::MakeErrorMessage(L"Invalid combination [%ts] and [%ts]",
                                             m_classText.c_str(), m_typeText.c_str()));
    }
}

WString COrmAttributeDataType::ToString() const
{
    return String::FormatString(L"class: [%ts], type: [%ts]", m_classText.c_str(),
                                m_typeText.c_str());
}

WString COrmAttributeDataType::GetClassKind() const
{
    switch (m_classNumber) {
    case enmClassAttribute:
        return WString(L"scalar");
    case enmClassGroup:
        return WString(L"group");
    case enmClassStruct:
        return WString(L"struct");
    // Ordered, unordered and indexed classes share this answer.
    default:
        return WString(L"container");
    }
}

WString COrmAttributeDataType::GetTypeKind() const
{
    return IsScalarType() ? WString(L"scalar") : WString(static_cast<const wchar_t*>(nullptr));
}

} // namespace Logic
