#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationableextension.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateableextension.h>

namespace ProgramParser2 {

// A function or method; an interface function has no body. May carry template uses and an
// annotation block.
class CAstFunction : public CAstHierachyElement,
                     public CAstTemplateableExtension,
                     public CAstAnnotationAbleExtension
{
public:
    CAstFunction(const String::CSmartString<wchar_t>& name, bool bInterface);
    CAstFunction(const CAstFunction& other);
    CAstFunction& operator=(const CAstFunction& other) = default;
    ~CAstFunction() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;
    void OnContainerNotify(Quenta::Containers2::PropertyBuilder* pProperties,
                           Quenta::Containers2::ChildHolderBuilder* pChildren,
                           const void* pExtensionMarker,
                           Quenta::Containers2::stContainerEvent* pEvent, bool bBefore) override;

    String::CSmartString<wchar_t> GetParameters() const { return m_parameters.Get(); }
    void SetParameters(const String::CSmartString<wchar_t>& text) { m_parameters.Set(text); }
    bool IsInterface() const { return m_interface.Get(); }
    void SetInterface(bool bInterface) { m_interface.Set(bInterface); }

    int GetMergePolicy() const override;

private:
    Quenta::Containers2::BoolProperty m_interface;
    Quenta::Containers2::XStringProperty m_parameters;
};

} // namespace ProgramParser2
