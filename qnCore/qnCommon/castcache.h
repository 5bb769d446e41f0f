#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Quenta {

// dynamic_cast<T*>(object), which costs hundreds of instructions when it crosses to another base,
// answered from what the thread met last. The answer depends only on the object's dynamic type,
// which its vtable pointer names exactly (construction vtables included), and is the same offset
// from the object for every object of that type.
template <class T, class O>
T* CachedCast(O* object)
{
    if (object == nullptr)
        return nullptr;
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    struct stAnswer {
        const void* vtable;
        std::ptrdiff_t offset;
    };
    static thread_local std::array<stAnswer, 64> t_answers{};
    const void* vtable;
    std::memcpy(&vtable, static_cast<const void*>(object), sizeof vtable);
    stAnswer& answer = t_answers[(reinterpret_cast<std::uintptr_t>(vtable) >> 4) & 63];
    char* const base = const_cast<char*>(reinterpret_cast<const char*>(object));
    if (answer.vtable != vtable) {
        T* cast = dynamic_cast<T*>(object);
        answer.vtable = vtable;
        answer.offset =
            cast != nullptr
                ? const_cast<char*>(reinterpret_cast<const char*>(cast)) - base
                : kNone;
        return cast;
    }
    return answer.offset == kNone ? nullptr : reinterpret_cast<T*>(base + answer.offset);
}

} // namespace Quenta
