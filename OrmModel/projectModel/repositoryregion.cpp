#include <OrmModel/projectModel/repositoryregion.h>

#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/region.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace OrmModel
{

TSingle<CRegion> CRegionRepository::Create(TSingle<CModule> module, TSingle<CRegion> ownerRegion,
                                           String::CSmartString<wchar_t> caption)
{
    TSingle<CRegion> region;
    region.CreateIfEmpty();
    region->SetCaption(caption);
    region->SetOwnerRegion(ownerRegion);
    region->SetModule(module);
    GetEntityManager().Attach(region.Get());
    return region;
}

} // namespace OrmModel
