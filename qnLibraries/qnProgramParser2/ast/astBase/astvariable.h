#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationableextension.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateableextension.h>

namespace ProgramParser2 {

// A member variable; may carry template uses and an annotation block.
class CAstVariable : public CAstHierachyElement,
                     public CAstTemplateableExtension,
                     public CAstAnnotationAbleExtension
{
public:
    explicit CAstVariable(const String::CSmartString<wchar_t>& name);
    CAstVariable(const CAstVariable& other);
    CAstVariable& operator=(const CAstVariable& other) = default;
    ~CAstVariable() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;
    void OnContainerNotify(Quenta::Containers2::PropertyBuilder* pProperties,
                           Quenta::Containers2::ChildHolderBuilder* pChildren,
                           const void* pExtensionMarker,
                           Quenta::Containers2::stContainerEvent* pEvent, bool bBefore) override;

    // The rest of the declaration after the name (an initial value).
    String::CSmartString<wchar_t> GetVariableEnd() const { return m_variableEnd.Get(); }
    void SetVariableEnd(const String::CSmartString<wchar_t>& text) { m_variableEnd.Set(text); }

private:
    Quenta::Containers2::XStringProperty m_variableEnd;
};

} // namespace ProgramParser2
