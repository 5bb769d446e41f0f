/*
 * Holds the mapping of one entity: its columns, indexes and associations, each filed under its
 * name and, except for indexes, also in ordered lists. The Add methods create an item through the
 * model map first and file it afterwards, because new items read their positions from the current
 * counts. Keys, data columns and association columns are filed apart, and the counts of these
 * groups give the column positions that associations compute. Keys and data columns should be
 * registered before the associations that reuse them.
 */
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>

#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/modelMap/modelObjects/modulemap.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

typedef String::CSmartString<wchar_t> WString;

CEntityMap::CEntityMap(CModuleMap& module, WString name, const char* staticType)
    : IModelMapObject(staticType), m_name(name)
{
    SingleItemHolder<CModuleMap, NullParam>::SetItem(module);
}

CEntityMap::~CEntityMap() = default;

const CModuleMap& CEntityMap::GetModule() const
{
    return SingleItemHolder<CModuleMap, NullParam>::GetItem();
}

CModuleMap& CEntityMap::GetModule()
{
    return SingleItemHolder<CModuleMap, NullParam>::GetItem();
}

const CModelMap& CEntityMap::GetModelMap() const
{
    return GetModule().GetModelMap();
}

CModelMap& CEntityMap::GetModelMap()
{
    return GetModule().GetModelMap();
}

CFieldMap& CEntityMap::CreateField(WString name, WString dataType, int size, bool bAllowsNull,
                                   WString defaultValue, const char* staticType)
{
    // The column takes its positions from the counts before it is filed anywhere.
    return GetModelMap().CreateItem<CFieldMap>(enmObjectTypeEntity, name, *this, name, dataType,
                                               size, bAllowsNull, defaultValue, staticType);
}

// A key column joins the key and general collections but not the data ones, so it does not raise
// GetPropertyBaseIndex. No check is made for a column of the same name.
CFieldMap& CEntityMap::AddPrimaryKeyField(WString name, WString dataType, int size,
                                          bool bAllowsNull, bool bAutoIncrement,
                                          const char* staticType)
{
    CFieldMap& field = CreateField(name, dataType, size, bAllowsNull,
                                   WString(static_cast<const wchar_t*>(nullptr)), staticType);
    PrimaryKeyNames::Add(field);
    field.SetAutoIncrement(bAutoIncrement);
    FieldNames::Add(field);
    FieldList::Insert(field);
    PrimaryKeyList::Insert(field);
    return field;
}

// Only columns added here enter DataFieldList, whose count places the association columns behind
// the data columns.
CFieldMap& CEntityMap::AddField(WString name, WString dataType, int size, bool bAllowsNull,
                                WString defaultValue, const char* staticType)
{
    CFieldMap& field = CreateField(name, dataType, size, bAllowsNull, defaultValue, staticType);
    DataFieldNames::Add(field);
    FieldNames::Add(field);
    FieldList::Insert(field);
    DataFieldList::Insert(field);
    return field;
}

// Finds or creates a foreign-key column. A name already known, such as a key that is also a
// foreign key, yields the existing column, and the type, size, null and default arguments are
// ignored. A new column stays out of the key and data lists, so it shifts neither of their counts.
CFieldMap& CEntityMap::AddAssociationField(WString name, WString dataType, int size,
                                           bool bAllowsNull, WString defaultValue,
                                           const char* staticType)
{
    const FieldNames& names = *this;
    if (names.HasKey(name)) {
        CFieldMap& existing = names.GetByKey(name);
        AssociationFieldNames::Add(existing);
        return existing;
    }
    CFieldMap& field = CreateField(name, dataType, size, bAllowsNull, defaultValue, staticType);
    AssociationFieldNames::Add(field);
    FieldNames::Add(field);
    FieldList::Insert(field);
    return field;
}

// The destination must not be null. The association is created before it is filed, since its
// constructor sums the pairs of the associations already owned: after two with 1 and 2 pairs, the
// new one starts at offset 3.
CAssociationMap& CEntityMap::AddAssociation(CEntityMap* pDestination, WString name, int optional)
{
    CAssociationMap& association = GetModelMap().CreateItem<CAssociationMap>(
        enmObjectTypeAssociation, name, *this, *pDestination, name, optional);
    OwnerAssociationNames::Add(association);
    OwnerAssociationList::Insert(association);
    pDestination->InverseAssociationNames::Add(association);
    pDestination->InverseAssociationList::Insert(association);
    // A self-reference has just been filed on both sides of this same entity.
    if (pDestination == this)
        m_bSelfReferencing = true;
    return association;
}

CIndexMap& CEntityMap::AddIndex(WString name, bool bUnique, const char* staticType)
{
    CIndexMap& index = GetModelMap().CreateItem<CIndexMap>(enmObjectTypeIndex, name, *this, name,
                                                           bUnique, staticType);
    IndexNames::Add(index);
    return index;
}

const CFieldMap& CEntityMap::GetFieldByName(const WString& name) const
{
    return FieldNames::GetByKey(name);
}

// Positions count from 0: with two keys, 0 and 1 are accepted, while -1 and 2 throw. The negative
// test comes first because the cast would turn -1 into a huge unsigned value.
const CFieldMap& CEntityMap::GetPrimaryKey(int n) const
{
    const PrimaryKeyList& keys = *this;
    if (n < 0 || static_cast<unsigned int>(n) >= keys.GetCount()) {
        QN_THROW(MakeOrmException(L"Invalid PK index",
                                  L"Entity [%ts] has only %d PKs, requested was: %d",
                                  m_name.c_str(), static_cast<int>(keys.GetCount()), n));
    }
    return keys.GetByPosition(static_cast<unsigned int>(n));
}

const CIndexMap& CEntityMap::GetIndexByName(const WString& name) const
{
    return IndexNames::GetByKey(name);
}

const CAssociationMap& CEntityMap::GetOwnerAssociationByName(const WString& name) const
{
    return OwnerAssociationNames::GetByKey(name);
}

const CAssociationMap& CEntityMap::GetInverseAssociationByName(const WString& name) const
{
    return InverseAssociationNames::GetByKey(name);
}

// An owned association wins over an inverse one of the same name. A name found on neither side is
// left to the inverse lookup to handle.
const CAssociationMap& CEntityMap::GetAssociationByName(const WString& name) const
{
    const OwnerAssociationNames& owned = *this;
    if (owned.HasKey(name))
        return owned.GetByKey(name);
    return GetInverseAssociationByName(name);
}

// Entities are compared by address, so the destination must be the very object registered in the
// model. Owned associations are searched first; if several lead to the same entity, the first
// listed is returned, and the others can be reached by name.
const CAssociationMap&
CEntityMap::GetFirstAssociationByDestination(const CEntityMap& destination) const
{
    for (const CAssociationMap* pAssociation : GetOwnerAssociationList()) {
        if (&pAssociation->GetInverseEntity() == &destination)
            return *pAssociation;
    }
    for (const CAssociationMap* pAssociation : GetInverseAssociationList()) {
        if (&pAssociation->GetOwnerEntity() == &destination)
            return *pAssociation;
    }
    QN_THROW(MakeOrmException(
        nullptr, L"Association from entity [%ts] to specified destination [%ts] doesn't exists.",
        m_name.c_str(), destination.GetName().c_str()));
}

unsigned int CEntityMap::GetFieldCount() const
{
    return FieldNames::GetCount();
}

unsigned int CEntityMap::GetPrimaryKeyCount() const
{
    return PrimaryKeyNames::GetCount();
}

unsigned int CEntityMap::GetAssociationFieldCount() const
{
    return AssociationFieldNames::GetCount();
}

// The number of data columns, without keys or columns created for associations; added to the key
// count, it gives the position where association columns begin.
unsigned int CEntityMap::GetPropertyBaseIndex() const
{
    return DataFieldList::GetCount();
}

bool CEntityMap::HasAutoIncrementPrimaryKey() const
{
    for (const CFieldMap* pField : GetPrimaryKeyList()) {
        if (pField->IsAutoIncrement())
            return true;
    }
    return false;
}

// Counts pairs, not distinct columns: a column used by two associations adds 1 for each, since
// each pair has its own result position.
int CEntityMap::GetAssociationColumnBase() const
{
    int base = 0;
    for (const CAssociationMap* pAssociation : GetOwnerAssociationList())
        base += static_cast<int>(pAssociation->GetFieldCount());
    return base;
}

// Appends one entry per result column of the chosen part: 0 keys, 1 data columns, 2 association
// pairs, 3 all of them in that order. Existing entries are kept, and another part value appends
// nothing. Take keys A (also a foreign key) and B, one data column, and an association with pairs
// on A and a new column C: part 3 appends -1, -2, -2, A's column position, -2.
bool CEntityMap::CollectKeyColumnSources(std::vector<long>& sources, int part) const
{
    // Without a key column that is also a foreign key, the list stays untouched and the result is
    // still true, so callers must look at the list itself.
    if (!IsPrimaryKeyAssociated())
        return true;
    if (part == 0 || part == 3) {
        // -1 marks a key column that an association uses too; its position is given with the pair,
        // not here.
        for (const CFieldMap* pField : GetPrimaryKeyList())
            sources.push_back(pField->IsAssociationField() ? -1 : -2);
    }
    if (part == 1 || part == 3) {
        for (unsigned int i = 0; i < GetDataFieldList().GetCount(); ++i)
            sources.push_back(-2);
    }
    if (part == 2 || part == 3) {
        for (const CAssociationMap* pAssociation : GetOwnerAssociationList()) {
            for (const CAssociationFieldMap* pPair : pAssociation->GetFields()) {
                const CFieldMap& owner = pPair->GetOwnerField();
                // A pair on a key column points back to that column's position; a pair on an
                // ordinary column gets -2.
                sources.push_back(
                    owner.IsPrimaryKey() ? static_cast<long>(owner.GetColumnPosition()) : -2);
            }
        }
    }
    return true;
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
