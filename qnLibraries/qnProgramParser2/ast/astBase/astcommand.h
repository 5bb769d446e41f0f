#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A statement recognised by its leading keyword and kept as it stands.
class CAstCommand : public CAstElement
{
public:
    CAstCommand();
    CAstCommand(const CAstCommand& other) = default;
    CAstCommand& operator=(const CAstCommand& other) = default;
    ~CAstCommand() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
};

} // namespace ProgramParser2
