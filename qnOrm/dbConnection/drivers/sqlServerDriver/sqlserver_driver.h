#pragma once

#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverloginproperties.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iinsertable.h>
#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

class ISqlServerClient;
class data_header;
class data_rows;
struct sqlserver_connection;

// The SQL Server calls of the SQL Server connection, on the record of one connection. Keys of
// inserted rows come back as result sets with a column "NewID".
class sqlserver_driver
{
public:
    static constexpr int kNoId = 2147483646;

    // Creates a client and logs in; fails with "SQLServer - can't open datasource ...".
    static bool Connect(sqlserver_connection* pConnection);
    // Fails with "SQLServer - can't open session on datasource ...".
    static bool OpenSession(sqlserver_connection* pConnection);
    // Runs the text and moves to its first result set with rows; a failing statement fails with
    // "SQLServer - can't open sql command ...", quoting displayText (the text when null).
    static bool SendQuery(sqlserver_connection* pConnection, const wchar_t* sql,
                          const wchar_t* displayText = nullptr);
    // The columns of the current result set; none when the text gave no rows.
    static data_header* RetrieveDataHeader(sqlserver_connection* pConnection);
    // Every remaining row of the current result set; sets all_rows_fetched.
    static bool RetrieveRows(sqlserver_connection* pConnection, data_rows* pRows);
    static bool RetrieveNextRow(sqlserver_connection* pConnection, data_rows* pRows);
    // The "NewID" of the current result set's next row (kNoId without one), then the next result.
    static int GetNewId(sqlserver_connection* pConnection);
    // The "NewID" of each following result set into the sink, up to the first without one.
    static bool ReadNewIds(sqlserver_connection* pConnection,
                           Quenta::Containers::IInsertable<int>* pInsertIds);
    // Passes over the results without rows, up to the first result set.
    static void MoveToRowset(sqlserver_connection* pConnection);
    // Releases the command, the session and the data source, in that order.
    static bool Disconnect(sqlserver_connection* pConnection);
    // The client's error records as the title, each followed by "\n"; error number 0.
    static Quenta::exception MakeException(const sqlserver_connection* pConnection);
    // The client's message for the code, else "IDispatch error #%d" or "Unknown error 0x%08X".
    static String::CSmartString<wchar_t> GetErrorText(std::uint32_t code,
                                                      const ISqlServerClient* pClient = nullptr);
    static sqlserver_login_properties MakeLoginProperties(const sqlserver_connection* pConnection);
    // The type code of a result column from its OLE DB type number.
    static unsigned int GetTypeCode(std::uint16_t type);
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
