/*
 * Checks the tool that puts the translations of a main .ts file in place of the source texts in
 * code files and .ts files. ReplaceTextInLine is tested on strings alone. The other tests write a
 * small set of files into a folder of their own, run the tool, then read the code files back as
 * text and query the .ts files by XPath. File names in the .ts files are relative to the folder of
 * the main .ts file, so where a test puts that file decides which code files the tool can reach.
 */
#include <qnCore/qnTranslation/replacecodebytranslation.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <string>

#include <sys/stat.h>

using Quenta::CFilePath;
using Quenta::CReplaceCodeByTranslation;

namespace {

typedef String::CSmartString<wchar_t> WString;

std::string N(const WString& text)
{
    return String::ConvertToNarrow(text).c_str();
}

// A fresh folder with a "src" subfolder for every test.
class ReplaceCodeByTranslationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The static counter gives each test in this process its own folder, tr1, tr2 and so on.
        // Clearing it first removes what an earlier run may have left under the same number.
        static int counter = 0;
        m_dir = TolviTest::TempHome() + "/tr" + std::to_string(++counter);
        boost::filesystem::remove_all(m_dir);
        boost::filesystem::create_directories(m_dir + "/src");
    }
    CFilePath Path(const std::string& name) const
    {
        return CFilePath(String::ConvertToWide((m_dir + "/" + name).c_str()));
    }
    void Write(const std::string& name, const std::string& text) const
    {
        // A failed ASSERT returns only from this helper. The test is marked as failed but goes on
        // with its next statement.
        ASSERT_TRUE(Quenta::CFileHelper::WriteTextFile(Path(name),
                                                       String::ConvertToWide(text.c_str())));
    }
    std::string Read(const std::string& name) const
    {
        return N(Quenta::CFileHelper::ReadTextFile(Path(name)));
    }
    long long ModifiedAt(const std::string& name) const
    {
        struct stat info;
        if (stat((m_dir + "/" + name).c_str(), &info) != 0)
            return -1;
        // Nanoseconds are kept so that a rewrite within the same second still shows as a change.
        return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    }
    static std::string Message(const std::string& locations, const std::string& source,
                               const std::string& translation)
    {
        // The parts go into the XML unescaped, so callers have to pass text that is valid there.
        // The locations may be several elements or an empty string.
        return "<message>" + locations + "<source>" + source + "</source><translation>" +
               translation + "</translation></message>";
    }
    static std::string Ts(const std::string& messages)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\"><context>"
               "<name>C</name>" + messages + "</context></TS>\n";
    }

    std::string m_dir;
};

} // namespace

TEST_F(ReplaceCodeByTranslationTest, ReplacesWholeLiteralsAndElementTexts)
{
    struct stCase
    {
        const wchar_t* extension;
        const char* text;
        long line;
        const char* source;
        const char* translation;
        const char* expected;
    };
    const stCase cases[] = {
        {L".cpp", "a\ntr(\"Save\") + tr(\"Save\") + Save\nz", 2, "Save", "Store",
         "a\ntr(\"Store\") + tr(\"Store\") + Save\nz"},
        {L".cpp", "tr(\"Save\")\ntr(\"Save\")", 2, "Save", "Store", "tr(\"Save\")\ntr(\"Store\")"},
        {L".cpp", "x = tr(\"Say \\\"hi\\\"\");\r\n", 1, "Say \"hi\"", "A \\ \"b\"",
         "x = tr(\"A \\\\ \\\"b\\\"\");\r\n"},
        {L".ui", "<string>Save</string>", 1, "Save", "Store", "<string>Store</string>"},
        {L".ui", "<string>A &amp; B</string>", 1, "A & B", "<C>", "<string>&lt;C&gt;</string>"},
        {L".txt", "Save me", 1, "Save", "Keep", "Keep me"},
        {L".cpp", "tr(\"Other\")", 1, "Save", "Store", "tr(\"Other\")"},
        // Every C and C++ source gets the escaped literal, headers included.
        {L".h", "tr(\"Save\") Save", 1, "Save", "Store", "tr(\"Store\") Save"},
        {L".hpp", "x(\"A\\\"\")", 1, "A\"", "B\\", "x(\"B\\\\\")"},
        {L".cc", "tr(\"Save\") Save", 1, "Save", "Store", "tr(\"Store\") Save"},
        {L".cxx", "tr(\"Save\") Save", 1, "Save", "Store", "tr(\"Store\") Save"},
        {L".c", "tr(\"Save\") Save", 1, "Save", "Store", "tr(\"Store\") Save"},
        {L".CPP", "tr(\"Save\") Save", 1, "Save", "Store", "tr(\"Store\") Save"},
    };
    for (const stCase& c : cases) {
        const WString result = CReplaceCodeByTranslation::ReplaceTextInLine(
            String::ConvertToWide(c.text), c.extension, c.line, String::ConvertToWide(c.source),
            String::ConvertToWide(c.translation));
        EXPECT_EQ(c.expected, N(result)) << c.text;
    }
}

TEST_F(ReplaceCodeByTranslationTest, MissingLinesThrowWithTheNumberLessOne)
{
    const WString text(L"one\ntwo");
    // The text has two lines, so 3 is one too many and the message says 2. Zero and negative
    // numbers fail in the same way, with -1 and -3 in the message.
    for (long line : {3L, 0L, -2L}) {
        try {
            CReplaceCodeByTranslation::ReplaceTextInLine(text, L".cpp", line, L"a", L"b");
            FAIL() << line;
        } catch (const Quenta::exception& e) {
            EXPECT_EQ("Invalid file number, file doesn't have [" + std::to_string(line - 1) +
                          "] lines",
                      N(e.GetErrorMessage()));
        }
    }
    EXPECT_THROW(CReplaceCodeByTranslation::ReplaceTextInLine(L"", L".cpp", 1, L"a", L"b"),
                 Quenta::exception);
    // A last line without a line break still counts as a line and gets none added.
    EXPECT_EQ("one\n\"b\"", N(CReplaceCodeByTranslation::ReplaceTextInLine(
                                 L"one\n\"a\"", L".cpp", 2, L"a", L"b")));
}

TEST_F(ReplaceCodeByTranslationTest, RunMovesTranslationsIntoCodeAndTsFiles)
{
    Write("src/a.cpp", "// a\nlabel = tr(\"Save\");\nok = tr(\"OK\");\n");
    Write("src/b.ui", "<ui>\n<string>Save</string>\n</ui>");
    Write("src/same.cpp", "tr(\"Same\")\n");
    // Builds the main file in two versions that differ in one message, whose location has no line
    // number. The other messages cover a text used in two files, an empty translation, a
    // translation equal to its source and a message without a location.
    auto mainTs = [](bool bWithoutLine) {
        return Ts(Message("<location filename=\"src/a.cpp\" line=\"2\"/>"
                          "<location filename=\"src/b.ui\" line=\"2\"/>",
                          "Save", "Store") +
                  Message("<location filename=\"src/a.cpp\" line=\"3\"/>", "OK", "") +
                  Message("<location filename=\"src/same.cpp\" line=\"1\"/>", "Same", "Same") +
                  (bWithoutLine ? Message("<location filename=\"src/a.cpp\"/>", "Free", "Frei")
                                : std::string()) +
                  Message("", "Gone", "Weg"));
    };
    Write("main.ts", mainTs(true));
    Write("de.ts",
          Ts(Message("<location filename=\"src/a.cpp\" line=\"2\"/>", "Save", "Speichern") +
             Message("<location filename=\"src/a.cpp\" line=\"3\"/>", "OK", "OK") +
             Message("", "Old", "Alt")));
    // Taken before the first run, so the comparison below covers both runs.
    const long long sameBefore = ModifiedAt("src/same.cpp");

    CReplaceCodeByTranslation tool(Path("main.ts"), {Path("de.ts")});
    // The location without a line ends pass 1 before any code file is written.
    EXPECT_THROW(tool.Run(), Quenta::exception);
    // The valid message for "Save" stands before the faulty one in the .ts file, and still its
    // code file has not been touched.
    EXPECT_EQ("// a\nlabel = tr(\"Save\");\nok = tr(\"OK\");\n", Read("src/a.cpp"));

    // The same tool object is used again, so Run has to read the main file afresh and not rely on
    // what it saw the first time.
    Write("main.ts", mainTs(false));
    tool.Run();
    // "OK" stays because its translation is empty; an empty text must not wipe out the literal.
    EXPECT_EQ("// a\nlabel = tr(\"Store\");\nok = tr(\"OK\");\n", Read("src/a.cpp"));
    EXPECT_EQ("<ui>\n<string>Store</string>\n</ui>", Read("src/b.ui"));
    // The equal time shows that a file whose text would not change is not written at all.
    EXPECT_EQ(sameBefore, ModifiedAt("src/same.cpp"));

    Quenta::CXmlManipulator de;
    ASSERT_TRUE(de.LoadFromFile(Path("de.ts").c_str()));
    // The other file follows the code: its source becomes "Store" like the new literal, while its
    // own translation "Speichern" stays. Without this the text in the code would no longer find
    // its German entry.
    EXPECT_EQ("Store", N(de.GetValueByXPath(L"//message[translation='Speichern']/source")));
    EXPECT_EQ("OK", N(de.GetValueByXPath(L"//message[translation='OK']/source")));
    // A message without a location is removed, here and from the main file below.
    EXPECT_FALSE(de.SelectSingleNode(L"//message[source='Old']"));

    Quenta::CXmlManipulator main;
    ASSERT_TRUE(main.LoadFromFile(Path("main.ts").c_str()));
    EXPECT_EQ("Store", N(main.GetValueByXPath(L"//message[translation='Store']/source")));
    EXPECT_EQ("OK", N(main.GetValueByXPath(L"//message[translation='']/source")));
    EXPECT_FALSE(main.SelectSingleNode(L"//message[source='Gone']"));
}

TEST_F(ReplaceCodeByTranslationTest, FileNamesMustStayInsideTheBaseFolder)
{
    Write("outside.cpp", "tr(\"Save\")\n");
    // The main file lies in "ts", which makes that the base folder, so outside.cpp one level up is
    // out of bounds.
    boost::filesystem::create_directories(m_dir + "/ts");
    Write("ts/src.cpp", "tr(\"Save\")\n");
    // Three ways out of the base folder: a parent step, an absolute path and a path that first
    // goes down. From "ts", src/../../outside.cpp ends at the same outside.cpp.
    for (const std::string& name :
         {std::string("../outside.cpp"), m_dir + "/outside.cpp", std::string("src/../../outside.cpp")}) {
        // The permitted location comes first. That ts/src.cpp is still unchanged afterwards shows
        // that the names are checked before the first file is written.
        Write("ts/main.ts",
              Ts(Message("<location filename=\"src.cpp\" line=\"1\"/>"
                         "<location filename=\"" + name + "\" line=\"1\"/>",
                         "Save", "Store")));
        CReplaceCodeByTranslation tool(Path("ts/main.ts"), {});
        EXPECT_THROW(tool.ReplaceTextsInCodeFiles(), Quenta::exception) << name;
        EXPECT_EQ("tr(\"Save\")\n", Read("outside.cpp")) << name;
        EXPECT_EQ("tr(\"Save\")\n", Read("ts/src.cpp")) << name;
    }
}

TEST_F(ReplaceCodeByTranslationTest, OtherFilesMatchByFileAndLine)
{
    // The apostrophe matters because it would end a quoted string in an XPath expression if the
    // name were simply pasted in. The second location has no line, which this step accepts
    // although Run throws on it.
    Write("main.ts", Ts(Message("<location filename=\"it's.cpp\" line=\"7\"/>", "A", "B") +
                        Message("<location filename=\"x.cpp\"/>", "C", "D")));
    Write("fr.ts", Ts(Message("<location filename=\"it's.cpp\" line=\"7\"/>", "A", "Fa") +
                      Message("<location filename=\"it's.cpp\" line=\"8\"/>", "A", "Fb")));
    CReplaceCodeByTranslation tool(Path("main.ts"), {Path("fr.ts")});
    tool.ReplaceTextsInOtherTsFiles();
    Quenta::CXmlManipulator fr;
    ASSERT_TRUE(fr.LoadFromFile(Path("fr.ts").c_str()));
    EXPECT_EQ("B", N(fr.GetValueByXPath(L"//message[translation='Fa']/source")));
    EXPECT_EQ("A", N(fr.GetValueByXPath(L"//message[translation='Fb']/source")));
    Quenta::CXmlManipulator main;
    ASSERT_TRUE(main.LoadFromFile(Path("main.ts").c_str()));
    // The main file is updated as well: "C" becomes its translation "D", even though its location
    // has no line.
    EXPECT_EQ("D", N(main.GetValueByXPath(L"//message[translation='D']/source")));
}
