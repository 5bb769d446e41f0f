#include "../recordingconnection.h"
#include "dbtestsupport.h"

#include <qnOrm/dbConnection/connection/statementbatch.h>

#include <gtest/gtest.h>

#include <memory>

using namespace DbTest;
using QnOrmTest::CRecordingConnection;
using Quenta::Database::CStatementBatch;
typedef std::vector<std::string> Log;

namespace {

class StatementBatch : public testing::Test
{
protected:
    StatementBatch() { source.Open(QnOrmTest::CPlainParams()); }

    // The batch's own connection, kept alive by the test beyond the batch.
    static boost::shared_ptr<CRecordingConnection> ConnectionOf(const CStatementBatch& batch)
    {
        return boost::dynamic_pointer_cast<CRecordingConnection>(batch.GetConnection());
    }

    CRecordingConnection source;
};

} // namespace

TEST_F(StatementBatch, SendsGroupsEndedBySemicolons)
{
    CStatementBatch batch(source, false, 2);
    boost::shared_ptr<CRecordingConnection> connection = ConnectionOf(batch);
    connection->log.clear();
    batch.AddStatement(L"A;");
    EXPECT_TRUE(connection->log.empty());
    batch.AddStatementFormat(L"B %d", 2);
    batch.AddStatement(L"C");
    EXPECT_EQ((Log{"send A;\nB 2;\n"}), connection->log);
    batch.Flush();
    batch.Flush();
    EXPECT_EQ((Log{"send A;\nB 2;\n", "send C;\n"}), connection->log);
    EXPECT_EQ(0, batch.GetPendingCount());
}

TEST_F(StatementBatch, DestructionSendsBeforeItRollsBackWhatIsOpen)
{
    auto batch = std::make_unique<CStatementBatch>(source, false, 10);
    boost::shared_ptr<CRecordingConnection> connection = ConnectionOf(*batch);
    batch->BeginTransaction();
    batch->BeginTransaction();
    batch->CommitTransaction();
    batch->AddStatement(L"A");
    connection->log.clear();
    batch.reset();
    EXPECT_EQ((Log{"send A;\n", "rollback 0"}), connection->log);
}

TEST_F(StatementBatch, MoreCommitsThanBeginsRollBackNothing)
{
    auto batch = std::make_unique<CStatementBatch>(source, false, 10);
    boost::shared_ptr<CRecordingConnection> connection = ConnectionOf(*batch);
    batch->BeginTransaction();
    batch->CommitTransaction();
    EXPECT_EQ("|Transaction integrity error. Transaction level is [-1]",
              Failure([&] { batch->CommitTransaction(); }));
    connection->log.clear();
    batch.reset();
    EXPECT_TRUE(connection->log.empty());
}

TEST_F(StatementBatch, ThresholdOfOneSendsEveryStatement)
{
    CStatementBatch batch(source, false, 1);
    boost::shared_ptr<CRecordingConnection> connection = ConnectionOf(batch);
    connection->log.clear();
    batch.AddStatement(L"A");
    batch.AddStatement(L"B;");
    EXPECT_EQ((Log{"send A;\n", "send B;\n"}), connection->log);
}
