#pragma once

#include <qnOrm/ormObject/indexes/indexlist.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/primarykey0.h>
#include <qnOrm/ormObject/object/propertylist.h>

#include <qnCore/qnString/smartstring.h>

#include <string>
#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;
class IOrmObjectAssociation;
class IOrmObjectPrimaryKey;
class IOrmObjectProperty;
class IOrmIdentityMap;
class IOrmEntityManager;
class Index;

// What the ORM knows of one persistent object: type tag, primary key, property, association
// and index lists, the key associations of a key made of foreign keys, and the identity map
// and entity manager the object belongs to. The generated holder of each model class derives
// from it and owns the holders it lists.
class ObjectHolder
{
public:
    // Parts of AcceptChanges and IsModified.
    enum TenmPart { PartPrimaryKey = 0, PartProperties = 1, PartAssociations = 2, PartAll = 3 };

    explicit ObjectHolder(IOrmObject* pOwner);
    ObjectHolder(const ObjectHolder&) = delete;
    ObjectHolder& operator=(const ObjectHolder&) = delete;
    // Leaves the identity map first, so that no map keeps a pointer to a destroyed object.
    virtual ~ObjectHolder();

    void SetObjectType(const char* type) { m_type = type; }
    void SetPrimaryKey(IOrmObjectPrimaryKey* pKey) { m_pPrimaryKey = pKey; }
    void AddProperty(IOrmObjectProperty* pProperty) { m_properties.AddHolder(pProperty); }
    void AddAssociation(IOrmObjectAssociation* pAssociation);
    Index& AddIndex(const char* tag, unsigned int partCount = 0)
    {
        return m_indexes.AddIndex(tag, partCount);
    }
    // Room for the holders a generated holder is about to add, so that its lists grow once.
    void ReserveLists(unsigned int properties, unsigned int associations, unsigned int indexes)
    {
        m_properties.Reserve(properties);
        m_associations.Reserve(associations);
        m_indexes.Reserve(indexes);
    }
    void AddPrimaryKeyAssociation(IOrmObjectAssociation* pAssociation);

    const char* GetObjectType() const { return m_type; }
    IOrmObjectPrimaryKey& GetPrimaryKey() { return *m_pPrimaryKey; }
    const IOrmObjectPrimaryKey& GetPrimaryKey() const { return *m_pPrimaryKey; }
    PropertyList& GetPropertyList() { return m_properties; }
    const PropertyList& GetPropertyList() const { return m_properties; }
    AssociationList& GetAssociationList() { return m_associations; }
    const AssociationList& GetAssociationList() const { return m_associations; }
    IndexList& GetIndexList() { return m_indexes; }
    const IndexList& GetIndexList() const { return m_indexes; }
    const std::vector<IOrmObjectAssociation*>& GetPrimaryKeyAssociations() const
    {
        return m_keyAssociations;
    }
    IOrmObject* GetOwner() const { return m_pOwner; }

    IOrmIdentityMap* GetOwnerIdentityMap() const { return m_pOwnerIdentityMap; }
    void SetOwnerIdentityMap(IOrmIdentityMap* pMap) { m_pOwnerIdentityMap = pMap; }
    IOrmEntityManager* GetOwnerEntityManager() const { return m_pOwnerEntityManager; }
    void SetOwnerEntityManager(IOrmEntityManager* pManager) { m_pOwnerEntityManager = pManager; }

    // Part 0 the key, 1 the properties, 2 the associations, 3 all; other parts do nothing.
    void AcceptChanges(int part);
    bool IsModified(int part) const;
    // After a committed delete: key null, every non-null value modified, so that the object can
    // be inserted again as new.
    void ResetAfterDelete();
    // The identity-map key from the current values (flag set) or the original values.
    String::CSmartString<wchar_t> GetIdentityKey(bool bCurrent) const;
    // The same key as a plain text, for the identity map's own copy.
    std::wstring GetIdentityKeyText(bool bCurrent) const;

private:
    const char* m_type = nullptr;
    IOrmObjectPrimaryKey* m_pPrimaryKey;
    PropertyList m_properties;
    AssociationList m_associations;
    IndexList m_indexes;
    PrimaryKey0<void> m_defaultKey;
    std::vector<IOrmObjectAssociation*> m_keyAssociations;
    IOrmIdentityMap* m_pOwnerIdentityMap = nullptr;
    IOrmEntityManager* m_pOwnerEntityManager = nullptr;
    IOrmObject* m_pOwner;
};

} // namespace Orm
} // namespace Quenta
