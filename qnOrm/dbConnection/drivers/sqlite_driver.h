#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iinsertable.h>

#include <functional>
#include <string>
#include <vector>

namespace Quenta {
namespace Database {
namespace Drivers {

class data_header;
class data_rows;

// A plain insert of the generator's kind, "INSERT INTO [T]([a],[b]) VALUES (?,?);", read
// apart: rows of one table that follow each other are written by one statement.
struct sqlite_insert_shape {
    std::string table;
    std::vector<std::string> columns;
    // Where each column lies among the table's columns, as the generation of the connection's
    // tables below had them.
    mutable std::vector<int> places;
    mutable unsigned long long places_generation = 0;
};

// A text to send, and its insert read apart when it is one.
struct sqlite_text {
    const char* text = nullptr;
    const sqlite_insert_shape* insert = nullptr;
};
struct sqlite_connection;

// The SQLite calls of the SQLite connection, on the record of one connection.
class sqlite_driver
{
public:
    // Opens the database (URI names allowed); fails with "Sqlite connection failed (%d)".
    static bool Connect(sqlite_connection* pConnection);
    // Prepares and steps every statement of the text once, in order; the last one stays held.
    // With bound values, each statement takes the values of its parameters "?" in order.
    static bool SendQuery(sqlite_connection* pConnection, const wchar_t* sql,
                          Quenta::Containers::IInsertable<int>* pInsertIds,
                          const std::vector<const Quenta::Orm::stVariable*>* pBound = nullptr);
    // The UTF-8 texts one after another and then the tail, as SendQuery sends them joined, the
    // bound values taken in order across all of them; failure messages show the text describe
    // gives. Inserts into one table that follow each other are written 16 or 4 rows a
    // statement where the table reads an omitted column as NULL: the same rows and ids, and a
    // statement that fails is run again row by row, so that the rows before the failing one
    // and the failure are those of the texts.
    static bool SendTexts(sqlite_connection* pConnection, const std::vector<sqlite_text>& texts,
                          const char* pTail, Quenta::Containers::IInsertable<int>* pInsertIds,
                          const std::vector<const Quenta::Orm::stVariable*>& bound,
                          const std::function<String::CSmartString<wchar_t>()>& describe);
    // Copies the current row and steps; sets all_rows_fetched at the end.
    static bool RetrieveNextRow(sqlite_connection* pConnection, data_rows* pRows);
    static bool RetrieveRows(sqlite_connection* pConnection, data_rows* pRows);
    // Null when no statement is held.
    static data_header* RetrieveDataHeader(sqlite_connection* pConnection);
    static bool Disconnect(sqlite_connection* pConnection);
    // True only when the table surely has no rows: an in-memory database (no other process can
    // write it) whose table was read empty with no change since, on this connection or by a
    // commit of another. Anything else, a failed read included, answers false.
    static bool IsTableKnownEmpty(sqlite_connection* pConnection, const std::string& table);
    // Whether the UTF-8 text is one insert of the generator's kind, and its table and columns.
    static bool ReadInsertShape(const std::string& text, sqlite_insert_shape& shape);
    // SQLite's current error on the record's database: its text as the title, its code.
    static Quenta::exception MakeException(const sqlite_connection* pConnection);
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
