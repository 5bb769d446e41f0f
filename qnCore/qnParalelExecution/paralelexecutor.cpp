#include <qnCore/qnParalelExecution/paralelexecutor.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnParalelExecution/iparalelexecutionclient.h>
#include <qnCore/qnParalelExecution/paralelexecutionthread.h>
#include <qnCore/qnParalelExecution/slotcounter.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/thread/thread.hpp>

#include <exception>

namespace Quenta {
namespace ParalelExecution {

namespace Internal {

namespace {

void RecordFailure(stParalelExecutionItem* item, const std::string& text)
{
    item->m_error = String::ConvertToWide(text.c_str());
    QN_TRACEA(0, "#ERROR in CParalelExecutionThread: %s\n", text.c_str());
}

} // namespace

void CParalelExecutionThread::run()
{
    try {
        m_pItem->m_pClient->Execute();
    } catch (const boost::exception& e) {
        RecordFailure(m_pItem, boost::diagnostic_information(e, true));
    } catch (const std::exception& e) {
        RecordFailure(m_pItem, std::string("std::exception: ") + e.what());
    } catch (...) {
        // Whatever the job threw, its slot must come back or the caller waits for ever.
        RecordFailure(m_pItem, "unknown exception");
    }
    m_pCounter->GiveBack();
}

} // namespace Internal

CParalelExecutor::~CParalelExecutor()
{
    ReleaseThreads();
}

void CParalelExecutor::AddClient(IParalelExecutionClient* client)
{
    m_items.emplace_back(client);
}

void CParalelExecutor::ReleaseThreads()
{
    for (stParalelExecutionItem& item : m_items) {
        if (item.m_pThread) {
            item.m_pThread->join();
            delete item.m_pThread;
            item.m_pThread = nullptr;
        }
        delete item.m_pWorker;
        item.m_pWorker = nullptr;
    }
}

void CParalelExecutor::StartParalelExecution(long maxParallel)
{
    ReleaseThreads();
    const int slots = maxParallel < 1 ? 1 : int(maxParallel > 0x7fffffff ? 0x7fffffff : maxParallel);
    CSlotCounter counter(slots);
    for (stParalelExecutionItem& item : m_items) {
        counter.Take();
        item.m_pWorker = new Internal::CParalelExecutionThread(&item, &counter);
        // The executor owns the thread and joins it, so no handle outlives its thread.
        try {
            item.m_pThread = new boost::thread(boost::ref(*item.m_pWorker));
        } catch (...) {
            // Running workers still use the counter: let them finish before leaving.
            counter.GiveBack();
            counter.WaitUntilFree(slots);
            ReleaseThreads();
            throw;
        }
    }
    // Woken by the last slot coming back, not by polling.
    counter.WaitUntilFree(slots);
    ReleaseThreads();
}

} // namespace ParalelExecution
} // namespace Quenta
