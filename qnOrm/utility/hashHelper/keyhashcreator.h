#pragma once

#include <qnOrm/interfaces/ormtypes.h>

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/smartstring.h>

#include <string>

namespace Quenta
{
namespace Orm
{

class IOrmObjectPrimaryKey;
class IOrmObjectProperty;

namespace Utility
{

// Builds the key text under which the identity map files an object and under which the
// repositories and the result-set mapper ask for it: items joined by "#", "\" and "#" inside an
// item escaped with "\", "(NULL)" for a null item, "UQID-n" for a key that has no value yet.
// Items of case-insensitive columns have their ASCII letters folded to lower case, as the
// database compares them.
class KeyHashCreator
{
public:
    // What a null item does.
    enum TenmNullMode {
        NullModeThrow = 0,
        // The whole key becomes "(NULL)" and stays so.
        NullModeWholeKey = 1,
        // The item is written as "(NULL)" like any other.
        NullModeAsValue = 2
    };

    KeyHashCreator(TenmSerializationMode valueMode, int nullMode);

    // A text item; the null text is null.
    void HashItem(const String::CSmartString<wchar_t>& text, bool bFoldCase = false);
    // A null pointer is null.
    void HashItem(const wchar_t* text, bool bFoldCase = false);
    // Only the null alternative is null; a null marker is written as its text "(NULL)".
    void HashItem(const Quenta::CVariantValue& value, bool bFoldCase = false);
    // The property's text in the value mode.
    void HashItem(const IOrmObjectProperty& property, bool bFoldCase = false);
    // A key without value gives "UQID-" and its temporary id, else one item per key property; a
    // null pointer is a null item.
    void HashPrimaryKey(const IOrmObjectPrimaryKey* pKey);
    void HashNull();

    const String::CSmartString<wchar_t>& GetKey() const;
    // The same text without the string object, for a caller that keeps its own copy.
    const std::wstring& GetKeyText() const { return m_text; }
    // Starts a new key in the same mode, keeping the buffer's room for it.
    void Restart();
    // Moves the text out; the key is empty afterwards.
    std::wstring TakeKeyText();
    TenmSerializationMode GetValueMode() const { return m_valueMode; }

private:
    void HashText(const wchar_t* text, int length, bool bNull, bool bFoldCase);

    // The key grows in one buffer; the string object is made when asked for.
    std::wstring m_text;
    mutable String::CSmartString<wchar_t> m_key;
    mutable bool m_bKeyMade = false;
    TenmSerializationMode m_valueMode;
    int m_nullMode;
};

} // namespace Utility
} // namespace Orm
} // namespace Quenta
