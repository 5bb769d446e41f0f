#include <OrmModel/projectModel/repositoryinheritanceparent.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/requiredentity.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace OrmModel
{

TSingle<CInheritanceParent> CInheritanceParentRepository::GetOrCreate(TSingle<CEntity> baseEntity)
{
    RefuseEmptyEntity(baseEntity, "CInheritanceParentRepository::GetOrCreate");
    TSingle<CInheritanceParent> parent = GetByBaseEntity(baseEntity);
    if (parent)
        return parent;
    parent.CreateIfEmpty();
    parent->SetBaseEntity(baseEntity);
    GetEntityManager().Attach(parent.Get());
    return parent;
}

TSingle<CInheritanceParent> CInheritanceParentRepository::GetOrCreate(int baseEntityId)
{
    CEntityRepository& entities = FetchRepository<CEntityRepository>(GetEntityManager());
    return GetOrCreate(entities.GetById(baseEntityId));
}

} // namespace OrmModel
