#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/globalHolder/globalitemsholder.h>
#include <qnOrm/modelMap/templateHolders/listitemsholder.h>
#include <qnOrm/modelMap/templateHolders/nammeditemsholder.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModuleMap;
class CEntityMap;

// The ORM's catalogue of metadata: modules, their entities and everything those describe.
// Filled once by the model schema, read-only afterwards; owns every element through its global
// items.
class CModelMap : public IModelMapObject,
                  public GlobalItemsHolder,
                  public NammedItemsHolder<CModuleMap, NullParam>,
                  public ListItemsHolder<CEntityMap, NullParam>
{
public:
    CModelMap();
    ~CModelMap() override;

    CModuleMap& AddModule(String::CSmartString<wchar_t> name, const char* staticType);

    const GlobalItemsHolder& GetGlobalItems() const { return *this; }
    GlobalItemsHolder& GetGlobalItems() { return *this; }
    // The module maps by name.
    const NammedItemsHolder<CModuleMap, NullParam>& GetModules() const { return *this; }
    // Every entity map of every module in registration order.
    const ListItemsHolder<CEntityMap, NullParam>& GetEntities() const { return *this; }
    ListItemsHolder<CEntityMap, NullParam>& GetEntities() { return *this; }

    // Throws "Can't find item with specified name" for an unknown module.
    const CModuleMap& GetModuleByName(const String::CSmartString<wchar_t>& name) const;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
