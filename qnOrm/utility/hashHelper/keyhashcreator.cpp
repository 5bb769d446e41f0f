#include <qnOrm/utility/hashHelper/keyhashcreator.h>

#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/ormObject/properties/propertyholder.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/variantvaluetext.h>

#include <string>

namespace Quenta
{
namespace Orm
{
namespace Utility
{

typedef String::CSmartString<wchar_t> WString;

KeyHashCreator::KeyHashCreator(TenmSerializationMode valueMode, int nullMode)
    : m_key(L""), m_valueMode(valueMode), m_nullMode(nullMode)
{
}

void KeyHashCreator::HashItem(const WString& text, bool bFoldCase)
{
    HashText(text, text.IsNull(), bFoldCase);
}

void KeyHashCreator::HashItem(const wchar_t* text, bool bFoldCase)
{
    if (text == nullptr)
        HashText(GetStaticNullString(), true, false);
    else
        HashItem(WString(text), bFoldCase);
}

void KeyHashCreator::HashItem(const Quenta::CVariantValue& value, bool bFoldCase)
{
    HashText(VariantValueToString(value), Quenta::HoldsNoValue(value), bFoldCase);
}

void KeyHashCreator::HashItem(const IOrmObjectProperty& property, bool bFoldCase)
{
    HashItem(property.GetValueAsString(m_valueMode), bFoldCase);
}

void KeyHashCreator::HashPrimaryKey(const IOrmObjectPrimaryKey* pKey)
{
    if (pKey == nullptr) {
        HashNull();
        return;
    }
    if (pKey->IsNull()) {
        HashItem(String::FormatString(L"UQID-%d", pKey->GetTemporaryId()));
        return;
    }
    for (const IOrmObjectProperty* pProperty : pKey->GetKeyProperties())
        HashItem(*pProperty);
}

void KeyHashCreator::HashNull()
{
    HashText(GetStaticNullString(), true, false);
}

void KeyHashCreator::HashText(const WString& text, bool bNull, bool bFoldCase)
{
    if (bNull || m_key == GetStaticNullString()) {
        if (m_nullMode == NullModeWholeKey) {
            m_key = GetStaticNullString();
            return;
        }
        if (m_nullMode == NullModeThrow) {
            QN_THROW(MakeOrmException(L"NULL primary key",
                                      L"Can't create hash from NULL primary key value"));
        }
    }
    // Built in one buffer of the largest size it can take: keys are made for every filing.
    const int length = m_key.GetLength();
    std::wstring key;
    key.reserve(static_cast<size_t>(length) + 1 + 2 * static_cast<size_t>(text.GetLength()));
    key.append(m_key.c_str(), static_cast<size_t>(length));
    if (length > 0)
        key += L'#';
    const wchar_t* characters = text.c_str();
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t ch = characters[i];
        if (ch == L'\\' || ch == L'#')
            key += L'\\';
        else if (bFoldCase && ch >= L'A' && ch <= L'Z')
            ch = static_cast<wchar_t>(ch - L'A' + L'a');
        key += ch;
    }
    m_key = WString(key.c_str(), static_cast<int>(key.size()));
}

} // namespace Utility
} // namespace Orm
} // namespace Quenta
