/*
 * Runs the string helpers on literal inputs and compares the text or pointers they return. Most
 * tests walk a table and attach the input to a failure, so one bad row is easy to find. The search
 * helpers return pointers into the text they were given, which is why those checks compare against
 * offsets of the same literal.
 */
#include <qnCore/qnString/Utils/stringutils.h>

#include <gtest/gtest.h>

#include <string>

TEST(StringUtils, CamelCaseToSeparated)
{
    // Without keepRuns each capital after the first starts a word, so XMLFile becomes x_m_l_file;
    // with it the whole word stays joined, even before the F. A space turns into the separator
    // only in front of a capital.
    const struct
    {
        const wchar_t* text;
        bool keepRuns;
        const wchar_t* expected;
    } cases[] = {
        {L"MyEntityName", false, L"my_entity_name"}, {L"Order Item", false, L"order_item"},
        {L"XMLFile", false, L"x_m_l_file"},          {L"XMLFile", true, L"xmlfile"},
        {L"already_lower", false, L"already_lower"}, {L"A B", false, L"a_b"},
        {L"no caps here", false, L"no caps here"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(String::ConvertCamelCaseToSeparated(c.text, L'_', c.keepRuns).c_str(),
                     c.expected)
            << c.text;
}

TEST(StringUtils, SeparatedToCamelCase)
{
    EXPECT_STREQ(String::ConvertSeparatedToCamelCase(L"my_entity_name", L'_', false).c_str(),
                 L"MyEntityName");
    EXPECT_STREQ(String::ConvertSeparatedToCamelCase(L"my_entity_name", L'_', true).c_str(),
                 L"myEntityName");
    EXPECT_TRUE(String::ConvertSeparatedToCamelCase(L"", L'_', true).IsEmpty());
}

TEST(StringUtils, IncrementNumericSuffix)
{
    // The number raised is the one just before the dot, or at the end when there is no dot. Name.5
    // has no digits before its dot, so the default 2 goes in there and gives Name2.5. An empty
    // name gives 1, whatever the default.
    const struct
    {
        const wchar_t* name;
        int defaultNumber;
        const wchar_t* expected;
    } cases[] = {
        {L"", 2, L"1"},           {L"FK_1", 2, L"FK_2"},   {L"Column9.type", 2, L"Column10.type"},
        {L"Table", 2, L"Table2"}, {L"123", 2, L"124"},     {L"Name.5", 2, L"Name2.5"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(String::IncrementNumericSuffix(c.name, c.defaultNumber).c_str(), c.expected)
            << c.name;
    EXPECT_STREQ(String::IncrementNumericSuffix(nullptr, 2).c_str(), L"1");
}

TEST(StringUtils, MakePlural)
{
    // A y after a vowel takes a plain s, while a lone y has no letter before it and becomes ies.
    const struct
    {
        const wchar_t* word;
        const wchar_t* plural;
    } cases[] = {{L"leaf", L"leaves"}, {L"box", L"boxes"}, {L"city", L"cities"},
                 {L"boy", L"boys"},    {L"cat", L"cats"},  {L"y", L"ies"},
                 {L"", L""}};
    for (const auto& c : cases)
        EXPECT_STREQ(String::MakePlural(c.word).c_str(), c.plural) << c.word;
}

TEST(StringUtils, Transliterate)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {{L"\u00c0", L"A"},   {L"\u00f1", L"n"},    {L"\u00f8", L"o"},  {L"\u00f0", L"d"},
                 {L"\uff21", L"A"},   {L"\u00c6", L"AE"},   {L"\u00de", L"Th"}, {L"\u0152", L"OE"},
                 {L"\u01c7", L"Lj"},  {L"\ufb01", L"fi"},   {L"\u1d23", L"EZH"},
                 {L"\ufb03", L"ffi"}, {L"\ufb04", L"ffl"},  {L"\u02a8", L""},
                 {L"Cr\u00e8me 1", L"Creme 1"}, {L"\u4e2d", L"\u4e2d"}};
    for (const auto& c : cases)
        EXPECT_STREQ(String::Transliterate(c.text).c_str(), c.expected) << std::wstring(c.text).size();
}

TEST(StringUtils, ReplaceAndFind)
{
    // Each matched character is replaced by the whole replacement string, not by the character at
    // the same position.
    EXPECT_STREQ(String::ReplaceCharacters(L"a-b_c", L"-_", L"..").c_str(), L"a..b..c");
    EXPECT_STREQ(String::ReplaceCharacters(L"a-b", L"-", nullptr).c_str(), L"ab");
    EXPECT_STREQ(String::ReplaceCharacters(L"a-b", nullptr, L"x").c_str(), L"a-b");
    EXPECT_STREQ(String::ReplaceNonAlphanumeric(L"a b.\u00e91", L'_').c_str(), L"a_b_\u00e91");
    const wchar_t* text = L"aaaa";
    // Matches may overlap: the search moves on by one character, so aa is found at 0, 1 and 2.
    const auto hits = String::FindAllOccurrences(text, L"aa");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits.back(), text + 2);
    EXPECT_TRUE(String::FindAllOccurrences(nullptr, L"a").empty());
    const wchar_t* path = L"a/b/c";
    EXPECT_EQ(String::FindLastSubstringW(path, nullptr, L"/"), path + 3);
    // The second argument is an exclusive end, so the slash at 3 is left out and the one at 1 is
    // found. Null means the end of the text.
    EXPECT_EQ(String::FindLastSubstringW(path, path + 3, L"/"), path + 1);
    EXPECT_EQ(String::FindLastSubstringW(path, nullptr, L"x"), nullptr);
    const char* narrow = "x.y.z";
    EXPECT_EQ(String::FindLastSubstringA(narrow, nullptr, "."), narrow + 3);
}
