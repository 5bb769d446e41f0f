#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelementbase.h>

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/propertyholder.h>

namespace ProgramParser2 {

// One named parameter of a template use.
class CAstTemplateParam : public CAstElementBase
{
public:
    CAstTemplateParam() = default;
    CAstTemplateParam(const CAstTemplateParam& other) = default;
    CAstTemplateParam& operator=(const CAstTemplateParam& other) = default;
    ~CAstTemplateParam() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    String::CSmartString<wchar_t> GetName() const { return m_name.Get(); }
    void SetName(const String::CSmartString<wchar_t>& text) { m_name.Set(text); }
    String::CSmartString<wchar_t> GetValue() const { return m_value.Get(); }
    void SetValue(const String::CSmartString<wchar_t>& text) { m_value.Set(text); }

private:
    Quenta::Containers2::XStringProperty m_name;
    Quenta::Containers2::XStringProperty m_value;
};

} // namespace ProgramParser2
