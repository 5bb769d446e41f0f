/*
 * Drives the ERD creation tools with simulated mouse events on a small model and checks what they
 * add, what they ask and which highlights they set. The fixture places tables A and B, attaches
 * the editor, then takes its tool manager; a test installs a tool through Use and feeds it clicks,
 * moves or drags. Tools put their questions to a shared recording notification, whose two switches
 * decide the answers and whose log keeps their order. A switch therefore has to be set before the
 * click it should affect, and the log is compared afterwards.
 */
#include "erdtestmodel.h"

#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/inheritance.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/toolactionnotification.h>
#include <Diagram/ERD/toolcreatecomment.h>
#include <Diagram/ERD/toolcreateforeignkey.h>
#include <Diagram/ERD/toolcreateinheritance.h>
#include <Diagram/ERD/toolcreatemanytomany.h>
#include <Diagram/ERD/toolcreatemodule.h>
#include <Diagram/ERD/toolcreateregion.h>
#include <Diagram/ERD/toolcreatetable.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Relation/objectrelation.h>

#include <string>
#include <vector>

using Diagram::CManagerEditorTool;
using Diagram::CObject;
using Diagram::CPosition;
using Diagram::ERD::CComment;
using Diagram::ERD::CForeignKey;
using Diagram::ERD::CInheritance;
using Diagram::ERD::CRegion;
using Diagram::ERD::CTable;

namespace
{

// Answers every question with a scripted value and logs what it was asked.
class CRecordingNotification : public Diagram::ERD::IToolActionNotification
{
public:
    // Answer given to the validation questions; false makes a tool refuse the table under the
    // click.
    bool validate = true;
    // Answer given after an object has been created; false makes the tool take the new object out
    // of the model again.
    bool create = true;
    std::vector<std::string> log;
    // Object passed to the latest Create call, stored even when the answer is false. After such a
    // refusal the tool has removed the object, so tests dereference this pointer only after an
    // accepted create.
    CObject* created = nullptr;

    bool ValidateForeignKeyFirstTable(CTable* t) override { return Ask("FkFirst", t); }
    bool ValidateInheritanceParent(CTable* t) override { return Ask("Parent", t); }
    bool ValidateInheritanceChild(CTable* p, CTable* t) override
    {
        log.push_back("Child(" + Name(p) + "," + Name(t) + ")");
        return validate;
    }
    bool ValidateManyToManyTable(int32_t no, CTable* t) override
    {
        log.push_back("MnTable(" + std::to_string(no) + "," + Name(t) + ")");
        return validate;
    }
    bool CreateNewEmptyModule(CRegion* r) override { return Create("Module", r); }
    bool CreateNewEmptyTable(CTable* t) override { return Create("Table", t); }
    bool CreateNewEmptyRegion(CRegion* r) override { return Create("Region", r); }
    bool CreateNewEmptyForeignKey(CForeignKey* l) override { return Create("ForeignKey", l); }
    bool CreateNewEmptyInheritance(CInheritance* l) override { return Create("Inheritance", l); }
    bool CreateNewEmptyComment(CComment* c) override { return Create("Comment", c); }
    // Does not follow the create switch and leaves created untouched, because this call hands over
    // two picked tables and no new object.
    bool CreateNewManyToMany(CTable* a, CTable* b) override
    {
        log.push_back("ManyToMany(" + Name(a) + "," + Name(b) + ")");
        return true;
    }

private:
    // A missing table is logged as "null", so an unexpected null pointer shows up as a log
    // mismatch and not as a crash.
    static std::string Name(CTable* t) { return t ? t->GetName().toStdString() : "null"; }
    bool Ask(const char* what, CTable* t)
    {
        log.push_back(std::string(what) + "(" + Name(t) + ")");
        return validate;
    }
    // Keeps the object under its base type. Tests cast it back with dynamic_cast, which also
    // proves that the tool created the expected class.
    bool Create(const char* what, CObject* o)
    {
        log.push_back(std::string("Create") + what);
        created = o;
        return create;
    }
};

class ErdCreationTool : public DiagramTest::ErdTestModel
{
protected:
    // Member initialisers run before this body, so nextId is already 1 here: A gets id 1 and B
    // gets id 2.
    ErdCreationTool()
    {
        a = AddTable("A", 100, 100);
        b = AddTable("B", 500, 100);
        Attach();
        tools = editor.GetTools();
    }
    CTable* AddTable(const QString& name, double x, double y)
    {
        auto* table = new CTable(nextId++);
        table->SetName(name);
        table->SetPosition(x, y);
        return Add(table);
    }
    // Works for tool classes that can be constructed from a notification pointer. The tool is
    // registered before it is activated, and the returned pointer lets a test look at its picks
    // and candidate.
    template <class T> T* Use()
    {
        auto* tool = new T(&notification);
        tools->AddTool(tool);
        tools->ActivateTool(tool);
        return tool;
    }
    // Press and release come at the same point with no move in between, which makes this a plain
    // click and not a drag.
    void Click(const CPosition& p)
    {
        tools->HandleMouseEvent(CManagerEditorTool::LeftPress, p, 0);
        tools->HandleMouseEvent(CManagerEditorTool::LeftRelease, p, 0);
    }
    void MoveTo(const CPosition& p) { tools->HandleMouseEvent(CManagerEditorTool::MouseMove, p, 0); }
    uint32_t RelationCount() { return model->GetRelations().GetCount(); }

    // Aims five units inside the top-left corner: for A at (100,100) the point is (105,105), on
    // the table and off its border.
    static CPosition On(CTable* t) { return t->GetAbsolutePosition() + CPosition(5, 5); }

    CRecordingNotification notification;
    Diagram::IManagerEditorTools* tools;
    int32_t nextId = 1;
    CTable* a;
    CTable* b;
};

} // namespace

// The first pick is the referenced table and becomes the target; the second becomes the source.
// Clicking A and then B gives a line from B to A.
TEST_F(ErdCreationTool, ForeignKeyJoinsTheSecondPickToTheFirst)
{
    Use<Diagram::ERD::CToolCreateForeignKey>();
    Click(On(a));
    EXPECT_TRUE(a->GetSecondHighlight());
    EXPECT_EQ(RelationCount(), 0u);
    Click(On(b));

    ASSERT_EQ(RelationCount(), 1u);
    auto* line = dynamic_cast<CForeignKey*>(notification.created);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetParent(), model);
    // A new object carries id -1, which sets it apart from the fixture's objects, numbered from 1.
    EXPECT_EQ(line->GetId(), -1);
    EXPECT_EQ(line->GetSourceTable(), b);
    EXPECT_EQ(line->GetTargetTable(), a);
    // One validation question is logged although two tables were picked: the second pick is
    // accepted without asking.
    EXPECT_EQ(notification.log, (std::vector<std::string>{"FkFirst(A)", "CreateForeignKey"}));
    // The pair is 0 for the start and 1 for an accepted end; a refused create ends with 2 instead,
    // as ARefusedCreateRemovesTheNewObject shows.
    EXPECT_EQ(editor.Only("Hack"), (std::vector<std::string>{"Hack(0)", "Hack(1)"}));
}

// Because the refused A is not kept, the click on B counts as a first pick again and is refused in
// turn, so no creation starts.
TEST_F(ErdCreationTool, ARefusedFirstTableIsNeitherPickedNorHighlighted)
{
    auto* tool = Use<Diagram::ERD::CToolCreateForeignKey>();
    notification.validate = false;
    Click(On(a));
    EXPECT_TRUE(tool->GetPicked().empty());
    EXPECT_FALSE(a->GetSecondHighlight());
    Click(On(b));
    EXPECT_TRUE(tool->GetPicked().empty());
    EXPECT_EQ(RelationCount(), 0u);
    EXPECT_TRUE(editor.Only("Hack").empty());
}

// The direction is the reverse of a foreign key: the first pick is the source. The second question
// carries both tables, so the answer can depend on the pair.
TEST_F(ErdCreationTool, InheritanceAsksWithTheFirstPickAsParent)
{
    Use<Diagram::ERD::CToolCreateInheritance>();
    Click(On(a));
    Click(On(b));
    EXPECT_EQ(notification.log,
              (std::vector<std::string>{"Parent(A)", "Child(A,B)", "CreateInheritance"}));
    auto* line = dynamic_cast<CInheritance*>(notification.created);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetSourceTable(), a);
    EXPECT_EQ(line->GetTargetTable(), b);
}

// B is clicked first on purpose, so that pick order differs from the order in which the tables
// were added. The number in the log is the zero-based position of the pick.
TEST_F(ErdCreationTool, ManyToManyAddsNothingAndNamesTheTablesInPickOrder)
{
    Use<Diagram::ERD::CToolCreateManyToMany>();
    Click(On(b));
    Click(On(a));
    EXPECT_EQ(RelationCount(), 0u);
    EXPECT_EQ(notification.log, (std::vector<std::string>{"MnTable(0,B)", "MnTable(1,A)",
                                                          "ManyToMany(B,A)"}));
    EXPECT_EQ(editor.Only("Hack"), (std::vector<std::string>{"Hack(0)", "Hack(1)"}));
}

TEST_F(ErdCreationTool, ARefusedCreateRemovesTheNewObject)
{
    Use<Diagram::ERD::CToolCreateForeignKey>();
    notification.create = false;
    Click(On(a));
    Click(On(b));
    EXPECT_EQ(RelationCount(), 0u);
    EXPECT_EQ(editor.Only("Hack"), (std::vector<std::string>{"Hack(0)", "Hack(2)"}));
}

// Hovering sets the first highlight, while picking sets the second. A moved cursor has to clear
// the old candidate before or while marking the new one.
TEST_F(ErdCreationTool, TheCandidateHighlightFollowsTheCursor)
{
    auto* tool = Use<Diagram::ERD::CToolCreateForeignKey>();
    MoveTo(On(a));
    EXPECT_TRUE(a->GetFirstHighlight());
    MoveTo(On(b));
    EXPECT_FALSE(a->GetFirstHighlight());
    EXPECT_TRUE(b->GetFirstHighlight());
    // This point lies on neither table, so the candidate must become null and not stay at B.
    MoveTo(CPosition(900, 700));
    EXPECT_FALSE(b->GetFirstHighlight());
    EXPECT_EQ(tool->GetCandidate(), nullptr);
}

TEST_F(ErdCreationTool, ResetSwitchesTheHighlightsOffAndForgetsThePicks)
{
    auto* tool = Use<Diagram::ERD::CToolCreateForeignKey>();
    MoveTo(On(a));
    Click(On(a));
    // Makes sure that a highlight is really on, since the checks after Reset would otherwise pass
    // without proving anything.
    ASSERT_TRUE(a->GetSecondHighlight());
    tool->Reset();
    EXPECT_FALSE(a->GetFirstHighlight());
    EXPECT_FALSE(a->GetSecondHighlight());
    EXPECT_TRUE(tool->GetPicked().empty());
}

TEST_F(ErdCreationTool, TablesAndCommentsArePlacedByClickInAModule)
{
    // The module covers (0,400) to (600,700), clear of A and B. It joins a model whose editor is
    // already attached, hence the explicit hierarchy update.
    CRegion* module = AddModule(nextId++, 0, 400, 600, 300);
    module->UpdateHierarchy();
    Use<Diagram::ERD::CToolCreateTable>();
    Click(CPosition(50, 450));
    auto* table = dynamic_cast<CTable*>(notification.created);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetParent(), module);
    EXPECT_EQ(table->GetId(), -1);

    notification.create = false;
    notification.created = nullptr;
    // Counted after the table was placed, so the refused comment must leave exactly that number.
    // The qualified call names the list of areas among the module's children.
    const uint32_t before = module->IObjectChildren<Diagram::CObjectArea>::GetCount();
    Use<Diagram::ERD::CToolCreateComment>();
    Click(CPosition(300, 450));
    EXPECT_EQ(notification.log.back(), "CreateComment");
    EXPECT_EQ(module->IObjectChildren<Diagram::CObjectArea>::GetCount(), before);
}

// Both tools create a CRegion by dragging, so the type code is what tells a module from a region.
// The second drag, (100,450) to (300,600), lies inside the first, (50,400) to (400,700), and so
// the region becomes a child of the module.
TEST_F(ErdCreationTool, ModulesAndRegionsTakeTheirTypeCodes)
{
    Use<Diagram::ERD::CToolCreateModule>();
    tools->HandleMouseEvent(CManagerEditorTool::LeftPress, CPosition(50, 400), 0);
    tools->HandleMouseEvent(CManagerEditorTool::MouseMove, CPosition(400, 700), 0);
    tools->HandleMouseEvent(CManagerEditorTool::LeftRelease, CPosition(400, 700), 0);
    auto* module = dynamic_cast<CRegion*>(notification.created);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetTypeCode(), Diagram::ERD::ErdType::Module);
    EXPECT_EQ(module->GetParent(), model);

    Use<Diagram::ERD::CToolCreateRegion>();
    tools->HandleMouseEvent(CManagerEditorTool::LeftPress, CPosition(100, 450), 0);
    tools->HandleMouseEvent(CManagerEditorTool::MouseMove, CPosition(300, 600), 0);
    tools->HandleMouseEvent(CManagerEditorTool::LeftRelease, CPosition(300, 600), 0);
    auto* region = dynamic_cast<CRegion*>(notification.created);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetTypeCode(), Diagram::ERD::ErdType::Region);
    EXPECT_EQ(region->GetParent(), module);
    EXPECT_EQ(notification.log, (std::vector<std::string>{"CreateModule", "CreateRegion"}));
}

TEST_F(ErdCreationTool, ToolsShowTheirCursorPictures)
{
    Diagram::ERD::CToolCreateRegion region(&notification);
    Diagram::ERD::CToolCreateTable table(&notification);
    Diagram::ERD::CToolCreateForeignKey foreignKey(&notification);
    Diagram::ERD::CToolCreateComment comment(&notification);
    Diagram::ERD::CToolCreateManyToMany manyToMany(&notification);
    Diagram::ERD::CToolCreateModule module(&notification);
    Diagram::ERD::CToolCreateInheritance inheritance(&notification);
    const CManagerEditorTool* all[] = {&region,     &table,  &foreignKey, &comment,
                                       &manyToMany, &module, &inheritance};
    // The array order matters: ids count up from 1421 for the region to 1427 for the inheritance,
    // and swapping two entries would fail the test.
    int id = 1421;
    for (const CManagerEditorTool* tool : all) {
        EXPECT_EQ(tool->GetCursorType(), 9);
        EXPECT_EQ(tool->GetCursorId(), id++);
    }
    EXPECT_EQ(foreignKey.GetPickCount(), 2);
}
