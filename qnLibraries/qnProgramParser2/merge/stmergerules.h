/*
 * Declares the ordered rule list and fallback that a merge consults for each reported element.
 * Rules are put in before the merge, the most specific ones first, because the order of the Add
 * calls is the order of priority.
 */
#pragma once

#include <qnLibraries/qnProgramParser2/merge/stmergeruleall.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ProgramParser2 {

// The rule set of a merge: rules asked in the order added, the first decision wins, and the
// default rule decides when none does (missing, excess and different merged, equal kept).
struct stMergeRules {
    // The pointers are shared, so a copy of a rule set refers to the same rule objects, while its
    // default rule is a separate copy.
    typedef std::vector<boost::shared_ptr<stMergeRuleBase>> TRules;

    // Starts with an empty list, so the default rule decides everything until a rule is added.
    stMergeRules();

    void SetDefaultRule(TenmResolveMergeActionType whenMissing,
                        TenmResolveMergeActionType whenExcess,
                        TenmResolveMergeActionType whenDifferent,
                        TenmResolveMergeActionType whenEqual);
    // Kind and namespace are left open. With bIfMatchResult false the rule covers elements with
    // any other name.
    void AddRuleByName(bool bIfMatchResult, const String::CSmartString<wchar_t>& name,
                       TenmResolveMergeActionType whenMissing,
                       TenmResolveMergeActionType whenExcess,
                       TenmResolveMergeActionType whenDifferent,
                       TenmResolveMergeActionType whenEqual);
    void AddRuleByType(bool bIfMatchResult, const String::CSmartString<wchar_t>& type,
                       TenmResolveMergeActionType whenMissing,
                       TenmResolveMergeActionType whenExcess,
                       TenmResolveMergeActionType whenDifferent,
                       TenmResolveMergeActionType whenEqual);
    // With bIfMatchResult false an element must differ in both kind and name; a difference in one
    // is not enough.
    void AddRuleByTypeName(bool bIfMatchResult, const String::CSmartString<wchar_t>& type,
                           const String::CSmartString<wchar_t>& name,
                           TenmResolveMergeActionType whenMissing,
                           TenmResolveMergeActionType whenExcess,
                           TenmResolveMergeActionType whenDifferent,
                           TenmResolveMergeActionType whenEqual);
    // Null or empty arguments drop out of the match, and the other Add methods rely on this.
    void AddRuleByTypeNameNamespace(bool bIfMatchResult, const String::CSmartString<wchar_t>& type,
                                    const String::CSmartString<wchar_t>& name,
                                    const String::CSmartString<wchar_t>& nameSpace,
                                    TenmResolveMergeActionType whenMissing,
                                    TenmResolveMergeActionType whenExcess,
                                    TenmResolveMergeActionType whenDifferent,
                                    TenmResolveMergeActionType whenEqual);
    // Empties the list; the default rule stays as it is.
    void ClearRules();

    // Throws for a state outside 0..4 once a matching rule or the default rule is asked.
    TenmResolveMergeActionType ResolveMergeAction(int state, const CAstElement& element) const;

    stMergeRuleAll defaultRule;
    // Position is priority, so reordering the entries can change the outcome of a merge.
    TRules lstRules;
};

} // namespace ProgramParser2
