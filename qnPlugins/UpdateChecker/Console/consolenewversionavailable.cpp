/*
 * Runs one console update attempt from start to finish, driven by exec(), which stops at the first
 * stage that answers false. DownloadUpdate leaves the archive and its signature side by side in
 * the update folder, and UpdateApplication reads both back from there, so the two share the paths
 * and not a return value. Exceptions from the network, the updater and the controller are turned
 * into printed text and a false result. The version checker is borrowed from the controller, so
 * the controller has to outlive the object.
 */
#include <qnPlugins/UpdateChecker/Console/consolenewversionavailable.h>

#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>
#include <qnPlugins/UpdateChecker/Logic/applicationselfupdater.h>
#include <qnPlugins/UpdateChecker/Logic/updatepackageverifier.h>
#include <qnPlugins/UpdateChecker/Logic/versionchecker.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/Utils/version.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>

#include <boost/exception/diagnostic_information.hpp>

#include <exception>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

void Print(const WString& text)
{
    // The text is passed as an argument and not as the format, so a percent sign in a change log
    // or URL is printed as it is.
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", text.c_str());
}

// The text of whatever the current exception is, 8-bit texts read as UTF-8.
WString CurrentErrorText()
{
    // Call this only inside a catch block: the bare rethrow ends the program when no exception is
    // being handled. Rethrowing lets the callers use a plain catch (...) and keep the sorting by
    // type here.
    try {
        throw;
    } catch (const Quenta::exception& e) {
        const WString message = e.GetErrorMessage();
        return message.IsNullOrEmpty() ? String::ConvertToWideLenient(e.what()) : message;
    } catch (const boost::exception& e) {
        // An object can derive from both boost::exception and std::exception and then lands in
        // this handler, so the cross-cast fetches its what() text. Only an exception without a
        // std::exception part gets the longer boost diagnostics.
        if (const std::exception* pStd = dynamic_cast<const std::exception*>(&e))
            return String::ConvertToWideLenient(pStd->what());
        return String::ConvertToWideLenient(boost::diagnostic_information(e).c_str());
    } catch (const std::exception& e) {
        return String::ConvertToWideLenient(e.what());
    } catch (...) {
        return QN_TRANSLATE(L"Unknown error during application update");
    }
}

} // namespace

CConsoleNewVersionAvailable::CConsoleNewVersionAvailable(CApplicationUpdateCheckController& controller,
                                                         const Quenta::CFilePath& applicationFolder,
                                                         const Quenta::CFilePath& updateFolder)
    : m_applicationFolder(applicationFolder), m_updateFolder(updateFolder),
      m_archivePath(updateFolder.c_str(), CApplicationUpdateCheckController::GetArchiveName()),
      m_nProgress(0), m_controller(controller), m_pChecker(&controller.GetVersionChecker())
{
    m_http.bProcessUserInput = true;
    Quenta::CDirectoryHelper::CreateDirectories(m_updateFolder);
    // The folder holds what the apply run will trust: only this user may change it.
    ::chmod(m_updateFolder.GetNativePath(false).c_str(), 0700);
    // Leftovers of an earlier attempt go before anything is fetched, so UpdateApplication can't
    // find an old archive when a download never took place.
    DeleteArchive();
    connect(&m_http, &Quenta::QtExt::CHttpProtocol::onHttpDownload, this,
            &CConsoleNewVersionAvailable::onHttpDownload);
    connect(&m_http, &Quenta::QtExt::CHttpProtocol::onHttpDownloadComplete, this,
            &CConsoleNewVersionAvailable::onHttpDownloadComplete);
    connect(&m_http, &Quenta::QtExt::CHttpProtocol::onHttpDownloadAborted, this,
            &CConsoleNewVersionAvailable::onHttpDownloadAborted);
}

CConsoleNewVersionAvailable::~CConsoleNewVersionAvailable() = default;

// The archive and its signature are removed together, so neither is left to be paired with the
// other half of a different download.
void CConsoleNewVersionAvailable::DeleteArchive()
{
    Quenta::CFileHelper::DeleteFileW(m_archivePath, false);
    Quenta::CFileHelper::DeleteFileW(Quenta::CUpdatePackageVerifier::GetSignaturePath(m_archivePath),
                                     false);
}

void CConsoleNewVersionAvailable::PrintAnnouncement(Quenta::CVersionChecker& checker)
{
    Print(WString(L"\n------------------------------------------------\n"));
    WString line;
    line.Format(QN_TRANSLATE(L"New version [%ls] found.\n").c_str(), checker.GetLatestVersion().c_str());
    Print(line);
    line.Format(QN_TRANSLATE(L"ChangeLog:\n\n%ls\n").c_str(),
                checker.GetChangeLog().IsNull() ? L"" : checker.GetChangeLog().c_str());
    Print(line);
}

// Without a newer version the holder stays empty, and the controller tests for that before reading
// it. Otherwise "restart-app" is set on failure too, so the caller can tell a failed update from
// one that was never tried.
Quenta::Services::CDataCommandResultHolder CConsoleNewVersionAvailable::exec()
{
    if (!m_pChecker->IsNewVersionAvailable())
        return Quenta::Services::CDataCommandResultHolder();
    PrintAnnouncement(*m_pChecker);
    Print(QN_TRANSLATE(L"Starting with auto update...\n"));
    bool updated = DownloadUpdate();
    if (updated)
        updated = UpdateApplication();
    m_result.CreateIfEmpty();
    m_result->SetParam(L"restart-app", String::ConvertBoolToString(updated));
    return m_result;
}

// The key, the folder and the URL are checked before the first request, so an update that can't be
// finished costs no download. Each refusal prints its own reason and returns false.
bool CConsoleNewVersionAvailable::DownloadUpdate()
{
    // Nothing is fetched that could not be verified.
    if (Quenta::CUpdatePackageVerifier::GetConfiguredPublicKey().IsNullOrEmpty()) {
        Print(QN_TRANSLATE(L"Automatic update is not set up: no key to verify update files is "
                           L"configured. Please use manual download.\n"));
        return false;
    }
    // The controller tests the folder again before it starts the apply run; asking here as well
    // spares the user a download that could not be installed.
    if (!CApplicationUpdateCheckController::IsFolderWritable(m_applicationFolder)) {
        WString line;
        line.Format(QN_TRANSLATE(L"The update must be run by a user who can write the "
                                 L"application folder [%ls].\n")
                        .c_str(),
                    m_applicationFolder.c_str());
        Print(line);
        return false;
    }
    const WString url = m_pChecker->GetPortableFileUrl();
    if (url.IsNullOrEmpty()) {
        Print(QN_TRANSLATE(L"This release doesn't contain automatic update file. Please use manual "
                           L"download.\n"));
        return false;
    }
    WString line;
    line.Format(QN_TRANSLATE(L"%ls\n").c_str(), url.c_str());
    Print(line);
    line.Format(QN_TRANSLATE(L"Save to: %ls\n").c_str(), m_archivePath.c_str());
    Print(line);

    WString error;
    try {
        // The dots are counted per download; a value left from an earlier call would hold back the
        // new ones until it was passed.
        m_nProgress = 0;
        m_http.GetRequestSyncToFile(url, m_archivePath, Quenta::QtExt::CHttpProtocol::THeaderMap(),
                                    nullptr);
        // The signature on a client of its own, so the progress lines stay the archive's.
        Quenta::QtExt::CHttpProtocol signatureClient;
        // The signature is expected at the archive's URL with ".sig" appended, so ".../app.zip" is
        // paired with ".../app.zip.sig".
        const String::CSmartString<char> signature = signatureClient.GetRequestSync(
            url + L".sig", Quenta::QtExt::CHttpProtocol::THeaderMap(), nullptr);
        Quenta::CFileHelper::WriteBufferToFile(
            Quenta::CUpdatePackageVerifier::GetSignaturePath(m_archivePath), signature);
    } catch (...) {
        error = CurrentErrorText();
    }
    if (!error.IsNullOrEmpty()) {
        line.Format(QN_TRANSLATE(L"Error downloading latest version:\n%ls\n").c_str(), error.c_str());
        Print(line);
        // Failing to fetch the signature ends here as well, after the archive has arrived in full.
        // Both files go, so no unsigned archive stays in the folder.
        DeleteArchive();
        return false;
    }
    return true;
}

// Goes through verifying, unpacking, backing up, applying and reading back the version, in that
// order. A failure in any of them leads to the restore at the end and a false result; no step
// after the failed one is run.
bool CConsoleNewVersionAvailable::UpdateApplication()
{
    // The method is public and can be called without DownloadUpdate, so the archive's presence is
    // tested here.
    if (!Quenta::CFileHelper::FileExists(m_archivePath)) {
        Print(QN_TRANSLATE(L"Can't find downloaded update file. Aborting update...\n"));
        return false;
    }
    WString error;
    std::unique_ptr<Quenta::CApplicationSelfUpdater> pUpdater;
    Print(QN_TRANSLATE(L"Verifying update file...\n"));
    Quenta::CVersionChecker::stReleaseFile file;
    m_pChecker->GetPortableFile(file);
    // Two things are handed over for the check: the hash named by the release information and the
    // signature with the configured key. The updater is not even created until the check has
    // passed.
    if (!Quenta::CUpdatePackageVerifier::Verify(
            m_archivePath, Quenta::CUpdatePackageVerifier::GetSignaturePath(m_archivePath),
            file.sha256, Quenta::CUpdatePackageVerifier::GetConfiguredPublicKey(), error)) {
        DeleteArchive();
    } else {
        try {
            pUpdater.reset(new Quenta::CApplicationSelfUpdater(m_updateFolder, m_applicationFolder,
                                                               false));
            Print(QN_TRANSLATE(L"Extracting update file...\n"));
            pUpdater->ExtractZipWithApplication(m_archivePath);
            Print(QN_TRANSLATE(L"Backing up existing version...\n"));
            pUpdater->BackupApplication();
            Print(QN_TRANSLATE(L"Updating to latest version...\n"));
            // The program is started again as a child and this call blocks until it ends. A
            // non-zero exit code comes back as an exception, which skips the version check and
            // leads to the restore.
            m_controller.UpdateApplication(m_applicationFolder, m_updateFolder,
                                           CApplicationUpdateCheckController::UpdaterExecutionOutside);
            // A zero exit code alone is not taken as success: the program now in the folder is
            // started and asked for its version. With 2.1.0 expected, an answer of 2.0.0 or no
            // answer at all throws, and the old files are restored.
            const WString installed = m_controller.ReadInstalledVersion(m_applicationFolder);
            const WString expected = m_pChecker->GetLatestVersion();
            if (installed.IsNullOrEmpty()
                || Quenta::Version::CompareVersionStrings(installed, expected) != 0)
                QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                             L"The installed program reports version [%ls] instead of [%ls]",
                             installed.IsNull() ? L"" : installed.c_str(), expected.c_str()));
        } catch (...) {
            error = CurrentErrorText();
        }
    }
    if (error.IsNullOrEmpty()) {
        Print(QN_TRANSLATE(L"Successfully updated to latest version.\n"));
        // No restart carries the clean-up: the backups go now.
        Quenta::CApplicationSelfUpdater::RemoveBackupFiles(m_applicationFolder);
        return true;
    }
    WString line;
    line.Format(QN_TRANSLATE(L"Error updating to latest version.\n%ls\n").c_str(), error.c_str());
    Print(line);
    try {
        // A new updater is made because pUpdater is still null when verification failed or its
        // constructor threw. An error while restoring is printed and goes no further, so the
        // caller gets false either way.
        Quenta::CApplicationSelfUpdater updater(m_updateFolder, m_applicationFolder, false);
        updater.RestoreBackupFiles();
    } catch (...) {
        line.Format(L"%ls\n", CurrentErrorText().c_str());
        Print(line);
    }
    return false;
}

void CConsoleNewVersionAvailable::onHttpDownload(qint64 bytesRead, qint64 bytesTotal)
{
    // A total that is unknown or zero gives no ratio, and the division below needs a positive one.
    if (bytesTotal <= 0)
        return;
    // The progress is scaled to 50 steps and cut to a whole number: 250 of 1000 bytes give 12.5,
    // so n is 12. A further call that still gives 12 prints nothing. A jump from 3 to 12 prints a
    // single dot, so 50 is the upper limit and not a fixed count.
    const int n = static_cast<int>(double(bytesRead) / double(bytesTotal) * 50.0);
    if (n > m_nProgress) {
        m_nProgress = n;
        QN_TRACEA(Quenta::Debug::TraceTypeUser, ".");
    }
}

void CConsoleNewVersionAvailable::onHttpDownloadComplete()
{
    Print(QN_TRANSLATE(L"done.\n"));
}

void CConsoleNewVersionAvailable::onHttpDownloadAborted()
{
    // This only informs the user. Whether the download failed is decided in DownloadUpdate, by the
    // exception that leaves the request.
    Print(QN_TRANSLATE(L"\nDownload aborted.\n"));
}

} // namespace Services
