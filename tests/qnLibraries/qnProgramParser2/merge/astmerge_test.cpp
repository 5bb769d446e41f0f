/*
 * Tests CAstMerge on small trees written as text. A node is name.text with its children in
 * parentheses; braces set options such as k for the kind, p for the merge policy, m and d for the
 * action on a missing or differing child, and order for comparison by position. A source and a
 * destination tree are read, a visitor decides what happens to the differences, and the merged
 * destination is turned back into text, where a star marks a modified node. The last test merges
 * real class and function nodes and compares the generated code.
 */
#include "../asttestsupport.h"
#include "../asttreetext.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/merge/astmerge.h>
#include <qnLibraries/qnProgramParser2/merge/stastmergerulesvisitor.h>
#include <qnLibraries/qnProgramParser2/merge/stmergerules.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::CTestNode;
using AstTest::ErrorMessageOf;
using AstTest::Label;
using AstTest::Text;

namespace {

// Merges the source text into the destination text and answers the destination as text.
std::wstring Merged(const wchar_t* sourceText, const wchar_t* destinationText,
                    stAstMergeVisitor& visitor)
{
    CTestNode source{Text(), Text(L"ast")};
    CTestNode destination{Text(), Text(L"ast")};
    AstTest::ReadTree(source, sourceText);
    AstTest::ReadTree(destination, destinationText);
    // The source is written down before the merge and compared after it: what reaches the
    // destination has to be a duplicate, and the source must keep its nodes and their marks.
    const std::wstring sourceBefore = AstTest::ToText(source);
    CAstMerge merge(visitor, source, destination);
    EXPECT_TRUE(merge.Merge());
    EXPECT_EQ(sourceBefore, AstTest::ToText(source));
    return AstTest::ToText(destination);
}

std::wstring Merged(const wchar_t* sourceText, const wchar_t* destinationText)
{
    stAstMergeVisitor visitor;
    return Merged(sourceText, destinationText, visitor);
}

std::wstring MergedByRules(const wchar_t* sourceText, const wchar_t* destinationText,
                           const stMergeRules& rules)
{
    stAstMergeRulesVisitor visitor(rules);
    return Merged(sourceText, destinationText, visitor);
}

// A rules visitor that also writes down what the comparison showed it.
struct CLoggingRulesVisitor : stAstMergeRulesVisitor {
    using stAstMergeRulesVisitor::stAstMergeRulesVisitor;
    TenmCompareResult OnElementExcess(stVisitorElementInfoStruct& info) override
    {
        // An excess element exists in the destination, so the second element is logged; for an
        // equal pair the first, the source's, is. That is why labels such as f.s appear among the
        // equal ones. Missing and differing elements are not logged. The entry is made before the
        // base class decides, so the list shows the order of visiting.
        seen.push_back(L"excess " + Label(*info.pSecondElement));
        return stAstMergeRulesVisitor::OnElementExcess(info);
    }
    TenmCompareResult OnElementEqual(stVisitorElementInfoStruct& info) override
    {
        seen.push_back(L"equal " + Label(*info.pFirstElement));
        return stAstMergeRulesVisitor::OnElementEqual(info);
    }
    std::vector<std::wstring> seen;
};

// The option m0 decides the fate of p. With it, the missing r makes p be replaced as a whole,
// stars on all its nodes. In the second merge p has no such option, so it stays p.d, gains n and
// loses y.
TEST(CAstMerge, WithoutRulesAddsRemovesAndReplaces)
{
    // b is missing, x excess, p differs below (its missing action hands the difference up),
    // a and c are equal and keep the destination's texts.
    EXPECT_EQ(L"a.d b.s* c.d p.s*(q.s* r.s*)",
              Merged(L"a.s b.s c.s p.s{m0}(q.s r.s)", L"a.d x.d c.d p.d(q.d)"));
    // Equal pairs are descended into.
    EXPECT_EQ(L"p.d(q.d n.s*)", Merged(L"p.s(q.s n.s)", L"p.d(q.d y.d)"));
}

TEST(CAstMerge, PositionalDifferenceReplacesAndEndsTheLevel)
{
    // The level ends at b/x: x is replaced, c is not paired, and y, never matched, is removed.
    EXPECT_EQ(L"p(a b*)", Merged(L"p{order}(a b c)", L"p(a x y)"));
}

TEST(CAstMerge, DefaultRuleKeepForExcessStillVisitsChildren)
{
    stMergeRules rules;
    // The four rules stand for missing, excess, different and equal elements, in this order;
    // AddRuleByName and AddRuleByType take theirs in the same order after the name or kind.
    rules.SetDefaultRule(RULE_MERGE, RULE_KEEP, RULE_MERGE, RULE_KEEP);
    // Asks for y to be removed when it is excess. The default keeps x but still goes into it, so
    // the rule is reached: y goes, z stays, and the result is x(z).
    rules.AddRuleByName(true, Text(L"y"), RULE_UNDEFINED, RULE_MERGE, RULE_UNDEFINED,
                        RULE_UNDEFINED);
    CLoggingRulesVisitor visitor(rules);
    EXPECT_EQ(L"a x(z)", Merged(L"a", L"a x(y z)", visitor));
    EXPECT_EQ((std::vector<std::wstring>{L"equal a", L"excess x", L"excess y", L"excess z"}),
              visitor.seen);
}

TEST(CAstMerge, DefaultRuleKeepSkipChildForExcessDoesNotVisitChildren)
{
    stMergeRules rules;
    rules.SetDefaultRule(RULE_MERGE, RULE_KEEP_SKIP_CHILD, RULE_MERGE, RULE_KEEP);
    // The same rule for y as in the test before, but it is not consulted now: x is kept without
    // looking below it, so y survives.
    rules.AddRuleByName(true, Text(L"y"), RULE_UNDEFINED, RULE_MERGE, RULE_UNDEFINED,
                        RULE_UNDEFINED);
    CLoggingRulesVisitor visitor(rules);
    EXPECT_EQ(L"a x(y z)", Merged(L"a", L"a x(y z)", visitor));
    EXPECT_EQ((std::vector<std::wstring>{L"equal a", L"excess x"}), visitor.seen);
}

TEST(CAstMerge, RuleByKindMergesEqualElementsWithoutDescending)
{
    stMergeRules rules;
    // Just the rule for equal elements is set; the other three pass on to the default. Merging an
    // equal element swaps in the source's version with its children, so f.d(c.d) becomes f.s(b.s)
    // although b and c do not match.
    rules.AddRuleByType(true, Text(L"fn"), RULE_UNDEFINED, RULE_UNDEFINED, RULE_UNDEFINED,
                        RULE_MERGE);
    CLoggingRulesVisitor visitor(rules);
    EXPECT_EQ(L"f.s*(b.s*) g.s* v.d(w.d)", Merged(L"f.s{k=fn}(b.s) g.s{k=fn} v.s(w.s)",
                                                  L"f.d{k=fn}(c.d) g.d{k=fn} v.d(w.d)", visitor));
    // Nothing below f was compared; v was kept and descended into.
    EXPECT_EQ((std::vector<std::wstring>{L"equal f.s", L"equal g.s", L"equal v.s", L"equal w.s"}),
              visitor.seen);
}

TEST(CAstMerge, FirstDecidingRuleWinsAndUndefinedPassesOn)
{
    stMergeRules rules;
    rules.SetDefaultRule(RULE_MERGE, RULE_KEEP, RULE_MERGE, RULE_KEEP);
    // Applies to y but leaves the excess state undecided.
    rules.AddRuleByName(true, Text(L"y"), RULE_MERGE, RULE_UNDEFINED, RULE_MERGE, RULE_MERGE);
    rules.AddRuleByName(true, Text(L"x"), RULE_UNDEFINED, RULE_KEEP, RULE_UNDEFINED,
                        RULE_UNDEFINED);
    // Nodes written without a k option have the kind node, so this rule fits x and y alike. It
    // removes only y, because for x the rule before it has already decided; k has another kind and
    // falls through to the default.
    rules.AddRuleByType(true, Text(L"node"), RULE_UNDEFINED, RULE_MERGE, RULE_UNDEFINED,
                        RULE_UNDEFINED);
    // x is kept by the second rule, y removed by the third, k kept by the default.
    EXPECT_EQ(L"a x k", MergedByRules(L"a", L"a x y k{k=other}", rules));
}

TEST(CAstMerge, RuleByNameNotMatchingAppliesToEveryOtherName)
{
    stMergeRules rules;
    rules.SetDefaultRule(RULE_MERGE, RULE_KEEP, RULE_MERGE, RULE_KEEP);
    rules.AddRuleByName(false, Text(L"x"), RULE_UNDEFINED, RULE_MERGE, RULE_UNDEFINED,
                        RULE_UNDEFINED);
    // y and the unnamed node are removed, x is kept.
    EXPECT_EQ(L"a x", MergedByRules(L"a", L"a x y $z", rules));
}

TEST(CAstMerge, ClearRulesKeepsTheChangedDefault)
{
    stMergeRules rules;
    rules.SetDefaultRule(RULE_KEEP, RULE_KEEP, RULE_KEEP, RULE_KEEP);
    // Would undo the default if it survived the clearing: b would be added and x removed. The
    // result a x shows that the rule is gone while the changed default still applies.
    rules.AddRuleByType(true, Text(L"node"), RULE_MERGE, RULE_MERGE, RULE_MERGE, RULE_MERGE);
    rules.ClearRules();
    EXPECT_TRUE(rules.lstRules.empty());
    EXPECT_EQ(L"a x", MergedByRules(L"a b", L"a x", rules));
}

TEST(CAstMerge, UnknownRuleAnswerRecordsNothingAndGoesOn)
{
    stMergeRules rules;
    // The values 9 and 7 are outside the known rules and stand for missing and equal elements. The
    // missing n is not added, the equal p is not replaced, and the comparison still goes down to
    // q.
    rules.SetDefaultRule(static_cast<TenmResolveMergeActionType>(9), RULE_MERGE, RULE_MERGE,
                         static_cast<TenmResolveMergeActionType>(7));
    CLoggingRulesVisitor visitor(rules);
    EXPECT_EQ(L"p(q)", Merged(L"n p(q)", L"p(q)", visitor));
    EXPECT_EQ((std::vector<std::wstring>{L"equal p", L"equal q"}), visitor.seen);
}

// One placement example, with the source, the destination and the expected merge. With no p option
// a new node goes after the counterpart of its nearest preceding sibling, else next to a node of
// its own kind, else to the end. In "a b c" merged into "a c", b follows a; in "n{k=use} a" merged
// into "a u v x", n has no preceding sibling and lands after u.
struct PlacementCase {
    const char* name;
    const wchar_t* source;
    const wchar_t* destination;
    const wchar_t* merged;
};

// Excess elements are kept, so that only the placement of the additions shows.
const PlacementCase kPlacementCases[] = {
    {"AfterCounterpartOfPrecedingSibling", L"a b c", L"a c", L"a b* c"},
    {"AfterCounterpartThatIsLast", L"c a b", L"c a", L"c a b*"},
    {"PrecedingLayoutAndModifiersPassedOver", L"a _ m{k=modifiers} b", L"m{k=modifiers} a _",
     L"m a b* _"},
    {"NearestPrecedingSiblingWithCounterpart", L"a % n c", L"a c", L"a n* c"},
    {"ConsecutiveAdditionsKeepTheirOrder", L"a n1 n2 n3 c", L"c a", L"c a n1* n2* n3*"},
    {"PositionalMissingAnchorsOnItselfAndBefore", L"p{order}(a b)", L"p(a)", L"p(a b*)"},
    {"SameKindWhenNoCounterpart", L"n{k=use} a", L"a u{k=use} v{k=use} x", L"a u n* v x"},
    {"AppendedWithoutCounterpartOrKind", L"x{k=v} n", L"b{k=w}", L"b x* n*"},
    {"PolicyTwoPrefersSameKind", L"a n{p2,k=use}", L"u{k=use} a", L"n* u a"},
    {"PolicyTwoFallsBackToPrecedingSibling", L"a n{p2,k=use} c", L"a c", L"a n* c"},
    {"PolicyThreeAppends", L"a n{p3} c", L"a c", L"a c n*"},
    {"PolicyFourPrepends", L"a n{p4}", L"a", L"n* a"},
    {"PolicyFourInEmptyParentAppends", L"p(n{p4})", L"p", L"p(n*)"},
    {"DuplicateWithItsChildrenMarkedModified", L"a n(m(k))", L"a", L"a n*(m*(k*))"},
};

class AstMergePlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(AstMergePlacement, InsertsWhereThePolicySays)
{
    stMergeRules rules;
    // Missing elements are added, while excess and equal ones are left alone, so the starred nodes
    // in the result are the additions.
    rules.SetDefaultRule(RULE_MERGE, RULE_KEEP_SKIP_CHILD, RULE_MERGE, RULE_KEEP);
    EXPECT_EQ(GetParam().merged, MergedByRules(GetParam().source, GetParam().destination, rules));
}

INSTANTIATE_TEST_SUITE_P(Policies, AstMergePlacement, ::testing::ValuesIn(kPlacementCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in such a name
                             // and needs it to be unique, which binds the name field of the table.
                             return std::string(info.param.name);
                         });

TEST(CAstMerge, UnknownMergePolicyFails)
{
    // The destination is empty, so n has to be placed and its policy number is looked up; a number
    // without a meaning must raise an error and not fall back to some default position.
    EXPECT_EQ(L"Unknown merge policy", ErrorMessageOf([] { Merged(L"n{p7}", L""); }));
    EXPECT_EQ(L"Unknown merge policy", ErrorMessageOf([] { Merged(L"n{p0}", L""); }));
}

TEST(CAstMerge, FailedComparisonLeavesDestinationUnchanged)
{
    CTestNode source{Text(), Text(L"ast")};
    CTestNode destination{Text(), Text(L"ast")};
    // Below p, a is missing and the action 2 is unknown, so the comparison throws. By then n
    // counts as missing and x as excess, yet neither may show in the destination, because changes
    // are applied after the comparison has finished.
    AstTest::ReadTree(source, L"n p{m2}(a)");
    AstTest::ReadTree(destination, L"x p");
    stAstMergeVisitor visitor;
    // Built by hand and not through Merged, since the destination has to be looked at after the
    // exception.
    CAstMerge merge(visitor, source, destination);
    EXPECT_EQ(L"Unknown on different action [2]", ErrorMessageOf([&] { merge.Merge(); }));
    EXPECT_EQ(L"x p", AstTest::ToText(destination));
}

// What a merge without rules did, with the nodes it deleted on the way, sorted.
struct stRecordedMerge {
    std::wstring destination;
    std::vector<std::wstring> deletions;
    std::size_t nRemovals = 0;
    std::size_t nReplacements = 0;
};

stRecordedMerge MergeRecordingDeletions(const wchar_t* sourceText, const wchar_t* destinationText)
{
    stRecordedMerge result;
    CTestNode source{Text(), Text(L"ast")};
    CTestNode destination{Text(), Text(L"ast")};
    AstTest::ReadTree(source, sourceText);
    AstTest::ReadTree(destination, destinationText);
    stAstMergeVisitor visitor;
    CAstMerge merge(visitor, source, destination);
    // The deletion list is a static pointer shared by all test nodes. It is set just for the
    // merge, so that reading the trees and destroying them at the end add no entries.
    CTestNode::s_pDeletions = &result.deletions;
    // A non-fatal check, so that the run goes on to reset the static pointer below even when the
    // merge answers false. Left set, the pointer would outlive the list it points to.
    EXPECT_TRUE(merge.Merge());
    CTestNode::s_pDeletions = nullptr;
    // Both counts come from the visitor's lists after the merge, so they tell what was recorded,
    // which can be more than what was carried out.
    result.nRemovals = visitor.lstElementsToRemove.size();
    result.nReplacements = visitor.lstElementsToReplace.size();
    result.destination = AstTest::ToText(destination);
    // Sorted so that the tests need not know the order of deletion. A node deleted twice would
    // still be seen, as a repeated label.
    std::sort(result.deletions.begin(), result.deletions.end());
    return result;
}

TEST(CAstMerge, RecordsInsideAReplacedSubtreeAreDropped)
{
    // q's excess x is recorded for removal, then p is replaced as a whole because b is missing
    // under a parent that hands the difference up.
    const stRecordedMerge merged =
        MergeRecordingDeletions(L"p.s{m0}(q.s(a.s) b.s)", L"p.d(q.d(a.d x.d))");
    // The removal of x is still on record, but replacing p frees the old subtree with x in it.
    // Carrying out the removal as well would touch a freed node; x.d standing once in the
    // deletions shows that this does not happen.
    EXPECT_EQ(1u, merged.nRemovals);
    EXPECT_EQ(1u, merged.nReplacements);
    EXPECT_EQ(L"p.s*(q.s*(a.s*) b.s*)", merged.destination);
    EXPECT_EQ((std::vector<std::wstring>{L"a.d", L"p.d", L"q.d", L"x.d"}), merged.deletions);
}

TEST(CAstMerge, InnerReplacementBeforeOuterOneIsApplied)
{
    // q is replaced first (positional difference below it hands up), then p around it.
    const stRecordedMerge merged =
        MergeRecordingDeletions(L"p.s{m0}(q.s{d0,order}(a.s) b.s)", L"p.d(q.d(c.d))");
    // First q.d and c.d give way to a duplicate of q.s(a.s); then p.d is replaced and takes that
    // duplicate with it. The a.s and q.s among the deletions are thus duplicates, not the source's
    // nodes.
    EXPECT_EQ(L"p.s*(q.s*(a.s*) b.s*)", merged.destination);
    // The first replacement's duplicate goes with p; every old node once.
    EXPECT_EQ((std::vector<std::wstring>{L"a.s", L"c.d", L"p.d", L"q.d", L"q.s"}),
              merged.deletions);
}

TEST(CAstMerge, MergedElementsRaiseTheElementEvent)
{
    struct CEventCounter : CTestNode {
        using CTestNode::CTestNode;
        CEventCounter(const CEventCounter&) = default;
        // Needed so that a duplicate of this node keeps the event handling; the inherited version
        // is written for the base class. It relies on the copy constructor declared above.
        CAstElementBase* Clone() const override { return new CEventCounter(*this); }
        void OnContainerEvent(Quenta::Containers2::stContainerEvent& event) override
        {
            // Other kinds of container events reach the same handler and are ignored.
            if (event.nKind == 1)
                events.push_back(Label(dynamic_cast<CAstElement&>(GetElementEventObject(event))));
        }
        std::vector<std::wstring> events;
    };
    CTestNode source{Text(), Text(L"ast")};
    CEventCounter destination{Text(), Text(L"ast")};
    AstTest::ReadTree(source, L"a n p.s{m0}(b)");
    AstTest::ReadTree(destination, L"a p.d");
    stAstMergeVisitor visitor;
    CAstMerge merge(visitor, source, destination);
    merge.Merge();
    // One event for the added n and one for p.s, which replaced p.d. The b below p.s arrives with
    // its parent and has no entry of its own, and reading the destination's first nodes left none
    // either.
    EXPECT_EQ((std::vector<std::wstring>{L"n", L"p.s"}), destination.events);
}

CAstClass& AddClass(CAstRoot& root, const wchar_t* name)
{
    // The root owns the new node, so the returned reference is valid while the root lives and the
    // node stays in it.
    auto& node = root.AddNewChild<CAstClass>(Text(name), Text(L"class"));
    node.SetContent(Text((std::wstring(L"class ") + name + L" ").c_str()));
    node.SetGroupBegin(Text(L"{"));
    node.SetGroupEnd(Text(L"}"));
    return node;
}

// Puts a line break before the function, as the members of a class are laid out in source text.
// The code becomes the function's content as it stands and is not parsed.
void AddFunction(CAstHierachyElement& parent, const wchar_t* name, const wchar_t* code)
{
    parent.AddNewChild<CAstNewLine>(Text(L"\n"));
    parent.AddNewChild<CAstFunction>(Text(name), false).SetContent(Text(code));
}

TEST(CAstMerge, MergesGeneratedMembersIntoAUserClass)
{
    CAstRoot generated;
    CAstClass& generatedClass = AddClass(generated, L"Foo");
    AddFunction(generatedClass, L"getId", L"function getId() { return $this->id; }");
    AddFunction(generatedClass, L"setId", L"function setId($id) { $this->id = $id; }");
    generatedClass.AddNewChild<CAstNewLine>(Text(L"\n"));

    CAstRoot user;
    CAstClass& userClass = AddClass(user, L"Foo");
    AddFunction(userClass, L"getId", L"function getId() { return (int)$this->id; }");
    userClass.AddNewChild<CAstNewLine>(Text(L"\n"));
    userClass.AddNewChild<CAstVariable>(Text(L"cache")).SetContent(Text(L"private $cache;"));
    userClass.AddNewChild<CAstNewLine>(Text(L"\n"));

    // What the user wrote stays: their body of getId and their own member.
    stMergeRules rules;
    // Functions are paired although their bodies differ: both classes have a getId, which counts
    // as equal and keeps the user's cast to int. The variable cache is excess and kept, and setId
    // is missing and gets added.
    rules.SetDefaultRule(RULE_MERGE, RULE_KEEP, RULE_MERGE, RULE_KEEP);
    stAstMergeRulesVisitor visitor(rules);
    CAstMerge merge(visitor, generated, user);
    EXPECT_TRUE(merge.Merge());
    EXPECT_STREQ("class Foo {\nfunction getId() { return (int)$this->id; }\nprivate $cache;\n"
                 "function setId($id) { $this->id = $id; }}",
                 ConvertAstToCode(user).c_str());
    // Gaining a member does not mark the class itself as modified; the mark sits on the added
    // node. That node is the last child here, as setId was placed after the user's final line
    // break.
    EXPECT_FALSE(userClass.IsModified());
    EXPECT_TRUE((*std::prev(userClass.ChildsEnd()))->IsModified());
}

} // namespace
