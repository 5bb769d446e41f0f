#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

// A generic braced statement: a loop, a branch, a try or catch block and the like.
class CAstBlockCommand : public CAstHierachyElement
{
public:
    CAstBlockCommand();
    CAstBlockCommand(const CAstBlockCommand& other) = default;
    CAstBlockCommand& operator=(const CAstBlockCommand& other) = default;
    ~CAstBlockCommand() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
};

} // namespace ProgramParser2
