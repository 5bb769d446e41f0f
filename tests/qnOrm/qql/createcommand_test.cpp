#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/dropcommand.h>
#include <qnOrm/qql/qqlsamplecommands.h>

#include "qqltestsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QqlTest;
using namespace Quenta::Orm::Qql;

TEST(QqlCreateDefinitions, ColumnDefinitions)
{
    EXPECT_EQ("<create-column allows-null=\"true\" case-sensitive=\"true\"/>", Xml(CreateColumn()));

    CreateColumnList columns;
    columns.AddColumn(L"id", L"integer", -1, false, nullptr);
    columns.AddColumn(L"n", L"text", 0, true, L"(NULL)");
    columns.AddColumn(nullptr, L"(NULL)", 12, true, L"'x'");
    EXPECT_EQ("<create-column-list>"
              "<create-column column=\"id\" data-type=\"integer\" allows-null=\"false\" "
              "case-sensitive=\"true\"/>"
              "<create-column column=\"n\" data-type=\"text\" allows-null=\"true\" data-size=\"0\" "
              "case-sensitive=\"true\"/>"
              "<create-column allows-null=\"true\" data-size=\"12\" default=\"'x'\" "
              "case-sensitive=\"true\"/>"
              "</create-column-list>",
              Xml(columns));

    EXPECT_EQ("|Unknown QQL datatype [varchar]",
              Failure([&] { columns.AddColumn(L"v", L"varchar", -1, true, nullptr); }));
    EXPECT_EQ("|Unknown QQL datatype [(NULL)]", Failure([&] {
                  columns.AddColumn(L"v", static_cast<const wchar_t*>(nullptr), -1, true, nullptr);
              }));
    EXPECT_EQ(3u, columns.GetCount());

    CreateColumn& stored =
        columns.AddColumn(L"id", Quenta::Orm::DataTypes::enmDataTypeBool, -1, true, nullptr);
    stored.SetCaseSensitive(false);
    EXPECT_EQ(4u, columns.GetCount());
    EXPECT_EQ(&stored, &columns.GetByPosition(3));
    EXPECT_EQ("<create-column column=\"id\" data-type=\"bool\" allows-null=\"true\" "
              "case-sensitive=\"false\"/>",
              Xml(columns.GetByPosition(3)));

    std::unique_ptr<CreateColumnList> copy(columns.Duplicate());
    EXPECT_EQ(Xml(columns), Xml(*copy));
    copy->GetByPosition(0).SetName(W(L"changed"));
    EXPECT_EQ(std::string::npos, Xml(columns).find("changed"));
}

TEST(QqlCreateDefinitions, PrimaryKeys)
{
    EXPECT_EQ("<column-name-list/>", Xml(ColumnNameList()));
    CreatePrimaryKey key;
    EXPECT_EQ(
        "<create-primary-key auto-increment=\"false\"><column-name-list/></create-primary-key>",
        Xml(key));
    key.AddColumn(L"a");
    key.AddColumn(L"b");
    key.GetAutoIncrement().SetValue(true);
    EXPECT_EQ("<create-primary-key auto-increment=\"true\"><column-name-list><column>a</column>"
              "<column>b</column></column-name-list></create-primary-key>",
              Xml(key));
}

TEST(QqlCreateDefinitions, Indexes)
{
    EXPECT_EQ("<create-index type=\"INDEX\"><column-name-list/></create-index>",
              Xml(CreateIndex()));
    CreateIndexList indexes;
    CreateIndex& unique = indexes.AddIndex(L"IX_U", enmIndexTypeUnique);
    unique.AddColumn(L"uid");
    EXPECT_EQ("<create-index-list><create-index name=\"IX_U\" type=\"UNIQUE\"><column-name-list>"
              "<column>uid</column></column-name-list></create-index></create-index-list>",
              Xml(indexes));
    std::unique_ptr<CreateIndex> copy(unique.Duplicate());
    EXPECT_EQ(Xml(unique), Xml(*copy));
    unique.SetType(static_cast<TenmIndexType>(2));
    EXPECT_EQ("<create-index name=\"IX_U\" type=\"\"><column-name-list><column>uid</column>"
              "</column-name-list></create-index>",
              Xml(unique));
}

TEST(QqlCreateDefinitions, Relations)
{
    CreateRelationList relations;
    relations.AddRelation(L"FK_A", W(L"a"), L"a_id", nullptr);
    relations.AddRelation(L"FK_B", W(L"b"), nullptr, L"id");
    CreateRelation& pairs = relations.AddRelation(L"FK_C", W(L"c"), nullptr, nullptr);
    pairs.AddColumnPair(L"a", L"x");
    pairs.AddColumnPair(L"b", L"y");
    EXPECT_EQ("<create-relation-list>"
              "<create-relation name=\"FK_A\" table=\"a\" "
              "deferred=\"false\"><column-pair-list/></create-relation>"
              "<create-relation name=\"FK_B\" table=\"b\" "
              "deferred=\"false\"><column-pair-list/></create-relation>"
              "<create-relation name=\"FK_C\" table=\"c\" deferred=\"false\"><column-pair-list>"
              "<column-pair first=\"a\" second=\"x\"/><column-pair first=\"b\" second=\"y\"/>"
              "</column-pair-list></create-relation></create-relation-list>",
              Xml(relations));
    EXPECT_EQ("<create-relation name=\"FK\" table=\"t\" deferred=\"true\"><column-pair-list>"
              "<column-pair first=\"f\" second=\"s\"/></column-pair-list></create-relation>",
              Xml([] {
                  CreateRelation relation(L"FK", W(L"t"), L"f", L"s");
                  relation.SetDeferred(true);
                  return relation;
              }()));
    ColumnPairList list;
    list.AddPair(nullptr, nullptr);
    EXPECT_EQ("<column-pair-list><column-pair/></column-pair-list>", Xml(list));
}

TEST(QqlCreateCommands, EmptyCommandsAndReadOrCreate)
{
    CreateCommand create;
    EXPECT_EQ("<create-command/>", Xml(create));
    create.GetPrimaryKey();
    EXPECT_EQ("<create-command><create-primary-key auto-increment=\"false\"><column-name-list/>"
              "</create-primary-key></create-command>",
              Xml(create));
    EXPECT_EQ("<drop-command/>", Xml(DropCommand(nullptr)));
    EXPECT_EQ("[DropCommand [Table -]]", Text(DropCommand(nullptr)));
    EXPECT_EQ("<drop-command table=\"Table1\"/>", Xml(QqlSampleCommands::GetDropSample()));
    EXPECT_EQ("Can't get item from SingleHolder because is empty|Error getting object "
              "[Quenta::Orm::Qql::CreateIndexList] from SingleHolder",
              Failure([&] { create.Part<4>().Get(); }));
}

TEST(QqlCreateCommands, DuplicateOfAFullCommandIsIndependent)
{
    CreateCommand source(L"t");
    source.GetColumnList().AddColumn(L"id", L"integer", -1, false, nullptr);
    source.GetPrimaryKey().AddColumn(L"id");
    source.GetRelationList().AddRelation(L"FK", W(L"o"), L"id", L"id");
    source.GetIndexList().AddIndex(L"IX", enmIndexTypeIndex).AddColumn(L"id");
    const std::string before = Xml(source);
    const std::string beforeText = Text(source);
    std::unique_ptr<CreateCommand> copy(source.Duplicate());
    EXPECT_EQ(before, Xml(*copy));
    EXPECT_EQ(beforeText, Text(*copy));
    copy->GetColumnList().AddColumn(L"more", L"text", -1, true, nullptr);
    EXPECT_EQ(before, Xml(source));
}

TEST(QqlCreateCommands, SamplesBuiltFromOthersLeaveThemUnchanged)
{
    // Asked for first, sample 4 builds 1 and 2.
    const CreateCommand& four = QqlSampleCommands::GetCreateSample(4);
    EXPECT_EQ("<create-primary-key auto-increment=\"false\"><column-name-list><column>id</column>"
              "<column>id2</column></column-name-list></create-primary-key>",
              Xml(const_cast<CreateCommand&>(four).GetPrimaryKey()));
    EXPECT_EQ("<create-primary-key auto-increment=\"false\"><column-name-list><column>id</column>"
              "</column-name-list></create-primary-key>",
              Xml(QqlSampleCommands::GetCreateSample(2).Part<2>().Get()));
    EXPECT_FALSE(QqlSampleCommands::GetCreateSample(1).Part<2>().IsSet());
    EXPECT_EQ(&four, &QqlSampleCommands::GetCreateSample(4));
    EXPECT_EQ("|Unknown sample command [10]",
              Failure([] { QqlSampleCommands::GetCreateSample(10); }));
}

TEST(QqlCreateCommands, SamplesPrintAsGiven)
{
    const std::string sample1Columns =
        "<create-column-list>"
        "<create-column column=\"id\" data-type=\"integer\" allows-null=\"false\" "
        "case-sensitive=\"true\"/>"
        "<create-column column=\"name\" data-type=\"text\" allows-null=\"false\" data-size=\"255\" "
        "case-sensitive=\"true\"/>"
        "<create-column column=\"age\" data-type=\"integer\" allows-null=\"true\" "
        "case-sensitive=\"true\"/>"
        "<create-column column=\"isWoman\" data-type=\"integer\" allows-null=\"false\" "
        "default=\"0\" "
        "case-sensitive=\"true\"/>";
    const std::string key =
        "<create-primary-key auto-increment=\"false\"><column-name-list><column>id</column>"
        "</column-name-list></create-primary-key>";
    const std::string fkColumns =
        "<create-column column=\"department_id\" data-type=\"integer\" allows-null=\"true\" "
        "case-sensitive=\"true\"/>"
        "<create-column column=\"status_id\" data-type=\"integer\" allows-null=\"false\" "
        "case-sensitive=\"true\"/>";
    auto relations = [](const char* deferred) {
        return std::string("<create-relation-list><create-relation name=\"FK_DEPARTMENT_ID\" "
                           "table=\"department\" "
                           "deferred=\"") +
               deferred +
               "\"><column-pair-list><column-pair first=\"department_id\" "
               "second=\"id\"/></column-pair-list>"
               "</create-relation><create-relation name=\"FK_STATUS_ID\" table=\"status\" "
               "deferred=\"" +
               deferred +
               "\"><column-pair-list><column-pair first=\"status_id\" "
               "second=\"id\"/></column-pair-list>"
               "</create-relation></create-relation-list>";
    };
    const std::string head = "<create-command table=\"contact\">";
    const std::string expected[] = {
        head + sample1Columns + "</create-column-list></create-command>",
        head + sample1Columns + "</create-column-list>" + key + "</create-command>",
        head + sample1Columns +
            "</create-column-list><create-primary-key "
            "auto-increment=\"true\"><column-name-list><column>id"
            "</column></column-name-list></create-primary-key></create-command>",
        head + sample1Columns +
            "<create-column column=\"id2\" data-type=\"integer\" allows-null=\"false\" "
            "case-sensitive=\"true\"/>"
            "</create-column-list><create-primary-key auto-increment=\"false\"><column-name-list>"
            "<column>id</column><column>id2</column></column-name-list></create-primary-key></"
            "create-command>",
        head + sample1Columns + fkColumns + "</create-column-list>" + key + relations("false") +
            "</create-command>",
        head + sample1Columns + fkColumns + "</create-column-list>" + key + relations("true") +
            "</create-command>",
        head + sample1Columns +
            "<create-column column=\"department1_id\" data-type=\"integer\" allows-null=\"true\" "
            "case-sensitive=\"true\"/><create-column column=\"department2_id\" "
            "data-type=\"integer\" "
            "allows-null=\"true\" case-sensitive=\"true\"/></create-column-list>" +
            key +
            "<create-relation-list><create-relation name=\"FK_DEPARTMENT_ID\" table=\"department\" "
            "deferred=\"false\"><column-pair-list><column-pair first=\"department1_id\" "
            "second=\"id_1\"/>"
            "<column-pair first=\"department2_id\" "
            "second=\"id_2\"/></column-pair-list></create-relation>"
            "</create-relation-list></create-command>",
        head + sample1Columns +
            "<create-column column=\"power\" data-type=\"integer\" allows-null=\"false\" "
            "case-sensitive=\"true\"/>"
            "<create-column column=\"indexed\" data-type=\"bool\" allows-null=\"false\" "
            "case-sensitive=\"true\"/>"
            "<create-column column=\"uid\" data-type=\"string\" allows-null=\"false\" "
            "data-size=\"32\" "
            "case-sensitive=\"true\"/></create-column-list>" +
            key +
            "<create-index-list><create-index name=\"IX_POWER\" "
            "type=\"INDEX\"><column-name-list><column>power"
            "</column></column-name-list></create-index><create-index name=\"IX_INDEXED\" "
            "type=\"INDEX\">"
            "<column-name-list><column>indexed</column></column-name-list></create-index>"
            "<create-index name=\"IX_UID\" type=\"UNIQUE\"><column-name-list><column>uid</column>"
            "</column-name-list></create-index></create-index-list></create-command>",
        head + sample1Columns +
            "<create-column column=\"nameIC\" data-type=\"text\" allows-null=\"false\" "
            "data-size=\"255\" "
            "case-sensitive=\"false\"/></create-column-list></create-command>",
    };
    for (int number = 1; number <= 9; ++number)
        EXPECT_EQ(expected[number - 1], Xml(QqlSampleCommands::GetCreateSample(number)))
            << "sample " << number;
}
