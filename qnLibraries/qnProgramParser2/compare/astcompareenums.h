#pragma once

namespace ProgramParser2 {

// What the comparison found for an element or a pair; also the visitor slot it is reported to.
enum TenmNotifyElementTreeState {
    NotifyElementMissing = 0,         // only in the first tree
    NotifyElementExcess = 1,          // only in the second tree
    NotifyElementDifferent = 2,       // same position, different hash (positional matching)
    NotifyElementChildsDifferent = 3, // a matched pair whose children handed a difference up
    NotifyElementEqual = 4            // a matched pair
};

// A visitor's answer and a comparison function's result. Answers other than 3, 4 and 5 count
// as 0.
enum TenmCompareResult {
    CompareResultContinue = 0,      // go on; descend into a matched pair's children
    CompareResultLevelCompared = 1, // the level was compared completely
    CompareResultNoMeaning = 2,     // no meaning of its own; counts as 0
    CompareResultSkipChilds = 3,    // go on without descending into this element
    CompareResultStopLevel = 4,     // stop comparing the current level
    CompareResultHandUp = 5         // the caller reports its own pair as children different
};

} // namespace ProgramParser2
