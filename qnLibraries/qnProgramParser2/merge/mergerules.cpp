/*
 * Decides what a merge does with an element in a given tree state. A rule set asks its rules in
 * turn; a rule first checks whether the element meets its criteria and then looks up the action
 * stored for the state, or answers RULE_UNDEFINED to pass the question on. The default rule has no
 * criteria, so the search ends there. The shorter Add methods lead to the one that takes all three
 * criteria.
 */
#include <qnLibraries/qnProgramParser2/merge/stmergerulebase.h>
#include <qnLibraries/qnProgramParser2/merge/stmergerulebytypename.h>
#include <qnLibraries/qnProgramParser2/merge/stmergerules.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

// A null string stands for a criterion that is not set; matching skips it.
Text NoCriterion()
{
    return String::CNullString<wchar_t>::Instance();
}

} // namespace

// The four actions have the same type, so swapped arguments compile without complaint. The order
// is missing, excess, different, equal, here and in the methods that pass them on.
stMergeRuleBase::stMergeRuleBase(TenmResolveMergeActionType whenMissing,
                                 TenmResolveMergeActionType whenExcess,
                                 TenmResolveMergeActionType whenDifferent,
                                 TenmResolveMergeActionType whenEqual)
    : enmWhenMissing(whenMissing), enmWhenExcess(whenExcess), enmWhenDifferent(whenDifferent),
      enmWhenEqual(whenEqual)
{
}

TenmResolveMergeActionType stMergeRuleBase::ResolveMergeAction(int state, const CAstElement&) const
{
    return GetCorrectMergeActionType(state);
}

// Reuses the const lookup so that the mapping exists once. Casting const away is allowed because
// this overload runs only on a non-const object; writing through the result changes the rule.
TenmResolveMergeActionType& stMergeRuleBase::GetCorrectMergeActionType(int state)
{
    return const_cast<TenmResolveMergeActionType&>(
        static_cast<const stMergeRuleBase&>(*this).GetCorrectMergeActionType(state));
}

const TenmResolveMergeActionType& stMergeRuleBase::GetCorrectMergeActionType(int state) const
{
    switch (state) {
    case 0:
        return enmWhenMissing;
    case 1:
        return enmWhenExcess;
    // Elements that differ and elements whose children differ share one action, so a rule cannot
    // treat them apart.
    case 2:
    case 3:
        return enmWhenDifferent;
    case 4:
        return enmWhenEqual;
    default:
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(L"Unknown notify type"));
    }
}

stMergeRuleAll::stMergeRuleAll(TenmResolveMergeActionType whenMissing,
                               TenmResolveMergeActionType whenExcess,
                               TenmResolveMergeActionType whenDifferent,
                               TenmResolveMergeActionType whenEqual)
    : stMergeRuleBase(whenMissing, whenExcess, whenDifferent, whenEqual)
{
}

stMergeRuleByTypeName::stMergeRuleByTypeName(bool bIfMatchResult, const Text& type,
                                             const Text& name, const Text& nameSpace,
                                             TenmResolveMergeActionType whenMissing,
                                             TenmResolveMergeActionType whenExcess,
                                             TenmResolveMergeActionType whenDifferent,
                                             TenmResolveMergeActionType whenEqual)
    : stMergeRuleBase(whenMissing, whenExcess, whenDifferent, whenEqual), bIfMatch(bIfMatchResult),
      strType(type), strName(name), strNamespace(nameSpace)
{
}

// With bIfMatch true every given criterion must be equal; with false every one must differ. For a
// false rule with type A and name b, an element of type A named c gets RULE_UNDEFINED because its
// type is equal, while type B named c gets the stored action.
TenmResolveMergeActionType
stMergeRuleByTypeName::ResolveMergeAction(int state, const CAstElement& element) const
{
    const std::pair<const Text*, Text> criteria[] = {
        {&strType, element.GetElementType()},
        {&strName, element.GetName()},
        {&strNamespace, element.GetNamespace()},
    };
    for (const auto& criterion : criteria) {
        // An unset criterion neither matches nor rules out. A rule with none set therefore applies
        // to every element, even with bIfMatch false.
        if (criterion.first->IsNullOrEmpty())
            continue;
        const bool bEqual = criterion.second == *criterion.first;
        if (bEqual != bIfMatch)
            return RULE_UNDEFINED;
    }
    // The stored action may itself be RULE_UNDEFINED, in which case a matching rule still leaves
    // this state to the next one.
    return GetCorrectMergeActionType(state);
}

stMergeRules::stMergeRules() : defaultRule(RULE_MERGE, RULE_MERGE, RULE_MERGE, RULE_KEEP) {}

// Overwrites all four actions; rules already added are not affected.
void stMergeRules::SetDefaultRule(TenmResolveMergeActionType whenMissing,
                                  TenmResolveMergeActionType whenExcess,
                                  TenmResolveMergeActionType whenDifferent,
                                  TenmResolveMergeActionType whenEqual)
{
    defaultRule.enmWhenMissing = whenMissing;
    defaultRule.enmWhenExcess = whenExcess;
    defaultRule.enmWhenDifferent = whenDifferent;
    defaultRule.enmWhenEqual = whenEqual;
}

void stMergeRules::AddRuleByName(bool bIfMatchResult, const Text& name,
                                 TenmResolveMergeActionType whenMissing,
                                 TenmResolveMergeActionType whenExcess,
                                 TenmResolveMergeActionType whenDifferent,
                                 TenmResolveMergeActionType whenEqual)
{
    AddRuleByTypeNameNamespace(bIfMatchResult, NoCriterion(), name, NoCriterion(), whenMissing,
                               whenExcess, whenDifferent, whenEqual);
}

void stMergeRules::AddRuleByType(bool bIfMatchResult, const Text& type,
                                 TenmResolveMergeActionType whenMissing,
                                 TenmResolveMergeActionType whenExcess,
                                 TenmResolveMergeActionType whenDifferent,
                                 TenmResolveMergeActionType whenEqual)
{
    AddRuleByTypeNameNamespace(bIfMatchResult, type, NoCriterion(), NoCriterion(), whenMissing,
                               whenExcess, whenDifferent, whenEqual);
}

void stMergeRules::AddRuleByTypeName(bool bIfMatchResult, const Text& type, const Text& name,
                                     TenmResolveMergeActionType whenMissing,
                                     TenmResolveMergeActionType whenExcess,
                                     TenmResolveMergeActionType whenDifferent,
                                     TenmResolveMergeActionType whenEqual)
{
    AddRuleByTypeNameNamespace(bIfMatchResult, type, name, NoCriterion(), whenMissing, whenExcess,
                               whenDifferent, whenEqual);
}

void stMergeRules::AddRuleByTypeNameNamespace(bool bIfMatchResult, const Text& type,
                                              const Text& name, const Text& nameSpace,
                                              TenmResolveMergeActionType whenMissing,
                                              TenmResolveMergeActionType whenExcess,
                                              TenmResolveMergeActionType whenDifferent,
                                              TenmResolveMergeActionType whenEqual)
{
    // Appended at the end, so a rule added earlier has priority: a broad rule placed first hides a
    // narrower one after it wherever it decides. Nothing is checked for duplicates. The list holds
    // pointers to the base type, which keeps the virtual call and the criteria of the derived
    // rule.
    lstRules.push_back(boost::shared_ptr<stMergeRuleBase>(new stMergeRuleByTypeName(
        bIfMatchResult, type, name, nameSpace, whenMissing, whenExcess, whenDifferent, whenEqual)));
}

void stMergeRules::ClearRules()
{
    lstRules.clear();
}

// Each rule is asked about one state at a time, so one may decide for missing elements and leave
// equal ones to a later rule.
TenmResolveMergeActionType stMergeRules::ResolveMergeAction(int state,
                                                            const CAstElement& element) const
{
    for (const auto& pRule : lstRules) {
        const TenmResolveMergeActionType action = pRule->ResolveMergeAction(state, element);
        if (action != RULE_UNDEFINED)
            return action;
    }
    // This answer is returned as it is, so callers can receive RULE_UNDEFINED if the default rule
    // was set to it.
    return defaultRule.ResolveMergeAction(state, element);
}

} // namespace ProgramParser2
