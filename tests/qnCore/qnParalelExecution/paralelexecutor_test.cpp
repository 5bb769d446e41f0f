#include <qnCore/qnParalelExecution/paralelexecutor.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnParalelExecution/iparalelexecutionclient.h>
#include <qnCore/qnParalelExecution/slotcounter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quenta::ParalelExecution;

namespace {

struct stConcurrency
{
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::atomic<int> finished{0};
};

class CJob : public IParalelExecutionClient
{
public:
    CJob(stConcurrency& state, int failure) : m_state(state), m_failure(failure) {}
    IParalelExecutionClient* Clone() override { return new CJob(m_state, m_failure); }
    void Execute() override
    {
        const int now = ++m_state.running;
        int peak = m_state.peak.load();
        while (now > peak && !m_state.peak.compare_exchange_weak(peak, now)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        --m_state.running;
        ++m_state.finished;
        if (m_failure == 1)
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"job failed"));
        if (m_failure == 2)
            throw 42;
    }

private:
    stConcurrency& m_state;
    int m_failure;
};

} // namespace

TEST(CParalelExecutor, EmptyListReturnsAtOnce)
{
    CParalelExecutor executor;
    executor.StartParalelExecution(3);
    EXPECT_TRUE(executor.GetItems().empty());
}

TEST(CParalelExecutor, BoundedParallelismAndFailures)
{
    stConcurrency state;
    std::vector<std::unique_ptr<CJob>> jobs;
    CParalelExecutor executor;
    for (int failure : {0, 1, 0, 2, 0}) {
        jobs.emplace_back(new CJob(state, failure));
        executor.AddClient(jobs.back().get());
    }
    executor.StartParalelExecution(2);
    EXPECT_EQ(5, state.finished.load());
    EXPECT_LE(state.peak.load(), 2);
    EXPECT_EQ(0, state.running.load());

    std::vector<std::wstring> errors;
    for (const stParalelExecutionItem& item : executor.GetItems()) {
        errors.push_back(item.m_error.c_str());
        EXPECT_EQ(nullptr, item.m_pThread);
    }
    EXPECT_TRUE(errors[0].empty());
    EXPECT_NE(std::wstring::npos, errors[1].find(L"job failed"));
    EXPECT_FALSE(errors[3].empty());
    EXPECT_TRUE(errors[4].empty());

    // A second run with one slot runs the jobs one after the other.
    state.peak = 0;
    executor.StartParalelExecution(1);
    EXPECT_EQ(10, state.finished.load());
    EXPECT_EQ(1, state.peak.load());
}

TEST(CSlotCounter, TakeWaitsForAFreeSlot)
{
    Quenta::CSlotCounter counter(1);
    counter.Take();
    EXPECT_EQ(0, counter.GetCount());
    std::atomic<bool> taken{false};
    std::thread other([&] {
        counter.Take();
        taken = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(taken.load());
    counter.GiveBack();
    other.join();
    EXPECT_TRUE(taken.load());
    counter.GiveBack();
    EXPECT_EQ(1, counter.GetCount());
}

TEST(CParalelExecutor, BatchEndsAsSoonAsItsLastJobEnds)
{
    // Twenty batches of one quick job: a poll interval would add to every one of them.
    stConcurrency state;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        CParalelExecutor executor;
        std::unique_ptr<CJob> job(new CJob(state, 0));
        executor.AddClient(job.get());
        executor.StartParalelExecution(2);
    }
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_EQ(20, state.finished.load());
    // Each job sleeps 30 ms; the batches together may take little more than that.
    EXPECT_LT(spent.count(), 20 * 30 + 400);
}

TEST(CSlotCounter, WaitUntilFreeWakesOnTheLastGiveBack)
{
    Quenta::CSlotCounter counter(2);
    counter.Take();
    counter.Take();
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        counter.GiveBack();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        counter.GiveBack();
    });
    counter.WaitUntilFree(2);
    EXPECT_EQ(2, counter.GetCount());
    worker.join();
}
