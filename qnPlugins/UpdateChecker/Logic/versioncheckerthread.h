// One version check of a checker, run directly or on a thread of its own.
#pragma once

#include <QtCore/QThread>

namespace Quenta
{

class CVersionChecker;

class CVersionCheckerThread : public QThread
{
    Q_OBJECT
public:
    // Mode 1: channel "release"; 2: "release" and "beta". The checker is not owned.
    CVersionCheckerThread(CVersionChecker* pChecker, int nMode);
    ~CVersionCheckerThread() override;

    // Never throws: a failed request ends the check without new information.
    void run() override;

Q_SIGNALS:
    void DownloadComplete();

private:
    void Check();

    CVersionChecker* m_pChecker;
    int m_nMode;
};

} // namespace Quenta
