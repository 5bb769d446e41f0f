#include <qnOrm/ormObject/associations/associationsupport.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>

#include <qnCore/qnCommon/castcache.h>
#include <qnCore/qnDataStructures/datastructureexception.h>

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
    return CachedCast<IOrmObject>(pOwner);
}

IOrmEntityManager* GetOwnerEntityManager(Quenta::SmartObject3::ISmartObject* pOwner)
{
    IOrmObject* pObject = GetOwnerObject(pOwner);
    return pObject != nullptr ? pObject->GetOwnerEntityManager() : nullptr;
}

bool IsStored(const IOrmObject& object)
{
    // The test the loads make of a key as their one parameter.
    return !object.GetPrimaryKey().IsNull();
}

COrmObjectSingleContainer LoadByPrimaryKey(IOrmEntityManager& manager, const char* entityTag,
                                           IOrmObjectPrimaryKey& key, bool bOnlyIdentityMap)
{
    COrmObjectSingleContainer found;
    LoadByPrimaryKey(manager, entityTag, key, bOnlyIdentityMap, found);
    return found;
}

bool LoadByPrimaryKey(IOrmEntityManager& manager, const char* entityTag, IOrmObjectPrimaryKey& key,
                      bool bOnlyIdentityMap, COrmObjectSingleContainer& found)
{
    IOrmObjectRepository& repository = RepositoryOf(manager, entityTag);
    CRepositoryParamList parameters;
    parameters.AddKey(&key);
    if (!Utility::AreAllKeyValuesSet(parameters))
        return false;
    found = repository.GetByPrimaryKey(parameters, bOnlyIdentityMap);
    return true;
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

void ThrowConversionFailure(const IOrmObject& object, const std::type_info& target)
{
    QN_THROW(Quenta::MakeDataStructureException(
        L"Convert from ISmartObject failed", "Can't convert object of type [%s] to type [%s]",
        Quenta::DataStructureTypeName(typeid(object)).c_str(),
        Quenta::DataStructureTypeName(target).c_str()));
}

} // namespace AssociationSupport
} // namespace Orm
} // namespace Quenta
