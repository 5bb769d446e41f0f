#include "../diagramtestobjects.h"
#include "erdtestmodel.h"

#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/ERD/tablechildmanytomanyrelation.h>
#include <Diagram/ERD/tablegroup.h>
#include <Diagram/ERD/tablesymbolassociative.h>
#include <Diagram/ERD/tablesymbolkernel.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

using Diagram::CRectangle;
using Diagram::ERD::CTable;
using Diagram::ERD::CTableChild;
using Diagram::ERD::CTableChildColumn;
using Diagram::ERD::CTableChildManyToManyRelation;
using Diagram::ERD::CTableSymbolAssociative;
using Diagram::ERD::CTableSymbolKernel;
using DiagramTest::Only;

namespace
{

// Ids are handed out from 1 in order of creation, so the first table of a test can be looked up as
// id 1. Ids written out by hand, such as 50 for a line or 100 for a module, are kept well above
// that counter.
class ErdTable : public DiagramTest::ErdTestModel
{
protected:
    // The position is relative to the parent: 30,40 in a module at 200,150 lies at 230,190 in the
    // diagram.
    CTable* AddTable(Diagram::CObject* parent, const QString& name, double x, double y)
    {
        auto* table = new CTable(nextId++);
        table->SetName(name);
        table->SetPosition(x, y);
        return Add(parent, table);
    }
    CTable* AddTable(const QString& name, double x = 0, double y = 0)
    {
        return AddTable(model, name, x, y);
    }
    // Hands the column to the table, which passes it on to group 0. With the defaults the line's
    // text is the name alone. A refused column fails the test but is still returned, because
    // EXPECT_TRUE does not stop; ASSERT_TRUE cannot be used in a function that returns a value.
    CTableChildColumn* AddColumn(CTable* table, const QString& name, const QString& type = "",
                                 int32_t size = 0, const QString& container = "")
    {
        auto* column = new CTableChildColumn(nextId++);
        column->SetName(name);
        column->SetType(type);
        column->SetColumnSize(size);
        column->SetContainer(container);
        EXPECT_TRUE(static_cast<Diagram::IObjectChildrenBase*>(table)->AddChild(column));
        return column;
    }
    // Takes the same way in as AddColumn, but the table sorts this kind of line into group 1.
    CTableChildManyToManyRelation* AddRelation(CTable* table, const QString& name)
    {
        auto* relation = new CTableChildManyToManyRelation(nextId++);
        relation->SetName(name);
        EXPECT_TRUE(static_cast<Diagram::IObjectChildrenBase*>(table)->AddChild(relation));
        return relation;
    }
    // Reads the lines in their sorted order, which can differ from the order they were added in.
    // The names become std::string so that a failed comparison prints readable text.
    static std::vector<std::string> Names(const Diagram::ERD::CTableGroup* group)
    {
        std::vector<std::string> names;
        for (CTableChild* line : group->GetOrderedLines())
            names.push_back(line->GetName().toStdString());
        return names;
    }

    int32_t nextId = 1;
};

} // namespace

TEST_F(ErdTable, ConstructorSetsTheEntityValues)
{
    CTable* table = AddTable("Person");
    EXPECT_EQ(table->GetTypeCode(), Diagram::ERD::ErdType::Entity);
    EXPECT_EQ(table->GetLayer(), 4);
    EXPECT_EQ(table->GetGrowMargin(), 20.0);
    EXPECT_TRUE(table->IsReparentable());
    EXPECT_FALSE(table->GetKeepOrder());
    EXPECT_EQ(model->FindObjectById(1), table);
    // Both groups exist before the first line is added: 0 for columns, 1 for many-to-many
    // relations.
    ASSERT_NE(table->GetGroup(0), nullptr);
    ASSERT_NE(table->GetGroup(1), nullptr);
    EXPECT_EQ(table->IObjectChildren<Diagram::ERD::CTableGroup>::GetCount(), 2u);
}

TEST_F(ErdTable, EmptyTableIsItsNameWideAndTwentyHigh)
{
    CTable* named = AddTable("Person", 100, 50);
    CTable* unnamed = AddTable("", 0, 0);
    Attach();
    EXPECT_EQ(named->GetWidth(), 44.0); // 36 + 8
    EXPECT_EQ(named->GetHeight(), 20.0);
    // An empty name would need only 0 + 8, so 20 is the least width. The height of 20 is likewise
    // more than the header's 16.
    EXPECT_EQ(unnamed->GetWidth(), 20.0);
    // The order matters: the header is painted over the full frame, and the name over the header.
    // The font style goes back to 0 after the name, and the second Translate undoes the first, so
    // nothing leaks into what is drawn next. With no lines, nothing is drawn between the two.
    const std::vector<std::string> expected = {"SetFont(Arial,9)",
                                               "SetFontStyle(0)",
                                               "SetLineStyle(2,1)",
                                               "SetColor(2,969696)",
                                               "SetColor(1,ffffff)",
                                               "DrawRectangle(100,50,144,70)",
                                               "SetColor(1,d2d2d2)",
                                               "DrawRectangle(100,50,144,66)",
                                               "SetColor(3,0)",
                                               "SetFontStyle(1)",
                                               "DrawText(Person,(104,50,140,66),17)",
                                               "SetFontStyle(0)",
                                               "Translate(100,50)",
                                               "Translate(-100,-50)"};
    EXPECT_EQ(DrawCalls(named), expected);
    // The header is the drag handle.
    EXPECT_EQ(named->GetMoveArea(), CRectangle(0, 0, 44, 16));
}

TEST_F(ErdTable, WithoutAnEditorTheLayoutDoesNothing)
{
    CTable* table = AddTable("A very long entity name");
    table->SetSize(30, 30);
    // Attach has not been called. A real layout would have widened the table to 23 * 6 + 8 = 146
    // for its name, so the unchanged 30 by 30 shows that nothing was measured.
    table->Layout();
    EXPECT_EQ(table->GetWidth(), 30.0);
    EXPECT_EQ(table->GetHeight(), 30.0);
}

TEST_F(ErdTable, TheWidestLineSetsTheWidthOfHeaderAndGroups)
{
    CTable* table = AddTable("T", 100, 50);
    AddColumn(table, "id", "int", 11); // "id : int(11)": 72 + 10
    AddColumn(table, "n");             // 6 + 10
    AddRelation(table, "tags");        // 24 + 10
    Attach();
    // The widest line needs 82, and one unit of border on each side makes 84. The header alone
    // would need only 6 + 8 = 14.
    EXPECT_EQ(table->GetWidth(), 84.0);
    // Header, then two lines of 14 plus 1, then one line of 14 plus 1.
    EXPECT_EQ(table->GetHeight(), 16.0 + 29.0 + 15.0);
    // Group rectangles are relative to the table, as wide as the table, and stacked without a gap:
    // the second starts at 45, where the first ends.
    EXPECT_EQ(table->GetGroup(0)->GetRect(), CRectangle(0, 16, 84, 45));
    EXPECT_EQ(table->GetGroup(1)->GetRect(), CRectangle(0, 45, 84, 60));
    // The second line starts at 16 + 14 = 30 and lies one unit inside the table's 84 on both
    // sides.
    EXPECT_EQ(table->GetGroup(0)->GetOrderedLines()[1]->GetRectangle(), CRectangle(1, 30, 83, 44));
    const auto calls = DrawCalls(table);
    // A group's frame is drawn one unit above its rectangle: group 0 starts at 50 + 16 = 66 but is
    // drawn from 65, and group 1 from 94 instead of 95. Adjoining borders so fall on each other
    // instead of doubling.
    EXPECT_EQ(Only(calls, "DrawRectangle"),
              (std::vector<std::string>{
                  "DrawRectangle(100,50,184,110)", "DrawRectangle(100,50,184,66)",
                  "DrawRectangle(100,65,184,95)", "DrawRectangle(100,94,184,110)"}));
    // Text sits 4 units inside its line on each side: the line spans 101 to 183, its text 105 to
    // 179.
    EXPECT_EQ(Only(calls, "DrawText"),
              (std::vector<std::string>{
                  "DrawText(T,(104,50,180,66),17)", "DrawText(id : int(11),(105,66,179,80),17)",
                  "DrawText(n,(105,80,179,94),17)", "DrawText(tags,(105,95,179,109),17)"}));
}

TEST_F(ErdTable, ContentsLandInsideTheFrameInsideAModule)
{
    Diagram::ERD::CRegion* module = AddModule(100, 200, 150, 400, 300);
    CTable* inner = AddTable(module, "Person", 30, 40);
    AddColumn(inner, "id", "int");
    CTable* outer = AddTable("Person", 230, 190);
    AddColumn(outer, "id", "int");
    Attach();
    // With equal absolute places the two logs must agree call for call, so a module offset that is
    // left out or added twice shows up at once.
    EXPECT_EQ(inner->GetAbsoluteRectangle(), outer->GetAbsoluteRectangle());
    const auto calls = DrawCalls(inner);
    EXPECT_EQ(calls, DrawCalls(outer));
    const auto frames = Only(calls, "DrawRectangle");
    ASSERT_FALSE(frames.empty());
    // The width is 8 * 6 + 10 + 2 = 60 and the height 16 + 14 + 1 = 31; the empty second group
    // adds nothing.
    EXPECT_EQ(frames[0], "DrawRectangle(230,190,290,221)");
    EXPECT_EQ(Only(calls, "DrawText"),
              (std::vector<std::string>{"DrawText(Person,(234,190,286,206),17)",
                                        "DrawText(id : int,(235,206,285,220),17)"}));
    // Moving the module moves the drawing with it.
    module->SetPosition(210, 150);
    EXPECT_EQ(Only(DrawCalls(inner), "DrawText")[1], "DrawText(id : int,(245,206,295,220),17)");
}

TEST_F(ErdTable, RoutesLinesToTheirGroupsInAnyOrder)
{
    CTable* table = AddTable("T");
    AddRelation(table, "r1");
    AddColumn(table, "c1");
    AddRelation(table, "r2");
    AddColumn(table, "c2");
    EXPECT_EQ(Names(table->GetGroup(0)), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(Names(table->GetGroup(1)), (std::vector<std::string>{"r1", "r2"}));
    // Anything else is refused: a table holds groups only.
    DiagramTest::CBox box(0, 0, 5, 5);
    EXPECT_FALSE(static_cast<Diagram::IObjectChildrenBase*>(table)->AddChild(&box));
    // A group takes lines only.
    EXPECT_FALSE(static_cast<Diagram::IObjectChildrenBase*>(table->GetGroup(0))->AddChild(&box));
}

TEST_F(ErdTable, OrdersLinesByTheirNumbersAndResortsAtOnce)
{
    CTable* table = AddTable("T");
    CTableChildColumn* a = AddColumn(table, "a");
    CTableChildColumn* b = AddColumn(table, "b");
    CTableChildColumn* c = AddColumn(table, "c");
    // A line added without a number gets the next one, counted from 1.
    EXPECT_EQ(a->GetOrder(), 1);
    EXPECT_EQ(b->GetOrder(), 2);
    EXPECT_EQ(c->GetOrder(), 3);
    Attach();
    // 0 sorts before the first number handed out. No Update is called: setting the number alone
    // must re-sort the group.
    c->SetOrder(0);
    EXPECT_EQ(Names(table->GetGroup(0)), (std::vector<std::string>{"c", "a", "b"}));
    // Entry 0 is the table's name, so entry 1 is the top line. The table is 6 + 10 + 2 = 18 wide,
    // which ends the text at 18 - 5 = 13.
    EXPECT_EQ(Only(DrawCalls(table), "DrawText")[1], "DrawText(c,(5,16,13,30),17)");
    // Equal numbers keep the order of creation.
    b->SetOrder(7);
    // b got its 7 before a did, yet a must still come first: the order of the SetOrder calls does
    // not break the tie.
    a->SetOrder(7);
    EXPECT_EQ(Names(table->GetGroup(0)), (std::vector<std::string>{"c", "a", "b"}));
    // A line added with its own number keeps it.
    auto* d = new CTableChildColumn(50);
    d->SetName("d");
    d->SetOrder(5);
    static_cast<Diagram::IObjectChildrenBase*>(table)->AddChild(d);
    EXPECT_EQ(d->GetOrder(), 5);
    // 5 falls between c's 0 and the two lines at 7.
    EXPECT_EQ(Names(table->GetGroup(0)), (std::vector<std::string>{"c", "d", "a", "b"}));
    // Removing a line updates the table.
    const double height = table->GetHeight();
    d->Remove();
    EXPECT_EQ(Names(table->GetGroup(0)), (std::vector<std::string>{"c", "a", "b"}));
    // Only the line's own 14 goes; the group keeps its extra unit while it still has lines.
    EXPECT_EQ(table->GetHeight(), height - 14.0);
}

// Needs no model or editor, since the text is built from the line's own values.
TEST(CTableChildColumn, FormatsItsText)
{
    struct Case {
        const char* name;
        const char* type;
        const char* container;
        int32_t size;
        const char* text;
    };
    // A size of 0 leaves out the parentheses, while other values are printed, even negative ones
    // or without a type. A container wraps type and size in brackets and keeps them when the type
    // is empty. The colon goes only when there is nothing to put after it. The smallest 32-bit
    // value is written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {{"id", "int", "", 11, "id : int(11)"},
                          {"flag", "bool", "", 0, "flag : bool"},
                          {"tags", "string", "array", 0, "tags : array[string]"},
                          {"codes", "char", "list", 2, "codes : list[char(2)]"},
                          {"name", "", "", 0, "name"},
                          {"raw", "", "", 4, "raw : (4)"},
                          {"any", "", "set", 0, "any : set[]"},
                          {"n", "varchar", "", -2147483647 - 1, "n : varchar(-2147483648)"}};
    for (const Case& c : cases) {
        CTableChildColumn column(1);
        column.SetName(c.name);
        column.SetType(c.type);
        column.SetContainer(c.container);
        column.SetColumnSize(c.size);
        EXPECT_EQ(column.GetText().toStdString(), c.text);
    }
    CTableChildManyToManyRelation relation(2);
    relation.SetName("members");
    EXPECT_EQ(relation.GetText(), QString("members"));
    EXPECT_EQ(relation.GetTypeCode(), Diagram::ERD::ErdType::ManyToManyAssociation);
    EXPECT_EQ(CTableChildColumn(3).GetTypeCode(), Diagram::ERD::ErdType::Field);
    EXPECT_EQ(relation.GetLayer(), 5);
}

TEST_F(ErdTable, IconsWidenTheLineAndAMissingOneOnlyByTheGap)
{
    // The folder and the icon in it are deleted when dir goes out of scope, so it must live as
    // long as the test uses the file.
    QTemporaryDir dir;
    QImage icon(10, 10, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(dir.filePath("key.png")));
    model->IObjectDiagram::AddImage("fieldKey", dir.filePath("key.png"));
    CTable* table = AddTable("T");
    CTableChildColumn* plain = AddColumn(table, "abc");
    CTableChildColumn* missing = AddColumn(table, "abc");
    // No image is registered under this name, so the line reserves the gap but has nothing to
    // draw.
    missing->SetIconName("fieldNotNull");
    CTableChildColumn* keyed = AddColumn(table, "abc");
    keyed->SetIconName("fieldKey");
    Attach();
    // The text takes 3 * 6 + 10 = 28. An icon name adds a gap of 3, giving 31, and a found icon
    // its own width of 10, giving 41.
    EXPECT_EQ(plain->GetLineSize().GetWidth(), 28.0);
    EXPECT_EQ(missing->GetLineSize().GetWidth(), 31.0);
    EXPECT_EQ(keyed->GetLineSize().GetWidth(), 41.0);
    const auto calls = DrawCalls(table);
    // The third line starts at 16 + 2 * 14 = 44. The icon's rectangle takes the full line height
    // of 14, though the image is 10 high.
    EXPECT_EQ(Only(calls, "DrawImage"), std::vector<std::string>{"DrawImage(10x10,(5,44,15,58))"});
    // The text follows the icon's right edge at 15 after the gap of 3. The table is 41 + 2 = 43
    // wide, so the text ends at 38.
    EXPECT_EQ(Only(calls, "DrawText").back(), "DrawText(abc,(18,44,38,58),17)");
}

TEST_F(ErdTable, SymbolsWidenTheHeaderAndDrawRightAligned)
{
    CTable* table = AddTable("T");
    table->AddSymbol(new CTableSymbolAssociative);
    table->AddSymbol(new CTableSymbolKernel);
    Attach();
    // The name needs 6 + 8 = 14 and each symbol adds 16.
    EXPECT_EQ(table->GetWidth(), 14.0 + 32.0);
    const auto calls = DrawCalls(table);
    // The symbol added first is the rightmost: it ends 4 units before the right edge, 46 - 4 = 42.
    // The second lies 16 further left, from 18 to 26.
    EXPECT_EQ(Only(calls, "DrawPolygon"),
              std::vector<std::string>{"DrawPolygon(38,4)(42,8)(38,12)(34,8)"});
    EXPECT_EQ(Only(calls, "DrawRectangle").back(), "DrawRectangle(18,4,26,12)");
    EXPECT_EQ(Only(calls, "SetColor(1,ffffffff)").size(), 2u); // symbols are not filled
}

TEST_F(ErdTable, TheDiamondSwitchKeepsOneDiamond)
{
    CTable* table = AddTable("T");
    table->SetAssociative(true);
    table->SetAssociative(true);
    table->AddAssociativeSymbol();
    EXPECT_EQ(table->GetSymbols().size(), 1u);
    EXPECT_TRUE(table->IsAssociative());
    table->AddSymbol(new CTableSymbolKernel);
    // Switching off takes away the diamond only; the kernel symbol stays.
    table->SetAssociative(false);
    ASSERT_EQ(table->GetSymbols().size(), 1u);
    EXPECT_FALSE(table->IsAssociative());
    table->RemoveSymbols<CTableSymbolKernel>();
    EXPECT_TRUE(table->GetSymbols().empty());
}

TEST_F(ErdTable, ColourSetsFollowDrawModeAndFlags)
{
    CTable* table = AddTable("T");
    AddColumn(table, "id");
    table->AddSymbol(new CTableSymbolAssociative);
    Attach();
    // Skips the three calls that set font, font style and line style, and keeps the frame colour,
    // the fill, the frame itself and the header fill. A new call at the start of the table's
    // drawing would shift this window.
    auto colours = [&](uint32_t mode) {
        const auto calls = DrawCalls(table, mode);
        return std::vector<std::string>(calls.begin() + 3, calls.begin() + 7);
    };
    // The header sets the width here: 14 plus 16 for the symbol is 30, while the line needs only
    // 12 + 10 + 2 = 24.
    const std::vector<std::string> normal = {"SetColor(2,969696)", "SetColor(1,ffffff)",
                                             "DrawRectangle(0,0,30,31)", "SetColor(1,d2d2d2)"};
    const std::vector<std::string> active = {"SetColor(2,316ac5)", "SetColor(1,ffffff)",
                                             "DrawRectangle(0,0,30,31)", "SetColor(1,c1d2ed)"};
    const std::vector<std::string> second = {"SetColor(2,ff)", "SetColor(1,ffffff)",
                                             "DrawRectangle(0,0,30,31)", "SetColor(1,81a3da)"};
    EXPECT_EQ(colours(0), normal);
    table->SetHovered(true);
    EXPECT_EQ(colours(0), active);
    EXPECT_EQ(colours(1), normal); // export never shows marks
    table->SetHovered(false);
    table->SetSecondHighlight(true);
    EXPECT_EQ(colours(0), second);
    table->SetFirstHighlight(true); // the first highlight wins
    EXPECT_EQ(colours(0), active);
    EXPECT_EQ(colours(1), normal);
    // The overview shows frame and header only.
    EXPECT_EQ(DrawCalls(table, 2),
              (std::vector<std::string>{"SetFont(Arial,9)", "SetFontStyle(0)", "SetLineStyle(2,1)",
                                        "SetColor(2,969696)", "SetColor(1,ffffff)",
                                        "DrawRectangle(0,0,30,31)", "SetColor(1,d2d2d2)",
                                        "DrawRectangle(0,0,30,16)"}));
}

TEST_F(ErdTable, HoveredLinesAreMarkedOnlyInTheEditorView)
{
    CTable* table = AddTable("T");
    CTableChildColumn* line = AddColumn(table, "id");
    Attach();
    line->SetHovered(true);
    // This is the line's own rectangle in a table 24 wide. It differs from the group's frame, so
    // counting exact matches cannot mistake one for the other.
    const std::string mark = "DrawRectangle(1,16,23,30)";
    auto marks = [&](uint32_t mode) {
        const auto r = Only(DrawCalls(table, mode), "DrawRectangle");
        return std::count(r.begin(), r.end(), mark);
    };
    EXPECT_EQ(marks(0), 1);
    EXPECT_EQ(marks(1), 0);
    line->SetHovered(false);
    line->SetSelected(true);
    EXPECT_EQ(marks(0), 1);
}

// A line's update lays its table out again only when the line's size or place changed; the
// table must still follow every change that matters, and draw the line's new text.
TEST_F(ErdTable, LinesRelayTheirTableOutWhenTheirSizeOrPlaceChanges)
{
    QTemporaryDir dir;
    QImage icon(10, 10, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(dir.filePath("key.png")));
    CTable* table = AddTable("T", 100, 50);
    CTable* other = AddTable("U", 400, 50);
    AddColumn(table, "id", "int", 11); // 82 wide
    CTableChildColumn* n = AddColumn(table, "n");
    CTableChildColumn* keyed = AddColumn(table, "k");
    // Until the image is registered, this line measures 6 + 10 + 3 = 19 and does not affect the
    // table's width.
    keyed->SetIconName("fieldKey"); // not in the diagram yet
    AddColumn(other, "x");
    Attach();
    EXPECT_EQ(table->GetWidth(), 84.0);

    // Wider than the widest line: the table follows, and back again.
    n->SetName("a_much_longer_name");
    n->Update();
    EXPECT_EQ(n->GetLineSize().GetWidth(), 6.0 * 18 + 10);
    EXPECT_EQ(table->GetWidth(), 6.0 * 18 + 10 + 2);
    EXPECT_EQ(n->GetRectangle().GetRight(), 6.0 * 18 + 10 + 1);
    n->SetName("n");
    n->Update();
    EXPECT_EQ(table->GetWidth(), 84.0);
    // The same size: the layout stays, the new text is drawn.
    n->SetName("m");
    n->Update();
    EXPECT_EQ(table->GetWidth(), 84.0);
    // Entry 2 is the second line, after the table's name and the first column. It still spans the
    // 84 wide table.
    EXPECT_EQ(Only(DrawCalls(table), "DrawText")[2], "DrawText(m,(105,80,179,94),17)");

    // An icon that the diagram gets later widens the line on its next update.
    model->IObjectDiagram::AddImage("fieldKey", dir.filePath("key.png"));
    keyed->SetName("kkkkkkkkkkk"); // 66 + 10 without the icon, 89 with it
    keyed->SetIconName("fieldKey");
    keyed->Update();
    EXPECT_EQ(keyed->GetLineSize().GetWidth(), 89.0);
    EXPECT_EQ(table->GetWidth(), 91.0);

    // A line moved to another table's group is stacked there on its next update, even when
    // its size stays, and its later changes lay out that table, not the one it left.
    n->SetName("x");
    n->Update();
    // At this point the line is the second one in a table 91 wide, so it reaches from 1 to 90.
    const CRectangle before = n->GetRectangle();
    ASSERT_TRUE(n->ChangeParent(other->GetGroup(0)));
    n->Update();
    EXPECT_EQ(n->GetOwningTable(), other);
    EXPECT_EQ(n->GetRectangle().GetTop(), 30.0);
    // The top is 30 in both tables, so only the right edge tells the places apart: 90 before, and
    // 17 in the other table, which is 6 + 10 + 2 = 18 wide.
    EXPECT_NE(n->GetRectangle(), before);
    EXPECT_EQ(other->GetHeight(), 16.0 + 29.0);
    n->SetName("moved_and_grown_up_name"); // 23 characters
    n->Update();
    EXPECT_EQ(other->GetWidth(), 6.0 * 23 + 12);
    // The table left behind keeps the width its icon line gives it, 89 + 2.
    EXPECT_EQ(table->GetWidth(), 91.0);
}
