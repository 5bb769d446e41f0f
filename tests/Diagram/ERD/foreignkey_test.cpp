/*
 * Exercises the lines between two tables, foreign keys and inheritance alike: their end marks,
 * captions, movement limits, drawing in the different views, and reuse by id. The fixture supplies
 * both tables, tests create lines through the model, and Attach() follows before anything that
 * needs an editor, such as a caption box, is read. Drawing is checked as text: DrawCalls gives the
 * recorded calls and Only picks out the matching ones. Where a test forces the sides of a line by
 * hand, the expected coordinates are derived from the positions of its ends instead of being fixed
 * numbers.
 */
#include "erdtestmodel.h"

#include <Diagram/ERD/erdrelationcaption.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/foreignkeysymbol.h>
#include <Diagram/ERD/inheritance.h>
#include <Diagram/ERD/inheritancesymbol.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Relation/objectrelationcenter.h>
#include <Diagram/Relation/objectrelationconnection.h>

using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::ERD::CErdRelationCaption;
using Diagram::ERD::CForeignKey;
using Diagram::ERD::CForeignKeySymbol;
using Diagram::ERD::CInheritance;
using Diagram::ERD::CInheritanceSymbol;
using Diagram::ERD::CTable;
using DiagramTest::Only;

namespace
{

class ErdLine : public DiagramTest::ErdTestModel
{
protected:
    // Both tables lie at y 0 with 300 units between their x positions, so an attached line leaves
    // the source on side 0 and enters the target on side 180. Tests that compute coordinates
    // assert those sides first.
    ErdLine()
    {
        source = AddTable("Order", 0, 0);
        target = AddTable("Customer", 300, 0);
    }
    CTable* AddTable(const QString& name, double x, double y)
    {
        auto* table = new CTable(nextId++);
        table->SetName(name);
        table->SetPosition(x, y);
        return Add(table);
    }
    // Each call takes a fresh id, so it gives a new line even between the same two tables. An
    // empty caption also switches the caption display off.
    CForeignKey* AddLine(const QString& caption = "owns")
    {
        bool changed = false;
        CForeignKey* line = model->CreateForeignKey(nextId++, source, target, changed);
        line->SetCaption(caption);
        line->SetCaptionShown(!caption.isEmpty());
        return line;
    }

    // Tables and lines draw on one counter, so the ids handed out here do not repeat: the tables
    // take 1 and 2, and the first line gets 3.
    int32_t nextId = 1;
    CTable* source;
    CTable* target;
};

} // namespace

// Runs without Attach(), so it sees what creation alone provides.
TEST_F(ErdLine, ConstructorSetsTheLineValues)
{
    CForeignKey* line = AddLine();
    EXPECT_EQ(line->GetTypeCode(), Diagram::ERD::ErdType::Association);
    EXPECT_EQ(line->GetLayer(), 1);
    EXPECT_EQ(line->GetMargin(), 20.0);
    EXPECT_EQ(line->GetStubLength(), 25.0);
    EXPECT_FALSE(line->IsAdoptionEnabled());
    EXPECT_EQ(line->GetSourceKindSymbol()->kind, CForeignKeySymbol::ZeroOrMany);
    EXPECT_EQ(line->GetTargetKindSymbol()->kind, CForeignKeySymbol::ZeroOrOne);
    EXPECT_EQ(line->GetSourceSymbol()->GetParent(), line->GetSource());
    EXPECT_EQ(line->GetTargetSymbol()->GetParent(), line->GetTarget());
    EXPECT_EQ(line->GetParts().size(), 2u); // both tables are selected with the line
    // The caption is set and shown by AddLine, yet there is no box until an editor is attached.
    EXPECT_EQ(line->GetCaptionBox(), nullptr);
}

// Takes one line through its caption states: a single box on the centre, one box on each end while
// split, and none while the caption is hidden. After each flag change Update() runs before the
// boxes are read again.
TEST_F(ErdLine, CaptionBoxesFollowTheSplitFlag)
{
    CForeignKey* line = AddLine();
    Attach();
    CErdRelationCaption* single = line->GetCaptionBox();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetParent(), line->GetCenter());
    EXPECT_EQ(single->GetWidth(), 32.0);
    EXPECT_EQ(single->GetHeight(), 13.0);
    EXPECT_EQ(single->GetOffset(), CPosition(0, 0));

    line->SetSplitted(true);
    line->Update();
    EXPECT_EQ(line->GetCaptionBox(), nullptr);
    CErdRelationCaption* first = line->GetFirstSplitCaption();
    CErdRelationCaption* second = line->GetSecondSplitCaption();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetParent(), line->GetSource());
    EXPECT_EQ(second->GetParent(), line->GetTarget());
    // The sign of the offsets below depends on the sides, so a different routing should stop the
    // test here and not show up as a wrong offset.
    ASSERT_EQ(line->GetSource()->GetSide(), 0);
    ASSERT_EQ(line->GetTarget()->GetSide(), 180);
    // 16 is half the box width of 32 and 20 equals the line's margin, so each box is shifted 36
    // units away from its table: to the right on side 0, to the left on side 180.
    EXPECT_EQ(first->GetOffset(), CPosition(16 + 20, 0));
    EXPECT_EQ(second->GetOffset(), CPosition(-(16 + 20), 0));
    // Parts are selected together with their owner, so selecting the first box takes the second
    // with it.
    EXPECT_EQ(first->GetParts().count(second), 1u);

    // No caption: no boxes, and existing ones go.
    line->SetCaptionShown(false);
    line->Update();
    EXPECT_EQ(line->GetFirstSplitCaption(), nullptr);
    EXPECT_EQ(line->GetSecondSplitCaption(), nullptr);
    // Leaving the split state must not bring back the single box while the caption is still
    // hidden.
    line->SetSplitted(false);
    line->Update();
    EXPECT_EQ(line->GetCaptionBox(), nullptr);
}

// A position set before the box exists is held by the line, can be read back from it, and is
// handed to the box on creation. Undefined means that nothing is stored, and that box starts at
// (0, 0).
TEST_F(ErdLine, StoredCaptionPositionsApplyWhenTheBoxIsCreated)
{
    CForeignKey* line = AddLine();
    line->SetCaptionPosition(CPosition(5, 6));
    EXPECT_EQ(line->GetCaptionPosition(), CPosition(5, 6));
    CForeignKey* other = AddLine();
    other->SetCaptionPosition(CPosition::Undefined);
    Attach();
    ASSERT_NE(line->GetCaptionBox(), nullptr);
    EXPECT_EQ(line->GetCaptionBox()->GetPosition(), CPosition(5, 6));
    EXPECT_EQ(other->GetCaptionBox()->GetPosition(), CPosition(0, 0));
    line->SetCaptionPosition(CPosition(7, 8));
    EXPECT_EQ(line->GetCaptionPosition(), CPosition(7, 8));
    line->SetCenterPosition(CPosition(0, 12));
    EXPECT_EQ(line->GetCenterPosition(), CPosition(0, 12));
    // Undefined resets the centre: it reads as (0, 0) afterwards, not as the 12 units set before.
    line->SetCenterPosition(CPosition::Undefined);
    EXPECT_EQ(line->GetCenterPosition(), CPosition(0, 0));
}

// Finds the limits by overshooting: moves of 10000 and 20000 units end at the clamp, so the result
// shows the limit and not the distance moved.
TEST_F(ErdLine, KeepsTheCentreClearOfTheTables)
{
    CForeignKey* line = AddLine();
    Attach();
    auto* s = line->GetSource();
    auto* t = line->GetTarget();
    auto* c = line->GetCenter();
    // Source on the left side of its table, target on the right of its: the centre stays 20
    // inside each.
    s->SetSide(180);
    t->SetSide(0);
    const double sx = s->GetAbsolutePosition().GetX();
    const double tx = t->GetAbsolutePosition().GetX();
    line->MoveBy(-10000, 0);
    // Taking min here and max below keeps the expectation independent of which end lies further
    // left.
    EXPECT_EQ(c->GetAbsolutePosition().GetX(), std::min(sx, tx) + 20.0);
    line->MoveBy(20000, 0);
    EXPECT_EQ(c->GetAbsolutePosition().GetX(), std::max(sx, tx) - 20.0);
    // Both on left sides: at least 20 to the left of the source. The lock keeps the library
    // from routing the ends anew while the sides are forced.
    editor.GetUpdate()->LockUpdates(false);
    s->SetSide(180);
    t->SetSide(180);
    // A move by zero still applies the limits, which brings the centre from its last place to the
    // border of the allowed range, sx - 20.
    line->MoveBy(0, 0);
    EXPECT_EQ(c->GetAbsolutePosition().GetX(), sx - 20.0);
    // The range is open to the left, so this move is not clamped: sx - 20 - 15 = sx - 35.
    line->MoveBy(-15, 0);
    EXPECT_EQ(c->GetAbsolutePosition().GetX(), sx - 35.0);
    editor.GetUpdate()->LockUpdates(true);
    EXPECT_EQ(line->GetMoveFlags(CPosition(0, 0)), 2u);
    // The position asked about stays the same, so the change from 2 to 0 comes from the split flag
    // alone.
    line->SetSplitted(true);
    EXPECT_EQ(line->GetMoveFlags(CPosition(0, 0)), 0u);
}

// Sides 0 and 270 lie on different axes, so a single corner joins the two ends. It takes its x
// from the target and its y from the source.
TEST_F(ErdLine, AnLShapedLinePutsItsCaptionOnTheCorner)
{
    CForeignKey* line = AddLine();
    Attach();
    editor.GetUpdate()->LockUpdates(false);
    line->GetSource()->SetSide(0);
    line->GetTarget()->SetSide(270);
    // The zero move makes the line work out its centre again for the forced sides; the positions
    // are read only after it.
    line->MoveBy(0, 0);
    const CPosition s = line->GetSource()->GetAbsolutePosition();
    const CPosition t = line->GetTarget()->GetAbsolutePosition();
    EXPECT_EQ(line->GetCaptionBox()->GetAbsolutePosition(), CPosition(t.GetX(), s.GetY()));
    EXPECT_EQ(line->GetMoveFlags(CPosition(0, 0)), 0u);
    editor.GetUpdate()->LockUpdates(true);
}

// flagUQ decides the source symbol (ZeroOrMany when false, ZeroOrOne when true) and flagNN the
// target symbol (ZeroOrOne when false, ExactlyOne when true). The second call flips both, which
// shows that no kind sticks from the first.
TEST_F(ErdLine, EndKindsFollowTheAssociationsFlags)
{
    CForeignKey* line = AddLine();
    line->SetEndKinds(false, true); // flagUQ false, flagNN true
    EXPECT_EQ(line->GetSourceKindSymbol()->kind, CForeignKeySymbol::ZeroOrMany);
    EXPECT_EQ(line->GetTargetKindSymbol()->kind, CForeignKeySymbol::ExactlyOne);
    line->SetEndKinds(true, false);
    EXPECT_EQ(line->GetSourceKindSymbol()->kind, CForeignKeySymbol::ZeroOrOne);
    EXPECT_EQ(line->GetTargetKindSymbol()->kind, CForeignKeySymbol::ZeroOrOne);
}

TEST_F(ErdLine, SymbolsOnTheLeftSideMirrorTheSteps)
{
    CForeignKey* line = AddLine();
    Attach();
    auto* symbol = line->GetTargetKindSymbol();
    ASSERT_EQ(line->GetTarget()->GetSide(), 180);
    const CPosition a = line->GetTarget()->GetAbsolutePosition();
    // The box starts at the line's end and reaches 12 units away from the table; its height of 9
    // is split evenly above and below the end.
    EXPECT_EQ(symbol->GetAbsoluteRectangle(),
              CRectangle(a.GetX() - 12, a.GetY() - 4.5, a.GetX(), a.GetY() + 4.5));
    // Step k lies k sixths away from the side, to the left.
    auto at = [&](double f, double v) {
        // Here f counts from the far edge of the box, so f = 1 is the table's side. The fractions
        // passed in are rounded ones such as 0.3333 because texts are compared, where a slightly
        // different value could show in the digits.
        return DiagramTest::Format(CPosition(a.GetX() - 12 + f * 12, a.GetY() - 4.5 + v * 9));
    };
    // Measured from the table, the circle spans 2 to 6 units (f 0.8333 to 0.5) and the bar stands
    // 8 units out (f 0.3333).
    symbol->kind = CForeignKeySymbol::ZeroOrOne;
    EXPECT_EQ(Only(DrawCalls(symbol), "Draw"),
              (std::vector<std::string>{
                  "DrawEllipse" +
                      DiagramTest::Format(CRectangle(a.GetX() - 12 + 0.5 * 12, a.GetY() - 4.5,
                                                     a.GetX() - 12 + 0.8333 * 12, a.GetY() + 4.5)),
                  "DrawLine" + at(0.3333, 1) + at(0.3333, 0)}));
    // The two strokes meet 12 units out at mid-height and spread to the corners at the table; the
    // bar crosses the point where they meet.
    symbol->kind = CForeignKeySymbol::OneOrMany;
    EXPECT_EQ(Only(DrawCalls(symbol), "Draw"),
              (std::vector<std::string>{"DrawLine" + at(0, 0.5) + at(1, 0),
                                        "DrawLine" + at(0, 0.5) + at(1, 1),
                                        "DrawLine" + at(0, 1) + at(0, 0)}));
}

TEST_F(ErdLine, SymbolsDrawTheirKindsOnTheSidesPointTable)
{
    CForeignKey* line = AddLine();
    Attach();
    auto* symbol = line->GetSourceKindSymbol();
    ASSERT_EQ(line->GetSource()->GetSide(), 0);
    const CPosition a = line->GetSource()->GetAbsolutePosition();
    EXPECT_EQ(symbol->GetAbsoluteRectangle(),
              CRectangle(a.GetX(), a.GetY() - 4.5, a.GetX() + 12, a.GetY() + 4.5));
    // On side 0 nothing is mirrored: k = 0 is the table's side and k = 1 the far edge, 12 units
    // out.
    auto at = [&](double k, double v) {
        return DiagramTest::Format(CPosition(a.GetX() + k * 12, a.GetY() - 4.5 + v * 9));
    };
    symbol->kind = CForeignKeySymbol::ExactlyOne;
    EXPECT_EQ(Only(DrawCalls(symbol), "Draw"),
              (std::vector<std::string>{"DrawLine" + at(0.3333, 1) + at(0.3333, 0),
                                        "DrawLine" + at(0.6666, 1) + at(0.6666, 0)}));
    // The strokes already meet 8 units out (k 0.6666), which leaves the last 4 units to the
    // circle.
    symbol->kind = CForeignKeySymbol::ZeroOrMany;
    EXPECT_EQ(
        Only(DrawCalls(symbol), "Draw"),
        (std::vector<std::string>{
            "DrawLine" + at(0.6666, 0.5) + at(0, 0), "DrawLine" + at(0.6666, 0.5) + at(0, 1),
            "DrawEllipse" + DiagramTest::Format(CRectangle(a.GetX() + 0.6666 * 12, a.GetY() - 4.5,
                                                           a.GetX() + 12, a.GetY() + 4.5))}));
    // A kind that has no mark is accepted and leaves the symbol blank.
    symbol->kind = 7;
    EXPECT_TRUE(Only(DrawCalls(symbol), "Draw").empty());
    // The overview and undecided sides draw nothing; the box stays.
    symbol->kind = CForeignKeySymbol::OneOrMany;
    EXPECT_TRUE(DrawCalls(symbol, 2).empty());
    // Captured while the side is still 0, because an undecided side has to keep this last box and
    // not empty it.
    const CRectangle before = symbol->GetAbsoluteRectangle();
    for (int side : {-1, -2}) {
        line->GetSource()->SetSide(side);
        symbol->UpdateBox();
        EXPECT_EQ(symbol->GetAbsoluteRectangle(), before);
        EXPECT_TRUE(Only(DrawCalls(symbol), "Draw").empty());
    }
}

// The second argument of DrawCalls selects the view: 0 is the editor, 1 the export and 2 the
// overview.
TEST_F(ErdLine, ExportHighlightsNothingAndTheOverviewSkipsCaptionsAndSymbols)
{
    CForeignKey* line = AddLine();
    Attach();
    line->SetHovered(true);
    EXPECT_EQ(DrawCalls(line, 0)[0], "SetColor(2,316ac5)");
    EXPECT_EQ(DrawCalls(line, 1)[0], "SetColor(2,969696)");
    EXPECT_EQ(Only(DrawCalls(line->GetCaptionBox(), 0), "SetColor(1"),
              std::vector<std::string>{"SetColor(1,c1d2ed)"}); // the caption shares the hover
    EXPECT_EQ(Only(DrawCalls(line->GetCaptionBox(), 1), "SetColor(1"),
              std::vector<std::string>{"SetColor(1,ffffff)"});
    // The export loses the highlight but must keep the caption's text.
    EXPECT_EQ(Only(DrawCalls(line->GetCaptionBox(), 1), "DrawText").size(), 1u);
    EXPECT_TRUE(DrawCalls(line->GetCaptionBox(), 2).empty());
    // The line itself still appears in the overview, so the empty result just above belongs to the
    // caption and not to a view that records nothing.
    EXPECT_FALSE(Only(DrawCalls(line, 2), "DrawLine").empty());
}

// Both ends carry a mark object throughout; the split flag only decides whether the second one
// draws its triangle. That is why polygons are counted over both marks.
TEST_F(ErdLine, InheritanceShowsASecondTriangleOnlyWhileSplit)
{
    bool changed = false;
    CInheritance* line = model->CreateInheritance(90, source, target, changed);
    Attach();
    EXPECT_EQ(line->GetTypeCode(), Diagram::ERD::ErdType::InheritanceChild);
    auto* parentMark = static_cast<CInheritanceSymbol*>(line->GetSourceSymbol());
    auto* childMark = static_cast<CInheritanceSymbol*>(line->GetTargetSymbol());
    EXPECT_EQ(parentMark->kind, CInheritanceSymbol::ParentMark);
    EXPECT_EQ(childMark->kind, CInheritanceSymbol::ChildMark);
    // Draws both marks afresh on each call, so the count follows the current split flag without an
    // Update() in between.
    auto polygons = [&] {
        return Only(DrawCalls(parentMark), "DrawPolygon").size() +
               Only(DrawCalls(childMark), "DrawPolygon").size();
    };
    EXPECT_EQ(polygons(), 1u);
    // The parent's triangle points into its table: the apex on the side, filled white.
    const CPosition a = line->GetSource()->GetAbsolutePosition();
    const auto calls = DrawCalls(parentMark);
    EXPECT_EQ(Only(calls, "SetColor(1"), std::vector<std::string>{"SetColor(1,ffffff)"});
    // Looking for the end's coordinates inside the polygon's text checks the apex without fixing
    // the other corners.
    EXPECT_NE(Only(calls, "DrawPolygon")[0].find(DiagramTest::Format(a)), std::string::npos);
    line->SetSplitted(true);
    EXPECT_EQ(polygons(), 2u);
    line->SetSplitted(false);
    EXPECT_EQ(polygons(), 1u);
}

// A line is reused only when class, source and target match the one stored under the id. Swapping
// the tables or asking for another class puts a new object under that id.
TEST_F(ErdLine, ModelReusesOrReplacesLinesById)
{
    bool changed = false;
    CForeignKey* line = model->CreateForeignKey(70, source, target, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(model->FindObjectById(70), line);
    EXPECT_EQ(model->CreateForeignKey(70, source, target, changed), line);
    EXPECT_FALSE(changed); // read and cleared
    CForeignKey* swapped = model->CreateForeignKey(70, target, source, changed);
    EXPECT_EQ(model->FindObjectById(70), swapped);
    EXPECT_EQ(swapped->GetSourceTable(), target);
    EXPECT_EQ(swapped->GetTargetTable(), source);
    // The swapped line has taken the place of the first one in the relations and was not added
    // beside it.
    EXPECT_EQ(model->GetRelations().GetCount(), 1u);
    // Another class under the same id is not reused.
    CInheritance* inheritance = model->CreateInheritance(70, target, source, changed);
    EXPECT_NE(static_cast<void*>(inheritance), static_cast<void*>(swapped));
    EXPECT_EQ(model->FindObjectById(70), inheritance);
}
