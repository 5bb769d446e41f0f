#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/nammeditemsholder.h>
#include <qnOrm/modelMap/templateHolders/singleitemholder.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModelMap;
class CEntityMap;

// One module of the model: a named group of entities.
class CModuleMap : public IModelMapObject,
                   public SingleItemHolder<CModelMap, NullParam>,
                   public NammedItemsHolder<CEntityMap, NullParam>
{
public:
    CModuleMap(CModelMap& modelMap, String::CSmartString<wchar_t> name, const char* staticType);
    ~CModuleMap() override;

    CEntityMap& AddEntity(String::CSmartString<wchar_t> name, const char* staticType);

    const CModelMap& GetModelMap() const;
    CModelMap& GetModelMap();
    const String::CSmartString<wchar_t>& GetName() const { return m_name; }
    // The module's entity maps by name; a module keeps no ordered entity list.
    const NammedItemsHolder<CEntityMap, NullParam>& GetEntities() const { return *this; }
    // Throws "Can't find item with specified name" for an unknown entity.
    const CEntityMap& GetEntityByName(const String::CSmartString<wchar_t>& name) const;

private:
    String::CSmartString<wchar_t> m_name;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
