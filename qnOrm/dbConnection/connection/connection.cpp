/*
 * Runs statements through the driver operations of derived classes while keeping the result table,
 * the connection policy and the transaction depth here. The public Execute methods wrap a send
 * step in RunNonQuery or RunQuery, which connect and disconnect around it unless the connection is
 * persistent or inside a transaction. Bound values are filled into the text by SendBoundQuery
 * unless a driver overrides it, and then go through SendQuery. RunQuery also loads the rows before
 * it disconnects, so the getters can read them later. Transaction level and persistence together
 * decide whether a connection is held.
 */
#include <qnOrm/dbConnection/connection/connection.h>

#include <qnOrm/dbConnection/connection/iconnectionparams.h>
#include <qnOrm/dbConnection/connection/idatabaseadapter.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlvariablemarks.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/tracetaken.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdarg>
#include <memory>

namespace Quenta {
namespace Database {

namespace {

typedef String::CSmartString<wchar_t> WString;

// Outermost transactions of the whole process, so that every one gets its own number.
std::atomic<int> g_nTransactionCounter(0);

// A null text, distinct from an empty one; the cast selects the pointer constructor.
WString NullText() { return WString(static_cast<const wchar_t*>(nullptr)); }

WString FormatV(const wchar_t* format, va_list arguments)
{
    WString text(L"");
    text.FormatV(format, arguments);
    return text;
}

// Hides the filled text of a bound statement from the driver's trace.
class TraceSuppression
{
public:
    // Keeps a reference to the caller's flag, which must outlive this object. Saving the old value
    // lets nested uses end in any result of the outer one: a flag already true stays true.
    explicit TraceSuppression(bool& bSuppressed) : m_bSuppressed(bSuppressed), m_bSaved(bSuppressed)
    {
        m_bSuppressed = true;
    }
    ~TraceSuppression() { m_bSuppressed = m_bSaved; }

private:
    bool& m_bSuppressed;
    bool m_bSaved;
};

} // namespace

CConnection::CConnectionDurationProfiler::CConnectionDurationProfiler(const wchar_t* caption)
    : Quenta::CDurationProfiler(L"qnOrm", caption)
{
}

CConnection::CConnection() = default;

// The derived part is already destroyed here, so the driver's Disconnect can no longer be reached;
// just the result table is freed.
CConnection::~CConnection() { delete m_pResult; }

// A non-persistent connection answers true without contacting the database, so wrong parameters
// first show up when a statement or transaction connects.
bool CConnection::Open(const IConnectionParams& params)
{
    if (IsConnected())
        Close();
    CreateConnectionData(params);
    m_bPersistent = params.bPersistent;
    return m_bPersistent ? Connect() : true;
}

bool CConnection::Close()
{
    if (!IsConnected())
        return true;
    ClearDataResult();
    Disconnect();
    ReleaseConnectionData();
    return true;
}

bool CConnection::IsConnected() { return IsDriverConnected(); }

bool CConnection::IsTableKnownEmpty(const wchar_t*) { return false; }

// This object's own connection is closed before the other one is checked, so it stays closed when
// sharing fails. The transaction number is taken over, but the level is not: nesting is counted
// separately in each object.
bool CConnection::ShareConnection(const CConnection& other)
{
    if (IsConnected())
        Close();
    if (!other.IsConnectionHeld()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't share a connection when on non-persistant connections"));
    }
    ShareConnectionData(other);
    // A connection type that keeps the empty base ShareConnectionData is still unconnected here
    // and ends in this exception.
    if (!IsConnected())
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Shared connection error"));
    m_bPersistent = true;
    m_nTransactionNumber = other.m_nTransactionNumber;
    return true;
}

void CConnection::ShareConnectionData(const CConnection&) {}

// The send step runs on a connection opened for it, or on the held one. A false from the send step
// still leads to the disconnect and is handed to the caller.
template <class Send>
bool CConnection::RunNonQuery(bool bHasText, Send send)
{
    if (!bHasText)
        return false;
    const bool bPerUse = UsesConnectionPerUse();
    if (bPerUse)
        Connect();
    const bool bResult = send();
    if (bPerUse)
        Disconnect();
    return bResult;
}

// Sends a text and replaces the current result with its rows. When the send step answers false,
// the previous result stays in place.
template <class Send>
bool CConnection::RunQuery(const wchar_t* sql, Send send)
{
    if (sql == nullptr || *sql == 0)
        return false;
    // Decided once before sending, so that the connect and the disconnect on the normal path
    // match.
    const bool bPerUse = UsesConnectionPerUse();
    try {
        if (bPerUse)
            Connect();
        const bool bResult = send();
        if (bResult) {
            // The old table goes first, so a non-null m_pResult after RetrieveDataHeader means
            // that this statement produced a table to fill. The rows have to be fetched before the
            // disconnect below.
            ClearDataResult();
            RetrieveDataHeader();
            if (m_pResult != nullptr)
                RetrieveDataRows();
        }
        if (bPerUse)
            Disconnect();
        return bResult;
    } catch (...) {
        // A held connection survives the failure, because a persistent user or an open transaction
        // still needs it.
        if (!IsConnectionHeld())
            Disconnect();
        throw;
    }
}

bool CConnection::ExecuteNonQuery(const wchar_t* sql,
                                  Quenta::Containers::IInsertable<int>* pInsertIds)
{
    return RunNonQuery(sql != nullptr && *sql != 0, [&] { return SendQuery(sql, pInsertIds); });
}

bool CConnection::ExecuteNonQuery(
    const wchar_t* sql, const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values,
    Quenta::Containers::IInsertable<int>* pInsertIds)
{
    return RunNonQuery(sql != nullptr && *sql != 0,
                       [&] { return SendBoundQuery(sql, values, pInsertIds); });
}

bool CConnection::ExecuteNonQueryBatch(const TBoundStatements& statements,
                                       Quenta::Containers::IInsertable<int>* pInsertIds)
{
    // One statement with text is enough to send the batch; an empty list or a list of empty texts
    // answers false without connecting.
    const bool bHasText =
        std::any_of(statements.begin(), statements.end(),
                    [](const stBoundStatement& statement) { return !statement.pText->IsEmpty(); });
    return RunNonQuery(bHasText, [&] { return SendBoundBatch(statements, pInsertIds); });
}

WString CConnection::JoinBatchText(const TBoundStatements& statements)
{
    // Counts in 64 bits so that the sum cannot overflow an int, starting at 1 for one character
    // beyond the texts: texts of 10 and 20 characters ask for 31.
    long long length = 1;
    for (const stBoundStatement& statement : statements)
        length += statement.pText->GetLength();
    WString text(L"");
    // The buffer is requested up front and the length set back to 0, so that appending starts at
    // the beginning. A sum too large for an int skips this step.
    if (length <= INT32_MAX) {
        text.GetWriteBuffer(static_cast<int>(length));
        text.SetLength(0);
    }
    for (const stBoundStatement& statement : statements)
        text += *statement.pText;
    return text;
}

// Must walk the statements in the same order as JoinBatchText, since values are matched to marks
// by position. Two statements with values (1, 2) and (3) give 1, 2, 3.
Quenta::Orm::TVariableList CConnection::JoinBatchValues(const TBoundStatements& statements)
{
    Quenta::Orm::TVariableList values;
    for (const stBoundStatement& statement : statements) {
        for (const Quenta::Orm::stVariable* pValue : *statement.pValues)
            values.Insert(*pValue);
    }
    return values;
}

bool CConnection::SendBoundBatch(const TBoundStatements& statements,
                                 Quenta::Containers::IInsertable<int>* pInsertIds)
{
    // Both temporaries live until the call returns, which keeps the c_str() pointer valid while
    // sending.
    return SendBoundQuery(JoinBatchText(statements).c_str(), JoinBatchValues(statements),
                          pInsertIds);
}

bool CConnection::ExecuteQuery(const wchar_t* sql)
{
    return RunQuery(sql, [&] { return SendQuery(sql, nullptr); });
}

bool CConnection::ExecuteQuery(const wchar_t* sql,
                               const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values)
{
    return RunQuery(sql, [&] { return SendBoundQuery(sql, values, nullptr); });
}

bool CConnection::ExecuteQueryFormat(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The finished text is sent as it is, so arguments get no escaping here; values that need it
    // belong in the overloads with a value list.
    const WString sql = FormatV(format, arguments);
    va_end(arguments);
    return ExecuteQuery(sql.c_str());
}

bool CConnection::ExecuteNonQueryFormat(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const WString sql = FormatV(format, arguments);
    va_end(arguments);
    return ExecuteNonQuery(sql.c_str(), nullptr);
}

// Turns a depth into a statement: depth 0 runs outerSql, depth 2 fills 2 into savepointFormat. The
// result of the statement is ignored, so a failure has to arrive as an exception.
void CConnection::ExecuteTransactionStatement(long depth, const wchar_t* outerSql,
                                              const wchar_t* savepointFormat)
{
    // Ending a transaction at level 0 passes depth -1, which is refused here before anything is
    // sent.
    if (depth < 0) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Transaction integrity error. Transaction level is [%d]",
                     static_cast<int>(depth)));
    }
    if (depth == 0)
        ExecuteNonQuery(outerSql);
    else if (savepointFormat != nullptr)
        ExecuteNonQueryFormat(savepointFormat, static_cast<int>(depth));
}

bool CConnection::SendBoundQuery(
    const wchar_t* sql, const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values,
    Quenta::Containers::IInsertable<int>* pInsertIds)
{
    const WString filled = Quenta::Orm::Qql::QqlVariableMarks::Replace(WString(sql), values,
                                                                       GetAdapter(), false, false);
    // Traced before suppression starts, so the log shows the marks. From the next line on,
    // DebugTrace stays silent while SendQuery handles the text with the real values.
    DebugTrace(GetTraceTag(), sql);
    TraceSuppression suppression(m_bTraceSuppressed);
    return SendQuery(filled.c_str(), pInsertIds);
}

int CConnection::GetLastInsertId() { return m_nLastInsertId; }

// Opens level 0 as a transaction and deeper levels by passing their depth to the driver: a second
// begin finds level 1 and passes 1.
bool CConnection::BeginTransaction()
{
    const int old = m_nTransactionLevel;
    if (old == 0 && !m_bPersistent)
        Connect();
    // Raised before the driver call, because a begin statement sent through ExecuteNonQuery would
    // otherwise count as a single use and disconnect right after it.
    m_nTransactionLevel = old + 1;
    try {
        _InternalDirectTransactionBegin(old);
    } catch (...) {
        // A failed begin opened nothing: the connection must not believe a transaction is open.
        m_nTransactionLevel = old;
        if (old == 0 && !m_bPersistent)
            Disconnect();
        throw;
    }
    // Nested begins keep the number of the outermost transaction. The atomic increment gives
    // concurrent connections different numbers.
    if (old == 0)
        m_nTransactionNumber = ++g_nTransactionCounter;
    return true;
}

// The depth is the level minus 1, matching the value passed at the begin: ending level 2 passes 1,
// ending level 1 passes 0.
bool CConnection::EndTransaction(bool bCommit)
{
    if (bCommit)
        _InternalDirectTransactionCommit(m_nTransactionLevel - 1);
    else
        _InternalDirectTransactionRollback(m_nTransactionLevel - 1);
    // The level drops after the driver call, so the statement still runs on the held connection.
    // If that call throws, level and number stay unchanged.
    const int old = m_nTransactionLevel;
    m_nTransactionLevel = old - 1;
    // Leaving the outermost level releases the connection that BeginTransaction opened for a
    // non-persistent object.
    if (old == 1 && !m_bPersistent)
        Disconnect();
    if (m_nTransactionLevel == 0)
        m_nTransactionNumber = kNoTransaction;
    return true;
}

bool CConnection::CommitTransaction() { return EndTransaction(true); }

bool CConnection::RollbackTransaction() { return EndTransaction(false); }

// The value getters pass through here and throw without a result, whereas the count and column
// getters answer 0, -1 or a null text.
CDataResult& CConnection::GetDataResult()
{
    if (m_pResult == nullptr) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::errinfo_message_header(WString(L"DataResult not inited"))
                 << Quenta::MakeErrorMessage(L"Can't get ResulData struct when not initialized"));
    }
    return *m_pResult;
}

unsigned int CConnection::GetColumnCount() const
{
    return m_pResult != nullptr ? m_pResult->GetColumnCount() : 0;
}

bool CConnection::HasColumn(const wchar_t* name) const { return GetColumnIndex(name) >= 0; }

int CConnection::GetColumnIndex(const wchar_t* name) const
{
    return m_pResult != nullptr ? m_pResult->GetColumnIndex(name) : -1;
}

WString CConnection::GetColumnName(unsigned int index) const
{
    return m_pResult != nullptr ? m_pResult->GetColumnName(index) : NullText();
}

unsigned int CConnection::GetRowCount() const
{
    return m_pResult != nullptr ? m_pResult->GetRowCount() : 0;
}

bool CConnection::IsAllRowsFetched() const
{
    return m_pResult != nullptr && m_pResult->IsAllRowsFetched();
}

WString CConnection::GetValue(unsigned int row, unsigned int column)
{
    return GetDataResult().GetValue(row, column);
}

WString CConnection::GetValue(unsigned int row, const wchar_t* name)
{
    return GetDataResult().GetValue(row, name);
}

WString CConnection::GetResultValue(const wchar_t* name)
{
    return GetDataResult().GetFirstRowValue(name);
}

// Frees the previous table first, so this object owns one result at a time.
void CConnection::CreateDataResult(Drivers::data_header* pHeader)
{
    ClearDataResult();
    m_pResult = new CDataResult(pHeader);
}

// Clearing the pointer keeps later queries and the destructor from deleting the table handed out.
// Returns null when there is no result.
CDataResult* CConnection::DetachDataResult()
{
    CDataResult* pResult = m_pResult;
    m_pResult = nullptr;
    return pResult;
}

bool CConnection::ClearDataResult()
{
    delete m_pResult;
    m_pResult = nullptr;
    return true;
}

// The current table is dropped even when no further result exists. True means that another result
// was there, which may have no table.
bool CConnection::RetrieveNextResult()
{
    ClearDataResult();
    const bool bMore = HasMoreResults();
    if (bMore && RetrieveDataHeader() && m_pResult != nullptr)
        RetrieveDataRows();
    return bMore;
}

boost::shared_ptr<CConnection> CConnection::CloneConnection(bool bShare)
{
    const Adapters::IDatabaseAdapter& adapter = GetAdapter();
    std::unique_ptr<IConnectionParams> params(adapter.CreateConnectionParams());
    GetConnectionParams(*params);
    // Unshared clones open their own connection from copied parameters.
    if (!bShare)
        return boost::shared_ptr<CConnection>(adapter.OpenConnection(*params));
    boost::shared_ptr<CConnection> clone(adapter.CreateConnection());
    // Throws unless this connection is persistent or in a transaction; the shared pointer then
    // frees the new object.
    clone->ShareConnection(*this);
    return clone;
}

WString CConnection::MakeTraceText(const wchar_t* sql)
{
    WString text(sql);
    // Cutting first bounds the work of the replacements below for long texts.
    if (text.GetLength() > 1024)
        text = text.Left(1024);
    text.Replace(L"\r", L" ");
    text.Replace(L"\n", L" ");
    text.Replace(L"\t", L" ");
    // Runs after the line breaks became spaces, so a "\r\n" pair ends as one space.
    text.Replace(L"  ", L" ");
    return text;
}

bool CConnection::IsDebugTraceTaken() const
{
    return !m_bTraceSuppressed &&
           Quenta::Debug::IsTraceTaken(Quenta::Debug::TraceTypeNamed, L"qnOrm");
}

void CConnection::DebugTrace(const wchar_t* tag, const wchar_t* sql)
{
    // Every statement passes here: its text is made only for an output that takes it.
    if (!IsDebugTraceTaken())
        return;
    QN_TRACEW_TO(L"qnOrm", L"%ts: %ts\n", tag != nullptr ? tag : L"", MakeTraceText(sql).c_str());
}

// Writes the current result to the user trace, a line of column names and then a line per row,
// such as "id | name". Without a result it writes nothing.
void CConnection::DebugShowData(const wchar_t*)
{
    if (m_pResult == nullptr)
        return;
    WString line(L"");
    for (unsigned int column = 0; column < m_pResult->GetColumnCount(); ++column) {
        if (column > 0)
            line.Append(L" | ");
        line.Append(m_pResult->GetColumnName(column));
    }
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ts\n", line.c_str());
    for (unsigned int row = 0; row < m_pResult->GetRowCount(); ++row) {
        line = WString(L"");
        for (unsigned int column = 0; column < m_pResult->GetColumnCount(); ++column) {
            if (column > 0)
                line.Append(L" | ");
            line.Append(m_pResult->GetValue(row, column));
        }
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ts\n", line.c_str());
    }
}

} // namespace Database
} // namespace Quenta
