#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// Free text inside an annotation block.
class CAstAnnotationText : public CAstElement
{
public:
    CAstAnnotationText();
    CAstAnnotationText(const CAstAnnotationText& other) = default;
    CAstAnnotationText& operator=(const CAstAnnotationText& other) = default;
    ~CAstAnnotationText() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetDefaultOnDifferentAction() const override;
};

} // namespace ProgramParser2
