#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// The namespace statement in force; matched by "namespace " and its namespace.
class CAstNamespaceCurrent : public CAstElement
{
public:
    explicit CAstNamespaceCurrent(const String::CSmartString<wchar_t>& ns);
    CAstNamespaceCurrent(const CAstNamespaceCurrent& other) = default;
    CAstNamespaceCurrent& operator=(const CAstNamespaceCurrent& other) = default;
    ~CAstNamespaceCurrent() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    String::CSmartString<wchar_t> GetNamespaceValue() const { return m_namespace.Get(); }
    void SetNamespaceValue(const String::CSmartString<wchar_t>& text) { m_namespace.Set(text); }

    int GetHashCalculateMethod() const override;
    String::CSmartString<wchar_t> GetHashKey() const override;

private:
    Quenta::Containers2::XStringProperty m_namespace;
};

} // namespace ProgramParser2
