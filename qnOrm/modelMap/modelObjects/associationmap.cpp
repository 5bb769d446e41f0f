/*
 * Builds a foreign-key relation between two entities and answers where its key columns stand in
 * the owner's results. The owner entity creates the association, then aliases and column pairs are
 * added to it; new objects are made through the owner's model map. Adding a pair also reaches back
 * into the owner entity, which creates or reuses the column and may be marked as having a key that
 * is also a foreign key.
 */
#include <qnOrm/modelMap/modelObjects/associationmap.h>

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

typedef String::CSmartString<wchar_t> WString;
typedef SingleItemHolder<CEntityMap, AssociationOwner> OwnerEntityHolder;
typedef SingleItemHolder<CEntityMap, AssociationInverse> InverseEntityHolder;
// The tag names the entity the alias leads to, not the one that carries it, so tag and typedef
// name are crossed.
typedef SingleItemHolder<CAssociationAliasMap, AssociationOwner> InverseAliasHolder;
typedef SingleItemHolder<CAssociationAliasMap, AssociationInverse> OwnerAliasHolder;

// The column base is fixed here from the pairs the owner's earlier associations hold at this
// moment. Add all pairs of one association before creating the next on the same owner, or their
// positions overlap.
CAssociationMap::CAssociationMap(CEntityMap& owner, CEntityMap& inverse, WString name, int optional)
    : IModelMapObject(nullptr), bOptional(optional), m_columnBase(owner.GetAssociationColumnBase()),
      m_name(name)
{
    OwnerEntityHolder::SetItem(owner);
    InverseEntityHolder::SetItem(inverse);
}

CAssociationMap::~CAssociationMap() = default;

CEntityMap& CAssociationMap::MutableOwnerEntity() const
{
    return OwnerEntityHolder::GetItem();
}

CAssociationAliasMap& CAssociationMap::AddInverseAlias(WString name, const char* tag)
{
    CEntityMap& owner = MutableOwnerEntity();
    // The name is passed twice: once to the model map's CreateItem and once, after the association
    // and target, to the alias constructor.
    CAssociationAliasMap& alias = owner.GetModelMap().CreateItem<CAssociationAliasMap>(
        enmObjectTypeAssociationAlias, name, *this, owner, name, true, tag);
    InverseAliasHolder::SetItem(alias);
    return alias;
}

CAssociationAliasMap& CAssociationMap::AddOwnerAlias(WString name, const char* tag)
{
    CEntityMap& inverse = InverseEntityHolder::GetItem();
    CAssociationAliasMap& alias =
        MutableOwnerEntity().GetModelMap().CreateItem<CAssociationAliasMap>(
            enmObjectTypeAssociationAlias, name, *this, inverse, name, false, tag);
    OwnerAliasHolder::SetItem(alias);
    return alias;
}

// Type and size are copied from the referenced column so that both sides of the key match. They
// and the nullability count only for a new column: when the owner already has one of this name, it
// is reused as it is.
CAssociationFieldMap& CAssociationMap::AddField(WString name, const CFieldMap& inverseColumn,
                                                const char* tag)
{
    CEntityMap& owner = MutableOwnerEntity();
    // Whatever the inverse column allows: only an optional reference may be absent.
    const bool bAllowsNull = bOptional == 1;
    CFieldMap& column =
        owner.AddAssociationField(name, inverseColumn.GetDataType(), inverseColumn.GetSize(),
                                  bAllowsNull, WString(static_cast<const wchar_t*>(nullptr)), tag);
    // True only for a reused column, one registered as a key before the association.
    // CollectKeyColumnSources reports nothing until this mark is set.
    if (column.IsPrimaryKey())
        owner.SetPrimaryKeyAssociated();
    CAssociationFieldMap& pair = owner.GetModelMap().CreateItem<CAssociationFieldMap>(
        enmObjectTypeAssociationField, WString(static_cast<const wchar_t*>(nullptr)), *this, column,
        inverseColumn);
    // Comes after the creation, because the pair reads the list's count as its index.
    FieldPairList::Insert(pair);
    return pair;
}

const CEntityMap& CAssociationMap::GetOwnerEntity() const
{
    return OwnerEntityHolder::GetItem();
}

const CEntityMap& CAssociationMap::GetInverseEntity() const
{
    return InverseEntityHolder::GetItem();
}

const CAssociationAliasMap& CAssociationMap::GetOwnerAlias() const
{
    return OwnerAliasHolder::GetItem();
}

const CAssociationAliasMap& CAssociationMap::GetInverseAlias() const
{
    return InverseAliasHolder::GetItem();
}

bool CAssociationMap::HasOwnerAlias() const
{
    return OwnerAliasHolder::HasItem();
}

bool CAssociationMap::HasInverseAlias() const
{
    return InverseAliasHolder::HasItem();
}

// Result columns run keys, then data columns, then association pairs. With 2 keys, 5 data columns
// and 1 pair in earlier associations, this gives 2 + 5 + 1 = 8. The first two counts are read at
// call time, so the answer holds once the owner's keys and data columns are all registered.
int CAssociationMap::GetColumnBase() const
{
    const CEntityMap& owner = GetOwnerEntity();
    return static_cast<int>(owner.GetPrimaryKeyCount() + owner.GetPropertyBaseIndex()) +
           m_columnBase;
}

const CModelMap& CAssociationMap::GetModelMap() const
{
    return GetOwnerEntity().GetModelMap();
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
