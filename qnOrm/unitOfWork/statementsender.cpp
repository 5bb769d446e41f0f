/*
 * Runs batches of statements on a worker thread while the caller prepares more. Begin sets the id
 * list, Send queues slices, and Run takes them one at a time, so the ids arrive in queue order.
 * Finish or Abandon waits until the queue is empty and no slice is in hand, then ends the pass.
 * The queue, the busy flag, the failure and the id list pointer are shared between both threads
 * under m_lock.
 */
#include <qnOrm/unitOfWork/statementsender.h>

#include <qnOrm/unitOfWork/queryCreator/stquerystatement.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

CStatementSender::CStatementSender(Database::CConnection& connection) : m_connection(connection) {}

CStatementSender::~CStatementSender()
{
    {
        // Queued slices are dropped, but one already being sent runs to its end before the join
        // returns.
        std::lock_guard<std::mutex> lock(m_lock);
        m_bStop = true;
        m_slices.clear();
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

bool CStatementSender::SendSlice(Database::CConnection& connection, TSlice& statements,
                                 size_t first, size_t end, TIdList* pIds)
{
    Database::CConnection::TBoundStatements slice;
    slice.reserve(end - first);
    bool bHasText = false;
    for (size_t position = first; position < end; ++position) {
        const stQueryStatement& statement = *statements[position];
        // Holds pointers into the statements, which is why they may be freed only after the batch
        // has run and the error text has been built.
        slice.push_back({&statement.text, &statement.values});
        bHasText = bHasText || !statement.IsEmpty();
    }
    if (bHasText && !connection.ExecuteNonQueryBatch(slice, pIds)) {
        QN_THROW(MakeOrmException(L"UOW commit failed",
                                  L"The database refused the statements:\n%ts",
                                  Database::CConnection::JoinBatchText(slice).c_str()));
    }
    for (size_t position = first; position < end; ++position)
        statements[position].reset();
    return bHasText;
}

void CStatementSender::Begin(TIdList& ids)
{
    // The previous pass has to be ended first; slices still queued would otherwise report their
    // ids to the new list.
    std::lock_guard<std::mutex> lock(m_lock);
    m_pIds = &ids;
    m_failure = nullptr;
}

void CStatementSender::Send(TSlice slice)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_failure)
            return;
        m_slices.push_back(std::move(slice));
        // The thread starts with the first slice and then serves later passes too, so a sender
        // that is never used costs no thread.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void CStatementSender::WaitIdle(std::unique_lock<std::mutex>& lock)
{
    // An empty queue is not enough: the slice being sent has already left it, and m_bBusy stands
    // for that one.
    m_idle.wait(lock, [this] { return m_slices.empty() && !m_bBusy; });
}

void CStatementSender::Finish()
{
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        WaitIdle(lock);
        // Taken out under the lock and thrown after it is released, with the pass already closed.
        failure = m_failure;
        m_failure = nullptr;
        m_pIds = nullptr;
    }
    if (failure)
        std::rethrow_exception(failure);
}

void CStatementSender::Abandon()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_slices.clear();
    WaitIdle(lock);
    // Cleared after the wait, because the slice that was in hand may still have failed meanwhile.
    m_failure = nullptr;
    m_pIds = nullptr;
}

void CStatementSender::Run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bStop || !m_slices.empty(); });
        // Stop wins over queued work.
        if (m_bStop)
            return;
        TSlice slice = std::move(m_slices.front());
        m_slices.pop_front();
        // Set under the same lock as the removal from the queue, so that WaitIdle cannot see an
        // empty queue and an idle thread while a slice is in hand.
        m_bBusy = true;
        TIdList* pIds = m_pIds;
        // Released during the database call, so that Send can go on queueing.
        lock.unlock();
        std::exception_ptr failure;
        try {
            SendSlice(m_connection, slice, 0, slice.size(), pIds);
        } catch (...) {
            // Thrown again by Finish on the commit's thread.
            failure = std::current_exception();
        }
        // Freed outside the lock: a slice holds hundreds of statements.
        slice.clear();
        lock.lock();
        m_bBusy = false;
        if (failure) {
            // Clearing the queue here, together with the test in Send, keeps anything later in the
            // pass from being sent, so the failure stored is the first one.
            m_failure = failure;
            m_slices.clear();
        }
        if (m_slices.empty())
            m_idle.notify_all();
    }
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
