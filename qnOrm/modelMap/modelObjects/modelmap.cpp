#include <qnOrm/modelMap/modelObjects/modelmap.h>

#include <qnOrm/modelMap/modelObjects/modulemap.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

CModelMap::CModelMap() : IModelMapObject(nullptr) {}

CModelMap::~CModelMap()
{
    // References first, then the elements themselves, each once, in key order.
    ListItemsHolder<CEntityMap, NullParam>::Clear();
    NammedItemsHolder<CModuleMap, NullParam>::Clear();
    GlobalItemsHolder::Clear();
}

CModuleMap& CModelMap::AddModule(String::CSmartString<wchar_t> name, const char* staticType)
{
    CModuleMap& module = CreateItem<CModuleMap>(enmObjectTypeModule, name, *this, name, staticType);
    NammedItemsHolder<CModuleMap, NullParam>::Add(module);
    return module;
}

const CModuleMap& CModelMap::GetModuleByName(const String::CSmartString<wchar_t>& name) const
{
    return NammedItemsHolder<CModuleMap, NullParam>::GetByKey(name);
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
