/*
 * Checks how CApplicationSqliteConfiguration creates, upgrades, keeps open and deletes a database,
 * in memory and on disk. The tests work through CTestConfiguration, which supplies the cache and
 * stylesheet and notes upgrade calls, and mostly judge the outcome by SQL on a connection opened
 * from it. stTestContext brings the model whose four tables are counted. Query results are
 * compared as text, so expected values are strings such as "4". The databases have names of their
 * own, which keeps the tests apart.
 */
#include "../../qnOrm/ormtestmodel.h"

#include <qnApplication/qnApp/applicationsqliteconfiguration.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygeneratorcachesimple.h>
#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>

#include <qnQt/qnQtCommon/qtresourcefile.h>

#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
typedef String::CSmartString<wchar_t> WString;
using Quenta::Database::CConnection;

boost::shared_ptr<Quenta::CAbstractFile> SqliteStylesheet()
{
    // Registered before the open, because the path names a Qt resource and not a file on disk.
    // This runs for each configuration built, so registering again must stay harmless.
    Quenta::Orm::Qql::QqlStylesheets::Register();
    return Quenta::QtExt::OpenQtResourceFile(Quenta::Orm::Qql::QqlStylesheets::kSqlite);
}

// The SQLite configuration as an application derives it: its own cache, and a record of the
// versions it was asked to upgrade from.
class CTestConfiguration : public Quenta::Orm::CApplicationSqliteConfiguration
{
public:
    // The path is a plain file path, or a "file:" URI from MemoryUri when bInMemory is set.
    CTestConfiguration(const std::wstring& path, bool bInMemory)
        : Quenta::Orm::CApplicationSqliteConfiguration(&cache, SqliteStylesheet())
    {
        GetSqliteParams().bInMemory = bInMemory;
        GetSqliteParams().path = Quenta::CFilePath(path.c_str());
    }

    int UpgradeDatabase(Quenta::Orm::stOrmModelBundle& context, int nVersion) override
    {
        // Noted first and then passed on, so the real upgrade still decides the resulting version.
        upgrades.push_back(nVersion);
        return CApplicationSqliteConfiguration::UpgradeDatabase(context, nVersion);
    }

    Quenta::Orm::Qql::CQqlQueryGeneratorCacheSimple cache;
    std::vector<int> upgrades;
};

// The small test model with its static map and priority levels.
struct stTestContext {
    // Must stay declared before bundle, which points into its map. A copy of the struct would
    // still point to the map of the source.
    OrmTestModel::CTestModel model;
    Quenta::Orm::stOrmModelBundle bundle{&model.map, nullptr, nullptr};
};

// A failing query and an empty result both give "failed", which shows up in the comparison instead
// of reading a row that is not there.
std::string Scalar(CConnection& connection, const wchar_t* sql)
{
    if (!connection.ExecuteQuery(sql) || connection.GetRowCount() == 0)
        return "failed";
    return String::ConvertToStdString(connection.GetValue(0, 0u));
}

// "4" means that the whole model is there, "0" that none of it is.
std::string ModelTableCount(CConnection& connection)
{
    return Scalar(connection, L"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name "
                              L"IN ('Parent', 'Child', 'Node', 'Link')");
}

std::string StoredVersion(CConnection& connection)
{
    return Scalar(connection,
                  L"SELECT value FROM VersionInfo WHERE name = '/system/database-version'");
}

// A shared in-memory database of its own for each test.
std::wstring MemoryUri(const char* name)
{
    // The name "outlive" gives "file:outlive?mode=memory&cache=shared". Connections of this
    // process that use the same name share one database, and SQLite drops it when the last of them
    // closes.
    return String::ConvertToWide(
               (std::string("file:") + name + "?mode=memory&cache=shared").c_str())
        .c_str();
}

} // namespace

TEST(CApplicationSqliteConfiguration, FirstInMemoryConnectionAlsoOpensTheKeptOne)
{
    CTestConfiguration configuration(MemoryUri("keepalive"), true);
    // Construction opens nothing; the kept connection arrives with the first CreateConnection.
    EXPECT_FALSE(configuration.HasKeepAliveConnection());

    std::unique_ptr<CConnection> first(configuration.CreateConnection());
    ASSERT_TRUE(configuration.HasKeepAliveConnection());
    const CConnection* pKept = configuration.GetKeepAliveConnection();
    EXPECT_NE(pKept, first.get());
    EXPECT_TRUE(first->IsConnected());

    std::unique_ptr<CConnection> second(configuration.CreateConnection());
    // A second call must find the kept connection and leave it in place, while the caller still
    // gets a new one.
    EXPECT_EQ(pKept, configuration.GetKeepAliveConnection());
    EXPECT_NE(first.get(), second.get());
}

TEST(CApplicationSqliteConfiguration, FileDatabaseKeepsNoConnection)
{
    const fs::path file = fs::path(TolviTest::TempHome()) / "nokeep.db";
    CTestConfiguration configuration(file.wstring(), false);
    std::unique_ptr<CConnection> connection(configuration.CreateConnection());
    EXPECT_FALSE(configuration.HasKeepAliveConnection());
}

TEST(CApplicationSqliteConfiguration, InMemoryTablesOutliveTheConnectionThatMadeThem)
{
    stTestContext context;
    {
        CTestConfiguration configuration(MemoryUri("outlive"), true);
        // The test holds no connection of its own between this call and the next, so the tables
        // can survive only through the kept one.
        configuration.CreateDatabase(context.bundle, true);
        std::unique_ptr<CConnection> later(configuration.CreateConnection());
        EXPECT_EQ("4", ModelTableCount(*later));
        // The in-memory database has no version table: creating writes no version.
        EXPECT_EQ("0", Scalar(*later, L"SELECT count(*) FROM sqlite_master WHERE name = "
                                      L"'VersionInfo'"));
    }
    // The kept connection went with the configuration, and with it the database.
    CTestConfiguration again(MemoryUri("outlive"), true);
    // Same name as above: if a connection to the old database were still open, the four tables
    // would be visible here.
    std::unique_ptr<CConnection> fresh(again.CreateConnection());
    EXPECT_EQ("0", ModelTableCount(*fresh));
}

TEST(CApplicationSqliteConfiguration, InitializeCreatesAFileDatabaseOnceAndStampsVersionOne)
{
    const fs::path file = fs::path(TolviTest::TempHome()) / "model.db";
    stTestContext context;
    {
        CTestConfiguration configuration(file.wstring(), false);
        // The file does not exist yet, so this takes the creating path and UpgradeDatabase is not
        // called.
        configuration.InitializeDatabase(context.bundle);
        EXPECT_TRUE(configuration.upgrades.empty());
        std::unique_ptr<CConnection> connection(configuration.CreateConnection());
        EXPECT_EQ("4", ModelTableCount(*connection));
        EXPECT_EQ("1", StoredVersion(*connection));
    }
    ASSERT_TRUE(fs::exists(file));
    {
        // The next start finds version 1 and upgrades instead of creating the tables again,
        // which would fail on the existing ones.
        CTestConfiguration configuration(file.wstring(), false);
        configuration.InitializeDatabase(context.bundle);
        EXPECT_EQ(std::vector<int>{1}, configuration.upgrades);
        std::unique_ptr<CConnection> connection(configuration.CreateConnection());
        // The upgrade from version 1 leaves the stored number as it was.
        EXPECT_EQ("1", StoredVersion(*connection));
    }
}

TEST(CApplicationSqliteConfiguration, InitializeUpgradesFromTheStoredVersionAndWritesNothing)
{
    const fs::path file = fs::path(TolviTest::TempHome()) / "version3.db";
    stTestContext context;
    CTestConfiguration configuration(file.wstring(), false);
    {
        std::unique_ptr<CConnection> connection(configuration.CreateConnection());
        configuration.GetAdapter()->GetDatabaseVersion(*connection);
        // Puts a version into a file that has no model tables, so the next initialisation takes
        // the upgrade path.
        configuration.GetAdapter()->SetDatabaseVersion(*connection, 3);
    }
    configuration.InitializeDatabase(context.bundle);
    EXPECT_EQ(std::vector<int>{3}, configuration.upgrades);
    std::unique_ptr<CConnection> connection(configuration.CreateConnection());
    EXPECT_EQ("3", StoredVersion(*connection));
    // No tables and an unchanged 3 show that the upgrade path neither creates the model nor stamps
    // a version of its own.
    EXPECT_EQ("0", ModelTableCount(*connection));
}

TEST(CApplicationSqliteConfiguration, CreateWithDeleteFirstStartsFromAnEmptyFile)
{
    // Missing folders of the file are made first.
    const fs::path file = fs::path(TolviTest::TempHome()) / "nested" / "folder" / "recreate.db";
    stTestContext context;
    CTestConfiguration configuration(file.wstring(), false);
    configuration.CreateDatabase(context.bundle, false);
    {
        std::unique_ptr<CConnection> connection(configuration.CreateConnection());
        // Extra is not part of the model. Dropping and recreating just the model tables would
        // leave it behind, so its absence below shows that the whole file was replaced.
        connection->ExecuteNonQuery(L"CREATE TABLE Extra (x integer)");
    }
    // The block above has closed its connection by now, so nothing of this test holds the file
    // while it is replaced.
    configuration.CreateDatabase(context.bundle, true);
    std::unique_ptr<CConnection> connection(configuration.CreateConnection());
    EXPECT_EQ("4", ModelTableCount(*connection));
    EXPECT_EQ("0", Scalar(*connection, L"SELECT count(*) FROM sqlite_master WHERE name = 'Extra'"));
}

TEST(CApplicationSqliteConfiguration, DeleteDatabaseRemovesOnlyFiles)
{
    const fs::path file = fs::path(TolviTest::TempHome()) / "gone.db";
    stTestContext context;
    CTestConfiguration onDisk(file.wstring(), false);
    onDisk.CreateDatabase(context.bundle, false);
    ASSERT_TRUE(fs::exists(file));
    onDisk.DeleteDatabase(context.bundle);
    EXPECT_FALSE(fs::exists(file));
    // A missing file counts as deleted.
    EXPECT_NO_THROW(onDisk.DeleteDatabase(context.bundle));

    // In memory there is no file to remove, even where the path names one.
    const fs::path named = fs::path(TolviTest::TempHome()) / "named.db";
    {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the delete runs.
        std::ofstream(named.string()) << "keep";
    }
    CTestConfiguration inMemory(named.wstring(), true);
    inMemory.DeleteDatabase(context.bundle);
    EXPECT_TRUE(fs::exists(named));
}

TEST(CApplicationSqliteConfiguration, LoadSettingsTakesTheDatabaseFile)
{
    Quenta::CSettingsStorageMemory storage;
    Quenta::CSettings settings(&storage, false);
    CTestConfiguration configuration(L"", false);

    // Without a "file" entry the path stays as it was, here empty.
    configuration.LoadSettings(settings);
    EXPECT_TRUE(configuration.GetSqliteParams().path.IsEmpty());

    settings.SetValue(WString(L"file"), WString(L"/data/model.db"));
    configuration.LoadSettings(settings);
    EXPECT_EQ("/data/model.db",
              String::ConvertToStdString(configuration.GetSqliteParams().path.GetPath()));
}

// The null pointer stands for a stylesheet that could not be opened; the constructor has to throw
// instead of leaving the failure to the first query.
TEST(CApplicationSqliteConfiguration, StylesheetThatCannotBeOpenedFailsConstruction)
{
    Quenta::Orm::Qql::CQqlQueryGeneratorCacheSimple cache;
    EXPECT_THROW(Quenta::Orm::CApplicationSqliteConfiguration(
                     &cache, boost::shared_ptr<Quenta::CAbstractFile>()),
                 Quenta::exception);
}
