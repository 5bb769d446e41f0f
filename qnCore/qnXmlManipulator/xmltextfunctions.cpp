#include <qnCore/qnXmlManipulator/xmltextfunctions.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnString/Utils/stringutils.h>

namespace Quenta {

String::CSmartString<wchar_t> EscapeXmlText(const String::CSmartString<wchar_t>& text)
{
    String::CSmartString<wchar_t> result;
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

String::CSmartString<wchar_t> ConvertCamelCaseToXmlStyle(const wchar_t* text)
{
    return String::ConvertCamelCaseToSeparated(text, L'-', true);
}

String::CSmartString<wchar_t> GetElementPath(const boost::shared_ptr<CXmlElement>& element)
{
    if (!element)
        return String::CSmartString<wchar_t>(L"");
    return element->GetElementNamePath();
}

} // namespace Quenta
