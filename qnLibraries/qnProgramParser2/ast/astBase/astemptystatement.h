#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A lone ";"; matched by its text.
class CAstEmptyStatement : public CAstElement
{
public:
    CAstEmptyStatement();
    CAstEmptyStatement(const CAstEmptyStatement& other) = default;
    CAstEmptyStatement& operator=(const CAstEmptyStatement& other) = default;
    ~CAstEmptyStatement() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetHashCalculateMethod() const override;
};

} // namespace ProgramParser2
