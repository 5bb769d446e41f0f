#pragma once

#include <qnOrm/resultSetMapping/mappingObjects/entitymapping.h>
#include <qnOrm/resultSetMapping/mappingObjects/joinedentitymapping.h>

#include <map>
#include <memory>
#include <vector>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{
class CAssociationAliasMap;
class CAssociationMap;
} // namespace ModelMap

namespace ResultSetMapping
{

class CDeepEntityMapping;

// Which result column fills which field of which entity of a query: a root entity mapping,
// joined mappings and the ReservationVector, one named slot per result column to read.
class CResultSetMapping : public IResultSetMappingObject
{
public:
    typedef Quenta::Containers::ListHolder<CJoinedEntityMapping,
                                           Quenta::Containers::DuplicateAllocator>
        TJoinedList;
    typedef std::vector<String::CSmartString<wchar_t>> TReservationVector;

    CResultSetMapping();
    ~CResultSetMapping() override;

    // Throws "Can't set more than one root entity" when there is one.
    CEntityMapping& SetRootEntity(const ModelMap::CEntityMap& entity,
                                  String::CSmartString<wchar_t> alias);
    // The alias and the parent are checked before anything is reserved.
    CJoinedEntityMapping& AddJoinedEntity(const ModelMap::CAssociationAliasMap& aliasMap,
                                          String::CSmartString<wchar_t> alias,
                                          String::CSmartString<wchar_t> parentAlias);
    CDeepEntityMapping& AddDeepEntity(String::CSmartString<wchar_t> alias,
                                      const ModelMap::CAssociationMap& association);
    void AddField(String::CSmartString<wchar_t> alias, String::CSmartString<wchar_t> columnName,
                  const ModelMap::CFieldMap& field);
    // Throws "Unknown entity alias".
    CEntityMapping& GetEntityMappingByAlias(const String::CSmartString<wchar_t>& alias) const;
    bool HasEntityAlias(const String::CSmartString<wchar_t>& alias) const;
    bool HasRootEntity() const { return m_pRoot != nullptr; }
    CEntityMapping& GetRootEntity() const;
    const TJoinedList& GetJoinedEntities() const { return m_joined; }

    unsigned int ReserveColumns(unsigned int count);
    // A slot past the end changes nothing.
    void SetReservedColumnName(unsigned int slot, String::CSmartString<wchar_t> name);
    const TReservationVector& GetReservationVector() const { return m_reservation; }
    bool IsReservationVectorComplete() const;
    bool CheckReservationIntegrity() const { return IsReservationVectorComplete(); }
    unsigned int GetAliasCount() const { return static_cast<unsigned int>(m_aliases.size()); }

private:
    TJoinedList m_joined;
    std::unique_ptr<CEntityMapping> m_pRoot;
    std::map<String::CSmartString<wchar_t>, CEntityMapping*> m_aliases;
    TReservationVector m_reservation;
};

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
