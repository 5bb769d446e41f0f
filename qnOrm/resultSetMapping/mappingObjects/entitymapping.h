#pragma once

#include <qnOrm/resultSetMapping/mappingObjects/iresultsetmappingobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>
#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{
class CEntityMap;
class CFieldMap;
} // namespace ModelMap

namespace ResultSetMapping
{

class CDeepEntityMapping;
class CResultSetMapping;

// The objects of one entity in a result: a block of result columns, one slot per column of the
// entity, reserved when the mapping is made.
class CEntityMapping : public IResultSetMappingObject
{
public:
    typedef Quenta::Containers::ListHolder<CDeepEntityMapping,
                                           Quenta::Containers::DuplicateAllocator>
        TDeepList;

    CEntityMapping(CResultSetMapping& mapping, const ModelMap::CEntityMap& entity,
                   String::CSmartString<wchar_t> alias);
    ~CEntityMapping() override;

    // Names the field's slot with the result column; a key column that also feeds foreign
    // keys names their slots too. Throws "Owning mishmash" for a field of another entity.
    void AddField(String::CSmartString<wchar_t> columnName, const ModelMap::CFieldMap& field);

    const ModelMap::CEntityMap& GetEntityMap() const { return m_entity; }
    CResultSetMapping& GetResultSetMapping() const { return m_mapping; }
    // Key, data and foreign-key columns of the entity.
    unsigned int GetColumnCount() const;
    uint32_t GetColumnBase() const { return m_columnBase; }
    uint32_t GetMappingIndex() const { return m_mappingIndex; }
    const String::CSmartString<wchar_t>& GetAlias() const { return m_alias; }
    bool HasDeepEntities() const { return m_deep.GetCount() != 0; }
    TDeepList& GetDeepEntities() { return m_deep; }
    const TDeepList& GetDeepEntities() const { return m_deep; }

    static unsigned int ColumnCountOf(const ModelMap::CEntityMap& entity);

protected:
    void SetMappingIndex(uint32_t index) { m_mappingIndex = index; }

private:
    TDeepList m_deep;
    CResultSetMapping& m_mapping;
    const ModelMap::CEntityMap& m_entity;
    String::CSmartString<wchar_t> m_alias;
    uint32_t m_mappingIndex = 0;
    uint32_t m_columnBase;
};

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
