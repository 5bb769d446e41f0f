#pragma once

#include <qnOrm/dbConnection/connection/connection.h>

#include <memory>

namespace Quenta
{
namespace Database
{

namespace Drivers
{
struct sqlserver_connection;
} // namespace Drivers

// The connection to a SQL Server database through the SQL Server client layer. Keys of inserted
// rows come back as result sets with a column "NewID"; nested transactions are savepoints.
class CSqlServerConnection : public CConnection
{
public:
    CSqlServerConnection();
    ~CSqlServerConnection() override;

    using CConnection::Open;
    // Opens with a SqlServerConnectionParams of these texts.
    bool Open(const wchar_t* server, const wchar_t* database, const wchar_t* user,
              const wchar_t* password, bool bPersistent);

    // The "NewID" of the last text's next result set; 2147483646 without one.
    int GetLastInsertId() override;
    bool HasMoreResults() override { return false; }
    const Adapters::IDatabaseAdapter& GetAdapter() const override;
    // Fails unless params is a SqlServerConnectionParams; false when never opened.
    bool GetConnectionParams(IConnectionParams& params) const override;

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
    const wchar_t* GetTraceTag() const override { return L"SQLServer"; }

private:
    // Runs sql; failures quote displayText.
    bool Send(const wchar_t* sql, const wchar_t* displayText,
              Quenta::Containers::IInsertable<int>* pInsertIds);

    std::unique_ptr<Drivers::sqlserver_connection> m_pData;
};

} // namespace Database
} // namespace Quenta
