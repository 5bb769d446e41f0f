#pragma once

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/associations/associationsupport.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/primarykey0.h>
#include <qnOrm/utility/statictypeof.h>

namespace Quenta
{
namespace Orm
{

// What the inverse holders share: they own no key and no changes, and load the objects of entity
// tag CTag whose foreign key through AssociationTag is the owner's key.
template <class CTag, class AssociationTag>
class AssociationInverseHolderBase : public IOrmObjectAssociation
{
public:
    IOrmObjectPrimaryKey& GetKey(TenmSerializationMode) override { return m_key; }
    IOrmObjectPrimaryKey& GetKeyForUpdate() override
    {
        m_bNeedsLoad = true;
        return m_key;
    }
    bool IsModified() const override { return false; }
    void SetModified() override {}
    void AcceptChanges() override {}
    bool IsKeyNull() const override { return true; }
    bool IsKeyEmpty() const override { return true; }
    bool IsOwnerSide() const override { return false; }
    const char* GetAssociationTag() const override { return StaticTypeOf<AssociationTag>(); }
    bool IsSelfReferring() const override { return false; }
    bool IsRequired() const override { return false; }
    bool IsLoaded() const override { return m_bNeedsLoad; }

protected:
    // The objects by the owner's key when a load is due or forced; false, leaving the held
    // objects alone, without owner, without entity manager or when the load fails.
    bool LoadByOwnerKey(Quenta::SmartObject3::ISmartObject* pOwnerObject, bool bForce,
                        COrmObjectCollectionContainer& found)
    {
        if (!(m_bNeedsLoad || bForce))
            return false;
        IOrmObject* pOwner = AssociationSupport::GetOwnerObject(pOwnerObject);
        IOrmEntityManager* pManager = pOwner != nullptr ? pOwner->GetOwnerEntityManager() : nullptr;
        if (pManager == nullptr)
            return false;
        return AssociationSupport::LoadByParentKey(*pManager, StaticTypeOf<CTag>(),
                                                   StaticTypeOf<AssociationTag>(),
                                                   pOwner->GetPrimaryKey(), found);
    }

    bool m_bNeedsLoad = true;

private:
    PrimaryKey0<void> m_key;
};

} // namespace Orm
} // namespace Quenta
