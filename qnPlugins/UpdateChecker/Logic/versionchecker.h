// Asks the release service for the latest release ("release", also "beta" when wanted), keeps
// the newest answer and tells whether it is newer than the installed version.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTime/time.h>

#include <QtCore/QMutex>
#include <QtCore/QObject>

#include <atomic>
#include <vector>

namespace Quenta
{

class IVersionCheckerConfiguration;
class CVersionCheckerThread;

class CVersionChecker : public QObject
{
    Q_OBJECT
public:
    typedef String::CSmartString<wchar_t> TString;

    struct stReleaseFile
    {
        TString url;
        TString fileType;
        // The digest the service gave for the file (hex), null when none.
        TString sha256;
    };

    // The configuration is not owned and must outlive the checker.
    explicit CVersionChecker(IVersionCheckerConfiguration* pConfiguration);
    ~CVersionChecker() override;

    // Mode 0 none, 1 "release", 2 "release" and "beta". Checks on the calling thread once;
    // later calls answer from the stored result.
    bool CheckVersionSync(int nMode, bool bEmitSignal);
    // The check on a worker thread; the signal tells its end when bConnect.
    void StartVersionCheck(int nMode, bool bConnect);

    bool IsVersionChecked() const { return m_bChecked.load(); }
    bool IsNewVersionAvailable();
    TString GetLatestVersion() const;
    TString GetChangeLog() const;
    CTime GetReleaseDate() const;
    std::vector<stReleaseFile> GetReleaseFiles() const;
    // The URL of the file of type "portable"; null when there is none or when its URL is
    // neither https nor http to this machine.
    TString GetPortableFileUrl() const;
    // The record of that file; false when there is none.
    bool GetPortableFile(stReleaseFile& file) const;

    // The address replaces the configured one when set; downloads are taken from the second
    // address (with a "/" added) when set.
    void SetServiceAddresses(const TString& address, const TString& downloadAddress);

    // The time-outs of the requests, in seconds.
    void SetTimeouts(int nConnectSeconds, int nTotalSeconds);

    // Whether a download URL may be fetched: https, or http to a loopback host.
    static bool IsAcceptedDownloadUrl(const TString& url);

Q_SIGNALS:
    void onVersionInfoDownloaded();

private:
    friend class CVersionCheckerThread;

    IVersionCheckerConfiguration* m_pConfiguration;
    std::atomic<bool> m_bChecked;
    TString m_changeLog;
    TString m_latestVersion;
    CTime m_releaseDate;
    std::vector<stReleaseFile> m_files;
    mutable QMutex m_lock;
    TString m_serviceAddress;
    TString m_downloadAddress;
    int m_nConnectTimeout;
    int m_nTotalTimeout;
};

} // namespace Quenta
