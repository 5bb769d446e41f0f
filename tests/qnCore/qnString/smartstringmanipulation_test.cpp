/*
 * Covers what CSmartString does with its text: comparing, searching, cutting, replacing, trimming,
 * formatting and converting to and from numbers and booleans. Many checks sit at the edges, where
 * a position outside the text, an empty needle or a null pointer gives a defined answer instead of
 * a failure. The ordering tests fix the sort order that sets and maps of these strings rely on.
 * The last test returns to the buffers and shows that a released block is used again while the
 * common empty one stays.
 */
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cwchar>
#include <map>
#include <set>
#include <string>

using String::CSmartString;
typedef CSmartString<wchar_t> WString;
typedef CSmartString<char> AString;

TEST(CSmartString, CompareModesAndCounts)
{
    // The third argument switches case sensitivity on. Ignoring case, c comes before D and gives
    // -1; with case, a (97) is above A (65) and gives 1.
    EXPECT_EQ(String::CompareW(L"abc", L"ABD", 0), -1);
    EXPECT_EQ(String::CompareW(L"abc", L"ABD", 1), 1);
    // The fourth argument limits the comparison to two characters, and ab equals AB without case.
    EXPECT_EQ(String::CompareW(L"abc", L"ABD", 0, 2), 0);
    // Null sorts before any text and equals itself.
    EXPECT_EQ(String::CompareW(nullptr, L"a", 1), -1);
    EXPECT_EQ(String::CompareW(L"a", nullptr, 1), 1);
    EXPECT_EQ(String::CompareW(nullptr, nullptr, 1), 0);
    EXPECT_EQ(String::CompareA("abc", "ABC", 0), 0);
    EXPECT_EQ(WString(L"\u00c4x").CompareNoCase(L"\u00e4X"), 0);
}

TEST(CSmartString, NarrowKeysOrderBySignedBytes)
{
    // As a signed char, byte C3 is -61 and so sorts below A, which is 65.
    EXPECT_TRUE(AString("\xC3" "a") < AString("A"));
    // At index 1 the byte -61 meets the terminator 0, so the longer text sorts first, contrary to
    // the usual rule for prefixes.
    EXPECT_TRUE(AString("a\xC3") < AString("a"));
    std::set<AString> keys = {AString("b"), AString("\xC3\xA9"), AString("a")};
    EXPECT_STREQ(keys.begin()->c_str(), "\xC3\xA9");
}

TEST(CSmartString, WideKeysOrderByUtf16Units)
{
    // Wide characters have no such sign effect: C3 is 195 here and sorts after A.
    EXPECT_TRUE(WString(L"A") < WString(L"\u00c3"));
    EXPECT_TRUE(WString(L"a") < WString(L"a\u00c3"));
    // UTF-16 puts supplementary characters (surrogates D800..DFFF) before U+E000..U+FFFF.
    EXPECT_TRUE(WString(L"\U0001F600") < WString(L"\uE000"));
    // U+1F600 begins with the surrogate D83D, which lies above D7FF and below E000.
    EXPECT_TRUE(WString(L"\uD7FF") < WString(L"\U0001F600"));
    // CompareW follows the same order: U+10000 begins with D800, which is below FFFD.
    EXPECT_EQ(String::CompareW(L"\uFFFD", L"\U00010000", 1), 1);
    std::map<WString, int> map = {{WString(L"\uE000"), 1}, {WString(L"\U0001F600"), 2}};
    EXPECT_EQ(map.begin()->second, 2);
}

TEST(CSmartString, FormatAppendsWithSeparator)
{
    WString empty;
    // The separator is left out while the string is still empty.
    empty.AppendFormatWithSeparator(L"%d", L", ", 1);
    EXPECT_STREQ(empty.c_str(), L"1");
    WString a(L"a");
    a.AppendFormatWithSeparator(L"%ts", L", ", L"b");
    EXPECT_STREQ(a.c_str(), L"a, b");
    WString unchanged(L"keep");
    // A null format is ignored and the text stays.
    unchanged.Format(static_cast<const wchar_t*>(nullptr));
    EXPECT_STREQ(unchanged.c_str(), L"keep");
}

TEST(CSmartString, FormatLongOutputAndOwnText)
{
    // Longer than any first guess of the wide retry loop.
    const std::wstring longText(5000, L'x');
    WString w;
    w.Format(L"[%ts]", longText.c_str());
    EXPECT_EQ(w.GetLength(), 5002);
    const std::string longNarrow(5000, 'y');
    AString a;
    // 5000 letters, a bar, ab padded to four and another bar make 5006. %ts accepts flags and a
    // width like the standard conversions.
    a.Format("%s|%-4ts|", longNarrow.c_str(), "ab");
    EXPECT_EQ(a.GetLength(), 5006);
    EXPECT_TRUE(a.EndsWith("|ab  |"));
    WString self(L"abc");
    // The arguments point into the string being formatted, so the result must be complete before
    // the old text is replaced.
    self.Format(L"%ts-%ts", self.c_str(), self.c_str());
    EXPECT_STREQ(self.c_str(), L"abc-abc");
    WString wideNarrowArg;
    // In a wide format %s takes narrow UTF-8, so the two bytes become one character.
    wideNarrowArg.Format(L"%s", "\xC3\xA9");
    EXPECT_STREQ(wideNarrowArg.c_str(), L"\u00e9");
}

TEST(CSmartString, ReplaceAndDelete)
{
    WString s(L"aaa");
    // Hits do not overlap: the first two letters become b, the third is left over, and the count
    // is 1.
    EXPECT_EQ(s.Replace(L"aa", L"b"), 1);
    EXPECT_STREQ(s.c_str(), L"ba");
    WString t(L"a-b-c");
    // A null replacement deletes each hit.
    EXPECT_EQ(t.Replace(L"-", nullptr), 2);
    EXPECT_STREQ(t.c_str(), L"abc");
    // An empty needle would fit at every position, so it replaces nothing.
    EXPECT_EQ(t.Replace(L"", L"x"), 0);
    WString d(L"hello");
    // The result is the new length, not the number removed. The start -2 is raised to 0 while the
    // count stays 2, so he goes and 3 characters remain.
    EXPECT_EQ(d.Delete(-2, 2), 3);
    EXPECT_STREQ(d.c_str(), L"llo");
    // A count of -1 deletes to the end of the text.
    EXPECT_EQ(d.Delete(1, -1), 1);
    EXPECT_STREQ(d.c_str(), L"l");
    // A start past the end removes nothing and returns the unchanged length.
    EXPECT_EQ(d.Delete(5, 1), 1);
}

TEST(CSmartString, Substrings)
{
    const WString s(L"hello");
    // As in Delete, a negative start becomes 0 and the count is not shortened.
    EXPECT_STREQ(s.Mid(-3, 2).c_str(), L"he");
    EXPECT_TRUE(s.Mid(10, 2).IsEmpty());
    // A result that is the whole text shares the buffer instead of copying it.
    EXPECT_EQ(s.Mid(0, 5).GetBufferPointer(), s.GetBufferPointer());
    EXPECT_STREQ(s.Mid(3).c_str(), L"lo");
    EXPECT_STREQ(s.Left(2).c_str(), L"he");
    EXPECT_STREQ(s.Right(2).c_str(), L"lo");
    EXPECT_EQ(s.Right(9).GetBufferPointer(), s.GetBufferPointer());

    const WString dotted(L"a.b.c");
    EXPECT_STREQ(dotted.LeftOfLast(L".", false).c_str(), L"a.b");
    EXPECT_STREQ(dotted.LeftOfFirst(L".").c_str(), L"a");
    EXPECT_STREQ(dotted.RightOfFirst(L".").c_str(), L"b.c");
    EXPECT_STREQ(dotted.RightOfLast(L".").c_str(), L"c");
    // The second argument decides what a missing separator gives: null for false, the whole text
    // for true.
    EXPECT_TRUE(WString(L"abc").LeftOfLast(L".", false).IsNull());
    EXPECT_STREQ(WString(L"abc").LeftOfLast(L".", true).c_str(), L"abc");
    EXPECT_TRUE(WString(L"abc").RightOfFirst(nullptr).IsNull());
}

TEST(CSmartString, LastOccurrenceOfEmptyNeedleIsAtTheEnd)
{
    // Same answer as FindLast: an empty needle is found at the end of the text.
    EXPECT_EQ(WString(L"abc").FindLast(L"", 0, -1), 3);
    EXPECT_STREQ(WString(L"abc").LeftOfLast(L"", false).c_str(), L"abc");
    EXPECT_STREQ(WString(L"abc").RightOfLast(L"", false).c_str(), L"");
    EXPECT_FALSE(WString(L"abc").RightOfLast(L"", false).IsNull());
    EXPECT_STREQ(AString("").LeftOfLast("", false).c_str(), "");
    // An empty needle counts as found, so the fallback to the whole text does not apply even with
    // true.
    EXPECT_STREQ(AString("a.b").RightOfLast("", true).c_str(), "");
}

TEST(CSmartString, SearchingAndCharacters)
{
    const WString s(L"abcb");
    EXPECT_EQ(s.Find(L"b", 2), 3);
    // Unlike Mid, Find does not move a start outside the text into range; it reports no hit.
    EXPECT_EQ(s.Find(L"b", 5), -1);
    EXPECT_EQ(s.Find(L"b", -1), -1);
    // A start equal to the length is still valid, and an empty needle is found right there.
    EXPECT_EQ(s.Find(L"", 4), 4);
    EXPECT_EQ(s.GetAt(4), L'\0');
    EXPECT_EQ(s.GetAt(1), L'b');
    EXPECT_FALSE(WString(L"text").EndsWith(L"longer text"));
    EXPECT_TRUE(WString(L"text").EndsWith(L""));
    EXPECT_FALSE(WString(L"text").EndsWith(nullptr));
    const AString block("a\0bc", 4);
    // The third argument is the length of the needle, with -1 for up to its terminator. Given as
    // 2, it lets a needle begin with a null character; given as 0, the needle is empty and found
    // at the start position.
    EXPECT_EQ(block.Find("bc", 0, -1), 2);
    EXPECT_EQ(block.Find("\0b", 0, 2), 1);
    EXPECT_EQ(block.Find("x", 1, 0), 1);
    EXPECT_EQ(AString("a.b.c").FindLast(".", 0, -1), 3);
    // The third argument bounds the searched part here: only a.b is looked at, so the dot at index
    // 3 is out of reach.
    EXPECT_EQ(AString("a.b.c").FindLast(".", 0, 3), 1);
    WString at(L"abc");
    at.SetAt(1, L'X');
    // A write outside the text is ignored.
    at.SetAt(7, L'Y');
    EXPECT_STREQ(at.c_str(), L"aXc");
}

TEST(CSmartString, CaseTrimAndAppend)
{
    WString s(L"  \u00c4Bc \t");
    s.TrimLeft().TrimRight();
    EXPECT_STREQ(s.c_str(), L"\u00c4Bc");
    EXPECT_STREQ(s.MakeLower().c_str(), L"\u00e4bc");
    AString n("AB\xC3\x89");
    // Narrow lower-casing touches ASCII letters only; the two bytes of the accented letter stay as
    // they are, while the wide form above folds its letter.
    EXPECT_STREQ(n.MakeLower().c_str(), "ab\xC3\x89");
    WString list;
    EXPECT_TRUE(list.AppendWithSeparator(L"a", L", "));
    list.AppendWithSeparator(L"b", L", ");
    EXPECT_STREQ(list.c_str(), L"a, b");
}

TEST(CSmartString, NumberAndBoolConversions)
{
    // Text that is not one of the words is read as a number and is true when that number is above
    // zero: 2no reads as 2 and is true, yes1 starts with no number and is false, and so is -1.
    const struct
    {
        const wchar_t* text;
        bool value;
    } bools[] = {{L"YES", true},   {L"1", true},      {L"42", true},     {L"True", true},
                 {L"tRuE", true},  {L"no", false},    {L"0", false},     {L"-1", false},
                 {L"abc", false},  {L"", false},      {L"FALSE", false}, {L"No", false},
                 // Only the whole word: a prefix, a longer text or a word with a number after it
                 // is read as a number.
                 {L"tru", false},  {L"truex", false}, {L"yes1", false},  {L"no2", false},
                 {L"2no", true},   {L"true ", false},
                 // Characters outside ASCII are no letters of the words, in any case.
                 {L"tr\u00DCe", false}, {L"\uFF54rue", false}, {L"\u0130", false}};
    for (const auto& c : bools) {
        const std::string utf8 = String::ConvertToStdString(c.text);
        EXPECT_EQ(WString(c.text).ToBool(), c.value) << utf8;
        // Narrow text reads alike.
        EXPECT_EQ(AString(utf8.c_str()).ToBool(), c.value) << utf8;
    }
    EXPECT_FALSE(WString(static_cast<const wchar_t*>(nullptr)).ToBool());
    const WString null(static_cast<const wchar_t*>(nullptr));
    // With true, null becomes the reserved value 2147483646, one below the largest int; with false
    // it becomes 0.
    EXPECT_EQ(null.ToLong(true, 10), 2147483646);
    EXPECT_EQ(null.ToLong(false, 10), 0);
    EXPECT_EQ(WString(L"ff").ToLong(false, 16), 255);
    // Values beyond the 32-bit range stop at its limits instead of wrapping.
    EXPECT_EQ(WString(L"3000000000").ToLong(), 2147483647);
    EXPECT_EQ(WString(L"-3000000000").ToLong(), -2147483647 - 1);
    // Leading blanks are skipped, and reading stops at the first character that is no digit.
    EXPECT_EQ(AString(" -12x").ToLong(), -12);
    EXPECT_DOUBLE_EQ(WString(L"1.5e3").ToDouble(false), 1500.0);
    EXPECT_EQ(null.ToDouble(true), DBL_MAX);
    EXPECT_STREQ(null.CopyOrDefault(L"d").c_str(), L"d");
    EXPECT_STREQ(WString(L"v").CopyOrDefault(L"d").c_str(), L"v");
    EXPECT_STREQ(String::ConvertBoolToString(false).c_str(), L"false");
    EXPECT_STREQ(String::ConvertNullableIntToString(-5).c_str(), L"-5");
    // The reserved value turns back into null, so this one number cannot be written as digits by
    // the nullable conversions.
    EXPECT_TRUE(String::ConvertNullableIntToString(2147483646).IsNull());
    EXPECT_TRUE(String::ConvertNullableLongToString(2147483646L).IsNull());
}

// The decimal writer gives what the C library's "%lld" gives, at the edges of every width.
TEST(CSmartString, WritesDecimalsAsPrintfDoes)
{
    // The values stand where the digit count, the sign or the 32-bit and 64-bit limits change. The
    // smallest value has no positive counterpart, so a writer that simply negates would overflow
    // on it.
    const long long values[] = {0,          1,           -1,          9,
                                10,         -10,         99,          100,
                                2147483646, 2147483647,  -2147483647 - 1,
                                4294967296LL, 999999999999LL, -1000000000000LL,
                                9223372036854775807LL, -9223372036854775807LL - 1};
    for (const long long value : values) {
        wchar_t expected[32];
        std::swprintf(expected, 32, L"%lld", value);
        // The longest result, -9223372036854775808, has 20 characters.
        wchar_t written[24];
        const int length = String::WriteDecimal(value, written);
        // Only the returned length bounds the text; no terminator is assumed.
        EXPECT_EQ(std::wstring(expected), std::wstring(written, std::size_t(length))) << value;
    }
    EXPECT_STREQ(String::ConvertNullableIntToString(-2147483647 - 1).c_str(), L"-2147483648");
    EXPECT_STREQ(String::ConvertNullableIntToString(2147483647).c_str(), L"2147483647");
    EXPECT_STREQ(String::ConvertNullableLongToString(-9000000000L).c_str(), L"-9000000000");
}

TEST(CSmartString, BufferReturnsToPoolAndEmptyNeverFreed)
{
    const String::stStringBuffer* buffer;
    {
        WString a(L"pooled");
        WString b(a);
        // The raw pointer holds no reference; once both strings are gone it is compared as an
        // address and not followed.
        buffer = a.GetBufferPointer();
        EXPECT_EQ(buffer->referenceCount.load(), 2);
    }
    WString c(L"again");
    EXPECT_EQ(c.GetBufferPointer(), buffer); // the freed block is reused first
    const int before = String::GetEmptyStringBuffer()->referenceCount.load();
    for (int i = 0; i < 100; ++i) {
        WString e;
        AString f("");
    }
    // Creating and destroying empty strings leaves the count alone, so it can never fall to zero
    // and free the common buffer.
    EXPECT_EQ(String::GetEmptyStringBuffer()->referenceCount.load(), before);
    EXPECT_GE(before, 2);
}
