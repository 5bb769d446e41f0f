/*
 * Exercises a CSV table that is loaded from a string or a file, with its first line as the header,
 * and then read by row and column. Columns() and Row() turn the result into plain strings for
 * comparison. One object takes one load, successful or failed, until Reset() is called, and
 * several tests depend on that state.
 */
#include <qnCore/qnCsvManipulator/csvmanipulator.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quenta::CCsvManipulator;

namespace {

typedef String::CSmartString<wchar_t> WString;

std::string N(const WString& text)
{
    return String::ConvertToNarrow(text).c_str();
}

// There is no column count to ask for, so the names are read upwards from 0 until GetColumnName
// throws for the first index past the end.
std::vector<std::string> Columns(const CCsvManipulator& csv)
{
    std::vector<std::string> names;
    for (unsigned long i = 0;; ++i) {
        try {
            names.push_back(N(csv.GetColumnName(i)));
        } catch (const Quenta::exception&) {
            return names;
        }
    }
}

std::vector<std::string> Row(const CCsvManipulator& csv, unsigned long row, int columns)
{
    std::vector<std::string> values;
    for (int c = 0; c < columns; ++c)
        values.push_back(N(csv.GetValue(row, static_cast<unsigned long>(c))));
    return values;
}

} // namespace

TEST(CCsvManipulator, ReadsHeaderAndRecords)
{
    CCsvManipulator csv(L";");
    // The text mixes both line endings and holds an empty line and one of two spaces. Neither of
    // these becomes a record, so "3;4" is row 1.
    ASSERT_TRUE(csv.LoadFromString(L"a;b\r\n1;2\n\n  \n3;4\n", L"mem"));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Columns(csv));
    ASSERT_EQ(2ul, csv.GetRowsCount());
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), Row(csv, 0, 2));
    EXPECT_EQ((std::vector<std::string>{"3", "4"}), Row(csv, 1, 2));
    EXPECT_EQ("4", N(csv.GetValue(1, WString(L"b"))));
    EXPECT_TRUE(csv.HasColumn(L"a"));
    // Column names are compared with case.
    EXPECT_FALSE(csv.HasColumn(L"A"));
    EXPECT_EQ("mem", N(csv.GetSource(true)));
}

TEST(CCsvManipulator, FieldsAndQuotes)
{
    struct stCase
    {
        const wchar_t* text;
        std::vector<std::string> columns;
        std::vector<std::string> row;
    };
    // The header line is trimmed at its two ends but not around the separator, so " a , b " gives
    // "a " and " b". A column with an empty name is dropped together with its values: under "a,,c"
    // the record 1,2,3,4 keeps 1 and 3, and the surplus 4 is ignored. Quotes stay part of a header
    // name. An unclosed quote gives an empty field followed by the rest.
    const std::vector<stCase> cases = {
        {L"p,q,r\nx,\"y,z\",w", {"p", "q", "r"}, {"x", "y,z", "w"}},
        {L"p,q,r\na,\"b", {"p", "q", "r"}, {"a", "", "b"}},
        {L" a , b \n1,2", {"a ", " b"}, {"1", "2"}},
        {L"a,,c\n1,2,3,4", {"a", "c"}, {"1", "3"}},
        {L"\"h\",x\n1,2", {"\"h\"", "x"}, {"1", "2"}},
        // Line based: doubled quotes stay doubled.
        {L"a\n\"say \"\"hi\"\"\"", {"a"}, {"say \"\"hi\"\""}},
    };
    for (const stCase& c : cases) {
        CCsvManipulator csv(L",");
        ASSERT_TRUE(csv.LoadFromString(c.text, nullptr));
        EXPECT_EQ(c.columns, Columns(csv)) << N(c.text);
        ASSERT_EQ(1ul, csv.GetRowsCount()) << N(c.text);
        EXPECT_EQ(c.row, Row(csv, 0, int(c.columns.size()))) << N(c.text);
    }
}

TEST(CCsvManipulator, ShortRecordsAndEmptyTexts)
{
    CCsvManipulator csv(L",");
    ASSERT_TRUE(csv.LoadFromString(L"a,b,c\n1", L"x"));
    // A record with fewer fields than the header is kept, and the fields it has can be read.
    EXPECT_EQ("1", N(csv.GetValue(0, WString(L"a"))));
    EXPECT_EQ(1ul, csv.GetRowsCount());

    CCsvManipulator empty(L",");
    ASSERT_TRUE(empty.LoadFromString(L"", L"x"));
    EXPECT_TRUE(Columns(empty).empty());
    EXPECT_EQ(0ul, empty.GetRowsCount());

    CCsvManipulator noHeader(L",");
    // The first line is the header even if it is blank. The table then has no columns, but "1,2"
    // still counts as a record.
    ASSERT_TRUE(noHeader.LoadFromString(L"  \n1,2\n", L"x"));
    EXPECT_TRUE(Columns(noHeader).empty());
    EXPECT_EQ(1ul, noHeader.GetRowsCount());
}

TEST(CCsvManipulator, LoadsOnceUntilReset)
{
    CCsvManipulator csv(L",");
    ASSERT_TRUE(csv.LoadFromString(L"a\n1", L"first"));
    EXPECT_FALSE(csv.LoadFromString(L"b\n2", L"second"));
    // The answer is false rather than an exception, although this file does not exist: a loaded
    // table refuses before it tries to open anything. A fresh object throws for the same path in
    // SourceFilesAndSaving.
    EXPECT_FALSE(csv.LoadFromFile(L"/nonexistent/file.csv"));
    EXPECT_EQ("a", N(csv.GetColumnName(0)));
    csv.Reset();
    EXPECT_EQ("", N(csv.GetSource(false)));
    ASSERT_TRUE(csv.LoadFromString(L"b\n2", L"second"));
    EXPECT_EQ("b", N(csv.GetColumnName(0)));

    CCsvManipulator duplicate(L",");
    // A repeated column name makes the load fail with an exception. The object still counts as
    // loaded afterwards and refuses the next text, while its source stays empty; Reset() makes it
    // usable again.
    EXPECT_THROW(duplicate.LoadFromString(L"a,b,a\n1,2,3", L"dup"), Quenta::exception);
    EXPECT_FALSE(duplicate.LoadFromString(L"a\n1", L"again"));
    EXPECT_EQ("", N(duplicate.GetSource(false)));
    duplicate.Reset();
    EXPECT_TRUE(duplicate.LoadFromString(L"a\n1", L"again"));
}

TEST(CCsvManipulator, SourceFilesAndSaving)
{
    CCsvManipulator csv(L",");
    // Before a load there is nothing to save: the buffer is a null string, which converts to
    // "(NULL)", and SaveToFile answers false.
    EXPECT_EQ("(NULL)", N(csv.SaveToBuffer()));
    EXPECT_TRUE(csv.SaveToBuffer().IsNull());
    EXPECT_FALSE(csv.SaveToFile(L"/x.csv"));
    // Getters of an empty manipulator are safe.
    EXPECT_FALSE(csv.HasColumn(L"a"));
    EXPECT_THROW(csv.GetColumnName(0), Quenta::exception);
    EXPECT_THROW(csv.GetValue(0, WString(L"a")), Quenta::exception);

    const std::string path = TolviTest::TempHome() + "/table.csv";
    const WString widePath = String::ConvertToWide(path.c_str());
    ASSERT_TRUE(Quenta::CFileHelper::WriteTextFile(Quenta::CFilePath(widePath), L"n,v\nä,1\n"));
    ASSERT_TRUE(csv.LoadFromFile(widePath.c_str()));
    EXPECT_EQ(path, N(csv.GetSource(false)));
    // The non-ASCII letter has to survive both writing and reading the file.
    EXPECT_EQ(L"ä", csv.GetValue(0, WString(L"n")));
    // With a table loaded from a file, both ways of saving throw, unlike the quiet answers before
    // the load.
    EXPECT_THROW(csv.SaveToBuffer(), Quenta::exception);
    EXPECT_THROW(csv.SaveToFile(nullptr), Quenta::exception);

    CCsvManipulator url(L",");
    ASSERT_TRUE(url.LoadFromString(L"a", L"file:///C:/data/t.csv"));
    EXPECT_EQ("C:/data/t.csv", N(url.GetSource(true)));
    EXPECT_EQ("file:///C:/data/t.csv", N(url.GetSource(false)));
    EXPECT_FALSE(url.SaveToFile(L""));

    CCsvManipulator missing(L",");
    EXPECT_THROW(missing.LoadFromFile(L"/nonexistent/file.csv"), Quenta::exception);
}
