// Lines of an ER diagram laid around the tables they do not join: a clean line keeps the route
// of its sides, a line under a table, through a caption tab or on another line's track is
// routed anew, and its end marks stay on its own tables.
#include "erdtestmodel.h"

#include "../routegeometry.h"

#include <Diagram/AreaArranger/gapwidener.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/inheritance.h>
#include <Diagram/ERD/inheritancesymbol.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/Relation/objectrelationcenter.h>

#include <iostream>

using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::ERD::CErdRelation;
using Diagram::ERD::CTable;
using DiagramTest::MeasureGeometry;
using DiagramTest::stDiagramGeometry;

namespace
{

class ErdRouting : public DiagramTest::ErdTestModel
{
protected:
    ErdRouting() { model->SetExtents(0, 0, 2000, 1500); }

    CTable* AddTable(const QString& name, double x, double y, int columns = 3,
                     Diagram::CObject* parent = nullptr)
    {
        auto* table = new CTable(nextId++);
        table->SetName(name);
        table->SetPosition(x, y);
        Add(parent ? parent : model, table);
        for (int c = 0; c < columns; ++c) {
            auto* column = new Diagram::ERD::CTableChildColumn(nextId++);
            column->SetName(QString("column_%1").arg(c));
            Add(table, column);
        }
        return table;
    }
    Diagram::ERD::CForeignKey* AddLine(CTable* from, CTable* to)
    {
        bool changed = false;
        auto* line = model->CreateForeignKey(nextId++, from, to, changed);
        line->SetCaptionShown(false);
        return line;
    }
    stDiagramGeometry Measure()
    {
        const stDiagramGeometry g = MeasureGeometry(*model);
        return g;
    }
    // The path the line draws on a surface, as "x,y" pairs.
    std::vector<CPosition> Drawn(CErdRelation* line)
    {
        model->PlanRoutes();
        DrawCalls(line);
        std::vector<CPosition> points;
        for (const auto& segment : line->GetSegments()) {
            if (points.empty())
                points.push_back(segment.first);
            points.push_back(segment.second);
        }
        return points;
    }

    int32_t nextId = 1;
};

void ExpectTruthful(const stDiagramGeometry& g)
{
    EXPECT_EQ(0, g.linesThroughTables) << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.linesThroughOwnTables) << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.tabsCrossed) << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.sharedTracks) << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.closeTracks) << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.endsAstray) << g.Summary() << "\n" << g.Faults();
}

} // namespace

TEST_F(ErdRouting, ACleanLineBetweenAdjacentTablesKeepsItsExactRoute)
{
    CTable* order = AddTable("Order", 100, 100);
    CTable* customer = AddTable("Customer", 400, 130);
    auto* line = AddLine(order, customer);
    Attach();
    const std::vector<CPosition> plain = line->GetPlainRoute();
    ASSERT_EQ(4u, plain.size());
    EXPECT_EQ(plain, Drawn(line));
    EXPECT_FALSE(line->HasPlannedRoute());
    // The ends are those of the sides facing each other.
    EXPECT_EQ(order->GetAbsoluteRectangle().GetRight(), plain.front().GetX());
    EXPECT_EQ(customer->GetAbsoluteRectangle().GetLeft(), plain.back().GetX());
    ExpectTruthful(Measure());
}

TEST_F(ErdRouting, AStoredMiddleOffsetStillPlacesTheMiddleOfTheRoute)
{
    CTable* order = AddTable("Order", 100, 100);
    CTable* customer = AddTable("Customer", 500, 160);
    auto* line = AddLine(order, customer);
    Attach();
    const double middle = line->GetRoute()[1].GetX();
    line->SetCenterPosition(CPosition(40, 0));
    line->Update();
    const std::vector<CPosition> route = Drawn(line);
    ASSERT_EQ(4u, route.size());
    EXPECT_EQ(middle + 40, route[1].GetX());
    EXPECT_EQ(middle + 40, route[2].GetX());
    EXPECT_FALSE(line->HasPlannedRoute());
}

TEST_F(ErdRouting, ALineUnderAnotherTableIsRoutedAroundItAndMovesBackWhenTheTableGoes)
{
    CTable* order = AddTable("Order", 100, 100);
    CTable* between = AddTable("Between", 400, 90, 4);
    CTable* customer = AddTable("Customer", 700, 100);
    auto* line = AddLine(order, customer);
    Attach();
    // The two-elbow route runs straight under the table between the two.
    model->PlanRoutes();
    const std::vector<CPosition> plain = line->GetPlainRoute();
    bool under = false;
    for (size_t k = 1; k < plain.size(); ++k)
        under = under || DiagramTest::RouteGeometry::Enters(
                             plain[k - 1], plain[k],
                             DiagramTest::RouteGeometry::BoxOf(between->GetAbsoluteRectangle()));
    ASSERT_TRUE(under);
    ExpectTruthful(Measure());
    EXPECT_TRUE(line->HasPlannedRoute());
    EXPECT_EQ(line->GetRoute(), Drawn(line));

    // Moved out of the way, the table frees the plain route again.
    between->SetPosition(400, 600);
    model->UpdateHierarchy();
    ExpectTruthful(Measure());
    EXPECT_FALSE(line->HasPlannedRoute());
    EXPECT_EQ(line->GetPlainRoute(), line->GetRoute());
}

TEST_F(ErdRouting, EndMarksSitOnTheirOwnTablesWhereTheRoutedLineMeetsThem)
{
    CTable* parent = AddTable("Payment", 100, 300);
    AddTable("Between", 100, 500, 4);
    CTable* child = AddTable("CardPayment", 100, 700);
    bool changed = false;
    auto* inheritance = model->CreateInheritance(nextId++, parent, child, changed);
    inheritance->SetCaptionShown(false);
    Attach();
    ExpectTruthful(Measure());
    ASSERT_TRUE(inheritance->HasPlannedRoute());
    // The triangle at the parent is drawn against the side the route leaves.
    CPosition end;
    int32_t side = -1;
    ASSERT_TRUE(inheritance->GetDrawnEnd(inheritance->GetSource(), end, side));
    DiagramTest::CRecordingSurface surface;
    surface.SetDiagram(model);
    surface.SetupView(CRectangle::Unlimited, CPosition(0, 0), 1.0, 1);
    const CRectangle mark = inheritance->GetSourceSymbol()->Draw(
        static_cast<Diagram::CManagerDraw&>(surface));
    EXPECT_EQ(Diagram::ERD::CErdRelationSymbol::BoxOnSide(end, side), mark);
    const CRectangle box = parent->GetAbsoluteRectangle();
    const bool touches = (side == 0 && mark.GetLeft() == box.GetRight()) ||
                         (side == 180 && mark.GetRight() == box.GetLeft()) ||
                         (side == 90 && mark.GetBottom() == box.GetTop()) ||
                         (side == 270 && mark.GetTop() == box.GetBottom());
    EXPECT_TRUE(touches) << side;
    EXPECT_EQ(inheritance->GetRoute().front(), end);
}

TEST_F(ErdRouting, LinesKeepOutOfCaptionTabs)
{
    Diagram::ERD::CRegion* module = AddModule(90, 400, 0, 300, 300);
    module->SetName("SalesBundle");
    AddTable("Inside", 40, 80, 2, module);
    // Both tables' middles lie at the height of the module's caption tab.
    CTable* order = AddTable("Order", 100, -20, 1);
    CTable* customer = AddTable("Customer", 900, -20, 1);
    AddLine(order, customer);
    Attach();
    ExpectTruthful(Measure());
}

TEST_F(ErdRouting, LinesThatWouldRunOnOneTrackGetTracksApart)
{
    // Two lines whose middle stretches lie on the same vertical between the columns.
    CTable* a = AddTable("A", 100, 100);
    CTable* b = AddTable("B", 600, 400);
    CTable* c = AddTable("C", 100, 600);
    CTable* d = AddTable("D", 600, 250);
    AddLine(a, b);
    AddLine(c, d);
    Attach();
    model->PlanRoutes();
    const stDiagramGeometry g = Measure();
    ExpectTruthful(g);
    EXPECT_EQ(2, g.lines);
}

// A grid of tables whose lines each pass tables they do not join: routed round them, a line
// takes few elbows, and none crosses more lines than it has to.
TEST_F(ErdRouting, LinesRoutedRoundTablesTakeFewElbows)
{
    std::vector<CTable*> tables;
    for (int i = 0; i < 16; ++i)
        tables.push_back(AddTable(QString("T%1").arg(i), 100 + 280 * (i % 4), 100 + 220 * (i / 4)));
    // Each line joins tables two or three columns or rows apart.
    const int pairs[][2] = {{0, 3},  {4, 7},  {8, 11}, {12, 15}, {0, 12}, {1, 13}, {2, 14},
                            {3, 15}, {0, 10}, {5, 15}, {1, 11}, {4, 14}, {2, 8},  {7, 13}};
    for (const auto& p : pairs)
        AddLine(tables[static_cast<size_t>(p[0])], tables[static_cast<size_t>(p[1])]);
    Attach();
    model->PlanRoutes();
    const stDiagramGeometry g = Measure();
    ExpectTruthful(g);
    EXPECT_EQ(0, g.selfCrossing) << g.Summary();
    EXPECT_LE(g.medianBends, 3) << g.Summary();
    EXPECT_LE(g.mostBends, 4) << g.Summary();
    std::cout << "[ geometry ] " << g.Summary() << std::endl;
}

TEST_F(ErdRouting, TheSameDiagramGetsTheSameRoutes)
{
    std::vector<CTable*> tables;
    for (int i = 0; i < 9; ++i)
        tables.push_back(AddTable(QString("T%1").arg(i), 100 + 300 * (i % 3), 100 + 300 * (i / 3)));
    std::vector<CErdRelation*> lines;
    for (int i = 1; i < 9; ++i)
        lines.push_back(AddLine(tables[static_cast<size_t>(i)], tables[static_cast<size_t>((i * 5) % 9 == i ? 0 : (i * 5) % 9)]));
    Attach();
    ExpectTruthful(Measure());
    std::vector<std::vector<CPosition>> first;
    for (CErdRelation* line : lines)
        first.push_back(line->GetRoute());
    // Anything moved and moved back plans again and gives the same.
    tables[4]->SetPosition(1200, 1200);
    model->UpdateHierarchy();
    model->PlanRoutes();
    tables[4]->SetPosition(400, 400);
    model->UpdateHierarchy();
    model->PlanRoutes();
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(first[i], lines[i]->GetRoute()) << i;
}

TEST_F(ErdRouting, WideningAGapMovesWhatLiesBeyondItAndGrowsTheFramesItCuts)
{
    // A module holding a table on each side of x 300, a table beyond the module, one before it,
    // and one below the cut's row that spans it.
    Diagram::ERD::CRegion* module = AddModule(90, 100, 100, 500, 300);
    module->SetName("Bundle");
    CTable* inLeft = AddTable("InLeft", 40, 60, 2, module);
    CTable* inRight = AddTable("InRight", 300, 60, 2, module);
    CTable* before = AddTable("Before", 0, 500, 2);
    CTable* spanning = AddTable("Spanning", 290, 700, 2);
    CTable* beyond = AddTable("Beyond", 700, 500, 2);
    Attach();
    auto rect = [](Diagram::CObjectRectangle* o) { return o->GetAbsoluteRectangle(); };
    const CRectangle was[] = {rect(module), rect(inLeft), rect(inRight), rect(before),
                              rect(spanning), rect(beyond)};
    const double width = model->GetWidth();
    Diagram::WidenGaps(*model, Diagram::CGapShift({{true, 300.0, 18.0}}));
    auto moved = [](const CRectangle& now, const CRectangle& then) {
        return CPosition(now.GetLeft() - then.GetLeft(), now.GetTop() - then.GetTop());
    };
    EXPECT_EQ(CPosition(0, 0), moved(rect(module), was[0]));
    EXPECT_EQ(was[0].GetWidth() + 18.0, rect(module).GetWidth());
    EXPECT_EQ(CPosition(0, 0), moved(rect(inLeft), was[1]));
    EXPECT_EQ(CPosition(18, 0), moved(rect(inRight), was[2]));
    EXPECT_EQ(CPosition(0, 0), moved(rect(before), was[3]));
    // Its left edge lies before the cut: it stays, and keeps its size.
    ASSERT_GT(was[4].GetRight(), 300.0);
    EXPECT_EQ(CPosition(0, 0), moved(rect(spanning), was[4]));
    EXPECT_EQ(was[4].GetWidth(), rect(spanning).GetWidth());
    EXPECT_EQ(CPosition(18, 0), moved(rect(beyond), was[5]));
    EXPECT_EQ(width + 18.0, model->GetWidth());
}

TEST_F(ErdRouting, WideningAGapBringsTheLinesOfTheTablesItMovesUpToDate)
{
    // The moves are made with the updates held back: the line still follows the table that
    // moved, and no update stays held once the widening is done.
    CTable* before = AddTable("Before", 0, 100, 2);
    CTable* beyond = AddTable("Beyond", 700, 100, 2);
    auto* line = AddLine(before, beyond);
    Attach();
    const std::vector<CPosition> was = line->GetPlainRoute();
    ASSERT_GE(was.size(), 2u);
    ASSERT_LT(was.front().GetX(), 300.0);
    ASSERT_GT(was.back().GetX(), 300.0);
    Diagram::WidenGaps(*model, Diagram::CGapShift({{true, 300.0, 18.0}}));
    const std::vector<CPosition> now = line->GetPlainRoute();
    ASSERT_GE(now.size(), 2u);
    EXPECT_EQ(was.front(), now.front());
    EXPECT_EQ(CPosition(was.back().GetX() + 18.0, was.back().GetY()), now.back());
    EXPECT_EQ(0, editor.GetUpdate()->GetLockCount());
}

TEST_F(ErdRouting, AGapTooNarrowForItsLinesIsWidenedUntilTheyFit)
{
    // A wall across the whole diagram of two wide tables with a gap of 40 between them (room
    // for 7 tracks), and 12 lines from a row of tables above the wall to a row below it.
    model->SetExtents(0, 0, 3000, 1600);
    CTable* left = AddTable("WallLeft", 10, 500, 4);
    CTable* right = AddTable("WallRight", 1540, 500, 4);
    left->SetMinimumWidth(1490);
    right->SetMinimumWidth(1450);
    std::vector<std::pair<CTable*, CTable*>> pairs;
    for (int i = 0; i < 12; ++i) {
        const double x = 1000.0 + 90.0 * i;
        pairs.emplace_back(AddTable(QString("Top%1").arg(i), x, 100, 1),
                           AddTable(QString("Bottom%1").arg(i), x, 1200, 1));
    }
    for (const auto& [top, bottom] : pairs)
        AddLine(top, bottom);
    Attach();
    const double gap = right->GetAbsoluteRectangle().GetLeft() - left->GetAbsoluteRectangle().GetRight();
    ASSERT_EQ(40.0, gap);
    const stDiagramGeometry g = Measure();
    ExpectTruthful(g);
    EXPECT_EQ(0, g.selfCrossing) << g.Faults();
    // The walls moved apart, and the diagram grew as much.
    EXPECT_EQ(12, g.lines);
    EXPECT_GT(model->WidenedGaps(), 0) << g.Summary();
    const double widened =
        right->GetAbsoluteRectangle().GetLeft() - left->GetAbsoluteRectangle().GetRight() - gap;
    EXPECT_GT(widened, 0);
    EXPECT_EQ(3000.0 + widened, model->GetWidth());
}
