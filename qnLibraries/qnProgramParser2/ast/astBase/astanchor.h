#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A label: a word followed by a colon.
class CAstAnchor : public CAstElement
{
public:
    CAstAnchor();
    CAstAnchor(const CAstAnchor& other) = default;
    CAstAnchor& operator=(const CAstAnchor& other) = default;
    ~CAstAnchor() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
};

} // namespace ProgramParser2
