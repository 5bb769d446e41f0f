#include <qnCore/qnServices/dataCommand/datacommandclass.h>
#include <qnCore/qnServices/dataCommand/datacommandcontext.h>
#include <qnCore/qnServices/dataCommand/simpledatacommandcontext.h>
#include <qnCore/qnServices/dataCommand/validatorcommand.h>
#include <qnCore/qnServices/datapackProvider/datapackprovider.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include "servicestesthelpers.h"

using namespace Quenta::Services;
using TolviTest::W;

namespace {

// Answers what the context gives for "name", and the datapack and row it ran with.
class CEchoHandler : public IDataCommandHandler
{
public:
    CDataCommandResultHolder Handle(CDataCommandResultHolder result, WSTR commandName,
                                    ICommandContext& context) override
    {
        result.CreateIfEmpty();
        result->SetParam(L"command", commandName);
        result->SetParam(L"name", context.GetParam(L"name", L"<default>"));
        result->SetResult(context.HasParam(L"name") ? L"has" : L"has not");
        lastDatapack = context.GetDatapack();
        lastRow = context.GetRow();
        lastRowIndex = lastRow->GetIndex();
        ++calls;
        return result;
    }
    CDatapack* lastDatapack = nullptr;
    CDatapackRow* lastRow = nullptr; // valid only during the call for temporary rows
    unsigned long lastRowIndex = 0;
    int calls = 0;
};

class CNameRequired : public IValidationFunction
{
public:
    CValidatorResultHolder Validate(WSTR, ICommandContext& context) override
    {
        CValidatorResultHolder result;
        result.CreateIfEmpty();
        if (!context.HasParamValue(L"name"))
            result->AddMessageFormat(3, L"name", L"Please enter Entity name");
        return result;
    }
};

class CAcceptOk : public IValidatorResultHandler
{
public:
    bool Handle(CValidatorResultHolder result) override
    {
        lastText = W(result->GetText(true));
        return result->GetState() == 1;
    }
    std::wstring lastText;
};

class DataCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datapack.DefineColumn(L"name", enmColumnDataTypeString, enmColumnTypeVisible, false,
                              false);
        datapack.DefineColumn(L"id", enmColumnDataTypeNumber, enmColumnTypeHidden, false, false);
        row = datapack.AddRow();
        row->SetValue(L"name", L"from row");
    }
    CContainerDatapack datapack{true};
    boost::shared_ptr<CDatapackRow> row;
};

} // namespace

TEST_F(DataCommandTest, ParameterHidesRowValue)
{
    CEchoHandler handler;
    CDataCommandClass command(&handler, L"echo");
    CDataCommandResultHolder result = command.Execute(datapack, *row);
    EXPECT_EQ(L"from row", W(result->GetParam(L"name", true)));
    EXPECT_EQ(L"echo", W(result->GetParam(L"command", true)));

    command.SetParamValue(L"name", L"from parameter");
    result = command.Execute(datapack, *row);
    EXPECT_EQ(L"from parameter", W(result->GetParam(L"name", true)));
    EXPECT_EQ(L"has", W(result->GetResult()));
    EXPECT_EQ(&datapack, handler.lastDatapack);
    EXPECT_EQ(row.get(), handler.lastRow);
}

TEST_F(DataCommandTest, ContextLookupsAndDefaults)
{
    CSimpleParametersContainer parameters;
    parameters.SetValue(L"empty", MakeNullString());
    CDataCommandContext context(&datapack, row.get(), &parameters);
    // A column never written in this row has no value.
    EXPECT_FALSE(context.HasParam(L"id"));
    EXPECT_QN_FAILURE(context.GetParam(L"id"), L"Param value not found",
                      L"Datapack command context doesn't have param [id]");
    EXPECT_EQ(L"d", W(context.GetParam(L"id", L"d")));
    // A parameter whose value is "(NULL)".
    EXPECT_TRUE(context.HasParam(L"empty"));
    EXPECT_FALSE(context.HasParamValue(L"empty"));
    EXPECT_EQ(L"d", W(context.GetParam(L"empty", L"d")));
    // Any column of the row serves as a parameter; an unknown one is simply absent.
    EXPECT_EQ(L"from row", W(context.GetParam(L"name")));
    EXPECT_FALSE(context.HasParam(L"nowhere"));
}

TEST_F(DataCommandTest, ExecuteWithoutRowSeesOnlyOwnParameters)
{
    CEchoHandler handler;
    CDataCommandClass command(&handler, L"echo");
    CDataCommandResultHolder result = command.Execute();
    EXPECT_EQ(L"<default>", W(result->GetParam(L"name", true)));
    EXPECT_EQ(L"has not", W(result->GetResult()));
    command.SetParamValue(L"name", L"own");
    result = command.Execute(datapack);
    EXPECT_EQ(L"own", W(result->GetParam(L"name", true)));
    EXPECT_EQ(2147483646UL, handler.lastRowIndex);
}

TEST_F(DataCommandTest, ParametersFromRowContextAndProvider)
{
    CEchoHandler handler;
    CDataCommandClass command(&handler, L"echo");
    command.SetParamFromRow(L"name", *row, MakeNullString());
    row->SetValue(L"name", L"changed later");
    EXPECT_EQ(L"from row", W(command.GetParams().GetValue(L"name", true)));

    CSimpleDataCommandContext context;
    context.GetOwnParameters().SetValue(L"caption", L"Entity Remove");
    command.SetParamFromContext(L"title", context, L"caption");
    command.SetParamFromContext(L"missing", context, MakeNullString());
    EXPECT_EQ(L"Entity Remove", W(command.GetParams().GetValue(L"title", true)));
    EXPECT_TRUE(command.GetParams().GetValue(L"missing", true).IsNull());

    CDatapackProvider provider(&datapack, false);
    command.SetParamFromProvider(L"current", provider, L"name");
    EXPECT_TRUE(command.GetParams().GetValue(L"current", true).IsNull());
    provider.SelectRow(0);
    EXPECT_EQ(L"changed later", W(command.GetParams().GetValue(L"current", true)));
    boost::shared_ptr<CDatapackRow> second = datapack.AddRow();
    second->SetValue(L"name", L"second");
    provider.SetCurrentRow(second);
    EXPECT_EQ(L"second", W(command.GetParams().GetValue(L"current", true)));
}

TEST(CDataCommandResult, UnnamedResultAndMissingParameters)
{
    CDataCommandResult result;
    EXPECT_TRUE(result.GetResult().IsNull());
    EXPECT_QN_FAILURE(result.GetParam(L"restart-app", true), L"Unknown container value",
                      L"Container doesn't contain value [restart-app]");
    result.SetResult(L"done");
    EXPECT_EQ(L"done", W(result.GetParam(MakeNullString(), true)));
    EXPECT_TRUE(result.SetParam(L"restart-app", L"true"));
    EXPECT_TRUE(result.HasParam(L"restart-app"));
}

TEST_F(DataCommandTest, ValidatorCommandHandsResultToHandler)
{
    CNameRequired validation;
    CAcceptOk handler;
    CValidatorCommand command(&validation, L"validate", &handler);
    EXPECT_TRUE(command.Execute(datapack, *row));
    EXPECT_EQ(L"Validation OK", handler.lastText);
    EXPECT_FALSE(command.Execute(datapack));
    EXPECT_EQ(L"Please enter Entity name (field: name)\n", handler.lastText);
}

TEST_F(DataCommandTest, ProviderLoadCommitValidate)
{
    CDatapackProvider provider(&datapack, false);
    EXPECT_TRUE(provider.Commit().IsEmpty());
    EXPECT_TRUE(provider.Validate());
    EXPECT_QN_FAILURE(provider.GetCommitCommand(), L"(none)",
                      L"Can't get commit command because is NULL");
    EXPECT_FALSE(provider.HasCurrentRow());
    provider.Load();
    EXPECT_EQ(row, provider.GetCurrentRow());

    CEchoHandler handler;
    provider.SetCommitCommand(new CDataCommandClass(&handler, L"commit"));
    EXPECT_EQ(L"from row", W(provider.Commit()->GetParam(L"name", true)));
    provider.SelectRow(-1);
    EXPECT_FALSE(provider.HasCurrentRow());
    EXPECT_EQ(L"<default>", W(provider.Commit()->GetParam(L"name", true)));
    EXPECT_EQ(&provider.GetCommitCommand(), &provider.GetCommitCommand());

    CNameRequired validation;
    CAcceptOk accept;
    provider.SetValidatorCommand(new CValidatorCommand(&validation, L"v", &accept));
    EXPECT_FALSE(provider.Validate());
    provider.SetCurrentRow(row.get());
    EXPECT_TRUE(provider.Validate());

    CDatapackProvider own;
    own.Load();
    EXPECT_FALSE(own.HasCurrentRow());
    EXPECT_TRUE(own.GetDatapack().IsStrictColumns());
}
