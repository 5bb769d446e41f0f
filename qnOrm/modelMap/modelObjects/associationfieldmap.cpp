/*
 * Links one foreign-key column to the column it refers to, and works out where the pair's value
 * stands in the owner entity's result columns.
 */
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>

#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

// The index is the count before this pair is filed, so the association must insert the pair only
// after construction: the first pair gets 0, the second 1.
CAssociationFieldMap::CAssociationFieldMap(CAssociationMap& association, CFieldMap& ownerColumn,
                                           const CFieldMap& inverseColumn)
    : IModelMapObject(nullptr), m_index(static_cast<int32_t>(association.GetFieldCount()))
{
    SingleItemHolder<CAssociationMap, NullParam>::SetItem(association);
    SingleItemHolder<CFieldMap, AssociationOwner>::SetItem(ownerColumn);
    SingleItemHolder<CFieldMap, AssociationInverse>::SetItem(inverseColumn);
    // A column shared by two associations collects a pair from each.
    ownerColumn.CFieldMap::AssociationPairList::Insert(*this);
}

CAssociationFieldMap::~CAssociationFieldMap() = default;

const CAssociationMap& CAssociationFieldMap::GetAssociation() const
{
    return SingleItemHolder<CAssociationMap, NullParam>::GetItem();
}

const CFieldMap& CAssociationFieldMap::GetOwnerField() const
{
    return SingleItemHolder<CFieldMap, AssociationOwner>::GetItem();
}

const CFieldMap& CAssociationFieldMap::GetInverseField() const
{
    return SingleItemHolder<CFieldMap, AssociationInverse>::GetItem();
}

// With a column base of 7, the second pair (index 1) stands at 8.
int CAssociationFieldMap::GetColumnPosition() const
{
    return GetAssociation().GetColumnBase() + m_index;
}

const CModelMap& CAssociationFieldMap::GetModelMap() const
{
    return GetAssociation().GetModelMap();
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
