/*
 * Builds small example command trees and hands out const references to them. The create samples
 * grow from one another: 2 and 9 start as copies of 1, and 3 to 8 as copies of 2, so an edit to
 * sample 1 or 2 shows in those built on it. The builders return values, which GetCreateSample
 * keeps in local statics. CopyOf calls back into GetCreateSample, so no sample may start from
 * itself, directly or through others: that would re-enter a static still being initialized.
 */
#include <qnOrm/qql/qqlsamplecommands.h>

#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/dropcommand.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/updatecommand.h>

#include <memory>

namespace Quenta {
namespace Orm {
namespace Qql {

namespace {

typedef String::CSmartString<wchar_t> WString;

// Shared by the update and delete samples, so both carry the same condition and a change here
// alters both.
Equal SampleIdCondition()
{
    return Equal(Constant(WString(L"Constant.ID")), Constant(WString(L"5")));
}

} // namespace

const InsertCommand& QqlSampleCommands::GetInsertSample()
{
    // The lambda fills a changeable command once, and its result initializes the const static.
    // Since C++11 concurrent first calls wait for that one initialization.
    static const InsertCommand sample = [] {
        InsertCommand command(L"contact");
        ColumnValuePairList& pairs = command.GetColumnValuePairList();
        // The single quotes belong to the constant's text, while the number and the boolean below
        // are given bare.
        pairs.Add(L"name", Constant(WString(L"'text'")));
        pairs.Add(L"age", Constant(WString(L"30")));
        pairs.Add(L"isWoman", Constant(WString(L"false")));
        return command;
    }();
    return sample;
}

const UpdateCommand& QqlSampleCommands::GetUpdateSample()
{
    static const UpdateCommand sample = [] {
        UpdateCommand command(L"contact");
        ColumnValuePairList& pairs = command.GetColumnValuePairList();
        pairs.Add(L"name", Constant(WString(L"'text'")));
        pairs.Add(L"age", Constant(WString(L"30")));
        command.GetWhereConditions().SetCondition(SampleIdCondition());
        return command;
    }();
    return sample;
}

const DeleteCommand& QqlSampleCommands::GetDeleteSample()
{
    static const DeleteCommand sample = [] {
        DeleteCommand command(L"contact");
        command.GetWhereConditions().SetCondition(SampleIdCondition());
        return command;
    }();
    return sample;
}

namespace {

// A sample that starts as a deep copy of another.
CreateCommand CopyOf(int number)
{
    // Duplicate answers a new heap object that the caller owns. The return statement copies it
    // into the result before the unique_ptr frees it, so builders change their own command and
    // never the shared sample.
    std::unique_ptr<CreateCommand> copy(QqlSampleCommands::GetCreateSample(number).Duplicate());
    return *copy;
}

CreateCommand BuildSample1()
{
    CreateCommand command;
    command.GetTableName().SetValue(WString(L"contact"));
    CreateColumnList& columns = command.GetColumnList();
    columns.AddColumn(L"id", L"integer", -1, false, nullptr);
    columns.AddColumn(L"name", L"text", 255, false, nullptr);
    columns.AddColumn(L"age", L"integer", -1, true, nullptr);
    columns.AddColumn(L"isWoman", L"integer", -1, false, L"0");
    return command;
}

CreateCommand BuildSample2()
{
    CreateCommand command = CopyOf(1);
    command.GetPrimaryKey().AddColumn(L"id");
    return command;
}

CreateCommand BuildSample3()
{
    CreateCommand command = CopyOf(2);
    command.GetPrimaryKey().GetAutoIncrement().SetValue(true);
    return command;
}

CreateCommand BuildSample4()
{
    CreateCommand command = CopyOf(2);
    command.GetColumnList().AddColumn(L"id2", L"integer", -1, false, nullptr);
    // Adds to the key that came with sample 2, so the key now names both id and id2.
    command.GetPrimaryKey().AddColumn(L"id2");
    return command;
}

// The two relations of samples 5 and 6.
void AddDepartmentAndStatus(CreateCommand& command)
{
    command.GetColumnList().AddColumn(L"department_id", L"integer", -1, true, nullptr);
    command.GetColumnList().AddColumn(L"status_id", L"integer", -1, false, nullptr);
    CreateRelationList& relations = command.GetRelationList();
    // AddRelation answers the new relation, which lets the column pair be added in the same
    // statement.
    relations.AddRelation(L"FK_DEPARTMENT_ID", WString(L"department"), nullptr, nullptr)
        .AddColumnPair(L"department_id", L"id");
    relations.AddRelation(L"FK_STATUS_ID", WString(L"status"), nullptr, nullptr)
        .AddColumnPair(L"status_id", L"id");
}

CreateCommand BuildSample5()
{
    CreateCommand command = CopyOf(2);
    AddDepartmentAndStatus(command);
    return command;
}

CreateCommand BuildSample6()
{
    CreateCommand command = CopyOf(2);
    AddDepartmentAndStatus(command);
    CreateRelationList& relations = command.GetRelationList();
    // Runs after the helper has added its relations, since the loop reaches only those already in
    // the list.
    for (unsigned int i = 0; i < relations.GetCount(); ++i)
        relations.GetByPosition(i).SetDeferred(true);
    return command;
}

CreateCommand BuildSample7()
{
    CreateCommand command = CopyOf(2);
    command.GetColumnList().AddColumn(L"department1_id", L"integer", -1, true, nullptr);
    command.GetColumnList().AddColumn(L"department2_id", L"integer", -1, true, nullptr);
    // One relation with two column pairs, a composite foreign key, unlike sample 5 with its two
    // relations of one pair each.
    CreateRelation& relation = command.GetRelationList().AddRelation(
        L"FK_DEPARTMENT_ID", WString(L"department"), nullptr, nullptr);
    relation.AddColumnPair(L"department1_id", L"id_1");
    relation.AddColumnPair(L"department2_id", L"id_2");
    return command;
}

CreateCommand BuildSample8()
{
    CreateCommand command = CopyOf(2);
    CreateColumnList& columns = command.GetColumnList();
    columns.AddColumn(L"power", L"integer", -1, false, nullptr);
    columns.AddColumn(L"indexed", L"bool", -1, false, nullptr);
    columns.AddColumn(L"uid", L"string", 32, false, nullptr);
    CreateIndexList& indexes = command.GetIndexList();
    indexes.AddIndex(L"IX_POWER", enmIndexTypeIndex).AddColumn(L"power");
    indexes.AddIndex(L"IX_INDEXED", enmIndexTypeIndex).AddColumn(L"indexed");
    indexes.AddIndex(L"IX_UID", enmIndexTypeUnique).AddColumn(L"uid");
    return command;
}

CreateCommand BuildSample9()
{
    // Starts from sample 1 and not 2, so this sample has no primary key column.
    CreateCommand command = CopyOf(1);
    command.GetColumnList()
        .AddColumn(L"nameIC", L"text", 255, false, nullptr)
        .SetCaseSensitive(false);
    return command;
}

} // namespace

const CreateCommand& QqlSampleCommands::GetCreateSample(int number)
{
    // Each case has its own static in its own block, so a request builds only what it needs:
    // asking for 4 builds 1, 2 and 4, but not 3.
    switch (number) {
    case 1: {
        static const CreateCommand sample = BuildSample1();
        return sample;
    }
    case 2: {
        static const CreateCommand sample = BuildSample2();
        return sample;
    }
    case 3: {
        static const CreateCommand sample = BuildSample3();
        return sample;
    }
    case 4: {
        static const CreateCommand sample = BuildSample4();
        return sample;
    }
    case 5: {
        static const CreateCommand sample = BuildSample5();
        return sample;
    }
    case 6: {
        static const CreateCommand sample = BuildSample6();
        return sample;
    }
    case 7: {
        static const CreateCommand sample = BuildSample7();
        return sample;
    }
    case 8: {
        static const CreateCommand sample = BuildSample8();
        return sample;
    }
    case 9: {
        static const CreateCommand sample = BuildSample9();
        return sample;
    }
    default:
        break;
    }
    // Reached only through the default branch, as with 0 or 10, because every numbered case
    // returns.
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage(L"Unknown sample command [%d]", number));
}

const DropCommand& QqlSampleCommands::GetDropSample()
{
    static const DropCommand sample(L"Table1");
    return sample;
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
