#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHolders/sequenceholder.h>

#include <vector>

namespace Quenta {
namespace Containers {

namespace HolderNames {
inline constexpr char kVectorHolder[] = "VectorHodler";
inline constexpr wchar_t kVectorHolderTitle[] = L"Requested item is out of VectorHolder bounds";
} // namespace HolderNames

// A contiguous sequence of elements stored as the allocator makes them.
template <class T, class Allocator>
class VectorHolder
    : public SequenceHolder<T, Allocator, std::vector<T*>, HolderNames::kVectorHolder,
                            HolderNames::kVectorHolderTitle>
{
};

template <class T, class Allocator>
using VectorHolderIterator = SequenceHolderIterator<
    SequenceHolder<T, Allocator, std::vector<T*>, HolderNames::kVectorHolder,
                   HolderNames::kVectorHolderTitle>,
    T>;

} // namespace Containers
} // namespace Quenta
