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
    // A row mapped onto a new owner: the next read loads again.
    IOrmObjectPrimaryKey& GetKeyForUpdate() override
    {
        m_bNeedsLoad = true;
        SetModified();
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
    // objects alone, without owner, without entity manager or while the owner has no key value.
    // Repository and store errors pass through.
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

    // Whether the owner is a stored object, so that its partners may exist in the store.
    static bool IsOwnerStored(Quenta::SmartObject3::ISmartObject* pOwnerObject)
    {
        IOrmObject* pOwner = AssociationSupport::GetOwnerObject(pOwnerObject);
        return pOwner != nullptr && AssociationSupport::IsStored(*pOwner);
    }

    // Every element of a loaded list, type-tested before the holder changes.
    template <class C> static void CheckElements(COrmObjectCollectionContainer& found)
    {
        if (found.GetCount() == 0)
            return;
        for (const auto* pElement : found)
            AssociationSupport::ToTarget<C>(pElement->m_pElement);
    }

    bool m_bNeedsLoad = true;

private:
    PrimaryKey0<void> m_key;
};

} // namespace Orm
} // namespace Quenta
