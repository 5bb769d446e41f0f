// Template uses, their parameters and the extension that holds them.
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateableextension.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateparam.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateuse.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

} // namespace

// CAstTemplateParam

Text CAstTemplateParam::GetElementType() const { return Text(AstNames::kParam); }

CAstElementBase* CAstTemplateParam::Clone() const { return new CAstTemplateParam(*this); }

void CAstTemplateParam::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElementBase::RegisterProperties(builder);
    builder.Add(m_name, AstNames::kPropName);
    builder.Add(m_value, AstNames::kPropValue);
}

// CAstTemplateUse

CAstTemplateUse::CAstTemplateUse(const Text& type) : m_type(type) {}

Text CAstTemplateUse::GetElementType() const { return Text(AstNames::kUseTemplate); }

CAstElementBase* CAstTemplateUse::Clone() const { return new CAstTemplateUse(*this); }

void CAstTemplateUse::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElementBase::RegisterProperties(builder);
    builder.Add(m_name, AstNames::kPropName);
    builder.Add(m_content, AstNames::kPropContent);
    builder.Add(m_type, AstNames::kPropType);
}

void CAstTemplateUse::RegisterChildHolders(Quenta::Containers2::ChildHolderBuilder& builder)
{
    CAstElementBase::RegisterChildHolders(builder);
    builder.Add(m_params, AstNames::kHolderParams);
}

CAstTemplateParam& CAstTemplateUse::AddParam() { return GetParams().AddNew<CAstTemplateParam>(); }

bool CAstTemplateUse::LoadFromXmlElement(const Quenta::CXmlElement& element)
{
    if (element.GetName() != AstNames::kUseTemplate)
        return false;
    // An absent attribute reads as the null text.
    SetName(element.GetAttribute(AstNames::kPropName));
    SetType(element.GetAttribute(AstNames::kPropType));
    SetContent(element.GetAttribute(AstNames::kPropContent));
    for (auto child = element.GetFirstChildElement(); child; child = child->GetNextSiblingElement()) {
        if (child->GetName() != AstNames::kParam)
            continue;
        CAstTemplateParam& param = AddParam();
        param.SetName(child->GetAttribute(AstNames::kPropName));
        param.SetValue(child->GetAttribute(AstNames::kPropValue));
    }
    return true;
}

// CAstTemplateableExtension

CAstTemplateableExtension& CAstTemplateableExtension::operator=(
    const CAstTemplateableExtension& other)
{
    if (&other != this)
        m_templates.GetList() = other.m_templates.GetList();
    return *this;
}

void CAstTemplateableExtension::RegisterChildHolders(
    Quenta::Containers2::ChildHolderBuilder& builder)
{
    CHierarchyContainerExtension::RegisterChildHolders(builder);
    builder.Add(m_templates, AstNames::kHolderTemplates);
}

CAstTemplateUse& CAstTemplateableExtension::AddTemplateUse(const Text& type)
{
    return GetTemplates().AddNew<CAstTemplateUse>(type);
}

} // namespace ProgramParser2
