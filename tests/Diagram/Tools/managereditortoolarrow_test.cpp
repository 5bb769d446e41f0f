/*
 * Plays clicks, drags and keys to the arrow tool over a small diagram and checks selection,
 * positions, parents, sizes and logged hooks. The fixture lays out two small boxes on the left and
 * a larger region on the right, and the expected numbers follow from those rectangles. A press on
 * a box selects it and may start a move or a resize, while a press on free ground starts a band.
 * Control has to be sent as its own key press and release around the mouse events it should
 * affect. Boxes that a test adds after the editor is attached get their own UpdateHierarchy call.
 */
#include "../diagramtestobjects.h"
#include "../testeditor.h"

#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditorgridsimple.h>
#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Tools/managereditortoolarrow.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using Diagram::CDiagram;
using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::IObjectSelect;
using Diagram::stEditorKey;
using DiagramTest::CMovableBox;
using DiagramTest::CRecordingNotify;

namespace {

// A movable box with a context menu.
class CMenuBox : public CMovableBox, public Diagram::IObjectContextMenu
{
public:
    // The movable box is the first base, so it is already constructed when its address is handed
    // to the menu base.
    CMenuBox(double x, double y) : CMovableBox(x, y, 40, 40), IObjectContextMenu(this)
    {
        AddNewItem(1, 0x1, nullptr, "Edit");
    }
};

class ArrowTool : public ::testing::Test
{
protected:
    ArrowTool() : editor(std::make_unique<DiagramTest::CMenuEditor>()), diagram(new CDiagram)
    {
        Build();
    }
    // The boxes go in before the editor is attached, and the logs are cleared after the arrow is
    // activated, so that tests see only their own events. The region covers 300 to 500 across and
    // 100 to 300 down.
    void Build()
    {
        diagram->SetSize(1000, 1000);
        region = Add(new CMovableBox(300, 100, 200, 200));
        a = Add(new CMovableBox(100, 100, 40, 40));
        b = Add(new CMovableBox(100, 200, 40, 40));
        editor->SetNotifyTarget(&notify);
        diagram->AttachEditor(editor.get());
        tools = editor->GetTools();
        arrow = tools->FindArrowTool();
        tools->ActivateTool(arrow);
        editor->platform.clear();
        notify.hooks.clear();
    }
    // Runs before the members are destroyed, so the editor still exists while the diagram is taken
    // down.
    ~ArrowTool() override
    {
        editor->SetGrid(nullptr);
        diagram->RemoveHierarchy();
    }
    template <class T>
    T* Add(T* box)
    {
        diagram->GetAreas().AddChild(box);
        return box;
    }
    void Mouse(int32_t type, double x, double y)
    {
        tools->HandleMouseEvent(type, CPosition(x, y), 0);
    }
    void Click(double x, double y)
    {
        Mouse(0, x, y);
        Mouse(1, x, y);
    }
    void Drag(double x1, double y1, double x2, double y2)
    {
        Mouse(0, x1, y1);
        Mouse(9, x2, y2);
        Mouse(1, x2, y2);
    }
    void Control(bool down)
    {
        tools->DispatchKeyEvent(down ? 0 : 1, stEditorKey::Special(stEditorKey::Control));
    }
    std::set<IObjectSelect*> Selected() const { return editor->GetSelection()->GetSelected(); }
    // Converts to the interface pointer that the selection holds, so that the expected sets
    // compare like with like.
    static IObjectSelect* S(CMovableBox* box) { return box; }

    std::unique_ptr<DiagramTest::CMenuEditor> editor;
    CRecordingNotify notify;
    CDiagram* diagram;
    CMovableBox *region, *a, *b;
    Diagram::IManagerEditorTools* tools;
    Diagram::CManagerEditorToolArrow* arrow;
};

} // namespace

TEST_F(ArrowTool, ClickSelectsOneAndControlAddsMore)
{
    Click(120, 120);
    EXPECT_EQ(Selected(), std::set<IObjectSelect*>{S(a)});
    Click(120, 220);
    EXPECT_EQ(Selected(), std::set<IObjectSelect*>{S(b)});
    Control(true);
    Click(120, 120);
    Control(false);
    EXPECT_EQ(Selected(), (std::set<IObjectSelect*>{S(a), S(b)}));
}

TEST_F(ArrowTool, DraggingASelectedObjectMovesTheWholeSelection)
{
    Click(120, 120);
    Control(true);
    Click(120, 220);
    Control(false);
    // The press lands on a box that is already selected and must keep the other one selected: both
    // then move by 10 and 5.
    Drag(120, 120, 130, 125);
    EXPECT_EQ(a->GetLocalPosition(), CPosition(110, 105));
    EXPECT_EQ(b->GetLocalPosition(), CPosition(110, 205));
    EXPECT_TRUE(diagram->IsModified());
}

TEST_F(ArrowTool, ASelectedChildOfASelectedAreaMovesOnlyThroughItsParent)
{
    auto* child = region->Add(new CMovableBox(10, 10, 30, 30));
    child->UpdateHierarchy();
    // This point lies in the region but off the child, which covers 310 to 340 across and 110 to
    // 140 down; the next click hits the child.
    Click(450, 250);
    Control(true);
    Click(320, 120);
    Control(false);
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_EQ(editor->GetSelection()->GetTopLevel(), std::set<IObjectSelect*>{S(region)});
    Drag(450, 250, 460, 260);
    EXPECT_EQ(region->GetLocalPosition(), CPosition(310, 110));
    // The local position stays: the child is carried from 310, 110 to 320, 120 by its parent
    // alone. Moved on its own as well, it would end at 20, 20 within the region.
    EXPECT_EQ(child->GetLocalPosition(), CPosition(10, 10));
    EXPECT_EQ(child->GetAbsolutePosition(), CPosition(320, 120));
}

TEST_F(ArrowTool, AClickWithoutMovementRaisesOnlyTheBeginAndEndHooks)
{
    Click(120, 120);
    notify.hooks.clear();
    editor->platform.clear();
    diagram->SetDiagramModified(false);
    // Cleared again after the modified flag is reset, so that the exact list below holds only what
    // the second click raises.
    notify.hooks.clear();
    Click(120, 120);
    EXPECT_EQ(notify.hooks, (std::vector<std::string>{"Begin(1)", "End(1)"}));
    EXPECT_TRUE(editor->Only("Hack").empty());
    EXPECT_FALSE(diagram->IsModified());
}

TEST_F(ArrowTool, BandsSelectWhatTheyWhollyEnclose)
{
    Drag(90, 90, 140, 140); // the band's edge on a's edge: selected
    EXPECT_EQ(Selected(), std::set<IObjectSelect*>{S(a)});
    Drag(140, 90, 200, 300); // touching a and b from outside: nothing
    EXPECT_TRUE(Selected().empty());
    // Reaches past the right edges at 140 and past b's bottom at 240, so both boxes are enclosed
    // and replace the empty selection.
    Drag(50, 50, 150, 250);
    EXPECT_EQ(Selected(), (std::set<IObjectSelect*>{S(a), S(b)}));
    // With Control the band toggles.
    Control(true);
    // Encloses a but not b. As a was selected, toggling drops it, and b outside the band keeps its
    // state.
    Drag(50, 50, 150, 150);
    Control(false);
    EXPECT_EQ(Selected(), std::set<IObjectSelect*>{S(b)});
    EXPECT_TRUE(editor->GetDraw()->GetFeedbackFrame().IsUndefined());
}

TEST_F(ArrowTool, ATableDroppedOnAnAreaBecomesItsChild)
{
    Drag(120, 120, 420, 220);
    // The drop moves a by 300 and 100 to 400, 200, inside the region. Its place on the diagram is
    // kept while its local position is counted from the region's corner: 400 - 300 and 200 - 100.
    EXPECT_EQ(a->GetParent(), region);
    EXPECT_EQ(a->GetAbsolutePosition(), CPosition(400, 200));
    EXPECT_EQ(a->GetLocalPosition(), CPosition(100, 100));
    EXPECT_EQ(editor->Only("Hack"), (std::vector<std::string>{"Hack(0)", "Hack(1)"}));

}

TEST_F(ArrowTool, GridSnappingKeepsTheObjectsWithTheMouse)
{
    Diagram::CManagerEditorGridSimple grid;
    grid.SetSnapEnabled(true);
    editor->SetGrid(&grid);
    Mouse(0, 120, 120);
    Mouse(9, 123, 121); // within the tolerance: the edges stay on the lines
    EXPECT_EQ(a->GetLocalPosition(), CPosition(100, 100));
    // Offsets count from the press, not from the last snapped place: 130 - 120 = 10 puts a at 110.
    // Counted from the previous event at 123, the 3 units that snapping held back would be lost
    // and a would lag behind the mouse.
    Mouse(9, 130, 121);
    EXPECT_EQ(a->GetLocalPosition(), CPosition(110, 100));
    // The offset of 25 gives 125, which is kept as it is, so not every position is pulled to a
    // line.
    Mouse(9, 145, 140);
    EXPECT_EQ(a->GetLocalPosition(), CPosition(125, 120));
    Mouse(1, 145, 140);
    // The grid dies before the fixture.
    editor->SetGrid(nullptr);
}

TEST_F(ArrowTool, ResizeRemaindersAreConsumedBeforeGrowingAgain)
{
    auto* wide = Add(new CMovableBox(100, 400, 100, 50));
    wide->UpdateHierarchy();
    Mouse(0, 199, 425); // on the right resize band
    EXPECT_EQ(arrow->GetMode(), Diagram::CManagerEditorToolArrow::ModeResizing);
    // Moving left by 100 would bring the width from 100 to 0, but it stops at 20 and the other 20
    // units remain owed. At 109 the mouse still asks for 10, so nothing grows; at 129 it asks for
    // 100 - 70 = 30 and the box follows again.
    Mouse(9, 99, 425);
    EXPECT_EQ(wide->GetWidth(), 20);
    Mouse(9, 109, 425);
    EXPECT_EQ(wide->GetWidth(), 20);
    Mouse(9, 129, 425);
    EXPECT_EQ(wide->GetWidth(), 30);
    Mouse(1, 129, 425);
    // One pair of hooks spans the whole resize, however many moves it took.
    EXPECT_EQ(notify.Count("Begin(2)"), 1);
    EXPECT_EQ(notify.Count("End(2)"), 1);
}

TEST_F(ArrowTool, ArrowKeysMoveOnReleaseByOneOrTenWithControl)
{
    Click(120, 120);
    // The press is neither consumed nor acted on; the step of one unit comes with the release.
    EXPECT_FALSE(tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Right)));
    EXPECT_EQ(a->GetLocalPosition(), CPosition(100, 100));
    EXPECT_FALSE(tools->DispatchKeyEvent(1, stEditorKey::Special(stEditorKey::Right)));
    EXPECT_EQ(a->GetLocalPosition(), CPosition(101, 100));
    Control(true);
    tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Up));
    tools->DispatchKeyEvent(1, stEditorKey::Special(stEditorKey::Up));
    Control(false);
    EXPECT_EQ(a->GetLocalPosition(), CPosition(101, 90));
}

TEST_F(ArrowTool, ARightPressSelectsBeforeTheMenuIsShown)
{
    auto* boxWithMenu = Add(new CMenuBox(600, 600));
    boxWithMenu->UpdateHierarchy();
    Mouse(3, 620, 620);
    EXPECT_EQ(Selected(), std::set<IObjectSelect*>{static_cast<IObjectSelect*>(boxWithMenu)});
    EXPECT_FALSE(arrow->IsButtonPressed(3)); // consumed by the menu
    // The entry shows the 1 and the text that the box gave its menu item.
    EXPECT_EQ(editor->menu->Built(), std::vector<std::string>{"Entry(m1,1,Edit)"});
}

TEST(ArrowToolReadOnly, SelectsWithoutMovingOrBanding)
{
    // Built by hand because the fixture's editor is made without this argument, which here stands
    // for read-only.
    DiagramTest::CFakeMetricsEditor editor(true);
    auto* diagram = new CDiagram;
    diagram->SetSize(500, 500);
    auto* a = new CMovableBox(100, 100, 40, 40);
    diagram->GetAreas().AddChild(a);
    diagram->AttachEditor(&editor);
    auto* tools = editor.GetTools();
    tools->ActivateTool(tools->FindArrowTool());
    editor.platform.clear();
    auto mouse = [&](int32_t type, double x, double y) {
        tools->HandleMouseEvent(type, CPosition(x, y), 0);
    };
    mouse(0, 120, 120);
    mouse(9, 150, 150);
    mouse(1, 150, 150);
    EXPECT_TRUE(static_cast<IObjectSelect*>(a)->IsSelected());
    EXPECT_EQ(a->GetLocalPosition(), CPosition(100, 100));
    mouse(0, 600, 600); // outside everything: no band, the selection stays
    mouse(9, 50, 50);
    mouse(1, 50, 50);
    EXPECT_TRUE(static_cast<IObjectSelect*>(a)->IsSelected());
    EXPECT_TRUE(editor.GetDraw()->GetFeedbackFrame().IsUndefined());
    // The log was cleared after activation, so neither the drag on the box nor the one on free
    // ground set a cursor.
    EXPECT_TRUE(editor.Only("Cursor").empty());
    // Takes the place of the fixture's destructor and must come while the local editor is still
    // alive.
    diagram->RemoveHierarchy();
}
