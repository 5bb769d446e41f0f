/*
 * Runs the hierarchy walker over small trees and compares the order of its callbacks with
 * sequences written out as text. The table test feeds one fixed tree to walkers with one, two or
 * three bindings, and each callback appends its letter and the object's label to a shared list,
 * which Join turns into one string. Further tests look at single bindings and function objects and
 * at the state they hold after a call. The last one walks nodes whose base classes sit at
 * different offsets.
 */
#include "testtree.h"

#include <Diagram/Base/callablefunction.h>
#include <Diagram/Base/walkthroughhierarchy.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Diagram::CObject;
using DiagramTest::CNode;
using Walk = WalkThroughHierarchyBase<CObject>;
using Call = ObjectFunction<CObject, Walk::Hierarchy_DynamicCast>;
using Binding = Walk::FunctionBinding;

namespace {

// root(a(a1, a2), b(b1))
struct Tree {
    // Members are initialised in the order they are declared, so every parent exists before a
    // child is added to it. Moving a line above its parent's would use an unset pointer.
    CNode root{"root"};
    CNode* a = root.Add(new CNode("a"));
    CNode* a1 = a->Add(new CNode("a1"));
    CNode* a2 = a->Add(new CNode("a2"));
    CNode* b = root.Add(new CNode("b"));
    CNode* b1 = b->Add(new CNode("b1"));
    ~Tree()
    {
        // Children come before their parents, so no pointer in the list is used after its parent
        // has gone. The root is left out because it is a member and not a heap object.
        for (CObject* o : std::vector<CObject*>{a1, a2, b1, a, b})
            o->Destroy();
    }
};

struct WalkCase {
    // Also becomes the last part of the test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // 1 passes A alone, 2 passes A and B, and any other number passes A, B and C.
    int bindings;
    // Mode 1 takes siblings first to last and calls A before the children; mode 2 takes them last
    // to first and calls A after the children. B comes before the children in both modes, C after
    // them.
    int32_t mode;
    bool enabled;
    // Levels to descend below the start object: -1 sets no limit, 0 visits the start alone and 1
    // adds its direct children.
    int32_t depth;
    const char* expected;
};

// Puts one space between entries and none at the ends. An empty list gives an empty string, which
// is what the disabled walks expect.
std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& e : v)
        s += (s.empty() ? "" : " ") + e;
    return s;
}

class WalkTable : public ::testing::TestWithParam<WalkCase>
{
};

} // namespace

TEST_P(WalkTable, RecordsTheCallSequence)
{
    const WalkCase& c = GetParam();
    Tree tree;
    std::vector<std::string> calls;
    Call::CStatic<CObject, void> fa([&](CObject* o) { calls.push_back("A:" + DiagramTest::LabelOf(o)); });
    // B is the filter: its false for "a" keeps the walk out of a1 and a2, while "b" and "b1" go on
    // as usual.
    Call::CStatic<CObject, bool> fb([&](CObject* o) {
        calls.push_back("B:" + DiagramTest::LabelOf(o));
        return DiagramTest::LabelOf(o) != "a";
    });
    Call::CStatic<CObject, void> fc([&](CObject* o) { calls.push_back("C:" + DiagramTest::LabelOf(o)); });
    // The bindings are made from the addresses of the function objects, so these have to live
    // until the walk is over.
    Binding a = Binding::Passing(&fa), b = Binding::Passing(&fb), cc = Binding::Passing(&fc);
    if (c.bindings == 1)
        Walk::Walk(&tree.root, Walk::Walker(a, c.mode, c.enabled, c.depth));
    else if (c.bindings == 2)
        Walk::Walk(&tree.root, Walk::Walker(a, b, c.mode, c.enabled, c.depth));
    else
        Walk::Walk(&tree.root, Walk::Walker(a, b, cc, c.mode, c.enabled, c.depth));
    EXPECT_EQ(Join(calls), c.expected);
}

// The refused node "a" shows how the bindings differ. With two bindings A:a is missing in both
// modes, because B is asked first. With three, A:a still appears in both modes, and only C:a and
// the subtree are left out.
INSTANTIATE_TEST_SUITE_P(
    Walks, WalkTable,
    ::testing::Values(
        WalkCase{"OneMode1", 1, 1, true, -1, "A:root A:a A:a1 A:a2 A:b A:b1"},
        WalkCase{"OneMode2", 1, 2, true, -1, "A:b1 A:b A:a2 A:a1 A:a A:root"},
        WalkCase{"Depth0", 1, 1, true, 0, "A:root"},
        WalkCase{"Depth1", 1, 1, true, 1, "A:root A:a A:b"},
        WalkCase{"Depth1Mode2", 1, 2, true, 1, "A:b A:a A:root"},
        WalkCase{"TwoMode1FilterSkipsSubtree", 2, 1, true, -1,
                 "B:root A:root B:a B:b A:b B:b1 A:b1"},
        WalkCase{"TwoMode2", 2, 2, true, -1, "B:root B:b B:b1 A:b1 A:b B:a A:root"},
        WalkCase{"ThreeMode1", 3, 1, true, -1,
                 "A:root B:root A:a B:a A:b B:b A:b1 B:b1 C:b1 C:b C:root"},
        WalkCase{"ThreeMode2", 3, 2, true, -1,
                 "B:root B:b B:b1 C:b1 A:b1 C:b A:b B:a A:a C:root A:root"},
        WalkCase{"Disabled", 3, 1, false, -1, ""},
        WalkCase{"DisabledMode2", 1, 2, false, -1, ""}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(WalkThroughHierarchyBase, CallBindingFollowsTheStateOfTheFunction)
{
    CNode node("n");
    DiagramTest::CLeaf leaf;
    bool answer = false;
    Call::CStatic<CObject, bool> test([&](CObject*) { return answer; });
    Binding b = Binding::Passing(&test);
    EXPECT_FALSE(Walk::CallBinding(b, &node));
    EXPECT_EQ(test.GetState(), Function::StateFalse);
    answer = true;
    EXPECT_TRUE(Walk::CallBinding(b, &node));
    EXPECT_EQ(test.GetState(), Function::StateTrue);

    // A function without result keeps whatever state it had.
    Call::CStatic<CNode, void> onNode([](CNode*) {});
    onNode.SetState(Function::StateFalse);
    Binding v = Binding::Passing(&onNode);
    EXPECT_FALSE(Walk::CallBinding(v, &node));
    // A missing target is "not applicable" and lets the walk go on.
    EXPECT_TRUE(Walk::CallBinding(v, &leaf));
    EXPECT_EQ(onNode.GetState(), Function::StateNotApplicable);

    // A binding without a function answers false, unlike a function whose target does not fit,
    // which answers true.
    Binding unset;
    EXPECT_FALSE(Walk::CallBinding(unset, &node));

    int fixedCalls = 0;
    Function::CCallable<bool> fixed([&] {
        ++fixedCalls;
        return true;
    });
    // A fixed binding runs its callable without handing over the object, so the lambda takes no
    // argument. The counter shows that one call of the binding runs it once.
    Binding f = Binding::Fixed(&fixed);
    EXPECT_TRUE(Walk::CallBinding(f, &node));
    EXPECT_EQ(fixedCalls, 1);
}

TEST(WalkThroughHierarchyBase, MemberFunctionObjectsCallTheirTarget)
{
    CNode node("n");
    int calls = 0;
    struct Counter {
        int* calls;
        void Bump(int by) { *calls += by; }
        bool Positive() const { return *calls > 0; }
    } counter{&calls};
    // Target, method and argument are all given at construction, so Invoke needs nothing more:
    // Bump adds 5 to a count of 0.
    Function::CMember<Counter, void, int> bump(&counter, &Counter::Bump, 5);
    bump.Invoke();
    EXPECT_EQ(calls, 5);
    // A null target is allowed: nothing is called and the state becomes "not applicable".
    Function::CMember<Counter, void, int> none(nullptr, &Counter::Bump, 1);
    none.Invoke();
    EXPECT_EQ(none.GetState(), Function::StateNotApplicable);

    // The dynamic-cast policy takes the argument itself as the target.
    using Direct = ObjectFunction<CObject, ObjectFunction_DynamicCast>;
    // No target is given here, so SetArgument has to come before Invoke. The node fits CObject and
    // the call is made; a void method then leaves StateNone.
    Direct::CMember<CObject, void> recalc(&CObject::Recalculate);
    recalc.SetArgument(&node);
    recalc.Invoke();
    EXPECT_EQ(recalc.GetState(), Function::StateNone);
    DiagramTest::CLeaf leaf;
    // The leaf is a CObject but no CNode, so the cast finds no target and the method is not
    // called.
    Direct::CMember<CNode, void> onNode(&CNode::Recalculate);
    onNode.SetArgument(&leaf);
    onNode.Invoke();
    EXPECT_EQ(onNode.GetState(), Function::StateNotApplicable);
}

namespace {

// A polymorphic base ahead of the node, so that its object and children parts sit at other
// offsets than in a plain node.
struct CAhead {
    virtual ~CAhead() = default;
    long payload[3] = {1, 2, 3};
};
class CWideNode : public CAhead, public CNode
{
public:
    using CNode::CNode;
};

// A leaf that is not walked into: its label comes from its own member.
class CNamedLeaf : public Diagram::CObject
{
public:
    explicit CNamedLeaf(std::string label) : m_label(std::move(label)) {}
    const std::string& Label() const { return m_label; }

private:
    std::string m_label;
};

// Asks for the leaf type first, because LabelOf answers "?" for everything that is not a CNode.
std::string NameOf(CObject* o)
{
    if (auto* leaf = dynamic_cast<CNamedLeaf*>(o))
        return leaf->Label();
    return DiagramTest::LabelOf(o);
}

} // namespace

// The walk finds what it descends through by type, remembered across steps: nodes of types laid
// out differently, leaves and nodes again, walked over and over, are each visited once in tree
// order, and a leaf is never walked into.
TEST(WalkThroughHierarchyBase, TypesLaidOutDifferentlyAreWalkedIntoAsEachIs)
{
    CNode root{"root"};
    auto* wide = root.Add(new CWideNode("wide"));
    wide->Add(new CNamedLeaf("w1"));
    auto* inner = wide->Add(new CNode("inner"));
    // Add answers the child, so the chained call puts iw1 below iw and not below inner.
    inner->Add(new CWideNode("iw"))->Add(new CNamedLeaf("iw1"));
    root.Add(new CNamedLeaf("leaf"));
    root.Add(new CNode("plain"))->Add(new CWideNode("pw"));

    std::vector<std::string> visited;
    Call::CStatic<CObject, void> record([&](CObject* o) { visited.push_back(NameOf(o)); });
    // The later rounds start with whatever the earlier ones left remembered, so a wrong offset
    // kept from another type would show here. The round number is printed when a comparison fails.
    for (int round = 0; round < 3; ++round) {
        visited.clear();
        Walk::Walk(&root, Walk::Walker(Binding::Passing(&record)));
        EXPECT_EQ("root wide w1 inner iw iw1 leaf plain pw", Join(visited)) << round;
    }
    // A walk that starts below the root finds its children as well.
    visited.clear();
    Walk::Walk(inner, Walk::Walker(Binding::Passing(&record)));
    EXPECT_EQ("inner iw iw1", Join(visited));
    DiagramTest::DestroyChildren(&root);
}
