/*
 * Adds to an entity mapping its parent and the association alias that joins them. The base
 * constructor reserves the columns first, then the foreign-key slots of the join are marked and
 * the index is taken.
 */
#include <qnOrm/resultSetMapping/mappingObjects/joinedentitymapping.h>

#include <qnOrm/resultSetMapping/mappingObjects/resultsetmapping.h>

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>

namespace Quenta
{
namespace Orm
{
namespace ResultSetMapping
{

CJoinedEntityMapping::CJoinedEntityMapping(CResultSetMapping& mapping,
                                           const ModelMap::CAssociationAliasMap& alias,
                                           String::CSmartString<wchar_t> tableAlias,
                                           CEntityMapping& parent)
    : CEntityMapping(mapping, alias.GetEntity(), tableAlias), m_parent(parent), m_alias(alias)
{
    // Needs the column base set by the base constructor.
    MarkJoinedColumns();
    // The new alias is not registered yet: with just the root present the count is 1, so the first
    // join gets 1 and the root keeps 0.
    SetMappingIndex(mapping.GetAliasCount());
}

void CJoinedEntityMapping::MarkJoinedColumns()
{
    // The foreign key lies with the owner entity: the joined one for an inverse alias, the
    // parent for an owner alias.
    const unsigned int base =
        m_alias.IsOwnerDirection() ? GetColumnBase() : m_parent.GetColumnBase();
    // With parent base 0, joined base 6 and pair position 4, the mark goes to slot 10 when
    // IsOwnerDirection is true, otherwise to slot 4.
    for (const ModelMap::CAssociationFieldMap* pPair : m_alias.GetAssociation().GetFields())
        GetResultSetMapping().SetReservedColumnName(
            base + static_cast<unsigned int>(pPair->GetColumnPosition()),
            String::CSmartString<wchar_t>(kJoinedMark));
}

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
