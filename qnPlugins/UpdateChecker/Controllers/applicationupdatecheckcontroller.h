// Carries the update options of the command line, asks the release service for a newer version
// on every ordinary run and applies a verified update through the self-updater.
#pragma once

#include <qnApplication/qnControllers/qncontrollerbase.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>

namespace Quenta
{
class ICommandLineParser;
class IVersionCheckerConfiguration;
class CVersionChecker;
} // namespace Quenta

namespace Services
{

class CApplicationUpdateCheckController : public QObject, public CQnControllerBase
{
    Q_OBJECT
public:
    typedef String::CSmartString<wchar_t> TString;

    enum TenmUpdaterExecutionType : int
    {
        // Start the program again with the apply option and wait for it.
        UpdaterExecutionOutside = 0,
        // Apply in this process.
        UpdaterExecutionInProcess = 1
    };

    // The configuration is not owned and must outlive the controller.
    // The setting that names the release service in place of the configuration's address.
    static constexpr const wchar_t* kServiceAddressSetting = L"cfg/system/updaterAddress";

    explicit CApplicationUpdateCheckController(Quenta::IVersionCheckerConfiguration& configuration);
    ~CApplicationUpdateCheckController() override;

    // 2147483646 when the run goes on, else the exit code: "application-update" 0 when up to
    // date or updated and 1 when the update failed; "application-update-apply" the apply's
    // result; "application-updated" and "application-update-completed" remove leftovers and
    // go on without a version check.
    int ProceedCommandLine(const Quenta::ICommandLineParser& parser);
    // Checks once a run and announces a newer version; the requested command still runs, so
    // this answers false.
    bool StartVersionCheck();
    // The check mode from the settings (2 with beta versions, else 1); hands the address
    // settings to the checker.
    int GetVersionCheckerConfiguration();
    // The release service's address: "cfg/system/updaterAddress" when set, else the
    // configuration's.
    TString GetServiceAddress();

    // The update flow; true when the application was updated.
    bool ShowNewVersionAvailable();
    // Applies the update of the update folder to the application folder: in this process, or
    // through an apply run of the program that is waited for. Throws on failure, else 0.
    int UpdateApplication(const Quenta::CFilePath& applicationFolder,
                          const Quenta::CFilePath& updateFolder, TenmUpdaterExecutionType type);
    void RemoveBackupFilesAfterUpdate();
    bool CheckForNewVersionSync();
    void StartVersionCheckAsync();

    TString GetLatestVersion() const;
    bool IsNewVersionAvailable() const;
    Quenta::CVersionChecker& GetVersionChecker() { return *m_pChecker; }

    // The folders of the update; by default the application object's folder and the per-user
    // data folder joined with "updater".
    Quenta::CFilePath GetApplicationFolder() const;
    Quenta::CFilePath GetUpdateFolder() const;
    void SetFolders(const Quenta::CFilePath& applicationFolder,
                    const Quenta::CFilePath& updateFolder);

    // Whether this user can create files in the folder.
    static bool IsFolderWritable(const Quenta::CFilePath& folder);
    // The archive's name in the update folder.
    static const wchar_t* GetArchiveName();

    // The apply run: starts the program with the arguments and answers its exit code.
    virtual int RunApplyProcess(const QStringList& arguments);
    // The version the installed program reports after an update.
    virtual TString ReadInstalledVersion(const Quenta::CFilePath& applicationFolder);

Q_SIGNALS:
    void onNewVersionAvailable();
    void onNewVersionChecked();

public Q_SLOTS:
    void OnWebVersionDownloaded();

private:
    void CheckOnce();
    bool IsSkippedVersion();
    void AnnounceNewVersion();
    int ApplyInProcess(const Quenta::CFilePath& applicationFolder,
                       const Quenta::CFilePath& updateFolder);

    Quenta::IVersionCheckerConfiguration& m_configuration;
    std::unique_ptr<Quenta::CVersionChecker> m_pChecker;
    // Set by "application-update": a newer version runs the update flow, not the announcement.
    bool m_bUpdateRequested;
    // Set by the runs after an update: no check.
    bool m_bNoCheck;
    // Of the last update flow.
    bool m_bUpdated;
    bool m_bUpdateFailed;
    Quenta::CFilePath m_applicationFolder;
    Quenta::CFilePath m_updateFolder;
};

} // namespace Services
