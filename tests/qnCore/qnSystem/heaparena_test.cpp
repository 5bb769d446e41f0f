#include <qnCore/qnSystem/heaparena.h>

#include <gtest/gtest.h>

#include <vector>

#include <dlfcn.h>

using Quenta::CHeapArena;

// Under jemalloc the call names every arena; elsewhere it answers false and changes nothing.
TEST(CHeapArena, HandsFreedPagesBackWhereTheAllocatorNamesArenas)
{
    std::vector<char> freed(size_t(8) << 20, 1);
    freed = std::vector<char>();
    const bool named = dlsym(RTLD_DEFAULT, "mallctl") != nullptr;
    EXPECT_EQ(named, CHeapArena::ReleaseFreedPages());
}
