/*
 * Checks parent links, staged initialisation, deletion order, the changed flag and ancestor lookup
 * on small trees. Where order matters, nodes write their label and step into a shared journal that
 * is compared whole. Most roots are locals with children on the heap, so the tests destroy those
 * children themselves.
 */
#include "testtree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Diagram::CObject;
using DiagramTest::CNode;
using DiagramTest::CTestDiagram;

TEST(CObject, ChangeParentRefusesItselfADescendantAndTheCurrentParent)
{
    CNode root("root");
    CNode* a = root.Add(new CNode("a"));
    CNode* a1 = a->Add(new CNode("a1"));
    EXPECT_FALSE(a->ChangeParent(a));
    // Accepting a descendant as parent would close a loop, with a and a1 each being the other's
    // parent.
    EXPECT_FALSE(a->ChangeParent(a1));
    EXPECT_FALSE(a->ChangeParent(&root));
    EXPECT_EQ(a->GetParent(), &root);
    EXPECT_EQ(a1->GetParent(), a);
    // The refused calls must leave the child list alone too, with neither a removal nor a second
    // entry.
    EXPECT_EQ(root.GetCount(), 1u);

    CNode other("other");
    EXPECT_TRUE(a1->ChangeParent(&other));
    EXPECT_EQ(a1->GetParent(), &other);
    EXPECT_EQ(a->GetCount(), 0u);
    EXPECT_EQ(a1->GetRoot(), &other);

    // A parent without children interface: the object leaves its old parent and has none.
    DiagramTest::CLeaf leaf;
    EXPECT_FALSE(a1->ChangeParent(&leaf));
    EXPECT_EQ(a1->GetParent(), nullptr);
    EXPECT_EQ(other.GetCount(), 0u);
    // Now without a parent, a1 is reached by no tree and has to be destroyed on its own.
    a1->Destroy();
    a->Destroy();
}

TEST(CObject, UpdateHierarchyRunsTheInitialisationSlotsOncePerObject)
{
    // Declared before root, so it outlives the local node that is given its address.
    std::vector<std::string> journal;
    CNode root("root", &journal);
    CNode* a = root.Add(new CNode("a", &journal));
    a->Add(new CNode("a1", &journal));
    CNode* b = root.Add(new CNode("b", &journal));

    b->Update(); // not initialised: nothing at all
    EXPECT_TRUE(journal.empty());

    // Each stage finishes for the whole tree before the next begins. Create, attach and recalc go
    // from parent to child in child order; connect goes exactly backwards, so a1 is connected
    // before a, and root last.
    root.UpdateHierarchy();
    const std::vector<std::string> expected{
        "root:create", "a:create", "a1:create", "b:create",
        "root:attach", "a:attach", "a1:attach", "b:attach",
        "b:connect", "a1:connect", "a:connect", "root:connect",
        "root:recalc", "a:recalc", "a1:recalc", "b:recalc"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(root.IsInitialised());

    // An initialised root: only the update pass runs; new children below it stay uninitialised.
    journal.clear();
    CNode* late = b->Add(new CNode("late", &journal));
    root.UpdateHierarchy();
    EXPECT_EQ(journal, (std::vector<std::string>{"root:recalc", "a:recalc", "a1:recalc",
                                                 "b:recalc"}));
    EXPECT_FALSE(late->IsInitialised());

    // Initialising the new subtree itself picks it up.
    journal.clear();
    // The subtree goes through all four stages on its own, and its initialised parent b is not run
    // again.
    late->UpdateHierarchy();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:create", "late:attach", "late:connect",
                                                 "late:recalc"}));
    DiagramTest::DestroyChildren(&root);
}

TEST(CObject, RemoveHierarchyMarksEverythingThenDeletesChildrenFirst)
{
    struct CProbe : CNode {
        CProbe(std::string l, std::vector<std::string>* j) : CNode(std::move(l), j), journal(j) {}
        // The CNode base still exists while this body runs, so Label() can be used. The suffix
        // tells whether the object had been marked before its deletion.
        ~CProbe() override { journal->push_back(Label() + (IsDestroying() ? ":gone" : ":alive")); }
        std::vector<std::string>* journal;
    };
    std::vector<std::string> journal;
    // On the heap because RemoveHierarchy deletes the root as well as its children.
    auto* root = new CProbe("root", &journal);
    CNode* a = root->Add(new CProbe("a", &journal));
    a->Add(new CProbe("a1", &journal));
    root->Add(new CProbe("b", &journal));
    root->RemoveHierarchy();
    EXPECT_EQ(journal, (std::vector<std::string>{"b:gone", "a1:gone", "a:gone", "root:gone"}));
}

TEST(CObject, TakeChangedFlagAnswersTrueOnce)
{
    CObject o;
    // A new object starts out as changed; the first call returns the flag and clears it.
    EXPECT_TRUE(o.TakeChangedFlag());
    EXPECT_FALSE(o.TakeChangedFlag());
}

TEST(CObject, AncestorsAndRoots)
{
    CTestDiagram diagram;
    CNode* a = diagram.Add(new CNode("a"));
    CNode* a1 = a->Add(new CNode("a1"));
    EXPECT_EQ(a1->GetRoot(), &diagram);
    EXPECT_EQ(a1->GetAncestor<Diagram::CDiagram>(), &diagram);
    // The search starts at the parent: a1 is a CNode itself, yet the answer is a.
    EXPECT_EQ(a1->GetAncestor<CNode>(), a);
    EXPECT_EQ(a->GetParentChildren(), static_cast<Diagram::IObjectChildrenBase*>(&diagram));
    EXPECT_EQ(diagram.GetParentChildren(), nullptr);
    EXPECT_EQ(a1->GetDiagram(), &diagram);
    // The diagram counts as its own diagram, although it has no parent.
    EXPECT_EQ(diagram.GetDiagram(), &diagram);
    DiagramTest::DestroyChildren(&diagram);
}
