// Runs work on a thread of its own while the calling thread keeps delivering its Qt events, and
// throws the work's exception again on the calling thread.
#pragma once

#include <qnQt/qnQtSystem/iworkerjob.h>

#include <qnCore/qnServices/utils/validatorresult.h>

#include <QtCore/QThread>

#include <boost/exception_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <exception>

namespace Quenta {

struct exception;

namespace QtExt {

class CQtWorkerThreadExecutor : public QThread
{
    Q_OBJECT
public:
    explicit CQtWorkerThreadExecutor(QObject* eventLoopParent = nullptr);
    CQtWorkerThreadExecutor(IWorkerJob* job, QObject* eventLoopParent = nullptr);
    ~CQtWorkerThreadExecutor() override;

    // Performs the job; a derived class may do its own work instead.
    virtual void DoWork();
    // Starts the work and waits for its end; with bRethrow the work's exception is thrown here.
    void Execute(bool bRethrow);
    void RethrowCaptured();
    bool IsFinished() const { return m_bFinished.load(std::memory_order_acquire); }

protected:
    void run() override;

private:
    void ClearCaptures();

    QObject* m_pEventLoopParent;
    std::atomic<bool> m_bFinished;
    IWorkerJob* m_pJob;
    Services::CValidatorResultHolder m_capturedValidatorResult;
    boost::shared_ptr<Quenta::exception> m_capturedQuentaException;
    boost::exception_ptr m_capturedBoostException;
    boost::shared_ptr<std::exception> m_capturedStdException;
};

} // namespace QtExt
} // namespace Quenta
