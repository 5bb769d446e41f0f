/*
 * Builds diagrams of boxes joined by relations and checks the sides, end points, drawn segments
 * and hits that follow. A relation takes its centre between its two boxes, each end picks the side
 * of its box facing that centre, and the box spreads the ends sharing a side. UpdateHierarchy
 * settles these places, or an attached editor does so after changes; Draw then builds the segments
 * that hit tests use. The fixture ends the diagram after each test with the boxes and relations
 * below it.
 */
#include "../diagramtestobjects.h"
#include "../recordingsurface.h"
#include "../testeditor.h"

#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Relation/objectrelationcenter.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Relation/objectrelationconnectioncenter.h>
#include <Diagram/Relation/objectrelationconnectionholder.h>
#include <Diagram/Relation/objectrelationmulti.h>
#include <Diagram/Relation/objectrelationsingle.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Diagram::CDiagram;
using Diagram::CObjectRelationConnection;
using Diagram::CObjectRelationSingle;
using Diagram::CPosition;
using Diagram::CRectangle;
using DiagramTest::CBox;
using DiagramTest::Format;

namespace {

// A relation that counts its recalculations.
class CCountingRelation : public CObjectRelationSingle
{
public:
    using CObjectRelationSingle::CObjectRelationSingle;
    // A plain counter that tests reset to 0 after the setup, since attaching the editor may
    // already recalculate.
    int recalculations = 0;
    void Recalculate() override
    {
        ++recalculations;
        CObjectRelationSingle::Recalculate();
    }
};

// The anchor is set before the rectangle because it decides where the position falls: with 0x24 a
// box of 100 by 100 at (-50,-50) has its position at (0,0).
CBox* AddBox(CDiagram& diagram, double x, double y, double w, double h, uint32_t anchor)
{
    auto* box = new CBox;
    box->SetAnchorFlags(anchor);
    box->SetRectangle(x, y, x + w, y + h);
    diagram.GetAreas().AddChild(box);
    return box;
}

// The relation type is a parameter so that a test can put in the counting one. The expected routes
// depend on the margin of 20 set here.
template <class R = CObjectRelationSingle>
R* AddRelation(CDiagram& diagram, CBox* source, CBox* target)
{
    auto* relation = new R(source, target);
    relation->SetMargin(20);
    diagram.GetRelations().AddChild(relation);
    return relation;
}

class Relations : public ::testing::Test
{
protected:
    Relations() : diagram(new CDiagram) {}
    // No delete follows: the boxes and relations hang under the diagram and are ended through this
    // call.
    ~Relations() override { diagram->RemoveHierarchy(); }

    CBox* Box(double x, double y, double w, double h, uint32_t anchor = 0x01)
    {
        return AddBox(*diagram, x, y, w, h, anchor);
    }
    template <class R = CObjectRelationSingle>
    R* Relate(CBox* source, CBox* target)
    {
        return AddRelation<R>(*diagram, source, target);
    }
    // Writes a segment as its start and end point, so that a failed comparison shows a readable
    // route.
    static std::vector<std::string> Segments(const CObjectRelationSingle& r)
    {
        std::vector<std::string> out;
        for (const auto& s : r.GetSegments())
            out.push_back(Format(s.first) + Format(s.second));
        return out;
    }

    CDiagram* diagram;
    DiagramTest::CRecordingSurface surface;
};

} // namespace

TEST_F(Relations, BoxesSideBySide)
{
    CBox* s = Box(0, 0, 100, 50);
    CBox* t = Box(200, 0, 100, 50);
    CObjectRelationSingle* r = Relate(s, t);
    diagram->UpdateHierarchy();
    // The box centres are (50,25) and (250,25), and the relation's centre is the middle between
    // them.
    EXPECT_EQ(r->GetHolder()->GetConnectionCenter()->GetLocalPosition(), CPosition(150, 25));
    EXPECT_EQ(r->GetSource()->GetSide(), 0);
    EXPECT_EQ(r->GetTarget()->GetSide(), 180);
    EXPECT_EQ(r->GetSource()->GetLocalPosition(), CPosition(100, 25));
    EXPECT_EQ(r->GetTarget()->GetLocalPosition(), CPosition(200, 25));
    // The route runs from (100,25) to (200,25), and the rectangle adds 5 around it.
    EXPECT_EQ(r->GetBoundingRect(), CRectangle(95, 20, 205, 30));
    EXPECT_EQ(r->Draw(surface), CRectangle(95, 20, 205, 30));
    // The middle segment has no length when both ends are level, yet it is kept and drawn, so the
    // count stays three.
    EXPECT_EQ(Segments(*r), (std::vector<std::string>{"(100,25)(150,25)", "(150,25)(150,25)",
                                                      "(150,25)(200,25)"}));
    EXPECT_EQ(surface.Only("DrawLine").size(), 3u);
}

TEST_F(Relations, StackedBoxes)
{
    CBox* s = Box(0, 0, 100, 50);
    CBox* t = Box(0, 200, 100, 50);
    CObjectRelationSingle* r = Relate(s, t);
    diagram->UpdateHierarchy();
    EXPECT_EQ(r->GetHolder()->GetConnectionCenter()->GetLocalPosition(), CPosition(50, 125));
    // With y growing downwards the upper box leaves at its bottom, 270, and the lower one is
    // entered at its top, 90.
    EXPECT_EQ(r->GetSource()->GetSide(), 270);
    EXPECT_EQ(r->GetTarget()->GetSide(), 90);
    r->Draw(surface);
    EXPECT_EQ(Segments(*r), (std::vector<std::string>{"(50,50)(50,125)", "(50,125)(50,125)",
                                                      "(50,125)(50,200)"}));
}

// A connection answers the holder it hangs under now: taken out of one and given to another, it
// faces the other's centre.
TEST_F(Relations, AConnectionMovedToAnotherHolderAnswersThatHolder)
{
    using Children = Diagram::IObjectChildren<CObjectRelationConnection>;
    CBox* s = Box(0, 0, 100, 50);
    CBox* t = Box(200, 0, 100, 50);
    CObjectRelationSingle* first = Relate(s, t);
    CObjectRelationSingle* second = Relate(s, t);
    diagram->UpdateHierarchy();
    CObjectRelationConnection* end = first->GetSource();
    ASSERT_EQ(end->GetHolder(), first->GetHolder());
    auto* from = static_cast<Children*>(first->GetHolder());
    auto* to = static_cast<Children*>(second->GetHolder());
    // Removing only unlinks the end, so it can be used afterwards. Without a holder there is no
    // centre to face, and UpdatePosition reports no change.
    ASSERT_TRUE(from->RemoveChild(end));
    EXPECT_EQ(end->GetHolder(), nullptr);
    EXPECT_FALSE(end->UpdatePosition());
    ASSERT_TRUE(to->AddChild(end));
    EXPECT_EQ(end->GetHolder(), second->GetHolder());
    // Put back where it came from, so that both relations are complete again when the diagram is
    // taken down.
    ASSERT_TRUE(to->RemoveChild(end));
    ASSERT_TRUE(from->AddChild(end));
    EXPECT_EQ(end->GetHolder(), first->GetHolder());
}

TEST_F(Relations, ThreeRelationsOnOneSideSpreadByTheYTheyFace)
{
    CBox* hub = Box(-50, -50, 100, 100, 0x24);
    CBox* low = Box(250, 100, 100, 100, 0x24);
    CBox* high = Box(250, -200, 100, 100, 0x24);
    CBox* middle = Box(250, -50, 100, 100, 0x24);
    // Created in the order low, high, middle, so that a spread by creation order would fail the
    // checks below.
    CObjectRelationSingle* toLow = Relate(hub, low);
    CObjectRelationSingle* toHigh = Relate(hub, high);
    CObjectRelationSingle* toMiddle = Relate(hub, middle);
    diagram->UpdateHierarchy();
    for (CObjectRelationSingle* r : {toLow, toHigh, toMiddle})
        EXPECT_EQ(r->GetSource()->GetSide(), 0);
    // The three ends sit at 1/4, 2/4 and 3/4 of the hub's height of 100, which around its centre
    // gives -25, 0 and 25.
    EXPECT_EQ(toHigh->GetSource()->GetLocalPosition(), CPosition(50, -25));
    EXPECT_EQ(toMiddle->GetSource()->GetLocalPosition(), CPosition(50, 0));
    EXPECT_EQ(toLow->GetSource()->GetLocalPosition(), CPosition(50, 25));

    // Removing one relation spreads the others over the side again.
    toMiddle->RemoveHierarchy();
    // Two ends remain and move to 1/3 and 2/3 of the side at once, without another
    // UpdateHierarchy.
    EXPECT_EQ(toHigh->GetSource()->GetLocalPosition(), CPosition(50, (1.0 / 3.0) * 100 - 50));
    EXPECT_EQ(toLow->GetSource()->GetLocalPosition(), CPosition(50, (2.0 / 3.0) * 100 - 50));
}

TEST_F(Relations, SelfRelationSitsOnTheTopSide)
{
    CBox* box = Box(0, 0, 120, 60);
    CObjectRelationSingle* r = Relate(box, box);
    EXPECT_TRUE(r->IsSelfRelation());
    diagram->UpdateHierarchy();
    EXPECT_EQ(r->GetHolder()->GetConnectionCenter()->GetLocalPosition(), CPosition(60, 30));
    EXPECT_EQ(r->GetSource()->GetSide(), 90);
    EXPECT_EQ(r->GetTarget()->GetSide(), 90);
    // Both ends share the top side of length 120 and so sit at 120 / 3 = 40 and 80. The route
    // rises by the margin of 20 above the box, which puts its middle at (60,-20).
    EXPECT_EQ(r->GetSource()->GetLocalPosition(), CPosition(40, 0));
    EXPECT_EQ(r->GetTarget()->GetLocalPosition(), CPosition(80, 0));
    EXPECT_EQ(r->GetRouteMiddle(), CPosition(60, -20));
    r->Draw(surface);
    EXPECT_EQ(Segments(*r), (std::vector<std::string>{"(40,0)(40,-20)", "(40,-20)(80,-20)",
                                                      "(80,-20)(80,0)"}));
}

TEST_F(Relations, SplitRelationDrawsTwoStubsAndNoRoute)
{
    CBox* s = Box(0, 0, 100, 50);
    CBox* t = Box(200, 0, 100, 50);
    CObjectRelationSingle* r = Relate(s, t);
    r->SetStubLength(25);
    r->SetSplitted(true);
    diagram->UpdateHierarchy();
    r->Draw(surface);
    // Each stub of 25 is drawn in two halves, 100 to 112.5 and 112.5 to 125, and the target's runs
    // the other way from 200.
    EXPECT_EQ(Segments(*r), (std::vector<std::string>{"(100,25)(112.5,25)", "(112.5,25)(125,25)",
                                                      "(200,25)(187.5,25)",
                                                      "(187.5,25)(175,25)"}));
    // The second half of a stub has its own line style, and the last call goes back to style 2 so
    // that later lines are not drawn with style 4.
    EXPECT_EQ(surface.calls,
              (std::vector<std::string>{"SetLineStyle(2,0)", "DrawLine(100,25)(112.5,25)",
                                        "SetLineStyle(4,0)", "DrawLine(112.5,25)(125,25)",
                                        "SetLineStyle(2,0)", "DrawLine(200,25)(187.5,25)",
                                        "SetLineStyle(4,0)", "DrawLine(187.5,25)(175,25)",
                                        "SetLineStyle(2,0)"}));
}

TEST_F(Relations, UnsetSidesTakeTheOppositeOfTheOtherEnd)
{
    CBox* s = Box(0, 0, 100, 50);
    CBox* t = Box(200, 0, 100, 50);
    CObjectRelationSingle* r = Relate(s, t);
    diagram->UpdateHierarchy();
    // The value -2 stands for an unset side here. Set after the update, it is what Draw finds, and
    // the target then counts as 180 because the source has side 0.
    r->GetTarget()->SetSide(-2);
    r->Draw(surface);
    EXPECT_EQ(r->GetSegments().size(), 3u); // routed as horizontal to horizontal
    r->SetSplitted(true);
    r->Draw(surface);
    ASSERT_EQ(r->GetSegments().size(), 4u);
    EXPECT_EQ(Format(r->GetSegments()[3].second), "(160,25)"); // the target stub points left

    // Now both ends are unset and neither can give the other a direction, so there is no route and
    // the rectangle is undefined.
    r->GetSource()->SetSide(-2);
    r->SetSplitted(false);
    // The surface keeps the calls of the earlier drawings, which would hide that this one draws
    // nothing.
    surface.calls.clear();
    EXPECT_TRUE(r->Draw(surface).IsUndefined());
    EXPECT_TRUE(r->GetSegments().empty());
    EXPECT_TRUE(surface.Only("DrawLine").empty());
}

TEST_F(Relations, MovedOrResizedEndBoxReroutesTheRelationOnce)
{
    DiagramTest::CFakeMetricsEditor editor;
    CBox* s = Box(0, 0, 100, 50);
    CBox* t = Box(200, 0, 100, 50);
    auto* r = Relate<CCountingRelation>(s, t);
    diagram->AttachEditor(&editor);
    // Attaching the editor may already have recalculated, so counting starts here.
    r->recalculations = 0;

    t->MoveBy(0, 100);
    // The moved box shifts its own end and the relation's centre, yet the relation is recalculated
    // once.
    EXPECT_EQ(r->recalculations, 1);
    EXPECT_EQ(r->GetTarget()->GetSide(), 180);
    EXPECT_EQ(r->GetTarget()->GetLocalPosition(), CPosition(200, 125));

    r->recalculations = 0;
    Diagram::IManagerEditorUpdate* lock = editor.GetUpdate();
    // With false the updates are held back and with true they run. The two changes in between are
    // gathered into one recalculation.
    lock->LockUpdates(false);
    t->MoveBy(0, 100);
    s->SetSize(300, 50);
    EXPECT_EQ(r->recalculations, 0);
    lock->LockUpdates(true);
    EXPECT_EQ(r->recalculations, 1);

    r->recalculations = 0;
    s->SetSize(100, 50);
    EXPECT_EQ(r->recalculations, 1);
    // The box centres are now (50,25) and (250,225), with (150,125) between them. From the
    // source's top-left corner that is 150 across on a width of 100 and 125 down on a height of
    // 50; 125 * 100 exceeds 150 * 50, so the bottom side wins.
    EXPECT_EQ(r->GetSource()->GetSide(), 270);
    // The editor is a local and goes before the fixture's destructor runs, so both links between
    // it and the diagram are cut first.
    diagram->SetEditor(nullptr);
    editor.SetDiagram(nullptr);
}

TEST_F(Relations, OtherConnectionAndHitsAlongTheSegments)
{
    CBox* s = Box(0, 0, 100, 50);
    CBox* t = Box(200, 0, 100, 50);
    CObjectRelationSingle* r = Relate(s, t);
    CObjectRelationSingle* other = Relate(t, s);
    diagram->UpdateHierarchy();
    EXPECT_EQ(r->GetOtherConnection(r->GetSource()), r->GetTarget());
    EXPECT_EQ(r->GetOtherConnection(r->GetTarget()), r->GetSource());
    // An end of another relation has no counterpart in this one.
    EXPECT_EQ(r->GetOtherConnection(other->GetSource()), nullptr);

    Diagram::CHitTestInfo before(CPosition(150, 25), Diagram::CHitTestInfo::ModePoint);
    // The point lies between the boxes, but no segments exist until the relation has been drawn.
    EXPECT_EQ(r->HitTest(before), 0u);

    diagram->GetRelations().RemoveChild(other);
    // RemoveChild takes the relation out of the diagram without ending it, so that is done here.
    // With it gone, the remaining route runs level at y = 25.
    other->DestroyHierarchy();
    static_cast<Diagram::IObjectDraw*>(r)->DrawObject(surface);
    // Four units from the line still hit, six units, as at y = 31 below, do not.
    Diagram::CHitTestInfo on(CPosition(150, 29), Diagram::CHitTestInfo::ModePoint);
    EXPECT_EQ(r->HitTest(on), 1u);
    EXPECT_EQ(on.GetHits().front(), static_cast<Diagram::IObjectHitTest*>(r));
    Diagram::CHitTestInfo off(CPosition(150, 31), Diagram::CHitTestInfo::ModePoint);
    EXPECT_EQ(r->HitTest(off), 0u);
    Diagram::CHitTestInfo band(CRectangle(90, 0, 210, 40), Diagram::CHitTestInfo::ModeEnclose);
    EXPECT_EQ(r->HitTest(band), 1u);
    // This band cuts the route between x 140 and 145 without holding any of its ends.
    Diagram::CHitTestInfo cross(CRectangle(140, 0, 145, 100), Diagram::CHitTestInfo::ModeIntersect);
    EXPECT_EQ(r->HitTest(cross), 1u);
}

TEST_F(Relations, RelationWithoutEndsNeitherDrawsNorRecalculates)
{
    auto* lonely = new CObjectRelationSingle;
    diagram->GetRelations().AddChild(lonely);
    diagram->UpdateHierarchy();
    EXPECT_TRUE(lonely->Draw(surface).IsUndefined());
    // Without ends there is no route, and callers have to expect an undefined rectangle instead of
    // an empty one at the origin.
    EXPECT_TRUE(lonely->GetBoundingRect().IsUndefined());
    EXPECT_EQ(lonely->GetSource(), nullptr);

    auto* multi = new Diagram::CObjectRelationMulti;
    diagram->GetRelations().AddChild(multi);
    EXPECT_EQ(multi->GetCenterObject(), multi->GetHolder()->GetConnectionCenter());
    // The holder and its centre exist from the start, and asking for a connection it does not have
    // answers null.
    EXPECT_EQ(multi->GetHolder()->GetConnectionAt(0), nullptr);
}

TEST_F(Relations, DestroyedEndBoxDetachesTheConnection)
{
    CBox* s = Box(0, 0, 100, 50);
    CBox* t = Box(200, 0, 100, 50);
    CObjectRelationSingle* r = Relate(s, t);
    diagram->UpdateHierarchy();
    // Only the box goes. The relation keeps its end, which now has no target and therefore no side
    // to update.
    t->RemoveHierarchy();
    EXPECT_EQ(r->GetTarget()->GetTarget(), nullptr);
    EXPECT_FALSE(r->GetTarget()->UpdateSide());
}

// A box moves all its connections again after any of them moved, and most keep their point.
// Through moves that reorder a side, take a connection to another side, resize the box and set
// a point by hand, every end sits where a diagram built at once with the final boxes puts it.
TEST_F(Relations, EndsMovedStepByStepSitWhereADiagramBuiltAtOnceHasThem)
{
    struct stPlace {
        double x, y;
    };
    // Upper left corners of boxes of 100 by 100, so the centres lie 50 further. The first three
    // boxes begin on the right side of the hub, the last two below it.
    const stPlace start[] = {{250, -200}, {250, -50}, {250, 100}, {-50, 250}, {100, 250}};
    // Each step: which box, by how much, and the hub's size after it.
    const struct {
        int box;
        double dx, dy, width, height;
    } steps[] = {
        {1, 0, -400, 100, 100},   // the middle one goes above the top one: the side reorders
        {2, -200, 150, 100, 100}, // the low one goes below the hub: another side
        {0, 0, 0, 160, 120},      // only the hub grows
        {0, 0, 0, 160, 180},      // only its height
        {3, 400, 0, 160, 120},    // a bottom end moves along its side
        {1, 0, 450, 90, 100},     // back between the others, the hub narrower
    };
    // Follows the moves of the boxes, so that the comparison diagram can be built from the final
    // places alone.
    std::vector<stPlace> places(std::begin(start), std::end(start));
    CBox* hub = Box(-50, -50, 100, 100, 0x24);
    std::vector<CBox*> boxes;
    std::vector<CObjectRelationSingle*> relations;
    for (const stPlace& place : places) {
        boxes.push_back(Box(place.x, place.y, 100, 100, 0x24));
        relations.push_back(Relate(hub, boxes.back()));
    }
    diagram->UpdateHierarchy();
    // The steps add up. In the first, box 1 goes from y -50 to -450 and passes box 0 at -200; in
    // the last it returns to 0.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.box);
        boxes[size_t(step.box)]->MoveBy(step.dx, step.dy);
        places[size_t(step.box)].x += step.dx;
        places[size_t(step.box)].y += step.dy;
        // The hub is anchored in its middle and grows to both sides: 160 by 120 reaches from -80
        // to 80 and from -60 to 60.
        hub->SetSize(step.width, step.height);
        diagram->UpdateHierarchy();

        CDiagram* fresh = new CDiagram;
        CBox* freshHub = AddBox(*fresh, -50, -50, 100, 100, 0x24);
        // Built at the first size and then resized like the other hub, so that both keep their
        // centre at (0,0). The changed size given from the same corner would shift it.
        freshHub->SetSize(step.width, step.height);
        std::vector<CObjectRelationSingle*> freshRelations;
        // The relations are made in the same order as in the moved diagram, so ends with equal
        // keys fall into the same places.
        for (const stPlace& place : places)
            freshRelations.push_back(
                AddRelation(*fresh, freshHub, AddBox(*fresh, place.x, place.y, 100, 100, 0x24)));
        fresh->UpdateHierarchy();
        for (size_t i = 0; i < relations.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(relations[i]->GetSource()->GetSide(),
                      freshRelations[i]->GetSource()->GetSide());
            // Places are compared as formatted text, which also makes a difference readable in the
            // output.
            EXPECT_EQ(Format(relations[i]->GetSource()->GetLocalPosition()),
                      Format(freshRelations[i]->GetSource()->GetLocalPosition()));
            EXPECT_EQ(Format(relations[i]->GetTarget()->GetLocalPosition()),
                      Format(freshRelations[i]->GetTarget()->GetLocalPosition()));
        }
        // A new comparison diagram is made in each step, so it is ended here and not by the
        // fixture.
        fresh->RemoveHierarchy();
    }
    // A point set by hand goes back to its place on the next update.
    CObjectRelationConnection* end = relations[0]->GetSource();
    const std::string placed = Format(end->GetLocalPosition());
    end->SetOffset(CPosition(7, 7));
    // The place is computed again from the side and the neighbours, which overwrites the point set
    // by hand even though no box has moved.
    end->UpdatePosition();
    EXPECT_EQ(Format(end->GetLocalPosition()), placed);
    // The end is already in its place, so a second update has nothing to move and says so.
    EXPECT_FALSE(end->UpdatePosition());
}
