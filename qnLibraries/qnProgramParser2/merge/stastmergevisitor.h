#pragma once

#include <qnLibraries/qnProgramParser2/compare/stastcomparevisitor.h>
#include <qnLibraries/qnProgramParser2/compare/stvisitorelementinfostruct.h>

#include <vector>

namespace ProgramParser2 {

// Collects what a merge is to change: missing elements to add, excess ones to remove,
// differing ones to replace, each in the order reported. Equal pairs are kept and descended
// into.
struct stAstMergeVisitor : stAstCompareVisitor {
    typedef std::vector<stVisitorElementInfoStruct> TInfoList;

    ~stAstMergeVisitor() override;

    TenmCompareResult OnElementMissing(stVisitorElementInfoStruct& info) override;
    TenmCompareResult OnElementExcess(stVisitorElementInfoStruct& info) override;
    TenmCompareResult OnElementDifferent(stVisitorElementInfoStruct& info) override;
    TenmCompareResult OnElementChildsDifferent(stVisitorElementInfoStruct& info) override;
    TenmCompareResult OnElementEqual(stVisitorElementInfoStruct& info) override;

    TInfoList lstElementsToAdd;
    TInfoList lstElementsToRemove;
    TInfoList lstElementsToReplace;
};

} // namespace ProgramParser2
