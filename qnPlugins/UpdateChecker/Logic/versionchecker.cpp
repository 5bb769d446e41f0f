/*
 * Runs the version check, on the calling thread or on a worker, and answers questions about its
 * result. CVersionCheckerThread does the request and writes the result straight into the members
 * here, under m_lock; the getters take the same lock and return copies. The atomic flag m_bChecked
 * is set after the result is stored, and from then on no further request is made. Addresses and
 * time-outs are read without the lock, so they must be set before a check starts.
 */
#include <qnPlugins/UpdateChecker/Logic/versionchecker.h>

#include <qnPlugins/UpdateChecker/Logic/iversioncheckerconfiguration.h>
#include <qnPlugins/UpdateChecker/Logic/versioncheckerthread.h>

#include <qnCore/qnString/Utils/version.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QMutexLocker>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>

namespace Quenta
{

CVersionChecker::CVersionChecker(IVersionCheckerConfiguration* pConfiguration)
    : m_pConfiguration(pConfiguration), m_bChecked(false),
      m_serviceAddress(static_cast<const wchar_t*>(nullptr)),
      m_downloadAddress(static_cast<const wchar_t*>(nullptr)), m_nConnectTimeout(3),
      m_nTotalTimeout(10)
{
}

CVersionChecker::~CVersionChecker() = default;

bool CVersionChecker::CheckVersionSync(int nMode, bool bEmitSignal)
{
    // Mode 0 returns false even if an earlier check found a new version.
    if (nMode == 0)
        return false;
    if (!IsVersionChecked()) {
        // Run on this thread; the thread object is never started.
        CVersionCheckerThread check(this, nMode);
        check.run();
    }
    // The local thread object has no connections, so its own completion signal reaches nobody and
    // listeners are told here.
    if (bEmitSignal)
        Q_EMIT onVersionInfoDownloaded();
    return IsNewVersionAvailable();
}

void CVersionChecker::StartVersionCheck(int nMode, bool bConnect)
{
    // A finished check is announced at once, inside this call and whatever bConnect or the mode
    // says.
    if (IsVersionChecked()) {
        Q_EMIT onVersionInfoDownloaded();
        return;
    }
    if (nMode == 0)
        return;
    CVersionCheckerThread* pThread = new CVersionCheckerThread(this, nMode);
    if (bConnect)
        connect(pThread, &CVersionCheckerThread::DownloadComplete, this,
                &CVersionChecker::onVersionInfoDownloaded);
    // The thread object has no parent and deletes itself once finished. It holds a plain pointer
    // to this checker, which must therefore outlive it.
    connect(pThread, &QThread::finished, pThread, &QObject::deleteLater);
    pThread->start(QThread::InheritPriority);
}

bool CVersionChecker::IsNewVersionAvailable()
{
    if (!IsVersionChecked())
        return false;
    QMutexLocker lock(&m_lock);
    // Reads the member directly: QMutex is not recursive by default, so calling GetLatestVersion
    // under this lock would deadlock.
    const Version latest = Version::Parse(m_latestVersion);
    const Version installed = Version::Parse(
        m_pConfiguration != nullptr ? m_pConfiguration->GetApplicationVersion() : TString(L""));
    return latest > installed;
}

CVersionChecker::TString CVersionChecker::GetLatestVersion() const
{
    QMutexLocker lock(&m_lock);
    return m_latestVersion;
}

CVersionChecker::TString CVersionChecker::GetChangeLog() const
{
    QMutexLocker lock(&m_lock);
    return m_changeLog;
}

CTime CVersionChecker::GetReleaseDate() const
{
    QMutexLocker lock(&m_lock);
    return m_releaseDate;
}

std::vector<CVersionChecker::stReleaseFile> CVersionChecker::GetReleaseFiles() const
{
    QMutexLocker lock(&m_lock);
    return m_files;
}

bool CVersionChecker::GetPortableFile(stReleaseFile& file) const
{
    QMutexLocker lock(&m_lock);
    for (const stReleaseFile& candidate : m_files) {
        if (candidate.fileType == TString(L"portable")) {
            file = candidate;
            return true;
        }
    }
    return false;
}

CVersionChecker::TString CVersionChecker::GetPortableFileUrl() const
{
    stReleaseFile file;
    // No lock is taken here because GetPortableFile takes it. A bare file name as URL has no host
    // and yields null.
    if (!GetPortableFile(file) || !IsAcceptedDownloadUrl(file.url))
        return TString(static_cast<const wchar_t*>(nullptr));
    return file.url;
}

bool CVersionChecker::IsAcceptedDownloadUrl(const TString& url)
{
    if (url.IsNullOrEmpty())
        return false;
    // Strict mode rejects malformed text instead of repairing it.
    const QUrl parsed(String::ToQString(url), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = parsed.host().toLower();
    // QHostAddress parses numeric addresses and resolves no names, so "localhost" needs its own
    // test.
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void CVersionChecker::SetServiceAddresses(const TString& address, const TString& downloadAddress)
{
    m_serviceAddress = address;
    m_downloadAddress = downloadAddress;
    // The worker appends bare file names to this address, so "files/v2" is stored as "files/v2/".
    if (!m_downloadAddress.IsNullOrEmpty() && !m_downloadAddress.EndsWith(L"/"))
        m_downloadAddress += L"/";
}

void CVersionChecker::SetTimeouts(int nConnectSeconds, int nTotalSeconds)
{
    m_nConnectTimeout = nConnectSeconds;
    m_nTotalTimeout = nTotalSeconds;
}

} // namespace Quenta
