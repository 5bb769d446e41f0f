/*
 * Drives CSqlServerConnection against a scripted client and checks the login properties, calls,
 * results and error texts that come out. A test creates CScriptedClients first, sets codes or
 * queues results on its script, acts through the connection, then compares the script's call log
 * or the connection's answers. One queued entry answers one executed text and may hold several
 * results, as a batch does. Failure codes stay set until a test changes them. Trace output goes
 * through one recorder shared by the whole process, which Traces() empties on request.
 */
#include "dbtestsupport.h"
#include "scriptedsqlserverclient.h"

#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/dbConnection/connection/sqlserveradapter.h>
#include <qnOrm/dbConnection/connection/sqlserverconnection.h>
#include <qnOrm/dbConnection/connection/sqlserverconnectionparams.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagechanneldirect.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnMessageCenter/messagesourcesimple.h>

#include <gtest/gtest.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>

#include <memory>

using namespace DbTest;
using namespace SqlServerTest;
using namespace Quenta::Database;
using Quenta::Orm::stVariable;
using Quenta::Orm::TVariableList;
typedef std::vector<std::string> Log;
typedef Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> IdList;

namespace
{

// Serves both as the login password and as the text searched for in traces and messages, so it
// must not occur in any SQL, server name or error text used here.
const wchar_t* const kPassword = L"Secr3t!pw";

// The defaults give a persistent login with user and password; tests override just what they vary.
// Null pointers may be passed for the texts, and the login test does so to cover null beside
// empty.
SqlServerConnectionParams Params(const wchar_t* user = L"sa", const wchar_t* password = kPassword,
                                 const wchar_t* database = L"Shop", bool bPersistent = true)
{
    SqlServerConnectionParams params;
    params.server = WString(L"db.example");
    params.database = WString(database);
    params.user = WString(user);
    params.password.Assign(password);
    params.bPersistent = bPersistent;
    return params;
}

// Copies the keys in list order into a vector, so that a comparison checks order as well as
// content and a failure prints the values.
std::vector<int> Ids(IdList& list)
{
    std::vector<int> ids;
    for (unsigned int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetByPosition(i));
    return ids;
}

// Every line traced to the "qnOrm" source while it is attached.
class CTraceRecorder : public Quenta::MessageCenter::IMessageOutput
{
public:
    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        // Keeps a narrow copy of the text, so the line can still be read after the message is
        // gone.
        lines.push_back(message.text.GetNarrow().c_str());
    }
    std::vector<std::string> lines;
};

// Ties channel, recorder and the "qnOrm" source together. The message center receives the
// addresses of both members, so an instance must stay where it is for as long as messages may be
// sent.
struct stTraceWiring {
    stTraceWiring()
    {
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        center.AddChannel(&direct);
        center.AddOutput(&recorder);
        // The source is fetched or created by name, so the wiring works whether or not something
        // has traced before.
        center.AttachMessageSourceChannelOutput(*center.GetOrCreateNamedSource(L"qnOrm"), direct,
                                                recorder);
    }
    Quenta::MessageCenter::CMessageChannelDirect direct;
    CTraceRecorder recorder;
};

// Call this before the statements whose traces matter: it empties the recorder, and later lines
// appear in the reference it returned. A second call also wipes what an earlier holder of that
// reference sees.
CTraceRecorder& Traces()
{
    // Built on first use and deliberately never deleted, since the message center was handed
    // pointers into it and may outlast any single test.
    static stTraceWiring* wiring = new stTraceWiring();
    wiring->recorder.lines.clear();
    return wiring->recorder;
}

// Everything the exception that the call raises carries, or "no exception".
template <class F> std::string Everything(F&& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        // Dumps every piece of information attached to the exception, so a password hidden in an
        // attachment outside the title and message would show up too.
        return boost::diagnostic_information(e);
    }
    return "no exception";
}

} // namespace

TEST(CSqlServerConnection, LoginPropertiesFollowTheParameters)
{
    struct stCase {
        const wchar_t* user;
        const wchar_t* password;
        const wchar_t* database;
        bool bIntegrated;
        const char* catalog; // null: no catalog
    };
    // Integrated security is expected only when user and password are both empty or null. One of
    // them is enough for a login by user: "sa" without a password and a password without a user
    // both count. An empty or null database leaves the catalog unset rather than set to an empty
    // text.
    const stCase cases[] = {
        {L"", L"", L"Shop", true, "Shop"},           {nullptr, nullptr, L"", true, nullptr},
        {L"sa", L"", L"Shop", false, "Shop"},        {L"", kPassword, L"", false, nullptr},
        {L"sa", kPassword, nullptr, false, nullptr},
    };
    for (const stCase& c : cases) {
        // A fresh script for each case keeps logins[0] the login of this case.
        CScriptedClients clients;
        CSqlServerConnection connection;
        ASSERT_TRUE(connection.Open(Params(c.user, c.password, c.database)));
        ASSERT_EQ(1u, clients.script->logins.size());
        const Drivers::sqlserver_login_properties& login = clients.script->logins[0];
        EXPECT_EQ("db.example", N(login.data_source));
        EXPECT_EQ(c.catalog != nullptr, login.catalog.has_value());
        // The EXPECT above does not stop the test, so the optional is checked again before it is
        // dereferenced.
        if (c.catalog != nullptr && login.catalog) {
            EXPECT_EQ(c.catalog, N(*login.catalog));
        }
        EXPECT_EQ(c.bIntegrated, login.integrated_security.has_value());
        if (login.integrated_security) {
            EXPECT_EQ("SSPI", N(*login.integrated_security));
        }
        EXPECT_EQ(!c.bIntegrated, login.user_id.has_value());
        // User and password are set or left out as a pair, so an empty password is still handed
        // over as a value in the "sa" case.
        EXPECT_EQ(!c.bIntegrated, login.password.has_value());
        if (login.user_id) {
            EXPECT_EQ(N(WString(c.user)), N(*login.user_id));
        }
        if (login.password) {
            EXPECT_TRUE(login.password->Equals(c.password));
        }
        EXPECT_TRUE(login.encrypt);
        EXPECT_FALSE(login.trust_server_certificate);
        EXPECT_TRUE(connection.IsConnected());
        EXPECT_EQ((Log{"open", "session"}), clients.script->calls);
    }
}

TEST(CSqlServerConnection, AFailingLoginRaisesTheDataSourceFailure)
{
    CScriptedClients clients;
    // With no message registered for the code, the text shows a number derived from it: 0x80040E4D
    // minus 0x80040200 is 0xC4D, which is 3149. The server's own errors form the title, one per
    // line.
    clients.script->openCode = 0x80040E4Du;
    clients.script->openErrors = {WString(L"Login failed for user 'sa'."),
                                  WString(L"Cannot open database \"Shop\".")};
    CSqlServerConnection connection;
    EXPECT_EQ("Login failed for user 'sa'.\nCannot open database \"Shop\".\n|SQLServer - can't "
              "open datasource [db.example/Shop]. Failed (IDispatch error #3149)",
              Failure([&] { connection.Open(Params()); }));
    // A second attempt on the same object must log in anew and fail the same way. The error number
    // attached to the exception is 0; the client's code shows up in the message text.
    try {
        connection.Open(Params());
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        const int* pNumber = boost::get_error_info<Quenta::errinfo_err_number>(e);
        ASSERT_NE(nullptr, pNumber);
        EXPECT_EQ(0, *pNumber);
    }
    EXPECT_FALSE(connection.IsConnected());
    // The failed data source is released at once.
    EXPECT_EQ((Log{"open", "release", "open", "release"}), clients.script->calls);
}

TEST(CSqlServerConnection, SessionAndCommandFailures)
{
    CScriptedClients clients;
    clients.script->sessionCode = 0x80004005u;
    clients.script->sessionErrors = {WString(L"Session limit reached")};
    // A registered message replaces the "IDispatch error" fallback in the text.
    clients.script->messages[0x80004005u] = WString(L"Unspecified error");
    CSqlServerConnection connection;
    EXPECT_EQ("Session limit reached\n|SQLServer - can't open session on datasource "
              "[db.example/Shop]. Failed (Unspecified error)",
              Failure([&] { connection.Open(Params()); }));
    EXPECT_FALSE(connection.IsConnected());
    // No "close session" here: the session never came to be, but the data source did open and has
    // to be released.
    EXPECT_EQ((Log{"open", "session", "release"}), clients.script->calls);

    // The object stays usable after a failed Open, so clearing the code is enough to connect with
    // it.
    clients.script->sessionCode = 0;
    ASSERT_TRUE(connection.Open(Params()));
    clients.script->executeCode = 0x80040E14u;
    clients.script->executeErrors = {WString(L"Incorrect syntax near 'FORM'.")};
    EXPECT_EQ("Incorrect syntax near 'FORM'.\n|SQLServer - can't open sql command "
              "[db.example/Shop]. Failed (IDispatch error #3092)\nSELECT * FORM t",
              Failure([&] { connection.ExecuteQuery(L"SELECT * FORM t"); }));
    // A rejected statement must not cost the connection; only login and session failures leave it
    // closed.
    EXPECT_TRUE(connection.IsConnected());
}

TEST(CSqlServerConnection, AFailingLaterStatementIsReported)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    connection.Open(Params());
    // The first statement succeeds and the second fails within one batch, so the connection has to
    // walk through the later results to notice. The code gives 0xE2F - 0x200 = 0xC2F, hence 3119.
    clients.script->results.push_back(
        {Count(), Error(0x80040E2Fu, {WString(L"Violation of PRIMARY KEY constraint.")})});
    EXPECT_EQ("Violation of PRIMARY KEY constraint.\n|SQLServer - can't open sql command "
              "[db.example/Shop]. Failed (IDispatch error #3119)\nINSERT a; INSERT b",
              Failure([&] { connection.ExecuteNonQuery(L"INSERT a; INSERT b"); }));

    // A key read past a failing statement fails too, rather than ending the keys early.
    IdList ids;
    clients.script->results.push_back(
        {Count(), NewId(L"7"), Error(0x80040E2Fu, {WString(L"Duplicate key.")})});
    EXPECT_EQ("Duplicate key.\n|SQLServer - can't open sql command [db.example/Shop]. Failed "
              "(IDispatch error #3119)\nINSERT c",
              Failure([&] { connection.ExecuteNonQuery(L"INSERT c", &ids); }));

    // A read that breaks off is not a complete result.
    stScriptedResult broken = Rows({Column(L"a", 3)}, {{std::wstring(L"1")}});
    // One row arrives before the fetch fails. The call must raise instead of returning that single
    // row, and its text says "can't read rows" to tell this from a statement that never ran.
    broken.fetchFailure = 0x80040E14u;
    clients.script->results.push_back({broken});
    EXPECT_EQ("Transaction was deadlocked\n|SQLServer - can't read rows of sql command "
              "[db.example/Shop]. Failed (IDispatch error #3092)\nSELECT a FROM t",
              Failure([&] { connection.ExecuteQuery(L"SELECT a FROM t"); }));
    EXPECT_TRUE(connection.IsConnected());
}

TEST(CSqlServerConnection, ResultsWithoutRowsArePassedOver)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    connection.Open(Params());
    // The UPDATE contributes a result without rows, which must be skipped so that the columns and
    // rows come from the SELECT behind it.
    clients.script->results.push_back(
        {Count(), Rows({Column(L"id", 3, 4), Column(L"name", 130, 50)},
                       {{std::wstring(L"1"), std::wstring(L"Zürich")},
                        {std::wstring(L"2"), std::wstring(L"東京")}})});
    ASSERT_TRUE(connection.ExecuteQuery(L"UPDATE t SET a = 1; SELECT id, name FROM t"));
    ASSERT_EQ(2u, connection.GetColumnCount());
    EXPECT_EQ("name", N(connection.GetColumnName(1)));
    ASSERT_EQ(2u, connection.GetRowCount());
    EXPECT_EQ("2", N(connection.GetValue(1, L"id")));
    // Columns are found by name regardless of case: "NAME" reaches the column called "name". Rows
    // count from 0, so 1 is the second row.
    EXPECT_EQ("東京", N(connection.GetValue(1, L"NAME")));
    EXPECT_TRUE(connection.IsAllRowsFetched());
    const Drivers::data_header& header = *connection.GetDataResult().GetDataHeader();
    // The client's numeric column types are translated for the header: 3 becomes kTypeInteger and
    // 130 becomes kTypeText, while the sizes 4 and 50 pass through unchanged.
    EXPECT_EQ(Drivers::data_column_info::kTypeInteger, header.GetColumn(0).type);
    EXPECT_EQ(4u, header.GetColumn(0).size);
    EXPECT_EQ(Drivers::data_column_info::kTypeText, header.GetColumn(1).type);
    EXPECT_EQ(50u, header.GetColumn(1).size);

    // A text without any rows answers an empty table, not a failure.
    ASSERT_TRUE(connection.ExecuteQuery(L"UPDATE t SET a = 2"));
    EXPECT_EQ(0u, connection.GetColumnCount());
    EXPECT_EQ(0u, connection.GetRowCount());
    EXPECT_TRUE(connection.IsAllRowsFetched());
}

TEST(CSqlServerConnection, NullAndEmptyCells)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    connection.Open(Params());
    Drivers::sqlserver_column unnamed = Column(L"", 130);
    // Replaces the empty name with a null one, the case of a column without a name, which is
    // different from a column named with an empty text.
    unnamed.name = WString(static_cast<const wchar_t*>(nullptr));
    clients.script->results.push_back({Rows({Column(L"a", 130), Column(L"b", 130), unnamed},
                                            {{std::nullopt, std::wstring(L""), std::wstring(L"x")},
                                             // A short row leaves its last cells NULL.
                                             {std::wstring(L"y")}})});
    ASSERT_TRUE(connection.ExecuteQuery(L"SELECT a, b, '' FROM t"));
    ASSERT_EQ(2u, connection.GetRowCount());
    Drivers::data_rows& rows = *connection.GetDataResult().GetDataRows();
    // NULL and the empty string must stay apart: a NULL cell is a null pointer, while an empty
    // text is a real cell of length zero.
    EXPECT_EQ(nullptr, rows.GetCellAt(0, 0));
    ASSERT_NE(nullptr, rows.GetCellAt(0, 1));
    EXPECT_EQ("", N(connection.GetValue(0, L"b")));
    EXPECT_TRUE(connection.GetValue(0, L"a").IsNull());
    // The third column has no name to look up, so it is read by position.
    EXPECT_EQ("x", N(connection.GetValue(0, 2u)));
    EXPECT_TRUE(connection.GetColumnName(2).IsNull());
    EXPECT_EQ("y", N(connection.GetValue(1, L"a")));
    EXPECT_TRUE(connection.GetValue(1, L"b").IsNull());
}

TEST(CSqlServerConnection, LastInsertIdComesFromTheNewIdColumn)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    // 2147483646, one below the largest int, is the answer for "no key", here even before the
    // connection is open.
    EXPECT_EQ(2147483646, connection.GetLastInsertId());
    connection.Open(Params());
    clients.script->results.push_back({Count(), Rows({Column(L"id", 3)}, {{std::wstring(L"5")}})});
    connection.ExecuteNonQuery(L"INSERT INTO t VALUES (1); SELECT id FROM t");
    // The result set holds 5, but its column is called "id", so it does not count as a generated
    // key.
    EXPECT_EQ(2147483646, connection.GetLastInsertId());
    clients.script->results.push_back({Count(), NewId(L"42")});
    connection.ExecuteNonQuery(L"INSERT INTO t VALUES (2); SELECT SCOPE_IDENTITY() AS NewID;");
    // Reading the key consumes it, so the order of these two calls matters: the first gives 42 and
    // the next one finds nothing left.
    EXPECT_EQ(42, connection.GetLastInsertId());
    // The key was read: there is no further one.
    EXPECT_EQ(2147483646, connection.GetLastInsertId());
    // None of these is a whole int: an empty text, letters, digits followed by a letter, and a
    // number above 2147483647. Each must give the "no key" answer, not a partial value such as 12
    // or an overflowed one.
    for (const wchar_t* text : {L"", L"abc", L"12x", L"99999999999"}) {
        clients.script->results.push_back({Count(), NewId(text)});
        connection.ExecuteNonQuery(L"INSERT INTO t VALUES (3); SELECT NULL AS NewID;");
        EXPECT_EQ(2147483646, connection.GetLastInsertId()) << N(WString(text));
    }
}

TEST(CSqlServerConnection, KeysOfSeveralInsertsReachTheSinkInOrder)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    connection.Open(Params());
    // Counts and keys alternate as the batch runs, so the count between 7 and 8 must be passed
    // over without ending the list.
    clients.script->results.push_back({Count(), NewId(L"7"), Count(), NewId(L"8")});
    IdList ids;
    EXPECT_TRUE(connection.ExecuteNonQuery(L"INSERT a; SELECT SCOPE_IDENTITY() AS NewID; INSERT "
                                           L"b; SELECT SCOPE_IDENTITY() AS NewID;",
                                           &ids));
    EXPECT_EQ((std::vector<int>{7, 8}), Ids(ids));

    // The first result set without a key ends the list.
    clients.script->results.push_back(
        {Count(), NewId(L"9"), Count(), NewId(L""), Count(), NewId(L"11")});
    // The empty key after 9 stops the collection, so 11 is never added although it is a proper
    // key.
    IdList more;
    connection.ExecuteNonQuery(L"INSERT c; INSERT d; INSERT e", &more);
    EXPECT_EQ((std::vector<int>{9}), Ids(more));

    // With no results queued, the sink stays empty and the call raises nothing.
    IdList none;
    connection.ExecuteNonQuery(L"DELETE FROM t", &none);
    EXPECT_EQ(0u, none.GetCount());
}

TEST(CSqlServerConnection, NestedTransactionsUseSavepoints)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    connection.Open(Params());
    // Only the outermost level is a real transaction; the inner one is a savepoint. The inner
    // commit therefore sends nothing, and the outer one sends the single COMMIT.
    connection.BeginTransaction();
    connection.BeginTransaction();
    connection.CommitTransaction();
    connection.CommitTransaction();
    EXPECT_EQ((Log{"BEGIN TRANSACTION", "SAVE TRANSACTION Level1", "COMMIT TRANSACTION"}),
              clients.script->Executed());

    clients.script->calls.clear();
    connection.BeginTransaction();
    connection.BeginTransaction();
    connection.BeginTransaction();
    // Traced by level: three begins lead to level 3, and the rollback returns to savepoint Level2
    // and to level 2. The commit sends nothing and drops to level 1, so the last rollback undoes
    // the whole transaction and ends at level 0.
    connection.RollbackTransaction();
    connection.CommitTransaction();
    connection.RollbackTransaction();
    EXPECT_EQ((Log{"BEGIN TRANSACTION", "SAVE TRANSACTION Level1", "SAVE TRANSACTION Level2",
                   "ROLLBACK TRANSACTION Level2", "ROLLBACK TRANSACTION"}),
              clients.script->Executed());
    EXPECT_EQ(0, connection.GetTransactionLevel());
    // Ending a transaction that was never begun raises before any statement is sent on its behalf.
    // The second failure names -1 again, not -2, so the level does not drift with repeated errors.
    EXPECT_EQ("|Transaction integrity error. Transaction level is [-1]",
              Failure([&] { connection.CommitTransaction(); }));
    EXPECT_EQ("|Transaction integrity error. Transaction level is [-1]",
              Failure([&] { connection.RollbackTransaction(); }));
}

TEST(CSqlServerConnection, AConnectionPerUseConnectsForEachStatementAndTransaction)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    // Without persistence, Open just stores the parameters: it succeeds and IsConnected answers
    // true though no client has been called yet. Bad credentials would therefore surface at the
    // first statement.
    EXPECT_TRUE(connection.Open(Params(L"sa", kPassword, L"Shop", false)));
    EXPECT_TRUE(clients.script->calls.empty());
    EXPECT_TRUE(connection.IsConnected());
    clients.script->results.push_back({Rows({Column(L"a", 3)}, {{std::wstring(L"1")}})});
    ASSERT_TRUE(connection.ExecuteQuery(L"SELECT a FROM t"));
    // The session and data source are already released at this point, so the value has to come
    // from rows fetched completely beforehand.
    EXPECT_EQ("1", N(connection.GetResultValue(L"a")));
    EXPECT_EQ((Log{"open", "session", "execute SELECT a FROM t", "close session", "release"}),
              clients.script->calls);

    clients.script->calls.clear();
    // A transaction lives in one session, so the connection made for BEGIN is held across the
    // UPDATE and released only after COMMIT.
    connection.BeginTransaction();
    connection.ExecuteNonQuery(L"UPDATE t SET a = 2");
    connection.CommitTransaction();
    EXPECT_EQ((Log{"open", "session", "execute BEGIN TRANSACTION", "execute UPDATE t SET a = 2",
                   "execute COMMIT TRANSACTION", "close session", "release"}),
              clients.script->calls);

    clients.script->calls.clear();
    connection.Close();
    EXPECT_FALSE(connection.IsConnected());
    // Close forgets the parameters, so there is nothing left to copy and the call answers false.
    SqlServerConnectionParams copy;
    EXPECT_FALSE(connection.GetConnectionParams(copy));
}

TEST(CSqlServerConnection, CloseReleasesSessionAndDataSource)
{
    CScriptedClients clients;
    {
        // The connection lives in an inner block while clients lives on outside it, so calls made
        // by its destructor are still logged.
        CSqlServerConnection connection;
        connection.Open(Params());
        connection.ExecuteQuery(L"SELECT 1");
        clients.script->calls.clear();
        EXPECT_TRUE(connection.Close());
        EXPECT_EQ((Log{"close session", "release"}), clients.script->calls);
        EXPECT_FALSE(connection.IsConnected());
        // A statement on a closed connection answers false and raises nothing, so callers have to
        // check the result.
        EXPECT_FALSE(connection.ExecuteNonQuery(L"SELECT 2"));
    }
    clients.script->calls.clear();
    {
        CSqlServerConnection connection;
        // No explicit Close: the destructor alone must close the session before it releases the
        // data source.
        connection.Open(Params());
    }
    EXPECT_EQ((Log{"open", "session", "close session", "release"}), clients.script->calls);
}

TEST(CSqlServerConnection, ConnectionParamsAreCopiedOnlyIntoTheirOwnType)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    // A record of the wrong type raises even while the connection is closed, whereas the right
    // type merely answers false then. The type is thus checked before the state.
    SqliteConnectionParams sqlite;
    EXPECT_EQ("|Invalid connection param struct. Can't cast to SqlServerConnectionParams",
              Failure([&] { connection.GetConnectionParams(sqlite); }));
    SqlServerConnectionParams copy;
    EXPECT_FALSE(connection.GetConnectionParams(copy));
    connection.Open(Params(L"sa", kPassword, L"Shop", true));
    EXPECT_EQ("|Invalid connection param struct. Can't cast to SqlServerConnectionParams",
              Failure([&] { connection.GetConnectionParams(sqlite); }));
    // Set to the opposite of what Open was given, to show that the copy leaves bPersistent as the
    // caller had it.
    copy.bPersistent = false;
    ASSERT_TRUE(connection.GetConnectionParams(copy));
    EXPECT_EQ("db.example", N(copy.server));
    EXPECT_EQ("Shop", N(copy.database));
    EXPECT_EQ("sa", N(copy.user));
    EXPECT_TRUE(copy.password.Equals(kPassword));
    EXPECT_FALSE(copy.bPersistent);

    EXPECT_EQ("Convert from IConnectionParams failed|Can't reinterpret cast object of type "
              "[Quenta::Database::IConnectionParams const*] to type "
              "[Quenta::Database::SqlServerConnectionParams].",
              Failure([&] { connection.Open(sqlite); }));
}

TEST(CSqlServerConnection, ClonesLogInAgainAndSharingIsNotPossible)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    connection.Open(Params());
    // The clone makes its own login from the stored user and password, hence the second entry in
    // logins. Asking for a shared connection raises instead of quietly giving a separate one.
    boost::shared_ptr<CConnection> clone = connection.CloneConnection(false);
    ASSERT_TRUE(clone->IsConnected());
    ASSERT_EQ(2u, clients.script->logins.size());
    EXPECT_EQ("sa", N(*clients.script->logins[1].user_id));
    EXPECT_TRUE(clients.script->logins[1].password->Equals(kPassword));
    EXPECT_EQ("|Shared connection error", Failure([&] { connection.CloneConnection(true); }));
}

TEST(CSqlServerConnection, BoundValuesAreEscapedAndNeverQuoted)
{
    CScriptedClients clients;
    CSqlServerConnection connection;
    connection.Open(Params());
    CTraceRecorder& traces = Traces();
    TVariableList values;
    // Values fill the [[?]] marks in the order of insertion. The text becomes an N literal with
    // its quote doubled, true becomes 1, and 3 stays a bare number.
    values.Insert(stVariable(Quenta::CVariantValue(WString(L"Zoë's"))));
    values.Insert(stVariable(Quenta::CVariantValue(true)));
    values.Insert(stVariable(Quenta::CVariantValue(3)));
    const wchar_t* sql = L"UPDATE t SET name = [[?]], active = [[?]] WHERE id = [[?]]";
    ASSERT_TRUE(connection.ExecuteNonQuery(sql, values));
    EXPECT_EQ((Log{"UPDATE t SET name = N'Zoë''s', active = 1 WHERE id = 3"}),
              clients.script->Executed());
    EXPECT_EQ((Log{"SQLServer: UPDATE t SET name = [[?]], active = [[?]] WHERE id = [[?]]\n"}),
              traces.lines);

    // Makes the same statement fail, to check that the error text quotes the statement with its
    // [[?]] marks and not with the bound values.
    clients.script->executeCode = 0x80040E14u;
    const std::string failure = Failure([&] { connection.ExecuteQuery(sql, values); });
    EXPECT_NE(std::string::npos, failure.find("\nUPDATE t SET name = [[?]], active = [[?]]"))
        << failure;
    EXPECT_EQ(std::string::npos, failure.find("Zoë")) << failure;
}

TEST(CSqlServerConnection, ThePasswordIsNeverTracedNorInAMessage)
{
    // Traces and messages are compared as narrow text, so the password is converted the same way
    // before the search.
    const std::string password = N(WString(kPassword));
    std::vector<std::string> texts;
    CTraceRecorder& traces = Traces();
    {
        CScriptedClients clients;
        CSqlServerConnection connection;
        connection.Open(Params());
        connection.ExecuteNonQuery(L"UPDATE t SET a = 1");
        connection.BeginTransaction();
        connection.RollbackTransaction();
        connection.CloneConnection(false);
        // From here the codes make each stage fail in turn: first the statement, then the session,
        // then the login. Each produces a different message that has to be searched.
        clients.script->executeCode = 0x80040E14u;
        texts.push_back(Everything([&] { connection.ExecuteQuery(L"SELECT 1"); }));
        clients.script->executeCode = 0;
        clients.script->sessionCode = 0x80004005u;
        texts.push_back(Everything([&] { connection.Open(Params()); }));
        clients.script->openCode = 0x80040E4Du;
        texts.push_back(Everything([&] { connection.Open(Params()); }));
        CSqlServerConnection perUse;
        // Open succeeds here without a login, so the exception comes from ExecuteQuery, with
        // openCode still set from above.
        texts.push_back(Everything([&] {
            perUse.Open(L"db.example", L"Shop", L"sa", kPassword, false);
            perUse.ExecuteQuery(L"SELECT 2");
        }));
    }
    // Opened after the scripted clients have gone out of scope; this failure too must name the
    // data source and keep the password out.
    CSqlServerConnection unavailable;
    texts.push_back(Everything([&] { unavailable.Open(Params()); }));
    // Without this lower bound an empty recorder would let the loop below pass without checking a
    // single line.
    EXPECT_GE(traces.lines.size(), 4u);
    for (const std::string& line : traces.lines)
        EXPECT_EQ(std::string::npos, line.find(password)) << "a trace holds the password";
    for (const std::string& text : texts) {
        // Proves that each call really failed, since the text "no exception" would pass the
        // password search without testing anything.
        EXPECT_NE("no exception", text);
        EXPECT_NE(std::string::npos, text.find("db.example/Shop"));
        EXPECT_EQ(std::string::npos, text.find(password)) << "a message holds the password";
    }
}
