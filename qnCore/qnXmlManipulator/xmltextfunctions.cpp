/*
 * Quotes text for XML and for XPath expressions, and gives name and path strings in XML style.
 */
#include <qnCore/qnXmlManipulator/xmltextfunctions.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnString/Utils/stringutils.h>

#include <string>

namespace Quenta {

String::CSmartString<wchar_t> EscapeXmlText(const String::CSmartString<wchar_t>& text)
{
    String::CSmartString<wchar_t> result;
    // One pass over the input, so the ampersands of inserted entities are not escaped again; a
    // null text gives a result with nothing appended.
    for (const wchar_t* p = text.c_str(); p != nullptr && *p != 0; ++p) {
        switch (*p) {
        case L'&':
            result.Append(L"&amp;");
            break;
        case L'<':
            result.Append(L"&lt;");
            break;
        case L'>':
            result.Append(L"&gt;");
            break;
        case L'\'':
            result.Append(L"&apos;");
            break;
        case L'"':
            result.Append(L"&quot;");
            break;
        default:
            result.Append(p, 1);
            break;
        }
    }
    return result;
}

// XPath 1.0 literals have no escape character, so the quote is picked by what the text lacks. With
// both kinds, it's "x" becomes concat('it', "'", 's "x"'); an apostrophe is present there, so
// concat gets at least the two arguments it requires.
String::CSmartString<wchar_t> MakeXPathLiteral(const String::CSmartString<wchar_t>& text)
{
    const std::wstring value = text.IsNull() ? std::wstring() : std::wstring(text.c_str(), text.GetLength());
    if (value.find(L'\'') == std::wstring::npos)
        return String::CSmartString<wchar_t>((L"'" + value + L"'").c_str());
    if (value.find(L'"') == std::wstring::npos)
        return String::CSmartString<wchar_t>((L"\"" + value + L"\"").c_str());
    // Both quote kinds: concat of apostrophe-free pieces and "'" itself.
    std::wstring result = L"concat(";
    std::wstring piece;
    for (const wchar_t ch : value) {
        if (ch == L'\'') {
            result += L"'" + piece + L"', \"'\", ";
            piece.clear();
        } else {
            piece += ch;
        }
    }
    result += L"'" + piece + L"')";
    return String::CSmartString<wchar_t>(result.c_str());
}

String::CSmartString<wchar_t> ConvertCamelCaseToXmlStyle(const wchar_t* text)
{
    return String::ConvertCamelCaseToSeparated(text, L'-', true);
}

String::CSmartString<wchar_t> GetElementPath(const boost::shared_ptr<CXmlElement>& element)
{
    // A null element gives an empty string, not a null one.
    if (!element)
        return String::CSmartString<wchar_t>(L"");
    return element->GetElementNamePath();
}

} // namespace Quenta
