/*
 * Checks the diagram's lookup of objects by id and by name. Entries follow an object when its id
 * or name changes, when it or a parent of it is attached or removed, and when it is destroyed. The
 * fixture owns one diagram and clears its children after each test; a subtree that a test takes
 * out must be freed by that test.
 */
#include "testtree.h"

#include <gtest/gtest.h>

using Diagram::CObject;
using DiagramTest::CNode;
using DiagramTest::CTestDiagram;

class DiagramIndex : public ::testing::Test
{
protected:
    // The body runs before the diagram member is destroyed, so the children go while their parent
    // still exists.
    ~DiagramIndex() override
    {
        DiagramTest::DestroyChildren(&diagram);
    }
    CTestDiagram diagram;
};

TEST_F(DiagramIndex, IdsFollowSetIdAndSetParent)
{
    CNode* a = diagram.Add(new CNode("a"));
    a->SetId(5);
    EXPECT_EQ(diagram.FindObjectById(5), a);
    a->SetId(-2); // every value but -1 is an id
    EXPECT_EQ(diagram.FindObjectById(5), nullptr);
    EXPECT_EQ(diagram.FindObjectById(-2), a);
    a->SetId(-1);
    EXPECT_EQ(diagram.FindObjectById(-2), nullptr);
    // The value -1 means no id, so looking it up finds nothing even though an object carries it.
    EXPECT_EQ(diagram.FindObjectById(-1), nullptr);
}

TEST_F(DiagramIndex, DuplicateIdsAndNamesKeepTheLaterAndEraseOnEitherUnregister)
{
    CNode* a = diagram.Add(new CNode("a"));
    CNode* b = diagram.Add(new CNode("b"));
    a->SetId(7);
    b->SetId(7);
    EXPECT_EQ(diagram.FindObjectById(7), b);
    a->SetId(8);
    // Leaving id 7 erases the entry by its key, although it pointed to b by then. So b can no
    // longer be found, without having changed its own id.
    EXPECT_EQ(diagram.FindObjectById(7), nullptr);

    a->SetName("Users");
    b->SetName("Users");
    EXPECT_EQ(diagram.FindObjectByName("Users"), b);
    a->SetName("Accounts");
    EXPECT_EQ(diagram.FindObjectByName("Users"), nullptr);
    EXPECT_EQ(diagram.FindObjectByName("Accounts"), a);
}

TEST_F(DiagramIndex, SubtreeBuiltBeforeAttachingIsIndexedWhole)
{
    auto* table = new CNode("table");
    table->SetId(1);
    table->SetName("orders");
    CNode* column = table->Add(new CNode("column"));
    column->SetId(2);
    column->SetName("orders.id");
    // Without a diagram there is no index to enter; the ids and names set so far wait in the
    // objects until the subtree is attached.
    EXPECT_EQ(column->GetDiagram(), nullptr);

    diagram.Add(table);
    EXPECT_EQ(diagram.FindObjectById(1), table);
    EXPECT_EQ(diagram.FindObjectById(2), column);
    EXPECT_EQ(diagram.FindObjectByName("orders.id"), column);
    EXPECT_EQ(column->GetDiagram(), &diagram);

    // Taken out again, the whole subtree leaves the index.
    static_cast<Diagram::IObjectChildrenBase&>(diagram).RemoveChild(table);
    EXPECT_EQ(diagram.FindObjectById(2), nullptr);
    EXPECT_EQ(diagram.FindObjectByName("orders"), nullptr);
    EXPECT_EQ(column->GetDiagram(), nullptr);
    // The removed table is out of the fixture's reach, so the test frees it together with its
    // column.
    table->DestroyHierarchy();
}

TEST_F(DiagramIndex, DestroyedObjectsLeaveNoEntry)
{
    CNode* a = diagram.Add(new CNode("a"));
    a->SetName("gone");
    a->SetId(3);
    a->Destroy();
    EXPECT_EQ(diagram.FindObjectByName("gone"), nullptr);
    EXPECT_EQ(diagram.FindObjectById(3), nullptr);
}

TEST_F(DiagramIndex, ObjectsOutsideADiagramAreRegisteredNowhere)
{
    CNode root("root");
    CNode* a = root.Add(new CNode("a"));
    a->SetId(4);
    EXPECT_EQ(a->GetDiagram(), nullptr);
    EXPECT_EQ(diagram.FindObjectById(4), nullptr);
    a->Destroy();
}
