// A connection type that records what the connection base asks of a driver, for the tests of the
// connection base and of everything that runs statements through it.
#pragma once

#include "qnormtestfakes.h"

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/connection/iconnectionparams.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <string>
#include <vector>

namespace QnOrmTest {

class CRecordingConnection;

// A parameter record of no particular dialect.
class CPlainParams : public Quenta::Database::IConnectionParams
{};

// Makes recording connections, so that clones of one record too.
class CRecordingAdapter : public CQuotingAdapter
{
public:
    // Gives a new record on each call; the type has no fields, so there is nothing to fill in.
    Quenta::Database::IConnectionParams* CreateConnectionParams() const override
    {
        return new CPlainParams;
    }
    // Defined below CRecordingConnection, because creating one needs the complete type.
    Quenta::Database::CConnection* CreateConnection() const override;
    Quenta::Database::CConnection*
    OpenConnection(const Quenta::Database::IConnectionParams& params) const override;
};

// Stands in for a driver: the connection base calls the protected overrides, and these write to
// the log instead of reaching a database. Two flags hold the state, m_bHasData for connection data
// and bConnected for the driver connection. Tests read the log, clear it between steps, and set
// the fail flags to provoke an error.
class CRecordingConnection : public Quenta::Database::CConnection
{
public:
    bool HasMoreResults() override { return false; }
    const Quenta::Database::Adapters::IDatabaseAdapter& GetAdapter() const override
    {
        // One adapter is shared by all recording connections. It lives until the program ends, so
        // the returned reference stays valid after the connection is gone.
        static const CRecordingAdapter adapter;
        return adapter;
    }
    // Reports whether connection data is present and leaves the passed record untouched.
    bool GetConnectionParams(Quenta::Database::IConnectionParams&) const override
    {
        return m_bHasData;
    }

    // "connect", "disconnect", "send <text>", "begin <depth>", "commit <depth>", "rollback
    // <depth>".
    std::vector<std::string> log;
    // The next begin or send fails (as a driver error would).
    bool bFailNextBegin = false;
    // Works once: the flag is cleared before the exception is thrown, so the statement after the
    // failed one succeeds again.
    bool bFailNextSend = false;
    bool bConnected = false;

protected:
    // Answers with a header of one column named "value". RetrieveDataRows() then reports success
    // without adding a row, so a query here succeeds but delivers no data.
    bool RetrieveDataHeader() override
    {
        auto* pHeader = new Quenta::Database::Drivers::data_header;
        pHeader->SetColumnCount(1);
        pHeader->SetColumn(0, String::CSmartString<wchar_t>(L"value"), 254, 0);
        CreateDataResult(pHeader);
        return true;
    }
    bool RetrieveDataRows() override { return true; }
    // The parameters are not looked at; all that is kept is the fact that there were some.
    void CreateConnectionData(const Quenta::Database::IConnectionParams&) override
    {
        m_bHasData = true;
    }
    void ReleaseConnectionData() override { m_bHasData = false; }
    // A persistent connection counts as connected once Connect() has run. A connection that is not
    // persistent needs just its data, so it reports true even while bConnected is false.
    bool IsDriverConnected() override { return m_bHasData && (!IsPersistent() || bConnected); }
    bool SendQuery(const wchar_t* sql, Quenta::Containers::IInsertable<int>*) override
    {
        DebugTrace(L"Recording", sql);
        // Logged before the failure check, so a statement that fails still shows up in the log.
        log.push_back("send " + String::ConvertToStdString(sql));
        if (bFailNextSend) {
            bFailNextSend = false;
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"send failed"));
        }
        return true;
    }
    bool Connect() override
    {
        bConnected = true;
        log.push_back("connect");
        return true;
    }
    bool Disconnect() override
    {
        bConnected = false;
        log.push_back("disconnect");
        return true;
    }
    void _InternalDirectTransactionBegin(long depth) override
    {
        // The attempt is logged first, so a failing begin leaves its entry too.
        Record("begin", depth);
        if (bFailNextBegin) {
            bFailNextBegin = false;
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"begin failed"));
        }
    }
    void _InternalDirectTransactionCommit(long depth) override { Record("commit", depth); }
    void _InternalDirectTransactionRollback(long depth) override { Record("rollback", depth); }

private:
    // Writes entries such as "begin 0". A negative depth is logged and then refused: a commit at
    // -1 leaves "commit -1" and throws with "Transaction level is [-1]".
    void Record(const char* what, long depth)
    {
        log.push_back(std::string(what) + " " + std::to_string(depth));
        if (depth < 0) {
            // The cast is needed because %d expects an int and depth is a long.
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Transaction integrity error. Transaction level is [%d]",
                         static_cast<int>(depth)));
        }
    }

    bool m_bHasData = false;
};

inline Quenta::Database::CConnection* CRecordingAdapter::CreateConnection() const
{
    return new CRecordingConnection;
}

// Returns the connection already opened with the given parameters, whereas CreateConnection()
// returns it unopened.
inline Quenta::Database::CConnection*
CRecordingAdapter::OpenConnection(const Quenta::Database::IConnectionParams& params) const
{
    Quenta::Database::CConnection* pConnection = CreateConnection();
    pConnection->Open(params);
    return pConnection;
}

} // namespace QnOrmTest
