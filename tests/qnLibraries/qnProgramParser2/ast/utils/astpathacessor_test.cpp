/*
 * Checks how CAstPathAcessor reads path texts and finds nodes with them. A path is a chain of
 * kinds divided by slashes, each with an optional selector in brackets: # picks by index and @ by
 * property value. The fixture builds one small tree for the table of lookups and the wrapper
 * methods on the root, while the last test parses single steps without a tree.
 */
#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/utils/astpathacessor.h>

#include <gtest/gtest.h>

#include <string>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

class AstPath : public ::testing::Test
{
protected:
    AstPath()
    {
        // Each content is a distinct label by which Find reports the node. Functions stand at
        // child positions 1 and 3 of the first class, so function[#1] giving "bar" proves that the
        // index counts nodes of the same kind, not all children.
        auto& first = root.AddNewChild<CAstClass>(Text(L"First"), Text(L"class"));
        first.SetContent(Text(L"first class"));
        first.AddNewChild<CAstCommand>().SetContent(Text(L"cmd"));
        first.AddNewChild<CAstFunction>(Text(L"Foo"), false).SetContent(Text(L"foo"));
        first.AddNewChild<CAstCommand>();
        first.AddNewChild<CAstFunction>(Text(L"Bar"), false).SetContent(Text(L"bar"));
        first.AddNewChild<CAstVariable>(Text(L"x")).SetContent(Text(L"var x"));
        root.AddNewChild<CAstClass>(Text(L"Second"), Text(L"class")).SetContent(Text(L"second class"));
    }
    // The content of the node found, or "none".
    std::wstring Find(const wchar_t* path)
    {
        CAstElement* pFound = CAstPathAcessor::FindAstElementByPath(root, Text(path));
        if (pFound == nullptr)
            return L"none";
        // The root is recognised by address, since the fixture gives it no content.
        return pFound == &root ? L"root" : W(pFound->GetContent());
    }
    CAstRoot root;
};

TEST_F(AstPath, PathTable)
{
    // Indexes start at zero, and an empty one counts as zero. Property names ignore case, but
    // values do not: @NAME=x matches while @name=bar misses Bar. Empty steps are skipped, yet a
    // selector without a kind finds nothing.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L"root"},
        {L"/", L"root"},
        {L"ast/", L"root"},
        {L"ast", L"none"},
        {L"class", L"first class"},
        {L"/ast/class", L"first class"},
        {L"ast/class/function", L"foo"},
        {L"class/function[#1]", L"bar"},
        {L"class/function[ # 1 ]", L"bar"},
        {L"class/function[#1 ]", L"bar"},
        {L"class[#1]", L"second class"},
        {L"class[#]", L"first class"},
        {L"class[#-1]", L"none"},
        {L"class[#2]", L"none"},
        {L"class/function[@name=Bar]", L"bar"},
        {L"class/function[@name='Bar']", L"bar"},
        {L"class/function[@name=\"Bar\"]", L"bar"},
        {L"class/function[@name=bar]", L"none"},
        {L" class / variable[ @name= 'x' ] ", L"var x"},
        // The property name runs up to the "=".
        {L"class/variable[@name = x]", L"none"},
        {L"class/variable[@name=x]", L"var x"},
        {L"class/variable[@NAME=x]", L"var x"},
        {L"class/variable[@missing=x]", L"none"},
        {L"class/variable[@na-me=x]", L"none"},
        {L"class/command/command", L"none"},
        {L"class//function", L"foo"},
        {L"class/function/", L"foo"},
        {L"class/[#0]", L"none"},
        {L"class/function[#0", L"foo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Find(c.first)) << "path: " << String::ConvertToStdString(c.first);
}

TEST_F(AstPath, WrappersAndFailures)
{
    EXPECT_EQ(L"bar", W(root.GetAstElementByPath(Text(L"class/function[@name=Bar]")).GetContent()));
    EXPECT_TRUE(root.HasAstElementByPath(Text(L"class/variable")));
    EXPECT_FALSE(root.HasAstElementByPath(Text(L"class/class")));
    // A failed lookup reports the whole path, whereas the malformed selectors below report just
    // the offending step.
    EXPECT_EQ(L"Can't find AST element by path [class/class]",
              ErrorMessageOf([&] { root.GetAstElementByPath(Text(L"class/class")); }));
    EXPECT_EQ(L"Unknow AST path index [function[1]]",
              ErrorMessageOf([&] { CAstPathAcessor::FindAstElementByPath(root, Text(L"class/function[1]")); }));
    // The root has no child of kind x, yet the selector is still rejected. HasAstElementByPath can
    // therefore raise an exception rather than return false.
    EXPECT_EQ(L"Unknow AST path index [x[name=y]]",
              ErrorMessageOf([&] { root.HasAstElementByPath(Text(L"x[name=y]")); }));
}

TEST(CAstPathAcessor, ParsePathElement)
{
    // One object serves all the parses, so each call must replace what the previous one left; the
    // empty selector expected for "class" checks this.
    stAstPathParams params;
    ASSERT_TRUE(CAstPathAcessor::ParsePathElement(Text(L" function [ @name= ' Foo ' ] "), params));
    EXPECT_EQ(stAstPathParams::SelectorProperty, params.nSelectorType);
    EXPECT_EQ(L"function", W(params.strKind));
    // Blanks just inside the brackets are trimmed, but those within the quotes remain part of the
    // value.
    EXPECT_EQ(L"@name= ' Foo '", W(params.strSelector));
    EXPECT_EQ(L"name", W(params.strPropertyName));
    EXPECT_EQ(L" Foo ", W(params.strPropertyValue));

    ASSERT_TRUE(CAstPathAcessor::ParsePathElement(Text(L"class[#12abc]"), params));
    EXPECT_EQ(stAstPathParams::SelectorIndex, params.nSelectorType);
    // Reading the number stops at the first character that is not a digit, so 12abc gives 12.
    EXPECT_EQ(12, params.nIndex);

    ASSERT_TRUE(CAstPathAcessor::ParsePathElement(Text(L"class"), params));
    EXPECT_EQ(stAstPathParams::SelectorNone, params.nSelectorType);
    EXPECT_EQ(L"", W(params.strSelector));

    // The name 1 is not accepted as a property name. Parsing still succeeds, and the null name and
    // value are the sign of it.
    ASSERT_TRUE(CAstPathAcessor::ParsePathElement(Text(L"class[@1=2]"), params));
    EXPECT_TRUE(params.strPropertyName.IsNull());
    EXPECT_TRUE(params.strPropertyValue.IsNull());
}

} // namespace
