#include <qnCore/qnDataStructures/codeGenerator/codegeneratorabstract.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/Utils/joinstrings.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <boost/exception/get_error_info.hpp>

namespace Quenta {
namespace CodeGenerator {

namespace {

const wchar_t kFailureTitle[] = L"CCodeGeneratorAbstract failed";

Quenta::exception MakeLoadFailure(const Quenta::exception* cause, const wchar_t* format,
                                  const wchar_t* fileName)
{
    Quenta::exception e(true);
    e << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(kFailureTitle));
    e << Quenta::MakeErrorMessage(format, fileName);
    // The parser's own account travels along for the log.
    if (cause != nullptr)
        e << Quenta::MakeErrorTrace(cause->GetErrorMessage().c_str());
    return e;
}

// Missing and empty files are reported by the XML layer itself.
bool IsFileAccessFailure(const Quenta::exception& e)
{
    const String::CSmartString<wchar_t>* header =
        boost::get_error_info<Quenta::errinfo_message_header>(e);
    return header != nullptr && (*header == L"File not found" || *header == L"File is empty");
}

} // namespace

CCodeGeneratorAbstract::CCodeGeneratorAbstract() : m_bIndent(true) {}

bool CCodeGeneratorAbstract::GenerateFromBuffer(String::CSmartString<wchar_t> text)
{
    CXmlManipulator xml;
    bool bLoaded = false;
    try {
        bLoaded = xml.LoadFromString(text);
    } catch (const Quenta::exception& e) {
        QN_THROW(MakeLoadFailure(&e, L"Error loading XML buffer", nullptr));
    }
    if (!bLoaded)
        QN_THROW(MakeLoadFailure(nullptr, L"Error loading XML buffer", nullptr));
    return Generate(xml.GetRootElement());
}

bool CCodeGeneratorAbstract::GenerateFromFile(String::CSmartString<wchar_t> fileName,
                                              bool bUseFirstChild)
{
    CXmlManipulator xml;
    bool bLoaded = false;
    try {
        bLoaded = xml.LoadFromFile(fileName.c_str());
    } catch (const Quenta::exception& e) {
        if (IsFileAccessFailure(e))
            throw;
        QN_THROW(MakeLoadFailure(&e, L"Error loading XML file [%ts] ", fileName.c_str()));
    }
    if (!bLoaded)
        QN_THROW(MakeLoadFailure(nullptr, L"Error loading XML file [%ts] ", fileName.c_str()));
    boost::shared_ptr<CXmlElement> root = xml.GetRootElement();
    if (bUseFirstChild && root)
        root = root->GetFirstChildElement();
    return Generate(root);
}

bool CCodeGeneratorAbstract::Generate(boost::shared_ptr<CXmlElement> element)
{
    m_lines.clear();
    CElementRule* rule = GetRootRule();
    if (!element || rule == nullptr)
        return true;
    const String::CSmartString<wchar_t> name = element->GetName();
    if (name != rule->GetName())
        return true;
    stElementContext context;
    context.generator = this;
    context.rule = rule;
    context.elementName = name;
    context.element = element;
    context.lines = &m_lines;
    context.indent = MakeIndent(0);
    ProcessElement(context);
    return true;
}

void CCodeGeneratorAbstract::ProcessElement(stElementContext& context)
{
    context.phase = PHASE_BEGIN;
    context.rule->CallHandler(context);

    const boost::shared_ptr<CXmlElement::ElementList> children = context.element->GetChildElements();
    const int count = children ? children->GetCount() : 0;
    int index = 0;
    if (children) {
        for (const boost::shared_ptr<CXmlElement>& child : *children) {
            const int position = index++;
            const String::CSmartString<wchar_t> childName = child->GetName();
            CElementRule* childRule = context.rule->FindChildRule(childName);
            if (childRule == nullptr)
                continue;
            stElementContext childContext;
            childContext.generator = context.generator;
            childContext.rule = childRule;
            childContext.elementName = childName;
            childContext.element = child;
            childContext.lines = context.lines;
            childContext.first = position == 0;
            childContext.last = position == count - 1;
            childContext.depth = context.depth + context.childIndentStep;
            childContext.indent = MakeIndent(childContext.depth);
            ProcessElement(childContext);
            if (!childContext.last) {
                context.phase = PHASE_BETWEEN;
                context.rule->CallHandler(context);
            }
        }
    }

    context.phase = PHASE_END;
    context.rule->CallHandler(context);
}

String::CSmartString<wchar_t> CCodeGeneratorAbstract::MakeIndent(int depth) const
{
    if (!m_bIndent || depth <= 0)
        return String::CSmartString<wchar_t>(L"");
    return String::CSmartString<wchar_t>(L' ', depth * 2);
}

String::CSmartString<wchar_t> CCodeGeneratorAbstract::GetResult(
    String::CSmartString<wchar_t> separator, bool bTrailingSeparator) const
{
    String::CSmartString<wchar_t> result = String::JoinStrings(m_lines, separator.c_str(), L"");
    if (bTrailingSeparator)
        result += separator;
    return result;
}

bool CCodeGeneratorAbstract::SaveToFile(String::CSmartString<wchar_t> fileName,
                                        bool bTrailingLineBreak)
{
    CFileHelper::WriteTextFile(CFilePath(fileName), GetResult(L"\n", bTrailingLineBreak));
    return true;
}

void CCodeGeneratorAbstract::HandleTextLine(stElementContext& context)
{
    if (context.phase != PHASE_BEGIN)
        return;
    const String::CSmartString<wchar_t> text = context.GetText();
    if (context.GetAttribute(L"type") == L"append")
        context.AppendToLastLine(text.c_str());
    else
        context.AddLine(text.c_str());
}

} // namespace CodeGenerator
} // namespace Quenta
