#pragma once

namespace Quenta {
namespace Containers {

// Stores a new copy-constructed element and deletes it with the holder.
struct NewAllocator
{
    static constexpr bool kCopyable = true;
    template <class T>
    static T* Allocate(const T& element)
    {
        return new T(element);
    }
    template <class T>
    static void Free(T* pElement)
    {
        delete pElement;
    }
};

} // namespace Containers
} // namespace Quenta
