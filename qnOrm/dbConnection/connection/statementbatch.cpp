/*
 * Gathers statements into one text and executes it as a whole on a cloned connection once the
 * count reaches the threshold, on Flush or on destruction. Transactions go straight to that
 * connection and do not send the collected text, so call Flush first where the order of the two
 * matters.
 */
#include <qnOrm/dbConnection/connection/statementbatch.h>

#include <qnOrm/dbConnection/connection/connection.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>

#include <cstdarg>

namespace Quenta {
namespace Database {

CStatementBatch::CStatementBatch(CConnection& source, bool bShare, int flushThreshold)
    : m_pConnection(source.CloneConnection(bShare)), m_nFlushThreshold(flushThreshold)
{
}

CStatementBatch::~CStatementBatch()
{
    // A destructor must not throw: a failure here is traced and the rest still runs.
    try {
        Flush();
    } catch (const Quenta::exception& e) {
        QN_TRACEW_TO(L"qnOrm", L"Statement batch: sending at the end failed: %ts\n",
                     e.GetErrorMessage().c_str());
    }
    while (m_nTransactionDepth > 0) {
        // Lowered before the attempt, so that a failing rollback still brings the loop to its end.
        --m_nTransactionDepth;
        try {
            m_pConnection->RollbackTransaction();
        } catch (const Quenta::exception& e) {
            QN_TRACEW_TO(L"qnOrm", L"Statement batch: rollback at the end failed: %ts\n",
                         e.GetErrorMessage().c_str());
        }
    }
}

void CStatementBatch::AddStatement(const wchar_t* sql)
{
    ++m_nPendingCount;
    m_pendingText.Append(sql);
    // Each statement must be closed before the next is appended; one that already ends in ";" gets
    // no second one.
    if (!m_pendingText.EndsWith(L";"))
        m_pendingText.Append(L";");
    m_pendingText.Append(L"\n");
    // With a threshold of 3 the third statement sends all three; with 1 or less each goes out at
    // once.
    if (m_nPendingCount >= m_nFlushThreshold)
        Flush();
}

void CStatementBatch::AddStatementFormat(const wchar_t* format, ...)
{
    String::CSmartString<wchar_t> sql(L"");
    va_list arguments;
    va_start(arguments, format);
    sql.FormatV(format, arguments);
    va_end(arguments);
    AddStatement(sql.c_str());
}

void CStatementBatch::Flush()
{
    if (m_pendingText.IsNullOrEmpty())
        return;
    m_pConnection->ExecuteNonQuery(m_pendingText.c_str(), nullptr);
    // Reset only after the execution returned: if it throws, text and count stay pending.
    m_nPendingCount = 0;
    m_pendingText = String::CSmartString<wchar_t>(L"");
}

void CStatementBatch::BeginTransaction()
{
    ++m_nTransactionDepth;
    m_pConnection->BeginTransaction();
}

void CStatementBatch::CommitTransaction()
{
    --m_nTransactionDepth;
    m_pConnection->CommitTransaction();
}

void CStatementBatch::RollbackTransaction()
{
    --m_nTransactionDepth;
    m_pConnection->RollbackTransaction();
}

} // namespace Database
} // namespace Quenta
