#include <Logic/xmlSerialization/configurationLoaders/cfgAttribute/tblaattributetypeloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>

#include <OrmModel/Behaviors/ormattributedatatype.h>

#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace XmlSerialization
{

namespace
{

typedef String::CSmartString<wchar_t> TString;

const wchar_t* const kInvalidConfigurationTitle = L"Invalid ORM attribute types configuraiton";

[[noreturn]] void ThrowWithTitle(const wchar_t* title, const Quenta::errinfo_message& message,
                                 const char* signature, const char* file, int line)
{
    Quenta::exception e(true);
    e << Quenta::errinfo_message_header(TString(title)) << message;
    Quenta::ThrowException(e, signature, file, line);
}

#define THROW_WITH_TITLE(title, message)                                                           \
    ThrowWithTitle(title, message, BOOST_CURRENT_FUNCTION, __FILE__, __LINE__)

} // namespace

CTblaAttributeTypeLoader::CTblaAttributeTypeLoader(
    Quenta::Orm::IOrmEntityManager& entityManager,
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg)
    : m_entityManager(entityManager), m_projectCfg(projectCfg)
{
}

OrmModel::TCollection<OrmModel::CAttributeType>
CTblaAttributeTypeLoader::LoadAttributeTypes(boost::shared_ptr<Quenta::CXmlElement> root,
                                             const String::CSmartString<wchar_t>& sectionPath)
{
    OrmModel::TCollection<OrmModel::CAttributeType> topLevel;
    const TString xpath =
        String::FormatString(L"%ts/%ts/*", sectionPath.c_str(), L"attribute-types");
    boost::shared_ptr<Quenta::CXmlManipulator::ElementList> elements =
        root->SelectElements(xpath.c_str());
    if (!elements)
        return topLevel;
    for (const boost::shared_ptr<Quenta::CXmlElement>& element : *elements)
        topLevel.Add(LoadAttributeTypeElement(element, TAttributeType()).Get());
    // References are resolved once the whole section is read, so a path may name a type that
    // comes later in it.
    for (unsigned int i = 0; i < topLevel.GetCount(); ++i)
        TestAndFillReferredAttributes(topLevel.Get(i));
    return topLevel;
}

CTblaAttributeTypeLoader::TAttributeType
CTblaAttributeTypeLoader::LoadAttributeType(boost::shared_ptr<Quenta::CXmlElement> element)
{
    TAttributeType type = LoadAttributeTypeElement(element, TAttributeType());
    TestAndFillReferredAttributes(type);
    return type;
}

CTblaAttributeTypeLoader::TAttributeType CTblaAttributeTypeLoader::LoadAttributeTypeElement(
    const boost::shared_ptr<Quenta::CXmlElement>& element, TAttributeType parent)
{
    const TString name = element->GetAttribute(L"name");
    const TString inherit = element->GetAttribute(L"inherit");
    TAttributeType type =
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(m_entityManager)
            .GetOrCreate(m_projectCfg, parent, name);
    if (!inherit.IsNull())
        LoadInheritedBase(element, type, inherit);
    // The element's own attributes win over the base's.
    LoadAttributeTypeSettings(element, type);
    boost::shared_ptr<Quenta::CXmlElement::ElementList> children = element->GetChildElements();
    if (children) {
        for (const boost::shared_ptr<Quenta::CXmlElement>& child : *children)
            LoadAttributeTypeElement(child, type);
    }
    return type;
}

void CTblaAttributeTypeLoader::LoadInheritedBase(
    const boost::shared_ptr<Quenta::CXmlElement>& element, TAttributeType& type,
    const String::CSmartString<wchar_t>& inherit)
{
    const boost::shared_ptr<Quenta::CXmlElement> base =
        element->SelectSingleElement(inherit.c_str());
    if (!base)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find inherit base [%ts] for attribute [%ts]",
                                             inherit.c_str(), type->GetName().c_str()));
    LoadAttributeTypeSettings(base, type);
    boost::shared_ptr<Quenta::CXmlElement::ElementList> children = base->GetChildElements();
    if (children) {
        for (const boost::shared_ptr<Quenta::CXmlElement>& child : *children)
            LoadAttributeTypeElement(child, type);
    }
}

void CTblaAttributeTypeLoader::LoadAttributeTypeSettings(
    const boost::shared_ptr<Quenta::CXmlElement>& element, TAttributeType& type)
{
    const TAttributeType parent = type->GetParentAttributeType(false);
    TString classText = element->GetName();
    const TString section = element->GetAttribute(L"section");
    TString typeText = element->GetAttribute(L"type");
    TString helpText = element->GetAttribute(L"help-text");
    TString helpUrl = element->GetAttribute(L"help-url");
    const TString enumValues = element->GetAttribute(L"enum-values");
    const TString mergeParam = element->GetAttribute(L"merge-param");
    const TString exportTag = element->GetAttribute(L"export-tag");
    if (helpUrl.IsNull() && parent)
        helpUrl = parent->GetHelpUrl();
    if (helpText.IsNull() && parent)
        helpText = parent->GetHelpText();
    ConsolidateDataType(classText, typeText, element);
    ValidateAttributeSettings(type, classText, typeText);

    if (!section.IsNullOrEmpty())
        type->SetSection(section);
    if (!classText.IsNullOrEmpty())
        type->SetClass(classText);
    if (!typeText.IsNullOrEmpty())
        type->SetType(typeText);
    if (!helpText.IsNullOrEmpty())
        type->SetHelpText(helpText);
    if (!helpUrl.IsNullOrEmpty())
        type->SetHelpUrl(helpUrl);
    if (!enumValues.IsNullOrEmpty())
        type->SetEnumValues(enumValues);
    if (!mergeParam.IsNull())
        type->SetMergeParam(mergeParam);
    if (!exportTag.IsNull())
        type->SetExportTag(exportTag);
    // A type stored by an earlier document is queued again, so its new values are written.
    m_entityManager.Attach(type.Get());
}

void CTblaAttributeTypeLoader::ConsolidateDataType(String::CSmartString<wchar_t>& classText,
                                                   String::CSmartString<wchar_t>& typeText,
                                                   const boost::shared_ptr<Quenta::CXmlElement>&)
{
    (void)classText;
    if (!typeText.IsNull() && typeText == L"decimal")
        typeText = L"integer";
}

bool CTblaAttributeTypeLoader::ValidateAttributeSettings(
    TAttributeType& type, const String::CSmartString<wchar_t>& classText,
    const String::CSmartString<wchar_t>& typeText)
{
    // Fails for an unknown class or type and for a class and type that don't combine.
    const Logic::COrmAttributeDataType dataType(classText, typeText);
    (void)dataType;
    const TAttributeType parent = type->GetParentAttributeType(false);
    if (!parent)
        return true;
    const Logic::COrmAttributeDataType parentType = parent->GetDataType();
    if (parentType.IsAttribute())
        THROW_WITH_TITLE(kInvalidConfigurationTitle,
                         Quenta::MakeErrorMessage(
                             L"Error loading ORM attribute config. <attribute> can't have any "
                             L"child. <attr name='%ts' type='%ts'/>",
                             parent->GetName().c_str(), parent->GetType().c_str()));
    if (parentType.IsContainer() && parentType.IsTypeReference())
        THROW_WITH_TITLE(kInvalidConfigurationTitle,
                         Quenta::MakeErrorMessage(
                             L"Error loading ORM attribute config.\nERROR: <%ts name='%ts' "
                             L"type='%ts'> can't have any child because reffer to another using "
                             L"type,but have <%ts> as child",
                             parent->GetClass().c_str(), parent->GetName().c_str(),
                             parent->GetType().c_str(), type->GetName().c_str()));
    return true;
}

void CTblaAttributeTypeLoader::TestAndFillReferredAttributes(TAttributeType type)
{
    if (!type->HasParentAttributeType()) {
        type->SetSection(L"root");
        m_entityManager.Attach(type.Get());
    }
    TestAndFillReferredAttribute(type);
    // Read after the step above, so a "value" child made there is visited too.
    OrmModel::TCollection<OrmModel::CAttributeType> children = type->GetChildAttributeTypes(false);
    for (unsigned int i = 0; i < children.GetCount(); ++i)
        TestAndFillReferredAttributes(children.Get(i));
}

void CTblaAttributeTypeLoader::TestAndFillReferredAttribute(TAttributeType& type)
{
    const Logic::COrmAttributeDataType dataType = type->GetDataType();
    if (!dataType.IsStruct() && !dataType.IsContainer())
        return;
    OrmModel::CAttributeTypeRepository& repository =
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(m_entityManager);
    if (dataType.IsTypeReference()) {
        const TAttributeType referred = repository.GetByPath(m_projectCfg, type->GetType());
        if (!referred)
            THROW_WITH_TITLE(L"Invalid referred attribute",
                             Quenta::MakeErrorMessage(
                                 L"Referred attribute [%ts] wasn't found from attribute [%ts]",
                                 type->GetType().c_str(), type->GetFullPath().c_str()));
        type->SetReferredAttributeType(referred);
        type->SetReferredAttributeTypeClass(referred->GetClass());
        m_entityManager.Attach(type.Get());
    } else if (dataType.IsScalarType()) {
        TAttributeType value = repository.GetOrCreateWithoutRefEvaluating(type, L"value");
        value->SetType(type->GetType());
        value->SetClass(L"attribute");
        m_entityManager.Attach(value.Get());
    }
}

} // namespace XmlSerialization
