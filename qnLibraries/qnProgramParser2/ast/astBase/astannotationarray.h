#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

// An array parameter of an annotation; its items are matched by position.
class CAstAnnotationArray : public CAstHierachyElement
{
public:
    CAstAnnotationArray();
    CAstAnnotationArray(const CAstAnnotationArray& other) = default;
    CAstAnnotationArray& operator=(const CAstAnnotationArray& other) = default;
    ~CAstAnnotationArray() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    String::CSmartString<wchar_t> GetChildsSeparator() const override;
    int GetChildsCompareMethod() const override;
    int GetDefaultOnDifferentAction() const override;
    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    int GetSeparatorMode() const override;
    int GetOwnSeparatorPolicy(bool bFitsOnRow) const override;
    int GetFirstInGroupSeparatorPolicy(bool bFitsOnRow) const override;
    int GetGroupBeginSeparatorPolicy(bool bFitsOnRow) const override;
    int GetGroupEndSeparatorPolicy(bool bFitsOnRow) const override;
    String::CSmartString<wchar_t> GetLinePrefix() const override;
};

} // namespace ProgramParser2
