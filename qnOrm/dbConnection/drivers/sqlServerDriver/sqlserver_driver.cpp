/*
 * Runs SQL texts on a connection record through its ISqlServerClient and turns the results into
 * headers, rows, new keys or exceptions. The calls build on each other: Connect, OpenSession,
 * SendQuery, then the reading methods. They share the record's command: executed says that further
 * results may follow, rowset that rows of the current result can be fetched. TakeNextResult moves
 * from result to result and FetchRow from row to row, and both clear these flags before they
 * report a failure.
 */
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_driver.h>

#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_client_factory.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_connection.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclient.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

bool IsNullOrEmpty(const WString& text)
{
    return text.IsNull() || text.IsEmpty();
}

// MakeException reads the error records from the client, so the client must still be held, and
// must not have been called again, when this runs.
[[noreturn]] void ThrowFailure(const sqlserver_connection* pConnection, const WString& message)
{
    Quenta::exception e = sqlserver_driver::MakeException(pConnection);
    e << Quenta::errinfo_message(message);
    QN_THROW(e);
}

WString ErrorText(const sqlserver_connection* pConnection, std::uint32_t code)
{
    return sqlserver_driver::GetErrorText(code, pConnection->dataSource.get());
}

// Both flags go down before the throw, so a caller that catches the exception and reads on finds
// no rowset and no further results. The text stays, since the message quotes it.
[[noreturn]] void ThrowCommandFailure(sqlserver_connection* pConnection, std::uint32_t code)
{
    pConnection->command.executed = false;
    pConnection->command.rowset = false;
    ThrowFailure(pConnection,
                 String::FormatString(L"SQLServer - can't open sql command [%ts/%ts]. Failed "
                                      L"(%ts)\n%ts",
                                      pConnection->server.c_str(), pConnection->database.c_str(),
                                      ErrorText(pConnection, code).c_str(),
                                      pConnection->command.text.c_str()));
}

// Leaves executed alone: the results after this rowset can still be taken.
void CloseRowset(sqlserver_connection* pConnection)
{
    pConnection->command.rowset = false;
    pConnection->command.columns.clear();
}

// Also works on a record without a client, which lets Disconnect run on one that never connected.
void CloseCommand(sqlserver_connection* pConnection)
{
    if (pConnection->dataSource)
        pConnection->dataSource->CloseCommand();
    CloseRowset(pConnection);
    pConnection->command.executed = false;
    pConnection->command.text = WString(L"");
}

// Takes the next result of the text: a rowset becomes current with its columns bound. A failing
// statement is reported, never passed over as the end of the results.
void TakeNextResult(sqlserver_connection* pConnection)
{
    CloseRowset(pConnection);
    if (!pConnection->command.executed || !pConnection->dataSource)
        return;
    const sqlserver_result result = pConnection->dataSource->NextResult();
    switch (result.kind) {
    case sqlserver_result::kRowset:
        pConnection->command.columns = pConnection->dataSource->GetColumns();
        pConnection->command.rowset = true;
        break;
    // Only executed stays set here, which tells MoveToRowset to go on to the next result.
    case sqlserver_result::kRowCount:
        break;
    case sqlserver_result::kNoMoreResults:
        pConnection->command.executed = false;
        break;
    case sqlserver_result::kError:
        // An error result whose code was left at its default kOk is reported as kFail, so the
        // message never describes a failure with the text for success.
        ThrowCommandFailure(pConnection, result.code != sqlserver_codes::kOk
                                             ? result.code
                                             : sqlserver_codes::kFail);
    }
}

// The next row of the current rowset into row; false at its end. A failed fetch is reported, so
// that a broken read never looks like a complete one.
bool FetchRow(sqlserver_connection* pConnection, sqlserver_row& row)
{
    if (!pConnection->command.rowset || !pConnection->dataSource)
        return false;
    // A client may append its cells, as the FreeTDS one does; without this a reused row would keep
    // the cells of the row before.
    row.clear();
    const std::uint32_t code = pConnection->dataSource->FetchRow(row);
    if (code == sqlserver_codes::kOk)
        return true;
    if (code == sqlserver_codes::kEndOfRowset)
        return false;
    const WString text = pConnection->command.text;
    // A failed fetch gives up the rest of the text as well. Only the record is changed here, not
    // the client: its CloseCommand could drop the error records that the message below still
    // needs.
    pConnection->command.executed = false;
    CloseRowset(pConnection);
    ThrowFailure(pConnection,
                 String::FormatString(
                     L"SQLServer - can't read rows of sql command [%ts/%ts]. Failed (%ts)\n%ts",
                     pConnection->server.c_str(), pConnection->database.c_str(),
                     ErrorText(pConnection, code).c_str(), text.c_str()));
}

void AppendRow(const sqlserver_row& row, data_rows* pRows)
{
    const wchar_t** pRow = pRows->NewRow();
    // The row is handed over before its cells are made. If NewCell throws, pRows already owns the
    // row, and the cells not yet filled are null, which FreeRow skips.
    pRows->AddRow(pRow);
    // The shorter side decides: two cells for three columns leave the third one null. An empty
    // text still gets a cell of its own and so stays distinct from SQL NULL.
    for (unsigned int column = 0; column < pRows->column_count && column < row.size(); ++column) {
        const std::optional<std::wstring>& cell = row[column];
        if (cell)
            pRow[column] =
                data_rows::NewCell(cell->c_str(), static_cast<unsigned int>(cell->size()));
    }
}

// The text of a key as a 32-bit number; anything else is no key.
int ReadId(const std::wstring& text)
{
    const wchar_t* pBegin = text.c_str();
    wchar_t* pEnd = nullptr;
    // wcstol sets errno only on overflow and does not reset it, so an older ERANGE would spoil a
    // good number.
    errno = 0;
    const long value = std::wcstol(pBegin, &pEnd, 10);
    // Where long has 64 bits, 3000000000 is read without ERANGE but does not fit an int, hence the
    // separate limits. Without any digit pEnd stays at pBegin.
    if (pEnd == pBegin || errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return sqlserver_driver::kNoId;
    // Blanks around the number are accepted, anything else is not: " 42 " gives 42, while "42.0"
    // stops at the point and gives kNoId.
    while (*pEnd != L'\0' && std::iswspace(static_cast<wint_t>(*pEnd)))
        ++pEnd;
    return *pEnd == L'\0' ? static_cast<int>(value) : sqlserver_driver::kNoId;
}

// The "NewID" of the next row of the current rowset.
int ReadNewIdOfNextRow(sqlserver_connection* pConnection)
{
    sqlserver_row row;
    if (!FetchRow(pConnection, row))
        return sqlserver_driver::kNoId;
    const std::vector<sqlserver_column>& columns = pConnection->command.columns;
    // The first column named "NewID" decides, even if its cell is null or empty; a later column of
    // that name is not looked at.
    for (std::size_t column = 0; column < columns.size() && column < row.size(); ++column) {
        if (String::CompareW(columns[column].name.c_str(), L"NewID", 0) != 0)
            continue;
        const std::optional<std::wstring>& cell = row[column];
        return cell && !cell->empty() ? ReadId(*cell) : sqlserver_driver::kNoId;
    }
    return sqlserver_driver::kNoId;
}

} // namespace

// Runs while the members still exist, so the client can close its command and session before it is
// destroyed.
sqlserver_connection::~sqlserver_connection()
{
    sqlserver_driver::Disconnect(this);
}

// A null record, or one without a client, gives an exception with an empty title.
Quenta::exception sqlserver_driver::MakeException(const sqlserver_connection* pConnection)
{
    Quenta::exception e(true);
    WString title(L"");
    if (pConnection != nullptr && pConnection->dataSource) {
        for (const WString& record : pConnection->dataSource->GetErrorRecords()) {
            title.Append(record);
            title.Append(L"\n");
        }
    }
    e << Quenta::errinfo_message_header(title) << Quenta::errinfo_err_number(0);
    return e;
}

WString sqlserver_driver::GetErrorText(std::uint32_t code, const ISqlServerClient* pClient)
{
    if (pClient != nullptr) {
        const WString text = pClient->GetErrorText(code);
        if (!IsNullOrEmpty(text))
            return text;
    }
    // The number is the distance from 0x80040200: 0x80040E14 gives "IDispatch error #3092". kFail,
    // 0x80004005, lies below the range and gives "Unknown error 0x80004005".
    if (code >= 0x80040201u && code <= 0x8004FFFFu)
        return String::FormatString(L"IDispatch error #%d", static_cast<int>(code - 0x80040200u));
    return String::FormatString(L"Unknown error 0x%08X", static_cast<unsigned int>(code));
}

sqlserver_login_properties
sqlserver_driver::MakeLoginProperties(const sqlserver_connection* pConnection)
{
    sqlserver_login_properties login;
    login.data_source = pConnection->server;
    if (!IsNullOrEmpty(pConnection->database))
        login.catalog = pConnection->database;
    // Integrated login is chosen only when both user and password are empty. If just one of them
    // is set, both are passed on, the other one empty.
    if (IsNullOrEmpty(pConnection->user) && pConnection->password.IsEmpty()) {
        login.integrated_security = WString(L"SSPI");
    } else {
        login.user_id = pConnection->user;
        login.password = pConnection->password;
    }
    return login;
}

bool sqlserver_driver::Connect(sqlserver_connection* pConnection)
{
    if (pConnection == nullptr)
        return false;
    // A data source held from before goes first.
    Disconnect(pConnection);
    pConnection->dataSource = sqlserver_client_factory::CreateClient();
    std::uint32_t code = sqlserver_codes::kFail;
    {
        // login ends with this block, so what it holds of the password is gone before the failure
        // is put into words.
        const sqlserver_login_properties login = MakeLoginProperties(pConnection);
        code = pConnection->dataSource->Open(login);
    }
    if (code == sqlserver_codes::kOk)
        return true;
    // The exception is complete before the client is released, because both the title and the
    // error text come from it. The reset then leaves the record as not connected.
    Quenta::exception e = MakeException(pConnection);
    e << Quenta::errinfo_message(String::FormatString(
        L"SQLServer - can't open datasource [%ts/%ts]. Failed (%ts)", pConnection->server.c_str(),
        pConnection->database.c_str(), ErrorText(pConnection, code).c_str()));
    pConnection->dataSource.reset();
    QN_THROW(e);
}

bool sqlserver_driver::OpenSession(sqlserver_connection* pConnection)
{
    if (pConnection == nullptr)
        return false;
    // Without a client the code is kFail and the failure takes the same path; GetErrorText accepts
    // the null client and uses its own wording.
    const std::uint32_t code =
        pConnection->dataSource ? pConnection->dataSource->OpenSession() : sqlserver_codes::kFail;
    if (code != sqlserver_codes::kOk) {
        ThrowFailure(pConnection,
                     String::FormatString(
                         L"SQLServer - can't open session on datasource [%ts/%ts]. Failed (%ts)",
                         pConnection->server.c_str(), pConnection->database.c_str(),
                         ErrorText(pConnection, code).c_str()));
    }
    pConnection->session = true;
    return true;
}

// False means only that there is no open session to run on; a failing statement throws. Results of
// the previous text that were not read are lost.
bool sqlserver_driver::SendQuery(sqlserver_connection* pConnection, const wchar_t* sql,
                                 const wchar_t* displayText)
{
    if (pConnection == nullptr || !pConnection->dataSource || !pConnection->session)
        return false;
    CloseCommand(pConnection);
    // Set after CloseCommand, which empties the text, and before Execute, whose failure already
    // quotes it.
    pConnection->command.text = WString(displayText != nullptr ? displayText : sql);
    const std::uint32_t code = pConnection->dataSource->Execute(sql);
    if (code != sqlserver_codes::kOk)
        ThrowCommandFailure(pConnection, code);
    // Must be set before the first result is taken, since TakeNextResult does nothing without it.
    pConnection->command.executed = true;
    TakeNextResult(pConnection);
    // Statements without rows are passed over now, so that a later one that fails is reported
    // by this call.
    MoveToRowset(pConnection);
    return true;
}

void sqlserver_driver::MoveToRowset(sqlserver_connection* pConnection)
{
    if (pConnection == nullptr)
        return;
    // Does nothing when a rowset is already current, so the reading methods can call it freely.
    // For an INSERT followed by a SELECT it passes the row count and stops at the rows. The loop
    // relies on executed being set only while a client is held: TakeNextResult returns without
    // clearing it when there is none.
    while (!pConnection->command.rowset && pConnection->command.executed)
        TakeNextResult(pConnection);
}

// The code describes the column only: cells arrive as text whatever it says. Numbers without a
// case of their own, such as kBytes and kTimestamp, become kTypeOther.
unsigned int sqlserver_driver::GetTypeCode(std::uint16_t type)
{
    switch (type) {
    case sqlserver_types::kNull:
        return data_column_info::kTypeNull;
    case sqlserver_types::kI2:
    case sqlserver_types::kI4:
    case sqlserver_types::kBool:
    case sqlserver_types::kUi1:
    case sqlserver_types::kI8:
    case sqlserver_types::kNumeric:
        return data_column_info::kTypeInteger;
    case sqlserver_types::kR8:
        return data_column_info::kTypeFloat;
    case sqlserver_types::kCy:
    case sqlserver_types::kStr:
    case sqlserver_types::kWstr:
        return data_column_info::kTypeText;
    default:
        return data_column_info::kTypeOther;
    }
}

// The header is allocated here and belongs to the caller; it is null only for a null connection.
// Moving to the rowset can throw the failure of a later statement.
data_header* sqlserver_driver::RetrieveDataHeader(sqlserver_connection* pConnection)
{
    if (pConnection == nullptr)
        return nullptr;
    MoveToRowset(pConnection);
    const std::vector<sqlserver_column>& columns = pConnection->command.columns;
    auto* pHeader = new data_header;
    pHeader->SetColumnCount(static_cast<unsigned int>(columns.size()));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        pHeader->SetColumn(static_cast<unsigned int>(i), columns[i].name,
                           GetTypeCode(columns[i].type), columns[i].size);
    }
    return pHeader;
}

// The result is true in every case, so the end shows only in all_rows_fetched. Once that is set,
// pRows takes no further rows, even when another rowset has become current.
bool sqlserver_driver::RetrieveNextRow(sqlserver_connection* pConnection, data_rows* pRows)
{
    if (pRows->all_rows_fetched)
        return true;
    sqlserver_row row;
    if (pConnection == nullptr || !FetchRow(pConnection, row)) {
        pRows->all_rows_fetched = true;
        return true;
    }
    AppendRow(row, pRows);
    return true;
}

bool sqlserver_driver::RetrieveRows(sqlserver_connection* pConnection, data_rows* pRows)
{
    // Each turn adds a row, sets the flag or throws; after a throw the rows read so far remain in
    // pRows.
    while (!pRows->all_rows_fetched)
        RetrieveNextRow(pConnection, pRows);
    return true;
}

int sqlserver_driver::GetNewId(sqlserver_connection* pConnection)
{
    if (pConnection == nullptr)
        return kNoId;
    MoveToRowset(pConnection);
    if (!pConnection->command.rowset)
        return kNoId;
    const int id = ReadNewIdOfNextRow(pConnection);
    // Moves on even when no key was found, passing over the remaining rows of this rowset. A
    // failure of the next statement is thrown from here.
    TakeNextResult(pConnection);
    return id;
}

bool sqlserver_driver::ReadNewIds(sqlserver_connection* pConnection,
                                  Quenta::Containers::IInsertable<int>* pInsertIds)
{
    if (pConnection == nullptr || pInsertIds == nullptr)
        return true;
    for (;;) {
        MoveToRowset(pConnection);
        if (!pConnection->command.rowset)
            return true;
        const int id = ReadNewIdOfNextRow(pConnection);
        // The result is taken before the key is checked, so the rowset that ends the list is used
        // up too. Rowsets with the keys 7 and 8 and then one without "NewID" insert 7 and 8 and
        // leave the reader behind the third.
        TakeNextResult(pConnection);
        if (id == kNoId)
            return true;
        pInsertIds->Insert(id);
    }
}

// May be called repeatedly, since the client is checked before each use. CloseCommand also clears
// executed, which must not stay set once the client is gone.
bool sqlserver_driver::Disconnect(sqlserver_connection* pConnection)
{
    if (pConnection == nullptr)
        return true;
    CloseCommand(pConnection);
    if (pConnection->dataSource && pConnection->session)
        pConnection->dataSource->CloseSession();
    pConnection->session = false;
    pConnection->dataSource.reset();
    return true;
}

} // namespace Drivers
} // namespace Database
} // namespace Quenta
