#pragma once

#include <qnLibraries/qnProgramParser2/merge/stastmergevisitor.h>

namespace ProgramParser2 {

struct stMergeRules;

// A merge visitor that records a change only where the rule set answers RULE_MERGE for the
// element (the second element of an excess report, else the first) and steers the walk by
// the rule's answer. Must not outlive the rule set.
struct stAstMergeRulesVisitor : stAstMergeVisitor {
    explicit stAstMergeRulesVisitor(const stMergeRules& rules);

    TenmCompareResult OnElementMissing(stVisitorElementInfoStruct& info) override;
    TenmCompareResult OnElementExcess(stVisitorElementInfoStruct& info) override;
    TenmCompareResult OnElementDifferent(stVisitorElementInfoStruct& info) override;
    TenmCompareResult OnElementChildsDifferent(stVisitorElementInfoStruct& info) override;
    TenmCompareResult OnElementEqual(stVisitorElementInfoStruct& info) override;

    const stMergeRules* pRules;

private:
    TenmCompareResult Resolve(int state, stVisitorElementInfoStruct& info, TInfoList& records);
};

} // namespace ProgramParser2
