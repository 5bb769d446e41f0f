// What both runs of the product share: its identity, the start-up before the archive, the
// option checks and the fixed order in which the command paths are tried.
#pragma once

#include <qnApplication/qnApp/quentaapplication.h>

namespace Logic {

class CApplicationTolviBase : public Quenta::CApplication
{
public:
    // gui makes the Qt application of the runs that may draw; without, every run gets a core
    // one.
    CApplicationTolviBase(int& argc, char** argv,
                          Quenta::CQuentaApplicationQtApp::TGuiApplicationFactory gui);

    TString GetApplicationVersion() override;
    Quenta::CTime GetBuildDate() override;
    TString GetApplicationName() override;
    TString GetApplicationNameNoSpaces() override;
    TString GetApplicationCode() override;
    TString GetSupportEmail() override;
    TString GetWebUrl(TString campaignSource) override;
    // An option that no command takes is found first and ends the run with 1.
    bool InitApplication() override;
    int Run() override;
    int ExecuteMainApplication() override;
    // Under -verbose.
    bool ReportsFailuresInDetail() override;

    virtual TString GetDownloadUrl(TString campaignSource);
    virtual TString GetBlogUrl(TString campaignSource);
    virtual TString GetSupportUrl(TString page, TString campaignSource, TString campaignContent);
    virtual TString GetHelpUrl(TString page, TString campaignSource, TString campaignContent);
    virtual TString GetContactUrl(TString campaignSource);

    // The archive beside the executable, else in "../Resources" from the executable's folder.
    static Quenta::CFilePath SearchForGfsFile(const TString& name);
    static Quenta::CFilePath SearchForGfsFile(const TString& name,
                                              const Quenta::CFilePath& applicationDirectory);
    void UpdateInstallInfo();
    virtual void InitTranslations();

    // The arguments alone make the run an option error or the usage text: a run that the
    // executable takes itself, without the GUI layer, the archive's content, the model database
    // or the controllers. The one place that decides it; the settings may still hand such a
    // run to the whole road (CApplicationTolviUsage::SettingsKeepTheRun).
    static bool IsUsageRun(const Quenta::CCommandLineParser& parser);

    static const wchar_t* GetArchiveName() { return L"Tolvi.gfs"; }
    static const wchar_t* GetFileLoggingSettingName() { return L"cfg/system/enable-file-logging"; }

protected:
    bool HasOptionError() const { return !m_unknownOption.IsNull() || !m_repeatedOption.IsNull(); }
    // The start-up after the install values: the archive and what reads it.
    virtual void LoadApplicationData() = 0;

    // The steps of ExecuteMainApplication that hand the run to a controller.
    virtual int ProceedXslt() = 0;
    virtual int ProceedUpdateCommandLine() = 0;
    // True when a newer version was offered and the update took the run over.
    virtual bool StartVersionCheck() = 0;
    virtual void LoadConfigurations() = 0;
    virtual bool RunSelfCheck() = 0;
    virtual int ProceedCommandLine() = 0;

private:
    // The address with the campaign query of the links, or unchanged without a source.
    static TString AddCampaign(TString address, const TString& source, const TString& content);

    // Found before anything else runs; the run then only says so.
    TString m_unknownOption;
    TString m_repeatedOption;
};

} // namespace Logic
