#include <qnCore/qnDataStructures/codeGenerator/codegeneratorphp.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnString/stringtokenizer.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <cwchar>

namespace Quenta {

using CodeGenerator::CElementRule;
using CodeGenerator::stElementContext;
typedef String::CSmartString<wchar_t> WString;

namespace {

bool IsIdentifierStart(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c >= 0x80;
}

bool IsIdentifierPart(wchar_t c)
{
    return IsIdentifierStart(c) || (c >= L'0' && c <= L'9');
}

// A class name, optionally namespace-qualified ("\Base\Model").
bool IsPhpQualifiedName(const wchar_t* text)
{
    if (text == nullptr || *text == L'\0')
        return false;
    const wchar_t* p = text;
    if (*p == L'\\')
        ++p;
    while (true) {
        if (!IsIdentifierStart(*p))
            return false;
        while (IsIdentifierPart(*p))
            ++p;
        if (*p == L'\0')
            return true;
        if (*p != L'\\')
            return false;
        ++p;
    }
}

bool IsVisibilityKeyword(const WString& word)
{
    static const wchar_t* const keywords[] = {L"public", L"protected", L"private", L"static",
                                              L"var"};
    for (const wchar_t* keyword : keywords)
        if (word.CompareNoCase(keyword) == 0)
            return true;
    return false;
}

// Blank-separated visibility keywords, at least one.
bool IsPhpAccess(const WString& access)
{
    int count = 0;
    int start = 0;
    const int length = access.GetLength();
    for (int i = 0; i <= length; ++i) {
        const wchar_t c = i < length ? access.GetAt(i) : L' ';
        if (c == L' ' || c == L'\t') {
            if (i > start) {
                if (!IsVisibilityKeyword(access.Mid(start, i - start)))
                    return false;
                ++count;
            }
            start = i + 1;
        }
    }
    return count > 0;
}

// Names and visibility come from imported applications: anything that is not plain PHP syntax
// would be written into the generated source as code.
[[noreturn]] void ThrowRefused(const wchar_t* what, const WString& value, const WString& element)
{
    Quenta::exception e(true);
    e << Quenta::errinfo_message_header(WString(L"CCodeGeneratorPhp failed"));
    e << Quenta::MakeErrorMessage(L"Invalid PHP %ts [%ts] in element [%ts]", what, value.c_str(),
                                  element.c_str());
    QN_THROW(e);
}

bool IsMissing(const WString& value)
{
    return value == L"(NULL)";
}

// The value of "var" and "item": the attribute, else the trimmed text of a leaf element;
// quoted unless the type says it is written as it is.
WString ReadValue(stElementContext& context)
{
    WString value = context.GetAttribute(L"value");
    if (IsMissing(value) && !context.element->HasChildElements()) {
        value = context.GetText();
        if (value.IsNull())
            value = L"";
        value.TrimLeft();
        value.TrimRight();
    }
    if (IsMissing(value))
        return value;
    const WString type = context.GetAttribute(L"type");
    if (IsMissing(type) || type == L"string")
        return CCodeGeneratorPhp::QuotePhpString(value);
    return value;
}

void HandleCodePhp(stElementContext& context)
{
    if (context.phase == CodeGenerator::PHASE_BEGIN)
        context.AddLine(L"<?php");
    if (context.phase == CodeGenerator::PHASE_END) {
        const CCodeGeneratorPhp* generator = dynamic_cast<CCodeGeneratorPhp*>(context.generator);
        if (generator == nullptr || generator->GetEndTag())
            context.AddLine(L"?>");
    }
    context.SetChildIndentStep(0);
}

void HandleClass(stElementContext& context)
{
    if (context.phase == CodeGenerator::PHASE_BEGIN) {
        const WString name = context.GetAttribute(L"name");
        if (!CCodeGeneratorPhp::IsPhpIdentifier(name.c_str()))
            ThrowRefused(L"class name", name, context.elementName);
        const WString extends = context.GetAttribute(L"extends");
        WString suffix(L"");
        if (!IsMissing(extends)) {
            if (!extends.IsEmpty() && !IsPhpQualifiedName(extends.c_str()))
                ThrowRefused(L"parent class name", extends, context.elementName);
            suffix = WString(L" extends ") + extends;
        }
        context.AddLineFormat(L"class %ts%ts", name.c_str(), suffix.c_str());
        context.AddLine(L"{");
    } else if (context.phase == CodeGenerator::PHASE_END) {
        context.AddLine(L"}");
    }
}

void HandleVar(stElementContext& context)
{
    if (context.phase == CodeGenerator::PHASE_BEGIN) {
        const WString name = context.GetAttribute(L"name");
        if (!CCodeGeneratorPhp::IsPhpIdentifier(name.c_str()))
            ThrowRefused(L"property name", name, context.elementName);
        const WString access = context.GetAttribute(L"access", L"public");
        if (!IsPhpAccess(access))
            ThrowRefused(L"visibility", access, context.elementName);
        const WString value = ReadValue(context);
        context.AddLineFormat(L"%ts $%ts = %ts", access.c_str(), name.c_str(),
                              IsMissing(value) ? L"" : value.c_str());
    } else if (context.phase == CodeGenerator::PHASE_END) {
        context.AppendToLastLine(L";");
    }
}

void HandleRequireOnce(stElementContext& context)
{
    if (context.phase != CodeGenerator::PHASE_BEGIN)
        return;
    WString file = context.GetAttribute(L"file");
    if (context.GetAttribute(L"convert-file-name") == L"underline")
        file = String::ConvertCamelCaseToSeparated(file.c_str(), L'_', true);
    // A missing directory stays visible as "(NULL)" in the written path.
    WString text = context.GetAttribute(L"path");
    text.Trim();
    text.Replace(L"\\", L"/");
    file.Replace(L"\\", L"/");
    if (!text.IsEmpty() && !text.EndsWith(L"/") && !file.StartsWith(L"/"))
        text += L'/';
    text += file;
    context.AddLineFormat(L"require_once %ts;", CCodeGeneratorPhp::QuotePhpString(text).c_str());
}

void HandleArray(stElementContext& context)
{
    if (context.phase == CodeGenerator::PHASE_BEGIN)
        context.AddLine(L"array (");
    else if (context.phase == CodeGenerator::PHASE_END)
        context.AddLine(L")");
}

void HandleItem(stElementContext& context)
{
    if (context.phase == CodeGenerator::PHASE_BEGIN) {
        const WString value = ReadValue(context);
        const WString key = context.GetAttribute(L"key");
        if (!IsMissing(key)) {
            context.AddLineFormat(L"%ts => %ts", CCodeGeneratorPhp::QuotePhpString(key).c_str(),
                                  IsMissing(value) ? L"" : value.c_str());
        } else if (!IsMissing(value)) {
            // A list without keys stays on one line.
            if (context.first)
                context.AddLine(value.c_str());
            else
                context.AppendToLastLine(value.c_str());
        }
    } else if (context.phase == CodeGenerator::PHASE_END) {
        if (!context.last)
            context.AppendToLastLine(L",");
    }
}

struct stPhpGrammar
{
    stPhpGrammar()
        : codePhp(L"code-php", &HandleCodePhp), classRule(L"class", &HandleClass),
          var(L"var", &HandleVar),
          textLine(L"text-line", &CodeGenerator::CCodeGeneratorAbstract::HandleTextLine),
          requireOnce(L"require-once", &HandleRequireOnce), array(L"array", &HandleArray),
          item(L"item", &HandleItem)
    {
        codePhp.AddChildRules(&classRule, &var, &textLine, &requireOnce);
        classRule.AddChildRules(&var);
        var.AddChildRules(&array);
        array.AddChildRules(&item);
        item.AddChildRules(&array);
    }

    CElementRule codePhp;
    CElementRule classRule;
    CElementRule var;
    CElementRule textLine;
    CElementRule requireOnce;
    CElementRule array;
    CElementRule item;
};

} // namespace

CElementRule* CCodeGeneratorPhp::GetRootRule()
{
    // Built once, thread-safely, on first use; only read afterwards.
    static stPhpGrammar grammar;
    return &grammar.codePhp;
}

WString CCodeGeneratorPhp::QuotePhpString(const WString& text)
{
    WString result(L"'");
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const wchar_t c = text.GetAt(i);
        if (c == L'\\' || c == L'\'')
            result += L'\\';
        result += c;
    }
    result += L'\'';
    return result;
}

bool CCodeGeneratorPhp::IsPhpIdentifier(const wchar_t* text)
{
    if (text == nullptr || !IsIdentifierStart(*text))
        return false;
    for (const wchar_t* p = text + 1; *p != L'\0'; ++p)
        if (!IsIdentifierPart(*p))
            return false;
    return true;
}

} // namespace Quenta
