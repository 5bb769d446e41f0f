#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHolders/sequenceholder.h>

#include <list>

namespace Quenta {
namespace Containers {

namespace HolderNames {
inline constexpr char kListHolder[] = "ListHodler";
inline constexpr wchar_t kListHolderTitle[] = L"Requested item is out of ListHolder bounds";
} // namespace HolderNames

// A linked sequence of elements stored as the allocator makes them.
template <class T, class Allocator>
class ListHolder : public SequenceHolder<T, Allocator, std::list<T*>, HolderNames::kListHolder,
                                         HolderNames::kListHolderTitle>
{
};

template <class T, class Allocator>
using ListHolderIterator = SequenceHolderIterator<
    SequenceHolder<T, Allocator, std::list<T*>, HolderNames::kListHolder,
                   HolderNames::kListHolderTitle>,
    T>;

} // namespace Containers
} // namespace Quenta
