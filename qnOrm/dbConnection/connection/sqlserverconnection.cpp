/*
 * Implements the steps of CConnection for SQL Server by passing them to the static functions of
 * the driver. The shared state is m_pData: CreateConnectionData fills it with the login, Connect
 * opens the data source and then the session in it, and ReleaseConnectionData disconnects and
 * drops it. A query goes through Send, whether plain or with its values already filled into the
 * text. Its header must be retrieved before its rows, because the rows are stored in the result
 * that the header creates.
 */
#include <qnOrm/dbConnection/connection/sqlserverconnection.h>

#include <qnOrm/dbConnection/connection/sqlserveradapter.h>
#include <qnOrm/dbConnection/connection/sqlserverconnectionparams.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_connection.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_driver.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlvariablemarks.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta
{
namespace Database
{

namespace
{

typedef String::CSmartString<wchar_t> WString;
typedef Drivers::sqlserver_driver Driver;

} // namespace

// Defined here because the header only forward-declares sqlserver_connection, and unique_ptr needs
// the complete type to delete it.
CSqlServerConnection::CSqlServerConnection() = default;

CSqlServerConnection::~CSqlServerConnection()
{
    // Closing has to happen in this destructor: once it ends, virtual calls from the base no
    // longer reach the overrides of this class. The data is dropped afterwards, since closing may
    // still need it.
    Close();
    m_pData.reset();
}

bool CSqlServerConnection::Open(const wchar_t* server, const wchar_t* database, const wchar_t* user,
                                const wchar_t* password, bool bPersistent)
{
    SqlServerConnectionParams params;
    params.server = WString(server);
    params.database = WString(database);
    params.user = WString(user);
    params.password.Assign(password);
    params.bPersistent = bPersistent;
    return CConnection::Open(params);
}

int CSqlServerConnection::GetLastInsertId()
{
    return m_pData ? Driver::GetNewId(m_pData.get()) : Driver::kNoId;
}

const Adapters::IDatabaseAdapter& CSqlServerConnection::GetAdapter() const
{
    // One adapter serves all connections. It is created on the first call and holds no state, so
    // sharing it needs no locking.
    static const Adapters::SqlServerAdapter adapter;
    return adapter;
}

bool CSqlServerConnection::GetConnectionParams(IConnectionParams& params) const
{
    // The pointer form of the cast yields null on a mismatch, which is then reported as a Quenta
    // exception. The type is checked before m_pData, so a wrong struct fails even on a connection
    // that was never opened.
    auto* pServer = dynamic_cast<SqlServerConnectionParams*>(&params);
    if (pServer == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid connection param struct. Can't cast to SqlServerConnectionParams"));
    }
    if (!m_pData)
        return false;
    pServer->server = m_pData->server;
    pServer->database = m_pData->database;
    pServer->user = m_pData->user;
    pServer->password = m_pData->password;
    return true;
}

bool CSqlServerConnection::RetrieveDataHeader()
{
    Drivers::data_header* pHeader = Driver::RetrieveDataHeader(m_pData.get());
    CreateDataResult(pHeader);
    return pHeader != nullptr;
}

bool CSqlServerConnection::RetrieveDataRows()
{
    CDataResult& result = GetDataResult();
    // The row container is created once per result and reused by later calls. SetDataRows does not
    // delete what it replaces, so setting a second one would leak the first.
    if (result.GetDataRows() == nullptr)
        result.SetDataRows(new Drivers::data_rows(result.GetColumnCount()));
    return Driver::RetrieveRows(m_pData.get(), result.GetDataRows());
}

void CSqlServerConnection::CreateConnectionData(const IConnectionParams& params)
{
    // Converted before the old data is released, so a failure here leaves the present connection
    // data as it was.
    const SqlServerConnectionParams& server = params.GetAs<SqlServerConnectionParams>();
    ReleaseConnectionData();
    // Filled as a local and moved in last: if copying a text throws, m_pData stays null rather
    // than half filled.
    auto pData = std::make_unique<Drivers::sqlserver_connection>();
    pData->server = server.server;
    pData->database = server.database;
    pData->user = server.user;
    pData->password = server.password;
    m_pData = std::move(pData);
}

void CSqlServerConnection::ReleaseConnectionData()
{
    if (m_pData) {
        // The driver needs the struct to disconnect, so this comes before the reset. Without data
        // the whole method does nothing and may be called repeatedly.
        Driver::Disconnect(m_pData.get());
        m_pData->password.Clear();
    }
    m_pData.reset();
}

bool CSqlServerConnection::IsDriverConnected()
{
    if (!m_pData)
        return false;
    // A connection that is not persistent counts as connected as soon as its data exists; a
    // persistent one also needs an open session.
    return !IsPersistent() || m_pData->session;
}

// A null displayText goes with a statement that may be quoted as it stands. New keys are read only
// after a successful send and only if the caller passed a container for them.
bool CSqlServerConnection::Send(const wchar_t* sql, const wchar_t* displayText,
                                Quenta::Containers::IInsertable<int>* pInsertIds)
{
    const bool bResult = Driver::SendQuery(m_pData.get(), sql, displayText);
    if (bResult && pInsertIds != nullptr)
        Driver::ReadNewIds(m_pData.get(), pInsertIds);
    return bResult;
}

bool CSqlServerConnection::SendQuery(const wchar_t* sql,
                                     Quenta::Containers::IInsertable<int>* pInsertIds)
{
    if (!m_pData)
        return false;
    DebugTrace(GetTraceTag(), sql);
    return Send(sql, nullptr, pInsertIds);
}

bool CSqlServerConnection::SendBoundQuery(
    const wchar_t* sql, const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values,
    Quenta::Containers::IInsertable<int>* pInsertIds)
{
    if (!m_pData)
        return false;
    // The values become part of the statement text here, written in the dialect of GetAdapter, so
    // the driver receives one plain text without parameters.
    const WString filled = Quenta::Orm::Qql::QqlVariableMarks::Replace(WString(sql), values,
                                                                       GetAdapter(), false, false);
    // Traces and failures show the marks, never the values.
    DebugTrace(GetTraceTag(), sql);
    return Send(filled.c_str(), sql, pInsertIds);
}

bool CSqlServerConnection::Connect()
{
    if (!m_pData)
        return false;
    Driver::Connect(m_pData.get());
    try {
        Driver::OpenSession(m_pData.get());
    } catch (...) {
        // A data source without a session is of no use: it goes with the failure.
        Driver::Disconnect(m_pData.get());
        // Rethrows the original exception, so the caller sees why the session failed and not the
        // cleanup.
        throw;
    }
    return true;
}

bool CSqlServerConnection::Disconnect()
{
    if (!m_pData)
        return false;
    return Driver::Disconnect(m_pData.get());
}

// A ROLLBACK TRANSACTION at any depth ends the whole transaction, so deeper levels are savepoints
// that a commit leaves in place.
void CSqlServerConnection::_InternalDirectTransactionBegin(long depth)
{
    // The first text is for the outermost level, the second a pattern for nested ones, with the
    // depth in the savepoint's name, as in Level2.
    ExecuteTransactionStatement(depth, L"BEGIN TRANSACTION", L"SAVE TRANSACTION Level%d");
}

void CSqlServerConnection::_InternalDirectTransactionCommit(long depth)
{
    // No nested text: SQL Server has no statement that releases a savepoint, so nested work stays
    // pending until the outermost commit.
    ExecuteTransactionStatement(depth, L"COMMIT TRANSACTION", nullptr);
}

void CSqlServerConnection::_InternalDirectTransactionRollback(long depth)
{
    // The pattern must match the names given by SAVE TRANSACTION above. Rolling back to a name
    // undoes the work since that savepoint and keeps the outer transaction open.
    ExecuteTransactionStatement(depth, L"ROLLBACK TRANSACTION", L"ROLLBACK TRANSACTION Level%d");
}

} // namespace Database
} // namespace Quenta
