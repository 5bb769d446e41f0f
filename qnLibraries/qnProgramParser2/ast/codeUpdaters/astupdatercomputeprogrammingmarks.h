#pragma once

#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterbase.h>

namespace ProgramParser2 {

class CAst;

// Rebuilds the punctuation and keywords of declaration nodes from their properties: braces,
// semicolons, declaration keywords, comment and doc-block delimiters, annotation parentheses,
// quotes and dividers.
class CAstUpdaterComputeProgrammingMarks : public CAstUpdaterBase
{
public:
    // With bModifiedElementsOnly, a node that has its marks and is not modified stays as it is.
    explicit CAstUpdaterComputeProgrammingMarks(bool bModifiedElementsOnly)
        : m_bModifiedElementsOnly(bModifiedElementsOnly)
    {
    }

protected:
    int ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                       TPosition position) override;

private:
    bool Skips(const CAstElement& element, const String::CSmartString<wchar_t>& test) const;

    bool m_bModifiedElementsOnly;
};

bool ComputeProgrammingMarks(CAstHierachyElement& root, bool bModifiedElementsOnly);
bool ComputeProgrammingMarks(CAst& ast, bool bModifiedElementsOnly);

} // namespace ProgramParser2
