#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Logic
{

// The class and type texts of an ORM attribute type as numbers, checked on construction, with
// the questions the attribute code asks of them.
class COrmAttributeDataType
{
public:
    enum TenmClass {
        enmClassAttribute = 0,
        enmClassGroup = 1,
        enmClassStruct = 2,
        enmClassOrdered = 3,
        enmClassUnordered = 4,
        enmClassIndexed = 5,
    };
    enum TenmType {
        enmTypeString = 0,
        enmTypeInteger = 1,
        enmTypeFloat = 2,
        enmTypeBool = 3,
        enmTypeBoolNotNull = 4,
        enmTypeColor = 5,
        enmTypeReadOnlyString = 6,
        enmTypeEnum = 7,
        enmTypeEnumEditable = 8,
        enmTypePathRelative = 9,
        enmTypePathAbsolute = 10,
        enmTypeFileRelative = 11,
        enmTypeFileAbsolute = 12,
        enmTypeEntity = 13,
        enmTypeField = 14,
        enmTypeEntityParent = 15,
        enmTypeEntityChild = 16,
        // A type text beginning with "/": the path of another attribute type.
        enmTypeReference = 18,
        // The null string or an empty text.
        enmTypeNone = 19,
    };

    // Throws "Unknown class [%ts]", "Unknown attribute type [%ts] in class [%ts]" or "Invalid
    // combination [%ts] and [%ts]"; the texts are kept as given.
    COrmAttributeDataType(String::CSmartString<wchar_t> classText,
                          String::CSmartString<wchar_t> typeText);

    bool IsAttribute() const { return m_classNumber == enmClassAttribute; }
    bool IsGroup() const { return m_classNumber == enmClassGroup; }
    bool IsStruct() const { return m_classNumber == enmClassStruct; }
    bool IsOrdered() const { return m_classNumber == enmClassOrdered; }
    bool IsUnordered() const { return m_classNumber == enmClassUnordered; }
    bool IsIndexed() const { return m_classNumber == enmClassIndexed; }
    bool IsContainer() const { return IsOrdered() || IsUnordered() || IsIndexed(); }
    bool IsOrderedOrIndexed() const { return IsOrdered() || IsIndexed(); }
    bool IsScalarType() const
    {
        return m_typeNumber != enmTypeReference && m_typeNumber != enmTypeNone;
    }
    bool IsTypeReference() const { return m_typeNumber == enmTypeReference; }

    TenmClass GetClassNumber() const { return static_cast<TenmClass>(m_classNumber); }
    TenmType GetTypeNumber() const { return static_cast<TenmType>(m_typeNumber); }
    const String::CSmartString<wchar_t>& GetClassText() const { return m_classText; }
    const String::CSmartString<wchar_t>& GetTypeText() const { return m_typeText; }

    // "class: [%ts], type: [%ts]" with the texts as given.
    String::CSmartString<wchar_t> ToString() const;
    // "scalar", "group", "struct" or "container".
    String::CSmartString<wchar_t> GetClassKind() const;
    // "scalar" for a value type, the null string for a type reference or no type.
    String::CSmartString<wchar_t> GetTypeKind() const;

private:
    void InitFromStringType(String::CSmartString<wchar_t> classText,
                            String::CSmartString<wchar_t> typeText);
    void TestTypeInvariants() const;

    String::CSmartString<wchar_t> m_classText;
    String::CSmartString<wchar_t> m_typeText;
    int m_typeNumber = enmTypeNone;
    int m_classNumber = enmClassAttribute;
};

} // namespace Logic
