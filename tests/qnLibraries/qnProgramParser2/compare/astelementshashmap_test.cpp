/*
 * Checks the map that finds a child element from its parent and its hash text. The map is built in
 * one go from a tree and a calculator, and lookups then go through Find, Has or Get, which differ
 * in how they report a miss: null, false or an exception. Most tests share the fixture's tree,
 * while those that need other names read their own.
 */
#include "../asttestsupport.h"
#include "../asttreetext.h"

#include <qnLibraries/qnProgramParser2/compare/astelementshashmap.h>
#include <qnLibraries/qnProgramParser2/compare/asthashcalculator.h>

#include <gtest/gtest.h>

using namespace ProgramParser2;
using AstTest::CTestNode;
using AstTest::ErrorMessageOf;
using AstTest::Label;
using AstTest::Text;

namespace {

// The part after the dot tells apart nodes of equal hash: a.1 and a.2 both have the key node#a.
class AstHashMap : public ::testing::Test
{
protected:
    AstHashMap() { AstTest::ReadTree(root, L"a.1 _ b a.2 _ c(a.3 d) e"); }

    // The index counts layout children too: in the fixture's tree c is child 5, after a.1, _, b,
    // a.2 and _. A child that is no hierarchy element makes the reference cast throw.
    CAstHierachyElement& Child(int index)
    {
        return dynamic_cast<CAstHierachyElement&>(**std::next(root.ChildsBegin(), index));
    }

    // GoogleTest builds a new fixture for each test, so children added to the root in one test do
    // not reach another.
    CTestNode root{Text(), Text(L"ast")};
    CAstHashCalculator calculator;
};

TEST_F(AstHashMap, FindsFirstChildOfHashInDocumentOrder)
{
    const CAstElementsHashMap map(root, calculator);
    EXPECT_EQ(L"a.1", Label(*map.FindAstElementInHashMap(&root, Text(L"node#a"))));
    EXPECT_EQ(L"a.1", Label(map.GetAstElementFromHashMap(&root, Text(L"node#a"))));
    // Entries are kept per parent: the a below c is c's.
    EXPECT_EQ(L"a.3", Label(*map.FindAstElementInHashMap(&Child(5), Text(L"node#a"))));
    // The search does not go deeper than the parent's own children: d stands below c, so it is
    // found there and not under the root.
    EXPECT_EQ(nullptr, map.FindAstElementInHashMap(&root, Text(L"node#d")));
    EXPECT_TRUE(map.HasAstElementInHashMap(&Child(5), Text(L"node#d")));
    // Children that are not hashable are indexed all the same.
    EXPECT_EQ(L"_", Label(*map.FindAstElementInHashMap(&root, Text(L"content# "))));
}

TEST_F(AstHashMap, UnknownParentOrHashFindsNothing)
{
    const CAstElementsHashMap map(root, calculator);
    // A parent outside the tree, and a copy inserted after the build.
    CTestNode stranger{Text(L"c")};
    // The copy has the same children as c, yet it finds nothing: parents are told apart by
    // identity, not by content.
    CAstElement& copy = root.AppendChild(Child(5));
    for (const CAstHierachyElement* pParent : {static_cast<const CAstHierachyElement*>(&stranger),
                                               &dynamic_cast<const CAstHierachyElement&>(copy)}) {
        EXPECT_EQ(nullptr, map.FindAstElementInHashMap(pParent, Text(L"node#a")));
        EXPECT_FALSE(map.HasAstElementInHashMap(pParent, Text(L"node#a")));
        EXPECT_EQ(L"Can't find hash element [node#a] for passed HierarchyElement",
                  ErrorMessageOf([&] { map.GetAstElementFromHashMap(pParent, Text(L"node#a")); }));
    }
    // The map is a snapshot: a child added to the root later is not in it.
    root.AddNewChild<CTestNode>(Text(L"late"));
    EXPECT_FALSE(map.HasAstElementInHashMap(&root, Text(L"node#late")));
}

TEST_F(AstHashMap, HashTextsDifferingInCaseAreDifferentKeys)
{
    CTestNode tree{Text(), Text(L"ast")};
    AstTest::ReadTree(tree, L"Foo.upper foo.lower");
    const CAstElementsHashMap map(tree, calculator);
    EXPECT_EQ(L"Foo.upper", Label(*map.FindAstElementInHashMap(&tree, Text(L"node#Foo"))));
    EXPECT_EQ(L"foo.lower", Label(*map.FindAstElementInHashMap(&tree, Text(L"node#foo"))));
    EXPECT_EQ(nullptr, map.FindAstElementInHashMap(&tree, Text(L"node#FOO")));
}

TEST_F(AstHashMap, EveryHierarchyElementHasAnEntry)
{
    CTestNode tree{Text(), Text(L"ast")};
    AstTest::ReadTree(tree, L"p(q)");
    const CAstElementsHashMap map(tree, calculator);
    auto& p = dynamic_cast<CAstHierachyElement&>(**tree.ChildsBegin());
    auto& q = dynamic_cast<CAstHierachyElement&>(**p.ChildsBegin());
    EXPECT_EQ(L"q", Label(*map.FindAstElementInHashMap(&p, Text(L"node#q"))));
    // q has no children, so the lookup simply misses.
    EXPECT_EQ(nullptr, map.FindAstElementInHashMap(&q, Text(L"node#q")));
    EXPECT_FALSE(map.IsEmpty());

    // A map that never saw a tree can still be asked and answers null.
    CAstElementsHashMap empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(nullptr, empty.FindAstElementInHashMap(&tree, Text(L"node#p")));
}

TEST_F(AstHashMap, ClearForgetsEveryEntry)
{
    CAstElementsHashMap map(root, calculator);
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.HasAstElementInHashMap(&root, Text(L"node#a")));
}

} // namespace
