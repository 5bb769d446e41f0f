#include <qnOrm/qql/qqlsamplecommands.h>

#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/updatecommand.h>

namespace Quenta {
namespace Orm {
namespace Qql {

namespace {

typedef String::CSmartString<wchar_t> WString;

Equal SampleIdCondition() { return Equal(Constant(WString(L"Constant.ID")), Constant(WString(L"5"))); }

} // namespace

const InsertCommand& QqlSampleCommands::GetInsertSample()
{
    static const InsertCommand sample = [] {
        InsertCommand command(L"contact");
        ColumnValuePairList& pairs = command.GetColumnValuePairList();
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

} // namespace Qql
} // namespace Orm
} // namespace Quenta
