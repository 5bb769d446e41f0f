#include <TolviApplication/applicationtolvibase.h>

#include <Controllers/Application/tolvicommandlineoptions.h>

#include <qnApplication/qnApp/quentaapplicationqttranslations.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnQt/qnQtSystem/qtfilehelper.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QCoreApplication>

#include <string>
#include <vector>


// The product's identity and configured addresses come from the build.
#ifndef TOLVI_APPLICATION_VERSION
#error "TOLVI_APPLICATION_VERSION must be defined by the build"
#endif
#ifndef TOLVI_APPLICATION_BUILD_DATE
#error "TOLVI_APPLICATION_BUILD_DATE must be defined by the build"
#endif
#ifndef TOLVI_SUPPORT_EMAIL
#define TOLVI_SUPPORT_EMAIL ""
#endif
#ifndef TOLVI_WEB_URL
#define TOLVI_WEB_URL ""
#endif
#ifndef TOLVI_DOWNLOAD_URL
#define TOLVI_DOWNLOAD_URL ""
#endif
#ifndef TOLVI_BLOG_URL
#define TOLVI_BLOG_URL ""
#endif
#ifndef TOLVI_SUPPORT_URL
#define TOLVI_SUPPORT_URL ""
#endif
#ifndef TOLVI_HELP_URL
#define TOLVI_HELP_URL ""
#endif
#ifndef TOLVI_CONTACT_URL
#define TOLVI_CONTACT_URL ""
#endif

namespace Logic {

namespace {

typedef Quenta::CApplication::TString TString;

// Build texts may arrive quoted; every double quote goes.
TString BuildText(const char* text)
{
    std::string value = text;
    std::string::size_type quote;
    while ((quote = value.find('"')) != std::string::npos)
        value.erase(quote, 1);
    return String::ConvertToWide(value.c_str(), -1, "UTF-8");
}

TString Configured(const char* text) { return String::ConvertToWide(text, -1, "UTF-8"); }

// A page below a configured site; no page is the site itself.
TString PageOf(const char* site, const TString& page)
{
    const TString address = Configured(site);
    return page.IsNull() ? address : address + page;
}

} // namespace

bool CApplicationTolviBase::IsUsageRun(const Quenta::CCommandLineParser& parser)
{
    return !Services::CTolviCommandLineOptions::FindUnknownOption(parser).IsNull() ||
           !Services::CTolviCommandLineOptions::FindRepeatedOption(parser).IsNull() ||
           Services::CTolviCommandLineOptions::AsksForUsageOnly(parser);
}

CApplicationTolviBase::CApplicationTolviBase(
    int& argc, char** argv, Quenta::CQuentaApplicationQtApp::TGuiApplicationFactory gui)
    : Quenta::CApplication(argc, argv,
                          IsUsageRun(Quenta::CCommandLineParser(argc, argv)) ? nullptr : gui),
      m_unknownOption(static_cast<const wchar_t*>(nullptr)),
      m_repeatedOption(static_cast<const wchar_t*>(nullptr))
{
    QCoreApplication::setOrganizationName(String::ToQString(GetCompanyName()));
    QCoreApplication::setApplicationName(String::ToQString(GetApplicationName()));
    QCoreApplication::setApplicationVersion(String::ToQString(GetApplicationVersion()));
    SetUseIniSettings(1);
}

TString CApplicationTolviBase::GetApplicationVersion()
{
    return BuildText(TOLVI_APPLICATION_VERSION);
}

Quenta::CTime CApplicationTolviBase::GetBuildDate()
{
    return Quenta::CTime::Parse(L"%Y-%m-%d", BuildText(TOLVI_APPLICATION_BUILD_DATE).c_str());
}

TString CApplicationTolviBase::GetApplicationName() { return TString(L"Tolvi"); }

TString CApplicationTolviBase::GetApplicationNameNoSpaces() { return TString(L"Tolvi"); }

TString CApplicationTolviBase::GetApplicationCode() { return TString(L"tolvi"); }

TString CApplicationTolviBase::GetSupportEmail() { return Configured(TOLVI_SUPPORT_EMAIL); }

TString CApplicationTolviBase::AddCampaign(TString address, const TString& source,
                                       const TString& content)
{
    if (source.IsNull() || address.IsNull() || address.IsEmpty())
        return address;
    std::wstring text = address.c_str();
    if (!text.empty() && text.back() == L'/')
        text.pop_back();
    text += L"?utm_campaign=tbla_app&utm_medium=tbla2";
    if (!source.IsEmpty())
        text += std::wstring(L"&utm_source=") + source.c_str();
    if (!content.IsNull() && !content.IsEmpty())
        text += std::wstring(L"&utm_content=") + content.c_str();
    return TString(text.c_str());
}

TString CApplicationTolviBase::GetWebUrl(TString campaignSource)
{
    return AddCampaign(Configured(TOLVI_WEB_URL), campaignSource, TString());
}

TString CApplicationTolviBase::GetDownloadUrl(TString campaignSource)
{
    return AddCampaign(Configured(TOLVI_DOWNLOAD_URL), campaignSource, TString());
}

TString CApplicationTolviBase::GetBlogUrl(TString campaignSource)
{
    return AddCampaign(Configured(TOLVI_BLOG_URL), campaignSource, TString());
}

TString CApplicationTolviBase::GetContactUrl(TString campaignSource)
{
    return AddCampaign(Configured(TOLVI_CONTACT_URL), campaignSource, TString());
}

TString CApplicationTolviBase::GetSupportUrl(TString page, TString campaignSource,
                                         TString campaignContent)
{
    return AddCampaign(PageOf(TOLVI_SUPPORT_URL, page), campaignSource, campaignContent);
}

TString CApplicationTolviBase::GetHelpUrl(TString page, TString campaignSource,
                                          TString campaignContent)
{
    return AddCampaign(PageOf(TOLVI_HELP_URL, page), campaignSource, campaignContent);
}

Quenta::CFilePath CApplicationTolviBase::SearchForGfsFile(const TString& name)
{
    return SearchForGfsFile(name, Quenta::QtExt::CQtFileHelper::GetApplicationDirectory());
}

Quenta::CFilePath CApplicationTolviBase::SearchForGfsFile(const TString& name,
                                                      const Quenta::CFilePath& applicationDirectory)
{
    // Only the installation's own folders: the archive carries scripts that the program runs,
    // so the folder a user happens to work in must never supply it.
    const Quenta::CFilePath beside =
        Quenta::CombinePathWithName(applicationDirectory, name.c_str());
    const Quenta::CFilePath resources = Quenta::CombinePathWithName(
        Quenta::CombinePathWithName(applicationDirectory, L"../Resources"), name.c_str());
    if (Quenta::CFileHelper::FileExists(beside))
        return beside;
    if (Quenta::CFileHelper::FileExists(resources))
        return resources;
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Can't find GFS file [%ls] at any know data path\n%ls\n%ls", name.c_str(),
                 beside.c_str(), resources.c_str()));
}

void CApplicationTolviBase::UpdateInstallInfo()
{
    Quenta::CSettings* settings = Quenta::CSettings::Instance();
    const TString version = GetApplicationVersion();
    if (!settings->HasValue(L"InstallFirstDate")) {
        settings->SetValue(L"InstallFirstDate",
                           Quenta::CTime::Now().Format(L"%Y-%m-%d %H:%M:%S%F"));
        settings->SetValue(L"InstallFirstVersion", version);
    }
    settings->SetValue(L"InstalledVersion", version);
}

bool CApplicationTolviBase::InitApplication()
{
    m_unknownOption = Services::CTolviCommandLineOptions::FindUnknownOption(GetCommandLineParser());
    if (m_unknownOption.IsNull())
        m_repeatedOption =
            Services::CTolviCommandLineOptions::FindRepeatedOption(GetCommandLineParser());
    if (HasOptionError())
        return true;
    Quenta::CApplication::InitApplication();
    // Texts name the model's parts by dynamic words ("{{module}}"); a project configuration may
    // rename them, these are the words without one.
    Quenta::CTranslations& translations = Quenta::CTranslations::Instance();
    translations.SetDynamicWordsMode(Quenta::CTranslations::DYNAMIC_WORDS_IN_TRANSLATE);
    translations.AddDynamicWord(TString(L"module"), TString(L"module"));
    translations.AddDynamicWord(TString(L"entity"), TString(L"entity"));
    UpdateInstallInfo();
    if (GetCommandLineParser().HasOption(L"crash-report"))
        return true;
    LoadApplicationData();
    return true;
}

int CApplicationTolviBase::Run()
{
    // A mistyped option must not pass for a run that did what was asked.
    if (!m_unknownOption.IsNull()) {
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls `%ls`. %ls\n",
                  QN_TRANSLATE(L"Error: Unknown option").c_str(), m_unknownOption.c_str(),
                  QN_TRANSLATE(L"Check help for more info.").c_str());
        return 1;
    }
    // The parser keeps an option's first value: a second one would be dropped without a word.
    if (!m_repeatedOption.IsNull()) {
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls `%ls` %ls %ls\n",
                  QN_TRANSLATE(L"Error: Option").c_str(), m_repeatedOption.c_str(),
                  QN_TRANSLATE(L"is given more than once; it takes one value.").c_str(),
                  QN_TRANSLATE(L"Check help for more info.").c_str());
        return 1;
    }
    return ExecuteMainApplication();
}

bool CApplicationTolviBase::ReportsFailuresInDetail()
{
    return GetCommandLineParser().HasOption(L"verbose", false);
}

int CApplicationTolviBase::ExecuteMainApplication()
{
    const TString initializing = QN_TRANSLATE(L"Initializing Tolvi system...\n");
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", initializing.c_str());

    if (GetCommandLineParser().HasOption(L"xslt"))
        return ProceedXslt();
    const int updateAnswer = ProceedUpdateCommandLine();
    if (updateAnswer != NotHandledYet)
        return updateAnswer;
    if (StartVersionCheck())
        return 0;
    InitTranslations();
    LoadConfigurations();
    if (GetCommandLineParser().HasOption(L"self-check"))
        return RunSelfCheck() ? 0 : 1;
    return ProceedCommandLine();
}

void CApplicationTolviBase::InitTranslations()
{
    Quenta::CQuentaApplicationQtTranslations& translations = GetQtApplication().GetTranslations();
    translations.ListAvailableTranslations();
    translations.LoadConfiguredLanguage(QString(), true);
}

} // namespace Logic
