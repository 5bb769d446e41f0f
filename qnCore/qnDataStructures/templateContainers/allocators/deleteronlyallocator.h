#pragma once

namespace Quenta {
namespace Containers {

// Takes ownership of the pointer handed in (no copy can be made, the type may be abstract).
// Holders over it cannot be copied: two holders would delete the same element.
struct DeleterOnlyAllocator
{
    static constexpr bool kCopyable = false;
    template <class T>
    static T* Allocate(T* pElement)
    {
        return pElement;
    }
    template <class T>
    static void Free(T* pElement)
    {
        delete pElement;
    }
};

} // namespace Containers
} // namespace Quenta
