#include <qnOrm/dbConnection/drivers/sqlite_driver.h>

#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>
#include <qnOrm/dbConnection/drivers/sqlite_connection.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlvariablemarks.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cstddef>
#include <cstring>
#include <cwchar>

namespace Quenta {
namespace Database {
namespace Drivers {

namespace {

typedef String::CSmartString<wchar_t> WString;

WString FromUtf8(const char* text, int length = -1)
{
    if (text == nullptr)
        return WString(static_cast<const wchar_t*>(nullptr));
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    if (length == 0)
        return WString(L"");
    return String::ConvertToWide(text, length, "UTF-8");
}

void FinalizeStatement(sqlite_connection* pConnection)
{
    if (pConnection->statement != nullptr) {
        sqlite3_finalize(pConnection->statement);
        pConnection->statement = nullptr;
    }
}

constexpr std::size_t kKeptStatements = 16;

void FinalizeKeptStatements(sqlite_connection* pConnection)
{
    for (sqlite3_stmt* pStatement : pConnection->kept_statements)
        sqlite3_finalize(pStatement);
    pConnection->kept_statements.clear();
}

// A row write of the generator's kind: what a flush repeats.
bool IsRowWrite(sqlite3_stmt* pStatement)
{
    if (sqlite3_stmt_readonly(pStatement) != 0)
        return false;
    const char* pText = sqlite3_sql(pStatement);
    if (pText == nullptr)
        return false;
    while (*pText == ' ' || *pText == '\t' || *pText == '\r' || *pText == '\n')
        ++pText;
    for (const char* pVerb : {"INSERT ", "UPDATE ", "DELETE "}) {
        if (sqlite3_strnicmp(pText, pVerb, 7) == 0)
            return true;
    }
    return false;
}

// Lets go of the held statement: a row write is reset and kept for its text to come again,
// anything else is finalized. A statement of another kind (a schema change among them) also
// drops every kept one, so that no kept statement outlives the tables it was compiled for.
void ParkStatement(sqlite_connection* pConnection)
{
    sqlite3_stmt* pStatement = pConnection->statement;
    if (pStatement == nullptr)
        return;
    pConnection->statement = nullptr;
    if (!IsRowWrite(pStatement)) {
        if (sqlite3_stmt_readonly(pStatement) == 0)
            FinalizeKeptStatements(pConnection);
        sqlite3_finalize(pStatement);
        return;
    }
    sqlite3_reset(pStatement);
    sqlite3_clear_bindings(pStatement);
    std::vector<sqlite3_stmt*>& kept = pConnection->kept_statements;
    if (kept.size() >= kKeptStatements) {
        sqlite3_finalize(kept.front());
        kept.erase(kept.begin());
    }
    kept.push_back(pStatement);
}

// The length of the compiled statement's text when the text at pCursor starts with it, else 0.
// Only a text closed by its semicolon is taken: the same bytes then compile to the same
// statement whatever follows, while an open one ("SELECT 1") could go on ("SELECT 1 + 2;").
std::size_t ReusableLength(sqlite3_stmt* pStatement, const char* pCursor)
{
    if (pStatement == nullptr)
        return 0;
    const char* pText = sqlite3_sql(pStatement);
    if (pText == nullptr)
        return 0;
    const std::size_t length = std::strlen(pText);
    if (length == 0 || pText[length - 1] != ';')
        return 0;
    return std::strncmp(pCursor, pText, length) == 0 ? length : 0;
}

// Anything but a statement that only reads rows may change them or undo changes.
void NoteStatement(sqlite_connection* pConnection)
{
    sqlite3_stmt* pStatement = pConnection->statement;
    if (sqlite3_stmt_readonly(pStatement) == 0 || sqlite3_column_count(pStatement) == 0)
        ++pConnection->change_epoch;
}

// A rollback, explicit or forced by an error, brings back rows that reads may have missed.
void OnRollback(void* pData)
{
    ++static_cast<sqlite_connection*>(pData)->change_epoch;
}

Quenta::exception WithMessage(Quenta::exception e, const WString& message)
{
    e << Quenta::errinfo_message(message);
    return e;
}

// UTF-8 of the text into the scratch buffer: ASCII byte for byte, anything else through the
// general conversion.
const std::string& ToUtf8(const wchar_t* pText, int length, std::string& scratch)
{
    scratch.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        const wchar_t c = pText[i];
        if (c < 0 || c >= 0x80) {
            const String::CSmartString<char> utf8 = String::ConvertToNarrow(pText, length, "UTF-8");
            scratch.assign(utf8.c_str(), static_cast<std::size_t>(utf8.GetLength()));
            return scratch;
        }
        scratch[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return scratch;
}

// The value of a parameter: NULL for every kind of missing value, numbers as numbers, the rest as
// UTF-8 text.
int BindValue(sqlite3_stmt* pStatement, int index, const Quenta::Orm::stVariable& variable,
              std::string& scratch)
{
    const Quenta::CVariantValue& value = variable.value;
    const bool bAsText = (variable.nFlags & Quenta::Orm::stVariable::kFlagAlwaysEscaped) != 0;
    // The common kinds without writing their text first: the no-value markers are NULL.
    switch (value.index()) {
    case 0:
        return sqlite3_bind_null(pStatement, index);
    case 1:
        if (!bAsText)
            return sqlite3_bind_int(pStatement, index, std::get<bool>(value) ? 1 : 0);
        break;
    case 2:
        if (std::get<int>(value) == 0x7ffffffe)
            return sqlite3_bind_null(pStatement, index);
        if (!bAsText)
            return sqlite3_bind_int(pStatement, index, std::get<int>(value));
        break;
    case 3:
        if (std::get<long>(value) == 0x7ffffffe)
            return sqlite3_bind_null(pStatement, index);
        if (!bAsText)
            return sqlite3_bind_int64(pStatement, index,
                                      static_cast<sqlite3_int64>(std::get<long>(value)));
        break;
    case 5: {
        const WString& text = std::get<WString>(value);
        if (text.IsNull())
            return sqlite3_bind_null(pStatement, index);
        const std::string& utf8 = ToUtf8(text.c_str(), text.GetLength(), scratch);
        return sqlite3_bind_text(pStatement, index, utf8.data(), static_cast<int>(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    default:
        break;
    }
    bool bQuoted = false;
    const WString text = Quenta::Orm::Qql::QqlVariableMarks::GetValueText(value, &bQuoted);
    if (!bQuoted && text == L"(NULL)")
        return sqlite3_bind_null(pStatement, index);
    if (!bAsText && value.index() == 4)
        return sqlite3_bind_double(pStatement, index, std::get<double>(value));
    const std::string& utf8 = ToUtf8(text.c_str(), text.GetLength(), scratch);
    return sqlite3_bind_text(pStatement, index, utf8.data(), static_cast<int>(utf8.size()),
                             SQLITE_TRANSIENT);
}

unsigned int TypeCode(int sqliteType)
{
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return data_column_info::kTypeInteger;
    case SQLITE_FLOAT:
        return data_column_info::kTypeFloat;
    case SQLITE_TEXT:
        return data_column_info::kTypeText;
    case SQLITE_NULL:
        return data_column_info::kTypeNull;
    default:
        return data_column_info::kTypeOther;
    }
}

// Prepares and steps every statement of the UTF-8 text in order, binding the values from
// nextBound on; describe gives the text that failure messages show.
template <class Describe>
void RunText(sqlite_connection* pConnection, const char* pCursor,
             Quenta::Containers::IInsertable<int>* pInsertIds,
             const std::vector<const Quenta::Orm::stVariable*>* pBound, std::size_t& nextBound,
             const Describe& describe)
{
    for (;;) {
        const char* pRest = nullptr;
        std::size_t reused = ReusableLength(pConnection->statement, pCursor);
        if (reused == 0) {
            // Parked first: a schema change it made drops the kept statements before the search.
            ParkStatement(pConnection);
            std::vector<sqlite3_stmt*>& kept = pConnection->kept_statements;
            for (std::size_t i = kept.size(); i-- > 0;) {
                reused = ReusableLength(kept[i], pCursor);
                if (reused > 0) {
                    pConnection->statement = kept[i];
                    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        if (reused > 0) {
            // A batch repeats one statement text for many rows: compiled once, run again.
            sqlite3_reset(pConnection->statement);
            sqlite3_clear_bindings(pConnection->statement);
            pConnection->last_result_code = SQLITE_OK;
            pRest = pCursor + reused;
        } else {
            ParkStatement(pConnection);
            pConnection->last_result_code = sqlite3_prepare_v2(pConnection->database, pCursor, -1,
                                                               &pConnection->statement, &pRest);
        }
        const bool bDone = pRest == nullptr || *pRest == 0;
        if (pConnection->last_result_code != SQLITE_OK) {
            const int code = pConnection->last_result_code;
            Quenta::exception e = sqlite_driver::MakeException(pConnection);
            FinalizeStatement(pConnection);
            QN_THROW(WithMessage(
                e,
                String::FormatString(L"Sqlite prepare query failed (%d)\nQuery:\n%ts", code,
                                     describe().c_str())));
        }
        if (pConnection->statement != nullptr) {
            NoteStatement(pConnection);
            const int parameters = sqlite3_bind_parameter_count(pConnection->statement);
            for (int index = 1; index <= parameters; ++index) {
                if (pBound == nullptr || nextBound >= pBound->size() ||
                    BindValue(pConnection->statement, index, *(*pBound)[nextBound++],
                              pConnection->bind_scratch) !=
                        SQLITE_OK) {
                    Quenta::exception e = sqlite_driver::MakeException(pConnection);
                    FinalizeStatement(pConnection);
                    QN_THROW(WithMessage(
                        e, String::FormatString(L"Sqlite binding value %d failed\nQuery:\n%ts",
                                                index, describe().c_str())));
                }
            }
            pConnection->last_result_code = sqlite3_step(pConnection->statement);
            if (pInsertIds != nullptr)
                pInsertIds->Insert(
                    static_cast<int>(sqlite3_last_insert_rowid(pConnection->database)));
            const int code = pConnection->last_result_code;
            if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
                ++pConnection->change_epoch;
                Quenta::exception e = sqlite_driver::MakeException(pConnection);
                FinalizeStatement(pConnection);
                QN_THROW(WithMessage(
                    e, String::FormatString(L"Sqlite get data next row failed (%d)\nQuery:\n%ts",
                                            code, describe().c_str())));
            }
        }
        if (bDone)
            return;
        pCursor = pRest;
    }
}

// Rows in one statement, the most and the fewest: past 16 a longer statement saves little
// more and takes longer to compile, each size once for each table; below 4, the rows of a
// statement save less than its compiling costs in a small run.
constexpr int kMostRowsAtOnce = 16;
constexpr int kFewestRowsAtOnce = 4;

void FinalizeRowStatements(sqlite_connection* pConnection)
{
    for (auto& table : pConnection->row_tables) {
        for (auto& statement : table.second.statements)
            sqlite3_finalize(statement.second);
    }
    pConnection->row_tables.clear();
}

// The statement compiled, with the name bound to its first parameter where one is given; null
// when it does not compile or bind.
sqlite3_stmt* Compile(sqlite3* pDatabase, const char* sql, const std::string* pName = nullptr)
{
    sqlite3_stmt* pStatement = nullptr;
    if (sqlite3_prepare_v2(pDatabase, sql, -1, &pStatement, nullptr) != SQLITE_OK ||
        pStatement == nullptr ||
        (pName != nullptr &&
         sqlite3_bind_text(pStatement, 1, pName->c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK)) {
        sqlite3_finalize(pStatement);
        return nullptr;
    }
    return pStatement;
}

// The integer the statement's first column answers, or fallback.
long long ReadNumber(sqlite3* pDatabase, const char* sql, long long fallback)
{
    sqlite3_stmt* pRead = Compile(pDatabase, sql);
    long long value = fallback;
    if (pRead != nullptr && sqlite3_step(pRead) == SQLITE_ROW)
        value = sqlite3_column_int64(pRead, 0);
    sqlite3_finalize(pRead);
    return value;
}

// Whether a statement with the table bound to its parameter answers a row.
bool HasRow(sqlite3* pDatabase, const char* sql, const std::string& table)
{
    sqlite3_stmt* pRead = Compile(pDatabase, sql, &table);
    const bool bRow = pRead == nullptr || sqlite3_step(pRead) != SQLITE_DONE;
    sqlite3_finalize(pRead);
    return bRow;
}

bool ContainsWithoutCase(const std::string& text, const char* pPart)
{
    const std::size_t length = std::strlen(pPart);
    for (std::size_t at = 0; at + length <= text.size(); ++at) {
        if (sqlite3_strnicmp(text.c_str() + at, pPart, static_cast<int>(length)) == 0)
            return true;
    }
    return false;
}

// Several rows in one statement write what the rows' own statements would only where an omitted
// column reads as NULL (no column has a default, none is computed), the rows get the ids that
// follow the last one (a rowid table with an integer key, no conflict clause that skips or
// replaces rows, no trigger) and the name means this table (none of the temporary schema).
sqlite_row_table ReadRowTable(sqlite3* pDatabase, const std::string& name)
{
    sqlite_row_table table;
    sqlite3_stmt* pRead = Compile(pDatabase,
                                  "SELECT sql FROM main.sqlite_master WHERE type = 'table' "
                                  "AND name = ?1 COLLATE NOCASE;",
                                  &name);
    if (pRead == nullptr || sqlite3_step(pRead) != SQLITE_ROW) {
        sqlite3_finalize(pRead);
        return table;
    }
    const char* pSql = reinterpret_cast<const char*>(sqlite3_column_text(pRead, 0));
    const std::string sql = pSql != nullptr ? pSql : "";
    sqlite3_finalize(pRead);
    if (sql.empty() || ContainsWithoutCase(sql, "CONFLICT") ||
        ContainsWithoutCase(sql, "WITHOUT") || ContainsWithoutCase(sql, "GENERATED") ||
        HasRow(pDatabase,
               "SELECT 1 FROM sqlite_temp_master WHERE name = ?1 COLLATE NOCASE OR tbl_name = ?1 "
               "COLLATE NOCASE UNION ALL "
               "SELECT 1 FROM main.sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 "
               "COLLATE NOCASE;",
               name))
        return table;
    pRead = Compile(pDatabase,
                    "SELECT name, type, dflt_value IS NULL, pk, hidden "
                    "FROM pragma_table_xinfo(?1, 'main');",
                    &name);
    if (pRead == nullptr)
        return table;
    int keys = 0;
    bool bIntegerKey = false;
    bool bPlain = true;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(pRead)) == SQLITE_ROW) {
        const char* pName = reinterpret_cast<const char*>(sqlite3_column_text(pRead, 0));
        const char* pType = reinterpret_cast<const char*>(sqlite3_column_text(pRead, 1));
        const std::string column = pName != nullptr ? pName : "";
        if (column.empty() || column.find(']') != std::string::npos ||
            sqlite3_column_int(pRead, 2) == 0 || sqlite3_column_int(pRead, 4) != 0)
            bPlain = false;
        if (sqlite3_column_int(pRead, 3) != 0) {
            ++keys;
            bIntegerKey = pType != nullptr && sqlite3_stricmp(pType, "INTEGER") == 0;
        } else {
            table.columns.push_back(column);
        }
    }
    sqlite3_finalize(pRead);
    table.groupable =
        result == SQLITE_DONE && bPlain && keys == 1 && bIntegerKey && !table.columns.empty();
    if (!table.groupable)
        table.columns.clear();
    return table;
}

// The connection's knowledge of the tables, read again when either schema changed since;
// answers whether rows may go several to a statement at all. Not while foreign keys are
// enforced: a statement checks them once all its rows are in, so that a row could refer to one
// after it, which its own statement would have refused.
bool CheckRowTables(sqlite_connection* pConnection)
{
    sqlite3* pDatabase = pConnection->database;
    if (ReadNumber(pDatabase, "PRAGMA foreign_keys;", 1) != 0)
        return false;
    const long long schema = ReadNumber(pDatabase, "PRAGMA main.schema_version;", -2);
    const long long temporary = ReadNumber(pDatabase, "PRAGMA temp.schema_version;", -2);
    if (schema == -2 || temporary == -2)
        return false;
    if (schema != pConnection->row_tables_schema ||
        temporary != pConnection->row_tables_temp_schema) {
        FinalizeRowStatements(pConnection);
        pConnection->row_tables_schema = schema;
        pConnection->row_tables_temp_schema = temporary;
        // Counted for the whole process: a connection opened again starts a record of its own,
        // while the texts it converted keep the places they found on the database before.
        static std::atomic<unsigned long long> s_generations{0};
        pConnection->row_tables_generation = ++s_generations;
    }
    return true;
}

// The table the insert writes, when its rows may go several to a statement, with the places of
// the insert's columns among the table's.
sqlite_row_table* RowTableOf(sqlite_connection* pConnection, const sqlite_insert_shape& shape)
{
    auto found = pConnection->row_tables.find(shape.table);
    if (found == pConnection->row_tables.end()) {
        found = pConnection->row_tables
                    .emplace(shape.table, ReadRowTable(pConnection->database, shape.table))
                    .first;
    }
    sqlite_row_table& table = found->second;
    if (!table.groupable)
        return nullptr;
    if (shape.places_generation != pConnection->row_tables_generation) {
        shape.places.clear();
        for (const std::string& column : shape.columns) {
            int place = -1;
            for (std::size_t i = 0; i < table.columns.size() && place < 0; ++i) {
                if (sqlite3_stricmp(column.c_str(), table.columns[i].c_str()) == 0)
                    place = static_cast<int>(i);
            }
            // Twice the same column, or one the table lacks or its key: one row at a time.
            if (place < 0 ||
                std::find(shape.places.begin(), shape.places.end(), place) != shape.places.end()) {
                shape.places.clear();
                break;
            }
            shape.places.push_back(place);
        }
        shape.places_generation = pConnection->row_tables_generation;
    }
    return shape.places.size() == shape.columns.size() && !shape.columns.empty() ? &table : nullptr;
}

// The table's statement for so many rows, compiled the first time; null when it does not compile.
sqlite3_stmt* RowsStatement(sqlite3* pDatabase, const std::string& name, sqlite_row_table& table,
                            int rows)
{
    for (const auto& statement : table.statements) {
        if (statement.first == rows)
            return statement.second;
    }
    std::string sql = "INSERT INTO [" + name + "](";
    std::string row = "(";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        sql += (i == 0 ? "[" : ",[") + table.columns[i] + "]";
        row += i == 0 ? "?" : ",?";
    }
    row += ")";
    sql += ") VALUES ";
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            sql += ",";
        sql += row;
    }
    sql += ";";
    sqlite3_stmt* pStatement = Compile(pDatabase, sql.c_str());
    if (pStatement == nullptr)
        return nullptr;
    table.statements.emplace_back(rows, pStatement);
    return pStatement;
}

// Writes the rows of texts [first, first + rows) with one statement, taking their bound values
// from nextBound on; false, with nothing written and nextBound where it was, when the statement
// does not compile, a value does not bind or the step fails.
bool RunRows(sqlite_connection* pConnection, const std::vector<sqlite_text>& texts,
             std::size_t first, int rows, sqlite_row_table& table,
             Quenta::Containers::IInsertable<int>* pInsertIds,
             const std::vector<const Quenta::Orm::stVariable*>& bound, std::size_t& nextBound,
             const std::function<String::CSmartString<wchar_t>()>& describe)
{
    sqlite3_stmt* pStatement =
        RowsStatement(pConnection->database, texts[first].insert->table, table, rows);
    if (pStatement == nullptr)
        return false;
    const int width = static_cast<int>(table.columns.size());
    std::size_t at = nextBound;
    bool bBound = true;
    for (int r = 0; r < rows && bBound; ++r) {
        const sqlite_insert_shape& shape = *texts[first + std::size_t(r)].insert;
        for (std::size_t c = 0; c < shape.places.size() && bBound; ++c) {
            bBound = at < bound.size() &&
                     BindValue(pStatement, r * width + shape.places[c] + 1, *bound[at++],
                               pConnection->bind_scratch) == SQLITE_OK;
        }
    }
    // What the held statement answered is no longer this batch's last.
    ParkStatement(pConnection);
    ++pConnection->change_epoch;
    sqlite3* pDatabase = pConnection->database;
    const bool bInTransaction = sqlite3_get_autocommit(pDatabase) == 0;
    const int code = bBound ? sqlite3_step(pStatement) : SQLITE_MISUSE;
    // A failure that rolled the whole transaction back (a full disk, no memory) ends the batch
    // here, as it would have ended a row's own statement: rows sent after it would be written
    // outside the transaction.
    if (code != SQLITE_DONE && bInTransaction && sqlite3_get_autocommit(pDatabase) != 0) {
        Quenta::exception e = sqlite_driver::MakeException(pConnection);
        sqlite3_reset(pStatement);
        sqlite3_clear_bindings(pStatement);
        QN_THROW(WithMessage(
            e, String::FormatString(L"Sqlite get data next row failed (%d)\nQuery:\n%ts", code,
                                    describe().c_str())));
    }
    const int changed = sqlite3_changes(pDatabase);
    const sqlite3_int64 last = sqlite3_last_insert_rowid(pDatabase);
    sqlite3_reset(pStatement);
    sqlite3_clear_bindings(pStatement);
    if (code != SQLITE_DONE)
        return false;
    if (changed != rows) {
        QN_THROW(
            WithMessage(sqlite_driver::MakeException(pConnection),
                        String::FormatString(L"Sqlite insert of %d rows wrote %d", rows, changed)));
    }
    if (pInsertIds != nullptr) {
        for (int r = rows - 1; r >= 0; --r)
            pInsertIds->Insert(static_cast<int>(last - r));
    }
    pConnection->last_result_code = SQLITE_DONE;
    nextBound = at;
    return true;
}

// How many of the texts from first on insert into the table of the first one, its rows able to
// go several at a time; 0 when the first cannot.
std::size_t RowsRun(sqlite_connection* pConnection, const std::vector<sqlite_text>& texts,
                    std::size_t first, sqlite_row_table*& pTable)
{
    const sqlite_insert_shape* pFirst = texts[first].insert;
    pTable = pFirst != nullptr ? RowTableOf(pConnection, *pFirst) : nullptr;
    if (pTable == nullptr)
        return 0;
    std::size_t end = first + 1;
    while (end < texts.size() && texts[end].insert != nullptr &&
           texts[end].insert->table == pFirst->table &&
           RowTableOf(pConnection, *texts[end].insert) == pTable)
        ++end;
    return end - first;
}

} // namespace

Quenta::exception sqlite_driver::MakeException(const sqlite_connection* pConnection)
{
    Quenta::exception e(true);
    sqlite3* pDatabase = pConnection != nullptr ? pConnection->database : nullptr;
    e << Quenta::errinfo_message_header(
             FromUtf8(pDatabase != nullptr ? sqlite3_errmsg(pDatabase) : "out of memory"))
      << Quenta::errinfo_err_number(pDatabase != nullptr ? sqlite3_errcode(pDatabase)
                                                         : SQLITE_NOMEM);
    Quenta::AddExceptionTrace(e, L"SQLite - %ts",
                              pConnection != nullptr ? pConnection->file_name.c_str() : L"(NULL)");
    return e;
}

bool sqlite_driver::Connect(sqlite_connection* pConnection)
{
    if (pConnection == nullptr)
        return false;
    // SQLite's memory statistics take a global mutex on every allocation and free it makes, and
    // nothing here reads them. Set before the library is first used; later it is refused.
    static const int s_memoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)s_memoryStatistics;
    // The file's bytes on disk: a name read from a folder that is no UTF-8 opens that very file.
    const std::string name = Quenta::PathEncoding::ToUtf8(
        pConnection->file_name.c_str(), static_cast<std::size_t>(pConnection->file_name.GetLength()));
    const int result =
        sqlite3_open_v2(name.c_str(), &pConnection->database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (result != SQLITE_OK) {
        QN_THROW(WithMessage(MakeException(pConnection),
                             String::FormatString(L"Sqlite connection failed (%d)", result)));
    }
    sqlite3_busy_timeout(pConnection->database, pConnection->busy_timeout);
    sqlite3_rollback_hook(pConnection->database, &OnRollback, pConnection);
    pConnection->empty_tables.clear();
    ++pConnection->change_epoch;
    return true;
}

bool sqlite_driver::SendQuery(sqlite_connection* pConnection, const wchar_t* sql,
                              Quenta::Containers::IInsertable<int>* pInsertIds,
                              const std::vector<const Quenta::Orm::stVariable*>* pBound)
{
    if (pConnection == nullptr || pConnection->database == nullptr)
        return false;
    const std::string& utf8 =
        ToUtf8(sql, static_cast<int>(std::wcslen(sql)), pConnection->text_scratch);
    std::size_t nextBound = 0;
    RunText(pConnection, utf8.c_str(), pInsertIds, pBound, nextBound,
            [sql] { return WString(sql); });
    return true;
}

bool sqlite_driver::SendTexts(sqlite_connection* pConnection, const std::vector<sqlite_text>& texts,
                              const char* pTail, Quenta::Containers::IInsertable<int>* pInsertIds,
                              const std::vector<const Quenta::Orm::stVariable*>& bound,
                              const std::function<String::CSmartString<wchar_t>()>& describe)
{
    if (pConnection == nullptr || pConnection->database == nullptr)
        return false;
    std::size_t nextBound = 0;
    // Asked once a batch, when two inserts follow each other.
    int grouping = -1;
    const int limit = sqlite3_limit(pConnection->database, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    for (std::size_t i = 0; i < texts.size();) {
        std::size_t run = 0;
        sqlite_row_table* pTable = nullptr;
        if (texts[i].insert != nullptr && i + 1 < texts.size() && texts[i + 1].insert != nullptr) {
            if (grouping < 0)
                grouping = CheckRowTables(pConnection) ? 1 : 0;
            if (grouping == 1)
                run = RowsRun(pConnection, texts, i, pTable);
        }
        // The most rows a statement, or the fewest, as long as that many are left and their
        // parameters fit; the last few rows run their own texts.
        const std::size_t end = i + run;
        while (i < end) {
            const int width = static_cast<int>(pTable->columns.size());
            int rows = 0;
            for (const int size : {kMostRowsAtOnce, kFewestRowsAtOnce}) {
                if (rows == 0 && std::size_t(size) <= end - i && size * width <= limit)
                    rows = size;
            }
            if (rows == 0)
                break;
            if (RunRows(pConnection, texts, i, rows, *pTable, pInsertIds, bound, nextBound,
                        describe)) {
                i += std::size_t(rows);
                continue;
            }
            // Refused: row by row, the rows before the failing one are written and it fails as
            // its own text does.
            for (const std::size_t last = i + std::size_t(rows); i < last; ++i)
                RunText(pConnection, texts[i].text, pInsertIds, &bound, nextBound, describe);
        }
        for (const std::size_t last = run > 0 ? end : i + 1; i < last; ++i) {
            // Any other statement may have changed the schema: asked again before more rows.
            if (texts[i].insert == nullptr)
                grouping = -1;
            RunText(pConnection, texts[i].text, pInsertIds, &bound, nextBound, describe);
        }
    }
    if (pTail != nullptr && *pTail != 0)
        RunText(pConnection, pTail, pInsertIds, &bound, nextBound, describe);
    return true;
}

bool sqlite_driver::ReadInsertShape(const std::string& text, sqlite_insert_shape& shape)
{
    const char* p = text.c_str();
    auto blanks = [&p] {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
    };
    auto word = [&p, &blanks](const char* pWord) {
        blanks();
        const std::size_t length = std::strlen(pWord);
        if (sqlite3_strnicmp(p, pWord, static_cast<int>(length)) != 0)
            return false;
        p += length;
        return true;
    };
    // A name in brackets, as the generator writes every name: a plain one could be a word of
    // the language, which the texts would fail on and a statement of rows would not.
    auto name = [&p, &blanks](std::string& out) {
        blanks();
        if (*p != '[')
            return false;
        const char* pStart = ++p;
        while (*p != 0 && *p != ']')
            ++p;
        if (*p != ']' || p == pStart)
            return false;
        out.assign(pStart, p);
        ++p;
        return true;
    };
    shape.table.clear();
    shape.columns.clear();
    shape.places.clear();
    shape.places_generation = 0;
    if (!word("INSERT") || (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') || !word("INTO") ||
        !name(shape.table) || !word("("))
        return false;
    for (;;) {
        std::string column;
        if (!name(column))
            return false;
        shape.columns.push_back(column);
        if (word(")"))
            break;
        if (!word(","))
            return false;
    }
    if (!word("VALUES") || !word("("))
        return false;
    for (std::size_t i = 0; i < shape.columns.size(); ++i) {
        if ((i > 0 && !word(",")) || !word("?"))
            return false;
    }
    if (!word(")") || !word(";"))
        return false;
    blanks();
    return *p == 0;
}

data_header* sqlite_driver::RetrieveDataHeader(sqlite_connection* pConnection)
{
    if (pConnection == nullptr || pConnection->statement == nullptr)
        return nullptr;
    sqlite3_stmt* pStatement = pConnection->statement;
    const int count = sqlite3_column_count(pStatement);
    const bool bHasRow = pConnection->last_result_code == SQLITE_ROW;
    auto* pHeader = new data_header;
    pHeader->SetColumnCount(static_cast<unsigned int>(count));
    for (int column = 0; column < count; ++column) {
        const unsigned int type = bHasRow ? TypeCode(sqlite3_column_type(pStatement, column))
                                          : data_column_info::kTypeNull;
        pHeader->SetColumn(static_cast<unsigned int>(column),
                           FromUtf8(sqlite3_column_name(pStatement, column)), type, 0);
    }
    return pHeader;
}

bool sqlite_driver::RetrieveNextRow(sqlite_connection* pConnection, data_rows* pRows)
{
    if (pRows->all_rows_fetched || pConnection->statement == nullptr ||
        pConnection->last_result_code == SQLITE_DONE) {
        pRows->all_rows_fetched = true;
        return true;
    }
    sqlite3_stmt* pStatement = pConnection->statement;
    const wchar_t** pRow = pRows->NewRow();
    pRows->AddRow(pRow);
    for (unsigned int column = 0; column < pRows->column_count; ++column) {
        const int index = static_cast<int>(column);
        if (sqlite3_column_type(pStatement, index) == SQLITE_NULL)
            continue;
        const char* pText = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, index));
        const int bytes = sqlite3_column_bytes(pStatement, index);
        if (pText == nullptr)
            pText = "";
        // Most cells are ASCII: widened byte for byte without a conversion.
        std::wstring& wide = pConnection->cell_scratch;
        wide.resize(static_cast<std::size_t>(bytes));
        int length = 0;
        while (length < bytes && static_cast<unsigned char>(pText[length]) < 0x80) {
            wide[static_cast<std::size_t>(length)] = static_cast<wchar_t>(pText[length]);
            ++length;
        }
        if (length == bytes) {
            pRow[column] = data_rows::NewCell(wide.c_str(), static_cast<unsigned int>(length));
            continue;
        }
        const WString converted = FromUtf8(pText, bytes);
        pRow[column] = data_rows::NewCell(converted.c_str(),
                                          static_cast<unsigned int>(converted.GetLength()));
    }
    pConnection->last_result_code = sqlite3_step(pStatement);
    if (pConnection->last_result_code == SQLITE_ROW)
        return true;
    pRows->all_rows_fetched = true;
    if (pConnection->last_result_code == SQLITE_DONE) {
        FinalizeStatement(pConnection);
        return true;
    }
    ++pConnection->change_epoch;
    const int code = pConnection->last_result_code;
    Quenta::exception e = MakeException(pConnection);
    FinalizeStatement(pConnection);
    QN_THROW(WithMessage(e, String::FormatString(L"Sqlite retrieve next row failed (%d)", code)));
}

bool sqlite_driver::RetrieveRows(sqlite_connection* pConnection, data_rows* pRows)
{
    while (!pRows->all_rows_fetched)
        RetrieveNextRow(pConnection, pRows);
    return true;
}

bool sqlite_driver::Disconnect(sqlite_connection* pConnection)
{
    if (pConnection == nullptr)
        return false;
    FinalizeStatement(pConnection);
    FinalizeKeptStatements(pConnection);
    FinalizeRowStatements(pConnection);
    pConnection->row_tables_schema = -1;
    if (pConnection->database != nullptr) {
        sqlite3_close(pConnection->database);
        pConnection->database = nullptr;
    }
    pConnection->empty_tables.clear();
    ++pConnection->change_epoch;
    return true;
}

bool sqlite_driver::IsTableKnownEmpty(sqlite_connection* pConnection, const std::string& table)
{
    if (pConnection == nullptr || pConnection->database == nullptr || table.empty())
        return false;
    sqlite3* pDatabase = pConnection->database;
    const char* pFile = sqlite3_db_filename(pDatabase, "main");
    if (pFile != nullptr && *pFile != 0)
        return false;
    unsigned int version = 0;
    if (sqlite3_file_control(pDatabase, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return false;
    if (pConnection->empty_tables_epoch != pConnection->change_epoch ||
        pConnection->empty_tables_data_version != version) {
        pConnection->empty_tables.clear();
        pConnection->empty_tables_epoch = pConnection->change_epoch;
        pConnection->empty_tables_data_version = version;
    }
    if (pConnection->empty_tables.count(table) != 0)
        return true;
    std::string sql = "SELECT 1 FROM \"";
    for (const char c : table) {
        if (c == '"')
            sql += '"';
        sql += c;
    }
    sql += "\" LIMIT 1;";
    // A statement of its own: the held one keeps its result.
    sqlite3_stmt* pProbe = Compile(pDatabase, sql.c_str());
    if (pProbe == nullptr)
        return false;
    const int result = sqlite3_step(pProbe);
    sqlite3_finalize(pProbe);
    if (result == SQLITE_DONE) {
        pConnection->empty_tables.insert(table);
        return true;
    }
    if (result != SQLITE_ROW)
        ++pConnection->change_epoch;
    return false;
}

} // namespace Drivers
} // namespace Database
} // namespace Quenta
