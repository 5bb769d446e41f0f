/*
 * Ties a navigation property to its association and target entity, and derives from these the
 * entity that carries it and the model map.
 */
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>

#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

CAssociationAliasMap::CAssociationAliasMap(CAssociationMap& association, CEntityMap& target,
                                           String::CSmartString<wchar_t> name, bool bOwnerDirection,
                                           const char* tag)
    : IModelMapObject(tag), m_name(name), m_bOwnerDirection(bOwnerDirection)
{
    // Both holder bases have a SetItem, so each call must name the holder it means.
    SingleItemHolder<CAssociationMap, NullParam>::SetItem(association);
    SingleItemHolder<CEntityMap, NullParam>::SetItem(target);
}

CAssociationAliasMap::~CAssociationAliasMap() = default;

const CAssociationMap& CAssociationAliasMap::GetAssociation() const
{
    return SingleItemHolder<CAssociationMap, NullParam>::GetItem();
}

const CEntityMap& CAssociationAliasMap::GetEntity() const
{
    return SingleItemHolder<CEntityMap, NullParam>::GetItem();
}

// Gives the end that is not the target: with Order referring to Customer, the alias to Customer
// yields Order and the alias to Order yields Customer. A self-reference falls to the last line,
// where both ends are the same entity.
const CEntityMap& CAssociationAliasMap::GetSourceEntity() const
{
    const CAssociationMap& association = GetAssociation();
    const CEntityMap& owner = association.GetOwnerEntity();
    if (&owner != &GetEntity())
        return owner;
    return association.GetInverseEntity();
}

const CModelMap& CAssociationAliasMap::GetModelMap() const
{
    return GetAssociation().GetModelMap();
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
