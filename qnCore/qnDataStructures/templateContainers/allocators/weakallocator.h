#pragma once

namespace Quenta {
namespace Containers {

// Stores the pointer handed in; the holder never deletes it.
struct WeakAllocator
{
    static constexpr bool kCopyable = true;
    template <class T>
    static T* Allocate(const T& element)
    {
        return const_cast<T*>(&element);
    }
    template <class T>
    static T* Allocate(T* pElement)
    {
        return pElement;
    }
    template <class T>
    static void Free(T*)
    {
    }
};

} // namespace Containers
} // namespace Quenta
