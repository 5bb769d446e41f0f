#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationableextension.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

// A class or interface declaration with its body; may own an annotation block.
class CAstClass : public CAstHierachyElement, public CAstAnnotationAbleExtension
{
public:
    CAstClass(const String::CSmartString<wchar_t>& name, const String::CSmartString<wchar_t>& type);
    CAstClass(const CAstClass& other);
    CAstClass& operator=(const CAstClass& other) = default;
    ~CAstClass() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;
    void OnContainerNotify(Quenta::Containers2::PropertyBuilder* pProperties,
                           Quenta::Containers2::ChildHolderBuilder* pChildren,
                           const void* pExtensionMarker,
                           Quenta::Containers2::stContainerEvent* pEvent, bool bBefore) override;

    String::CSmartString<wchar_t> GetExtends() const { return m_extends.Get(); }
    void SetExtends(const String::CSmartString<wchar_t>& text) { m_extends.Set(text); }
    String::CSmartString<wchar_t> GetImplements() const { return m_implements.Get(); }
    void SetImplements(const String::CSmartString<wchar_t>& text) { m_implements.Set(text); }
    // "class" or "interface".
    String::CSmartString<wchar_t> GetType() const { return m_type.Get(); }
    void SetType(const String::CSmartString<wchar_t>& text) { m_type.Set(text); }

    int GetHashCalculateMethod() const override;

private:
    Quenta::Containers2::XStringProperty m_extends;
    Quenta::Containers2::XStringProperty m_implements;
    Quenta::Containers2::XStringProperty m_type;
};

} // namespace ProgramParser2
