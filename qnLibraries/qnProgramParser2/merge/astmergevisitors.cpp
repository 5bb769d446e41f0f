/*
 * Turns the reports of a tree comparison into lists of pending changes, and steers the walk
 * through the value each handler returns. The plain visitor has a fixed answer for each kind of
 * report, while the rules visitor sends all five through one function that asks the rule set.
 * Neither touches a tree; the lists are applied after the walk.
 */
#include <qnLibraries/qnProgramParser2/merge/stastmergerulesvisitor.h>
#include <qnLibraries/qnProgramParser2/merge/stastmergevisitor.h>

#include <qnLibraries/qnProgramParser2/merge/stmergerules.h>

namespace ProgramParser2 {

stAstMergeVisitor::~stAstMergeVisitor()
{
    lstElementsToAdd.clear();
    lstElementsToRemove.clear();
    lstElementsToReplace.clear();
}

TenmCompareResult stAstMergeVisitor::OnElementMissing(stVisitorElementInfoStruct& info)
{
    lstElementsToAdd.push_back(info);
    return CompareResultNoMeaning;
}

// One record covers the whole excess subtree, so its children are skipped and not recorded one by
// one.
TenmCompareResult stAstMergeVisitor::OnElementExcess(stVisitorElementInfoStruct& info)
{
    lstElementsToRemove.push_back(info);
    return CompareResultSkipChilds;
}

TenmCompareResult stAstMergeVisitor::OnElementDifferent(stVisitorElementInfoStruct& info)
{
    lstElementsToReplace.push_back(info);
    return CompareResultStopLevel;
}

TenmCompareResult stAstMergeVisitor::OnElementChildsDifferent(stVisitorElementInfoStruct& info)
{
    lstElementsToReplace.push_back(info);
    return CompareResultNoMeaning;
}

TenmCompareResult stAstMergeVisitor::OnElementEqual(stVisitorElementInfoStruct&)
{
    return CompareResultLevelCompared;
}

// Only the address is kept, so rules changed later affect the reports that follow.
stAstMergeRulesVisitor::stAstMergeRulesVisitor(const stMergeRules& rules) : pRules(&rules) {}

// The caller picks the list, so this function needs to know only whether to record and how the
// walk goes on.
TenmCompareResult stAstMergeRulesVisitor::Resolve(int state, stVisitorElementInfoStruct& info,
                                                  TInfoList& records)
{
    const CAstElement& element =
        state == NotifyElementExcess ? *info.pSecondElement : *info.pFirstElement;
    switch (pRules->ResolveMergeAction(state, element)) {
    case RULE_MERGE:
        records.push_back(info);
        return CompareResultSkipChilds;
    case RULE_KEEP:
        return CompareResultNoMeaning;
    case RULE_KEEP_SKIP_CHILD:
        return CompareResultSkipChilds;
    // RULE_UNDEFINED from the default rule and values outside the enum end here: nothing is
    // recorded.
    default:
        return CompareResultContinue;
    }
}

TenmCompareResult stAstMergeRulesVisitor::OnElementMissing(stVisitorElementInfoStruct& info)
{
    return Resolve(NotifyElementMissing, info, lstElementsToAdd);
}

TenmCompareResult stAstMergeRulesVisitor::OnElementExcess(stVisitorElementInfoStruct& info)
{
    return Resolve(NotifyElementExcess, info, lstElementsToRemove);
}

TenmCompareResult stAstMergeRulesVisitor::OnElementDifferent(stVisitorElementInfoStruct& info)
{
    return Resolve(NotifyElementDifferent, info, lstElementsToReplace);
}

TenmCompareResult stAstMergeRulesVisitor::OnElementChildsDifferent(stVisitorElementInfoStruct& info)
{
    return Resolve(NotifyElementChildsDifferent, info, lstElementsToReplace);
}

// A rule that answers RULE_MERGE for an equal pair puts it on the replace list, so the destination
// element gives way to a duplicate of the source one.
TenmCompareResult stAstMergeRulesVisitor::OnElementEqual(stVisitorElementInfoStruct& info)
{
    return Resolve(NotifyElementEqual, info, lstElementsToReplace);
}

} // namespace ProgramParser2
