/*
 * Checks the commands that CQqlDataManipulationCreator builds from an entity map: insert, update,
 * delete, multi delete, create and drop. A command is examined as an object tree first, by
 * counting its variables or casting its condition, and then as the SQL text that the SQLite
 * generator makes of it. The counts matter because a caller has to bind one value per mark, in the
 * order of the marks. Refused commands are compared by the title and detail of the exception.
 */
#include "../ormtestmodel.h"
#include "../sqlitegenerator.h"

#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/dropcommand.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/inset.h>
#include <qnOrm/qql/updatecommand.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>

#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlgetvariables.h>

#include <gtest/gtest.h>

#include <memory>

using namespace OrmTestModel;
typedef String::CSmartString<wchar_t> WString;
using Quenta::Orm::Qql::CQqlDataManipulationCreator;
namespace Q = Quenta::Orm::Qql;

namespace
{

// No object is made of these empty types. StaticTypeOf turns them into the identifiers under which
// the extra entity and fields are registered.
struct KeylessNote {
};
struct KeylessText {
};
struct ParentActive {
};

class QqlDataManipulationCreator : public testing::Test
{
protected:
    // Takes ownership of the command and deletes it on return. Callers that look at the command
    // first therefore do so before passing release(), and must not use their pointer afterwards.
    template <class Command> std::string Sql(Command* pCommand)
    {
        std::unique_ptr<Command> command(pCommand);
        return String::ConvertToStdString(sqlite.generator.Generate(*command));
    }

    // Counts the variables in the command tree itself, not the [[?]] in the text, so it shows how
    // many values must be bound without relying on the generator.
    static size_t Marks(const Quenta::Metadata::BaseObject& command)
    {
        Quenta::Metadata::HierarchyVisitorQqlGetVariables visitor;
        visitor.TraverseTree(&command);
        return visitor.GetVariables().size();
    }

    // "title|detail" of what the call threw.
    template <class F> static std::string Message(F&& call)
    {
        // An exception without a title gives a text starting with "|", as in the refusals expected
        // below. A call that does not throw gives "no exception", which cannot match any of them.
        const Failure failure = CatchFailure(call);
        return failure.bThrown ? failure.title + "|" + failure.detail : "no exception";
    }

    // Adds an entity with one nullable text column and no key to the fixture's model. It is not
    // part of CTestModel, so tests that do not call this never see it.
    MM::CEntityMap& AddKeylessEntity()
    {
        MM::CEntityMap& note = model.pModule->AddEntity(L"Note", StaticTypeOf<KeylessNote>());
        note.AddField(L"text", L"text", -1, true, NullText(), StaticTypeOf<KeylessText>());
        return note;
    }

    CTestModel model;
    QnOrmTest::CSqliteGenerator sqlite;
};

} // namespace

TEST_F(QqlDataManipulationCreator, InsertHasOnePairAndMarkPerColumnInColumnOrder)
{
    std::unique_ptr<Q::InsertCommand> insert(
        CQqlDataManipulationCreator::CreateInsertCommand(*model.pChild));
    // Counted before release() hands the command to Sql(), which deletes it.
    EXPECT_EQ(3u, Marks(*insert));
    EXPECT_EQ("INSERT INTO [Child]([id],[name],[parent_id]) VALUES ([[?]],[[?]],[[?]]);\n",
              Sql(insert.release()));
    // Key columns that are also foreign-key columns stand once, where they were registered.
    EXPECT_EQ("INSERT INTO [Link]([parent_id],[child_id],[weight]) VALUES ([[?]],[[?]],[[?]]);\n",
              Sql(CQqlDataManipulationCreator::CreateInsertCommand(*model.pLink)));
}

TEST_F(QqlDataManipulationCreator, UpdateAssignsEveryColumnThenMarksTheKey)
{
    std::unique_ptr<Q::UpdateCommand> update(
        CQqlDataManipulationCreator::CreateUpdateCommand(*model.pChild));
    // Three columns plus one key column make four marks. The key is bound twice: as the new value
    // in SET and as the value to search for in WHERE, which comes last.
    EXPECT_EQ(4u, Marks(*update));
    EXPECT_EQ("UPDATE [Child] SET \n  [id] = [[?]],\n  [name] = [[?]],\n  [parent_id] = [[?]]\n"
              "WHERE\n([id] = [[?]]);\n",
              Sql(update.release()));
}

TEST_F(QqlDataManipulationCreator, ATwoColumnKeyGivesAnAndOfTwoEqualities)
{
    std::unique_ptr<Q::DeleteCommand> remove(
        CQqlDataManipulationCreator::CreateDeleteCommand(*model.pLink));
    // A one-column key gives a single condition, whereas several key columns are joined in a
    // Group; the cast tells the two apart.
    const auto* pGroup =
        dynamic_cast<const Q::Group*>(&remove->GetWhereConditions().GetCondition());
    ASSERT_NE(nullptr, pGroup);
    EXPECT_EQ(2u, pGroup->GetCount());
    // Only the key columns take part, so weight adds no mark.
    EXPECT_EQ(2u, Marks(*remove));
    EXPECT_EQ("DELETE FROM [Link]\nWHERE\n([parent_id] = [[?]] AND [child_id] = [[?]]);\n",
              Sql(remove.release()));
    // Here 3 assignments and 2 key conditions make five marks, and the key columns again keep the
    // same order in both halves.
    EXPECT_EQ("UPDATE [Link] SET \n  [parent_id] = [[?]],\n  [child_id] = [[?]],\n  [weight] = "
              "[[?]]\nWHERE\n([parent_id] = [[?]] AND [child_id] = [[?]]);\n",
              Sql(CQqlDataManipulationCreator::CreateUpdateCommand(*model.pLink)));
    // An IN set compares a single column, so a key of two columns cannot be expressed with it and
    // the command is refused.
    EXPECT_EQ("|Can't use Multi delete command on Entities with more than one PK!", Message([&] {
                  CQqlDataManipulationCreator::CreateMultiDeleteCommand(*model.pLink);
              }));
}

TEST_F(QqlDataManipulationCreator, MultiDeleteHoldsOneInSetAndOneMark)
{
    std::unique_ptr<Q::DeleteCommand> remove(
        CQqlDataManipulationCreator::CreateMultiDeleteCommand(*model.pParent));
    // The condition is the set itself, not a Group around it, even though the key has one column
    // like those of the plain commands.
    EXPECT_NE(nullptr, dynamic_cast<Q::InSet*>(&remove->GetWhereConditions().GetCondition()));
    EXPECT_EQ(1u, Marks(*remove));
    EXPECT_EQ("DELETE FROM [Parent]\nWHERE\n[id] IN ([[?]]);\n", Sql(remove.release()));
}

TEST_F(QqlDataManipulationCreator, AnEntityWithoutKeyIsRefusedForUpdateAndDelete)
{
    const MM::CEntityMap& note = AddKeylessEntity();
    // Without a key there would be no condition, and the statement would reach every row of the
    // table; the creator throws instead of building it.
    EXPECT_EQ("|Can't create UPDATE command for entity [Note] without primary key",
              Message([&] { CQqlDataManipulationCreator::CreateUpdateCommand(note); }));
    EXPECT_EQ("|Can't create DELETE command for entity [Note] without primary key",
              Message([&] { CQqlDataManipulationCreator::CreateDeleteCommand(note); }));
    // A missing key gets the same message as Link's key of two columns: the multi delete needs
    // exactly one key column.
    EXPECT_EQ("|Can't use Multi delete command on Entities with more than one PK!",
              Message([&] { CQqlDataManipulationCreator::CreateMultiDeleteCommand(note); }));
    // Insert and table creation need no key.
    EXPECT_EQ("INSERT INTO [Note]([text]) VALUES ([[?]]);\n",
              Sql(CQqlDataManipulationCreator::CreateInsertCommand(note)));
    // The column was registered with size -1, so its type is written without a length, unlike the
    // text(255) of Parent's name.
    EXPECT_EQ("CREATE TABLE [Note](\n  [text] text\n);\n",
              Sql(CQqlDataManipulationCreator::CreateCreateCommand(note)));
}

TEST_F(QqlDataManipulationCreator, CreateTableWithAutoIncrementKeyAndCaseInsensitiveColumn)
{
    // A field added later is written last. The default is given as text and goes into the
    // statement as it stands, and bool becomes integer.
    model.pParent->AddField(L"active", L"bool", -1, false, WString(L"1"),
                            StaticTypeOf<ParentActive>());
    // NOCASE only on the case-insensitive column; the key is written on its column.
    EXPECT_EQ("CREATE TABLE [Parent](\n"
              "  [id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
              "  [name] text(255) NOT NULL COLLATE NOCASE,\n"
              "  [flag] integer,\n"
              "  [active] integer NOT NULL DEFAULT 1\n"
              ");\n",
              Sql(CQqlDataManipulationCreator::CreateCreateCommand(*model.pParent)));
    // IF EXISTS lets the drop run against a database that does not have the table yet.
    EXPECT_EQ("DROP TABLE IF EXISTS [Parent];\n",
              Sql(CQqlDataManipulationCreator::CreateDropCommand(*model.pParent)));
}

TEST_F(QqlDataManipulationCreator, CreateTableWithForeignKeys)
{
    // SQLite accepts AUTOINCREMENT only directly on an INTEGER PRIMARY KEY column, so there is no
    // separate key item here. SQLite does not index a referencing column by itself; each foreign
    // key therefore brings a CREATE INDEX named after table and column, such as Child_parent_id.
    EXPECT_EQ("CREATE TABLE [Child](\n"
              "  [id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
              "  [name] text(255),\n"
              "  [parent_id] integer NOT NULL,\n"
              "    CONSTRAINT [] FOREIGN KEY ([parent_id]) REFERENCES [Parent]([id])\n"
              ");\n"
              "CREATE INDEX Child_parent_id ON [Child]([parent_id]\n);\n",
              Sql(CQqlDataManipulationCreator::CreateCreateCommand(*model.pChild)));
    // A key made of two foreign keys, without auto-increment: a separate key item.
    EXPECT_EQ("CREATE TABLE [Link](\n"
              "  [parent_id] integer NOT NULL,\n"
              "  [child_id] integer NOT NULL,\n"
              "  [weight] real,\n"
              "    PRIMARY KEY ([parent_id],[child_id]),\n"
              "    CONSTRAINT [] FOREIGN KEY ([parent_id]) REFERENCES [Parent]([id]),\n"
              "    CONSTRAINT [] FOREIGN KEY ([child_id]) REFERENCES [Child]([id])\n"
              ");\n"
              "CREATE INDEX Link_parent_id ON [Link]([parent_id]\n);\n"
              "CREATE INDEX Link_child_id ON [Link]([child_id]\n);\n",
              Sql(CQqlDataManipulationCreator::CreateCreateCommand(*model.pLink)));
}

TEST_F(QqlDataManipulationCreator, ADeferredRelationEndsDeferrable)
{
    // The creator reads the relation when it builds the command, so the flag has to be set before
    // the call.
    model.pNodeToNode->SetDeferred(true);
    EXPECT_EQ("CREATE TABLE [Node](\n"
              "  [id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
              "  [label] text,\n"
              "  [parent_id] integer,\n"
              "    CONSTRAINT [] FOREIGN KEY ([parent_id]) REFERENCES [Node]([id]) DEFERRABLE "
              "INITIALLY DEFERRED\n"
              ");\n"
              "CREATE INDEX Node_parent_id ON [Node]([parent_id]\n);\n",
              Sql(CQqlDataManipulationCreator::CreateCreateCommand(*model.pNode)));
}

TEST_F(QqlDataManipulationCreator, AnUnknownDataTypeFails)
{
    struct Odd {
    };
    // Registering the field does not check its type name, so this line passes. The failure comes
    // from building the create command, before any generator is involved.
    model.pParent->AddField(L"odd", L"varchar", -1, true, NullText(), StaticTypeOf<Odd>());
    EXPECT_EQ("|Unknown QQL datatype [varchar]",
              Message([&] { CQqlDataManipulationCreator::CreateCreateCommand(*model.pParent); }));
}
