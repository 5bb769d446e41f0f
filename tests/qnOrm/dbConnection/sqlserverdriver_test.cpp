#include "scriptedsqlserverclient.h"

#include <qnOrm/dbConnection/drivers/datacolumninfo.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_driver.h>

#include <gtest/gtest.h>

using namespace SqlServerTest;
using Quenta::Database::Drivers::data_column_info;
using Quenta::Database::Drivers::sqlserver_driver;

TEST(sqlserver_driver, ErrorTextOfACode)
{
    struct stCase {
        std::uint32_t code;
        const char* text;
    };
    const stCase cases[] = {
        {0x80040201u, "IDispatch error #1"},       {0x80040E4Du, "IDispatch error #3149"},
        {0x8004FFFFu, "IDispatch error #65023"},   {0x80040200u, "Unknown error 0x80040200"},
        {0x80050000u, "Unknown error 0x80050000"}, {0x80004005u, "Unknown error 0x80004005"},
        {0x1u, "Unknown error 0x00000001"},        {0xFFFFFFFFu, "Unknown error 0xFFFFFFFF"},
    };
    for (const stCase& c : cases) {
        EXPECT_EQ(c.text, String::ConvertToStdString(sqlserver_driver::GetErrorText(c.code)))
            << std::hex << c.code;
    }
    // The client's own text comes first.
    auto script = std::make_shared<stScript>();
    script->messages[0x80040E4Du] = WString(L"Authentication failed.");
    CScriptedSqlServerClient client(script);
    EXPECT_EQ("Authentication failed.",
              String::ConvertToStdString(sqlserver_driver::GetErrorText(0x80040E4Du, &client)));
    EXPECT_EQ("Unknown error 0x80004005",
              String::ConvertToStdString(sqlserver_driver::GetErrorText(0x80004005u, &client)));
}

TEST(sqlserver_driver, TypeCodesOfOleDbTypes)
{
    struct stCase {
        std::uint16_t type;
        unsigned int code;
    };
    const stCase cases[] = {
        {1, data_column_info::kTypeNull},      {2, data_column_info::kTypeInteger},
        {3, data_column_info::kTypeInteger},   {11, data_column_info::kTypeInteger},
        {17, data_column_info::kTypeInteger},  {20, data_column_info::kTypeInteger},
        {131, data_column_info::kTypeInteger}, {5, data_column_info::kTypeFloat},
        {6, data_column_info::kTypeText},      {129, data_column_info::kTypeText},
        {130, data_column_info::kTypeText},    {4, data_column_info::kTypeOther},
        {7, data_column_info::kTypeOther},     {135, data_column_info::kTypeOther},
        {72, data_column_info::kTypeOther},    {128, data_column_info::kTypeOther},
        {0, data_column_info::kTypeOther},
    };
    for (const stCase& c : cases)
        EXPECT_EQ(c.code, sqlserver_driver::GetTypeCode(c.type)) << c.type;
}
