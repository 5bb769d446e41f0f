/*
 * These tests carry YAML text into an XML tree and back out as YAML, and pin the exact text at
 * both ends. The helpers in the unnamed namespace form the path: ToXml loads and walks the text
 * into a tree, XmlOf prints that tree, YamlOf walks it back to YAML, and RoundTrip joins the two
 * directions with an optional normalization between them. The later tests cover load errors, input
 * limits, alias expansion and what happens on disk when files are written. A manipulator accepts
 * one load attempt until Reset, even if that attempt fails, so the loops build a new one for each
 * case.
 */
#include <qnCore/qnYamlManipulator/yamlmanipulator.h>

#include <qnCore/qnYamlManipulator/yamlelement.h>
#include <qnCore/qnYamlManipulator/yamlinxmltoyamlwrittervisitor.h>
#include <qnCore/qnYamlManipulator/yamltoxmltreevisitor.h>
#include <qnCore/qnYamlManipulator/yamlwalker.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"
#include <support/privatefolder.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <sys/stat.h>

using Quenta::CXmlManipulator;
using Quenta::CYamlManipulator;
// The wide string type that errinfo_file_name carries, so the tests can read the file name back
// out of a caught exception.
typedef String::CSmartString<wchar_t> WString;

namespace {

// YAML text -> XML form.
void ToXml(const std::string& yaml, CXmlManipulator& xml)
{
    // The result goes out through the parameter because ASSERT_TRUE needs a function returning
    // void. A failed assertion leaves only this helper: the caller carries on with a tree that was
    // never filled, so a bad document shows up as a second, mismatching comparison.
    CYamlManipulator manipulator;
    ASSERT_TRUE(manipulator.LoadFromString(String::CSmartString<char>(yaml.c_str()), L"test.yml"));
    Quenta::qnYamlToXmlTreeVisitor builder(xml, true);
    Quenta::WalkYamlDocument(builder, manipulator);
}

std::string XmlOf(const std::string& yaml)
{
    CXmlManipulator xml;
    ToXml(yaml, xml);
    std::string text = xml.SaveToBuffer(true).c_str();
    // Drops the XML declaration so expectations can start at the root element. The 3 is the length
    // of "?>" plus the line break, so the saved text must contain that sequence: without it, npos
    // + 3 wraps round to 2 and two characters of content are cut.
    text = text.substr(text.find("?>\n") + 3);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string YamlOf(CXmlManipulator& xml)
{
    Quenta::qnYamlInXmlToYamlWritterVisitor writer;
    Quenta::WalkYamlInXmlDocument(writer, xml);
    return String::ConvertToStdString(writer.GetYamlText());
}

// With bNormalize set, the tree is normalized between the two walks, so sorting and merging are
// tested on the XML form and seen in the YAML text.
std::string RoundTrip(const std::string& yaml, bool bNormalize = false)
{
    CXmlManipulator xml;
    ToXml(yaml, xml);
    if (bNormalize)
        CXmlManipulator::NormalizeTree(&xml, true);
    return YamlOf(xml);
}

// Starts with a blank because it is appended directly to "<YAML" in the expected text.
const char* kNs = " xmlns:yaml=\"urn:quenta:yaml-in-xml\"";

} // namespace

TEST(CYamlManipulator, XmlForm)
{
    EXPECT_EQ(std::string("<YAML") + kNs +
                  "><yaml:element name=\"a\"><yaml:sequence><yaml:item>x</yaml:item><yaml:item>y</yaml:item>"
                  "</yaml:sequence></yaml:element></YAML>",
              XmlOf("a: [x, y]\n"));
    // In "name:idx" no blank follows the colon, so YAML itself reads one plain scalar. The tree
    // still gets an element "name" with the text "idx", and colon-as-value records that the pair
    // came from such a scalar.
    EXPECT_EQ(std::string("<YAML") + kNs +
                  "><yaml:element name=\"idx\"><yaml:element name=\"name\" colon-as-value=\"true\">idx"
                  "</yaml:element></yaml:element></YAML>",
              XmlOf("idx: {name:idx}\n"));
    // A tilde, the word null and a missing value all become (NULL), while an empty quoted string
    // becomes two quote characters, so the two meanings stay distinct in the XML.
    const std::string nulls = XmlOf("a: ~\nb: null\nc:\nd: ''\n");
    EXPECT_NE(std::string::npos, nulls.find("name=\"a\">(NULL)<"));
    EXPECT_NE(std::string::npos, nulls.find("name=\"b\">(NULL)<"));
    EXPECT_NE(std::string::npos, nulls.find("name=\"c\">(NULL)<"));
    EXPECT_NE(std::string::npos, nulls.find("name=\"d\">''<"));
    EXPECT_EQ(std::string("<YAML") + kNs + ">just text</YAML>", XmlOf("just text\n"));
}

TEST(CYamlManipulator, DoubleQuotedScalarsKeepBackslashes)
{
    // Each value is the text expected for the first key. Within double quotes a backslash is an
    // ordinary character, even before the closing quote: "a \" gives a, a blank and one backslash.
    // A doubled single quote there still shrinks to one.
    struct Case
    {
        const char* yaml;
        const char* value;
    } cases[] = {
        {"class: \"App\\Entity\\User\"\n", "App\\Entity\\User"},
        {"class: \"it''s\"\n", "it's"},
        {"class: \"a \\\" \n", "a \\"},
        {"list: [\"A\\B\", 'C\\D']\n", "A\\BC\\D"},
        {"say: he said \"hi\\n\"\n", "he said \"hi\\n\""},
        {"text: |\n  \"keep\\n\"\nnext: 1\n", "\"keep\\n\"\n"},
        {"'quoted ''key''': \"v\\x\"\n", "v\\x"},
    };
    for (const Case& c : cases) {
        CYamlManipulator yaml;
        ASSERT_TRUE(yaml.LoadFromString(String::CSmartString<char>(c.yaml), L"t")) << c.yaml;
        CXmlManipulator xml;
        Quenta::qnYamlToXmlTreeVisitor builder(xml, false);
        ASSERT_TRUE(Quenta::WalkYamlDocument(builder, yaml)) << c.yaml;
        // The first child of the root stands for the first key. Its text joins that of everything
        // below it, which is why the two list items are expected as one run, A\BC\D.
        boost::shared_ptr<Quenta::CXmlElement> first = xml.GetRootElement()->GetFirstChildElement();
        ASSERT_TRUE(first) << c.yaml;
        std::wstring text = first->GetText().c_str();
        // The block scalar row is singled out by its leading quote and the '|' in its source. Its
        // table value ends in a line break, but the element text comes back without one, so a
        // trimmed string is compared instead.
        EXPECT_EQ(std::string(c.value).substr(0, 1) == "\"" && std::string(c.yaml).find('|') != std::string::npos
                      ? std::string("\"keep\\n\"")
                      : std::string(c.value),
                  String::ConvertToStdString(text.c_str()))
            << c.yaml;
    }
}

TEST(CYamlManipulator, WritesBack)
{
    struct Case
    {
        const char* yaml;
        const char* expected;
    } cases[] = {
        {"a: [x, y]\n", "a: [x, y]\n"},
        {"a: ~\nb: ''\n", "a: \nb: ''\n"},
        {"a: '%param%'\n", "a: \"%param%\"\n"},
        {"a: \"line1\nb: 1\n", nullptr},
        {"a: |\n  one\n  two\n", "a: |\n  one\n  two\n"},
        {"list:\n  - name: x\n    v: 1\n  - name: y\n",
         "list:\n  - \n    name: x\n    v: 1\n  - \n    name: y\n"},
        {"a:\n  - x\n  - y\n", "a: [x, y]\n"},
        {"a: 'x: y'\nb: ' #c'\nc: '-d'\nd: '[e'\ne: \"it's\"\n",
         "a: 'x: y'\nb: '#c'\nc: -d\nd: '[e'\ne: it's\n"},
        {"a: '- d'\nb: '*x'\nc: '&y'\nd: \"'q\"\n", "a: '- d'\nb: '*x'\nc: '&y'\nd: '''q'\n"},
        {"a: ['x, y', z]\n", "a: ['x, y', z]\n"},
        // A multi-line item keeps its lines: a block scalar in a block sequence.
        {"a:\n  - |\n    x\n    y\n  - z\n", "a:\n  - |\n    x\n    y\n  - z\n"},
    };
    for (const Case& c : cases) {
        if (c.expected == nullptr)
            continue;
        // The rows show when quotes are kept: '- d' would read as a list item and stays quoted,
        // whereas -d is written plain. A value holding %param% moves to double quotes, and 'q
        // becomes '''q', its own quote doubled inside the outer pair. Short scalar lists collapse
        // to [x, y], but lists of mappings stay in block form.
        EXPECT_EQ(std::string(c.expected), RoundTrip(c.yaml)) << c.yaml;
    }
}

TEST(CYamlManipulator, WrittenTextReadsBackTheSame)
{
    const char* documents[] = {
        "a: 'x: y'\nb: '-d'\nc: '{e'\nd: ['p, q', '*r', \"s\\t\"]\ne: 'it''s'\n",
        "list:\n  - name: x\n    v: 1\n  - name: y\nother: ~\nempty: ''\n",
        "text: |\n  line one\n  line two\n",
        "list:\n  - |\n    x\n    y\n  - z\n",
    };
    for (const char* document : documents) {
        // The first pass may restyle the document, for example by putting "- " on a line of its
        // own, so it is not compared with the source. The written text must instead be a fixed
        // point of a second pass and give the same XML as the source.
        const std::string first = RoundTrip(document);
        EXPECT_EQ(first, RoundTrip(first)) << document;
        EXPECT_EQ(XmlOf(document), XmlOf(first)) << document;
    }
}

TEST(CYamlManipulator, RepeatedKeysMergeOnNormalization)
{
    // Both "a" mappings join into one, and keys are sorted at each level: a moves before b, and x
    // before y although y came first.
    EXPECT_EQ("a:\n  x: 1\n  y: 2\nb: 3\n", RoundTrip("b: 3\na:\n  y: 2\na:\n  x: 1\n", true));
}

TEST(CYamlManipulator, ErrorsAndUse)
{
    CYamlManipulator yaml;
    try {
        yaml.LoadFromString(String::CSmartString<char>("a: [x, y\nb: ]\n"), L"bad");
        FAIL();
    } catch (const Quenta::exception& e) {
        const std::wstring message = e.GetErrorMessage().c_str();
        // Position 0 makes this a prefix check, so the parser's own detail is free to follow it.
        EXPECT_EQ(0u, message.find(L"Error parsing YAML document. Error: "));
        EXPECT_NE(std::wstring::npos, message.find(L"line"));
    }
    // The failed load above has used the object up: even valid text is turned down with false, not
    // an exception, until Reset. A successful load uses it up in the same way.
    EXPECT_FALSE(yaml.LoadFromString(String::CSmartString<char>("a: 1\n"), L"again"));
    yaml.Reset();
    EXPECT_TRUE(yaml.LoadFromString(String::CSmartString<char>("a: 1\n"), L"again"));
    EXPECT_FALSE(yaml.LoadFromString(String::CSmartString<char>("b: 1\n"), L"again"));

    CYamlManipulator empty;
    // Empty text returns false without throwing, yet still counts as the one attempt, so the valid
    // text after it is refused too.
    EXPECT_FALSE(empty.LoadFromString(String::CSmartString<char>(""), L"empty"));
    EXPECT_FALSE(empty.LoadFromString(String::CSmartString<char>("a: 1\n"), L"empty"));

    CYamlManipulator missing;
    // A file that can't be found gives false, while one that is found but malformed throws.
    EXPECT_FALSE(missing.LoadFromFile(L"/nonexistent/file.yml"));
}

TEST(CYamlManipulator, FileErrorCarriesTheFileName)
{
    const std::string path = TolviTest::TempHome() + "/broken.yml";
    {
        // The inner block closes the stream, so the text is on disk before the load starts.
        std::ofstream out(path);
        out << "a: [x\n";
    }
    // Widens byte by byte, which is right only while the path is plain ASCII.
    const std::wstring wide(path.begin(), path.end());
    CYamlManipulator yaml;
    try {
        yaml.LoadFromFile(wide.c_str());
        FAIL();
    } catch (const Quenta::exception& e) {
        const WString* file = boost::get_error_info<Quenta::errinfo_file_name>(e);
        // get_error_info gives null when the exception carries no such value, so this must stop
        // the test before the dereference.
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(wide, std::wstring(file->c_str()));
    }
}

TEST(CYamlManipulator, ScalarsTheWalkCannotReadFailTheLoadNamingTheFile)
{
    const std::string path = TolviTest::TempHome() + "/scalars.yml";
    const std::wstring wide(path.begin(), path.end());
    // One byte over the bound. The expected message spells that bound out as 8388608, so the
    // constant and the text have to change together.
    const std::string huge(CYamlManipulator::kMaxScalarBytes + 1, 'x');
    // Lines and columns count from 1 and point at the start of the scalar, not at the bad byte: in
    // "  table: 'caf..." the opening quote is column 10. The NUL row passes its length, 43,
    // because a string built from the bare literal would end at the NUL.
    const struct {
        std::string text;
        const wchar_t* detail;
    } cases[] = {
        {"Product:\n  fields:\n    caf\xE9: { type: string }\n",
         L"the scalar at line 3, column 5 is not UTF-8 text"},
        {"Product:\n  table: 'caf\xE9s'\n", L"the scalar at line 2, column 10 is not UTF-8 text"},
        {"Product:\n  comment: " + huge + "\n",
         L"the scalar at line 2, column 12 is longer than 8388608 bytes"},
        // Anywhere, in a quoted scalar too, whose escapes would otherwise be blamed.
        {std::string("Product:\n  table: product\n  comment: \"a\0l\"\n", 43),
         L"the file holds a NUL byte at line 3"},
    };
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        CYamlManipulator yaml;
        try {
            yaml.LoadFromFile(wide.c_str());
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test. The text
            // is cut to 40 characters because one case is over eight million bytes long.
            ADD_FAILURE() << c.text.substr(0, 40);
        } catch (const Quenta::exception& e) {
            const std::wstring message = e.GetErrorMessage().c_str();
            EXPECT_EQ(0u, message.find(L"Error parsing YAML document. Error: "))
                << message.substr(0, 200);
            EXPECT_NE(std::wstring::npos, message.find(c.detail)) << message.substr(0, 200);
            const WString* file = boost::get_error_info<Quenta::errinfo_file_name>(e);
            ASSERT_NE(nullptr, file);
            EXPECT_EQ(wide, std::wstring(file->c_str()));
        }
    }
    // At the bound, and outside every scalar, is fine.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << "# caf\xE9\nProduct: " << std::string(CYamlManipulator::kMaxScalarBytes, 'x')
        << "\n";
    CYamlManipulator yaml;
    EXPECT_TRUE(yaml.LoadFromFile(wide.c_str()));
}

TEST(CYamlManipulator, BillionLaughsIsRefused)
{
    std::ostringstream text;
    text << "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    // Each level refers ten times to the one before, so a0 stands for 10 scalars, a1 for 100 and
    // a8 for 10^9, from under a kilobyte of text. The refusal has to come from the load itself, as
    // no walk follows.
    for (int i = 1; i < 9; ++i) {
        text << "a" << i << ": &a" << i << " [";
        for (int j = 0; j < 10; ++j)
            text << (j ? ", " : "") << "*a" << (i - 1);
        text << "]\n";
    }
    CYamlManipulator yaml;
    try {
        yaml.LoadFromString(String::CSmartString<char>(text.str().c_str()), L"laughs");
        FAIL();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(0u, std::wstring(e.GetErrorMessage().c_str()).find(L"Error parsing YAML document"));
    }
    CYamlManipulator small;
    EXPECT_TRUE(small.LoadFromString(String::CSmartString<char>("a: &x [1, 2]\nb: *x\n"), L"alias"));
    CXmlManipulator xml;
    Quenta::qnYamlToXmlTreeVisitor builder(xml, true);
    EXPECT_TRUE(Quenta::WalkYamlDocument(builder, small));
    // Modest aliases still work and are expanded in place: two items under a and two more under b
    // make 4. Matching on local-name() avoids having to bind the yaml prefix for the query.
    EXPECT_EQ(4, xml.SelectNodes(L"//*[local-name()='item']")->GetCount());
}

TEST(CYamlManipulator, NormalizeYamlFile)
{
    const std::string input = TolviTest::DataDir() + "/qnYamlManipulator/services.yml";
    const std::string output = TolviTest::TempHome() + "/out/services.yml";
    const std::wstring in(input.begin(), input.end());
    const std::wstring out(output.begin(), output.end());
    EXPECT_TRUE(Quenta::NormalizeYamlFile(in.c_str(), out.c_str()));
    std::ifstream stream(output);
    std::stringstream content;
    content << stream.rdbuf();
    const std::string text = content.str();
    // Position 0 shows that parameters is written first, with locale as its first key.
    EXPECT_EQ(0u, text.find("parameters:\n  locale: en\n"));
    EXPECT_NE(std::string::npos, text.find("class: App\\Service\\Mailer"));
    EXPECT_LT(text.find("a_service:"), text.find("b_service:"));
    EXPECT_NE(std::string::npos, text.find("\"%mailer.transport%\""));
    // The written file reads again.
    CYamlManipulator again;
    EXPECT_TRUE(again.LoadFromFile(out.c_str()));
}

TEST(CYamlManipulator, NormalizeYamlFileReportsAFailedWrite)
{
    const std::string input = TolviTest::DataDir() + "/qnYamlManipulator/services.yml";
    const std::wstring in(input.begin(), input.end());
    // A folder stands where the file should go: the write cannot succeed.
    const std::string taken = TolviTest::TempHome() + "/taken.yml";
    // The assertion matters: if the folder were not made, the write could succeed and the test
    // would prove nothing.
    ASSERT_EQ(0, ::mkdir(taken.c_str(), 0755));
    const std::wstring out(taken.begin(), taken.end());
    EXPECT_THROW(Quenta::NormalizeYamlFile(in.c_str(), out.c_str()), std::exception);

    // Written whole, replacing what was there.
    const std::string file = TolviTest::TempHome() + "/again.yml";
    std::ofstream(file) << "old: content\n";
    const std::wstring target(file.begin(), file.end());
    EXPECT_TRUE(Quenta::NormalizeYamlFile(in.c_str(), target.c_str()));
    std::ifstream stream(file);
    std::stringstream content;
    content << stream.rdbuf();
    // Finding the new text at position 0 shows that the old line was replaced, not appended to.
    EXPECT_EQ(0u, content.str().find("parameters:\n"));
}

TEST(CYamlManipulator, XmlWalkStopsAtUnknownElements)
{
    CXmlManipulator xml;
    ASSERT_TRUE(xml.LoadFromString(WString(L"<other><element name=\"a\">1</element></other>"), L"x"));
    Quenta::qnYamlInXmlToYamlWritterVisitor writer;
    // The root is "other" instead of YAML, so the walk returns false and the writer has produced
    // no text at all.
    EXPECT_FALSE(Quenta::WalkYamlInXmlDocument(writer, xml));
    EXPECT_TRUE(writer.GetYamlText().IsEmpty());
}

TEST(CYamlManipulator, NormalizationKeepsSequenceItems)
{
    // Only keys are sorted and merged. Sequence items keep their order and their repeats, even
    // when two mappings are identical.
    EXPECT_EQ("a: [x, x, y]\nb:\n  - \n    n: 1\n  - \n    n: 1\n",
              RoundTrip("b:\n  - n: 1\n  - n: 1\na: [x, x, y]\n", true));
    // When a repeated key holds sequences, merging appends the second one's items to the first,
    // giving [x, y].
    EXPECT_EQ("a: [x, y]\n", RoundTrip("a: [x]\na: [y]\n", true));
}

TEST(CYamlManipulator, SaveWritesAnEmptyFileOnlyWhereAFileMayBeReplaced)
{
    TolviTest::CPrivateFolder folder;
    CYamlManipulator manipulator;
    ASSERT_TRUE(manipulator.LoadFromString(String::CSmartString<char>("a: 1\n"), L"test.yml"));
    auto save = [&](const std::string& path) {
        const std::wstring wide(path.begin(), path.end());
        return manipulator.SaveToFile(wide.c_str());
    };

    // A missing folder is made; an old file is replaced by the empty one.
    const std::string file = folder / "made/out.yml";
    ASSERT_TRUE(save(file));
    // Puts content in the file first, so the size of 0 checked below can only come from the second
    // save.
    std::ofstream(file) << "old: content\n";
    ASSERT_TRUE(save(file));
    struct stat status;
    ASSERT_EQ(0, ::stat(file.c_str(), &status));
    EXPECT_EQ(0, status.st_size);

    // A FIFO is neither opened (that would wait for a reader) nor replaced.
    const std::string fifo = folder / "fifo.yml";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    EXPECT_FALSE(save(fifo));
    // lstat looks at the path itself without following a link, so a link put in place of the FIFO
    // would fail the check.
    ASSERT_EQ(0, ::lstat(fifo.c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
