#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <typeinfo>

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
// Whether the object has every key value, that is whether it has been stored (or loaded).
bool IsStored(const IOrmObject& object);
// The entity's repository from the manager's repository map, working on that manager: the
// object of that key (identity map first, then the database unless bOnlyIdentityMap is set).
// An empty container when a key value is missing.
COrmObjectSingleContainer LoadByPrimaryKey(IOrmEntityManager& manager, const char* entityTag,
                                           IOrmObjectPrimaryKey& key, bool bOnlyIdentityMap);
// The same look-up, answering false (and leaving found alone) when a key value is missing, so
// that a caller can tell a look-up that could not run from one that found nothing.
bool LoadByPrimaryKey(IOrmEntityManager& manager, const char* entityTag, IOrmObjectPrimaryKey& key,
                      bool bOnlyIdentityMap, COrmObjectSingleContainer& found);
// The objects of the entity whose foreign key through the association end is the parent key;
// answers false (and leaves the result alone) when the parent key has no value yet.
bool LoadByParentKey(IOrmEntityManager& manager, const char* entityTag, const char* associationTag,
                     IOrmObjectPrimaryKey& parentKey, COrmObjectCollectionContainer& result);

// Throws the typed containers' refusal of an object of another class than the target.
[[noreturn]] void ThrowConversionFailure(const IOrmObject& object, const std::type_info& target);

// The object as a TargetClass, type-tested as a typed container would test it but without
// taking a reference on it: null stays null, an object of another class throws.
template <class TargetClass> TargetClass* ToTarget(IOrmObject* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    TargetClass* pTarget = dynamic_cast<TargetClass*>(pObject);
    if (pTarget == nullptr)
        ThrowConversionFailure(*pObject, typeid(TargetClass));
    return pTarget;
}

} // namespace AssociationSupport
} // namespace Orm
} // namespace Quenta
