#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// Code given as it is through the XML form; matched by its text.
class CAstCustomCodeBlock : public CAstElement
{
public:
    CAstCustomCodeBlock();
    CAstCustomCodeBlock(const CAstCustomCodeBlock& other) = default;
    CAstCustomCodeBlock& operator=(const CAstCustomCodeBlock& other) = default;
    ~CAstCustomCodeBlock() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetHashCalculateMethod() const override;
};

} // namespace ProgramParser2
