#include <qnOrm/modelMap/modelObjects/modulemap.h>

#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

CModuleMap::CModuleMap(CModelMap& modelMap, String::CSmartString<wchar_t> name,
                       const char* staticType)
    : IModelMapObject(staticType), m_name(name)
{
    SingleItemHolder<CModelMap, NullParam>::SetItem(modelMap);
}

CModuleMap::~CModuleMap() = default;

const CModelMap& CModuleMap::GetModelMap() const
{
    return SingleItemHolder<CModelMap, NullParam>::GetItem();
}

CModelMap& CModuleMap::GetModelMap()
{
    return SingleItemHolder<CModelMap, NullParam>::GetItem();
}

CEntityMap& CModuleMap::AddEntity(String::CSmartString<wchar_t> name, const char* staticType)
{
    CModelMap& modelMap = GetModelMap();
    CEntityMap& entity =
        modelMap.CreateItem<CEntityMap>(enmObjectTypeEntity, name, *this, name, staticType);
    NammedItemsHolder<CEntityMap, NullParam>::Add(entity);
    modelMap.GetEntities().Insert(entity);
    return entity;
}

const CEntityMap& CModuleMap::GetEntityByName(const String::CSmartString<wchar_t>& name) const
{
    return NammedItemsHolder<CEntityMap, NullParam>::GetByKey(name);
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
