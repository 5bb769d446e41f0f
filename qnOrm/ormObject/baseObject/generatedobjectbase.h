#pragma once

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/baseObject/ormobjectbase.h>
#include <qnOrm/ormObject/object/objectholder.h>

namespace Quenta
{
namespace Orm
{

// The generated base of a model class over its holder class: the holder is made on first use
// (with the object as its owner) and deleted with the object.
template <class Holder> class CGeneratedObjectBase : public COrmObjectBase
{
public:
    typedef Holder HolderType;

    CGeneratedObjectBase() : m_pSelf(this) {}
    ~CGeneratedObjectBase() override { delete m_pHolder; }

    const ObjectHolder& GetObjectHolder() const override
    {
        return const_cast<CGeneratedObjectBase*>(this)->TypedHolder();
    }
    ObjectHolder& GetObjectHolder() override { return TypedHolder(); }

    // Empties every owner-side to-one link, releasing the associated objects.
    void OnDeleted() override
    {
        for (IOrmObjectAssociation* pAssociation : GetObjectHolder().GetAssociationList()) {
            if (pAssociation->IsOwnerSide() && !pAssociation->IsToMany())
                pAssociation->RemoveAssociatedObject();
        }
    }

    Holder& TypedHolder()
    {
        if (m_pHolder == nullptr)
            m_pHolder = new Holder(m_pSelf);
        return *m_pHolder;
    }
    const Holder& TypedHolder() const
    {
        return const_cast<CGeneratedObjectBase*>(this)->TypedHolder();
    }

private:
    Holder* m_pHolder = nullptr;
    IOrmObject* m_pSelf;
};

} // namespace Orm
} // namespace Quenta
