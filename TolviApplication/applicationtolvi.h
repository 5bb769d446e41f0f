// The product's application object: its identity, its start-up (install values, the data archive,
// file logging, the XSLT modules) and the fixed order in which the command paths are tried.
#pragma once

#include <qnApplication/qnApp/quentaapplication.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
class CGfsLoader;
namespace Orm {
class IOrmEntityManager;
}
} // namespace Quenta

namespace Logic {

class CApplicationTolvi : public Quenta::CApplication
{
public:
    struct stApplicationTolviImpl;

    CApplicationTolvi(int& argc, char** argv);
    ~CApplicationTolvi() override;

    void OnUnhandledEventException() override;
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
    Quenta::CApplicationContextBase* GetApplicationContext() override;
    int ProceedCrashHandler() override;

    virtual TString GetDownloadUrl(TString campaignSource);
    virtual TString GetBlogUrl(TString campaignSource);
    virtual TString GetSupportUrl(TString page, TString campaignSource, TString campaignContent);
    virtual TString GetHelpUrl(TString page, TString campaignSource, TString campaignContent);
    virtual TString GetContactUrl(TString campaignSource);

    Quenta::CGfsLoader& GetGfsLoader();
    // The application context's; the context is created first when needed.
    Quenta::Orm::IOrmEntityManager& GetEntityManager();

    // The archive beside the executable, else in "../Resources" from the executable's folder.
    static Quenta::CFilePath SearchForGfsFile(const TString& name);
    static Quenta::CFilePath SearchForGfsFile(const TString& name,
                                              const Quenta::CFilePath& applicationDirectory);
    void UpdateInstallInfo();
    virtual void InitTranslations();

    static const wchar_t* GetArchiveName() { return L"Tolvi.gfs"; }
    static const wchar_t* GetFileLoggingSettingName() { return L"cfg/system/enable-file-logging"; }

protected:
    // The steps of ExecuteMainApplication that hand the run to a controller.
    virtual int ProceedXslt();
    virtual int ProceedUpdateCommandLine();
    // True when a newer version was offered and the update took the run over.
    virtual bool StartVersionCheck();
    virtual void LoadConfigurations();
    virtual bool RunSelfCheck();
    virtual int ProceedCommandLine();

private:
    // The address with the campaign query of the links, or unchanged without a source.
    static TString AddCampaign(TString address, const TString& source, const TString& content);

    boost::shared_ptr<stApplicationTolviImpl> m_pImpl;
};

// The whole run of the program; the application object is the framework's from the start.
int RunTolviApplication(int& argc, char** argv);

} // namespace Logic
