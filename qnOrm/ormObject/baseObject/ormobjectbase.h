#pragma once

#include <qnOrm/ormObject/baseObject/iormobject.h>

namespace Quenta
{
namespace Orm
{

// The generic part of every persistent object, on top of its object holder.
class COrmObjectBase : public IOrmObject
{
public:
    const IOrmObjectPrimaryKey& GetPrimaryKey() const override;
    IOrmObjectPrimaryKey& GetPrimaryKey() override;
    // Throws "Object doesn't have StaticType" while the holder has no type tag.
    const char* GetObjectType() const override;
    void OnBeforeInsert() override {}
    void OnAfterInsert() override {}
    void OnBeforeUpdate() override {}
    void OnAfterUpdate() override {}
    void OnBeforeDelete() override {}
    void OnAfterDelete() override {}
    void SetOwnerIdentityMap(IOrmIdentityMap* pMap) override;
    void ResetOwnerIdentityMap() override;
    IOrmEntityManager* GetOwnerEntityManager() const override;
    void SetOwnerEntityManager(IOrmEntityManager* pManager) override;

    // Throws "Object doesn't have EntityManager" when there is none.
    IOrmEntityManager& GetOwnerEntityManagerRef() const;
};

} // namespace Orm
} // namespace Quenta
