#pragma once

#include <qnOrm/utility/imodelstaticmap.h>

#include <map>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

// The static type map built from one model map: every module, entity, column, association
// alias and index under its tag. Keys compare by address; the elements stay the model map's.
class CModelObjectStaticMap : public IModelStaticMap
{
public:
    // Throws "StaticType is NULL" when an element to register carries no tag.
    explicit CModelObjectStaticMap(const CModelMap* pModelMap);
    ~CModelObjectStaticMap() override;

    const CModelMap* GetModelMap() const override { return m_pModelMap; }
    const IModelMapObject* GetModelElementByTypeVirtual(const char* staticType) const override;

    unsigned int GetCount() const { return static_cast<unsigned int>(m_elements.size()); }

private:
    template <class T> void RegisterModelElementByType(const T& element, const char* staticType);

    std::map<const char*, const IModelMapObject*> m_elements;
    const CModelMap* m_pModelMap;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
