#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A trait use inside a class body (kind "traits"). Its trait list is registered under "name"
// too, after the element's own name.
class CAstTrait : public CAstElement
{
public:
    explicit CAstTrait(const String::CSmartString<wchar_t>& text);
    CAstTrait(const CAstTrait& other) = default;
    CAstTrait& operator=(const CAstTrait& other) = default;
    ~CAstTrait() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    String::CSmartString<wchar_t> GetTraitText() const { return m_traitText.Get(); }
    void SetTraitText(const String::CSmartString<wchar_t>& text) { m_traitText.Set(text); }

private:
    Quenta::Containers2::XStringProperty m_traitText;
};

} // namespace ProgramParser2
