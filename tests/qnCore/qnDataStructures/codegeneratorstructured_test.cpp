/*
 * Checks how CCodeGeneratorStructured turns nested list, item and text elements into indented
 * lines with brackets and separators. Most cases go through Generate, which uses a fresh generator
 * and joins the lines with "|" to make breaks and blanks visible.
 */
#include <qnCore/qnDataStructures/codeGenerator/codegeneratorstructured.h>

#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

typedef String::CSmartString<wchar_t> WStr;

namespace {

std::wstring Data(const char* name)
{
    const std::string path = TolviTest::DataDir() + "/codeGenerator/" + name;
    return std::wstring(path.begin(), path.end());
}

WStr Generate(const wchar_t* xml, bool bIndent = true)
{
    Quenta::CCodeGeneratorStructured generator;
    generator.SetIndent(bIndent);
    EXPECT_TRUE(generator.GenerateFromBuffer(WStr(xml)));
    return generator.GetResult(WStr(L"|"), false);
}

} // namespace

TEST(CCodeGeneratorStructured, WritesSelectExample)
{
    Quenta::CCodeGeneratorStructured generator;
    ASSERT_TRUE(generator.GenerateFromFile(WStr(Data("select-example.xml").c_str()), false));
    EXPECT_EQ(generator.GetResult(WStr(L"\n"), true),
              Quenta::CFileHelper::ReadTextFile(Data("select-example.expected.sql").c_str()));
    // The setting applies to lines as they are generated, so the file is run again. The "#" then
    // marks each break, including the final one.
    generator.SetIndent(false);
    generator.GenerateFromFile(WStr(Data("select-example.xml").c_str()), false);
    EXPECT_EQ(generator.GetResult(WStr(L"#"), true), WStr(L"SELECT#a,#b#FROM t#"));
}

TEST(CCodeGeneratorStructured, WritesListsAndTexts)
{
    struct Case
    {
        const wchar_t* xml;
        const wchar_t* expected;
    };
    // The code element adds no indent, but each list or item below it adds two blanks for its
    // content. In the nested case the inner list stands at two blanks, its item would stand at
    // four, and "n" gets six; the item writes no line itself. A separator goes to the end of the
    // line already written, not to the start of the next. An item directly below code is dropped
    // with its text.
    const std::vector<Case> cases = {
        {L"<code><list begin='(' end=')' separator=', '><text>a</text><text>b</text></list></code>",
         L"(|  a, |  b|)"},
        // A stray last element: the separator follows every member written.
        {L"<code><list separator=','><text>a</text><text>b</text><stray/></list></code>",
         L"  a,|  b,"},
        // An empty item still puts its separator on whatever line is last.
        {L"<code><text>x</text><list separator=','><item/><item><text>b</text></item></list></code>",
         L"x,|    b"},
        {L"<code><text> a </text><text type='append'> b </text></code>", L" a  b "},
        {L"<code><list><list begin='[' end=']'><item><text>n</text></item></list></list></code>",
         L"  [|      n|  ]"},
        {L"<code><item><text>skipped</text></item><text>kept</text></code>", L"kept"},
        {L"<code/>", L""},
        {L"<other><text>x</text></other>", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String::ConvertToStdString(c.xml));
        EXPECT_EQ(Generate(c.xml), WStr(c.expected));
    }
    EXPECT_EQ(Generate(L"<code><list separator=','><text>a</text><text>b</text></list></code>", false),
              WStr(L"a,|b"));
}

// Code that saves or compares a result with the final separator gets one separator here, not an
// empty string.
TEST(CCodeGeneratorStructured, EmptyCodeGivesSeparatorAlone)
{
    Quenta::CCodeGeneratorStructured generator;
    generator.GenerateFromBuffer(WStr(L"<code/>"));
    EXPECT_EQ(generator.GetResult(WStr(L"\n"), true), WStr(L"\n"));
}
