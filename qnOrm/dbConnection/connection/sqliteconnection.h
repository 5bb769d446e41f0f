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

    // Only an in-memory database is known: no other process writes it. The knowledge of a
    // table read empty lasts until a statement on this connection that is not a plain read, a
    // rollback, a failed step, a reconnection or a commit of another connection.
    bool IsTableKnownEmpty(const wchar_t* table) override;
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
