/*
 * Checks how a context menu is put together from the items of the selected objects and how a
 * chosen entry is carried out. The fixture supplies three boxes, an order for groups 1 to 5 and a
 * first item id. A test adds items to boxes, selects them and shows the menu, then compares what
 * the recording menu built. Where an action should run, the preset choice stands for the user's
 * pick and the preset message box answer for the confirmation.
 */
#include "../diagramtestobjects.h"
#include "../testeditor.h"

#include <Diagram/Base/callablefunction.h>
#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Menu/contextmenu.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Diagram::CContextMenuItem;
using Diagram::CDiagram;
using Diagram::CObject;
using Diagram::CPosition;
using Diagram::IObjectContextMenu;
using DiagramTest::CBox;

namespace {

// A box with a context menu of its own.
class CMenuBox : public CBox, public IObjectContextMenu
{
public:
    // The box base is constructed first, so it already exists when the menu part receives this
    // object as its owner.
    CMenuBox(double x, double y) : CBox(x, y, 40, 40), IObjectContextMenu(this) {}
};

class EditorMenus : public ::testing::Test
{
protected:
    EditorMenus() : diagram(new CDiagram)
    {
        for (int i = 0; i < 3; ++i) {
            boxes.push_back(new CMenuBox(i * 100, 0));
            diagram->GetAreas().AddChild(boxes.back());
        }
        diagram->AttachEditor(&editor);
        menu = editor.menu;
        for (int g = 1; g <= 5; ++g)
            menu->SetGroupOrder(g, g);
        menu->SetFirstItemId(25680);
    }
    // Runs before the members are destroyed, so the editor still exists while the tree is taken
    // down.
    ~EditorMenus() override { diagram->RemoveHierarchy(); }
    void Select(CMenuBox* box) { editor.GetSelection()->Select(box); }
    // Items made here have no action, which is enough for tests that look at structure, order and
    // ids.
    static CContextMenuItem* Leaf(IObjectContextMenu& holder, int32_t group, int32_t flags,
                                  const char* caption, int32_t mergeId = 0)
    {
        return holder.AddNewItem(group, flags, nullptr, caption, mergeId);
    }

    DiagramTest::CMenuEditor editor;
    CDiagram* diagram;
    std::vector<CMenuBox*> boxes;
    DiagramTest::CRecordingMenu* menu;
};

} // namespace

// Items are added in the order 7, 5, 2 but appear as 2, 5, 7. Group 7 has no registered order and
// still comes out, after the registered ones. Ids follow the displayed order, not the order of
// adding.
TEST_F(EditorMenus, GroupsFollowTheirRegisteredOrderWithSeparatorsBetween)
{
    Leaf(*boxes[0], 7, 1, "seven");
    Leaf(*boxes[0], 5, 1, "five");
    Leaf(*boxes[0], 2, 1, "two");
    Select(boxes[0]);
    EXPECT_TRUE(menu->ShowContextMenu(CPosition(0, 0)));
    EXPECT_EQ(menu->Built(),
              (std::vector<std::string>{"Entry(m1,25680,two)", "Separator(m1)",
                                        "Entry(m1,25681,five)", "Separator(m1)",
                                        "Entry(m1,25682,seven)"}));
}

// Flag 0x1 offers an item for a single object and 0x2 for several, so "single only" drops out and
// its empty group leaves no separator. The two "both" items share merge id 9 and become one entry.
TEST_F(EditorMenus, SeveralSelectedObjectsOfferOnlyTheirMode1ItemsWithoutEmptyGroups)
{
    Leaf(*boxes[0], 1, 0x1, "single only");
    Leaf(*boxes[0], 2, 0x3, "both", 9);
    Leaf(*boxes[1], 2, 0x3, "both", 9);
    Select(boxes[0]);
    Select(boxes[1]);
    EXPECT_TRUE(menu->ShowContextMenu(CPosition(0, 0)));
    EXPECT_EQ(menu->Built(), std::vector<std::string>{"Entry(m1,25680,both)"});
}

// Numbering goes depth first: a and b take 25680 and 25681, the submenu takes no id, its children
// take the next two and c gets 25684.
TEST_F(EditorMenus, IdsRunOverTheTreeAndSubmenusTakeNone)
{
    Leaf(*boxes[0], 1, 1, "a");
    Leaf(*boxes[0], 1, 1, "b");
    CContextMenuItem* sub = Leaf(*boxes[0], 2, 1, "more");
    auto* x = new CContextMenuItem;
    x->SetCaption("x");
    auto* y = new CContextMenuItem;
    y->SetCaption("y");
    sub->AddItem(x);
    sub->AddItem(y);
    Leaf(*boxes[0], 3, 1, "c");
    Select(boxes[0]);
    menu->ShowContextMenu(CPosition(0, 0));
    EXPECT_EQ(menu->Built(),
              (std::vector<std::string>{"Entry(m1,25680,a)", "Entry(m1,25681,b)", "Separator(m1)",
                                        "Sub(m1,more)->m2", "Entry(m2,25682,x)",
                                        "Entry(m2,25683,y)", "Separator(m1)",
                                        "Entry(m1,25684,c)"}));
    // The submenu is destroyed before the menu that contains it.
    EXPECT_EQ(menu->log.back(), "Destroy(m1)");
    EXPECT_EQ(menu->log[menu->log.size() - 2], "DestroySub(m2)");
}

// With two boxes selected the empty alternative name applies, so neither command gets an entry.
// Ids are still used up, which keeps "after" at 25682.
TEST_F(EditorMenus, CommandEntriesConsumeAnIdEvenWhenLeftOut)
{
    boxes[0]->AddNewItem(1, 0x3, "AssociationEdit", QString(), 0, 0);
    boxes[1]->AddNewItem(1, 0x3, "AssociationEdit", QString(), 0, 0);
    Leaf(*boxes[0], 2, 0x3, "after", 4);
    Leaf(*boxes[1], 2, 0x3, "after", 4);
    Select(boxes[0]);
    menu->ShowContextMenu(CPosition(0, 0));
    EXPECT_EQ(menu->Built(), (std::vector<std::string>{"Command(m1,25680,AssociationEdit)",
                                                       "Separator(m1)",
                                                       "Entry(m1,25681,after)"}));
    menu->log.clear();
    // Select adds to the selection, so two boxes are selected from here on.
    Select(boxes[1]);
    menu->ShowContextMenu(CPosition(0, 0)); // several: alternative names, none set
    // The two command items take 25680 and 25681 without entries, so no separator follows.
    EXPECT_EQ(menu->Built(), std::vector<std::string>{"Entry(m2,25682,after)"});
}

TEST_F(EditorMenus, ConfirmedItemAnsweredNoRunsNothing)
{
    int runs = 0;
    // Returns a fresh callable at each call, because the item takes three separate pointers; all
    // of them share one counter.
    auto count = [&runs] { return new Function::CCallable<void>([&runs] { ++runs; }); };
    boxes[0]->AddNewItem(1, 0x1 | 0x8, count(), count(), count(), "Delete", "Delete all");
    Select(boxes[0]);
    menu->choice = 25680;
    // Answer 4 declines and 3 confirms. Showing the menu returns true in both cases, so the
    // counter has to tell them apart: 0 runs after declining, then 3, one for each callable.
    editor.messageBoxAnswer = 4;
    EXPECT_TRUE(menu->ShowContextMenu(CPosition(0, 0)));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(editor.Only("MessageBox"),
              std::vector<std::string>{
                  "MessageBox(Question,Do you really want to proceed 'Delete'?,33)"});
    editor.messageBoxAnswer = 3;
    menu->ShowContextMenu(CPosition(0, 0));
    EXPECT_EQ(runs, 3);
}

TEST_F(EditorMenus, ObjectActionsRunOncePerTargetInTargetOrder)
{
    using Call = ObjectFunction<CObject, WalkThroughHierarchyBase<CObject>::Hierarchy_DynamicCast>;
    std::vector<CObject*> called;
    for (CMenuBox* box : boxes) {
        auto* action = new Call::CStatic<CObject, void>([&called](CObject* o) { called.push_back(o); });
        // The three items share merge id 11 and collapse into one entry with id 25680, so a single
        // choice must reach the three boxes.
        box->AddNewItem(1, 0x3 | 0x10, action, "Hide", 11);
        Select(box);
    }
    menu->choice = 25680;
    EXPECT_TRUE(menu->ShowContextMenu(CPosition(0, 0)));
    ASSERT_EQ(called.size(), 3u);
    // Built from the selection's own list, since that order defines the target order. Entries are
    // turned into their owning objects to be comparable with what the action received.
    std::vector<CObject*> expected;
    for (auto* s : editor.GetSelection()->GetSelected())
        expected.push_back(s->GetPrimaryOwner());
    EXPECT_EQ(called, expected);
    EXPECT_TRUE(diagram->IsModified());
}

// The log must be empty too: with no selection, not even an empty menu is created and destroyed.
TEST_F(EditorMenus, NothingSelectedCreatesNoMenu)
{
    Leaf(*boxes[0], 1, 1, "a");
    EXPECT_FALSE(menu->ShowContextMenu(CPosition(0, 0)));
    EXPECT_TRUE(menu->log.empty());
}
