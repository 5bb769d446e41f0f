#include <qnOrm/unitOfWork/queryCreator/deletequerycreator.h>
#include <qnOrm/unitOfWork/queryCreator/insertquerycreator.h>
#include <qnOrm/unitOfWork/queryCreator/querycreatorinternal.h>
#include <qnOrm/unitOfWork/queryCreator/updatequerycreator.h>

#include <tests/qnOrm/ormtestgraph.h>
#include <tests/qnOrm/sqlitegenerator.h>

#include <qnOrm/dbConnection/connection/sqliteconnection.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/queryCreator/databasecreator.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>
#include <qnOrm/utility/modelentityprioritylevel.h>
#include <qnOrm/utility/modelobjectstaticmap.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace OrmTestGraph;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
namespace UOW = Quenta::Orm::UnitOfWork;
typedef Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> IdList;

namespace
{

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

class QueryCreators : public testing::Test
{
protected:
    // The statement with its values written in, as the SQLite adapter quotes them.
    std::string Sql(const UOW::stQueryStatement& statement)
    {
        return N(sqlite.generator.ReplaceVariableMarksByValues(statement.text, statement.values,
                                                               false, false));
    }
    template <class T> void Load(Held<T>& object, int key)
    {
        object->H().key.GetKeyProperty().Set(key);
        object->AcceptChanges(3);
    }

    OrmTestModel::CTestModel model;
    QnOrmTest::CSqliteGenerator sqlite;
};

} // namespace

TEST_F(QueryCreators, InsertNamesOnlyTheColumnsTheObjectGives)
{
    UOW::CInsertQueryCreator creator(sqlite.generator, *model.pParent);
    Held<CGParent> parent;
    parent->H().name.Set(WString(L"O'Neil"));
    const UOW::stQueryStatement statement = creator.GetQueryForObject(parent.pObject);
    EXPECT_EQ("INSERT INTO [Parent]([name]) VALUES ([[?]]);\n", N(statement.text));
    EXPECT_EQ("INSERT INTO [Parent]([name]) VALUES ('O''Neil');\n", Sql(statement));

    // A bool set to false is a value; a cleared text is NULL.
    parent->H().flag.Set(true);
    parent->AcceptChanges(3);
    parent->H().flag.Set(false);
    parent->H().name.Set(WString(L"(NULL)"));
    parent->H().name.MarkModified();
    EXPECT_EQ("INSERT INTO [Parent]([flag]) VALUES (0);\n",
              Sql(creator.GetQueryForObject(parent.pObject)));
}

TEST_F(QueryCreators, InsertOfAChildTakesItsParentsKey)
{
    UOW::CInsertQueryCreator creator(sqlite.generator, *model.pChild);
    Held<CGParent> parent;
    Load(parent, 3);
    Held<CGChild> first, second;
    first->H().name.Set(WString(L"a"));
    first->H().toParent.AttachAssociatedObject(parent.pObject);
    second->H().toParent.AttachAssociatedObject(parent.pObject);
    creator.AddObject(first.pObject);
    creator.AddObject(second.pObject);
    EXPECT_EQ("INSERT INTO [Child]([name],[parent_id]) VALUES ('a',3);\n"
              "INSERT INTO [Child]([parent_id]) VALUES (3);\n",
              Sql(creator.GetQuery()));
}

// One creator serves many objects; each set of given columns has its own text, and an object
// that gives a column more or less than the one before never gets the other's text.
TEST_F(QueryCreators, InsertTextFollowsEachObjectsColumnsAcrossObjects)
{
    UOW::CInsertQueryCreator creator(sqlite.generator, *model.pParent);
    Held<CGParent> named;
    named->H().name.Set(WString(L"a"));
    Held<CGParent> flagged;
    flagged->H().name.Set(WString(L"b"));
    flagged->H().flag.Set(true);
    Held<CGParent> empty;
    const char* const named_sql = "INSERT INTO [Parent]([name]) VALUES ('a');\n";
    const char* const flagged_sql = "INSERT INTO [Parent]([name],[flag]) VALUES ('b',1);\n";
    EXPECT_EQ(named_sql, Sql(creator.GetQueryForObject(named.pObject)));
    EXPECT_EQ(flagged_sql, Sql(creator.GetQueryForObject(flagged.pObject)));
    EXPECT_EQ(named_sql, Sql(creator.GetQueryForObject(named.pObject)));
    UOW::CInsertQueryCreator fresh(sqlite.generator, *model.pParent);
    const std::string emptySql = Sql(fresh.GetQueryForObject(empty.pObject));
    EXPECT_EQ(emptySql, Sql(creator.GetQueryForObject(empty.pObject)));
    EXPECT_EQ(flagged_sql, Sql(creator.GetQueryForObject(flagged.pObject)));

    // The same object once it gives another column.
    named->H().flag.Set(true);
    EXPECT_EQ("INSERT INTO [Parent]([name],[flag]) VALUES ('a',1);\n",
              Sql(creator.GetQueryForObject(named.pObject)));
}

TEST_F(QueryCreators, InsertOfAnObjectWithoutValuesWritesOneNullColumn)
{
    UOW::CInsertQueryCreator creator(sqlite.generator, *model.pNode);
    Held<CGNode> node;
    EXPECT_EQ("INSERT INTO [Node]([label]) VALUES ((NULL));\n",
              Sql(creator.GetQueryForObject(node.pObject)));
}

TEST_F(QueryCreators, InsertOfALinkTakesItsKeyFromItsAssociations)
{
    UOW::CInsertQueryCreator creator(sqlite.generator, *model.pLink);
    Held<CGParent> parent;
    Load(parent, 5);
    Held<CGChild> child;
    Load(child, 6);
    Held<CGLink> link;
    link->H().toParent.AttachAssociatedObject(parent.pObject);
    link->H().toChild.AttachAssociatedObject(child.pObject);
    link->CopyAssociationToAttachedPk();
    link->H().weight.Set(0.5);
    EXPECT_EQ("INSERT INTO [Link]([parent_id],[child_id],[weight]) VALUES (5,6,0.5);\n",
              Sql(creator.GetQueryForObject(link.pObject)));
}

TEST_F(QueryCreators, UpdateWritesTheModifiedColumnsFoundByTheOriginalKey)
{
    UOW::CUpdateQueryCreator creator(sqlite.generator, *model.pChild);
    Held<CGParent> parent, other;
    Load(parent, 3);
    Load(other, 4);
    Held<CGChild> child;
    child->H().name.Set(WString(L"x"));
    child->H().toParent.AttachAssociatedObject(parent.pObject);
    Load(child, 5);
    EXPECT_TRUE(creator.GetQueryForObject(child.pObject).IsEmpty());
    EXPECT_EQ(0u, creator.GetQueryForObject(child.pObject).values.GetCount());

    child->H().name.Set(WString(L"y"));
    const UOW::stQueryStatement statement = creator.GetQueryForObject(child.pObject);
    EXPECT_EQ("UPDATE [Child] SET \n  [name] = [[?]]\nWHERE\n([id] = [[?]]);\n", N(statement.text));
    EXPECT_EQ("UPDATE [Child] SET \n  [name] = 'y'\nWHERE\n([id] = 5);\n", Sql(statement));

    // A modified association adds its key; a changed key is set and the row found by the old.
    child->H().toParent.AttachAssociatedObject(other.pObject);
    child->H().key.GetKeyProperty().Set(8);
    EXPECT_EQ("UPDATE [Child] SET \n  [id] = 8,\n  [name] = 'y',\n  [parent_id] = 4\nWHERE\n"
              "([id] = 5);\n",
              Sql(creator.GetQueryForObject(child.pObject)));
}

TEST_F(QueryCreators, UpdateTextFollowsEachObjectsColumnsAcrossObjects)
{
    UOW::CUpdateQueryCreator creator(sqlite.generator, *model.pChild);
    Held<CGParent> parent;
    Load(parent, 3);
    Held<CGChild> renamed, moved;
    Load(renamed, 5);
    Load(moved, 6);
    renamed->H().name.Set(WString(L"r"));
    moved->H().name.Set(WString(L"m"));
    moved->H().toParent.AttachAssociatedObject(parent.pObject);
    const char* const renamedSql = "UPDATE [Child] SET \n  [name] = 'r'\nWHERE\n([id] = 5);\n";
    const char* const movedSql =
        "UPDATE [Child] SET \n  [name] = 'm',\n  [parent_id] = 3\nWHERE\n([id] = 6);\n";
    EXPECT_EQ(renamedSql, Sql(creator.GetQueryForObject(renamed.pObject)));
    EXPECT_EQ(movedSql, Sql(creator.GetQueryForObject(moved.pObject)));
    EXPECT_EQ(renamedSql, Sql(creator.GetQueryForObject(renamed.pObject)));
    EXPECT_EQ(movedSql, Sql(creator.GetQueryForObject(moved.pObject)));
}

TEST_F(QueryCreators, UpdateWritesNullsAndFalse)
{
    UOW::CUpdateQueryCreator creator(sqlite.generator, *model.pNode);
    Held<CGNode> parent, node;
    Load(parent, 1);
    node->H().label.Set(WString(L"old"));
    node->H().parentNode.AttachAssociatedObject(parent.pObject);
    Load(node, 2);
    node->H().label.Set(WString(L"(NULL)"));
    node->H().parentNode.RemoveAssociatedObject();
    EXPECT_EQ("UPDATE [Node] SET \n  [label] = (NULL),\n  [parent_id] = (NULL)\nWHERE\n"
              "([id] = 2);\n",
              Sql(creator.GetQueryForObject(node.pObject)));

    UOW::CUpdateQueryCreator parents(sqlite.generator, *model.pParent);
    Held<CGParent> flagged;
    flagged->H().flag.Set(true);
    Load(flagged, 9);
    flagged->H().flag.Set(false);
    EXPECT_EQ("UPDATE [Parent] SET \n  [flag] = 0\nWHERE\n([id] = 9);\n",
              Sql(parents.GetQueryForObject(flagged.pObject)));
}

TEST_F(QueryCreators, DeleteCollectsIntegerKeysIntoOneInList)
{
    UOW::CDeleteQueryCreator creator(sqlite.generator, *model.pParent);
    EXPECT_TRUE(creator.GetQuery().IsEmpty());
    Held<CGParent> a, b, c, unsaved;
    Load(a, 7);
    Load(b, 9);
    Load(c, 12);
    for (Held<CGParent>* pParent : {&a, &b, &unsaved, &c})
        creator.AddObject(pParent->pObject);
    const UOW::stQueryStatement statement = creator.GetQuery();
    EXPECT_EQ("DELETE FROM [Parent]\nWHERE\n[id] IN ([[?]]);\n", N(statement.text));
    EXPECT_EQ("DELETE FROM [Parent]\nWHERE\n[id] IN (7,9,12);\n", Sql(statement));
    // The list was handed out: the next call starts empty.
    EXPECT_TRUE(creator.GetQuery().IsEmpty());
    EXPECT_EQ("DELETE FROM [Parent]\nWHERE\n([id] = 7);\n",
              Sql(creator.GetQueryForObject(a.pObject)));
}

TEST_F(QueryCreators, DeleteOfATwoColumnKeyIsOneStatementPerObject)
{
    UOW::CDeleteQueryCreator creator(sqlite.generator, *model.pLink);
    Held<CGLink> first, second;
    first->H().key.GetFirst().Set(1);
    first->H().key.GetSecond().Set(2);
    first->AcceptChanges(3);
    second->H().key.GetFirst().Set(1);
    second->H().key.GetSecond().Set(3);
    second->AcceptChanges(3);
    creator.AddObject(first.pObject);
    creator.AddObject(second.pObject);
    EXPECT_EQ("DELETE FROM [Link]\nWHERE\n([parent_id] = 1 AND [child_id] = 2);\n"
              "DELETE FROM [Link]\nWHERE\n([parent_id] = 1 AND [child_id] = 3);\n",
              Sql(creator.GetQuery()));
}

TEST_F(QueryCreators, ObjectsOfAnotherEntityAndNullObjectsAreRefused)
{
    const std::string parentType = StaticTypeOf<TM::Parent>();
    UOW::CInsertQueryCreator inserts(sqlite.generator, *model.pParent);
    UOW::CUpdateQueryCreator updates(sqlite.generator, *model.pParent);
    UOW::CDeleteQueryCreator deletes(sqlite.generator, *model.pParent);
    Held<CGChild> child;
    child->H().name.Set(WString(L"x"));
    const std::vector<std::function<void(Orm::IOrmObject*)>> calls = {
        [&](Orm::IOrmObject* p) { inserts.GetQueryForObject(p); },
        [&](Orm::IOrmObject* p) { inserts.AddObject(p); },
        [&](Orm::IOrmObject* p) { updates.GetQueryForObject(p); },
        [&](Orm::IOrmObject* p) { deletes.GetQueryForObject(p); },
        [&](Orm::IOrmObject* p) { deletes.AddObject(p); }};
    for (const auto& call : calls) {
        Failure wrong = CatchFailure([&] { call(child.pObject); });
        EXPECT_EQ("SerializeObjectToQuery failed", wrong.title);
        EXPECT_EQ("Invalid passed object. Type isn't [" + parentType + "]", wrong.detail);
        Failure null = CatchFailure([&] { call(nullptr); });
        EXPECT_EQ("SerializeObjectToQuery failed", null.title);
        EXPECT_EQ("Passed NULLL object instead [" + parentType + "] class", null.detail);
    }
    EXPECT_TRUE(inserts.GetQuery().IsEmpty());
    EXPECT_TRUE(deletes.GetQuery().IsEmpty());
}

TEST_F(QueryCreators, PairsAndValuesMustMatchInNumber)
{
    std::unique_ptr<Quenta::Orm::Qql::InsertCommand> command(
        Quenta::Orm::Qql::CQqlDataManipulationCreator::CreateInsertCommand(*model.pParent));
    auto& pairs = command->GetColumnValuePairList();
    Orm::TVariableList values;
    values.Insert(Orm::stVariable(Quenta::CVariantValue(1)));
    values.Insert(Orm::stVariable());
    Failure failure = CatchFailure(
        [&] { UOW::Utils::CQueryCreatorInternal::UpdateQqlQueryByObjectData(pairs, values); });
    EXPECT_EQ("Qql command columns and data columns mishmash", failure.title);
    EXPECT_EQ("Different number of object columns and QQL command columns", failure.detail);
    EXPECT_TRUE(pairs.GetByPosition(1).IsEnabled());

    values.Insert(Orm::stVariable(Quenta::CVariantValue(false)));
    EXPECT_TRUE(UOW::Utils::CQueryCreatorInternal::UpdateQqlQueryByObjectData(pairs, values));
    EXPECT_TRUE(pairs.GetByPosition(0).IsEnabled());
    EXPECT_FALSE(pairs.GetByPosition(1).IsEnabled());
    EXPECT_TRUE(pairs.GetByPosition(2).IsEnabled());
    Failure empty = CatchFailure([&] {
        UOW::Utils::CQueryCreatorInternal::UpdateQqlQueryByObjectData(pairs, Orm::TVariableList());
    });
    EXPECT_EQ("Qql command columns and data columns mishmash", empty.title);
}

// Rows written by the creators and read back from SQLite.
TEST_F(QueryCreators, UpdatedRowsReadBackWithNullsFalseAndUntouchedColumns)
{
    Quenta::Database::SqliteConnectionParams params;
    params.path = Quenta::CFilePath(L":memory:");
    Quenta::Database::CSqliteConnection connection;
    ASSERT_TRUE(connection.Open(params));
    Orm::ModelMap::CModelObjectStaticMap staticMap(&model.map);
    Orm::ModelMap::CModelEntityPriorityLevel levels(&model.map);
    Orm::CDatabaseCreator(sqlite.generator, model.map, staticMap, levels)
        .CreateTables(connection, false);
    auto run = [&](const UOW::stQueryStatement& statement, IdList* pIds = nullptr) {
        ASSERT_TRUE(connection.ExecuteNonQuery(statement.text.c_str(), statement.values, pIds));
    };
    auto row = [&](const wchar_t* sql) {
        EXPECT_TRUE(connection.ExecuteQuery(sql));
        std::string text;
        for (unsigned int column = 0; column < connection.GetColumnCount(); ++column)
            text += (column ? "|" : "") + N(connection.GetValue(0, column));
        return text;
    };

    Held<CGParent> parent;
    parent->H().name.Set(WString(L"P"));
    parent->H().flag.Set(true);
    UOW::CInsertQueryCreator parentInserts(sqlite.generator, *model.pParent);
    IdList ids;
    run(parentInserts.GetQueryForObject(parent.pObject), &ids);
    Load(parent, ids.GetByPosition(0));

    Held<CGNode> root, cleared, renamed;
    root->H().label.Set(WString(L"root"));
    UOW::CInsertQueryCreator nodeInserts(sqlite.generator, *model.pNode);
    ids.Clear();
    run(nodeInserts.GetQueryForObject(root.pObject), &ids);
    Load(root, ids.GetByPosition(0));
    cleared->H().label.Set(WString(L"old"));
    cleared->H().parentNode.AttachAssociatedObject(root.pObject);
    renamed->H().label.Set(WString(L"x"));
    renamed->H().parentNode.AttachAssociatedObject(root.pObject);
    ids.Clear();
    UOW::stQueryStatement both = nodeInserts.GetQueryForObject(cleared.pObject);
    both.Append(nodeInserts.GetQueryForObject(renamed.pObject));
    run(both, &ids);
    ASSERT_EQ(2u, ids.GetCount());
    Load(cleared, ids.GetByPosition(0));
    Load(renamed, ids.GetByPosition(1));

    parent->H().flag.Set(false);
    cleared->H().label.Set(WString(L"(NULL)"));
    cleared->H().parentNode.RemoveAssociatedObject();
    renamed->H().label.Set(WString(L"y"));
    UOW::CUpdateQueryCreator parentUpdates(sqlite.generator, *model.pParent);
    UOW::CUpdateQueryCreator nodeUpdates(sqlite.generator, *model.pNode);
    run(parentUpdates.GetQueryForObject(parent.pObject));
    for (Held<CGNode>* pNode : {&root, &cleared, &renamed})
        nodeUpdates.AddObject(pNode->pObject);
    run(nodeUpdates.GetQuery());

    EXPECT_EQ("P|0", row(L"SELECT name, flag FROM Parent"));
    EXPECT_EQ("root|(NULL)", row(L"SELECT label, parent_id FROM Node WHERE id = 1"));
    EXPECT_EQ("(NULL)|(NULL)", row(L"SELECT label, parent_id FROM Node WHERE id = 2"));
    EXPECT_EQ("y|1", row(L"SELECT label, parent_id FROM Node WHERE id = 3"));
    EXPECT_EQ("0|integer", row(L"SELECT flag IS NULL, typeof(flag) FROM Parent"));
    EXPECT_EQ("1|1", row(L"SELECT label IS NULL, parent_id IS NULL FROM Node WHERE id = 2"));
}

// A batch joined at once equals the same statements appended one by one, values in order, and its
// text grows only once.
TEST_F(QueryCreators, ABatchJoinedAtOnceEqualsOneAppendAfterAnother)
{
    typedef std::vector<std::unique_ptr<UOW::stQueryStatement>> Parts;
    UOW::CInsertQueryCreator creator(sqlite.generator, *model.pParent);
    std::vector<Held<CGParent>> parents(40);
    Parts parts;
    Parts tail;
    UOW::stQueryStatement oneByOne;
    int number = 0;
    for (Held<CGParent>& parent : parents) {
        parent->H().name.Set(WString(std::to_wstring(number).c_str()));
        if (number % 3 == 0)
            parent->H().flag.Set(true);
        parts.emplace_back(new UOW::stQueryStatement(creator.GetQueryForObject(parent.pObject)));
        if (number++ > 0)
            tail.emplace_back(new UOW::stQueryStatement(*parts.back()));
        oneByOne.Append(*parts.back());
    }
    UOW::stQueryStatement joined;
    joined.AppendAll(parts);
    EXPECT_EQ(N(oneByOne.text), N(joined.text));
    EXPECT_EQ(Sql(oneByOne), Sql(joined));
    EXPECT_EQ(oneByOne.values.GetCount(), joined.values.GetCount());
    EXPECT_GE(joined.text.GetCapacity(), joined.text.GetLength() + 1);
    EXPECT_LE(joined.text.GetCapacity(), joined.text.GetLength() + 2);

    // Joined after a text of its own, and an empty list changes nothing.
    UOW::stQueryStatement prefixed = *parts.front();
    prefixed.AppendAll(tail);
    EXPECT_EQ(Sql(oneByOne), Sql(prefixed));
    prefixed.AppendAll(Parts());
    EXPECT_EQ(Sql(oneByOne), Sql(prefixed));
}

// A batch taken over equals the same batch joined by copy, values in order; the parts are used
// up, and taking after a text of its own keeps that text first.
TEST_F(QueryCreators, ABatchTakenOverEqualsTheSameBatchCopied)
{
    typedef std::vector<std::unique_ptr<UOW::stQueryStatement>> Parts;
    UOW::CInsertQueryCreator creator(sqlite.generator, *model.pParent);
    std::vector<Held<CGParent>> parents(25);
    Parts parts;
    Parts copies;
    int number = 0;
    for (Held<CGParent>& parent : parents) {
        parent->H().name.Set(WString((L"n" + std::to_wstring(number)).c_str()));
        if (number++ % 2 == 0)
            parent->H().flag.Set(false);
        parts.emplace_back(new UOW::stQueryStatement(creator.GetQueryForObject(parent.pObject)));
        copies.emplace_back(new UOW::stQueryStatement(*parts.back()));
    }
    UOW::stQueryStatement copied;
    copied.AppendAll(copies);
    UOW::stQueryStatement taken = *copies.front();
    taken.Clear();
    taken.TakeAll(parts);
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(N(copied.text), N(taken.text));
    EXPECT_EQ(Sql(copied), Sql(taken));
    EXPECT_EQ(copied.values.GetCount(), taken.values.GetCount());
    EXPECT_LE(taken.text.GetCapacity(), taken.text.GetLength() + 2);

    UOW::stQueryStatement prefixed = *copies.front();
    Parts rest;
    for (size_t i = 1; i < copies.size(); ++i)
        rest.emplace_back(new UOW::stQueryStatement(*copies[i]));
    prefixed.TakeAll(rest);
    EXPECT_EQ(Sql(copied), Sql(prefixed));
    prefixed.TakeAll(rest);
    EXPECT_EQ(Sql(copied), Sql(prefixed));
}
