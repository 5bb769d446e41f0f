#pragma once

#include <qnOrm/dbConnection/connection/connection.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

namespace Quenta {
namespace Database {

namespace Drivers {
struct sqlite_connection;
} // namespace Drivers

// The connection to an SQLite database by file name or URI; values of the generator's texts are
// bound as statement parameters, nested transactions are savepoints.
class CSqliteConnection : public CConnection
{
public:
    CSqliteConnection();
    ~CSqliteConnection() override;

    bool HasMoreResults() override { return false; }
    const Adapters::IDatabaseAdapter& GetAdapter() const override;
    // Fails unless params is a SqliteConnectionParams; false when never opened.
    bool GetConnectionParams(IConnectionParams& params) const override;

    // Copies the whole database into the file; an existing file is replaced only by a complete
    // copy.
    bool BackupToFile(Quenta::CFilePath path) const;

protected:
    bool RetrieveDataHeader() override;
    bool RetrieveDataRows() override;
    void CreateConnectionData(const IConnectionParams& params) override;
    void ReleaseConnectionData() override;
    bool IsDriverConnected() override;
    bool SendQuery(const wchar_t* sql, Quenta::Containers::IInsertable<int>* pInsertIds) override;
    bool SendBoundQuery(const wchar_t* sql,
                        const Quenta::Containers::IIterable<Quenta::Orm::stVariable>& values,
                        Quenta::Containers::IInsertable<int>* pInsertIds) override;
    bool Connect() override;
    bool Disconnect() override;
    void _InternalDirectTransactionBegin(long depth) override;
    void _InternalDirectTransactionCommit(long depth) override;
    void _InternalDirectTransactionRollback(long depth) override;
    const wchar_t* GetTraceTag() const override { return L"SQLite"; }

private:
    void TakeLastInsertId();

    Drivers::sqlite_connection* m_pData = nullptr;
};

// The version of the SQLite library that is loaded.
String::CSmartString<char> GetSqliteVersionText();

} // namespace Database
} // namespace Quenta
