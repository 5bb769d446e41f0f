#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// One clause of a namespace import: the imported name and its alias.
class CAstNamespaceAlias : public CAstElement
{
public:
    CAstNamespaceAlias(const String::CSmartString<wchar_t>& ns,
                       const String::CSmartString<wchar_t>& alias);
    CAstNamespaceAlias(const CAstNamespaceAlias& other) = default;
    CAstNamespaceAlias& operator=(const CAstNamespaceAlias& other) = default;
    ~CAstNamespaceAlias() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    String::CSmartString<wchar_t> GetNamespaceValue() const { return m_namespace.Get(); }
    void SetNamespaceValue(const String::CSmartString<wchar_t>& text) { m_namespace.Set(text); }
    String::CSmartString<wchar_t> GetAlias() const { return m_alias.Get(); }
    void SetAlias(const String::CSmartString<wchar_t>& text) { m_alias.Set(text); }

    int GetHashCalculateMethod() const override;
    String::CSmartString<wchar_t> GetHashKey() const override;
    int GetMergePolicy() const override;

private:
    Quenta::Containers2::XStringProperty m_namespace;
    Quenta::Containers2::XStringProperty m_alias;
};

} // namespace ProgramParser2
