// The framework's application object: owns one run of the program, from the command line to the
// exit code, and is the process-wide application that every part of the program can reach.
#pragma once

#include <qnApplication/qnApp/quentaapplicationqtapp.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnServices/controller/applicationaccess.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTime/time.h>

#include <QtCore/QObject>

#include <list>

namespace Quenta {

namespace Services {
class CControllerCollection;
}

class CApplicationContextBase;
class CApplicationImpl;
class IApplicationExceptionHandler;
class IQuentaApplicationProgressHandler;

class CApplication : public QObject, public IApplicationAccess
{
    Q_OBJECT
public:
    typedef String::CSmartString<wchar_t> TString;

    // The program-wide no-value marker: a start-up step that leaves the run to the next one.
    static const int NotHandledYet = 2147483646;

    // argc must outlive the object (Qt keeps a reference to it). Without bGui the Qt
    // application is a core one: no text can be measured or drawn.
    CApplication(int& argc, char** argv, bool bGui = true)
        : CApplication(argc, argv, bGui ? &CreateGuardedGuiApplication : nullptr)
    {
    }
    // With the GUI application that gui makes, or a core one without (see
    // CQuentaApplicationQtApp).
    CApplication(int& argc, char** argv, CQuentaApplicationQtApp::TGuiApplicationFactory gui);
    ~CApplication() override;

    // The whole run; takes ownership of the application. 0 on success, 1 on any failure.
    static int ExecuteApplication(CApplication* application);
    // For a run that ends with the process: the destructor still writes what the run leaves
    // behind (the settings, the log file) but leaves the Qt application to the end of the
    // process; a derived application may leave its own parts as well.
    void LeaveToProcessEnd();
    bool IsLeftToProcessEnd() const { return m_bLeftToProcessEnd; }
    // True while a registered application is left to the process end: what the run makes may
    // be left to it as well.
    static bool IsRunLeftToProcessEnd();
    // Throws "Quenta Application isn't initialized" when none is registered.
    static CApplication& Instance();
    static void RegisterInstance(CApplication* application);

    virtual void OnUnhandledEventException();
    virtual bool IsFeatureEnabled(TString feature);
    virtual TString GetCompanyName();
    virtual TString GetApplicationVersion();
    virtual Quenta::CTime GetBuildDate();
    virtual TString GetOsName();
    virtual TString GetApplicationName();
    virtual TString GetApplicationNameNoSpaces();
    virtual TString GetApplicationCode();
    virtual TString GetPlatformCode();
    virtual TString GetPlatformBits();
    virtual TString GetBuildNumber();
    // The number the release service's User-Agent ends with.
    virtual int GetUserAgentNumber();
    virtual TString GetApplicationFullName();
    virtual TString GetSupportEmail();
    virtual TString GetWebUrl(TString campaignSource);
    virtual Quenta::CFilePath GetApplicationPath(bool bFile);
    virtual Quenta::CFilePath GetApplicationDirectory();
    virtual Quenta::CFilePath GetDataPath(bool bRoaming);
    virtual TString GetLogDirectory();
    // The per-user folder of this application's logs (the log files go to its "log" folder).
    virtual TString GetLogPath();
    // The ini file of the settings: beside the executable when that folder is writable, else in
    // the per-user configuration folder.
    virtual Quenta::CFilePath GetSettingsIniPath();

    virtual bool InitApplication();
    virtual int ExecuteMainApplication() = 0;
    virtual int Run();
    CApplicationContextBase* GetApplicationContext() override = 0;
    virtual int RunUnitTasks();
    // Start-up entry of the crash handling; NotHandledYet lets the run go on.
    virtual int ProceedCrashHandler();
    // A failure that ends the run is shown with its banner (type, throw location, every tag)
    // instead of its one line; true here, a console product answers from its own options.
    virtual bool ReportsFailuresInDetail();

    Quenta::CCommandLineParser& GetCommandLineParser() { return m_parser; }
    CQuentaApplicationQtApp& GetQtApplication() { return m_qtApplication; }
    Services::CControllerCollection& GetControllerCollection();

    IApplicationExceptionHandler& GetTopExceptionHandler();
    void PushExceptionHandler(IApplicationExceptionHandler& handler);
    // The default handler at the bottom is never removed.
    void PopExceptionHandler();

    void SetFileLogging(bool bOn);
    bool IsFileLogging() const;
    // The start stamp that this run's log files carry; empty before logging first starts.
    TString GetLogStamp() const;
    Quenta::CFilePath GetLogFilePath();
    std::list<Quenta::CFilePath> CollectLogFiles();
    // A path of that name in the per-user cache folder.
    static Quenta::CFilePath GetTempFilePath(const TString& name);

    void AddProgressHandler(IQuentaApplicationProgressHandler& handler);
    void BeginProgress(const TString& text);
    void EndProgress();
    void AdjustProgress(int delta);

    int GetUseIniSettings() const { return m_nUseIniSettings; }

protected:
    void SetUseIniSettings(int value) { m_nUseIniSettings = value; }

private:
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // Called inside a catch clause: banner and top handler for the exception being handled.
    void ReportCurrentException();
    // Writes the settings once; a failure is traced in one line when bReport (a run that failed
    // already said its one line) and answers false.
    bool FlushSettings(bool bReport);

    int* m_pArgc;
    char** m_pArgv;
    Quenta::CCommandLineParser m_parser;
    CQuentaApplicationQtApp m_qtApplication;
    CApplicationImpl* m_pImpl;
    int m_nUseIniSettings;
    bool m_bLeftToProcessEnd = false;
    // The run's settings were written, or their failure said, before the end.
    bool m_bSettingsFlushed = false;
};

} // namespace Quenta
