#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterreformatter.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astindent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnull.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>

#include <qnCore/qnCommon/exception.h>

#include <algorithm>
#include <list>
#include <unordered_map>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

bool IsPresent(const Text& text) { return !text.IsNullOrEmpty(); }

Text Trimmed(const Text& text)
{
    Text result(text);
    result.Trim();
    return result;
}

// Rows: the previous node's after-policy; columns: the node's before-policy.
const int kSeparatorTable[5][5] = {
    {0, 1, 2, 3, 1},
    {1, 1, 2, 3, 4},
    {2, 2, 2, 3, 4},
    {3, 3, 3, 3, 1},
    {1, 4, 4, 1, 4},
};

} // namespace

struct CAstUpdaterReformatter::stPrivate
{
    Text strDefaultNewLine;
    Text strDefaultIndent;
    // A list, so that a level stays in place while inner ones come and go.
    std::list<stCurrentLevelSettings> levels;
    std::unordered_map<const CAstElement*, int> codeLengths;
};

struct CAstUpdaterReformatter::stPreviousSeparatorInfo
{
    const CAstElement* pPrevious = nullptr;
    bool bIndentDirectlyBefore = false;
    int nNewLines = 0;
    bool bWhiteSpace = false;
};

CAstUpdaterReformatter::CAstUpdaterReformatter(bool bModifiedElementsOnly,
                                               const Text& strDefaultNewLine,
                                               const Text& strDefaultIndent)
    : m_pPrivate(new stPrivate), m_bModifiedElementsOnly(bModifiedElementsOnly)
{
    m_pPrivate->strDefaultNewLine = strDefaultNewLine;
    m_pPrivate->strDefaultIndent = strDefaultIndent;
    stCurrentLevelSettings outermost;
    outermost.strNewLine = strDefaultNewLine;
    m_pPrivate->levels.push_back(outermost);
}

CAstUpdaterReformatter::~CAstUpdaterReformatter() = default;

CAstUpdaterReformatter::stCurrentLevelSettings& CAstUpdaterReformatter::CurrentLevel()
{
    return m_pPrivate->levels.back();
}

int CAstUpdaterReformatter::ResolveSeparatorPolicy(int nAfterPolicy, int nBeforePolicy,
                                                   int nAfterPriority, int nBeforePriority)
{
    if (nAfterPolicy == nBeforePolicy)
        return nAfterPolicy;
    if (nAfterPriority == 1)
        return nAfterPolicy;
    if (nBeforePriority == 1)
        return nBeforePolicy;
    if (nAfterPolicy < 0 || nAfterPolicy > 4 || nBeforePolicy < 0 || nBeforePolicy > 4)
        return std::max(nAfterPolicy, nBeforePolicy);
    return kSeparatorTable[nAfterPolicy][nBeforePolicy];
}

Text CAstUpdaterReformatter::CalculateGroupSeparator(const stCurrentLevelSettings& level,
                                                     const Text& groupText, int nGroupPolicy)
{
    switch (nGroupPolicy) {
    case ICodeReformatter::GroupSeparatorNewLineBefore:
        return level.strNewLine + level.strIndent + groupText;
    case ICodeReformatter::GroupSeparatorNewLineAfter:
        return groupText + level.strNewLine + level.strIndent;
    case ICodeReformatter::GroupSeparatorNewLineOuterIndent: {
        const Text outerIndent =
            level.pEnclosingLevel != nullptr ? level.pEnclosingLevel->strIndent : Text();
        return level.strNewLine + outerIndent + groupText;
    }
    case ICodeReformatter::GroupSeparatorUnchanged:
        return groupText;
    default:
        QN_THROW(Quenta::exception()
                 << Quenta::MakeErrorMessage(L"Unknown group separator policy"));
    }
}

int CAstUpdaterReformatter::GetElementCodeLength(const CAstElement& element)
{
    auto cached = m_pPrivate->codeLengths.find(&element);
    if (cached != m_pPrivate->codeLengths.end())
        return cached->second;
    int length = element.GetCodeBeforeChilds().GetLength() + element.GetCodeAfterChilds().GetLength();
    if (auto* pHierarchy = dynamic_cast<const CAstHierachyElement*>(&element)) {
        for (const CAstElement* pChild : pHierarchy->GetChilds())
            length += GetElementCodeLength(*pChild);
    }
    m_pPrivate->codeLengths.emplace(&element, length);
    return length;
}

bool CAstUpdaterReformatter::FitsOnRow(const CAstElement& element)
{
    return GetElementCodeLength(element) <= m_nMaximumCharsOnRow;
}

int CAstUpdaterReformatter::ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                                           TPosition position)
{
    if (element.IsElementType(AstNames::kIndent) && IsPresent(element.GetContent()))
        CurrentLevel().strIndent = element.GetContent();
    else if (element.IsElementType(AstNames::kNewLine) && IsPresent(element.GetContent()))
        CurrentLevel().strNewLine = element.GetContent();

    if (!m_bModifiedElementsOnly || element.IsModified()) {
        ComputeElementSeparator(parent, element, position);
        if (IsHierarchyElement(element))
            ReformatHierarchyElement(static_cast<CAstHierachyElement&>(element));
    }
    EnterHierarchyLevel(element);
    return UpdaterContinue;
}

int CAstUpdaterReformatter::OnLeaveHierarchyElement(CAstHierachyElement&, CAstElement& element,
                                                    TPosition)
{
    if (IsHierarchyElement(element) && m_pPrivate->levels.size() > 1)
        m_pPrivate->levels.pop_back();
    return UpdaterContinue;
}

void CAstUpdaterReformatter::EnterHierarchyLevel(CAstElement& element)
{
    if (!IsHierarchyElement(element))
        return;
    const stCurrentLevelSettings& current = CurrentLevel();
    stCurrentLevelSettings level;
    level.pEnclosingLevel = &current;
    level.strNewLine = current.strNewLine;
    const Text prefix = element.GetLinePrefix();
    level.strIndent = current.strIndent + (prefix.IsNull() ? m_pPrivate->strDefaultIndent : prefix);
    m_pPrivate->levels.push_back(level);
}

CAstUpdaterReformatter::stPreviousSeparatorInfo CAstUpdaterReformatter::FindPreviousSeparatorInfo(
    CAstHierachyElement& parent, TPosition position) const
{
    stPreviousSeparatorInfo info;
    info.pPrevious = &CAstNull::Instance();
    TPosition it = position;
    bool bDirectlyBefore = true;
    while (it != parent.ChildsBegin()) {
        --it;
        const CAstElement& sibling = **it;
        if (!sibling.IsWhitespaceElement()) {
            info.pPrevious = &sibling;
            break;
        }
        if (bDirectlyBefore)
            info.bIndentDirectlyBefore = sibling.IsElementType(AstNames::kIndent);
        bDirectlyBefore = false;
        if (sibling.IsElementType(AstNames::kNewLine))
            ++info.nNewLines;
        else if (sibling.IsElementType(AstNames::kWhiteSpace))
            info.bWhiteSpace = true;
    }
    return info;
}

void CAstUpdaterReformatter::ComputeElementSeparator(CAstHierachyElement& parent,
                                                     CAstElement& element, TPosition position)
{
    if (element.IsWhitespaceElement())
        return;
    const stPreviousSeparatorInfo info = FindPreviousSeparatorInfo(parent, position);
    const bool bFitsOnRow = FitsOnRow(parent);
    parent.SetElementInLongLineMode(!bFitsOnRow);

    int policy;
    if (info.pPrevious->IsElementType(AstNames::kNull)) {
        policy = parent.GetFirstInGroupSeparatorPolicy(bFitsOnRow);
    } else if (parent.GetSeparatorMode() == 1) {
        policy = parent.GetOwnSeparatorPolicy(bFitsOnRow);
    } else {
        policy = ResolveSeparatorPolicy(info.pPrevious->GetSeparatorAfterPolicy(bFitsOnRow),
                                        element.GetSeparatorBeforePolicy(bFitsOnRow),
                                        info.pPrevious->GetSeparatorAfterPriority(),
                                        element.GetSeparatorBeforePriority());
    }
    InsertElementSeparator(parent, position, policy, info);
}

void CAstUpdaterReformatter::InsertElementSeparator(CAstHierachyElement& parent,
                                                    TPosition position, int nPolicy,
                                                    const stPreviousSeparatorInfo& info)
{
    const stCurrentLevelSettings& level = CurrentLevel();
    int newLines = 0;
    bool bIndent = false;
    bool bWhiteSpace = false;
    switch (nPolicy) {
    case 1:
        newLines = info.nNewLines == 0 ? 1 : 0;
        bIndent = !info.bIndentDirectlyBefore;
        break;
    case 3:
        bWhiteSpace = !info.bWhiteSpace;
        break;
    case 4:
        newLines = info.nNewLines < 2 ? 2 : 0;
        bIndent = !info.bIndentDirectlyBefore;
        break;
    default:
        break;
    }
    for (int i = 0; i < newLines; ++i)
        parent.InsertModifiedChild(position, CAstNewLine(level.strNewLine));
    if (bIndent && IsPresent(level.strIndent))
        parent.InsertModifiedChild(position, CAstIndent(level.strIndent));
    if (bWhiteSpace)
        parent.InsertModifiedChild(position, CAstWhitespace(Text(L" ")));
}

void CAstUpdaterReformatter::ReformatHierarchyElement(CAstHierachyElement& element)
{
    const stCurrentLevelSettings& level = CurrentLevel();
    const bool bHasContent = IsPresent(element.GetContent());
    const bool bFitsOnRow = FitsOnRow(element);
    element.SetElementInLongLineMode(!bFitsOnRow);

    Text groupBegin = Trimmed(element.GetGroupBegin());
    Text groupEnd = Trimmed(element.GetGroupEnd());
    element.AdjustIndent(groupBegin, groupEnd);
    if (IsPresent(groupBegin) && bHasContent) {
        element.SetGroupBegin(CalculateGroupSeparator(
            level, groupBegin, element.GetGroupBeginSeparatorPolicy(bFitsOnRow)));
    }
    if (IsPresent(groupEnd)) {
        element.SetGroupEnd(
            CalculateGroupSeparator(level, groupEnd, element.GetGroupEndSeparatorPolicy(bFitsOnRow)));
    }
    // The line break before the group end comes from the group-end text.
    while (element.GetChildCount() > 0) {
        TPosition last = std::prev(element.ChildsEnd());
        if (!(*last)->IsWhitespaceElement())
            break;
        RemoveChild(element, last);
    }
}

bool ReformatAst(CAstHierachyElement& root, bool bModifiedElementsOnly,
                 const Text& strDefaultNewLine, const Text& strDefaultIndent,
                 int nMaximumCharsOnRow)
{
    CAstUpdaterReformatter reformatter(bModifiedElementsOnly, strDefaultNewLine, strDefaultIndent);
    reformatter.SetMaximumCharsOnRow(nMaximumCharsOnRow);
    return reformatter.ProceedHierarchyElementChilds(root);
}

bool ReformatAst(CAst& ast, bool bModifiedElementsOnly, const Text& strDefaultNewLine,
                 const Text& strDefaultIndent, int nMaximumCharsOnRow)
{
    return ReformatAst(ast.GetRoot(), bModifiedElementsOnly, strDefaultNewLine, strDefaultIndent,
                       nMaximumCharsOnRow);
}

} // namespace ProgramParser2
