#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

namespace Quenta
{
namespace SmartObject3
{
class ISmartObject;
}
namespace Orm
{

class IOrmEntityManager;
class IOrmObject;
class IOrmObjectPrimaryKey;

namespace AssociationSupport
{

// The holder's owner as a persistent object, or null when there is none or it is no such object.
IOrmObject* GetOwnerObject(Quenta::SmartObject3::ISmartObject* pOwner);
// The owner's entity manager; null without owner or before the owner is attached or loaded.
IOrmEntityManager* GetOwnerEntityManager(Quenta::SmartObject3::ISmartObject* pOwner);
// The entity's repository from the manager's repository map, working on that manager: the
// object of that key (identity map first, then the database unless bOnlyIdentityMap is set).
// An empty container when a key value is missing.
COrmObjectSingleContainer LoadByPrimaryKey(IOrmEntityManager& manager, const char* entityTag,
                                           IOrmObjectPrimaryKey& key, bool bOnlyIdentityMap);
// The objects of the entity whose foreign key through the association end is the parent key;
// answers false (and leaves the result alone) when the parent key has no value yet.
bool LoadByParentKey(IOrmEntityManager& manager, const char* entityTag, const char* associationTag,
                     IOrmObjectPrimaryKey& parentKey, COrmObjectCollectionContainer& result);

} // namespace AssociationSupport
} // namespace Orm
} // namespace Quenta
