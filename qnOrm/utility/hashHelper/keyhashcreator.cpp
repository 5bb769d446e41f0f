/*
 * Builds a text key from one or more items, for example from the properties of a primary key. The
 * HashItem overloads and HashPrimaryKey turn their input into characters plus a null flag and end
 * in HashText, which handles nulls, separates items with '#' and appends to m_text. GetKey
 * converts the collected text on demand and keeps the result until the text changes. Restart
 * begins a new key.
 */
#include <qnOrm/utility/hashHelper/keyhashcreator.h>

#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/ormObject/properties/propertyholder.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/variantvaluetext.h>

#include <string>
#include <utility>

namespace Quenta
{
namespace Orm
{
namespace Utility
{

typedef String::CSmartString<wchar_t> WString;

namespace
{

const wchar_t kNullText[] = L"(NULL)";
// Has to equal the length of kNullText, since HashText compares the size before the characters.
const int kNullLength = 6;
// Items up to this many characters, escaped, are written on the stack.
const std::size_t kLocalItem = 257;

} // namespace

KeyHashCreator::KeyHashCreator(TenmSerializationMode valueMode, int nullMode)
    : m_valueMode(valueMode), m_nullMode(nullMode)
{
}

const WString& KeyHashCreator::GetKey() const
{
    if (!m_bKeyMade) {
        // Made again only after a change; code that alters m_text therefore has to reset
        // m_bKeyMade.
        m_key = WString(m_text.c_str(), static_cast<int>(m_text.size()));
        m_bKeyMade = true;
    }
    return m_key;
}

void KeyHashCreator::Restart()
{
    m_text.clear();
    m_bKeyMade = false;
}

std::wstring KeyHashCreator::TakeKeyText()
{
    m_bKeyMade = false;
    // The text is moved out, so what m_text holds afterwards is unspecified until Restart clears
    // it.
    return std::move(m_text);
}

void KeyHashCreator::HashItem(const WString& text, bool bFoldCase)
{
    HashText(text.c_str(), text.GetLength(), text.IsNull(), bFoldCase);
}

void KeyHashCreator::HashItem(const wchar_t* text, bool bFoldCase)
{
    if (text == nullptr)
        HashNull();
    else
        HashItem(WString(text), bFoldCase);
}

void KeyHashCreator::HashItem(const Quenta::CVariantValue& value, bool bFoldCase)
{
    const WString text = VariantValueToString(value);
    // The null flag comes from the value itself, because its text alone does not tell a missing
    // value from a real one.
    HashText(text.c_str(), text.GetLength(), Quenta::HoldsNoValue(value), bFoldCase);
}

void KeyHashCreator::HashItem(const IOrmObjectProperty& property, bool bFoldCase)
{
    // A whole number is written as its text would read, without making the text.
    int value = 0;
    // kNullInt is left to the text path below, which can report it as null; here it would be
    // written as an ordinary number.
    if (property.GetWholeValue(m_valueMode, value) && value != kNullInt) {
        wchar_t text[24];
        HashText(text, String::WriteDecimal(value, text), false, bFoldCase);
        return;
    }
    HashItem(property.GetValueAsString(m_valueMode), bFoldCase);
}

void KeyHashCreator::HashPrimaryKey(const IOrmObjectPrimaryKey* pKey)
{
    if (pKey == nullptr) {
        HashNull();
        return;
    }
    // A key without a value still needs a distinct text, so the temporary id stands in: id 12
    // gives "UQID-12", length 5 + 2. It is passed as not null, so the null mode does not apply to
    // it.
    if (pKey->IsNull()) {
        wchar_t text[32] = L"UQID-";
        const int length = 5 + String::WriteDecimal(pKey->GetTemporaryId(), text + 5);
        HashText(text, length, false, false);
        return;
    }
    for (const IOrmObjectProperty* pProperty : pKey->GetKeyProperties())
        HashItem(*pProperty);
}

void KeyHashCreator::HashNull()
{
    HashText(kNullText, kNullLength, true, false);
}

void KeyHashCreator::HashText(const wchar_t* text, int length, bool bNull, bool bFoldCase)
{
    // Once the text is exactly "(NULL)", further items are handled as null too. In whole-key mode
    // 7, null, 9 gives "7", then "(NULL)", and the 9 changes nothing.
    if (bNull || (m_text.size() == static_cast<std::size_t>(kNullLength) &&
                  m_text.compare(kNullText) == 0)) {
        if (m_nullMode == NullModeWholeKey) {
            m_text.assign(kNullText, kNullLength);
            m_bKeyMade = false;
            return;
        }
        if (m_nullMode == NullModeThrow) {
            QN_THROW(MakeOrmException(L"NULL primary key",
                                      L"Can't create hash from NULL primary key value"));
        }
    }
    m_bKeyMade = false;
    // A short item is escaped on the stack and appended in one copy; the text's own room is
    // not filled first.
    wchar_t local[kLocalItem];
    // Worst case: one separator, and a backslash before each character. A length of 128 needs 257
    // and stays on the stack, 129 needs 259 and goes to the heap.
    const std::size_t room = 1 + 2 * static_cast<std::size_t>(length);
    std::wstring spill;
    wchar_t* first = local;
    if (room > kLocalItem) {
        spill.assign(room, L'\0');
        first = &spill[0];
    }
    wchar_t* out = first;
    if (!m_text.empty())
        *out++ = L'#';
    for (int i = 0; i < length; ++i) {
        wchar_t ch = text[i];
        // Escaping keeps a '#' inside an item apart from the separator: the items 7 and a#b give
        // 7#a\#b, while 7, a and b give 7#a#b. Folding covers just A to Z; other letters keep
        // their case.
        if (ch == L'\\' || ch == L'#')
            *out++ = L'\\';
        else if (bFoldCase && ch >= L'A' && ch <= L'Z')
            ch = static_cast<wchar_t>(ch - L'A' + L'a');
        *out++ = ch;
    }
    m_text.append(first, static_cast<std::size_t>(out - first));
}

} // namespace Utility
} // namespace Orm
} // namespace Quenta
