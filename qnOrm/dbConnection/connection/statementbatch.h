#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace Database {

class CConnection;

// Collects statements without rows and sends them in groups over a connection of its own; what it
// began and did not end is rolled back when it is destroyed.
class CStatementBatch
{
public:
    // The connection is a clone of the source, sharing its driver connection when asked.
    CStatementBatch(CConnection& source, bool bShare, int flushThreshold);
    // Sends what is collected, then rolls back the transactions still open; never throws.
    ~CStatementBatch();
    CStatementBatch(const CStatementBatch&) = delete;
    CStatementBatch& operator=(const CStatementBatch&) = delete;

    void AddStatement(const wchar_t* sql);
    void AddStatementFormat(const wchar_t* format, ...);
    void Flush();
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();

    // A share of the batch's own connection.
    boost::shared_ptr<CConnection> GetConnection() const { return m_pConnection; }
    int GetPendingCount() const { return m_nPendingCount; }

private:
    boost::shared_ptr<CConnection> m_pConnection;
    int m_nFlushThreshold;
    int m_nPendingCount = 0;
    int m_nTransactionDepth = 0;
    String::CSmartString<wchar_t> m_pendingText = String::CSmartString<wchar_t>(L"");
};

} // namespace Database
} // namespace Quenta
