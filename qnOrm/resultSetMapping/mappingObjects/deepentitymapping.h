#pragma once

#include <qnOrm/resultSetMapping/mappingObjects/iresultsetmappingobject.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{
class CAssociationMap;
} // namespace ModelMap

namespace ResultSetMapping
{

class CEntityMapping;
class CResultSetMapping;

// An association whose inverse side the mapper fills for the objects of an entity mapping,
// without a join; it reserves no columns.
class CDeepEntityMapping : public IResultSetMappingObject
{
public:
    // Throws "Invalid deep map usage" unless the mapping's entity holds the foreign key.
    CDeepEntityMapping(CResultSetMapping& mapping, const ModelMap::CAssociationMap& association,
                       CEntityMapping& owner);

    CResultSetMapping& GetResultSetMapping() const { return m_mapping; }
    CEntityMapping& GetEntityMapping() const { return m_owner; }
    const ModelMap::CAssociationMap& GetAssociation() const { return m_association; }

private:
    CResultSetMapping& m_mapping;
    CEntityMapping& m_owner;
    const ModelMap::CAssociationMap& m_association;
};

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
