#pragma once

#include <OrmModel/projectModel/baseprojectrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <cstdint>
#include <set>

namespace OrmModel
{

// The repository of CProject. A deleted project records nothing; the records it holds go
// before its row does. Besides its own queries it reaches objects of every model type, named by
// their entity tag's interned type name (the key of the model map and of the repository map).
class CProjectRepository : public BaseObjects::CProjectBaseRepository,
                           public Logic::INotifyDeleteRepository
{
public:
    typedef String::CSmartString<wchar_t> WString;

    // What GetProjectSummary reads; the caller owns it.
    struct stProjectSummary {
        WString name{static_cast<const wchar_t*>(nullptr)};
        WString orm{static_cast<const wchar_t*>(nullptr)};
        int32_t moduleCount = 2147483646;
        int32_t entityCount = 2147483646;
    };

    CProjectRepository() = default;
    ~CProjectRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override;

    // The project's name, its ORM framework's name and its numbers of modules and entities;
    // false, the summary untouched, when no project has the id.
    bool GetProjectSummary(int projectId, stProjectSummary& summary);
    // The names of the project's entities joined by the separator; the null text when it has
    // none.
    WString GetEntityNames(int projectId, WString separator);

    // The objects of the type whose uid is one of the uids; no query for an empty set.
    Quenta::Orm::COrmObjectCollectionContainer GetObjectsByUids(const char* typeName,
                                                                const std::set<int>& uids);
    // The object that the first of the object's to-one associations leading to the type holds;
    // empty when none leads there.
    Quenta::Orm::COrmObjectSingleContainer
    GetAssociatedObjectByType(Quenta::Orm::COrmObjectSingleContainer object, const char* typeName);
    // By primary key, identity map first.
    Quenta::Orm::COrmObjectSingleContainer GetObjectById(const char* typeName, int id);
    // By the unique key "Uid", identity map first.
    Quenta::Orm::COrmObjectSingleContainer GetObjectByUid(const char* typeName, int uid);
    // Queues the object with that id for deletion at the next commit. An id that finds nothing
    // fails in the unit of work.
    bool RemoveObject(const char* typeName, int id);
};

} // namespace OrmModel
