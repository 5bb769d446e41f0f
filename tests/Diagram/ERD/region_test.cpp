/*
 * Tests regions and modules, which are one class told apart by type code: size limits, the frame
 * with its caption tab, colours per view, and which of them may contain which. Regions are added
 * to the model first and turned into modules afterwards where needed; Attach() precedes any
 * drawing or adoption.
 */
#include "erdtestmodel.h"

#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>

using Diagram::CRectangle;
using Diagram::ERD::CRegion;
using Diagram::ERD::ErdType;
using DiagramTest::Only;

namespace
{

class ErdRegion : public DiagramTest::ErdTestModel
{
protected:
    // The parent is a parameter, but a region made here starts as a plain one; callers that need a
    // module set the type code themselves.
    CRegion* AddRegion(Diagram::CObject* parent, const QString& name, double x, double y, double w,
                       double h)
    {
        auto* region = new CRegion(nextId++);
        region->SetName(name);
        region->SetPosition(x, y);
        region->SetSize(w, h);
        return Add(parent, region);
    }
    int32_t nextId = 1;
};

} // namespace

TEST_F(ErdRegion, ConstructorSetsTheRegionValues)
{
    CRegion region(7);
    EXPECT_EQ(region.GetTypeCode(), ErdType::Region);
    EXPECT_FALSE(region.IsModule());
    EXPECT_EQ(region.GetLayer(), 0);
    EXPECT_EQ(region.GetGrowMargin(), 50.0);
    EXPECT_EQ(region.GetHandleSize(), 5.0);
    EXPECT_EQ(region.GetColor(), QColor(224, 233, 254));
    EXPECT_EQ(region.GetColorValue(), 0xE0E9FE);
    region.SetColor(QColor(1, 2, 3));
    EXPECT_EQ(region.GetColorValue(), 0x010203);
    // Never smaller than 50 x 50.
    region.SetSize(10, 80);
    // Each dimension is limited on its own: 10 is raised to 50, while 80 stays.
    EXPECT_EQ(region.GetWidth(), 50.0);
    EXPECT_EQ(region.GetHeight(), 80.0);
}

// The tab fits the name: the text of "Shop" is 24 wide and 12 high, and 4 units on either side and
// 2 above and below make 32 x 16. From (10, 20) it therefore ends at (42, 36).
TEST_F(ErdRegion, DrawsFrameFillAndACaptionTab)
{
    CRegion* module = AddRegion(model, "Shop", 10, 20, 200, 100);
    module->SetTypeCode(ErdType::Module);
    Attach();
    const std::vector<std::string> expected = {
        "SetFont(Arial,9)",   "SetFontStyle(1)",
        "SetLineStyle(2,1)",  "SetColor(2,969696)",
        "SetColor(1,e0e9fe)", "DrawRectangle(10,20,210,120)",
        "SetColor(1,d2d2d2)", "DrawRectangle(10,20,42,36)",
        "SetColor(3,0)",      "DrawText(Shop,(14,22,38,34),17)",
        "SetFontStyle(0)"};
    EXPECT_EQ(DrawCalls(module), expected);
    // The move area is the tab in the region's own coordinates, so the position (10, 20) does not
    // appear in it.
    EXPECT_EQ(module->GetMoveArea(), CRectangle(0, 0, 32, 16));
}

TEST_F(ErdRegion, TabIsCappedAtTheWidthAndStaysForAnEmptyName)
{
    CRegion* wide = AddRegion(model, "A name much wider than the region", 0, 0, 60, 60);
    CRegion* empty = AddRegion(model, "", 100, 0, 60, 60);
    Attach();
    // Index 0 is the frame, drawn first, and index 1 the tab. The long name is cut off at the
    // region's width of 60.
    EXPECT_EQ(Only(DrawCalls(wide), "DrawRectangle")[1], "DrawRectangle(0,0,60,16)");
    // An empty name leaves just the 4 units on either side, so the tab runs from 100 to 108.
    EXPECT_EQ(Only(DrawCalls(empty), "DrawRectangle")[1], "DrawRectangle(100,0,108,16)");
}

TEST_F(ErdRegion, SelectionShowsOnlyInTheEditorView)
{
    CRegion* region = AddRegion(model, "R", 0, 0, 60, 60);
    Attach();
    region->SetSelected(true);
    auto colours = [&](uint32_t mode) { return Only(DrawCalls(region, mode), "SetColor"); };
    // Selection changes the outline and the tab; the fill of the region itself stays e0e9fe in
    // both views.
    EXPECT_EQ(colours(0), (std::vector<std::string>{"SetColor(2,316ac5)", "SetColor(1,e0e9fe)",
                                                    "SetColor(1,c1d2ed)", "SetColor(3,0)"}));
    EXPECT_EQ(colours(1), (std::vector<std::string>{"SetColor(2,969696)", "SetColor(1,e0e9fe)",
                                                    "SetColor(1,d2d2d2)", "SetColor(3,0)"}));
    // The overview draws the frame only.
    EXPECT_EQ(Only(DrawCalls(region, 2), "Draw"),
              std::vector<std::string>{"DrawRectangle(0,0,60,60)"});
}

// A module refuses another module, whereas a plain region takes one. Regions may sit in modules
// and in each other, and a table may sit in a region several levels down.
TEST_F(ErdRegion, ModulesDoNotNest)
{
    CRegion* module = AddRegion(model, "M", 0, 0, 400, 400);
    module->SetTypeCode(ErdType::Module);
    CRegion* region = AddRegion(model, "R", 500, 0, 100, 100);
    Attach();
    auto* otherModule = new CRegion(50);
    otherModule->SetTypeCode(ErdType::Module);
    EXPECT_FALSE(static_cast<Diagram::IObjectChildrenBase*>(module)->AdoptChild(otherModule));
    EXPECT_EQ(otherModule->GetParent(), nullptr);
    // After the refusal the module still has no parent, so the test has to delete it.
    delete otherModule;
    // Only a module refuses modules.
    auto* moved = new CRegion(54);
    moved->SetTypeCode(ErdType::Module);
    EXPECT_TRUE(static_cast<Diagram::IObjectChildrenBase*>(region)->AdoptChild(moved));
    auto* inner = new CRegion(51);
    EXPECT_TRUE(static_cast<Diagram::IObjectChildrenBase*>(module)->AdoptChild(inner));
    auto* innermost = new CRegion(52);
    EXPECT_TRUE(static_cast<Diagram::IObjectChildrenBase*>(inner)->AdoptChild(innermost));
    auto* table = new Diagram::ERD::CTable(53);
    EXPECT_TRUE(static_cast<Diagram::IObjectChildrenBase*>(innermost)->AdoptChild(table));
    // The table belongs to the region that adopted it, not to the module at the top of the chain.
    EXPECT_EQ(table->GetParent(), innermost);
}
