/*
 * Ties an association to the entity mapping of the association's owner entity and refuses any
 * other pairing on construction. It holds its three arguments by reference, so they must outlive
 * it.
 */
#include <qnOrm/resultSetMapping/mappingObjects/deepentitymapping.h>

#include <qnOrm/resultSetMapping/mappingObjects/entitymapping.h>

#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{
namespace ResultSetMapping
{

CDeepEntityMapping::CDeepEntityMapping(CResultSetMapping& mapping,
                                       const ModelMap::CAssociationMap& association,
                                       CEntityMapping& owner)
    : m_mapping(mapping), m_owner(owner), m_association(association)
{
    // Entities are compared by address, not by name, so both sides must refer to the same
    // CEntityMap object. An equally named entity map elsewhere in memory is refused.
    if (&owner.GetEntityMap() != &association.GetOwnerEntity()) {
        QN_THROW(MakeOrmException(
            L"Invalid deep map usage",
            L"Can't use entity association from [%ts] to [%ts] with entity [%ts] with alias [%ts]",
            association.GetInverseEntity().GetName().c_str(),
            association.GetOwnerEntity().GetName().c_str(), owner.GetEntityMap().GetName().c_str(),
            owner.GetAlias().c_str()));
    }
}

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
