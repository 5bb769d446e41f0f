#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A language tag such as the PHP open and close tags; matched by its text.
class CAstSystemMark : public CAstElement
{
public:
    CAstSystemMark();
    CAstSystemMark(const CAstSystemMark& other) = default;
    CAstSystemMark& operator=(const CAstSystemMark& other) = default;
    ~CAstSystemMark() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetHashCalculateMethod() const override;
};

} // namespace ProgramParser2
