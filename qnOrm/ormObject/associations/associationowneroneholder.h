#pragma once

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/associations/associationpolicies.h>
#include <qnOrm/ormObject/associations/associationsupport.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/primarykey1.h>
#include <qnOrm/utility/ormvaluelists.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

namespace Quenta
{
namespace Orm
{

// The owner side of a to-one association: the foreign key and the associated object of class C
// (entity tag CTag). The holder goes by its own key while it is key-only (new, or loaded from the
// database) and resolves the object lazily through C's repository; once an object is attached
// or resolved, the foreign key follows that object's key, also before the object has an id.
template <class C, class CTag, class AssociationTag, class Key = PrimaryKey1<int>,
          class Requirement = RequiredAssociation, class Reference = NormalAssociation,
          class MM = Quenta::SmartObject3::CMemoryManagerGraphImpl>
class AssociationOwnerOneHolder : public IOrmObjectAssociation
{
public:
    typedef Quenta::SmartObject3::CSingleContainer<C, MM, IOrmObject> Container;

    AssociationOwnerOneHolder()
    {
        RefreshKey();
        m_bModified = false;
        m_key.AcceptChanges();
    }

    IOrmObjectPrimaryKey& GetKey(TenmSerializationMode mode) override
    {
        if (!m_bKeyOnly && mode != enmSerializationModeOriginal) {
            if (!m_container.IsEmpty())
                return ObjectOf(m_container).GetPrimaryKey();
            return NullKey();
        }
        return m_key;
    }
    IOrmObjectPrimaryKey& GetKeyForUpdate() override
    {
        m_bKeyOnly = true;
        SetModified();
        return m_key;
    }
    void SetOwnerObject(IOrmObject* pOwner) override { m_container.SetOwner(pOwner); }
    bool IsModified() const override { return m_bModified; }
    void SetModified() override { m_bModified = true; }
    void AcceptChanges() override
    {
        // A key-only holder's own key is the association: an object still held from before the
        // key was written must not overwrite it.
        if (!m_bKeyOnly)
            RefreshKey();
        m_key.AcceptChanges();
        m_bModified = false;
    }
    bool IsKeyNull() const override
    {
        return const_cast<AssociationOwnerOneHolder*>(this)
            ->GetKey(enmSerializationModeCurrent)
            .IsNull();
    }
    bool IsKeyEmpty() const override { return IsKeyNull(); }
    bool IsOwnerSide() const override { return true; }
    bool IsToMany() const override { return false; }
    const char* GetAssociationTag() const override { return StaticTypeOf<AssociationTag>(); }
    bool IsSelfReferring() const override { return Reference::kSelfReferring; }
    bool IsRequired() const override { return Requirement::kRequired; }
    bool IsLoaded() const override { return m_bKeyOnly; }

    COrmObjectSingleContainer GetAssociatedBaseObject(bool bOnlyIdentityMap, bool bForce) override
    {
        Load(bOnlyIdentityMap, bForce);
        COrmObjectSingleContainer result;
        if (!m_container.IsEmpty())
            result.Attach(&ObjectOf(m_container));
        return result;
    }
    IOrmObject* GetHeldObject() override
    {
        Load(true, false);
        return m_container.IsEmpty() ? nullptr : &ObjectOf(m_container);
    }
    void AttachAssociatedObject(IOrmObject* pObject) override
    {
        // The class test comes first: a wrong object changes nothing.
        Container typed;
        typed.Attach(pObject);
        Set(typed);
    }
    void RemoveAssociatedObject() override
    {
        m_bKeyOnly = false;
        SetModified();
        m_container.Release();
    }
    bool HasAssociatedObject() const override
    {
        if (m_bKeyOnly)
            return !m_key.IsNull();
        return !m_container.IsEmpty();
    }
    bool HasAnyAssociatedObject() const override { return HasAssociatedObject(); }

    // The associated object, resolved first when needed (or always with bReload).
    Container& Get(bool bReload)
    {
        Load(false, bReload);
        return m_container;
    }
    Container& GetAssociatedObject(bool bReload) { return Get(bReload); }
    void Set(const Container& container)
    {
        m_bKeyOnly = false;
        SetModified();
        m_container = container;
        RefreshKey();
    }
    // The own key takes the associated object's current key; without object every non-null key
    // value counts as modified.
    void RefreshKey()
    {
        std::vector<IOrmObjectProperty*>& keyProperties = m_key.GetKeyProperties();
        if (m_container.IsEmpty()) {
            MarkNonNullPropertiesModified(keyProperties);
            return;
        }
        Utility::CopyCurrentValues(ObjectOf(m_container).GetPrimaryKey().GetKeyProperties(),
                                   keyProperties);
    }

    Key& GetOwnKey() { return m_key; }
    const Container& GetContainer() const { return m_container; }

private:
    static IOrmObject& ObjectOf(const Container& container) { return *container.Get(); }

    // The key of an association without object, shared by every holder of this kind.
    static Key& NullKey()
    {
        static Key* const pNullKey = new Key();
        return *pNullKey;
    }

    void Load(bool bOnlyIdentityMap, bool bForce)
    {
        if (!(m_bKeyOnly || bForce) || m_key.IsNull())
            return;
        IOrmEntityManager* pManager =
            AssociationSupport::GetOwnerEntityManager(m_container.GetOwner());
        if (pManager == nullptr)
            return;
        COrmObjectSingleContainer found;
        if (!AssociationSupport::LoadByPrimaryKey(*pManager, StaticTypeOf<CTag>(), m_key,
                                                  bOnlyIdentityMap, found))
            return;
        // A look-up in memory only that finds nothing leaves the key to a later full load.
        if (bOnlyIdentityMap && found.IsEmpty())
            return;
        // Converted before the holder changes: a result of another class leaves it as it was.
        Container typed;
        typed.Attach(found.Get());
        m_container = typed;
        m_bKeyOnly = false;
    }

    Key m_key;
    bool m_bKeyOnly = true;
    Container m_container;
    bool m_bModified = false;
};

} // namespace Orm
} // namespace Quenta
