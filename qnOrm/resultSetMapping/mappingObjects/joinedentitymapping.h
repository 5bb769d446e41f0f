#pragma once

#include <qnOrm/resultSetMapping/mappingObjects/entitymapping.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{
class CAssociationAliasMap;
} // namespace ModelMap

namespace ResultSetMapping
{

// The objects of an entity joined to a parent mapping through an association alias.
class CJoinedEntityMapping : public CEntityMapping
{
public:
    // Reserves the block of the alias's target entity and marks the join's foreign-key slots
    // "@joined".
    CJoinedEntityMapping(CResultSetMapping& mapping, const ModelMap::CAssociationAliasMap& alias,
                         String::CSmartString<wchar_t> tableAlias, CEntityMapping& parent);

    CEntityMapping& GetParentMapping() const { return m_parent; }
    const ModelMap::CAssociationAliasMap& GetAssociationAlias() const { return m_alias; }

    static constexpr const wchar_t* kJoinedMark = L"@joined";

private:
    void MarkJoinedColumns();

    CEntityMapping& m_parent;
    const ModelMap::CAssociationAliasMap& m_alias;
};

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
