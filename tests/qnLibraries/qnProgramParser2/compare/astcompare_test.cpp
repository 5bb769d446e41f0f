/*
 * Compares pairs of small trees, written as short texts, and checks the exact sequence of
 * callbacks the comparison makes. ReadTree builds the trees, CRecordingVisitor logs the callbacks
 * as text and returns scripted answers, and the parameterised test holds the log against its table
 * row. The later tests cover error messages, the hash map of the second tree and the positions the
 * info struct looks up.
 */
#include "../asttestsupport.h"
#include "../asttreetext.h"

#include <qnLibraries/qnProgramParser2/compare/astcompare.h>
#include <qnLibraries/qnProgramParser2/compare/astelementshashmap.h>
#include <qnLibraries/qnProgramParser2/compare/asthashcalculator.h>
#include <qnLibraries/qnProgramParser2/compare/stastcomparevisitor.h>
#include <qnLibraries/qnProgramParser2/compare/stvisitorelementinfostruct.h>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::CTestNode;
using AstTest::ErrorMessageOf;
using AstTest::Label;
using AstTest::Text;

namespace {

// Counts from the first child, layout included. The position must belong to pParent's own list, as
// std::distance across two lists is undefined.
std::wstring Index(CAstHierachyElement* pParent, CAstHierachyElement::TPosition position)
{
    return std::to_wstring(std::distance(pParent->ChildsBegin(), position));
}

// Writes every call as "state first/second@positions" and answers what the test asks for a
// "state label" key, 0 otherwise.
struct CRecordingVisitor : stAstCompareVisitor {
    // Reads the iterator without asking bFirstPositionSet, so the comparison must have filled it.
    // Hash levels give the element's own index, positional levels the one after it: b in `a b` is
    // reported there as @2.
    TenmCompareResult OnElementMissing(stVisitorElementInfoStruct& info) override
    {
        return Record(L"missing " + Label(*info.pFirstElement) + L"@" +
                          Index(info.pFirstParent, info.itFirstPosition),
                      L"missing " + Label(*info.pFirstElement));
    }
    // An excess element has no partner: both parent fields hold the same parent and the first
    // element is null, so the label has to come from pSecondElement.
    TenmCompareResult OnElementExcess(stVisitorElementInfoStruct& info) override
    {
        EXPECT_EQ(info.pFirstParent, info.pSecondParent);
        EXPECT_EQ(nullptr, info.pFirstElement);
        return Record(L"excess " + Label(*info.pSecondElement) + L"@" +
                          Index(info.pSecondParent, info.itSecondPosition),
                      L"excess " + Label(*info.pSecondElement));
    }
    TenmCompareResult OnElementDifferent(stVisitorElementInfoStruct& info) override
    {
        return Record(L"different " + Pair(info), L"different " + Label(*info.pFirstElement));
    }
    TenmCompareResult OnElementChildsDifferent(stVisitorElementInfoStruct& info) override
    {
        return Record(L"childs " + Pair(info), L"childs " + Label(*info.pFirstElement));
    }
    TenmCompareResult OnElementEqual(stVisitorElementInfoStruct& info) override
    {
        return Record(L"equal " + Pair(info), L"equal " + Label(*info.pFirstElement));
    }

    // A pair matched by hash prints as `equal a/a`, one matched by place as `equal a/a@0/0`. Just
    // the first flag is tested, so both iterators are expected to be set together.
    static std::wstring Pair(const stVisitorElementInfoStruct& info)
    {
        std::wstring text = Label(*info.pFirstElement) + L"/" + Label(*info.pSecondElement);
        if (info.bFirstPositionSet)
            text += L"@" + Index(info.pFirstParent, info.itFirstPosition) + L"/" +
                    Index(info.pSecondParent, info.itSecondPosition);
        return text;
    }
    // Logs before it answers, so a callback that stops its level is still in the list. The key
    // carries no position: one answer covers repeated events of the same state and label.
    TenmCompareResult Record(const std::wstring& entry, const std::wstring& key)
    {
        calls.push_back(entry);
        const auto answer = answers.find(key);
        return answer == answers.end() ? CompareResultContinue : answer->second;
    }

    std::vector<std::wstring> calls;
    std::map<std::wstring, TenmCompareResult> answers;
};

struct CompareCase {
    // Becomes part of the test name, so GoogleTest needs it unique and made of letters, digits and
    // underscores.
    const char* name;
    // Braces hold settings of the node before them, or of the root when they open the text:
    // `{order} a b` compares the root's children by place, `p{m0}` gives p the missing action 0.
    const wchar_t* first;
    const wchar_t* second;
    std::vector<std::wstring> calls;
    // With `equal p` answered by CompareResultSkipChilds, p(a) against p(x) reports nothing below
    // p, yet q(b) against q(y) is still compared.
    std::map<std::wstring, TenmCompareResult> answers;
};

// In `p{m0}(a b)` against `p(a)`, b has no partner, but action 0 makes no missing call; the
// difference goes up a level and shows as `childs p/p@0/0`. If that level belongs to a node with
// d0 it climbs once more, so `g{d0}(p{m0}(a b))` gives `childs g/g@0/0`, and with d0 on the root
// it goes unreported. Handing up also ends the level it leaves: in `p{m0}(b a) q` neither a nor
// the excess x is seen, while q still is.
const CompareCase kCompareCases[] = {
    {"IdenticalTreesAreEqualAndLayoutUnseen",
     L"a _ b(c % _ d) %",
     L"a _ b(c % _ d) %",
     {L"equal a/a", L"equal b/b", L"equal c/c", L"equal d/d"},
     {}},
    {"MatchedByHashWhereverTheyStand",
     L"a b c",
     L"c a b",
     {L"equal a/a", L"equal b/b", L"equal c/c"},
     {}},
    {"SecondFirstTreeChildOfOneHashIsPassedOver", L"a.1 a.2(x)", L"a.3", {L"equal a.1/a.3"}, {}},
    {"SecondSecondTreeChildOfOneHashIsExcess",
     L"a.1",
     L"a.2 a.3",
     {L"equal a.1/a.2", L"excess a.3@1"},
     {}},
    {"MissingByHashCarriesItsOwnPosition",
     L"a b c",
     L"a c",
     {L"equal a/a", L"missing b@1", L"equal c/c"},
     {}},
    {"PositionalLevelEndsAtFirstDifference",
     L"{order} a b c",
     L"a x c",
     {L"equal a/a@0/0", L"different b/x@1/1", L"excess c@2"},
     {}},
    {"PositionalComparesLayoutToo",
     L"{order} a _ b",
     L"a _ b",
     {L"equal a/a@0/0", L"equal _/_@1/1", L"equal b/b@2/2"},
     {}},
    {"PositionalMissingAtTheEndOfTheFirstList",
     L"{order} a b",
     L"a",
     {L"equal a/a@0/0", L"missing b@2"},
     {}},
    {"PositionalMissingAnswerSkipEndsTheLevel",
     L"{order} a b c",
     L"a",
     {L"equal a/a@0/0", L"missing b@2"},
     {{L"missing b", CompareResultSkipChilds}}},
    {"ExcessUnderExcessActionZeroIsDropped", L"{order} a", L"{e0} a b", {L"equal a/a@0/0"}, {}},
    {"MissingUnderMissingActionZeroIsHandedUp",
     L"p{m0}(a b)",
     L"p(a)",
     {L"equal p/p", L"equal a/a", L"childs p/p@0/0"},
     {}},
    {"HandedUpPastDifferentActionZero",
     L"g{d0}(p{m0}(a b))",
     L"g(p(a))",
     {L"equal g/g", L"equal p/p", L"equal a/a", L"childs g/g@0/0"},
     {}},
    {"HandedUpDifferenceEndsSilentlyAtTheRoots",
     L"{d0} p{m0}(a b)",
     L"p(a)",
     {L"equal p/p", L"equal a/a"},
     {}},
    {"HandingUpStopsTheLevelAndItsExcess",
     L"p{m0}(b a) q",
     L"p(a x) q",
     {L"equal p/p", L"childs p/p@0/0", L"equal q/q"},
     {}},
    {"ExcessChildrenAreReportedInTurn",
     L"a",
     L"a x(y z(w))",
     {L"equal a/a", L"excess x@1", L"excess y@0", L"excess z@1", L"excess w@0"},
     {}},
    {"ExcessAnsweredSkipKeepsChildrenUnreported",
     L"a",
     L"a x(y z) v",
     {L"equal a/a", L"excess x@1", L"excess v@2"},
     {{L"excess x", CompareResultSkipChilds}}},
    {"ExcessAnsweredStopEndsTheExcessLevel",
     L"a",
     L"a x(y) v",
     {L"equal a/a", L"excess x@1", L"excess y@0"},
     {{L"excess x", CompareResultStopLevel}}},
    {"EqualAnsweredSkipDoesNotDescend",
     L"p(a) q(b)",
     L"p(x) q(y)",
     {L"equal p/p", L"equal q/q", L"missing b@0", L"excess y@0"},
     {{L"equal p", CompareResultSkipChilds}}},
    {"EqualAnsweredStopEndsTheLevel",
     L"p(a) q",
     L"p(b)",
     {L"equal p/p"},
     {{L"equal p", CompareResultStopLevel}}},
    {"EqualAnsweredHandUpIsReportedOneLevelUp",
     L"g(p q)",
     L"g(p q)",
     {L"equal g/g", L"equal p/p", L"childs g/g@0/0"},
     {{L"equal p", CompareResultHandUp}}},
    {"ChildsDifferentAnsweredHandUpClimbs",
     L"g(p{m0}(a))",
     L"g(p)",
     {L"equal g/g", L"equal p/p", L"childs p/p@0/0", L"childs g/g@0/0"},
     {{L"childs p", CompareResultHandUp}}},
    {"NotComparableChildIsNotDescendedInto", L"p{nc}(a)", L"p(b)", {L"equal p/p"}, {}},
    {"NotComparableFirstRootReportsNothing", L"{nc} a", L"b", {}, {}},
};

class AstCompare : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(AstCompare, ReportsInOrder)
{
    CTestNode first{Text(), Text(L"ast")};
    CTestNode second{Text(), Text(L"ast")};
    AstTest::ReadTree(first, GetParam().first);
    AstTest::ReadTree(second, GetParam().second);
    const std::wstring firstBefore = AstTest::ToText(first);
    const std::wstring secondBefore = AstTest::ToText(second);

    CRecordingVisitor visitor;
    visitor.answers = GetParam().answers;
    CAstHashCalculator calculator;
    CAstCompare compare(visitor, calculator, first, second);
    // Holds for each row, even where a level is stopped, a difference climbs past the roots or the
    // first root is not comparable, so the outcome can be read from the callbacks alone.
    EXPECT_EQ(CompareResultLevelCompared, compare.Compare());
    EXPECT_EQ(GetParam().calls, visitor.calls);
    // The comparison changes neither tree.
    EXPECT_EQ(firstBefore, AstTest::ToText(first));
    EXPECT_EQ(secondBefore, AstTest::ToText(second));
}

INSTANTIATE_TEST_SUITE_P(Trees, AstCompare, ::testing::ValuesIn(kCompareCases),
                         [](const ::testing::TestParamInfo<CompareCase>& info) {
                             return std::string(info.param.name);
                         });

// Gives the message Compare throws, or `<no exception>` if it returns. No answers are scripted, so
// no callback cuts the walk short.
std::wstring CompareError(const wchar_t* firstText, const wchar_t* secondText)
{
    CTestNode first{Text(), Text(L"ast")};
    CTestNode second{Text(), Text(L"ast")};
    AstTest::ReadTree(first, firstText);
    AstTest::ReadTree(second, secondText);
    CRecordingVisitor visitor;
    CAstHashCalculator calculator;
    CAstCompare compare(visitor, calculator, first, second);
    return ErrorMessageOf([&] { compare.Compare(); });
}

// Positional levels refuse an empty hash text in either tree, and the path at the end of the
// message tells which element had it.
TEST(CAstCompare, FailsOnEmptyHashInPositionalLevel)
{
    EXPECT_EQ(L"Source element returns empty hash [`node` [name='a',full-name='a']]",
              CompareError(L"{order} a{h3}", L"a"));
    // The same words for an element of the second tree.
    EXPECT_EQ(L"Source element returns empty hash [`node` [name='b',full-name='b']]",
              CompareError(L"{order} a", L"b{h3}"));
    // Hash levels never test the text.
    EXPECT_EQ(L"<no exception>", CompareError(L"a{h3}", L"a"));
}

// The action is looked up once a child has no partner: p holds a in the first tree and nothing in
// the second, so 2 is read and refused.
TEST(CAstCompare, FailsOnUnknownAction)
{
    EXPECT_EQ(L"Unknown on different action [2]", CompareError(L"p{m2}(a)", L"p"));
    // No action is asked while nothing is missing.
    EXPECT_EQ(L"<no exception>", CompareError(L"p{m2}(a)", L"p(a)"));
}

TEST(CAstCompare, FailsOnUnknownState)
{
    CTestNode first{Text(), Text(L"ast")};
    CTestNode second{Text(), Text(L"ast")};
    CRecordingVisitor visitor;
    CAstHashCalculator calculator;
    CAstCompare compare(visitor, calculator, first, second);
    // The roots serve as parents and elements at once, merely to fill the struct; state 7 is
    // refused before a callback sees it.
    stVisitorElementInfoStruct info(&first, &second, &first, &second);
    EXPECT_EQ(L"Unknown event type [7]",
              ErrorMessageOf([&] { compare.ProceedCompareCurrentLevelResult(7, info); }));
    EXPECT_TRUE(visitor.calls.empty());
}

// Compare is not called: the map of the second tree is usable as soon as the object is
// constructed.
TEST(CAstCompare, KeepsTheSecondTreeHashMap)
{
    CTestNode first{Text(), Text(L"ast")};
    CTestNode second{Text(), Text(L"ast")};
    AstTest::ReadTree(second, L"a b");
    CRecordingVisitor visitor;
    CAstHashCalculator calculator;
    CAstCompare compare(visitor, calculator, first, second);
    EXPECT_EQ(L"b", Label(compare.GetSecondTreeHashMap().GetAstElementFromHashMap(
                        &second, Text(L"node#b"))));
}

// The constructor leaves positions unset. The getter searches the parent's children, stores the
// iterator and sets the flag, so the iterator may be read directly only once that flag is true.
TEST(stVisitorElementInfoStruct, FindsPositionsOnRequest)
{
    CTestNode first{Text(), Text(L"ast")};
    CTestNode second{Text(), Text(L"ast")};
    AstTest::ReadTree(first, L"a b");
    AstTest::ReadTree(second, L"x y z");
    CAstElement* pB = *std::next(first.ChildsBegin());
    CAstElement* pZ = *std::next(second.ChildsBegin(), 2);
    stVisitorElementInfoStruct info(&first, &second, pB, pZ);
    EXPECT_FALSE(info.bSecondPositionSet);
    EXPECT_EQ(std::next(second.ChildsBegin(), 2), info.GetSecondPosition());
    EXPECT_TRUE(info.bSecondPositionSet);
    EXPECT_EQ(std::next(first.ChildsBegin()), info.GetFirstPosition());

    // pB is a child of the first tree, so the search below the second parent fails, and it throws
    // rather than hand back an end iterator.
    stVisitorElementInfoStruct stranger(&first, &second, pB, pB);
    EXPECT_NE(L"<no exception>", ErrorMessageOf([&] { stranger.GetSecondPosition(); }));
}

} // namespace
