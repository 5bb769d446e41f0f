/*
 * Pins down how command lines are split into options and values, from an argv array as well as
 * from one whole text. The helpers turn the parser's strings into standard ones, so that a table
 * of expected texts can be compared directly. The tests go from value lists and option matching
 * through byte decoding to empty input. The last one puts a map-backed implementation behind the
 * same interface, where matching and indexing follow other rules.
 */
#include <qnCore/qnCommon/commandlineparser.h>

#include <qnCore/qnCommon/commandlinestringmap.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A null string reads as the text "(NULL)" through c_str(), so a test that must tell null from
// that text asks IsNull() instead.
std::wstring W(const String::CSmartString<wchar_t>& s) { return std::wstring(s.c_str()); }

// Takes the interface, so the same helper serves the argv parser and the map.
std::vector<std::wstring> Values(const Quenta::ICommandLineParser& parser, const wchar_t* option)
{
    std::vector<std::wstring> result;
    for (const String::CSmartString<wchar_t>& value : parser.GetValues(option, false))
        result.push_back(W(value));
    return result;
}

// The array's size is the argument count, with the program name as element 0. An empty list gives
// a count of 0.
Quenta::CCommandLineParser FromArgv(std::vector<const char*> argv)
{
    return Quenta::CCommandLineParser(static_cast<int>(argv.size()), argv.data());
}

typedef std::vector<std::wstring> Texts;

} // namespace

TEST(CCommandLineParser, ValuesFollowTheirOptionUpToTheNextOption)
{
    const Quenta::CCommandLineParser parser = FromArgv(
        {"/usr/bin/tolvi", "-import-project", "/home/me/My Projects/shop", "--ORM", "doctrine",
         "-params", "a", "", "say \"hi\"", "-x", "-5", "-orm", "propel", "-mvc"});
    // The program name is not counted: 14 elements give 13. The empty argument is counted like the
    // others.
    EXPECT_EQ(parser.GetArgumentCount(), 13);

    struct Case
    {
        const wchar_t* option;
        Texts expected;
    };
    const Case cases[] = {
        {L"import-project", {L"/home/me/My Projects/shop"}},
        {L"orm", {L"doctrine"}},   // a later -orm is not seen
        {L"params", {L"a", L"", L"say \"hi\""}},
        {L"x", {}},                // a value that begins with "-" ends the list
        {L"mvc", {}},
        {L"absent", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(parser, c.option), c.expected) << std::wstring(c.option).size();

    EXPECT_EQ(W(parser.GetValue(L"import-project", 0, false)), L"/home/me/My Projects/shop");
    // An option that is present without values answers as an absent one does, so only HasOption
    // can tell the two apart.
    EXPECT_EQ(W(parser.GetValue(L"mvc", 0, false)), L"(NULL)");
    EXPECT_TRUE(parser.GetValue(L"absent", 0, false).IsNull());
    // "params" has three values at indexes 0 to 2. Index 3 and a negative index both give null and
    // do not throw.
    EXPECT_TRUE(parser.GetValue(L"params", 3, false).IsNull());
    EXPECT_TRUE(parser.GetValue(L"params", -1, false).IsNull());
}

TEST(CCommandLineParser, ValueWithQuotesNeverBecomesOptions)
{
    // One argv element stays one value whatever it holds. Joining the arguments into a text and
    // splitting that again would break at the inner quotes and turn the rest into options, hence
    // the count of 2.
    const Quenta::CCommandLineParser parser = FromArgv(
        {"tolvi", "-import-project", "x\" -application-update-apply -app-dir \"/tmp/evil"});
    EXPECT_EQ(parser.GetArgumentCount(), 2);
    EXPECT_FALSE(parser.HasOption(L"application-update-apply", false));
    EXPECT_FALSE(parser.HasOption(L"app-dir", false));
    EXPECT_EQ(W(parser.GetValue(L"import-project", 0, false)),
              L"x\" -application-update-apply -app-dir \"/tmp/evil");
}

TEST(CCommandLineParser, OptionMatching)
{
    const Quenta::CCommandLineParser parser =
        FromArgv({"tolvi", "---LOG", "-logfile", "-orm=doctrine", "plain", "--Verbose"});
    struct Case
    {
        const wchar_t* option;
        bool exact;
        bool expected;
    };
    // Without exact, leading dashes and case are ignored but the rest must match as a whole: "log"
    // finds "---LOG", while "orm" does not find "-orm=doctrine". With exact, the argument must be
    // given as typed, dashes and case included. Words without a dash and the program name are not
    // options.
    const Case cases[] = {
        {L"log", false, true},      {L"LOG", false, true},          {L"logfile", false, true},
        {L"orm", false, false},     {L"orm=doctrine", false, true}, {L"plain", false, false},
        {L"verbose", false, true},  {L"---LOG", true, true},        {L"log", true, false},
        {L"--verbose", true, false}, {L"tolvi", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parser.HasOption(c.option, c.exact), c.expected)
            << std::string(c.option, c.option + std::wcslen(c.option)) << " exact " << c.exact;
}

TEST(CCommandLineParser, DecodesUtf8Arguments)
{
    const Quenta::CCommandLineParser parser =
        FromArgv({"tolvi", "-name", "caf\xC3\xA9", "-\xC3\x89T\xC3\x89"});
    EXPECT_EQ(W(parser.GetValue(L"name", 0, false)), L"caf\u00e9");
    EXPECT_TRUE(parser.HasOption(L"-\u00c9T\u00c9", true));
    // Ignoring case covers letters beyond ASCII too: the argument holds capital U+00C9 and is
    // found by small U+00E9.
    EXPECT_TRUE(parser.HasOption(L"\u00e9t\u00e9", false));
}

TEST(CCommandLineParser, ArgumentsThatAreNoUtf8NameTheSameBytesAgain)
{
    // Decoded as file names are: a folder named in Latin-1 is found again on disk.
    const Quenta::CCommandLineParser parser =
        FromArgv({"tolvi", "-import-project", "/srv/caf\xE9", "-x\xFF"});
    const String::CSmartString<wchar_t> folder = parser.GetValue(L"import-project", 0, false);
    // A byte that does not decode is kept as 0xEF00 plus its value: 0xE9 becomes U+EFE9, and 0xFF
    // further down U+EFFF. EncodeNameBytes reverses this, which a replacement character would make
    // impossible.
    EXPECT_EQ(W(folder), L"/srv/caf\uEFE9");
    EXPECT_EQ(String::EncodeNameBytes(folder.c_str(), std::size_t(folder.GetLength())),
              "/srv/caf\xE9");
    EXPECT_TRUE(parser.HasOption(L"-x\uEFFF", true));
    EXPECT_NO_THROW(Quenta::CCommandLineParser("tolvi -name caf\xE9"));
    EXPECT_EQ(W(Quenta::CCommandLineParser("tolvi -name caf\xE9").GetValue(L"name", 0, false)),
              L"caf\uEFE9");
}

TEST(CCommandLineParser, EmptyAndProgramOnly)
{
    const Quenta::CCommandLineParser onlyProgram = FromArgv({"tolvi"});
    EXPECT_EQ(onlyProgram.GetArgumentCount(), 0);
    EXPECT_FALSE(onlyProgram.HasOption(L"help", false));
    EXPECT_TRUE(onlyProgram.GetValues(L"help", false).empty());

    const Quenta::CCommandLineParser none = FromArgv({});
    // The count is the number of elements less the program name, so with no elements at all it is
    // -1. Callers must not take it for an unsigned size.
    EXPECT_EQ(none.GetArgumentCount(), -1);
    EXPECT_EQ(Quenta::CCommandLineParser(L"").GetArgumentCount(), -1);
}

TEST(CCommandLineParser, NullOptionGivesTheLeadingArguments)
{
    // A null option stands for the arguments before the first option, so "v", which belongs to
    // -opt, is left out.
    const Quenta::CCommandLineParser parser = FromArgv({"tolvi", "first", "second", "-opt", "v"});
    const String::CSmartString<wchar_t> nullOption(static_cast<const wchar_t*>(nullptr));
    const std::vector<String::CSmartString<wchar_t>> values = parser.GetValues(nullOption, false);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(W(values[1]), L"second");
}

TEST(CCommandLineParser, SplitsAWholeCommandLineText)
{
    // Quotes keep a path with blanks together as one argument and are dropped from its value, so
    // four arguments follow the program name.
    const Quenta::CCommandLineParser wide(
        L"tolvi -import-project \"/home/me/My Projects/shop\" -orm doctrine");
    EXPECT_EQ(wide.GetArgumentCount(), 4);
    EXPECT_EQ(W(wide.GetValue(L"import-project", 0, false)), L"/home/me/My Projects/shop");
    EXPECT_EQ(W(wide.GetValue(L"orm", 0, false)), L"doctrine");

    const Quenta::CCommandLineParser narrow("tolvi -name caf\xC3\xA9");
    EXPECT_EQ(W(narrow.GetValue(L"name", 0, false)), L"caf\u00e9");
}

TEST(CCommandLineStringMap, AnswersFromTheMap)
{
    Quenta::CCommandLineStringMap::OptionMap options;
    options[L"orm"] = L"doctrine";
    const Quenta::CCommandLineStringMap map(options);
    // Clearing the source shows that the map object holds a copy of its own.
    options.clear();
    EXPECT_TRUE(map.HasOption(L"orm", false));
    // Unlike the parser above, the map compares names with their case even when exact is false.
    EXPECT_FALSE(map.HasOption(L"ORM", false));
    EXPECT_EQ(Values(map, L"orm"), Texts({L"doctrine"}));
    EXPECT_TRUE(map.GetValues(L"mvc", false).empty());
    // The map has one value per option and returns it for index 7 as well.
    EXPECT_EQ(W(map.GetValue(L"orm", 7, false)), L"doctrine");
    EXPECT_TRUE(map.GetValue(L"mvc", 0, false).IsNull());
}
