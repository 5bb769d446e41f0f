#pragma once

#include <qnLibraries/qnProgramParser2/compare/astcompareenums.h>

namespace ProgramParser2 {

struct stVisitorElementInfoStruct;

// Receives what a comparison of two trees finds; the slot of each operation equals the tree
// state it is told, and its answer steers the walk.
struct stAstCompareVisitor {
    virtual ~stAstCompareVisitor() = default;

    virtual TenmCompareResult OnElementMissing(stVisitorElementInfoStruct& info) = 0;
    virtual TenmCompareResult OnElementExcess(stVisitorElementInfoStruct& info) = 0;
    virtual TenmCompareResult OnElementDifferent(stVisitorElementInfoStruct& info) = 0;
    virtual TenmCompareResult OnElementChildsDifferent(stVisitorElementInfoStruct& info) = 0;
    virtual TenmCompareResult OnElementEqual(stVisitorElementInfoStruct& info) = 0;
};

} // namespace ProgramParser2
