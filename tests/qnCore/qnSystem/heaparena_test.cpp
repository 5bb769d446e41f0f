#include <qnCore/qnSystem/heaparena.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Quenta::CHeapArena;

TEST(CHeapArena, AWorkerDrawsFromTheArenaItIsGiven)
{
    const int arena = CHeapArena::GetCurrent();
    int seen = -2;
    bool used = false;
    std::thread worker([&]() {
        used = CHeapArena::Use(arena);
        seen = CHeapArena::GetCurrent();
    });
    worker.join();
    // Without an allocator that names arenas nothing changes and nothing fails.
    EXPECT_EQ(arena >= 0, used);
    EXPECT_EQ(arena, seen);
    EXPECT_FALSE(CHeapArena::Use(-1));
}

// Under jemalloc the call names every arena; elsewhere it answers false and changes nothing.
TEST(CHeapArena, HandsFreedPagesBackWhereTheAllocatorNamesArenas)
{
    std::vector<char> freed(size_t(8) << 20, 1);
    freed = std::vector<char>();
    EXPECT_EQ(CHeapArena::GetCurrent() >= 0, CHeapArena::ReleaseFreedPages());
}
