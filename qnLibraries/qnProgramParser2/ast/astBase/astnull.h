#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// Stands for the missing previous node of a first child; never inserted into a tree.
class CAstNull : public CAstElement
{
public:
    // The one shared, unchanging instance.
    static const CAstNull& Instance();

    CAstNull();
    CAstNull(const CAstNull& other) = default;
    ~CAstNull() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
};

} // namespace ProgramParser2
