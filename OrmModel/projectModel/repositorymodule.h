#pragma once

#include <OrmModel/projectModel/basemodulerepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/module.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

class CProject;

// The repository of CModule; a deleted object leaves a record for its project.
class CModuleRepository : public BaseObjects::CModuleBaseRepository,
                          public Logic::INotifyDeleteRepository
{
public:
    typedef String::CSmartString<wchar_t> WString;

    CModuleRepository() = default;
    ~CModuleRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CModule>(GetEntityManager(), pObject);
    }

    // The project's module of that name; else a new one, linked to the project and attached.
    TSingle<CModule> GetOrCreate(TSingle<CProject> project, WString name);
    // A new module under the first of name, name2, name3, ... that the project does not hold.
    TSingle<CModule> CreateWithUniqueName(TSingle<CProject> project, WString name);
    // The project's scratch module "tmp", which holds entities made without a module.
    TSingle<CModule> GetOrCreateTmpModule(TSingle<CProject> project);
    // Whether no other module of the project carries the name (the module's own project when a
    // module id is given); true without a query when both ids are 2147483646.
    bool IsNameUniqueInProject(int projectId, int moduleId, WString& name);
    static bool IsNameUniqueInProject(Quenta::Orm::IOrmEntityManager* pManager, int projectId,
                                      int moduleId, WString& name);
    // The module's project id; 2147483646 for an unknown module.
    int GetProjectId(int moduleId);
    // How many of the project's modules have both an import/export format and a path.
    int GetCountOfImportExportModules(int projectId);
};

} // namespace OrmModel
