/*
 * Opens, creates and deletes a SQLite database, in a file or in memory. Creation checks the model
 * map, deletes the old database if asked, makes the parent folder, and only then opens a
 * connection and makes the tables on it. The in-memory flag steers connecting, creating and
 * deleting alike, so it has to be settled before the first of these calls, as does the path of a
 * file database.
 */
#include <qnApplication/qnApp/applicationsqliteconfiguration.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/queryCreator/databasecreator.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnSettings/settingsprovidercommon.h>
#include <qnCore/qnTime/timing.h>

namespace Quenta
{
namespace Orm
{

namespace
{

const int kDeleteAttempts = 4;
const int kDeleteRetryMilliseconds = 1000;

} // namespace

CApplicationSqliteConfiguration::CApplicationSqliteConfiguration(
    Qql::IQqlQueryGeneratorCache* pCache, boost::shared_ptr<Quenta::CAbstractFile> stylesheet)
    : CApplicationDatabaseConfiguration(pCache, stylesheet, &m_adapter, &m_params)
{
    // Set in the body because the base is constructed before m_params exists.
    m_params.bPersistent = true;
    m_params.bInMemory = false;
}

CApplicationSqliteConfiguration::~CApplicationSqliteConfiguration()
{
    m_pKeepAlive.reset();
}

Quenta::Database::CConnection* CApplicationSqliteConfiguration::CreateConnection()
{
    // Calls the base version, since this override would call itself without end while m_pKeepAlive
    // is still empty.
    if (!m_pKeepAlive && m_params.bInMemory)
        m_pKeepAlive.reset(DatabaseConfiguration::CreateConnection());
    return DatabaseConfiguration::CreateConnection();
}

void CApplicationSqliteConfiguration::DeleteDatabase(stOrmModelBundle& context)
{
    if (m_params.bInMemory)
        return;
    // Another process may still hold the file for a moment.
    for (int attempt = 1;; ++attempt) {
        // Four attempts have three waits between them, so a file that stays locked blocks the
        // caller for about three seconds before the last exception is passed on.
        try {
            Quenta::CFileHelper::DeleteFileW(m_params.path, true);
            return;
        } catch (...) {
            if (attempt >= kDeleteAttempts)
                throw;
        }
        Quenta::SleepMilliseconds(kDeleteRetryMilliseconds);
    }
}

void CApplicationSqliteConfiguration::CreateDatabase(stOrmModelBundle& context, bool bDeleteFirst)
{
    // Checked before the deletion, so that a missing map does not cost the old database;
    // CreateTables dereferences the pointer.
    if (context.pModelMap == nullptr) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Can't create database without a model map"));
    }
    if (bDeleteFirst)
        DeleteDatabase(context);
    // SQLite creates a missing file but not a missing folder. A path without a parent part skips
    // this.
    if (!m_params.bInMemory) {
        const Quenta::CFilePath folder = m_params.path.GetParentPath();
        if (!folder.IsEmpty())
            Quenta::CDirectoryHelper::CreateDirectories(folder);
    }
    std::unique_ptr<Quenta::Database::CConnection> connection(CreateConnection());
    CreateTables(context, *connection);
}

void CApplicationSqliteConfiguration::CreateTables(stOrmModelBundle& context,
                                                   Quenta::Database::CConnection& connection)
{
    CDatabaseCreator(GetGenerator(), *context.pModelMap, context.staticMap, context.priorityLevels)
        .CreateTables(connection, false);
}

int CApplicationSqliteConfiguration::UpgradeDatabase(stOrmModelBundle& context, int nVersion)
{
    // With the version unchanged, InitializeDatabase does not stamp the database again.
    return nVersion;
}

void CApplicationSqliteConfiguration::LoadSettings(CSettingsProviderCommon& settings)
{
    m_params.path = Quenta::CFilePath(settings.GetValue(
        L"file", String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr))));
}

} // namespace Orm
} // namespace Quenta
