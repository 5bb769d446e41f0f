#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// The marker left where an annotation block was taken out to its owner; writes nothing.
class CAstAnnotationsOriginalLocation : public CAstElement
{
public:
    CAstAnnotationsOriginalLocation();
    CAstAnnotationsOriginalLocation(const CAstAnnotationsOriginalLocation& other) = default;
    CAstAnnotationsOriginalLocation& operator=(const CAstAnnotationsOriginalLocation& other) =
        default;
    ~CAstAnnotationsOriginalLocation() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    int GetAnnotationsIndex() const { return m_annotationsIndex.Get(); }
    void SetAnnotationsIndex(int nIndex) { m_annotationsIndex.Set(nIndex); }

    int GetHashCalculateMethod() const override;
    bool IsHashable() const override;
    bool IsWhitespaceElement() const override;

private:
    Quenta::Containers2::LongProperty m_annotationsIndex;
};

} // namespace ProgramParser2
