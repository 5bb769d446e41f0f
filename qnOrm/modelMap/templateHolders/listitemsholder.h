#pragma once

#include <qnOrm/modelMap/templateHolders/modelmaptags.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/weakallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

// An ordered list of non-owning references in the order of appending; P tells apart several
// lists of one item type in one class. The same item may stand in several lists. The list holder
// is already insertable: a second insertable base would only be ambiguous.
template <class T, class P>
class ListItemsHolder : public Quenta::Containers::ListHolder<T, Quenta::Containers::WeakAllocator>
{
    using Base = Quenta::Containers::ListHolder<T, Quenta::Containers::WeakAllocator>;

public:
    ListItemsHolder() = default;
    ListItemsHolder(const ListItemsHolder&) = delete;
    ListItemsHolder& operator=(const ListItemsHolder&) = delete;
    ~ListItemsHolder() override = default;

    using Base::Insert;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
