/*
 * Checks typed child containers and the hierarchy walks over them. A container gives its children
 * the owner passed to its constructor as parent and refuses objects of another type; the shared
 * IObjectChildrenBase spreads calls over the owner's containers. Walks take callbacks and a mode:
 * 1 goes forward through the children, 2 backward. Local nodes are taken out with RemoveChild,
 * while heap nodes are destroyed.
 */
#include "testtree.h"

#include <Diagram/Base/objectfunction.h>
#include <Diagram/Base/walkthroughhierarchy.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Diagram::CObject;
using Diagram::IObjectChildren;
using DiagramTest::CNode;
using Walk = WalkThroughHierarchyBase<CObject>;
using Call = ObjectFunction<CObject, Walk::Hierarchy_DynamicCast>;

namespace {

// A container that accepts only nodes.
class CNodeHolder : public CObject, public IObjectChildren<CNode>
{
public:
    // CObject comes first among the bases, so it is already constructed when the container
    // receives this as its owner.
    CNodeHolder() : IObjectChildren<CNode>(this) {}
};

// Joins the labels into one string, so a whole child order can be compared at once, such as
// "abcd".
std::string Order(const std::vector<CObject*>& children)
{
    std::string s;
    for (CObject* c : children)
        s += DiagramTest::LabelOf(c);
    return s;
}

std::string Order(const std::vector<CNode*>& children)
{
    std::string s;
    for (CNode* c : children)
        s += c->Label();
    return s;
}

} // namespace

TEST(IObjectChildren, RefusesAChildOfTheWrongType)
{
    CNodeHolder holder;
    CNode other("o");
    DiagramTest::CLeaf leaf;
    // The leaf gets a real parent first, so a refused AddChild that had already detached it would
    // show up below.
    other.Add(&leaf);
    EXPECT_FALSE(static_cast<IObjectChildren<CNode>&>(holder).AddChild(&leaf));
    EXPECT_FALSE(static_cast<Diagram::IObjectChildrenBase&>(holder).AddChild(&leaf));
    EXPECT_EQ(leaf.GetParent(), &other);
    EXPECT_EQ(holder.GetCount(), 0u);

    CNode stranger("s");
    // The leaf belongs to other; a holder that does not contain it must refuse and leave its
    // parent alone.
    EXPECT_FALSE(static_cast<IObjectChildren<CNode>&>(holder).RemoveChild(&leaf));
    EXPECT_EQ(leaf.GetParent(), &other);
    static_cast<Diagram::IObjectChildrenBase&>(other).RemoveChild(&leaf);
}

TEST(IObjectChildren, MoveChildIndexCases)
{
    CNodeHolder holder;
    auto& c = static_cast<IObjectChildren<CNode>&>(holder);
    CNode a("a"), b("b"), cc("c"), d("d");
    for (CNode* n : {&a, &b, &cc, &d})
        c.AddChild(n);
    // Moving a child to the index it already has succeeds and changes nothing.
    EXPECT_TRUE(c.MoveChild(2, &cc));
    EXPECT_EQ(Order(c.GetChildren()), "abcd");
    // The index is the final position, counted with the child taken out: "abcd" without a is
    // "bcd", and inserting at 3 gives "bcda".
    EXPECT_TRUE(c.MoveChild(3, &a));
    EXPECT_EQ(Order(c.GetChildren()), "bcda");
    EXPECT_TRUE(c.MoveChild(0, &d));
    EXPECT_EQ(Order(c.GetChildren()), "dbca");
    // An index equal to the count, here 4, is valid and appends.
    EXPECT_TRUE(c.InsertChild(4, new CNode("e")));
    EXPECT_EQ(Order(c.GetChildren()), "dbcae");
    // Front is the end of the list and back is index 0, so b goes last here and a goes first
    // below.
    EXPECT_TRUE(holder.BringChildToFront(&b));
    EXPECT_EQ(Order(c.GetChildren()), "dcaeb");
    EXPECT_TRUE(holder.SendChildToBack(&a));
    EXPECT_EQ(Order(c.GetChildren()), "adceb");
    CNode stranger("x");
    EXPECT_FALSE(holder.BringChildToFront(&stranger));
    // Index 3 of "adceb" is e, the one node made with new; the others are locals and must not be
    // destroyed this way.
    EXPECT_TRUE(holder.RemoveAndDestroyChild(c.GetChildAt(3)));
    EXPECT_EQ(Order(c.GetChildren()), "adcb");
    for (CNode* n : {&a, &b, &cc, &d})
        c.RemoveChild(n);
}

namespace {

// One case: the child labelled remover destroys itself when visited. The field visited is the
// expected order of visits, and left the children that remain.
struct SelfRemovalCase {
    const char* name;
    int32_t mode;
    const char* remover;
    const char* visited;
    const char* left;
};

class SelfRemoval : public ::testing::TestWithParam<SelfRemovalCase>
{
};

} // namespace

TEST_P(SelfRemoval, WalkStaysCorrectWhenTheVisitedChildRemovesItself)
{
    const SelfRemovalCase& t = GetParam();
    CNode root("r");
    for (const char* l : {"a", "b", "c"})
        root.Add(new CNode(l));
    std::string visited;
    Call::CStatic<CObject, void> visit([&](CObject* o) {
        // The label is copied before Destroy, since the object must not be used after it.
        const std::string label = DiagramTest::LabelOf(o);
        if (label == "r")
            return;
        visited += label;
        if (label == t.remover)
            o->Destroy();
    });
    // Removal happens after the object's own step (post-order), as RemoveHierarchy does.
    Call::CStatic<CObject, void> nothing([](CObject*) {});
    // Fills the callback places that the forward walk does not need, so that visit runs in the
    // last one.
    auto none = Walk::FunctionBinding::Passing(&nothing);
    auto post = Walk::FunctionBinding::Passing(&visit);
    if (t.mode == 1)
        Walk::Walk(&root, Walk::Walker(none, none, post, 1));
    else
        Walk::Walk(&root, Walk::Walker(post, 2));
    // All three must be visited despite the removal. When b goes from "abc", c slides from index 1
    // + 1 to 1; a forward walk that simply stepped on to 2 would miss it.
    EXPECT_EQ(visited, t.visited);
    EXPECT_EQ(Order(root.GetChildren()), t.left);
    DiagramTest::DestroyChildren(&root);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, SelfRemoval,
    ::testing::Values(SelfRemovalCase{"ForwardMiddle", 1, "b", "abc", "ac"},
                      SelfRemovalCase{"ForwardFirst", 1, "a", "abc", "bc"},
                      SelfRemovalCase{"ForwardLast", 1, "c", "abc", "ab"},
                      SelfRemovalCase{"BackwardMiddle", 2, "b", "cba", "ac"},
                      SelfRemovalCase{"BackwardFirst", 2, "a", "cba", "bc"},
                      SelfRemovalCase{"BackwardLast", 2, "c", "cba", "ab"}),
    [](const ::testing::TestParamInfo<SelfRemovalCase>& info) {
        // GoogleTest appends this to the test name, so the names in the table must be unique and
        // free of spaces.
        return std::string(info.param.name);
    });

TEST(IObjectChildren, DestroyingAContainerLeavesItsChildrenAlive)
{
    CNode owner("owner");
    CNode child("child");
    {
        IObjectChildren<CObject> extra(&owner); // replaces the owner's declared children interface
        static_cast<IObjectChildren<CObject>&>(extra).AddChild(&child);
        EXPECT_EQ(child.GetParent(), &owner);
    }
    // The end of the container does not clear the child's parent pointer; it still names owner,
    // whose own container does not list the child.
    EXPECT_EQ(child.GetParent(), &owner);
    EXPECT_EQ(owner.GetInterface<Diagram::IObjectChildrenBase>(), nullptr);
    // The child went into extra alone, so the container built into owner stayed empty.
    EXPECT_EQ(owner.GetCount(), 0u);
}

TEST(IObjectChildren, ChildrenInterfaceWalksContainersInRegistrationOrder)
{
    // Two containers share one owner. The initialiser order follows the base list, so the CNode
    // container registers first.
    struct CTwo : CObject, IObjectChildren<CNode>, IObjectChildren<CObject> {
        CTwo() : IObjectChildren<CNode>(this), IObjectChildren<CObject>(this) {}
    } two;
    auto& base = static_cast<Diagram::IObjectChildrenBase&>(two);
    auto* leaf = new DiagramTest::CLeaf;
    auto* node = new CNode("n");
    // The CNode container refuses a leaf, so it lands in the CObject container; the node added
    // next is taken by the first one.
    base.AddChild(leaf);
    base.AddChild(node);
    EXPECT_EQ(static_cast<IObjectChildren<CNode>&>(two).GetCount(), 1u);
    EXPECT_EQ(static_cast<IObjectChildren<CObject>&>(two).GetCount(), 1u);
    EXPECT_EQ(base.GetTotalCount(), 2u);

    std::vector<CObject*> order;
    Call::CStatic<CObject, void> visit([&](CObject* o) {
        if (o != &two)
            order.push_back(o);
    });
    Walk::Walk(&two, Walk::Walker(Walk::FunctionBinding::Passing(&visit), 1));
    // Container order beats insertion order: node comes first although leaf was added earlier. The
    // backward walk reverses the containers too.
    EXPECT_EQ(order, (std::vector<CObject*>{node, leaf}));
    order.clear();
    Walk::Walk(&two, Walk::Walker(Walk::FunctionBinding::Passing(&visit), 2));
    EXPECT_EQ(order, (std::vector<CObject*>{leaf, node}));
    DiagramTest::DestroyChildren(&two);
}
