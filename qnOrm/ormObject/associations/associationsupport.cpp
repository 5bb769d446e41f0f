#include <qnOrm/ormObject/associations/associationsupport.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>

namespace Quenta
{
namespace Orm
{
namespace AssociationSupport
{

namespace
{

IOrmObjectRepository& RepositoryOf(IOrmEntityManager& manager, const char* entityTag)
{
    IOrmObjectRepository& repository =
        manager.GetRepositoryMap()->GetRepositoryInterface(entityTag);
    repository.SetEntityManager(&manager);
    return repository;
}

} // namespace

IOrmObject* GetOwnerObject(Quenta::SmartObject3::ISmartObject* pOwner)
{
    return dynamic_cast<IOrmObject*>(pOwner);
}

IOrmEntityManager* GetOwnerEntityManager(Quenta::SmartObject3::ISmartObject* pOwner)
{
    IOrmObject* pObject = GetOwnerObject(pOwner);
    return pObject != nullptr ? pObject->GetOwnerEntityManager() : nullptr;
}

COrmObjectSingleContainer LoadByPrimaryKey(IOrmEntityManager& manager, const char* entityTag,
                                           IOrmObjectPrimaryKey& key, bool bOnlyIdentityMap)
{
    IOrmObjectRepository& repository = RepositoryOf(manager, entityTag);
    CRepositoryParamList parameters;
    parameters.AddKey(&key);
    if (!Utility::AreAllKeyValuesSet(parameters))
        return COrmObjectSingleContainer();
    return repository.GetByPrimaryKey(parameters, bOnlyIdentityMap);
}

bool LoadByParentKey(IOrmEntityManager& manager, const char* entityTag, const char* associationTag,
                     IOrmObjectPrimaryKey& parentKey, COrmObjectCollectionContainer& result)
{
    IOrmObjectRepository& repository = RepositoryOf(manager, entityTag);
    CRepositoryParamList parameters;
    parameters.AddKey(&parentKey);
    if (!Utility::AreAllKeyValuesSet(parameters))
        return false;
    result = repository.GetByParentId(associationTag, parameters);
    return true;
}

} // namespace AssociationSupport
} // namespace Orm
} // namespace Quenta
