#include <qnQt/qnQtSystem/qtworkerthreadexecutor.h>

#include <qnCore/qnCommon/exception.h>

#include <QtCore/QEventLoop>

#include <boost/exception/exception.hpp>

#include <stdexcept>
#include <string>

namespace Quenta {
namespace QtExt {

namespace {

// Keeps the caught text; the original standard type is not kept across the thread.
class CCapturedStdException : public std::exception
{
public:
    explicit CCapturedStdException(const char* text) : m_text(text ? text : "") {}
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

} // namespace

CQtWorkerThreadExecutor::CQtWorkerThreadExecutor(QObject* eventLoopParent)
    : QThread(nullptr), m_pEventLoopParent(eventLoopParent), m_bFinished(false), m_pJob(nullptr)
{
}

CQtWorkerThreadExecutor::CQtWorkerThreadExecutor(IWorkerJob* job, QObject* eventLoopParent)
    : QThread(nullptr), m_pEventLoopParent(eventLoopParent), m_bFinished(false), m_pJob(job)
{
}

CQtWorkerThreadExecutor::~CQtWorkerThreadExecutor()
{
    wait();
    ClearCaptures();
}

void CQtWorkerThreadExecutor::DoWork()
{
    if (m_pJob)
        m_pJob->Perform();
}

void CQtWorkerThreadExecutor::run()
{
    try {
        DoWork();
    } catch (const Services::CValidatorResultHolder& result) {
        m_capturedValidatorResult = result;
    } catch (const Quenta::exception& e) {
        m_capturedQuentaException.reset(new Quenta::exception(e));
    } catch (const boost::exception&) {
        m_capturedBoostException = boost::current_exception();
    } catch (const std::exception& e) {
        m_capturedStdException.reset(new CCapturedStdException(e.what()));
    } catch (...) {
        m_capturedStdException.reset(new std::runtime_error("UNKNOWN unhandled exception"));
    }
    m_bFinished.store(true, std::memory_order_release);
}

void CQtWorkerThreadExecutor::ClearCaptures()
{
    m_capturedValidatorResult.Release();
    m_capturedQuentaException.reset();
    m_capturedBoostException = boost::exception_ptr();
    m_capturedStdException.reset();
}

void CQtWorkerThreadExecutor::Execute(bool bRethrow)
{
    // A second run reports only its own failure.
    ClearCaptures();
    m_bFinished.store(false, std::memory_order_release);
    // The loop sleeps until an event comes; the thread's end arrives as one, queued, so a job
    // that ends before the loop runs still stops it.
    QEventLoop loop(m_pEventLoopParent);
    const QMetaObject::Connection quit =
        connect(this, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    start(QThread::InheritPriority);
    if (!IsFinished())
        loop.exec();
    disconnect(quit);
    wait();
    if (bRethrow)
        RethrowCaptured();
}

void CQtWorkerThreadExecutor::RethrowCaptured()
{
    if (!m_capturedValidatorResult.IsEmpty())
        throw Services::CValidatorResultHolder(m_capturedValidatorResult);
    if (m_capturedQuentaException)
        throw Quenta::exception(*m_capturedQuentaException);
    if (m_capturedBoostException)
        boost::rethrow_exception(m_capturedBoostException);
    if (m_capturedStdException)
        throw CCapturedStdException(m_capturedStdException->what());
}

} // namespace QtExt
} // namespace Quenta
