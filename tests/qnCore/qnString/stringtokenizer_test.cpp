/*
 * Checks how a text is split on a separator string, with an optional quote string and a flag that
 * decides whether an empty text yields a token. The table test copies the tokens into plain wide
 * strings so that whole lists compare at once; the other tests query the tokenizer by count, index
 * or set.
 */
#include <qnCore/qnString/stringtokenizer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using String::CStringTokenizer;

namespace {

std::vector<std::wstring> Tokens(const CStringTokenizer& tokenizer)
{
    std::vector<std::wstring> out;
    for (const auto& token : tokenizer.GetTokenList())
        out.emplace_back(token.c_str());
    return out;
}

} // namespace

TEST(CStringTokenizer, SplitsTable)
{
    // Neighbouring, leading and trailing separators produce empty tokens. A quote that is never
    // closed still ends the token before it, but the space after it goes on splitting: a"b c gives
    // a, b and c.
    const struct
    {
        const wchar_t* text;
        const wchar_t* quote;
        std::vector<std::wstring> tokens;
    } cases[] = {
        {L"a  b", nullptr, {L"a", L"", L"b"}},
        {L" a ", nullptr, {L"", L"a", L""}},
        {L"x \"a b\" y", L"\"", {L"x", L"a b", L"y"}},
        {L"a\"b c", L"\"", {L"a", L"b", L"c"}},
        {L"\"\"", L"\"", {L""}},
        {L"abc", nullptr, {L"abc"}},
    };
    for (const auto& c : cases) {
        CStringTokenizer tokenizer(c.text, L" ", c.quote, true);
        EXPECT_EQ(Tokens(tokenizer), c.tokens) << c.text;
    }
}

TEST(CStringTokenizer, EmptyAndNullTexts)
{
    EXPECT_EQ(CStringTokenizer(L"", L",", nullptr, true).GetTokenCount(), 0);
    CStringTokenizer kept(L"", L",", nullptr, false);
    ASSERT_EQ(kept.GetTokenCount(), 1);
    EXPECT_TRUE(kept.GetToken(0).IsEmpty());
    EXPECT_EQ(CStringTokenizer(nullptr, L",", nullptr, false).GetTokenCount(), 0);
    EXPECT_EQ(CStringTokenizer().GetTokenCount(), 0);
}

TEST(CStringTokenizer, DefaultsPastTheEnd)
{
    // The tokens sit at indexes 0 and 1, so 2 is the first index that gets the default.
    CStringTokenizer tokenizer(L"a,b", L",");
    EXPECT_TRUE(tokenizer.GetToken(2, nullptr).IsNull());
    EXPECT_STREQ(tokenizer.GetToken(5, L"none").c_str(), L"none");
    EXPECT_STREQ(tokenizer.GetToken(1, L"none").c_str(), L"b");
}

TEST(CStringTokenizer, ReinitialisesAndCollectsSet)
{
    CStringTokenizer tokenizer(L"b/a/b", L"/");
    // The set drops the second b and sorts, so a comes first.
    const auto set = tokenizer.GetTokenSet();
    ASSERT_EQ(set.size(), 2u);
    EXPECT_STREQ(set.begin()->c_str(), L"a");
    // A second Init replaces the earlier tokens: the count is 3, not 6.
    tokenizer.Init(L"x&y&z", L"&", nullptr, true);
    EXPECT_EQ(tokenizer.GetTokenCount(), 3);
    EXPECT_STREQ(tokenizer.GetToken(2).c_str(), L"z");
}

TEST(CStringTokenizer, RepeatingSeparatorOverlaps)
{
    // "--" occurs at 1 and 2 in "a---b": both split, each skipping two characters.
    CStringTokenizer tokenizer(L"a---b", L"--");
    EXPECT_EQ(tokenizer.GetTokenCount(), 3);
    EXPECT_STREQ(tokenizer.GetToken(0).c_str(), L"a");
}
