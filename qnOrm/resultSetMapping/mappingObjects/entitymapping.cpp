/*
 * Gives an entity its block of result-column slots and writes column names into it. The
 * constructor reserves the block in the owning result-set mapping and keeps the start index;
 * AddField then turns a field's position within the entity into a slot by adding that start.
 */
#include <qnOrm/resultSetMapping/mappingObjects/entitymapping.h>

#include <qnOrm/resultSetMapping/mappingObjects/deepentitymapping.h>
#include <qnOrm/resultSetMapping/mappingObjects/resultsetmapping.h>

#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{
namespace ResultSetMapping
{

// The base is fixed here for good, so the column count of the entity must not grow afterwards, or
// its positions would run into the next block.
CEntityMapping::CEntityMapping(CResultSetMapping& mapping, const ModelMap::CEntityMap& entity,
                               String::CSmartString<wchar_t> alias)
    : m_mapping(mapping), m_entity(entity), m_alias(alias),
      m_columnBase(mapping.ReserveColumns(ColumnCountOf(entity)))
{
}

// Defined here, where CDeepEntityMapping is a complete type; the header just declares it.
CEntityMapping::~CEntityMapping() = default;

unsigned int CEntityMapping::ColumnCountOf(const ModelMap::CEntityMap& entity)
{
    return entity.GetPrimaryKeyCount() + entity.GetDataFieldList().GetCount() +
           entity.GetAssociationFieldCount();
}

unsigned int CEntityMapping::GetColumnCount() const
{
    return ColumnCountOf(m_entity);
}

void CEntityMapping::AddField(String::CSmartString<wchar_t> columnName,
                              const ModelMap::CFieldMap& field)
{
    if (&field.GetOwnerEntity() != &m_entity) {
        QN_THROW(MakeOrmException(
            L"Owning mishmash",
            L"Field [%ts] owned by entity [%ts] isn't field for entity [%ts] with type [%ts]",
            field.GetName().c_str(), field.GetOwnerEntity().GetName().c_str(), m_alias.c_str(),
            m_entity.GetName().c_str()));
    }
    // Naming a slot again replaces its earlier name.
    m_mapping.SetReservedColumnName(m_columnBase + field.GetColumnPosition(), columnName);
    // One result column feeds the key and every foreign key that shares its column.
    if (field.IsAssociationField() && field.IsPrimaryKey()) {
        // With base 10, a key at position 0 and a paired foreign key at position 5, the name goes
        // to slots 10 and 15.
        for (const ModelMap::CAssociationFieldMap* pPair : field.GetAssociationPairs())
            m_mapping.SetReservedColumnName(
                m_columnBase + static_cast<unsigned int>(pPair->GetColumnPosition()), columnName);
    }
}

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
