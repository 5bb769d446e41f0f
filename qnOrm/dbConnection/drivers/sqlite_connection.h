#pragma once

#include <qnCore/qnString/smartstring.h>

struct sqlite3;
struct sqlite3_stmt;

namespace Quenta {
namespace Database {
namespace Drivers {

// The SQLite state of one opened connection.
struct sqlite_connection
{
    // The database file name or URI; the null text when the parameters gave none.
    String::CSmartString<wchar_t> file_name = String::CSmartString<wchar_t>(L"");
    int last_result_code = 0;
    sqlite3* database = nullptr;
    // The last statement of the last text, kept for its header and rows.
    sqlite3_stmt* statement = nullptr;
    int busy_timeout = 500;
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
