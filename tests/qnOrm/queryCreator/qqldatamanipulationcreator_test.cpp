#include "fixturemodel.h"
#include "../sqlitegenerator.h"

#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/dropcommand.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/inset.h>
#include <qnOrm/qql/updatecommand.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>

#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlgetvariables.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/get_error_info.hpp>

#include <gtest/gtest.h>

#include <memory>

using namespace QueryCreatorTest;
using Quenta::Orm::Qql::CQqlDataManipulationCreator;
namespace Q = Quenta::Orm::Qql;

namespace {

class QqlDataManipulationCreator : public testing::Test
{
protected:
    template <class Command>
    std::string Sql(Command* pCommand)
    {
        std::unique_ptr<Command> command(pCommand);
        return String::ConvertToStdString(sqlite.generator.Generate(*command));
    }

    static size_t Marks(const Quenta::Metadata::BaseObject& command)
    {
        Quenta::Metadata::HierarchyVisitorQqlGetVariables visitor;
        visitor.TraverseTree(&command);
        return visitor.GetVariables().size();
    }

    QnOrmTest::CSqliteGenerator sqlite;
};

std::string Message(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        const WString* pTitle = boost::get_error_info<Quenta::errinfo_message_header>(e);
        return (pTitle != nullptr ? String::ConvertToStdString(*pTitle) : std::string()) + "|" +
               String::ConvertToStdString(e.GetErrorMessage());
    }
    return "no exception";
}

} // namespace

TEST_F(QqlDataManipulationCreator, InsertHasOnePairAndMarkPerColumn)
{
    std::unique_ptr<Q::InsertCommand> insert(
        CQqlDataManipulationCreator::CreateInsertCommand(Person()));
    EXPECT_EQ(3u, Marks(*insert));
    EXPECT_EQ("INSERT INTO [Person]([id],[name],[department_id]) VALUES ([[?]],[[?]],[[?]]);\n",
              Sql(insert.release()));
}

TEST_F(QqlDataManipulationCreator, UpdateAssignsEveryColumnWhereTheKey)
{
    std::unique_ptr<Q::UpdateCommand> update(
        CQqlDataManipulationCreator::CreateUpdateCommand(Person()));
    EXPECT_EQ(4u, Marks(*update));
    EXPECT_EQ("UPDATE [Person] SET \n  [id] = [[?]],\n  [name] = [[?]],\n  [department_id] = "
              "[[?]]\nWHERE\n"
              "([id] = [[?]]);\n",
              Sql(update.release()));
}

TEST_F(QqlDataManipulationCreator, TwoColumnKeys)
{
    EXPECT_EQ("DELETE FROM [Link]\nWHERE\n([person_id] = [[?]] AND [department_id] = [[?]]);\n",
              Sql(CQqlDataManipulationCreator::CreateDeleteCommand(Link())));
    EXPECT_EQ("|Can't use Multi delete command on Entities with more than one PK!",
              Message([] { CQqlDataManipulationCreator::CreateMultiDeleteCommand(Link()); }));
    EXPECT_EQ("|Can't use Multi delete command on Entities with more than one PK!",
              Message([] { CQqlDataManipulationCreator::CreateMultiDeleteCommand(Note()); }));
}

TEST_F(QqlDataManipulationCreator, MultiDeleteHoldsOneInSetAndOneMark)
{
    std::unique_ptr<Q::DeleteCommand> remove(
        CQqlDataManipulationCreator::CreateMultiDeleteCommand(Person()));
    EXPECT_NE(nullptr, dynamic_cast<Q::InSet*>(&remove->GetWhereConditions().GetCondition()));
    EXPECT_EQ(1u, Marks(*remove));
    EXPECT_EQ("DELETE FROM [Person]\nWHERE\n[id] IN ([[?]]);\n", Sql(remove.release()));
}

TEST_F(QqlDataManipulationCreator, CreateTable)
{
    EXPECT_EQ("CREATE TABLE [Department](\n"
              "  [id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
              "  [name] text(255) NOT NULL COLLATE NOCASE,\n"
              "  [active] integer NOT NULL DEFAULT 1,\n"
              "  [parent_id] integer,\n"
              "    CONSTRAINT [FK_DEPARTMENT_PARENT] FOREIGN KEY ([parent_id]) REFERENCES "
              "[Department]([id]) "
              "DEFERRABLE INITIALLY DEFERRED\n"
              ");\n"
              "CREATE INDEX Department_parent_id ON [Department]([parent_id]\n);\n",
              Sql(CQqlDataManipulationCreator::CreateCreateCommand(Department())));
    EXPECT_EQ(
        "CREATE TABLE [Link](\n"
        "  [person_id] integer NOT NULL,\n"
        "  [department_id] integer NOT NULL,\n"
        "    PRIMARY KEY ([person_id],[department_id]),\n"
        "    CONSTRAINT [FK_LINK_PERSON] FOREIGN KEY ([person_id]) REFERENCES [Person]([id]),\n"
        "    CONSTRAINT [FK_LINK_DEPARTMENT] FOREIGN KEY ([department_id]) REFERENCES "
        "[Department]([id])\n"
        ");\n"
        "CREATE INDEX Link_person_id ON [Link]([person_id]\n);\n"
        "CREATE INDEX Link_department_id ON [Link]([department_id]\n);\n",
        Sql(CQqlDataManipulationCreator::CreateCreateCommand(Link())));
    EXPECT_EQ("CREATE TABLE [Note](\n  [text] text\n);\n",
              Sql(CQqlDataManipulationCreator::CreateCreateCommand(Note())));
    EXPECT_EQ("DROP TABLE IF EXISTS [Note];\n",
              Sql(CQqlDataManipulationCreator::CreateDropCommand(Note())));
}

TEST_F(QqlDataManipulationCreator, AnEntityWithoutKeyIsRefusedForUpdateAndDelete)
{
    EXPECT_EQ("|Can't create UPDATE command for entity [Note] without primary key",
              Message([] { CQqlDataManipulationCreator::CreateUpdateCommand(Note()); }));
    EXPECT_EQ("|Can't create DELETE command for entity [Note] without primary key",
              Message([] { CQqlDataManipulationCreator::CreateDeleteCommand(Note()); }));
}

TEST_F(QqlDataManipulationCreator, AnUnknownDataTypeFails)
{
    stEntityTable table = Note();
    table.fields.front().dataType = WString(L"varchar");
    EXPECT_EQ("|Unknown QQL datatype [varchar]",
              Message([&] { CQqlDataManipulationCreator::CreateCreateCommand(table); }));
}
