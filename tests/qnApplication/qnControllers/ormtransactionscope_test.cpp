/*
 * Runs transaction scopes against a SQLite database held in memory and reads the table back after
 * each block, so the checks rest on the rows that survived. The fixture sets up the configuration,
 * the model bundle and the entity manager. Insert and Numbers both go through the manager's
 * connection, so they work on the same database and inside whatever transaction is open. The first
 * test covers what the mode does on leaving a scope, the second how Commit changes that.
 */
#include <qnApplication/qnControllers/ormtransactionscope.h>

#include <qnApplication/qnApp/applicationsqliteconfiguration.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/entityManager/entitymanager.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygeneratorcachesimple.h>
#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>

#include <qnQt/qnQtCommon/qtresourcefile.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

// An entity manager over a private in-memory database with one table of numbers.
class COrmTransactionScopeTest : public testing::Test
{
protected:
    COrmTransactionScopeTest()
        : configuration(&cache, OpenStylesheet()), bundle(&map, nullptr, nullptr),
          entityManager(&configuration, &bundle)
    {
        // The path must be in place before the first statement, which needs the database. An
        // in-memory SQLite database lives and dies with its connection, so every test starts with
        // an empty table.
        configuration.GetSqliteParams().path = Quenta::CFilePath(L":memory:");
        entityManager.GetConnection()->ExecuteNonQuery(L"CREATE TABLE Numbers (n integer)");
    }

    // Static, because the constructor calls it while the members are still being initialised.
    static boost::shared_ptr<Quenta::CAbstractFile> OpenStylesheet()
    {
        Quenta::Orm::Qql::QqlStylesheets::Register();
        return Quenta::QtExt::OpenQtResourceFile(Quenta::Orm::Qql::QqlStylesheets::kSqlite);
    }

    void Insert(int n)
    {
        entityManager.GetConnection()->ExecuteNonQueryFormat(L"INSERT INTO Numbers VALUES (%d)", n);
    }

    // Joins the rows in ascending order with commas, so rows 3 and 2 give "2,3". For an empty
    // table group_concat yields SQL NULL, which arrives here as the text "(NULL)".
    std::string Numbers()
    {
        Quenta::Database::CConnection& connection = *entityManager.GetConnection();
        connection.ExecuteQuery(L"SELECT group_concat(n) FROM (SELECT n FROM Numbers ORDER BY n)");
        return String::ConvertToStdString(connection.GetValue(0, 0u));
    }

    Quenta::Orm::Qql::CQqlQueryGeneratorCacheSimple cache;
    Quenta::Orm::CApplicationSqliteConfiguration configuration;
    Quenta::Orm::ModelMap::CModelMap map;
    Quenta::Orm::stOrmModelBundle bundle;
    Quenta::Orm::CEntityManager entityManager;
};

} // namespace

TEST_F(COrmTransactionScopeTest, LeavingFinishesByTheMode)
{
    {
        Services::COrmTransactionScope scope(entityManager,
                                             Services::COrmTransactionScope::RollbackOnLeave);
        Insert(1);
    }
    EXPECT_EQ("(NULL)", Numbers());
    {
        Services::COrmTransactionScope scope(entityManager,
                                             Services::COrmTransactionScope::CommitOnLeave);
        Insert(2);
    }
    EXPECT_EQ("2", Numbers());
    // Any other mode leaves the transaction open: the outer one decides.
    {
        Services::COrmTransactionScope outer(entityManager, 0);
        {
            Services::COrmTransactionScope inner(entityManager, 5);
            Insert(3);
        }
        // The inner scope began a transaction and left it open, so two levels are still pending:
        // this call ends the inner one and outer.Commit() the outer. Row 3 stays only when both
        // are committed.
        entityManager.CommitTransaction();
        outer.Commit();
    }
    EXPECT_EQ("2,3", Numbers());
}

TEST_F(COrmTransactionScopeTest, CommitIsFinalAndLeavingAfterItDoesNothing)
{
    {
        Services::COrmTransactionScope scope(entityManager,
                                             Services::COrmTransactionScope::RollbackOnLeave);
        Insert(4);
        scope.Commit();
        // A second Commit must neither throw nor end anything further.
        scope.Commit();
    }
    EXPECT_EQ("4", Numbers());
    // Had the committed scope rolled back on leaving, it would have ended this transaction.
    entityManager.BeginTransaction();
    {
        Services::COrmTransactionScope scope(entityManager,
                                             Services::COrmTransactionScope::RollbackOnLeave);
        Insert(5);
        scope.Commit();
    }
    // Row 5 was committed by the scope, but only inside this outer transaction, so rolling back
    // the outer one removes it and leaves "4".
    entityManager.RollbackTransaction();
    EXPECT_EQ("4", Numbers());
}
