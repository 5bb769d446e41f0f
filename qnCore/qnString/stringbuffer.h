// The reference-counted character buffer shared by string objects, and its pool functions.
#pragma once

#include <atomic>
#include <cstdint>

namespace String {

// Header of one pooled allocation; the characters follow directly behind it.
struct stStringBuffer
{
    std::int32_t length;   // characters in use, terminator included (the empty text has 1)
    std::int32_t capacity; // characters the block holds, terminator included
    std::atomic<std::int32_t> referenceCount;

    template <class T>
    T* Chars()
    {
        return reinterpret_cast<T*>(this + 1);
    }
};
static_assert(sizeof(stStringBuffer) == 12, "string buffer header must stay 12 bytes");

// Thin wrappers over the process-wide heap memory manager.
stStringBuffer* AllocateStringBuffer(unsigned bytes);
stStringBuffer* ReallocateStringBuffer(stStringBuffer* buffer, unsigned bytes);
void FreeStringBuffer(stStringBuffer* buffer);

// A new buffer for capacity characters of type T: length 0, count 0.
template <class T>
stStringBuffer* AllocateStringBufferFor(int capacity);
// A private copy: capacity max(length, minCapacity), text and length kept, count 0.
template <class T>
stStringBuffer* CloneBuffer(const stStringBuffer* buffer, int minCapacity);

// The one static empty buffer: length 1, capacity 1, never freed; its count stays at 2 (strings
// holding it do not count), so a write always copies it.
stStringBuffer* GetEmptyStringBuffer();

} // namespace String
