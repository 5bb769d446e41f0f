#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

// The root of a syntax tree (kind "ast").
class CAstRoot : public CAstHierachyElement
{
public:
    CAstRoot();
    CAstRoot(const CAstRoot& other) = default;
    CAstRoot& operator=(const CAstRoot& other) = default;
    ~CAstRoot() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetFirstInGroupSeparatorPolicy(bool bFitsOnRow) const override;
};

} // namespace ProgramParser2
