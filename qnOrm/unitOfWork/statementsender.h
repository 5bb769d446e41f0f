#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/iinsertable.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Quenta
{
namespace Database
{
class CConnection;
} // namespace Database

namespace Orm
{
namespace UnitOfWork
{

struct stQueryStatement;

// Sends the slices of one insert pass to the database on a thread of its own, in the order they
// are handed over, while the commit builds the next ones: a large pass's database work and its
// building no longer wait for each other. The connection is the sender's alone from Begin to
// Finish or Abandon.
class CStatementSender
{
public:
    typedef std::vector<std::unique_ptr<stQueryStatement>> TSlice;
    typedef Quenta::Containers::IInsertable<int> TIdList;

    explicit CStatementSender(Database::CConnection& connection);
    ~CStatementSender();
    CStatementSender(const CStatementSender&) = delete;
    CStatementSender& operator=(const CStatementSender&) = delete;

    // Sends statements [first, end) as one batch and frees them; false when none has text, and
    // then nothing is sent. Throws "UOW commit failed" when the database refuses them.
    static bool SendSlice(Database::CConnection& connection, TSlice& statements, size_t first,
                          size_t end, TIdList* pIds);

    // A pass whose insert ids follow one another in ids; the list is the sender's until the pass
    // ends.
    void Begin(TIdList& ids);
    bool IsInPass() const { return m_pIds != nullptr; }
    // Queues the slice; after a failure of the pass, slices are dropped unsent.
    void Send(TSlice slice);
    // Waits for every slice of the pass and throws the failure of the first one that failed,
    // as sending it in place would have.
    void Finish();
    // Waits for the slice being sent and drops the rest: the pass failed on this side first.
    void Abandon();

private:
    void Run();
    void SendOne(TSlice& slice);
    // Waits until the thread has nothing in hand; the lock is held.
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    Database::CConnection& m_connection;
    TIdList* m_pIds = nullptr;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<TSlice> m_slices;
    bool m_bBusy = false;
    bool m_bStop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
