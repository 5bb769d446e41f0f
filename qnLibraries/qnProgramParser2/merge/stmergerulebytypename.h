#pragma once

#include <qnLibraries/qnProgramParser2/merge/stmergerulebase.h>

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

// A rule for the elements whose kind, name and namespace equal the criteria given (a null or
// empty criterion is none); with bIfMatch false, for the elements that differ from every
// criterion given. Other elements get RULE_UNDEFINED.
struct stMergeRuleByTypeName : stMergeRuleBase {
    stMergeRuleByTypeName(bool bIfMatchResult, const String::CSmartString<wchar_t>& type,
                          const String::CSmartString<wchar_t>& name,
                          const String::CSmartString<wchar_t>& nameSpace,
                          TenmResolveMergeActionType whenMissing,
                          TenmResolveMergeActionType whenExcess,
                          TenmResolveMergeActionType whenDifferent,
                          TenmResolveMergeActionType whenEqual);

    TenmResolveMergeActionType ResolveMergeAction(int state,
                                                  const CAstElement& element) const override;

    bool bIfMatch;
    String::CSmartString<wchar_t> strType;
    String::CSmartString<wchar_t> strName;
    String::CSmartString<wchar_t> strNamespace;
};

} // namespace ProgramParser2
