#pragma once

#include <qnCore/qnString/smartstring.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Quenta {
namespace Database {
namespace Drivers {

// What the rows of a table written by one statement need of it: whether an omitted column
// reads as NULL and the new rows' ids follow one another, and its columns but the key.
struct sqlite_row_table {
    bool groupable = false;
    std::vector<std::string> columns;
    // Compiled for a number of rows each.
    std::vector<std::pair<int, sqlite3_stmt*>> statements;
};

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
    // Finished writes of earlier texts (INSERT, UPDATE, DELETE), reset and kept for a text that
    // repeats one of them, the newest last: a flush's batches mix a few texts of each table.
    std::vector<sqlite3_stmt*> kept_statements;
    // Room for the UTF-8 of a text and of a bound value, kept for the next.
    std::string text_scratch;
    std::string bind_scratch;
    // Room for a row's cell widened.
    std::wstring cell_scratch;
    // Moves before every statement that may change rows or undo changes (anything but a plain
    // read), after every failed step and on every rollback: what was read before may be stale.
    unsigned long long change_epoch = 0;
    // Tables (UTF-8 names) read empty while change_epoch and the database's data version, which
    // every commit of any connection sharing the database moves, were the two values below.
    std::set<std::string> empty_tables;
    unsigned long long empty_tables_epoch = 0;
    unsigned int empty_tables_data_version = 0;
    // The tables rows were written to several at a time, as the schema versions below had them;
    // the generation, unique in the process, is new whenever they are read again.
    std::map<std::string, sqlite_row_table> row_tables;
    long long row_tables_schema = -1;
    long long row_tables_temp_schema = -1;
    unsigned long long row_tables_generation = 0;
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
