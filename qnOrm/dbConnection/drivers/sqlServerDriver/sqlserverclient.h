#pragma once

#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverloginproperties.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

// Result codes of a client: 0 is success, anything else a failure unless named here.
namespace sqlserver_codes
{
constexpr std::uint32_t kOk = 0;
// FetchRow after the last row of a rowset (DB_S_ENDOFROWSET).
constexpr std::uint32_t kEndOfRowset = 0x00040EC6u;
// No client for SQL Server exists (REGDB_E_CLASSNOTREG).
constexpr std::uint32_t kClassNotRegistered = 0x80040154u;
// A call the client could not make (E_FAIL).
constexpr std::uint32_t kFail = 0x80004005u;
} // namespace sqlserver_codes

// OLE DB type numbers of the columns a client describes.
namespace sqlserver_types
{
enum : std::uint16_t {
    kNull = 1,
    kI2 = 2,
    kI4 = 3,
    kR4 = 4,
    kR8 = 5,
    kCy = 6,
    kBool = 11,
    kUi1 = 17,
    kI8 = 20,
    kBytes = 128,
    kStr = 129,
    kWstr = 130,
    kNumeric = 131,
    kTimestamp = 135
};
} // namespace sqlserver_types

// One column of a rowset: its name (the null text when it has none), its type as the OLE DB type
// number and its declared size.
struct sqlserver_column {
    String::CSmartString<wchar_t> name = String::CSmartString<wchar_t>(L"");
    std::uint16_t type = 0;
    std::uint32_t size = 0;
};

// One row of a rowset, every cell as text; an absent cell is SQL NULL.
typedef std::vector<std::optional<std::wstring>> sqlserver_row;

// One result of an executed text, taken in order.
struct sqlserver_result {
    enum kind_t {
        kRowset,        // rows follow through GetColumns and FetchRow
        kRowCount,      // a statement without rows (INSERT, UPDATE, ...)
        kNoMoreResults, // the text has no further result
        kError          // a statement failed; code and the error records tell why
    };
    kind_t kind = kNoMoreResults;
    std::uint32_t code = sqlserver_codes::kOk;
};

// The client for SQL Server that the driver talks to, standing for the provider's data source,
// session and command objects. One client serves one connection on one thread.
class ISqlServerClient
{
public:
    virtual ~ISqlServerClient() = default;

    // Creates and initialises the data source with the login.
    virtual std::uint32_t Open(const sqlserver_login_properties& login) = 0;
    virtual std::uint32_t OpenSession() = 0;
    // Runs a text on the session; its results are then taken one by one with NextResult. The
    // results of the previous text are dropped first.
    virtual std::uint32_t Execute(const wchar_t* sql) = 0;
    // The next result of the executed text; the first call gives its first result.
    virtual sqlserver_result NextResult() = 0;
    // The columns of the current rowset.
    virtual std::vector<sqlserver_column> GetColumns() = 0;
    // kOk with the cells of the next row of the current rowset, kEndOfRowset after its last row,
    // or an error code.
    virtual std::uint32_t FetchRow(sqlserver_row& row) = 0;
    virtual void CloseCommand() = 0;
    virtual void CloseSession() = 0;

    // The descriptions of the error records the last call left, oldest first.
    virtual std::vector<String::CSmartString<wchar_t>> GetErrorRecords() const = 0;
    // The system's message for a code; the null text when it has none.
    virtual String::CSmartString<wchar_t> GetErrorText(std::uint32_t code) const = 0;
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
