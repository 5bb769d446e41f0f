/*
 * Answers the generic questions about a persistent object by forwarding each call to the object's
 * holder, so this class keeps no state of its own. The type tag and the entity manager reference
 * are checked on the way out: a null pointer in the holder becomes an ORM exception. The other
 * calls pass on whatever the holder has.
 */
#include <qnOrm/ormObject/baseObject/ormobjectbase.h>

#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{

const IOrmObjectPrimaryKey& COrmObjectBase::GetPrimaryKey() const
{
    return GetObjectHolder().GetPrimaryKey();
}

IOrmObjectPrimaryKey& COrmObjectBase::GetPrimaryKey()
{
    return GetObjectHolder().GetPrimaryKey();
}

const char* COrmObjectBase::GetObjectType() const
{
    const char* type = GetObjectHolder().GetObjectType();
    if (type == nullptr) {
        QN_THROW(MakeOrmException(L"Object doesn't have StaticType",
                                  L"Integrity error, object without StaticType information"));
    }
    return type;
}

void COrmObjectBase::SetOwnerIdentityMap(IOrmIdentityMap* pMap)
{
    GetObjectHolder().SetOwnerIdentityMap(pMap);
}

// Only the holder's back pointer is cleared; the map itself is not told. With the pointer null,
// the holder's destructor no longer calls RemoveObject.
void COrmObjectBase::ResetOwnerIdentityMap()
{
    ObjectHolder& holder = GetObjectHolder();
    if (holder.GetOwnerIdentityMap() != nullptr)
        holder.SetOwnerIdentityMap(nullptr);
}

IOrmEntityManager* COrmObjectBase::GetOwnerEntityManager() const
{
    return GetObjectHolder().GetOwnerEntityManager();
}

void COrmObjectBase::SetOwnerEntityManager(IOrmEntityManager* pManager)
{
    GetObjectHolder().SetOwnerEntityManager(pManager);
}

// Use GetOwnerEntityManager() where having no manager is a normal case, since it returns null
// instead of throwing.
IOrmEntityManager& COrmObjectBase::GetOwnerEntityManagerRef() const
{
    IOrmEntityManager* pManager = GetOwnerEntityManager();
    if (pManager == nullptr)
        QN_THROW(MakeOrmException(nullptr, L"Object doesn't have EntityManager"));
    return *pManager;
}

} // namespace Orm
} // namespace Quenta
