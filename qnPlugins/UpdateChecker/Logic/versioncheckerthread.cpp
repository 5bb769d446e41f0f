/*
 * Performs one version check and stores its result in the checker that created it. run wraps Check
 * so that success, failure and a missing service address all end alike, with the checker marked as
 * checked and the completion signal sent. It serves as the body of a started thread and as a plain
 * call from CheckVersionSync. Being a friend of the checker, it writes the members directly and
 * holds the lock only while storing.
 */
#include <qnPlugins/UpdateChecker/Logic/versioncheckerthread.h>

#include <qnPlugins/UpdateChecker/Logic/iversioncheckerconfiguration.h>
#include <qnPlugins/UpdateChecker/Logic/versionchecker.h>

#include <qnLibraries/qnKestelServices/servicereleases.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/Utils/version.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtCore/QMutexLocker>

#include <boost/exception/diagnostic_information.hpp>

#include <exception>

namespace Quenta
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

} // namespace

CVersionCheckerThread::CVersionCheckerThread(CVersionChecker* pChecker, int nMode)
    : m_pChecker(pChecker), m_nMode(nMode)
{
}

CVersionCheckerThread::~CVersionCheckerThread() = default;

void CVersionCheckerThread::run()
{
    try {
        Check();
    } catch (const Quenta::exception& e) {
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Version check failed: %ls\n",
                  e.GetErrorMessage().c_str());
    } catch (const std::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "Version check failed: %s\n", e.what());
    } catch (...) {
        // No exception may leave run, since on a started thread it would end the whole process.
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "Version check failed\n");
    }
    // Set after Check has stored the result and before the signal, so a slot that asks
    // IsVersionChecked sees true. A failed check counts as well and is not repeated.
    m_pChecker->m_bChecked = true;
    Q_EMIT DownloadComplete();
}

void CVersionCheckerThread::Check()
{
    IVersionCheckerConfiguration& configuration = *m_pChecker->m_pConfiguration;
    WString address = configuration.GetServiceAddress();
    // An address set on the checker takes precedence over the configured one.
    if (!m_pChecker->m_serviceAddress.IsNullOrEmpty())
        address = m_pChecker->m_serviceAddress;
    // The default: no release service, no request.
    if (address.IsNullOrEmpty()) {
        QN_TRACEA(Quenta::Debug::TraceTypeLog,
                  "No release service address: no version check was made\n");
        return;
    }

    Kestel::stConnectionSettings settings;
    settings.account = String::ConvertToNarrow(configuration.GetServiceAccount());
    settings.signingKey = String::ConvertToNarrow(configuration.GetServiceToken());
    settings.host = String::ConvertToNarrow(address);
    // The client receives a pointer to settings, which is declared first and so outlives it.
    Kestel::CServiceReleases client(&settings);
    client.SetTimeouts(m_pChecker->m_nConnectTimeout, m_pChecker->m_nTotalTimeout);
    client.BuildUserAgent(configuration.GetApplicationCode(), configuration.GetApplicationVersion(),
                          configuration.GetPlatformCode(), configuration.GetPlatformBits(),
                          configuration.GetBuildNumber(), configuration.GetUserAgentNumber());

    // The release service knows the product by its account code, not the application's own.
    const WString product = configuration.GetServiceAccount();
    std::vector<Kestel::stLatestRelease> answer = client.GetLatestRelease(
        product, WString(L"release"), configuration.GetPlatformCode(),
        configuration.GetPlatformBits(), configuration.GetBuildNumber());
    if (m_nMode == 2) {
        std::vector<Kestel::stLatestRelease> beta = client.GetLatestRelease(
            product, WString(L"beta"), configuration.GetPlatformCode(),
            configuration.GetPlatformBits(), configuration.GetBuildNumber());
        // Beta replaces the release only when strictly newer: 2.1 beta beats 2.0, but with equal
        // versions the release stays.
        if (!answer.empty() && !beta.empty()
            && Version::CompareVersionStrings(beta.front().version, answer.front().version) > 0)
            answer.swap(beta);
    }

    // Locked only after the requests are done, so the getters don't wait for the network.
    QMutexLocker lock(&m_pChecker->m_lock);
    // Each record describes one file, and the first supplies the version data. An empty answer
    // leaves the version data as it was but still clears the file list.
    if (!answer.empty()) {
        m_pChecker->m_changeLog = answer.front().changeLog;
        m_pChecker->m_latestVersion = answer.front().version;
        m_pChecker->m_releaseDate = answer.front().createdAt;
    }
    m_pChecker->m_files.clear();
    const WString& downloadAddress = m_pChecker->m_downloadAddress;
    for (const Kestel::stLatestRelease& record : answer) {
        CVersionChecker::stReleaseFile file;
        file.fileType = record.fileType;
        file.sha256 = record.sha256;
        file.url = record.fileName;
        if (!downloadAddress.IsNullOrEmpty()) {
            const WString name = record.fileName.IsNull() ? WString(L"") : record.fileName;
            const int slash = name.FindLast(L"/");
            // Only the part after the last slash is kept: "win/x64/app.zip" with download address
            // "files/" gives "files/app.zip". A name without a slash is used whole.
            file.url = downloadAddress + (slash >= 0 ? name.Mid(slash + 1) : name);
        }
        m_pChecker->m_files.push_back(file);
    }
}

} // namespace Quenta
