#include <qnCore/qnDataStructures/codeGenerator/elementcontext.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <cstdarg>

namespace Quenta {
namespace CodeGenerator {

void stElementContext::AddLine(const wchar_t* text)
{
    String::CSmartString<wchar_t> line = indent;
    line.Append(text);
    lines->push_back(line);
}

void stElementContext::AddLineFormat(const wchar_t* format, ...)
{
    String::CSmartString<wchar_t> text(L"");
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    AddLine(text.c_str());
}

void stElementContext::AppendToLastLine(const wchar_t* text)
{
    if (text == nullptr)
        return;
    if (lines->empty())
        lines->push_back(String::CSmartString<wchar_t>(text));
    else
        lines->back().Append(text);
}

void stElementContext::AppendToLastLineFormat(const wchar_t* format, ...)
{
    String::CSmartString<wchar_t> text(L"");
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    AppendToLastLine((indent + text).c_str());
}

String::CSmartString<wchar_t> stElementContext::GetAttribute(const wchar_t* name,
                                                             const wchar_t* defaultValue) const
{
    if (element && element->HasAttribute(name))
        return element->GetAttribute(name);
    return String::CSmartString<wchar_t>(defaultValue);
}

String::CSmartString<wchar_t> stElementContext::GetText() const
{
    if (!element)
        return String::CSmartString<wchar_t>(L"");
    return element->GetText();
}

} // namespace CodeGenerator
} // namespace Quenta
