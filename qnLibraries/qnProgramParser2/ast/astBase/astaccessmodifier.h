#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A run of member modifier keywords in front of a member (kind "modifiers").
class CAstAccessModifier : public CAstElement
{
public:
    CAstAccessModifier();
    CAstAccessModifier(const CAstAccessModifier& other) = default;
    CAstAccessModifier& operator=(const CAstAccessModifier& other) = default;
    ~CAstAccessModifier() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    int GetSeparatorBeforePolicy(bool bFitsOnRow) const override;
};

} // namespace ProgramParser2
