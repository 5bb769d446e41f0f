#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>

#include <typeinfo>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModelMap;

// Failure of GetModelElementByType: the element under the tag is of another class.
[[noreturn]] void ThrowInvalidModelElementType(const std::type_info& requested,
                                               const char* staticType);

// Finds the model-map element of a type tag: module, entity, column, alias or index.
class IModelStaticMap
{
public:
    IModelStaticMap() = default;
    IModelStaticMap(const IModelStaticMap&) = delete;
    IModelStaticMap& operator=(const IModelStaticMap&) = delete;
    virtual ~IModelStaticMap() = default;

    virtual const CModelMap* GetModelMap() const = 0;
    // Throws "Search in static map failed" for a tag that is not registered (by address).
    virtual const IModelMapObject* GetModelElementByTypeVirtual(const char* staticType) const = 0;

    // The element viewed as T; throws "Invalid EntityMap object type" when it is no T.
    template <class T> const T& GetModelElementByType(const char* staticType) const
    {
        const T* pElement = dynamic_cast<const T*>(GetModelElementByTypeVirtual(staticType));
        if (pElement == nullptr)
            ThrowInvalidModelElementType(typeid(T), staticType);
        return *pElement;
    }
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
