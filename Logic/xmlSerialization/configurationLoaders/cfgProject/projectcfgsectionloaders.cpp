// The element loaders of one configuration section.
#include <Logic/xmlSerialization/configurationLoaders/cfgProject/projectcfgloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>

#include <OrmModel/projectConfiguration/containertype.h>
#include <OrmModel/projectConfiguration/repositorycontainertype.h>
#include <OrmModel/projectConfiguration/customsetting.h>
#include <OrmModel/projectConfiguration/repositorycustomsetting.h>
#include <OrmModel/projectConfiguration/datatype.h>
#include <OrmModel/projectConfiguration/repositorydatatype.h>
#include <OrmModel/projectConfiguration/dynamicword.h>
#include <OrmModel/projectConfiguration/repositorydynamicword.h>
#include <OrmModel/projectConfiguration/externalimporter.h>
#include <OrmModel/projectConfiguration/repositoryexternalimporter.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/repositoryimportexportformat.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/repositoryinheritancetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/scriptfile.h>
#include <OrmModel/projectConfiguration/repositoryscriptfile.h>
#include <OrmModel/projectConfiguration/scriptfunctioncolumn.h>
#include <OrmModel/projectConfiguration/template.h>
#include <OrmModel/projectConfiguration/repositorytemplate.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/imodelstaticmap.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace XmlSerialization
{

namespace
{

typedef CProjectCfgLoader::TString TString;
typedef Quenta::CXmlManipulator::ElementList TElementList;

// The group's elements below every matching section, in document order; a copy, so a
// range-for over the call keeps the list alive.
TElementList SelectGroup(const CProjectCfgLoader::TElement& root, const TString& path,
                         const wchar_t* group, const wchar_t* item, const wchar_t* header)
{
    const TString xpath = group != nullptr
                              ? String::FormatString(L"%ts/%ts/%ts", path.c_str(), group, item)
                              : String::FormatString(L"%ts/%ts", path.c_str(), item);
    boost::shared_ptr<TElementList> elements = root->SelectElements(xpath.c_str());
    if (!elements)
        elements.reset(new TElementList);
    if (!elements->IsEmpty())
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"%ts", header);
    return *elements;
}

// The attribute, or with an empty one the text of the element and all below it.
TString ValueOrText(const CProjectCfgLoader::TElement& element)
{
    TString value = element->GetAttribute(L"value");
    if (value.IsNullOrEmpty())
        value = element->GetText();
    return value;
}

const TString& DocumentPath(const CProjectCfgLoader::TElement& root, TString& storage)
{
    Quenta::CXmlManipulator* pDocument = root->GetManipulator();
    storage = pDocument != nullptr ? pDocument->GetFileName(true) : TString();
    return storage;
}

} // namespace

void CProjectCfgLoader::LoadDataTypes(TElement root, const TString& path)
{
    for (const TElement& element :
         SelectGroup(root, path, L"data-types", L"data-type", L"  - Loading data types\n")) {
        const TString name = element->GetAttribute(L"name");
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts\n", name.c_str());
        auto dataType = OrmModel::FetchRepository<OrmModel::CDataTypeRepository>(m_entityManager)
                            .GetOrCreate(m_projectCfg, name);
        m_entityManager.Attach(dataType.Get());
    }
}

void CProjectCfgLoader::LoadContainerDataTypes(TElement root, const TString& path)
{
    for (const TElement& element : SelectGroup(root, path, L"data-types", L"container-type",
                                               L"  - Loading container types\n")) {
        const TString name = element->GetAttribute(L"name");
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts\n", name.c_str());
        auto containerType =
            OrmModel::FetchRepository<OrmModel::CContainerTypeRepository>(m_entityManager)
                .GetOrCreate(m_projectCfg, name);
        if (m_projectCfg->GetIsDatatypeContainerSupport() != 1) {
            m_projectCfg->SetIsDatatypeContainerSupport(1);
            m_entityManager.Attach(m_projectCfg.Get());
        }
        m_entityManager.Attach(containerType.Get());
    }
}

void CProjectCfgLoader::LoadScriptFiles(TElement root, const TString& path)
{
    TString storage;
    for (const TElement& element : SelectGroup(root, path, L"script-settings", L"script-file",
                                               L"  - Loading script files\n")) {
        const TString name = element->GetAttribute(L"name");
        const Quenta::CFilePath resolved =
            MakeRelativePathsAbsolute(DocumentPath(root, storage), name);
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts\n", resolved.c_str());
        auto scriptFile =
            OrmModel::FetchRepository<OrmModel::CScriptFileRepository>(m_entityManager)
                .GetOrCreate(m_projectCfg, resolved.GetPathWithForwardSlashes().GetPath());
        scriptFile->SetStorageFile(resolved.GetPath());
        m_entityManager.Attach(scriptFile.Get());
    }
}

void CProjectCfgLoader::LoadScriptFunctions(TElement root, const TString& path,
                                            Quenta::Orm::IOrmObject* pTarget)
{
    const TElementList functions =
        SelectGroup(root, path, L"script-settings", L"function", L"  - Loading script functions\n");
    if (functions.IsEmpty())
        return;
    const Quenta::Orm::ModelMap::CEntityMap& entity =
        m_entityManager.GetModelStaticMap()
            ->GetModelElementByType<Quenta::Orm::ModelMap::CEntityMap>(pTarget->GetObjectType());
    for (const TElement& element : functions) {
        const TString name = element->GetAttribute(L"name");
        const TString type = element->GetAttribute(L"type");
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts [%ts]\n", name.c_str(), type.c_str());
        // Refuses a type without the "-function" ending and a column the object lacks.
        const TString column = OrmModel::GetScriptFunctionColumn(pTarget->GetObjectType(), type);
        try {
            const Quenta::Orm::ModelMap::CFieldMap& field = entity.GetFieldByName(column);
            pTarget->GetPropertyList().GetHolder(field.GetDataPosition()).SetValueFromString(name);
        } catch (Quenta::exception& e) {
            Quenta::AddExceptionTrace(e, L"Can't set script name to field [%ts]", column.c_str());
            throw;
        }
        m_entityManager.Attach(pTarget);
    }
}

void CProjectCfgLoader::LoadElementTemplates(TElement root, const TString& path)
{
    OrmModel::CTemplateRepository& repository =
        OrmModel::FetchRepository<OrmModel::CTemplateRepository>(m_entityManager);
    for (const TElement& element :
         SelectGroup(root, path, L"element-templates", L"template", L"  - Loading templates\n")) {
        TString elementName = element->GetAttribute(L"element");
        TString useCase = element->GetAttribute(L"use-case");
        TString selector = element->GetAttribute(L"selector");
        if (selector.IsNull())
            selector = L"none";
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts(%ts)\n", elementName.c_str(),
                  useCase.c_str());
        // The older form names the template and leaves out the element.
        if (element->HasAttribute(L"name") && elementName.IsNullOrEmpty()) {
            selector = element->GetAttribute(L"name");
            elementName = useCase == L"new-project" ? L"project" : L"field";
            useCase = L"wizard-create";
        }
        if (elementName.IsNullOrEmpty() || useCase.IsNullOrEmpty())
            QN_THROW(Quenta::MakeException(
                L"Invalid <template> element, missing `element` or `use-case`"));
        TString content(L"");
        const TElement first = element->GetFirstChildElement();
        if (first) {
            Quenta::CXmlManipulator stored;
            stored.CreateFromElement(*root->GetManipulator(), first);
            content = stored.SaveToString(true);
        }
        auto templateObject = repository.GetOrCreate(m_projectCfg, elementName, useCase, selector);
        templateObject->SetContent(content);
        m_entityManager.Attach(templateObject.Get());
    }
}

void CProjectCfgLoader::LoadImportExportFormats(TElement root, const TString& path)
{
    for (const TElement& element :
         SelectGroup(root, path, L"import-export-formats", L"import-export-format",
                     L"  - Loading import export formats\n")) {
        const TString name = element->GetAttribute(L"name");
        const TString type = element->GetAttribute(L"type");
        const TString caption = element->GetAttribute(L"caption");
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts [%ts]\n", name.c_str(), type.c_str());
        auto format =
            OrmModel::FetchRepository<OrmModel::CImportExportFormatRepository>(m_entityManager)
                .GetOrCreate(m_projectCfg, name);
        format->SetIsFile(!type.IsNull() && type == L"file");
        format->SetCaption(caption.IsNullOrEmpty() ? name : caption);
        m_entityManager.Attach(format.Get());
    }
}

void CProjectCfgLoader::LoadInheritanceTypes(TElement root, const TString& path)
{
    for (const TElement& element :
         SelectGroup(root, path, L"inheritances-types", L"inheritance-type",
                     L"  - Loading inheritance types\n")) {
        const TString name = element->GetAttribute(L"name");
        const TString caption = element->GetAttribute(L"caption");
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts [%ts]\n", name.c_str(),
                  caption.c_str());
        auto inheritanceType =
            OrmModel::FetchRepository<OrmModel::CInheritanceTypeRepository>(m_entityManager)
                .GetOrCreate(m_projectCfg, name);
        // Set as read: a later element without a caption clears it.
        inheritanceType->SetCaption(caption);
        m_entityManager.Attach(inheritanceType.Get());
    }
}

void CProjectCfgLoader::LoadExternalImporters(TElement root, const TString& path)
{
    for (const TElement& element : SelectGroup(root, path, nullptr, L"external-importer",
                                               L"  - Loading external importers\n")) {
        const TString name = element->GetAttribute(L"name");
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts\n", name.c_str());
        auto importer =
            OrmModel::FetchRepository<OrmModel::CExternalImporterRepository>(m_entityManager)
                .GetOrCreate(m_projectCfg, name);
        // Each importer takes the functions and files of its own element only.
        const TString own(L".");
        LoadScriptFunctions(element, own, importer.Get());
        LoadScriptFiles(element, own);
        // The column is required: without it the flush would fail far from its cause.
        if (importer->GetScriptFunctionImport().IsNullOrEmpty())
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Missing import function of external importer [%ts]", name.c_str()));
        m_entityManager.Attach(importer.Get());
    }
}

void CProjectCfgLoader::LoadCustomSettings(TElement root, const TString& path)
{
    for (const TElement& element : SelectGroup(root, path, L"specific-settings", L"setting",
                                               L"  - Loading custom settings\n")) {
        const TString name = element->GetAttribute(L"name");
        const TString value = ValueOrText(element);
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts\n", name.c_str());
        auto setting =
            OrmModel::FetchRepository<OrmModel::CCustomSettingRepository>(m_entityManager)
                .GetOrCreate(m_projectCfg, name);
        setting->SetValue(value);
        m_entityManager.Attach(setting.Get());
    }
}

void CProjectCfgLoader::LoadDynamicWords(TElement root, const TString& path)
{
    for (const TElement& element : SelectGroup(root, path, L"dynamic-words", L"dynamic-word",
                                               L"  - Loading dynamic words settings\n")) {
        const TString name = element->GetAttribute(L"name");
        const TString value = ValueOrText(element);
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"     - %ts\n", name.c_str());
        auto word = OrmModel::FetchRepository<OrmModel::CDynamicWordRepository>(m_entityManager)
                        .GetOrCreate(m_projectCfg, name);
        word->SetValue(value);
        m_entityManager.Attach(word.Get());
        // The texts shown from now on use the configuration's word.
        if (!name.IsNullOrEmpty() && !value.IsNullOrEmpty())
            Quenta::CTranslations::Instance().SetDynamicWord(name, value);
    }
}

} // namespace XmlSerialization
