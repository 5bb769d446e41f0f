#pragma once

#include <qnOrm/modelMap/templateHolders/modelmaptags.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/weakallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/mapholder.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

// Non-owning references by the item's own name, in name order (case-sensitive); adding an
// item of a known name replaces the entry. P tells apart several maps of one item type.
template <class T, class P>
class NammedItemsHolder : public Quenta::Containers::MapHolder<String::CSmartString<wchar_t>, T,
                                                               Quenta::Containers::WeakAllocator>
{
public:
    NammedItemsHolder() = default;
    NammedItemsHolder(const NammedItemsHolder&) = delete;
    NammedItemsHolder& operator=(const NammedItemsHolder&) = delete;

    T& Add(const T& item) { return *this->Insert(item.GetName(), item); }
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
