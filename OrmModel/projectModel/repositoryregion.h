#pragma once

#include <OrmModel/projectModel/baseregionrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/region.h>

namespace OrmModel
{

// The repository of CRegion; a deleted object leaves a record for its project.
class CRegionRepository : public BaseObjects::CRegionBaseRepository,
                          public Logic::INotifyDeleteRepository
{
public:
    CRegionRepository() = default;
    ~CRegionRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CRegion>(GetEntityManager(), pObject);
    }

    // A new region with the caption in the module, inside the owner region when one is given;
    // attached. Every call makes a region.
    TSingle<CRegion> Create(TSingle<CModule> module, TSingle<CRegion> ownerRegion,
                            String::CSmartString<wchar_t> caption);
};

} // namespace OrmModel
