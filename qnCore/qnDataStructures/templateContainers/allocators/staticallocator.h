#pragma once

namespace Quenta {
namespace Containers {

// Elements are values owned by the holder: copied in, destroyed with it.
struct StaticAllocator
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
