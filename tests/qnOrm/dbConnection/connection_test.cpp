#include "../recordingconnection.h"
#include "dbtestsupport.h"

#include <qnOrm/dbConnection/dataResult/dataresult.h>

#include <gtest/gtest.h>

#include <memory>

using namespace DbTest;
using QnOrmTest::CPlainParams;
using QnOrmTest::CRecordingConnection;
typedef std::vector<std::string> Log;

namespace {

CPlainParams Params(bool bPersistent)
{
    CPlainParams params;
    params.bPersistent = bPersistent;
    return params;
}

} // namespace

TEST(CConnection, NullAndEmptyTextsSendNothing)
{
    CRecordingConnection connection;
    connection.Open(Params(false));
    EXPECT_FALSE(connection.ExecuteNonQuery(nullptr));
    EXPECT_FALSE(connection.ExecuteNonQuery(L""));
    EXPECT_FALSE(connection.ExecuteQuery(nullptr));
    EXPECT_FALSE(connection.ExecuteQuery(L""));
    EXPECT_TRUE(connection.log.empty());
    EXPECT_EQ(0u, connection.GetRowCount());
}

TEST(CConnection, ConnectsPerUseOutsideATransactionOnly)
{
    CRecordingConnection connection;
    EXPECT_TRUE(connection.Open(Params(false)));
    EXPECT_TRUE(connection.log.empty());
    connection.ExecuteNonQuery(L"A");
    connection.ExecuteQuery(L"B");
    EXPECT_EQ((Log{"connect", "send A", "disconnect", "connect", "send B", "disconnect"}),
              connection.log);

    connection.log.clear();
    connection.BeginTransaction();
    connection.ExecuteNonQuery(L"C");
    connection.BeginTransaction();
    connection.ExecuteNonQuery(L"D");
    connection.CommitTransaction();
    connection.RollbackTransaction();
    connection.ExecuteNonQuery(L"E");
    EXPECT_EQ((Log{"connect", "begin 0", "send C", "begin 1", "send D", "commit 1", "rollback 0",
                   "disconnect", "connect", "send E", "disconnect"}),
              connection.log);

    CRecordingConnection persistent;
    persistent.Open(Params(true));
    persistent.ExecuteNonQuery(L"F");
    EXPECT_EQ((Log{"connect", "send F"}), persistent.log);
}

TEST(CConnection, AFailedQueryDisconnectsAFailedNonQueryDoesNot)
{
    CRecordingConnection connection;
    connection.Open(Params(false));
    connection.bFailNextSend = true;
    EXPECT_EQ("|send failed", Failure([&] { connection.ExecuteQuery(L"Q"); }));
    EXPECT_FALSE(connection.bConnected);
    connection.bFailNextSend = true;
    EXPECT_EQ("|send failed", Failure([&] { connection.ExecuteNonQuery(L"N"); }));
    EXPECT_TRUE(connection.bConnected);
    EXPECT_EQ((Log{"connect", "send Q", "disconnect", "connect", "send N"}), connection.log);
}

TEST(CConnection, NestedTransactionsHandDepthsToTheDriver)
{
    CRecordingConnection connection;
    connection.Open(Params(true));
    connection.log.clear();
    std::vector<int> levels;
    connection.BeginTransaction();
    levels.push_back(connection.GetTransactionLevel());
    connection.BeginTransaction();
    levels.push_back(connection.GetTransactionLevel());
    connection.CommitTransaction();
    levels.push_back(connection.GetTransactionLevel());
    connection.CommitTransaction();
    levels.push_back(connection.GetTransactionLevel());
    EXPECT_EQ((Log{"begin 0", "begin 1", "commit 1", "commit 0"}), connection.log);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 0}), levels);
    EXPECT_EQ(CRecordingConnection::kNoTransaction, connection.GetTransactionNumber());
}

TEST(CConnection, CommitWithoutTransactionFailsAndKeepsLevelZero)
{
    CRecordingConnection connection;
    connection.Open(Params(true));
    EXPECT_EQ("|Transaction integrity error. Transaction level is [-1]",
              Failure([&] { connection.CommitTransaction(); }));
    EXPECT_EQ(0, connection.GetTransactionLevel());
}

TEST(CConnection, OutermostTransactionsAreNumberedInOrder)
{
    CRecordingConnection first;
    CRecordingConnection second;
    first.Open(Params(true));
    second.Open(Params(true));
    first.BeginTransaction();
    const int number = first.GetTransactionNumber();
    first.BeginTransaction();
    EXPECT_EQ(number, first.GetTransactionNumber());
    second.BeginTransaction();
    EXPECT_EQ(number + 1, second.GetTransactionNumber());
    first.CommitTransaction();
    first.CommitTransaction();
    second.RollbackTransaction();
    first.BeginTransaction();
    EXPECT_EQ(number + 2, first.GetTransactionNumber());
}

TEST(CConnection, AFailingBeginLeavesLevelAndNumberAsTheyWere)
{
    CRecordingConnection connection;
    connection.Open(Params(false));
    connection.bFailNextBegin = true;
    EXPECT_EQ("|begin failed", Failure([&] { connection.BeginTransaction(); }));
    EXPECT_EQ(0, connection.GetTransactionLevel());
    EXPECT_EQ(CRecordingConnection::kNoTransaction, connection.GetTransactionNumber());
    EXPECT_FALSE(connection.bConnected);
    connection.log.clear();
    connection.ExecuteNonQuery(L"A");
    EXPECT_EQ((Log{"connect", "send A", "disconnect"}), connection.log);
}

TEST(CConnection, ResultGettersBeforeAnyQuery)
{
    CRecordingConnection connection;
    EXPECT_EQ("DataResult not inited|Can't get ResulData struct when not initialized",
              Failure([&] { connection.GetResultValue(L"value"); }));
    EXPECT_EQ(0u, connection.GetRowCount());
    EXPECT_EQ(0u, connection.GetColumnCount());
    EXPECT_EQ(-1, connection.GetColumnIndex(L"value"));
    EXPECT_FALSE(connection.HasColumn(L"value"));
    EXPECT_TRUE(connection.GetColumnName(0).IsNull());
    EXPECT_FALSE(connection.IsAllRowsFetched());
}

TEST(CConnection, DetachDataResultHandsTheResultOverOnce)
{
    CRecordingConnection connection;
    connection.Open(Params(true));
    connection.ExecuteQuery(L"SELECT");
    EXPECT_TRUE(connection.HasColumn(L"VALUE"));
    std::unique_ptr<Quenta::Database::CDataResult> result(connection.DetachDataResult());
    EXPECT_NE(nullptr, result);
    EXPECT_EQ(nullptr, connection.DetachDataResult());
}

TEST(CConnection, TraceTextIsOneLineOfAtMost1024Characters)
{
    std::wstring text;
    for (int i = 0; i < 200; ++i)
        text += L"ab\r\n\tcd  e";
    ASSERT_EQ(2000u, text.size());
    const WString traced = CRecordingConnection::MakeTraceText(text.c_str());
    EXPECT_EQ(std::string::npos, N(traced).find_first_of("\r\n\t"));
    EXPECT_LE(traced.GetLength(), 1024);
    std::wstring expected = text.substr(0, 1024);
    for (wchar_t& c : expected)
        if (c == L'\r' || c == L'\n' || c == L'\t')
            c = L' ';
    WString collapsed(expected.c_str());
    collapsed.Replace(L"  ", L" ");
    EXPECT_EQ(N(collapsed), N(traced));
    EXPECT_TRUE(CRecordingConnection::MakeTraceText(nullptr).IsNull());
    CRecordingConnection connection;
    connection.DebugTrace(L"Tag", text.c_str());
}

TEST(CConnection, ShareConnectionIsRefusedOnANonPersistentConnection)
{
    CRecordingConnection other;
    other.Open(Params(false));
    CRecordingConnection connection;
    connection.Open(Params(true));
    EXPECT_EQ("|Can't share a connection when on non-persistant connections",
              Failure([&] { connection.ShareConnection(other); }));
    EXPECT_FALSE(connection.IsConnected());
    CRecordingConnection persistent;
    persistent.Open(Params(true));
    EXPECT_EQ("|Shared connection error", Failure([&] { connection.ShareConnection(persistent); }));
}
