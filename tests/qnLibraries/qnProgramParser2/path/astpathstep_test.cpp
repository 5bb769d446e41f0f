/*
 * Checks how FindChildByPathParams picks one child of an element by its kind, optionally narrowed
 * by an index or by a property. The fixture builds one small tree in its constructor, small
 * builders fill in the step parameters, and Find turns the result into the content text of the
 * found element. The contents in the tree are all different, so a text such as "baz" points to
 * exactly one child, while "none" stands for a null result.
 */
#include "../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/path/astpathstep.h>

#include <gtest/gtest.h>

#include <string>

using namespace ProgramParser2;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

// Takes the selector as a plain int so that a test can also pass a number outside the named
// selectors. The index and the property texts are left as the struct's constructor gives them; the
// other two builders start here and add theirs.
stAstPathParams Step(int selector, const wchar_t* kind)
{
    stAstPathParams params;
    params.nSelectorType = selector;
    params.strKind = Text(kind);
    return params;
}

stAstPathParams ByIndex(const wchar_t* kind, int index)
{
    stAstPathParams params = Step(stAstPathParams::SelectorIndex, kind);
    params.nIndex = index;
    return params;
}

stAstPathParams ByProperty(const wchar_t* kind, const wchar_t* name, const wchar_t* value)
{
    stAstPathParams params = Step(stAstPathParams::SelectorProperty, kind);
    params.strPropertyName = Text(name);
    params.strPropertyValue = Text(value);
    return params;
}

class AstPathStep : public ::testing::Test
{
protected:
    AstPathStep()
    {
        // The order carries the index test: the functions sit at child positions 0, 3 and 4, so
        // function index 2 is Baz although child position 2 is the variable x.
        root.AddNewChild<CAstFunction>(Text(L"Foo"), false).SetContent(Text(L"foo"));
        root.AddNewChild<CAstCommand>().SetContent(Text(L"cmd"));
        root.AddNewChild<CAstVariable>(Text(L"x")).SetContent(Text(L"var x"));
        root.AddNewChild<CAstFunction>(Text(L"Bar"), false).SetContent(Text(L"bar"));
        root.AddNewChild<CAstFunction>(Text(L"Baz"), false).SetContent(Text(L"baz"));
        // Must stay the last child and without children, because the childless case fetches it
        // from the end of the child list.
        root.AddNewChild<CAstClass>(Text(L"Empty"), Text(L"class")).SetContent(Text(L"class"));
    }
    std::wstring Find(CAstElement& element, const stAstPathParams& params)
    {
        CAstElement* pFound = FindChildByPathParams(element, params);
        return pFound == nullptr ? L"none" : W(pFound->GetContent());
    }
    std::wstring Find(const stAstPathParams& params) { return Find(root, params); }

    CAstRoot root;
};

TEST_F(AstPathStep, SelectsFirstOfTheKind)
{
    EXPECT_EQ(L"foo", Find(Step(stAstPathParams::SelectorNone, L"function")));
    EXPECT_EQ(L"var x", Find(Step(stAstPathParams::SelectorNone, L"variable")));
    EXPECT_EQ(L"none", Find(Step(stAstPathParams::SelectorNone, L"Function")));
    EXPECT_EQ(L"none", Find(Step(stAstPathParams::SelectorNone, L"")));
}

TEST_F(AstPathStep, IndexCountsOnlyChildrenOfTheKind)
{
    EXPECT_EQ(L"foo", Find(ByIndex(L"function", 0)));
    EXPECT_EQ(L"baz", Find(ByIndex(L"function", 2)));
    // Three functions make 0 to 2 the valid indexes; one past the end and a negative number give
    // null, with no wrapping or clamping.
    EXPECT_EQ(L"none", Find(ByIndex(L"function", 3)));
    EXPECT_EQ(L"none", Find(ByIndex(L"function", -1)));
}

TEST_F(AstPathStep, PropertyValueComparesExactlyAndNameWithoutCase)
{
    EXPECT_EQ(L"bar", Find(ByProperty(L"function", L"name", L"Bar")));
    EXPECT_EQ(L"bar", Find(ByProperty(L"function", L"NAME", L"Bar")));
    EXPECT_EQ(L"none", Find(ByProperty(L"function", L"name", L"bar")));
    // The kind still filters here: a child named Bar exists, but it is a function.
    EXPECT_EQ(L"none", Find(ByProperty(L"variable", L"name", L"Bar")));
    EXPECT_EQ(L"none", Find(ByProperty(L"function", L"no-such-property", L"Bar")));
    // A selector that did not parse carries null texts and selects nothing.
    stAstPathParams unparsed = Step(stAstPathParams::SelectorProperty, L"function");
    unparsed.strPropertyName = String::CNullString<wchar_t>::Instance();
    unparsed.strPropertyValue = String::CNullString<wchar_t>::Instance();
    EXPECT_EQ(L"none", Find(unparsed));
}

TEST_F(AstPathStep, LeafChildlessAndUnknownSelectorGiveNothing)
{
    CAstCommand leaf;
    EXPECT_EQ(L"none", Find(leaf, Step(stAstPathParams::SelectorNone, L"function")));
    // A cast to a reference throws std::bad_cast on a mismatch, so a last child of another sort
    // cannot slip through as null.
    auto& childless = dynamic_cast<CAstHierachyElement&>(**std::prev(root.ChildsEnd()));
    EXPECT_EQ(L"none", Find(childless, Step(stAstPathParams::SelectorNone, L"function")));
    EXPECT_EQ(L"none", Find(Step(7, L"function")));
}

} // namespace
