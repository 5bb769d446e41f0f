/*
 * Tests the storage side of CSmartString: copies share one reference-counted buffer until a write
 * gives the writer its own. Buffer addresses, capacities and reference counts are checked beside
 * the text, because sharing and growth do not show in the text. The formatting tests ask that a
 * failed Format keeps the old text and that oversized fields fail quickly. The thread tests copy
 * and change strings in parallel and then check that the counts are back where they were.
 */
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/stringbuffer.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using String::CSmartString;
typedef CSmartString<wchar_t> WString;
typedef CSmartString<char> AString;

TEST(CSmartString, DefaultAndEmptyAreNotNull)
{
    WString a;
    WString b(L"");
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_FALSE(a.IsNull());
    EXPECT_FALSE(b.IsNull());
    // Empty strings point at one common buffer instead of owning a block.
    EXPECT_EQ(a.GetBufferPointer(), String::GetEmptyStringBuffer());
}

TEST(CSmartString, NullPointerGivesNullMarker)
{
    const wchar_t* none = nullptr;
    WString w(none);
    EXPECT_TRUE(w.IsNull());
    // Null is stored as the real text (NULL), so it has length 6 and can be printed.
    EXPECT_EQ(w.GetLength(), 6);
    EXPECT_STREQ(w.c_str(), L"(NULL)");
    const char* noneA = nullptr;
    AString a(noneA);
    EXPECT_TRUE(a.IsNull());
    // IsNull goes by the content, case included: the same text given as a literal counts as null,
    // its lower-case form does not.
    EXPECT_TRUE(WString(L"(NULL)").IsNull());
    EXPECT_FALSE(WString(L"(null)").IsNull());
    WString assigned(L"x");
    assigned = none;
    EXPECT_TRUE(assigned.IsNull());
}

TEST(CSmartString, CopyOnWriteLeavesOriginal)
{
    WString a(L"hello");
    WString b(a);
    EXPECT_EQ(a.GetBufferPointer(), b.GetBufferPointer());
    // The buffer has two owners here, so Append must move b to a block of its own before it
    // writes.
    b.Append(L" world");
    EXPECT_STREQ(a.c_str(), L"hello");
    EXPECT_STREQ(b.c_str(), L"hello world");
    EXPECT_NE(a.GetBufferPointer(), b.GetBufferPointer());
    EXPECT_EQ(b.GetCapacity(), 64);
}

TEST(CSmartString, CapacityGrowth)
{
    WString s;
    // GetWriteBuffer provides room but does not know how much is written; SetLength has to follow
    // the raw writes.
    wchar_t* p = s.GetWriteBuffer(10);
    for (int i = 0; i < 10; ++i)
        p[i] = L'a';
    s.SetLength(10);
    EXPECT_EQ(s.GetCapacity(), 64);
    // 65 units do not fit in 64, so the room goes up to 128.
    s.GetWriteBuffer(65);
    EXPECT_EQ(s.GetCapacity(), 128);

    // 2047 characters and the terminator fill 2048 exactly. Two more need 2050, and the growth
    // lands on 3072, not on a doubled 4096.
    AString big('x', 2047);
    EXPECT_EQ(big.GetCapacity(), 2048);
    big.Append("yz");
    EXPECT_EQ(big.GetCapacity(), 3072);
    EXPECT_EQ(big.GetLength(), 2049);
}

TEST(CSmartString, SelfAssignAndSelfAppend)
{
    WString s(L"abcdef");
    WString shared(s);
    // The source lies inside the string's own buffer, which is shared as well, so it must be read
    // before that buffer is let go or overwritten.
    s.Assign(s.c_str() + 3, 3);
    EXPECT_STREQ(s.c_str(), L"def");
    EXPECT_STREQ(shared.c_str(), L"abcdef");

    WString t(L"ab");
    // The text being appended is the text being extended: its length must be fixed before the
    // first copied character overwrites the terminator.
    t.Append(t.c_str());
    EXPECT_STREQ(t.c_str(), L"abab");
    WString u(L"xy");
    WString uCopy(u);
    // Here the buffer is shared, so the append reads from the old block while it fills a new one.
    u.Append(u.c_str(), u.GetLength());
    EXPECT_STREQ(u.c_str(), L"xyxy");
    EXPECT_STREQ(uCopy.c_str(), L"xy");
}

TEST(CSmartString, ConcatenationAndComparison)
{
    WString a(L"ab");
    WString b = a + L"cd";
    EXPECT_STREQ(b.c_str(), L"abcd");
    EXPECT_STREQ((L"x" + a).c_str(), L"xab");
    EXPECT_STREQ((a + b).c_str(), L"ababcd");
    EXPECT_TRUE(a == L"ab");
    EXPECT_TRUE(L"ab" == a);
    EXPECT_TRUE(a != b);
    // A prefix sorts before the longer text.
    EXPECT_TRUE(a < b);
    const wchar_t* none = nullptr;
    // Comparing with a null pointer is allowed and is unequal for a text that is not null.
    EXPECT_FALSE(a == none);
}

TEST(CSmartString, FormatTargetWidthStrings)
{
    WString w;
    // %ts takes text of the width of the target string, wide here and narrow below, so one format
    // text serves both.
    w.Format(L"%ts=%d", L"x", 5);
    EXPECT_STREQ(w.c_str(), L"x=5");
    AString a;
    a.Format("%ts=%d", "x", 5);
    EXPECT_STREQ(a.c_str(), "x=5");
    w.AppendFormat(L"[%ts]", L"\u00e9");
    EXPECT_STREQ(w.c_str(), L"x=5[\u00e9]");
    // %% is consumed as a pair, which leaves ts as plain letters. 2.25 is exact in binary and
    // rounds half to even, to 2.2, and the width of 5 adds two spaces.
    EXPECT_STREQ(String::FormatString(L"%5.1f|%%ts", 2.25).c_str(), L"  2.2|%ts");
}

TEST(CSmartString, FailedFormatLeavesTextUnchanged)
{
    WString w(L"before");
    w.Format(L"%s", "\xFF"); // not UTF-8: the C library rejects the conversion
    EXPECT_STREQ(w.c_str(), L"before");
}

TEST(CSmartString, WideFormatPastTheCeilingThrowsTheMemoryManagersError)
{
    WString w(L"before");
    try {
        // A wide character takes four bytes here, so the padded field alone needs about 1.2 GB,
        // more than the memory manager grants.
        w.Format(L"%*d", 300000000, 1);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_NE(std::wstring(e.GetErrorMessage().c_str()).find(L"MemoryManager"),
                  std::wstring::npos);
    }
    EXPECT_STREQ(w.c_str(), L"before");
    // Past the stack block, below the ceiling: the whole text.
    w.Format(L"%*d|%ls", 70000, 7, L"\u00e9");
    // 70000 for the padded number, one for the bar and one for the letter; the digit 7 is the last
    // of its field, at index 69999.
    EXPECT_EQ(w.GetLength(), 70002);
    EXPECT_STREQ(w.c_str() + 69999, L"7|\u00e9");
    // A character no stream could encode is still formatted, by a growing block.
    w.Format(L"%*lc", 3000, wchar_t(0xD800));
    ASSERT_EQ(w.GetLength(), 3000);
    EXPECT_EQ(w.c_str()[2999], wchar_t(0xD800));
}

TEST(CSmartString, OneFieldPastTheCeilingFailsAtOnce)
{
    // Each of these would be measured or padded for a minute before failing.
    const auto start = std::chrono::steady_clock::now();
    // The rows place the huge size differently. A negative width argument means left-justified
    // with the positive width, and the row with mixed types fails only if each earlier argument is
    // stepped over with its right size.
    const struct {
        const char* name;
        std::function<void(WString&)> format;
    } wide[] = {
        {"width argument", [](WString& w) { w.Format(L"%*d", 400000000, 1); }},
        {"negative width argument", [](WString& w) { w.Format(L"%-*d", -400000000, 1); }},
        {"literal width", [](WString& w) { w.Format(L"%ls:%400000000d", L"a", 1); }},
        {"precision argument", [](WString& w) { w.Format(L"%d %.*f", 1, 400000000, 2.5); }},
        {"width after other fields",
         [](WString& w) { w.Format(L"%lld %Lf %ls %c %*ls", 1LL, 1.0L, L"x", 'c', 400000000, L"y"); }},
        {"width past INT_MAX", [](WString& w) { w.Format(L"%99999999999d", 1); }},
    };
    for (const auto& c : wide) {
        WString w(L"before");
        try {
            c.format(w);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_NE(std::wstring(e.GetErrorMessage().c_str()).find(L"MemoryManager"),
                      std::wstring::npos)
                << c.name;
        }
        EXPECT_STREQ(w.c_str(), L"before") << c.name;
    }
    AString a("before");
    // Narrow characters take one byte, so a larger width is needed to pass the ceiling.
    EXPECT_THROW(a.Format("%*d", 1100000000, 1), Quenta::exception);
    EXPECT_STREQ(a.c_str(), "before");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // A precision only cuts a text, so a large one is no field size; "*" arguments are read in
    // their order.
    WString w;
    // The first precision exceeds the text and keeps abc whole; 3 and 7 give a padded 7; the
    // precision 2 cuts xyz to xy.
    w.Format(L"%.*ls|%*d|%.*s", 400000000, L"abc", 3, 7, 2, "xyz");
    EXPECT_STREQ(w.c_str(), L"abc|  7|xy");
    a.Format("%.*s|%5.2f", 1000000000, "abc", 2.5);
    EXPECT_STREQ(a.c_str(), "abc| 2.50");
}

TEST(CSmartString, SharedBuffersAcrossThreads)
{
    const WString shared(L"shared text");
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&shared, &wrong, t] {
            for (int i = 0; i < 5000; ++i) {
                WString copy(shared);
                WString other = copy;
                // The buffer is shared with copy and with the other threads, so this must split
                // off. The length is 11 + 1 + 1 = 13, as t has one digit.
                other.AppendFormat(L"-%d", t);
                if (!(copy == L"shared text") || other.GetLength() != 13)
                    ++wrong;
            }
        });
    }
    // The count below is settled only after the threads have destroyed their copies.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(shared.GetBufferPointer()->referenceCount.load(), 1);
}

TEST(CSmartString, StandardStringsAndHashing)
{
    const std::wstring standard(L"std\u00e9");
    WString s(standard);
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.ToStdBasicString(), standard);
    s = std::wstring(L"x");
    EXPECT_STREQ(s.c_str(), L"x");
    // Equal texts in different buffers must hash alike, or hashed containers would miss keys.
    EXPECT_EQ(std::hash<WString>()(WString(L"k")), std::hash<WString>()(WString(L"k")));
    AString a;
    a += "ab";
    a += 'c';
    a += AString("d");
    EXPECT_STREQ(a.c_str(), "abcd");
}

TEST(CSmartString, PrintsAsUtf8ForTestMessages)
{
    EXPECT_EQ(::testing::PrintToString(WString(L"a\u00e9")), "L\"a\xC3\xA9\"");
    EXPECT_EQ(::testing::PrintToString(AString("x")), "\"x\"");
}

TEST(CSmartString, EmptyStringsShareTheUncountedEmptyBufferAndWritesStillCopyIt)
{
    typedef String::CSmartString<wchar_t> WString;
    const int before = String::GetEmptyStringBuffer()->referenceCount.load();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([]() {
            for (int i = 0; i < 1000; ++i) {
                WString empty;
                WString copy = empty;
                // Copies do not raise the count of the empty buffer, yet a write must still move
                // to a new block; otherwise the x would show up in every empty string.
                copy += L"x";
                EXPECT_TRUE(empty.IsEmpty());
                EXPECT_EQ(std::wstring(copy.c_str()), L"x");
                copy = empty;
                EXPECT_TRUE(copy.IsEmpty());
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(String::GetEmptyStringBuffer()->referenceCount.load(), before);
    // A count of at least 2 makes the empty buffer look shared to any writer.
    EXPECT_GE(before, 2);
    EXPECT_EQ(String::GetEmptyStringBuffer()->Chars<wchar_t>()[0], L'\0');
}
