#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/modelmaptags.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/deleteronlyallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/multimapholder.h>
#include <qnCore/qnString/smartstring.h>

#include <memory>
#include <utility>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

typedef std::pair<TenmObjectType, String::CSmartString<wchar_t>> GlobalItemKey;

// The one owner of all elements of a model map: a multimap from (kind, name) to element that
// deletes what it holds when cleared or destroyed. Equal keys keep their order of insertion.
class GlobalItemsHolder
    : public Quenta::Containers::MultiMapHolder<GlobalItemKey, IModelMapObject,
                                                Quenta::Containers::DeleterOnlyAllocator>
{
public:
    GlobalItemsHolder() = default;
    GlobalItemsHolder(const GlobalItemsHolder&) = delete;
    GlobalItemsHolder& operator=(const GlobalItemsHolder&) = delete;

    // Creates an element with new and files it under (kind, name); from then on it is owned here.
    template <class T, class... Args>
    T& CreateItem(TenmObjectType kind, const String::CSmartString<wchar_t>& name, Args&&... args)
    {
        std::unique_ptr<T> item(new T(std::forward<Args>(args)...));
        T& stored = *item;
        // The holder deletes the element itself when filing fails.
        Insert(GlobalItemKey(kind, name), item.release());
        return stored;
    }

    // The element registered first under (kind of T, name), for T = CEntityMap (kind 2),
    // CModuleMap, CIndexMap, CAssociationMap or CAssociationAliasMap; throws when there is none
    // or when that element is no T (a column registered before an entity of its name).
    template <class T>
    const T& GetFromGlobalByName(const String::CSmartString<wchar_t>& name) const;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
