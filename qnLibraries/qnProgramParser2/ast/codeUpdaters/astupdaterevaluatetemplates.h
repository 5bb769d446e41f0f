#pragma once

#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterbase.h>
#include <qnLibraries/qnProgramParser2/ast/utils/astconverttemplatetostring.h>

namespace ProgramParser2 {

class CAst;
class ITemplateSource;

// Expands the template uses of variables and functions: fills each use from the template
// source, turns the "content" uses into the node's content and the "xml" uses into child
// nodes, with the node's properties as parameters.
class CAstUpdaterEvaluateTemplates : public CAstUpdaterBase
{
public:
    CAstUpdaterEvaluateTemplates(CAst& ast, ITemplateSource& source, bool bClearTemplates);

    // Every present property of the node, "-" in its name replaced by "_" (full_name).
    static CAstConvertTemplateToString::TParams CollectTemplateParams(const CAstElement& element);

protected:
    int ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                       TPosition position) override;

private:
    void ResolveTemplateContent(CAstTemplateableExtension& templateable);
    void InsertXmlFragment(CAstElement& element, const String::CSmartString<wchar_t>& fragment);

    CAst& m_ast;
    ITemplateSource& m_source;
    bool m_bClearTemplates;
};

bool EvaluateTemplates(CAst& ast, ITemplateSource& source, bool bClearTemplates);

} // namespace ProgramParser2
