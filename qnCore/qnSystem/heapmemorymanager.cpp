/*
 * Serves each request from a per-class free list or, when that is empty, from malloc, and puts a
 * 16-byte header in front of the block. The header's class byte lets FreeBuffer find the right
 * list and size from the pointer alone. The list heads and their byte counts change together under
 * one spin lock, which is not held during malloc or free. An unpooled scope makes its thread
 * bypass the lists, yet block layout is the same, so a block may be freed in either mode.
 */
#include "heapmemorymanager.h"

#include <qnCore/qnCommon/exception.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>


namespace Quenta {

namespace {

Quenta::exception TooLargeException(unsigned size, int sizeClass)
{
    char text[256];
    std::snprintf(text, sizeof(text),
                  "Quenta::MemoryManager fatal error. Required string size can't be allocated in "
                  "current MemoryManager configuration. Required %u B = %d level. Maximum level %d",
                  size, sizeClass, CHeapMemoryManager::kMaxSizeClass);
    return MakeException(text);
}

// Depth of the live unpooled scopes of the thread.
thread_local int t_nUnpooled = 0;

} // namespace

CHeapMemoryManager::CUnpooledScope::CUnpooledScope()
{
    // A depth rather than a flag, so that the end of a nested scope does not switch pooling back
    // on. A scope must end on the thread that began it.
    ++t_nUnpooled;
}

CHeapMemoryManager::CUnpooledScope::~CUnpooledScope()
{
    --t_nUnpooled;
}

void CHeapMemoryManager::CPoolLock::lock()
{
    // The acquire exchange pairs with the release store in unlock, so the new owner sees the list
    // changes of the previous one.
    while (m_taken.exchange(true, std::memory_order_acquire)) {
        // Another thread holds it for a moment: wait without writing the flag meanwhile.
        while (m_taken.load(std::memory_order_relaxed))
            std::this_thread::yield();
    }
}

CHeapMemoryManager& CHeapMemoryManager::Instance()
{
    static CHeapMemoryManager* const instance = new CHeapMemoryManager();
    return *instance;
}

CHeapMemoryManager::CHeapMemoryManager()
{
    for (auto& head : m_heads)
        head = nullptr;
    for (auto& pooled : m_pooled)
        pooled = 0;
}

int CHeapMemoryManager::GetSizeClass(unsigned size)
{
    // Also keeps size 1 away from __builtin_clz(0), which is undefined. Above 64, size - 1 makes
    // exact powers stay in their class: 128 gives 7 bits and class 1, 129 gives 8 bits and class
    // 2.
    if (size <= 64)
        return 0;
    const int bits = 32 - __builtin_clz(size - 1); // ceil(log2(size))
    return bits - 6;
}

CHeapMemoryManager::stBlockHeader* CHeapMemoryManager::HeaderOf(const void* pointer)
{
    // Reverses the "block + 1" of AllocateBuffer, so the pointer must be exactly one that it
    // returned.
    return reinterpret_cast<stBlockHeader*>(
        const_cast<char*>(static_cast<const char*>(pointer)) - sizeof(stBlockHeader));
}

unsigned CHeapMemoryManager::GetBlockSize(const void* pointer)
{
    return pointer ? GetClassSize(HeaderOf(pointer)->sizeClass) : 0;
}

void* CHeapMemoryManager::AllocateBuffer(unsigned size)
{
    if (size == 0)
        return nullptr;
    const int sizeClass = GetSizeClass(size);
    if (sizeClass > kMaxSizeClass)
        QN_THROW(TooLargeException(size, sizeClass));

    stBlockHeader* block = nullptr;
    if (t_nUnpooled == 0) {
        std::lock_guard<CPoolLock> lock(m_lock);
        block = m_heads[sizeClass];
        if (block) {
            m_heads[sizeClass] = block->next;
            m_pooled[sizeClass] -= GetClassSize(sizeClass);
        }
    }
    if (!block) {
        block = static_cast<stBlockHeader*>(
            std::malloc(sizeof(stBlockHeader) + std::size_t(GetClassSize(sizeClass))));
        if (!block)
            throw std::bad_alloc();
    }
    block->next = nullptr;
    block->sizeClass = static_cast<std::uint8_t>(sizeClass);
    return block + 1;
}

void CHeapMemoryManager::FreeBuffer(void* pointer)
{
    if (!pointer)
        return;
    stBlockHeader* block = HeaderOf(pointer);
    const int sizeClass = block->sizeClass;
    const unsigned size = GetClassSize(sizeClass);
    if (t_nUnpooled == 0) {
        std::lock_guard<CPoolLock> lock(m_lock);
        // The sum cannot wrap: at most 1 MiB is pooled and the largest block is 1 GiB. A class 14
        // list holds a single 1 MiB block, and larger classes never pool.
        if (m_pooled[sizeClass] + size <= kPooledBytesPerClass) {
            m_pooled[sizeClass] += size;
            block->next = m_heads[sizeClass];
            m_heads[sizeClass] = block;
            return;
        }
    }
    std::free(block);
}

void* CHeapMemoryManager::ReallocateBuffer(void* pointer, unsigned size)
{
    if (!pointer)
        return nullptr;
    // Allocated before the old block is released, so a throw leaves that block intact. Size 0
    // gives null here, and the old block is still freed.
    void* result = AllocateBuffer(size);
    const unsigned oldSize = GetBlockSize(pointer);
    if (result)
        std::memcpy(result, pointer, oldSize < size ? oldSize : size);
    FreeBuffer(pointer);
    return result;
}

int CHeapMemoryManager::GetFreeBlockCount(int sizeClass) const
{
    if (sizeClass < 0 || sizeClass > kMaxSizeClass)
        return 0;
    std::lock_guard<CPoolLock> lock(m_lock);
    int count = 0;
    for (const stBlockHeader* block = m_heads[sizeClass]; block; block = block->next)
        ++count;
    return count;
}

} // namespace Quenta
