/*
 * Checks a heap manager that rounds requests up to power-of-two size classes and keeps freed
 * blocks on one list per class, last in, first out, up to a byte bound. One further test covers
 * the process locale. The manager is a single instance shared by the tests, so its lists may
 * already hold blocks from an earlier test; the checks therefore compare with a count taken
 * beforehand or first drain the list.
 */
#include <qnCore/qnSystem/heapmemorymanager.h>
#include <qnCore/qnSystem/processlocale.h>
#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Quenta::CHeapMemoryManager;

TEST(CHeapMemoryManager, SizeClasses)
{
    // Class n holds blocks of 64 << n bytes: 65 needs 128 and is class 1, 268 needs 512 and is
    // class 3. The function also answers for sizes above the largest class that can be allocated,
    // 24, so a caller has to check the limit separately.
    const struct
    {
        unsigned size;
        int sizeClass;
    } cases[] = {{1, 0}, {63, 0}, {64, 0}, {65, 1}, {128, 1}, {129, 2}, {268, 3},
                 {1u << 30, 24}, {(1u << 30) + 1, 25}, {0xffffffffu, 26}};
    for (const auto& c : cases)
        EXPECT_EQ(CHeapMemoryManager::GetSizeClass(c.size), c.sizeClass) << c.size;
}

TEST(CHeapMemoryManager, TooLargeRequestThrowsWithLevels)
{
    try {
        // One byte over 1 GiB is the smallest request that fails, since 64 << 24 is exactly 1 GiB.
        CHeapMemoryManager::Instance().AllocateBuffer((1u << 30) + 1);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_TRUE(e.GetWriteMinidump());
        const std::string text = String::ConvertToStdString(e.GetErrorMessage());
        EXPECT_NE(text.find("Quenta::MemoryManager fatal error."), std::string::npos);
        EXPECT_NE(text.find("Required 1073741825 B = 25 level. Maximum level 24"),
                  std::string::npos)
            << text;
        const std::string where = String::ConvertToStdString(e.GetDiagnosticInformation());
        EXPECT_NE(where.find("CHeapMemoryManager::AllocateBuffer"), std::string::npos) << where;
        EXPECT_NE(where.find("heapmemorymanager.cpp"), std::string::npos) << where;
    }
}

TEST(CHeapMemoryManager, NullAndZeroRequests)
{
    auto& manager = CHeapMemoryManager::Instance();
    EXPECT_EQ(manager.AllocateBuffer(0), nullptr);
    manager.FreeBuffer(nullptr);
    // Unlike the C realloc, a null block is not treated as a new allocation.
    EXPECT_EQ(manager.ReallocateBuffer(nullptr, 100), nullptr);
}

TEST(CHeapMemoryManager, FreedBlockIsReusedFirst)
{
    auto& manager = CHeapMemoryManager::Instance();
    // The sizes 3000, 2500 and 4096 all round up to 4096, class 6, so the requests share one free
    // list.
    void* a = manager.AllocateBuffer(3000);
    void* b = manager.AllocateBuffer(3000);
    manager.FreeBuffer(a);
    manager.FreeBuffer(b);
    EXPECT_EQ(manager.AllocateBuffer(2500), b); // last freed, first reused
    EXPECT_EQ(manager.AllocateBuffer(4096), a);
    manager.FreeBuffer(a);
    manager.FreeBuffer(b);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
}

TEST(CHeapMemoryManager, ReallocateCopiesIntoNewBlock)
{
    auto& manager = CHeapMemoryManager::Instance();
    char* old = static_cast<char*>(manager.AllocateBuffer(256));
    for (int i = 0; i < 256; ++i)
        old[i] = char(i);
    // Class 2 is the 256-byte class of the old block. Counting after the allocation leaves the
    // reallocation as the only thing that can change the number.
    const int freeBefore = manager.GetFreeBlockCount(2);
    char* smaller = static_cast<char*>(manager.ReallocateBuffer(old, 100));
    // Shrinking to 100 bytes changes the class, so the data moves to a 128-byte block and the old
    // one is freed. The old pointer must not be used for access after this.
    EXPECT_NE(smaller, old);
    EXPECT_EQ(CHeapMemoryManager::GetBlockSize(smaller), 128u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(smaller[i], char(i));
    EXPECT_EQ(manager.GetFreeBlockCount(2), freeBefore + 1);
    manager.FreeBuffer(smaller);
}

// A free list keeps a bounded number of bytes: a burst of one size goes back to the C heap
// past the bound, and a block larger than the bound is never kept.
TEST(CHeapMemoryManager, FreeListsKeepABoundedAmount)
{
    auto& manager = CHeapMemoryManager::Instance();
    const int sizeClass = 10; // 64 KiB blocks
    const unsigned size = CHeapMemoryManager::GetClassSize(sizeClass);
    const int bound = static_cast<int>(CHeapMemoryManager::kPooledBytesPerClass / size);
    ASSERT_GT(bound, 1);
    std::vector<void*> blocks;
    // Taking more blocks than the list can hold empties it first, whatever earlier tests left
    // there. The count after the frees then depends on this test alone.
    for (int i = 0; i < bound + 5; ++i)
        blocks.push_back(manager.AllocateBuffer(size));
    for (void* block : blocks)
        manager.FreeBuffer(block);
    EXPECT_EQ(bound, manager.GetFreeBlockCount(sizeClass));
    // What the list keeps is handed out again, most recently freed first.
    void* again = manager.AllocateBuffer(size);
    // The frees run from the front, so the first bound blocks fill the list and the last five go
    // to the C heap. The newest block kept is thus at index bound - 1.
    EXPECT_EQ(blocks[static_cast<std::size_t>(bound) - 1], again);
    EXPECT_EQ(bound - 1, manager.GetFreeBlockCount(sizeClass));
    manager.FreeBuffer(again);

    // One class above the bound's own class, a single block is already larger than the whole
    // bound.
    const int bigClass =
        CHeapMemoryManager::GetSizeClass(CHeapMemoryManager::kPooledBytesPerClass) + 1;
    const int bigBefore = manager.GetFreeBlockCount(bigClass);
    char* big =
        static_cast<char*>(manager.AllocateBuffer(CHeapMemoryManager::GetClassSize(bigClass)));
    big[0] = 1;
    manager.FreeBuffer(big);
    EXPECT_EQ(bigBefore, manager.GetFreeBlockCount(bigClass));
    EXPECT_EQ(0, bigBefore);
}

TEST(CHeapMemoryManager, ManyThreadsAllocateAndFree)
{
    auto& manager = CHeapMemoryManager::Instance();
    // Threads only count mismatches; the check itself runs once, on the main thread.
    std::atomic<int> corrupt{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&manager, &corrupt, t] {
            std::vector<unsigned char*> blocks;
            for (int round = 0; round < 2000; ++round) {
                // Sizes run from 16 to 3015 bytes and so cross classes 0 to 6. With t = 1 and
                // round = 10 the size is 16 + 381 = 397, class 3.
                const unsigned size = 16u + unsigned((round * 37 + t * 11) % 3000);
                auto* p = static_cast<unsigned char*>(manager.AllocateBuffer(size));
                // Each thread fills its blocks with its own mark, 1 to 8. If one block were handed
                // to two threads at once, the later mark would overwrite the earlier one and show
                // up when the block is freed.
                std::memset(p, t + 1, size);
                blocks.push_back(p);
                // Up to 16 blocks stay live per thread, so marks have time to be overwritten, and
                // blocks return in a different order than the lists hand them out.
                if (blocks.size() > 16) {
                    unsigned char* q = blocks.front();
                    blocks.erase(blocks.begin());
                    if (q[0] != t + 1)
                        ++corrupt;
                    manager.FreeBuffer(q);
                }
            }
            for (unsigned char* q : blocks) {
                if (q[0] != t + 1)
                    ++corrupt;
                manager.FreeBuffer(q);
            }
        });
    }
    // Joining comes before the count is read and keeps the locals alive that the threads hold by
    // reference.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(corrupt.load(), 0);
}

TEST(ProcessLocale, SetsUtf8WithCNumeric)
{
    EXPECT_TRUE(Quenta::SetProcessLocale());
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    // The numeric category stays C, so the decimal point is a dot in formatted and parsed numbers.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(CHeapMemoryManager, AnUnpooledThreadNeitherTakesNorFillsThePool)
{
    auto& manager = CHeapMemoryManager::Instance();
    const int sizeClass = CHeapMemoryManager::GetSizeClass(5000);
    void* pooled = manager.AllocateBuffer(5000);
    // This leaves at least one block of class 7 waiting, which a pooled request would receive.
    manager.FreeBuffer(pooled);
    const int waiting = manager.GetFreeBlockCount(sizeClass);
    ASSERT_GE(waiting, 1);
    std::thread worker([&]() {
        // The scope affects the thread that creates it, for as long as the object lives; the main
        // thread goes on using the pool.
        const CHeapMemoryManager::CUnpooledScope unpooled;
        void* block = manager.AllocateBuffer(5000);
        EXPECT_NE(block, pooled);
        // A block taken straight from the C heap is still rounded up to its class size, here 8192
        // bytes, which lets any thread free it.
        EXPECT_EQ(CHeapMemoryManager::GetBlockSize(block), CHeapMemoryManager::GetClassSize(sizeClass));
        manager.FreeBuffer(block);
        EXPECT_EQ(manager.GetFreeBlockCount(sizeClass), waiting);
    });
    worker.join();
    // A block from the C heap may still go to the pool from a pooled thread.
    std::thread maker([&]() {
        const CHeapMemoryManager::CUnpooledScope unpooled;
        // The variable now names a new block, while the first one still waits in the pool. That is
        // why freeing the new one makes the count waiting + 1.
        pooled = manager.AllocateBuffer(5000);
    });
    maker.join();
    manager.FreeBuffer(pooled);
    EXPECT_EQ(manager.GetFreeBlockCount(sizeClass), waiting + 1);
    EXPECT_EQ(manager.AllocateBuffer(5000), pooled);
    manager.FreeBuffer(pooled);
}
