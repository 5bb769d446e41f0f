#pragma once

#include <qnOrm/dbConnection/connection/secrettext.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclient.h>

#include <qnCore/qnString/smartstring.h>

#include <memory>
#include <vector>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

// The command of the last text: whether results may follow, the current rowset with its columns,
// and the statement as failures quote it.
struct sqlserver_command {
    bool executed = false;
    bool rowset = false;
    std::vector<sqlserver_column> columns;
    String::CSmartString<wchar_t> text = String::CSmartString<wchar_t>(L"");
};

// The SQL Server state of one connection with parameters.
struct sqlserver_connection {
    sqlserver_connection() = default;
    // Releases the client; the password is overwritten as it goes.
    ~sqlserver_connection();
    sqlserver_connection(const sqlserver_connection&) = delete;
    sqlserver_connection& operator=(const sqlserver_connection&) = delete;

    String::CSmartString<wchar_t> server = String::CSmartString<wchar_t>(L"");
    String::CSmartString<wchar_t> database = String::CSmartString<wchar_t>(L"");
    String::CSmartString<wchar_t> user = String::CSmartString<wchar_t>(L"");
    CSecretText password;
    // The client standing for the data source; null when not connected.
    std::unique_ptr<ISqlServerClient> dataSource;
    bool session = false;
    sqlserver_command command;
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
