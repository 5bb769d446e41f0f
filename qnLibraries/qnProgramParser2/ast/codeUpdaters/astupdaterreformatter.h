#pragma once

#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterbase.h>

#include <memory>

namespace ProgramParser2 {

class CAst;

// Lays a tree out again: negotiates the separator between siblings from the nodes' reformat
// answers, inserts "new-line", "indent" and "white-space" nodes, rebuilds group texts with
// their line breaks and indents, drops trailing layout children and marks parents too long for
// one row. The file's own line breaks and indents are adopted as they are met.
class CAstUpdaterReformatter : public CAstUpdaterBase
{
public:
    // One nesting level; inner levels refer to the level around them.
    struct stCurrentLevelSettings
    {
        const stCurrentLevelSettings* pEnclosingLevel = nullptr;
        String::CSmartString<wchar_t> strNewLine;
        String::CSmartString<wchar_t> strIndent;
    };

    CAstUpdaterReformatter(bool bModifiedElementsOnly,
                           const String::CSmartString<wchar_t>& strDefaultNewLine,
                           const String::CSmartString<wchar_t>& strDefaultIndent);
    ~CAstUpdaterReformatter() override;

    void SetMaximumCharsOnRow(int nMaximumCharsOnRow) { m_nMaximumCharsOnRow = nMaximumCharsOnRow; }

    // What goes between two siblings: after-policy of the previous one against before-policy
    // of the node.
    static int ResolveSeparatorPolicy(int nAfterPolicy, int nBeforePolicy, int nAfterPriority,
                                      int nBeforePriority);
    static String::CSmartString<wchar_t> CalculateGroupSeparator(
        const stCurrentLevelSettings& level, const String::CSmartString<wchar_t>& groupText,
        int nGroupPolicy);
    // Characters of the node's own texts and of its children's, separators not counted; the
    // first answer for a node holds for the whole run.
    int GetElementCodeLength(const CAstElement& element);

protected:
    int ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                       TPosition position) override;
    int OnLeaveHierarchyElement(CAstHierachyElement& parent, CAstElement& element,
                                TPosition position) override;

private:
    struct stPrivate;
    struct stPreviousSeparatorInfo;

    void ComputeElementSeparator(CAstHierachyElement& parent, CAstElement& element,
                                 TPosition position);
    stPreviousSeparatorInfo FindPreviousSeparatorInfo(CAstHierachyElement& parent,
                                                      TPosition position) const;
    void InsertElementSeparator(CAstHierachyElement& parent, TPosition position, int nPolicy,
                                const stPreviousSeparatorInfo& info);
    void ReformatHierarchyElement(CAstHierachyElement& element);
    void EnterHierarchyLevel(CAstElement& element);
    bool FitsOnRow(const CAstElement& element);
    stCurrentLevelSettings& CurrentLevel();

    std::unique_ptr<stPrivate> m_pPrivate;
    bool m_bModifiedElementsOnly;
    int m_nMaximumCharsOnRow = 80;
};

// Defaults as the script method's: "\n" line breaks, two-blank indents, 80 characters a row.
bool ReformatAst(CAstHierachyElement& root, bool bModifiedElementsOnly,
                 const String::CSmartString<wchar_t>& strDefaultNewLine = L"\n",
                 const String::CSmartString<wchar_t>& strDefaultIndent = L"  ",
                 int nMaximumCharsOnRow = 80);
bool ReformatAst(CAst& ast, bool bModifiedElementsOnly,
                 const String::CSmartString<wchar_t>& strDefaultNewLine = L"\n",
                 const String::CSmartString<wchar_t>& strDefaultIndent = L"  ",
                 int nMaximumCharsOnRow = 80);

} // namespace ProgramParser2
