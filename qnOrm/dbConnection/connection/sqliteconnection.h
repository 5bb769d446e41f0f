#pragma once

#include <qnOrm/dbConnection/connection/connection.h>

#include <qnOrm/dbConnection/drivers/sqlite_driver.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <memory>
#include <string>
#include <vector>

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
    // Each text of the batch converted once for as long as it keeps coming, and every statement
    // of it bound and stepped in the batch's order; a raw value or a text not closed by ";"
    // and blanks goes the joined way.
    bool SendBoundBatch(const TBoundStatements& statements,
                        Quenta::Containers::IInsertable<int>* pInsertIds) override;
    bool Connect() override;
    bool Disconnect() override;
    void _InternalDirectTransactionBegin(long depth) override;
    void _InternalDirectTransactionCommit(long depth) override;
    void _InternalDirectTransactionRollback(long depth) override;
    const wchar_t* GetTraceTag() const override { return L"SQLite"; }

private:
    // A generator's text as the driver takes it: each mark a parameter "?", and in UTF-8 up to
    // its closing ";" with the blanks after it apart. Without such a ";" it is not runnable
    // on its own.
    struct stParameterText
    {
        String::CSmartString<wchar_t> text;
        String::CSmartString<wchar_t> parameters;
        std::string utf8;
        std::string blanks;
        std::size_t marks = 0;
        bool bRunnable = false;
        // A plain insert read apart, for rows that go several to a statement.
        bool bInsert = false;
        Drivers::sqlite_insert_shape insert;
    };

    void TakeLastInsertId();
    // The batch as one text through this connection's SendBoundQuery.
    bool SendJoinedBatch(const TBoundStatements& statements,
                         Quenta::Containers::IInsertable<int>* pInsertIds);
    const stParameterText& FindParameterText(const String::CSmartString<wchar_t>& text);

    // The newest last; trimmed between batches, so that a batch's entries stay where they are.
    std::vector<std::unique_ptr<stParameterText>> m_parameterTexts;

    Drivers::sqlite_connection* m_pData = nullptr;
};

// The version of the SQLite library that is loaded.
String::CSmartString<char> GetSqliteVersionText();

} // namespace Database
} // namespace Quenta
