#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/listitemsholder.h>
#include <qnOrm/modelMap/templateHolders/nammeditemsholder.h>
#include <qnOrm/modelMap/templateHolders/singleitemholder.h>

#include <qnCore/qnString/smartstring.h>

#include <vector>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModelMap;
class CModuleMap;
class CFieldMap;
class CAssociationMap;
class CIndexMap;

// One entity (table) of the model: its columns by kind, the associations it owns and those
// that point at it, and its unique keys. Lists keep registration order; name maps keep the
// entry registered last under a name.
class CEntityMap : public IModelMapObject,
                   public SingleItemHolder<CModuleMap, NullParam>,
                   public ListItemsHolder<CFieldMap, AllFields>,
                   public ListItemsHolder<CFieldMap, PrimaryKey>,
                   public ListItemsHolder<CFieldMap, DataField>,
                   public ListItemsHolder<CAssociationMap, AssociationOwner>,
                   public ListItemsHolder<CAssociationMap, AssociationInverse>,
                   public NammedItemsHolder<CFieldMap, AllFields>,
                   public NammedItemsHolder<CFieldMap, PrimaryKey>,
                   public NammedItemsHolder<CFieldMap, DataField>,
                   public NammedItemsHolder<CFieldMap, AssociationField>,
                   public NammedItemsHolder<CIndexMap, NullParam>,
                   public NammedItemsHolder<CAssociationMap, AssociationOwner>,
                   public NammedItemsHolder<CAssociationMap, AssociationInverse>
{
public:
    typedef ListItemsHolder<CFieldMap, AllFields> FieldList;
    typedef ListItemsHolder<CFieldMap, PrimaryKey> PrimaryKeyList;
    typedef ListItemsHolder<CFieldMap, DataField> DataFieldList;
    typedef ListItemsHolder<CAssociationMap, AssociationOwner> OwnerAssociationList;
    typedef ListItemsHolder<CAssociationMap, AssociationInverse> InverseAssociationList;
    typedef NammedItemsHolder<CFieldMap, AllFields> FieldNames;
    typedef NammedItemsHolder<CFieldMap, PrimaryKey> PrimaryKeyNames;
    typedef NammedItemsHolder<CFieldMap, DataField> DataFieldNames;
    typedef NammedItemsHolder<CFieldMap, AssociationField> AssociationFieldNames;
    typedef NammedItemsHolder<CIndexMap, NullParam> IndexNames;
    typedef NammedItemsHolder<CAssociationMap, AssociationOwner> OwnerAssociationNames;
    typedef NammedItemsHolder<CAssociationMap, AssociationInverse> InverseAssociationNames;

    CEntityMap(CModuleMap& module, String::CSmartString<wchar_t> name, const char* staticType);
    ~CEntityMap() override;

    // Registration, in the schema's order: keys, data columns, then associations and indexes.
    CFieldMap& AddPrimaryKeyField(String::CSmartString<wchar_t> name,
                                  String::CSmartString<wchar_t> dataType, int size,
                                  bool bAllowsNull, bool bAutoIncrement, const char* staticType);
    CFieldMap& AddField(String::CSmartString<wchar_t> name, String::CSmartString<wchar_t> dataType,
                        int size, bool bAllowsNull, String::CSmartString<wchar_t> defaultValue,
                        const char* staticType);
    // The foreign-key column of that name: an existing column of the entity is reused.
    CFieldMap& AddAssociationField(String::CSmartString<wchar_t> name,
                                   String::CSmartString<wchar_t> dataType, int size,
                                   bool bAllowsNull, String::CSmartString<wchar_t> defaultValue,
                                   const char* staticType);
    CAssociationMap& AddAssociation(CEntityMap* pDestination, String::CSmartString<wchar_t> name,
                                    int optional);
    CIndexMap& AddIndex(String::CSmartString<wchar_t> name, bool bUnique, const char* staticType);

    const String::CSmartString<wchar_t>& GetName() const { return m_name; }
    const CModuleMap& GetModule() const;
    CModuleMap& GetModule();
    const CModelMap& GetModelMap() const;
    CModelMap& GetModelMap();

    // Primary-key, data and newly made association columns, in registration order.
    const FieldList& GetFieldList() const { return *this; }
    const PrimaryKeyList& GetPrimaryKeyList() const { return *this; }
    const DataFieldList& GetDataFieldList() const { return *this; }
    // The associations whose foreign key this entity holds.
    const OwnerAssociationList& GetOwnerAssociationList() const { return *this; }
    // The associations that point at this entity.
    const InverseAssociationList& GetInverseAssociationList() const { return *this; }
    const FieldNames& GetFieldNames() const { return *this; }
    const PrimaryKeyNames& GetPrimaryKeyNames() const { return *this; }
    const DataFieldNames& GetDataFieldNames() const { return *this; }
    const AssociationFieldNames& GetAssociationFieldNames() const { return *this; }
    const IndexNames& GetIndexNames() const { return *this; }
    const OwnerAssociationNames& GetOwnerAssociationNames() const { return *this; }
    const InverseAssociationNames& GetInverseAssociationNames() const { return *this; }

    // Name lookups throw "Can't find item with specified name".
    const CFieldMap& GetFieldByName(const String::CSmartString<wchar_t>& name) const;
    // The n-th key column from 0; throws "Invalid PK index" past the last one.
    const CFieldMap& GetPrimaryKey(int n) const;
    const CIndexMap& GetIndexByName(const String::CSmartString<wchar_t>& name) const;
    const CAssociationMap&
    GetOwnerAssociationByName(const String::CSmartString<wchar_t>& name) const;
    const CAssociationMap&
    GetInverseAssociationByName(const String::CSmartString<wchar_t>& name) const;
    // The owned association of that name if there is one, else the inverse one.
    const CAssociationMap& GetAssociationByName(const String::CSmartString<wchar_t>& name) const;
    // An owned association to the destination first, else an inverse one from it; throws
    // when the two entities are not associated.
    const CAssociationMap& GetFirstAssociationByDestination(const CEntityMap& destination) const;

    unsigned int GetFieldCount() const;
    unsigned int GetPrimaryKeyCount() const;
    unsigned int GetAssociationFieldCount() const;
    // The number of data columns: where result columns of the association block begin after
    // the keys are counted.
    unsigned int GetPropertyBaseIndex() const;

    // A primary-key column is also a foreign-key column.
    bool IsPrimaryKeyAssociated() const { return m_bPrimaryKeyAssociated; }
    bool IsSelfReferencing() const { return m_bSelfReferencing; }
    bool HasAutoIncrementPrimaryKey() const;

    // The column pairs of all owned associations.
    int GetAssociationColumnBase() const;
    // Appends, for part 0 (keys), 1 (data), 2 (association columns) or 3 (all three), where
    // each column's key value comes from: -1 an association, -2 no key source, n >= 0 the key
    // column an association column fills. Appends nothing unless a key column is associated.
    bool CollectKeyColumnSources(std::vector<long>& sources, int part) const;

private:
    friend class CAssociationMap;

    CFieldMap& CreateField(String::CSmartString<wchar_t> name,
                           String::CSmartString<wchar_t> dataType, int size, bool bAllowsNull,
                           String::CSmartString<wchar_t> defaultValue, const char* staticType);
    void SetPrimaryKeyAssociated() { m_bPrimaryKeyAssociated = true; }

    String::CSmartString<wchar_t> m_name;
    bool m_bPrimaryKeyAssociated = false;
    bool m_bSelfReferencing = false;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
