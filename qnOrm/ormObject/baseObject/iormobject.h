#pragma once

#include <qnCore/qnDataStructures/smartObject/ismartobject.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{

class IOrmObjectPrimaryKey;
class IOrmIdentityMap;
class IOrmEntityManager;
class ObjectHolder;
class PropertyList;
class AssociationList;
class IndexList;

// Every persistent model object. The ORM reads and writes it only through its object holder.
class IOrmObject : public Quenta::SmartObject3::ISmartObject
{
public:
    IOrmObject() = default;
    IOrmObject(const IOrmObject&) = delete;
    IOrmObject& operator=(const IOrmObject&) = delete;
    ~IOrmObject() override = default;

    virtual const IOrmObjectPrimaryKey& GetPrimaryKey() const = 0;
    virtual IOrmObjectPrimaryKey& GetPrimaryKey() = 0;
    // The entity tag.
    virtual const char* GetObjectType() const = 0;
    // Hooks of the commit run. OnBeforeInsert may run while the rows before it in a large insert
    // pass are written on another thread: it must not use the database connection.
    virtual void OnBeforeInsert() = 0;
    virtual void OnAfterInsert() = 0;
    virtual void OnBeforeUpdate() = 0;
    virtual void OnAfterUpdate() = 0;
    virtual void OnBeforeDelete() = 0;
    virtual void OnAfterDelete() = 0;
    // Called by the identity map alone.
    virtual void SetOwnerIdentityMap(IOrmIdentityMap* pMap) = 0;
    virtual void ResetOwnerIdentityMap() = 0;
    // Null until the object is attached or loaded.
    virtual IOrmEntityManager* GetOwnerEntityManager() const = 0;
    virtual void OnDeleted() {}
    virtual const ObjectHolder& GetObjectHolder() const = 0;
    virtual ObjectHolder& GetObjectHolder() = 0;
    virtual void SetOwnerEntityManager(IOrmEntityManager* pManager) = 0;

    PropertyList& GetPropertyList();
    const PropertyList& GetPropertyList() const;
    AssociationList& GetAssociationList();
    const AssociationList& GetAssociationList() const;
    IndexList& GetIndexList();
    const IndexList& GetIndexList() const;
    // Part 0 the key, 1 the properties, 2 the associations, 3 all three.
    void AcceptChanges(int part);
    bool IsModified(int part) const;
    void ResetAfterDelete();
    String::CSmartString<wchar_t> GetIdentityKey(bool bCurrent) const;
    // A key made of foreign keys takes the associated objects' current keys.
    void CopyAssociationToAttachedPk();
};

} // namespace Orm
} // namespace Quenta
