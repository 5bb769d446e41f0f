/*
 * Assembles the mapping of a query result from a root, joined mappings and a shared vector of
 * column names. Entity mappings reserve their slots here while being constructed, and AddField
 * later names them. Joins, deep entities and fields find their target through the alias map, so
 * the root has to be set first and a parent before its joins.
 */
#include <qnOrm/resultSetMapping/mappingObjects/resultsetmapping.h>

#include <qnOrm/resultSetMapping/mappingObjects/deepentitymapping.h>

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{
namespace ResultSetMapping
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// A null name marks a slot that was reserved but not named yet.
WString NullName()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

} // namespace

CResultSetMapping::CResultSetMapping() = default;

// Joined mappings hold references to their parents, so they go before the root. Default member
// destruction would do the reverse, as m_pRoot is declared after m_joined.
CResultSetMapping::~CResultSetMapping()
{
    m_aliases.clear();
    m_joined.Clear();
    m_pRoot.reset();
}

CEntityMapping& CResultSetMapping::SetRootEntity(const ModelMap::CEntityMap& entity, WString alias)
{
    if (m_pRoot) {
        QN_THROW(MakeOrmException(L"Can't set more than one root entity",
                                  L"Result set Mapping already has root entity"));
    }
    // The constructor calls back into ReserveColumns on this object.
    m_pRoot.reset(new CEntityMapping(*this, entity, alias));
    m_aliases[alias] = m_pRoot.get();
    return *m_pRoot;
}

CJoinedEntityMapping&
CResultSetMapping::AddJoinedEntity(const ModelMap::CAssociationAliasMap& aliasMap, WString alias,
                                   WString parentAlias)
{
    // An unknown parent alias throws here, before any change.
    CEntityMapping& parent = GetEntityMappingByAlias(parentAlias);
    // Checked before the block is reserved, so that a refused join leaves no unnamed slots.
    if (HasEntityAlias(alias)) {
        QN_THROW(MakeOrmException(
            L"Can't use one alias more than once",
            L"Each entity has to have unique alias. Alias [%ts] already exists", alias.c_str()));
    }
    // The parent must be the very entity map the association alias starts from, compared by
    // address.
    if (&parent.GetEntityMap() != &aliasMap.GetSourceEntity()) {
        QN_THROW(MakeOrmException(
            L"Invalid association alias",
            L"Passed association from [%ts] to [%ts] doesn't point to entity [%ts(%ts)]",
            aliasMap.GetSourceEntity().GetName().c_str(), aliasMap.GetEntity().GetName().c_str(),
            parent.GetEntityMap().GetName().c_str(), parentAlias.c_str()));
    }
    CJoinedEntityMapping& joined =
        m_joined.AddNew<CJoinedEntityMapping>(*this, aliasMap, alias, parent);
    // Registered after construction, because the constructor derives its index from the alias
    // count. The map holds a bare pointer to an object kept in m_joined.
    m_aliases[alias] = &joined;
    return joined;
}

CDeepEntityMapping& CResultSetMapping::AddDeepEntity(WString alias,
                                                     const ModelMap::CAssociationMap& association)
{
    // The alias may name the root or a join; the new object is kept in that mapping's own list.
    CEntityMapping& owner = GetEntityMappingByAlias(alias);
    return owner.GetDeepEntities().AddNew<CDeepEntityMapping>(*this, association, owner);
}

void CResultSetMapping::AddField(WString alias, WString columnName,
                                 const ModelMap::CFieldMap& field)
{
    GetEntityMappingByAlias(alias).AddField(columnName, field);
}

CEntityMapping& CResultSetMapping::GetEntityMappingByAlias(const WString& alias) const
{
    const auto found = m_aliases.find(alias);
    if (found == m_aliases.end()) {
        QN_THROW(MakeOrmException(L"Unknown entity alias", L"Unknown entity alias [%ts]",
                                  alias.c_str()));
    }
    return *found->second;
}

bool CResultSetMapping::HasEntityAlias(const WString& alias) const
{
    return m_aliases.count(alias) != 0;
}

CEntityMapping& CResultSetMapping::GetRootEntity() const
{
    if (!m_pRoot) {
        QN_THROW(MakeOrmException(L"Can't get item from SingleHolder because is empty",
                                  L"Error getting object [%ts] from SingleHolder",
                                  L"CEntityMapping"));
    }
    return *m_pRoot;
}

unsigned int CResultSetMapping::ReserveColumns(unsigned int count)
{
    // With 6 slots present, a request for 4 returns 6 and adds slots 6 to 9. Blocks are known by
    // index, not address, so growth of the vector leaves earlier bases valid.
    const unsigned int first = static_cast<unsigned int>(m_reservation.size());
    m_reservation.insert(m_reservation.end(), count, NullName());
    return first;
}

void CResultSetMapping::SetReservedColumnName(unsigned int slot, WString name)
{
    if (slot < m_reservation.size())
        m_reservation[slot] = name;
}

bool CResultSetMapping::IsReservationVectorComplete() const
{
    // A slot marked as joined has a name and so passes; an empty vector counts as complete.
    for (const WString& name : m_reservation) {
        if (name.IsNull())
            return false;
    }
    return true;
}

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
