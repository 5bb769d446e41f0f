#include <qnQt/qnQtSystem/qtworkerthreadexecutor.h>

#include <qnCore/qnCommon/exception.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <boost/exception/enable_current_exception.hpp>
#include <boost/exception/exception.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <time.h>

namespace {

using Quenta::QtExt::CQtWorkerThreadExecutor;

struct CFunctionJob : Quenta::QtExt::IWorkerJob
{
    explicit CFunctionJob(std::function<void()> f) : work(std::move(f)) {}
    void Perform() override { work(); }
    std::function<void()> work;
};

struct boost_failure : virtual boost::exception
{
    int code = 0;
};

// One application object for the whole test program.
QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance()
                                       ? QCoreApplication::instance()
                                       : new QCoreApplication(argc, argv);
    return *app;
}

TEST(CQtWorkerThreadExecutor, RethrowsEachKindOnTheCallingThread)
{
    App();
    {
        CFunctionJob job([] {});
        CQtWorkerThreadExecutor executor(&job);
        EXPECT_NO_THROW(executor.Execute(true));
        EXPECT_TRUE(executor.IsFinished());
    }
    {
        CFunctionJob job([] {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"worker failed"));
        });
        CQtWorkerThreadExecutor executor(&job);
        EXPECT_NO_THROW(executor.Execute(false));
        try {
            executor.Execute(true);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(L"worker failed", e.GetErrorMessage());
        }
    }
    {
        CFunctionJob job([] {
            boost_failure failure;
            failure.code = 5;
            // Thrown the way the framework throws: copyable across threads.
            throw boost::enable_current_exception(failure);
        });
        CQtWorkerThreadExecutor executor(&job);
        try {
            executor.Execute(true);
            ADD_FAILURE() << "no exception";
        } catch (const boost_failure& e) {
            EXPECT_EQ(5, e.code);
        }
    }
    {
        CFunctionJob job([] { Quenta::Services::CValidatorResult::ThrowError(L"f", L"invalid"); });
        CQtWorkerThreadExecutor executor(&job);
        try {
            executor.Execute(true);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::Services::CValidatorResultHolder& result) {
            EXPECT_FALSE(result.IsEmpty());
        }
    }
    const struct
    {
        std::function<void()> raise;
        const char* text;
    } standard[] = {
        {[] { throw std::out_of_range("index %s"); }, "index %s"},
        {[] { throw 42; }, "UNKNOWN unhandled exception"},
    };
    for (const auto& c : standard) {
        CFunctionJob job(c.raise);
        CQtWorkerThreadExecutor executor(&job);
        try {
            executor.Execute(true);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_STREQ(c.text, e.what());
        }
    }
}

class CCountingExecutor : public CQtWorkerThreadExecutor
{
public:
    void DoWork() override
    {
        workerThread = QThread::currentThread();
        QThread::msleep(150);
    }
    QThread* workerThread = nullptr;
};

TEST(CQtWorkerThreadExecutor, CallingThreadKeepsDeliveringEvents)
{
    App();
    CCountingExecutor executor;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    executor.Execute(true);
    EXPECT_GT(ticks, 2);
    EXPECT_NE(QThread::currentThread(), executor.workerThread);

    CQtWorkerThreadExecutor idle;
    EXPECT_NO_THROW(idle.Execute(true));
    EXPECT_TRUE(idle.IsFinished());
}

TEST(CQtWorkerThreadExecutor, WaitingCostsTheCallingThreadNoCpu)
{
    App();
    CFunctionJob job([] { QThread::msleep(400); });
    CQtWorkerThreadExecutor executor(&job);
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    executor.Execute(true);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const double spent = static_cast<double>(after.tv_sec - before.tv_sec)
        + static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e9;
    EXPECT_TRUE(executor.IsFinished());
    EXPECT_LT(spent, 0.1);

    // A job that ends before the loop starts still ends the wait.
    for (int i = 0; i < 20; ++i) {
        CFunctionJob quick([] {});
        CQtWorkerThreadExecutor fast(&quick);
        fast.Execute(true);
        EXPECT_TRUE(fast.IsFinished());
    }
}

} // namespace
