// Pooled allocator behind every string buffer: power-of-two size classes with LIFO free lists.
#pragma once

#include <atomic>
#include <cstdint>

namespace Quenta {

class CHeapMemoryManager
{
public:
    // 64 << k bytes for k in 0..24 (64 B up to 1 GiB).
    static constexpr int kSizeClassCount = 25;
    static constexpr int kMaxSizeClass = kSizeClassCount - 1;
    // Bytes a free list keeps at most; blocks freed beyond them, and blocks larger than that,
    // go back to the C heap, so that a burst of one size does not hold its memory for the rest
    // of the run where no other size and no other allocator can use it.
    static constexpr unsigned kPooledBytesPerClass = 1u << 20;

    // The process-wide manager; it is never destroyed, so strings released during static
    // destruction still find it.
    static CHeapMemoryManager& Instance();

    // At least size bytes; null for 0. Throws above 1 GiB.
    void* AllocateBuffer(unsigned size);
    // Returns the block to its free list, or to the C heap when the list is full; null is
    // ignored.
    void FreeBuffer(void* pointer);
    // Always a new block holding min(old block size, size) bytes of the old one; null gives null.
    void* ReallocateBuffer(void* pointer, unsigned size);

    // Smallest class whose block of 64 << k bytes holds size bytes (may exceed kMaxSizeClass).
    static int GetSizeClass(unsigned size);
    static unsigned GetClassSize(int sizeClass) { return 64u << sizeClass; }
    // Usable bytes of a block handed out by this manager.
    static unsigned GetBlockSize(const void* pointer);

    // Number of blocks waiting on the free list of one class (diagnostics and tests).
    int GetFreeBlockCount(int sizeClass) const;

    // While one lives, the calling thread's blocks come from and go back to the C heap, whose
    // arenas are per thread, and never touch the pool that every thread locks: for worker
    // threads that make and drop many strings at once.
    class CUnpooledScope
    {
    public:
        CUnpooledScope();
        ~CUnpooledScope();
        CUnpooledScope(const CUnpooledScope&) = delete;
        CUnpooledScope& operator=(const CUnpooledScope&) = delete;
    };

    CHeapMemoryManager(const CHeapMemoryManager&) = delete;
    CHeapMemoryManager& operator=(const CHeapMemoryManager&) = delete;

private:
    CHeapMemoryManager();

    // 16 bytes in front of every block: the class byte and the free-list link. Sixteen (not
    // eight) because the link is a 64-bit pointer, and it keeps malloc's 16-byte alignment.
    struct stBlockHeader
    {
        std::uint8_t sizeClass;
        std::uint8_t unused[7];
        stBlockHeader* next;
    };
    static_assert(sizeof(stBlockHeader) == 16, "block header must stay 16 bytes");

    static stBlockHeader* HeaderOf(const void* pointer);

    stBlockHeader* m_heads[kSizeClassCount];
    unsigned m_pooled[kSizeClassCount];
    // Held for a few pointer moves, by the main thread nearly always (workers run unpooled): a
    // flag taken with one exchange and given back with a plain store costs less than a mutex.
    class CPoolLock
    {
    public:
        void lock();
        void unlock() { m_taken.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> m_taken{false};
    };
    mutable CPoolLock m_lock;
};

} // namespace Quenta
