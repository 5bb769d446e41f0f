#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A statement the scanner does not recognise, kept as it stands; matched by its text.
class CAstUnknownCommand : public CAstElement
{
public:
    CAstUnknownCommand();
    CAstUnknownCommand(const CAstUnknownCommand& other) = default;
    CAstUnknownCommand& operator=(const CAstUnknownCommand& other) = default;
    ~CAstUnknownCommand() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetHashCalculateMethod() const override;
};

} // namespace ProgramParser2
