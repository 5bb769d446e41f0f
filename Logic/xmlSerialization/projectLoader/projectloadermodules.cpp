// The project element and the module readers of the project loader.
#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositoryimportexportformat.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorymodule.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

CProjectLoader::TProject CProjectLoader::LoadProject(const TElement& element, TProject project)
{
    const WString elementName = element->GetName();
    if (elementName != L"project" && elementName != L"tabula")
        LOADER_THROW(L"Invalid element [%ts] for project load", elementName.c_str());
    WString name = element->GetAttribute(L"name");
    const WString description = element->GetAttribute(L"description");
    project.CreateIfEmpty();
    if (!IsPresent(name) && project->GetName().IsNullOrEmpty())
        name = WString(L"Unnamed project");
    TraceProgress("status", QN_TRANSLATE(L"Loading project [%ts]"), L"Loading project [%ts]",
                  IsFilled(name) ? name : project->GetName());
    if (IsFilled(name))
        project->SetName(name);
    if (IsPresent(description))
        project->SetDescription(description);
    LoadUuid(element, project.Get());
    TryToLoadOrmAttributes(element, project.Get());
    ApplyVisualData(element, project.Get());
    LoadModules(element, project);
    PostLoadProcessing(project);
    RemoveEmptyTmpModule(project);
    return project;
}

void CProjectLoader::LoadModules(const TElement& element, TProject project)
{
    if (!project)
        LOADER_THROW(L"Invalid CProjectLoader usage. objOwnerProject isn't initialized.");
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> modules =
        Children(element, L"module");
    if (!modules)
        return;
    WString previousName(L"");
    for (const TElement& module : *modules) {
        const WString name = module->GetAttribute(L"name");
        if (name != previousName)
            TraceProgress("status", QN_TRANSLATE(L"Loading {{module}} [%ts]"),
                          L"Loading {{module}} [%ts]", name);
        previousName = name;
        LoadModule(module, project,
                   m_createNewObjects == 1 ? enmLoadModuleBothStages : enmLoadModuleFirstStage);
    }
    if (m_createNewObjects != 0)
        return;
    // Every module's entities exist before anything that joins entities across modules is read.
    for (const TElement& module : *modules)
        LoadModule(module, project, enmLoadModuleSecondStage);
    for (const TElement& module : *modules)
        LoadModule(module, project, enmLoadModuleThirdStage);
}

CProjectLoader::TModule CProjectLoader::LoadModule(const TElement& element, TProject project,
                                                   TenmLoadModulePhase phase)
{
    if (!project)
        LOADER_THROW(L"Invalid CProjectLoader usage. objOwnerProject isn't initialized.");
    const WString elementName = element->GetName();
    if (elementName != L"module")
        LOADER_THROW(L"Invalid element [%ts] for module load", elementName.c_str());
    TModule module =
        GetOrCreateModule(project, element->GetAttribute(L"name"), element->GetAttribute(L"uid"));

    if (phase == enmLoadModuleFirstStage || phase == enmLoadModuleBothStages) {
        const WString description = element->GetAttribute(L"description");
        const WString importFormat = element->GetAttribute(L"import-format");
        const WString importPath = element->GetAttribute(L"import-path");
        const WString storagePath = element->GetAttribute(L"storage-path");
        if (IsPresent(description))
            module->SetDescription(description);
        Quenta::CFilePath storage;
        if (IsPresent(storagePath)) {
            storage =
                EnsureAbsolutePath(project, Quenta::CFilePath(storagePath), Quenta::CFilePath());
            storage.NormalizePath();
            module->SetExternalStoragePath(storage.GetPath());
        }
        if (IsPresent(importFormat)) {
            OrmModel::TSingle<OrmModel::CImportExportFormat> format =
                OrmModel::FetchRepository<OrmModel::CImportExportFormatRepository>(m_entityManager)
                    .GetByNameAndProjectCfg(importFormat, project->GetProjectCfg(false));
            if (!format)
                LOADER_THROW(L"Unknow import format [%ts]", importFormat.c_str());
            module->SetImportExportFormat(format);
        }
        if (IsPresent(importPath)) {
            Quenta::CFilePath path =
                EnsureAbsolutePath(project, Quenta::CFilePath(importPath), storage.GetParentPath());
            path.NormalizePath();
            module->SetImportExportPath(path.GetPath());
        }
        LoadEntities(element, module);
        LoadComments(element, module, TRegion());
        LoadRegions(element, module, TRegion());
        LoadUuid(element, module.Get());
        TryToLoadOrmAttributes(element, module.Get());
        ApplyVisualData(element, module.Get());
    }
    if (phase == enmLoadModuleSecondStage || phase == enmLoadModuleBothStages)
        LoadEntitiesAndInheritances(element, module);
    if (phase == enmLoadModuleThirdStage || phase == enmLoadModuleBothStages)
        LoadAssociations(element, module);
    m_entityManager.Attach(module.Get());
    return module;
}

CProjectLoader::TModule CProjectLoader::GetOrCreateModule(TProject project, const WString& name,
                                                          const WString& uid)
{
    OrmModel::CModuleRepository& repository =
        OrmModel::FetchRepository<OrmModel::CModuleRepository>(m_entityManager);
    TModule module;
    if (m_createNewObjects == 1) {
        module = repository.CreateWithUniqueName(project, name);
    } else {
        if (IsFilled(uid))
            module = repository.GetByUid(ToWhole(uid));
        if (!module)
            module = OrmModel::FetchRepository<OrmModel::CModuleRepository>(m_entityManager)
                         .GetOrCreate(project, name);
    }
    m_entityManager.Attach(module.Get());
    return module;
}

} // namespace XmlSerialization
