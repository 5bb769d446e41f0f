/*
 * Turns command line options and settings into version checks, announcements and updates. A check
 * ends in OnWebVersionDownloaded, which either announces the version or starts the console update,
 * depending on a flag set by the command line. That update calls back into UpdateApplication,
 * which starts the same program again with the apply option; the second process lands in
 * ApplyInProcess and replaces the files. The two processes share only the update folder and an
 * exit code, so the second one checks everything it finds there afresh. The check result lives in
 * the version checker and is reused by the synchronous paths.
 */
#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>

#include <qnPlugins/UpdateChecker/Console/consolenewversionavailable.h>
#include <qnPlugins/UpdateChecker/Logic/applicationselfupdater.h>
#include <qnPlugins/UpdateChecker/Logic/iversioncheckerconfiguration.h>
#include <qnPlugins/UpdateChecker/Logic/updatepackageverifier.h>
#include <qnPlugins/UpdateChecker/Logic/versionchecker.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnQt/qnQtSystem/qtfilehelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/icommandlineparser.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/Utils/version.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// Longest wait for the apply run and for the version read of the updated program.
const int kApplyTimeoutMs = 30 * 60 * 1000;
// Also limits the wait for the apply run to start, and the wait for a child to disappear after it
// was killed.
const int kVersionTimeoutMs = 60 * 1000;

// Gives a null string when no settings storage is attached or the key has no value. Callers test
// with IsNullOrEmpty, so a missing setting and a blank one are treated alike.
WString Setting(const wchar_t* key)
{
    Quenta::CSettings* pSettings = Quenta::CSettings::Instance();
    if (!pSettings->HasStorages())
        return WString(static_cast<const wchar_t*>(nullptr));
    return pSettings->GetValue(WString(key), WString(static_cast<const wchar_t*>(nullptr)));
}

// Marked noreturn, so callers need no return after it. The format must hold exactly one
// placeholder, for the path.
[[noreturn]] void Fail(bool bDump, const wchar_t* format, const wchar_t* path)
{
    QN_THROW(Quenta::exception(bDump) << Quenta::MakeErrorMessage(format, path));
}

// An apply run takes only what the running user owns and nobody else may change.
void RequirePrivate(const Quenta::CFilePath& path, bool bDirectory)
{
    struct stat info;
    const std::string native = path.GetNativePath(false);
    // lstat looks at the entry itself and doesn't follow links, so a symbolic link is neither a
    // directory nor a regular file here and is refused.
    if (::lstat(native.c_str(), &info) != 0)
        Fail(false, L"Can't find [%ts] for the update", path.c_str());
    const bool bKindOk = bDirectory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    // Only the write bits of group and others count: modes 0700 and 0755 pass, 0775 is refused
    // because the group may write. The owner is compared with the effective user, the one whose
    // rights the file operations use.
    if (!bKindOk || info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        Fail(false, L"The update refuses [%ts]: it must belong to the running user and be "
                    L"writable by nobody else",
             path.c_str());
}

Quenta::CFilePath Join(const Quenta::CFilePath& folder, const wchar_t* name)
{
    return Quenta::CFilePath(folder.c_str(), name);
}

} // namespace

CApplicationUpdateCheckController::CApplicationUpdateCheckController(
    Quenta::IVersionCheckerConfiguration& configuration)
    : m_configuration(configuration), m_pChecker(new Quenta::CVersionChecker(&configuration)),
      m_bUpdateRequested(false), m_bNoCheck(false), m_bUpdated(false), m_bUpdateFailed(false)
{
    // This serves the asynchronous check. The synchronous paths call the same slot themselves once
    // CheckOnce has returned.
    connect(m_pChecker.get(), &Quenta::CVersionChecker::onVersionInfoDownloaded, this,
            &CApplicationUpdateCheckController::OnWebVersionDownloaded);
}

CApplicationUpdateCheckController::~CApplicationUpdateCheckController() = default;

bool CApplicationUpdateCheckController::IsFolderWritable(const Quenta::CFilePath& folder)
{
    // A file made and removed again: the mode bits alone do not tell for every user and mount.
    std::string pattern =
        (std::filesystem::path(folder.GetNativePath(false)) / ".tolvi-write-test-XXXXXX").string();
    // mkstemp replaces the X's in the buffer with the name it chose, so the string must be
    // writable, and afterwards it names the file to unlink. A folder that doesn't exist fails here
    // too and counts as not writable.
    const int fd = ::mkstemp(&pattern[0]);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(pattern.c_str());
    return true;
}

const wchar_t* CApplicationUpdateCheckController::GetArchiveName()
{
    return L"update.zip";
}

// The options are tried in turn and the first match decides. An exit code ends the run, while
// NotHandledYet lets the requested command go on.
int CApplicationUpdateCheckController::ProceedCommandLine(const Quenta::ICommandLineParser& parser)
{
    if (parser.HasOption(L"application-update", false)) {
        // Asked for by the user: silence would read as "no newer version".
        if (GetServiceAddress().IsNullOrEmpty()) {
            QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls",
                      QN_TRANSLATE(L"No release service is configured: updates can't be checked.\n")
                          .c_str());
            return 0;
        }
        // Must be set before OnWebVersionDownloaded runs, since that slot picks between updating
        // and announcing by this flag. The two result flags are cleared so that the exit code
        // speaks of this attempt only.
        m_bUpdateRequested = true;
        m_bUpdated = false;
        m_bUpdateFailed = false;
        CheckOnce();
        if (m_pChecker->IsNewVersionAvailable())
            OnWebVersionDownloaded();
        // The failure flag is set only by ShowNewVersionAvailable. It stays false when there is no
        // newer version or the version is skipped by the settings, and the run then ends with 0.
        return m_bUpdateFailed ? 1 : 0;
    }
    if (parser.HasOption(L"application-update-apply", false)) {
        // A missing option gives a null string, which is replaced by an empty one before a path is
        // made of it. UpdateApplication then rejects the empty path with a message of its own.
        const WString applicationFolder = parser.GetValue(L"app-dir", 0, false);
        const WString updateFolder = parser.GetValue(L"update-dir", 0, false);
        return UpdateApplication(
            Quenta::CFilePath(applicationFolder.IsNull() ? WString(L"") : applicationFolder),
            Quenta::CFilePath(updateFolder.IsNull() ? WString(L"") : updateFolder),
            UpdaterExecutionInProcess);
    }
    // The updated program reports its version on the start-up line, then ends.
    if (parser.HasOption(L"application-update-version", false))
        return 0;
    if (parser.HasOption(L"application-updated", false)
        || parser.HasOption(L"application-update-completed", false)) {
        RemoveBackupFilesAfterUpdate();
        // StartVersionCheck reads this flag and returns at once, so the first run after an update
        // doesn't ask the service again.
        m_bNoCheck = true;
        return Quenta::CApplication::NotHandledYet;
    }
    return Quenta::CApplication::NotHandledYet;
}

WString CApplicationUpdateCheckController::GetServiceAddress()
{
    const WString configured = Setting(kServiceAddressSetting);
    if (!configured.IsNullOrEmpty())
        return configured;
    return m_configuration.GetServiceAddress();
}

// Besides answering the mode, this passes the addresses to the checker, so it has to run before
// each check. Both places that start one call it while building the arguments.
int CApplicationUpdateCheckController::GetVersionCheckerConfiguration()
{
    const WString beta = Setting(L"cfg/system/updaterCheckForBetaVersions");
    const int mode = !beta.IsNullOrEmpty() && beta.ToBool() ? 2 : 1;
    m_pChecker->SetServiceAddresses(Setting(kServiceAddressSetting),
                                    Setting(L"cfg/system/updaterDownloadAddress"));
    return mode;
}

// The synchronous paths share one result: once the checker reports a version as checked, later
// calls send no request and the answer is read from the checker.
void CApplicationUpdateCheckController::CheckOnce()
{
    if (!m_pChecker->IsVersionChecked())
        m_pChecker->CheckVersionSync(GetVersionCheckerConfiguration(), false);
}

bool CApplicationUpdateCheckController::StartVersionCheck()
{
    if (m_bNoCheck)
        return false;
    // An ordinary run only announces. Clearing the flag keeps a request made earlier on this
    // object from starting the update flow.
    m_bUpdateRequested = false;
    CheckOnce();
    if (m_pChecker->IsNewVersionAvailable())
        OnWebVersionDownloaded();
    return false;
}

bool CApplicationUpdateCheckController::CheckForNewVersionSync()
{
    CheckOnce();
    return m_pChecker->IsNewVersionAvailable();
}

// Returns before the result is known; it arrives through the signal connected in the constructor.
// Neither the no-check flag nor an earlier result holds this request back.
void CApplicationUpdateCheckController::StartVersionCheckAsync()
{
    m_pChecker->StartVersionCheck(GetVersionCheckerConfiguration(), true);
}

bool CApplicationUpdateCheckController::IsSkippedVersion()
{
    const WString skip = Setting(L"cfg/system/updaterSkipVersionCheckForVersion");
    // The setting covers the named version and everything older: with 2.3 set, 2.2 and 2.3 are
    // skipped and 2.4 is offered. An unset value skips nothing.
    return !skip.IsNullOrEmpty()
        && Quenta::Version::CompareVersionStrings(skip, m_pChecker->GetLatestVersion()) >= 0;
}

void CApplicationUpdateCheckController::OnWebVersionDownloaded()
{
    // Listeners hear of every finished check that gets here, newer version or not.
    // onNewVersionAvailable also goes out before the skip setting is looked at, so its listeners
    // are told of skipped versions too.
    Q_EMIT onNewVersionChecked();
    if (!m_pChecker->IsNewVersionAvailable())
        return;
    Q_EMIT onNewVersionAvailable();
    if (IsSkippedVersion())
        return;
    if (m_bUpdateRequested)
        ShowNewVersionAvailable();
    else
        AnnounceNewVersion();
}

void CApplicationUpdateCheckController::AnnounceNewVersion()
{
    CConsoleNewVersionAvailable::PrintAnnouncement(*m_pChecker);
    const WString line = QN_TRANSLATE(L"Run the program with -application-update to install it.\n");
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", line.c_str());
}

bool CApplicationUpdateCheckController::ShowNewVersionAvailable()
{
    CConsoleNewVersionAvailable dialog(*this, GetApplicationFolder(), GetUpdateFolder());
    Quenta::Services::CDataCommandResultHolder result = dialog.exec();
    // Anything but "true" counts as a failure, an empty holder included, and the holder is tested
    // before it is dereferenced. ProceedCommandLine turns the failure flag into exit code 1.
    m_bUpdated = !result.IsEmpty()
        && result->GetParam(L"restart-app", false) == WString(L"true");
    m_bUpdateFailed = !m_bUpdated;
    return m_bUpdated;
}

// A folder given through SetFolders wins; otherwise the application object is asked on each call.
Quenta::CFilePath CApplicationUpdateCheckController::GetApplicationFolder() const
{
    if (!m_applicationFolder.IsEmpty())
        return m_applicationFolder;
    return Quenta::CApplication::Instance().GetApplicationDirectory();
}

Quenta::CFilePath CApplicationUpdateCheckController::GetUpdateFolder() const
{
    if (!m_updateFolder.IsEmpty())
        return m_updateFolder;
    return Join(Quenta::CApplication::Instance().GetDataPath(false), L"updater");
}

// An empty path brings back the default for that folder. An update already under way keeps the
// folders it was constructed with.
void CApplicationUpdateCheckController::SetFolders(const Quenta::CFilePath& applicationFolder,
                                                   const Quenta::CFilePath& updateFolder)
{
    m_applicationFolder = applicationFolder;
    m_updateFolder = updateFolder;
}

// Both folders must exist whichever way the update is applied. The apply run passes through the
// same checks with the paths from its command line, then takes the in-process branch, so it
// doesn't start another process.
int CApplicationUpdateCheckController::UpdateApplication(const Quenta::CFilePath& applicationFolder,
                                                         const Quenta::CFilePath& updateFolder,
                                                         TenmUpdaterExecutionType type)
{
    if (applicationFolder.IsEmpty() || !Quenta::CDirectoryHelper::DirectoryExists(applicationFolder))
        Fail(true, L"Can't find directory with application [%ts]", applicationFolder.c_str());
    if (updateFolder.IsEmpty() || !Quenta::CDirectoryHelper::DirectoryExists(updateFolder))
        Fail(true, L"Can't find directory with updates [%ts]", updateFolder.c_str());
    if (type == UpdaterExecutionInProcess)
        return ApplyInProcess(applicationFolder, updateFolder);

    // No elevation here: only a user who can write the folder updates it.
    if (!IsFolderWritable(applicationFolder))
        Fail(false, L"The update must be run by a user who can write the application folder [%ts]",
             applicationFolder.c_str());
    // Each value is an element of its own and no shell is involved, so a folder name with spaces
    // reaches the child in one piece. The option names must match those ProceedCommandLine looks
    // for.
    const QStringList arguments = {QStringLiteral("-application-update-apply"),
                                   QStringLiteral("-app-dir"), applicationFolder.ToQString(),
                                   QStringLiteral("-update-dir"), updateFolder.ToQString()};
    const int exitCode = RunApplyProcess(arguments);
    // A child that could not be started, ran too long or crashed is reported as -1 and is treated
    // here like any other non-zero code.
    if (exitCode != 0)
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"The update run ended with exit code %d", exitCode));
    return 0;
}

// Until verification has passed, only the run's own folder is written; a refusal before that
// leaves the application folder as it was. The method restores nothing itself: that is left to the
// process that started it and sees the run fail.
int CApplicationUpdateCheckController::ApplyInProcess(const Quenta::CFilePath& applicationFolder,
                                                      const Quenta::CFilePath& updateFolder)
{
    // Nothing handed over is trusted: the folder and the archive must be private, the archive
    // is copied into a folder of this run's own and verified there before it is unpacked.
    RequirePrivate(updateFolder, true);
    const Quenta::CFilePath archive = Join(updateFolder, GetArchiveName());
    const Quenta::CFilePath signature = Quenta::CUpdatePackageVerifier::GetSignaturePath(archive);
    RequirePrivate(archive, false);
    RequirePrivate(signature, false);

    std::string pattern = (std::filesystem::path(updateFolder.GetNativePath(false)) / "apply-XXXXXX").string();
    // mkdtemp writes the chosen name into the buffer and creates a new folder that only this user
    // can enter. From here on, the string holds the real path, which both the work path and the
    // clean-up use.
    if (::mkdtemp(&pattern[0]) == nullptr)
        Fail(true, L"Can't create a folder for the update in [%ts]", updateFolder.c_str());
    const Quenta::CFilePath work(String::ConvertToWide(pattern.c_str(), -1, "UTF-8"));
    // Removes the work folder on every way out, exceptions included. The error_code overload is
    // used because an exception leaving a destructor would end the program. The updater is
    // declared later and therefore destroyed first, while its folder still exists.
    struct stCleanup
    {
        std::string path;
        ~stCleanup()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } cleanup{pattern};

    const Quenta::CFilePath ownArchive = Join(work, GetArchiveName());
    const Quenta::CFilePath ownSignature = Quenta::CUpdatePackageVerifier::GetSignaturePath(ownArchive);
    // The copies are made before the check, so the bytes that are verified are the bytes that are
    // unpacked, even if the originals change in the meantime.
    Quenta::CFileHelper::CopyFileW(archive, ownArchive);
    Quenta::CFileHelper::CopyFileW(signature, ownSignature);
    WString error;
    if (!Quenta::CUpdatePackageVerifier::Verify(ownArchive, ownSignature, WString(L""),
                                                Quenta::CUpdatePackageVerifier::GetConfiguredPublicKey(),
                                                error))
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(L"%ls", error.c_str()));

    // The updater is given the run's own folder and not the one handed over, so whatever else lies
    // in the update folder plays no part.
    Quenta::CApplicationSelfUpdater updater(work, applicationFolder, false);
    updater.ExtractZipWithApplication(ownArchive);
    // The order matters: old backups are cleared so they can't mix with the new ones, and the new
    // ones exist before any installed file is renamed. Permissions come last because they need the
    // new files in place. An exception in one step skips the rest.
    updater.RemoveBackupFiles();
    updater.BackupApplication();
    updater.RenameAllExistingFilesToTemporary();
    updater.UpdateApplicationFromUpdateDirectory();
    updater.CopyFilePermissions();
    return 0;
}

void CApplicationUpdateCheckController::RemoveBackupFilesAfterUpdate()
{
    Quenta::CApplicationSelfUpdater::RemoveBackupFiles(GetApplicationFolder());
}

WString CApplicationUpdateCheckController::GetLatestVersion() const
{
    return m_pChecker->GetLatestVersion();
}

bool CApplicationUpdateCheckController::IsNewVersionAvailable() const
{
    return m_pChecker->IsNewVersionAvailable();
}

// Blocks until the child has ended and answers -1 when there is no usable exit code. It is
// virtual, so a subclass can replace the process start.
int CApplicationUpdateCheckController::RunApplyProcess(const QStringList& arguments)
{
    QProcess process;
    process.setProgram(Quenta::QtExt::CQtFileHelper::GetApplicationExecutablePath().ToQString());
    process.setArguments(arguments);
    // The child writes straight to this program's output and error streams, so the user sees its
    // messages as they appear.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(kVersionTimeoutMs))
        return -1;
    if (!process.waitForFinished(kApplyTimeoutMs)) {
        process.kill();
        // After the kill the child is given time to end, so the caller doesn't start restoring
        // files while it may still be writing them.
        process.waitForFinished(kVersionTimeoutMs);
        return -1;
    }
    // After a crash the exit code has no meaning, so -1 stands in for it.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

WString CApplicationUpdateCheckController::ReadInstalledVersion(const Quenta::CFilePath& applicationFolder)
{
    // The program now at the executable's place reports its version on its start-up line.
    // By name in the folder: the running executable itself may have been renamed aside.
    Quenta::CFilePath name = Quenta::QtExt::CQtFileHelper::GetApplicationExecutablePath().GetFileName();
    const Quenta::CFilePath installedName = Quenta::CApplicationSelfUpdater::GetInstalledName(name);
    if (!installedName.IsEmpty())
        name = installedName;
    const Quenta::CFilePath program = Join(applicationFolder, name.c_str());
    QProcess process;
    process.start(program.ToQString(), {QStringLiteral("-application-update-version")});
    // Also false when the program could not be started at all. The empty answer makes the caller
    // treat the update as failed.
    if (!process.waitForFinished(kVersionTimeoutMs)) {
        process.kill();
        process.waitForFinished(kVersionTimeoutMs);
        return WString(L"");
    }
    // Both streams are read because the start-up line may come on either one.
    const QString output = QString::fromUtf8(process.readAllStandardOutput())
        + QString::fromUtf8(process.readAllStandardError());
    // Takes the text between the brackets of the first match: "version [2.4.1]" gives 2.4.1. The
    // start-up line has to keep this form, since without a match the version is empty and a
    // finished update is rolled back.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("version \\[([^\\]]*)\\]")).match(output);
    return match.hasMatch() ? String::FromQString(match.captured(1)) : WString(L"");
}

} // namespace Services
