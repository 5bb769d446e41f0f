/*
 * Pins how String::CRegEx and the free RegEx functions search, match and store groups. A pattern
 * is set by the constructor or SetRegex and then applied to one text after another; Search accepts
 * a hit inside the text that Match refuses, and Match and SearchAndStore also fill the groups that
 * GetMatch reads. A pattern that does not compile throws nothing: the object then matches nothing
 * and an error line goes to the message center. An unknown match type does throw, but only on use.
 */
#include <qnCore/qnString/Utils/regex.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring W(const String::CSmartString<wchar_t>& s) { return std::wstring(s.c_str()); }

} // namespace

TEST(CRegEx, StoresGroupsOfTheLastMatch)
{
    String::CRegEx regex(L"([a-z]+)=(.*)");
    ASSERT_TRUE(regex.Match(L"name=value"));
    // Index 0 is the first parenthesised group, not the whole match: name=value gives "name" at 0,
    // "value" at 1 and a count of 2.
    EXPECT_EQ(regex.GetMatchCount(), 2);
    EXPECT_EQ(W(regex.GetMatch(0)), L"name");
    EXPECT_EQ(W(regex.GetMatch(1)), L"value");
    // An index outside the groups, on either side, gives the null marker.
    EXPECT_TRUE(regex.GetMatch(2).IsNull());
    EXPECT_TRUE(regex.GetMatch(-1).IsNull());

    // No letter stands before the equals sign, so the search fails, and the groups of the earlier
    // match must not linger.
    EXPECT_FALSE(regex.SearchAndStore(L"=nothing"));
    EXPECT_EQ(regex.GetMatchCount(), 0);

    String::CRegEx optional(L"(a)|(b)");
    ASSERT_TRUE(optional.SearchAndStore(L"xb"));
    EXPECT_EQ(W(optional.GetMatch(0)), L"");   // took part in no match
    // Empty and null differ: null is for an index that names no group.
    EXPECT_FALSE(optional.GetMatch(0).IsNull());
    EXPECT_EQ(W(optional.GetMatch(1)), L"b");
}

TEST(CRegEx, SearchMatchAndPosition)
{
    struct Case
    {
        const wchar_t* pattern;
        const wchar_t* text;
        bool search;
        bool match;
        // Zero-based index of the first hit, or -1 if there is none.
        int position;
    };
    // The rows beyond ASCII need Unicode rules: \w has to accept an accented letter, (?i) has to
    // fold one, and a supplementary character has to count as one unit.
    const Case cases[] = {
        {L"b", L"abc", true, false, 1},
        {L"[0-9]", L"x1", true, false, 1},
        {L"[0-9]", L"", false, false, -1},
        {L"^abc$", L"abc", true, true, 0},
        {L"\\w+", L"\u00e9t\u00e9", true, true, 0},
        {L"\u00fc+", L"M\u00fc\u00fcller", true, false, 1},
        {L"[\u0400-\u04ff]+", L"abc \u041c\u0438\u0440", true, false, 4},
        {L"\U0001F600", L"smile \U0001F600", true, false, 6},
        {L"x|y", L"abc", false, false, -1},
        {L"(?i)\u00c9T\u00c9", L"\u00e9t\u00e9", true, true, 0},
    };
    for (const Case& c : cases) {
        String::CRegEx regex(c.pattern);
        EXPECT_EQ(regex.Search(c.text), c.search) << W(c.pattern).size();
        EXPECT_EQ(regex.Match(c.text), c.match) << W(c.pattern).size();
        EXPECT_EQ(regex.GetMatchPosition(c.text), c.position) << W(c.pattern).size();
    }
    EXPECT_EQ(W(String::RegExGet(L"key: Gr\u00fc\u00dfe", L"key: (.+)", 0)), L"Gr\u00fc\u00dfe");
    EXPECT_TRUE(String::RegExGet(L"none", L"key: (.+)", 0).IsNull());
    // Unlike CRegEx::Match, this helper accepts a hit anywhere: the table above has the same
    // pattern b and text abc with match false.
    EXPECT_TRUE(String::RegExMatch(L"abc", L"b"));
    EXPECT_FALSE(String::RegExMatch(L"abc", L"d"));
}

TEST(CRegEx, BadPatternLeavesNothingToMatch)
{
    String::CRegEx regex(L"a");
    EXPECT_TRUE(regex.Search(L"a"));
    // A failed SetRegex also drops the pattern set before, so "a" is no longer found until a good
    // pattern is set.
    EXPECT_FALSE(regex.SetRegex(L"("));
    EXPECT_FALSE(regex.Search(L"a"));
    EXPECT_FALSE(regex.Match(L"a"));
    EXPECT_EQ(regex.GetMatchPosition(L"a"), -1);
    EXPECT_TRUE(regex.SetRegex(L"a"));
    EXPECT_TRUE(regex.Search(L"a"));
}

TEST(CRegEx, MatchTypes)
{
    String::CRegEx any(L"a+", 0);
    EXPECT_TRUE(any.Search(L"baa"));
    // The constructor accepts the unknown type; the exception comes from Search or Match.
    String::CRegEx unknown(L"a", 7);
    try {
        unknown.Search(L"a");
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(W(e.GetErrorMessage()), L"Unkown match type");
    }
    EXPECT_THROW(unknown.Match(L"a"), Quenta::exception);
}

TEST(CRegEx, BadPatternWritesOneErrorLineToTheMainLog)
{
    namespace MC = Quenta::MessageCenter;
    MC::CMessageCenter& center = MC::CMessageCenter::Instance();
    MC::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
    MC::CMessageOutputStringBuffer buffer(false);
    center.AddOutput(&buffer, false, nullptr);
    // The output must be attached before the regex is built, because the constructor itself
    // reports the error.
    center.AttachMessageSourceChannelOutput(builtIns.m_mainSource, builtIns.m_directChannel,
                                            buffer);
    String::CRegEx regex(L"(");
    // The message center was given the address of a local buffer, so it is disconnected before the
    // buffer goes out of scope.
    center.DisconnectMessageOutput(buffer);
    const std::wstring text = W(buffer.GetBuffer());
    EXPECT_EQ(text.find(L"#ERROR-REGEX: Regular expression CODE: "), 0u) << text;
    EXPECT_NE(text.find(L" position "), std::wstring::npos) << text;
    EXPECT_NE(text.find(L", Message: ["), std::wstring::npos) << text;
    // The first line starts at 0, so a search from 1 finds only a second one.
    EXPECT_EQ(text.find(L"#ERROR-REGEX", 1), std::wstring::npos) << text;
}
