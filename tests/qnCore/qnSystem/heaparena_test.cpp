#include <qnCore/qnSystem/heaparena.h>

#include <gtest/gtest.h>

#include <thread>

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
