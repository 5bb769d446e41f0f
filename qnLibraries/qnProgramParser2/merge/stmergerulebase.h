#pragma once

#include <cstdint>

namespace ProgramParser2 {

class CAstElement;

// What a merge rule answers for a tree state. Other values are stored unchecked; they end the
// rule search and record nothing.
enum TenmResolveMergeActionType : std::int32_t {
    RULE_MERGE = 0,           // apply the change (add, remove, replace); do not descend
    RULE_KEEP = 1,            // leave the destination as it is; a matched pair is descended into
    RULE_KEEP_SKIP_CHILD = 2, // leave the destination as it is; do not descend
    RULE_UNDEFINED = 3        // no decision; the next rule is asked
};

// A merge rule: one action for each tree state (missing, excess, different, equal; children
// different shares the different action).
struct stMergeRuleBase {
    stMergeRuleBase(TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                    TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual);
    virtual ~stMergeRuleBase() = default;

    // The action stored for the state, whatever the element.
    virtual TenmResolveMergeActionType ResolveMergeAction(int state,
                                                          const CAstElement& element) const;

    // The field for the state; throws "Unknown notify type" for a state outside 0..4.
    TenmResolveMergeActionType& GetCorrectMergeActionType(int state);
    const TenmResolveMergeActionType& GetCorrectMergeActionType(int state) const;

    TenmResolveMergeActionType enmWhenMissing;
    TenmResolveMergeActionType enmWhenExcess;
    TenmResolveMergeActionType enmWhenDifferent;
    TenmResolveMergeActionType enmWhenEqual;
};

} // namespace ProgramParser2
