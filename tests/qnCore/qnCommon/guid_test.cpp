/*
 * Checks the form and uniqueness of generated GUID texts, on one thread and on four at once, and
 * which texts count as a null GUID. Uniqueness is tested by collecting the texts in a set, where a
 * repeat makes the set smaller than the number made.
 */
#include <qnCore/qnCommon/guid.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

TEST(Guid, CreatesDistinctVersion4Texts)
{
    std::set<std::wstring> seen;
    for (int i = 0; i < 50; ++i) {
        const std::wstring text = Quenta::CreateGuidString().c_str();
        ASSERT_EQ(text.size(), 36u) << i;
        // In the 36-character form, index 14 holds the version digit and index 19 the variant,
        // whose top bits 10 leave only 8, 9, a or b.
        EXPECT_EQ(text[14], L'4');
        EXPECT_NE(std::wstring(L"89ab").find(text[19]), std::wstring::npos) << text[19];
        for (std::size_t pos : {8u, 13u, 18u, 23u})
            EXPECT_EQ(text[pos], L'-');
        for (wchar_t ch : text)
            EXPECT_TRUE(ch == L'-' || (std::iswxdigit(ch) && !std::iswupper(ch)));
        EXPECT_FALSE(Quenta::IsNullGuid(text.c_str()));
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50u);
}

// Each thread draws from a generator of its own: threads started together never repeat a text.
TEST(Guid, ThreadsStartedTogetherMakeDistinctTexts)
{
    std::mutex lock;
    std::set<std::wstring> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            std::vector<std::wstring> made;
            for (int i = 0; i < 500; ++i)
                made.push_back(Quenta::CreateGuidString().c_str());
            // Only the merge is locked, so that the threads generate side by side.
            std::lock_guard<std::mutex> guard(lock);
            seen.insert(made.begin(), made.end());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Four threads with 500 texts each.
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(Guid, NullGuids)
{
    EXPECT_TRUE(Quenta::IsNullGuid(static_cast<const wchar_t*>(nullptr)));
    EXPECT_TRUE(Quenta::IsNullGuid(L"(NULL)"));
    EXPECT_TRUE(Quenta::IsNullGuid(L""));
    EXPECT_TRUE(Quenta::IsNullGuid(L"00000000-0000-0000-0000-000000000000"));
    // The zero form counts as null only without braces, and text that is no GUID does not count as
    // null either.
    EXPECT_FALSE(Quenta::IsNullGuid(L"{00000000-0000-0000-0000-000000000000}"));
    EXPECT_FALSE(Quenta::IsNullGuid(L"not a guid"));
}
