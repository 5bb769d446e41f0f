/*
 * Exercises the records an area manager keeps: adding, replacing, resizing, moving, ordering and
 * dumping them. Each test builds its own CAreaManager and reads the outcome through the returned
 * CArea pointers and the manager's index. Two kinds of record run through the cases: positioned
 * ones, which AddArea gives a rectangle, and waiting ones from AddAreaWithAnchor, which hold only
 * a requested size until Move and FinishPlacement give them a place. The last two tests hook a
 * local output into the shared message center and take it out again before checking what it
 * recorded.
 */
#include <Diagram/AreaArranger/areamanager.h>

#include <Diagram/AreaArranger/areaindex.h>
#include <qnCore/qnMessageCenter/imessageoutput.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include "areatestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Area::CArea;
using Area::CAreaManager;
using AreaTest::Margins;
using AreaTest::RectOf;

namespace
{

const QRectEx kNoMargins;
const QPointEx kNoOffset;

// Reduces records to their ids in the given order, so an ordering can be compared with a literal
// list and a mismatch prints readable numbers.
std::vector<int32_t> Ids(const std::vector<CArea*>& areas)
{
    std::vector<int32_t> ids;
    for (const CArea* area : areas)
        ids.push_back(area->id);
    return ids;
}

// Walks the whole index chosen by the tag, across all parents, whereas Children returns the
// records of a single parent.
template <class TTag> std::vector<int32_t> Ordering(const CAreaManager& manager)
{
    const auto& index = manager.GetIndex().m_areas.get<TTag>();
    return Ids(std::vector<CArea*>(index.begin(), index.end()));
}

} // namespace

TEST(CAreaManager, AddAreaWidensOnlyARealRectangleByTheOuterMargins)
{
    CAreaManager manager;
    // An all-zero rectangle counts as no rectangle and stays zero despite the margins of 20. One
    // extent is enough to count as real: (0, 0, 100, 0) has no height, yet it widens to (0 - 20, 0
    // - 20, 100 + 20, 0 + 20).
    CArea* zero = manager.AddArea(1, 0, QRectEx(), Margins(20), kNoOffset, kNoMargins);
    CArea* real = manager.AddArea(2, 0, QRectEx(0, 0, 100, 0), Margins(20), kNoOffset, kNoMargins);
    EXPECT_EQ(RectOf(zero), QRectEx());
    EXPECT_EQ(RectOf(real), QRectEx(-20, -20, 120, 20));
    EXPECT_EQ(real->requestedSize, QPointEx(0, 0));
    EXPECT_FALSE(real->autoPlace);
    EXPECT_EQ(manager.FindArea(2), real);
    EXPECT_EQ(manager.FindArea(3), nullptr);
}

TEST(CAreaManager, WaitingAreaKeepsItsRequestedSizeUntilPlaced)
{
    CAreaManager manager;
    CArea* area = manager.AddAreaWithAnchor(5, 0, 100, 50, Margins(20), QPointEx(-3, -4),
                                            QRectEx(0, 20, 0, 0));
    EXPECT_TRUE(area->autoPlace);
    EXPECT_EQ(RectOf(area), QRectEx());
    EXPECT_EQ(area->requestedSize, QPointEx(100, 50));
    EXPECT_EQ(area->growth, QPointEx(0, 0));
    EXPECT_EQ(area->offset, QPointEx(-3, -4));
    EXPECT_EQ(area->innerMargins, QRectEx(0, 20, 0, 0));

    // A waiting area has no rectangle to widen, so the resize is collected in growth until the
    // placement.
    manager.ResizeBy(area, 7, 9);
    EXPECT_EQ(area->growth, QPointEx(7, 9));
    manager.Move(area, 30, 40, false);
    // The Move before has set the corner (30, 40). The width becomes max(7, 100) + 20 + 20 = 140
    // and the height max(9, 50) + 20 + 20 = 90, hence the right edge 170 and the bottom 130.
    // Growth is used up here and goes back to zero.
    manager.FinishPlacement(area);
    // Box: the larger of growth and requested size, plus the outer margins.
    EXPECT_EQ(RectOf(area), QRectEx(30, 40, 170, 130));
    EXPECT_EQ(area->growth, QPointEx(0, 0));
    EXPECT_FALSE(area->autoPlace);
    EXPECT_TRUE(area->autoPlaced);
    EXPECT_TRUE(area->changed);
    EXPECT_EQ(area->moved, QPointEx(30, 40));
}

TEST(CAreaManager, PlaceholderParentIsReplacedAndKeepsItsChildren)
{
    CAreaManager manager;
    // Parent 2 does not exist yet, so the manager creates a bare record for it under parent 0.
    // This lets children be added before their parent.
    CArea* child = manager.AddAreaWithAnchor(5, 2, 10, 10, kNoMargins, kNoOffset, kNoMargins);
    CArea* placeholder = manager.FindArea(2);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(child->parent, placeholder);
    EXPECT_EQ(placeholder->parentId, 0);
    EXPECT_FALSE(placeholder->autoPlace);
    EXPECT_EQ(placeholder->requestedSize, QPointEx(0, 0));

    // Fills the placeholder in place: the address stays the same, so the parent pointer the child
    // already holds remains right. Parent 1 is unknown in its turn and gets a placeholder of its
    // own.
    CArea* parent = manager.AddArea(2, 1, QRectEx(0, 0, 300, 200), Margins(50), kNoOffset,
                                    QRectEx(0, 20, 0, 0));
    EXPECT_EQ(parent, placeholder);
    EXPECT_EQ(child->parent, parent);
    EXPECT_EQ(parent->parentId, 1);
    EXPECT_EQ(parent->parent, manager.FindArea(1));
    EXPECT_EQ(RectOf(parent), QRectEx(-50, -50, 350, 250));
    // The index has to follow the new parent id as well: area 2 leaves the list of parent 0, where
    // the placeholder for 1 now stands instead.
    EXPECT_EQ(Ids(manager.GetIndex().Children(2)), std::vector<int32_t>({5}));
    EXPECT_EQ(Ids(manager.GetIndex().Children(1)), std::vector<int32_t>({2}));
    EXPECT_EQ(Ids(manager.GetIndex().Children(0)), std::vector<int32_t>({1}));
}

TEST(CAreaManager, AddingAnIdTwiceResetsTheRecord)
{
    CAreaManager manager;
    CArea* first = manager.AddArea(3, 0, QRectEx(0, 0, 10, 10), kNoMargins, kNoOffset, kNoMargins);
    manager.ResizeBy(first, 5, 5);
    manager.Move(first, 2, 2, true);
    manager.SetPackChildren(first);
    ASSERT_TRUE(first->changed && first->packChildren);

    // The second call reuses the record of id 3 but starts it afresh: rectangle, resize and move
    // totals, changed mark and pack flag all lose what the calls above did. The index still holds
    // one record, so an id is never stored twice.
    CArea* again = manager.AddArea(3, 0, QRectEx(0, 0, 10, 10), kNoMargins, kNoOffset, kNoMargins);
    EXPECT_EQ(again, first);
    EXPECT_EQ(RectOf(again), QRectEx(0, 0, 10, 10));
    EXPECT_FALSE(again->changed);
    EXPECT_FALSE(again->packChildren);
    EXPECT_EQ(again->resized, QPointEx(0, 0));
    EXPECT_EQ(again->moved, QPointEx(0, 0));
    EXPECT_TRUE(manager.GetChangedAreas().empty());
    EXPECT_EQ(manager.GetIndex().m_areas.size(), 1u);
}

TEST(CAreaManager, ResizeByZeroMarksOnlyAPositionedAreaChanged)
{
    CAreaManager manager;
    EXPECT_TRUE(manager.GetChangedAreas().empty());
    CArea* positioned =
        manager.AddArea(1, 0, QRectEx(0, 0, 10, 10), kNoMargins, kNoOffset, kNoMargins);
    CArea* waiting = manager.AddAreaWithAnchor(2, 0, 10, 10, kNoMargins, kNoOffset, kNoMargins);
    // A resize by zero still marks a positioned area as changed, so callers that want an untouched
    // area to stay unreported must not make the call at all. A waiting area only adds zero to its
    // growth.
    manager.ResizeBy(positioned, 0, 0);
    manager.ResizeBy(waiting, 0, 0);
    EXPECT_TRUE(positioned->changed);
    EXPECT_FALSE(waiting->changed);
    EXPECT_EQ(waiting->growth, QPointEx(0, 0));
    EXPECT_EQ(Ids(manager.GetChangedAreas()), std::vector<int32_t>({1}));

    // Negative amounts shrink: 10 + 4 = 14 wide, 10 - 2 = 8 high. The resized total keeps the
    // signs.
    manager.ResizeBy(positioned, 4, -2);
    EXPECT_EQ(RectOf(positioned), QRectEx(0, 0, 14, 8));
    EXPECT_EQ(positioned->resized, QPointEx(4, -2));
}

TEST(CAreaManager, EqualKeysKeepInsertionOrderAndAMovedRecordGoesBehind)
{
    CAreaManager manager;
    // Parent 1 is never added explicitly, so a placeholder with id 1 comes into being. It belongs
    // to parent 0 and therefore leads the complete orderings further down.
    for (int32_t id : {4, 2, 3})
        manager.AddArea(id, 1, QRectEx(0, 0, 10, 10), kNoMargins, kNoOffset, kNoMargins);
    for (int32_t id : {9, 7, 8})
        manager.AddAreaWithAnchor(id, 1, 10, 10, kNoMargins, kNoOffset, kNoMargins);
    // The second argument picks positioned (false) or waiting (true) children; without it both
    // come back, positioned ones first.
    EXPECT_EQ(Ids(manager.GetIndex().Children(1, false)), std::vector<int32_t>({4, 2, 3}));
    EXPECT_EQ(Ids(manager.GetIndex().Children(1, true)), std::vector<int32_t>({9, 7, 8}));
    EXPECT_EQ(Ids(manager.GetIndex().Children(1)), std::vector<int32_t>({4, 2, 3, 9, 7, 8}));

    // A change that keeps the keys in order keeps the place.
    manager.ResizeBy(manager.FindArea(4), 5, 5);
    EXPECT_EQ(Ordering<Area::stByLeft>(manager), std::vector<int32_t>({1, 4, 2, 3, 9, 7, 8}));
    // Area 4 now ends at 15 and falls behind 2 and 3, which end at 10. The waiting areas still
    // have a right edge of 0 but stay last, so the waiting state is compared before the
    // coordinate.
    EXPECT_EQ(Ordering<Area::stByRight>(manager), std::vector<int32_t>({1, 2, 3, 4, 9, 7, 8}));

    // Leaving and coming back moves the record behind its equals.
    manager.Move(manager.FindArea(4), 20, 0, true);
    manager.Move(manager.FindArea(4), -20, 0, true);
    EXPECT_EQ(Ids(manager.GetIndex().Children(1, false)), std::vector<int32_t>({2, 3, 4}));

    // The changed ordering takes records in the order they became changed.
    manager.ResizeBy(manager.FindArea(3), 0, 0);
    manager.ResizeBy(manager.FindArea(2), 0, 0);
    EXPECT_EQ(Ids(manager.GetChangedAreas()), std::vector<int32_t>({4, 3, 2}));
    // Ordering 2 keeps the order in which children joined the parent.
    EXPECT_EQ(Ids(manager.GetIndex().ChildrenInOrder(1)), std::vector<int32_t>({4, 2, 3, 9, 7, 8}));
}

TEST(CAreaManager, ChangedAreasAreOrderedByParent)
{
    CAreaManager manager;
    CArea* a = manager.AddArea(10, 3, QRectEx(0, 0, 1, 1), kNoMargins, kNoOffset, kNoMargins);
    CArea* b = manager.AddArea(11, 1, QRectEx(0, 0, 1, 1), kNoMargins, kNoOffset, kNoMargins);
    CArea* c = manager.AddArea(12, 2, QRectEx(0, 0, 1, 1), kNoMargins, kNoOffset, kNoMargins);
    // The moves happen in the id order 10, 11, 12, while the parents are 3, 1 and 2. The parent id
    // decides first, which yields 11, 12, 10.
    for (CArea* area : {a, b, c})
        manager.Move(area, 1, 1, true);
    EXPECT_EQ(Ids(manager.GetChangedAreas()), std::vector<int32_t>({11, 12, 10}));
}

TEST(CAreaManager, ShiftChildrenMovesThoseAtOrBeyondThePoint)
{
    CAreaManager manager;
    CArea* parent =
        manager.AddArea(1, 0, QRectEx(0, 0, 500, 500), kNoMargins, kNoOffset, kNoMargins);
    CArea* before = manager.AddArea(2, 1, QRectEx(0, 0, 10, 10), kNoMargins, kNoOffset, kNoMargins);
    CArea* right =
        manager.AddArea(3, 1, QRectEx(100, 0, 110, 10), kNoMargins, kNoOffset, kNoMargins);
    CArea* both =
        manager.AddArea(4, 1, QRectEx(100, 100, 110, 110), kNoMargins, kNoOffset, kNoMargins);
    CArea* excepted =
        manager.AddArea(5, 1, QRectEx(200, 200, 210, 210), kNoMargins, kNoOffset, kNoMargins);
    CArea* waiting = manager.AddAreaWithAnchor(6, 1, 10, 10, kNoMargins, kNoOffset, kNoMargins);

    // Each axis is tested on its own against the point (50, 50). Area 3 starts at x 100 but y 0,
    // so it moves by 7 to the right and not down; area 4 passes both tests and moves by (7, 9).
    // The excepted area would pass both too, but is left alone.
    manager.ShiftChildren(parent, 50, 50, 7, 9, true, excepted);
    EXPECT_EQ(RectOf(before), QRectEx(0, 0, 10, 10));
    EXPECT_FALSE(before->changed);
    EXPECT_EQ(RectOf(right), QRectEx(107, 0, 117, 10));
    EXPECT_EQ(RectOf(both), QRectEx(107, 109, 117, 119));
    EXPECT_EQ(RectOf(excepted), QRectEx(200, 200, 210, 210));
    EXPECT_EQ(waiting->moved, QPointEx(0, 0));

    // Without the positioned-only flag a waiting child (left and top 0) moves as well.
    manager.ShiftChildren(parent, 0, 0, 1, 1, false, nullptr);
    EXPECT_EQ(waiting->moved, QPointEx(1, 1));
}

TEST(CAreaManager, OuterRectJoinsTheAreaAndItsChildrenBox)
{
    CAreaManager manager;
    CArea* parent =
        manager.AddArea(1, 0, QRectEx(100, 100, 200, 200), kNoMargins, kNoOffset, kNoMargins);
    // Without children the outer rectangle is the area's own.
    EXPECT_EQ(manager.GetOuterRect(parent), QRectEx(100, 100, 200, 200));
    manager.AddArea(2, 1, QRectEx(10, 20, 160, 70), kNoMargins, kNoOffset, kNoMargins);
    // The children box (150 x 50) is moved onto the area's top-left corner.
    EXPECT_EQ(manager.GetOuterRect(parent), QRectEx(100, 100, 250, 200));
}

namespace
{

// Keeps the texts and signatures that reach the main log.
class CRecordingOutput : public Quenta::MessageCenter::IMessageOutput
{
public:
    // Appends to both lists on each message, so one index addresses a text and its signature
    // together. The strings are copies and do not depend on the message after the call. Location
    // and signature are both tested because a std::string must not be built from a null pointer.
    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        m_texts.push_back(message.text.GetNarrow().c_str());
        m_signatures.push_back(message.location && message.location->functionSignature
                                   ? message.location->functionSignature
                                   : "");
    }
    std::vector<std::string> m_texts;
    std::vector<std::string> m_signatures;
};

} // namespace

TEST(CAreaManager, DebugShowDataWritesOneLinePerRecordInIdOrder)
{
    namespace MC = Quenta::MessageCenter;
    MC::CMessageCenter& center = MC::CMessageCenter::Instance();
    MC::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
    CRecordingOutput output;
    // The center is a shared instance and gets the address of a local object, so the output has to
    // be disconnected before the test returns.
    center.AddOutput(&output, false, nullptr);
    center.AttachMessageSourceChannelOutput(builtIns.m_mainSource, builtIns.m_directChannel,
                                            output);
    {
        CAreaManager manager;
        // Adding only area 5 also creates the placeholder for its parent 2, so the dump has two
        // records. They are printed by id, not in the order of the calls.
        manager.AddAreaWithAnchor(5, 2, 100, 50, Margins(20), kNoOffset, kNoMargins);
        manager.DebugShowData();
    }
    // Comes before the ASSERT, which leaves the function on failure and would skip a later
    // disconnect.
    center.DisconnectMessageOutput(output);

    ASSERT_EQ(output.m_texts.size(), 1u);
    // The whole dump is a single message. NO marks the positioned, unchanged placeholder and AP
    // the waiting area, whose requested size 100,50 follows.
    EXPECT_EQ(output.m_texts[0], "Objects: \n"
                                 "ID: 2, P: 0 [0,0,0,0] as:[NO|0,0|0,0], res: [0,0], mov:[0,0], "
                                 "outm:[0,0,0,0], inm:[0,0,0,0], of:[0,0]\n"
                                 "ID: 5, P: 2 [0,0,0,0] as:[AP|0,0|100,50], res: [0,0], mov:[0,0], "
                                 "outm:[20,20,20,20], inm:[0,0,0,0], of:[0,0]\n"
                                 "\n");
    // Only the qualified name is looked for, so the rest of the signature may be spelled in any
    // way.
    EXPECT_NE(output.m_signatures[0].find("Area::stAreaIndex::DebugShowData"), std::string::npos)
        << output.m_signatures[0];
}

TEST(CAreaManager, DebugShowDataNamesAChangedPositionedAreaXap)
{
    namespace MC = Quenta::MessageCenter;
    MC::CMessageCenter& center = MC::CMessageCenter::Instance();
    MC::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
    CRecordingOutput output;
    center.AddOutput(&output, false, nullptr);
    center.AttachMessageSourceChannelOutput(builtIns.m_mainSource, builtIns.m_directChannel,
                                            output);
    {
        CAreaManager manager;
        // The margins take the rectangle (1, 2, 3, 4) to (0, 0, 6, 8), and the resize by one on
        // each axis gives the (0, 0, 7, 9) in the expected line.
        CArea* area = manager.AddArea(7, 0, QRectEx(1, 2, 3, 4), QRectEx(1, 2, 3, 4),
                                      QPointEx(-5, 6), QRectEx(0, 20, 0, 0));
        manager.ResizeBy(area, 1, 1);
        manager.DebugShowData();
    }
    center.DisconnectMessageOutput(output);
    ASSERT_EQ(output.m_texts.size(), 1u);
    EXPECT_EQ(output.m_texts[0], "Objects: \n"
                                 "ID: 7, P: 0 [0,0,7,9] as:[XAP|0,0|0,0], res: [1,1], mov:[0,0], "
                                 "outm:[1,2,3,4], inm:[0,20,0,0], of:[-5,6]\n\n");
}
