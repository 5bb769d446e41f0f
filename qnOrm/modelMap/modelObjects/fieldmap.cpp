#include <qnOrm/modelMap/modelObjects/fieldmap.h>

#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

CFieldMap::CFieldMap(CEntityMap& entity, String::CSmartString<wchar_t> name,
                     String::CSmartString<wchar_t> dataType, int size, bool bAllowsNull,
                     String::CSmartString<wchar_t> defaultValue, const char* staticType)
    : IModelMapObject(staticType), m_name(name),
      m_columnPosition(entity.GetFieldNames().GetCount()),
      m_dataPosition(entity.GetDataFieldList().GetCount()), m_dataType(dataType), m_size(size),
      m_bAllowsNull(bAllowsNull), m_defaultValue(defaultValue)
{
    SingleItemHolder<CEntityMap, NullParam>::SetItem(entity);
}

CFieldMap::~CFieldMap() = default;

const CEntityMap& CFieldMap::GetOwnerEntity() const
{
    return SingleItemHolder<CEntityMap, NullParam>::GetItem();
}

const CModelMap& CFieldMap::GetModelMap() const
{
    return GetOwnerEntity().GetModelMap();
}

bool CFieldMap::IsPrimaryKey() const
{
    return GetOwnerEntity().GetPrimaryKeyNames().HasKey(m_name);
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
