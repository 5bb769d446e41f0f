#pragma once

#include <qnLibraries/qnProgramParser2/merge/stmergerulebase.h>

namespace ProgramParser2 {

// A rule for every element; the default rule of a rule set.
struct stMergeRuleAll : stMergeRuleBase {
    stMergeRuleAll(TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                   TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual);
};

} // namespace ProgramParser2
