#include <TolviApplication/applicationtolvi.h>

#include <Controllers/Application/registertolvicontrollers.h>
#include <Controllers/Application/tolviapplicationcontroller.h>
#include <Controllers/Application/tolvicommandlinecontroller.h>
#include <Controllers/Application/tolviversioncheckerconfiguration.h>
#include <Controllers/Configurations/configurationscontroller.h>
#include <Controllers/ProjectSession/newprojectsessioncontroller.h>
#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/ormAttributes/ormattributexsltextension.h>
#include <Logic/xsltProc/xsltproc.h>
#include <qnPlugins/CrashHandler/Controllers/applicationcrashhandlercontroller.h>
#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>

#include <qnApplication/qnApp/quentaapplicationqttranslations.h>
#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXsltExtension/annotationxmlhelperxslt.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnServices/controller/controllercollection.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>
#include <qnQt/qnQtSystem/qtfilehelper.h>
#include <qnOrm/interfaces/iormentitymanager.h>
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

// Every option some command path of the program takes, its framework's included.
const wchar_t* const kKnownOptions[] = {
    L"help", L"self-test", L"verbose", L"orm", L"mvc", L"import-project", L"export-image",
    L"without-border", L"center-entities-horizontally", L"center-entities-vertically", L"log",
    L"unittask", L"task", L"param", L"params", L"list", L"xslt", L"self-check", L"crash-report",
    L"dump-directory", L"project-files", L"email", L"app", L"version", L"application-update",
    L"application-update-apply", L"app-dir", L"update-dir", L"application-updated",
    L"application-update-completed", L"application-update-version"};

// The first argument that the parser takes for an option and no command takes; null when none.
TString FindUnknownOption(const Quenta::CCommandLineParser& parser)
{
    const std::vector<TString>& tokens = parser.GetTokens();
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const TString& token = tokens[i];
        if (token.IsNullOrEmpty() || token.c_str()[0] != L'-')
            continue;
        // Matched as the parser matches: any number of dashes, any letter case.
        const Quenta::CCommandLineParser alone(std::vector<TString>{TString(L""), token});
        bool bKnown = false;
        for (const wchar_t* option : kKnownOptions) {
            if (alone.HasOption(TString(option), false)) {
                bKnown = true;
                break;
            }
        }
        if (!bKnown)
            return token;
    }
    return TString(static_cast<const wchar_t*>(nullptr));
}

// The options of the paths tried before the command line; with none of them a run that asks
// for help prints the usage text and nothing else.
const wchar_t* const kOptionsBeforeUsage[] = {
    L"unittask", L"crash-report", L"xslt", L"application-update", L"application-update-apply",
    L"application-update-version", L"application-updated", L"application-update-completed",
    L"self-check"};

bool AsksForUsageOnly(const Quenta::CCommandLineParser& parser)
{
    if (!parser.HasOption(L"help", false) && parser.GetArgumentCount() > 0)
        return false;
    for (const wchar_t* option : kOptionsBeforeUsage) {
        if (parser.HasOption(option, false))
            return false;
    }
    return true;
}

// The usage text and the option errors measure and draw nothing: their runs start no GUI layer,
// so no platform plugin is looked for or loaded.
bool NeedsGuiApplication(int argc, char** argv)
{
    const Quenta::CCommandLineParser parser(argc, argv);
    return !AsksForUsageOnly(parser) && FindUnknownOption(parser).IsNull();
}

} // namespace

struct CApplicationTolvi::stApplicationTolviImpl
{
    Quenta::CGfsEncoderDecoredCryptoppAES transformation;
    Quenta::CGfsLoader loader{&transformation};
    boost::shared_ptr<CApplicationContext> context;
    // Found before anything else runs; the run then only says so.
    TString unknownOption = TString(static_cast<const wchar_t*>(nullptr));
    // The usage text is fixed: its run needs neither the model database nor the controllers.
    bool bUsageOnly = false;
};

CApplicationTolvi::CApplicationTolvi(int& argc, char** argv)
    : Quenta::CApplication(argc, argv, NeedsGuiApplication(argc, argv))
{
    QCoreApplication::setOrganizationName(String::ToQString(GetCompanyName()));
    QCoreApplication::setApplicationName(String::ToQString(GetApplicationName()));
    QCoreApplication::setApplicationVersion(String::ToQString(GetApplicationVersion()));
    SetUseIniSettings(1);
    m_pImpl.reset(new stApplicationTolviImpl());
    Quenta::CXsltManipulatorInniter::Instance().PushGfsLoader(&m_pImpl->loader);
}

CApplicationTolvi::~CApplicationTolvi()
{
    Quenta::CXsltManipulatorInniter::Instance().PopGfsLoader();
    m_pImpl.reset();
}

void CApplicationTolvi::OnUnhandledEventException()
{
    // The changes of the failed event must not be committed by a later one.
    if (m_pImpl->context)
        m_pImpl->context->GetEntityManager().ClearQueue();
}

TString CApplicationTolvi::GetApplicationVersion() { return BuildText(TOLVI_APPLICATION_VERSION); }

Quenta::CTime CApplicationTolvi::GetBuildDate()
{
    return Quenta::CTime::Parse(L"%Y-%m-%d", BuildText(TOLVI_APPLICATION_BUILD_DATE).c_str());
}

TString CApplicationTolvi::GetApplicationName() { return TString(L"Tolvi"); }

TString CApplicationTolvi::GetApplicationNameNoSpaces() { return TString(L"Tolvi"); }

TString CApplicationTolvi::GetApplicationCode() { return TString(L"tolvi"); }

TString CApplicationTolvi::GetSupportEmail() { return Configured(TOLVI_SUPPORT_EMAIL); }

TString CApplicationTolvi::AddCampaign(TString address, const TString& source,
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

TString CApplicationTolvi::GetWebUrl(TString campaignSource)
{
    return AddCampaign(Configured(TOLVI_WEB_URL), campaignSource, TString());
}

TString CApplicationTolvi::GetDownloadUrl(TString campaignSource)
{
    return AddCampaign(Configured(TOLVI_DOWNLOAD_URL), campaignSource, TString());
}

TString CApplicationTolvi::GetBlogUrl(TString campaignSource)
{
    return AddCampaign(Configured(TOLVI_BLOG_URL), campaignSource, TString());
}

TString CApplicationTolvi::GetContactUrl(TString campaignSource)
{
    return AddCampaign(Configured(TOLVI_CONTACT_URL), campaignSource, TString());
}

TString CApplicationTolvi::GetSupportUrl(TString page, TString campaignSource,
                                         TString campaignContent)
{
    TString address = Configured(TOLVI_SUPPORT_URL);
    if (!page.IsNull())
        address = address + page;
    return AddCampaign(address, campaignSource, campaignContent);
}

TString CApplicationTolvi::GetHelpUrl(TString page, TString campaignSource, TString campaignContent)
{
    TString address = Configured(TOLVI_HELP_URL);
    if (!page.IsNull())
        address = address + page;
    return AddCampaign(address, campaignSource, campaignContent);
}

Quenta::CGfsLoader& CApplicationTolvi::GetGfsLoader() { return m_pImpl->loader; }

Quenta::Orm::IOrmEntityManager& CApplicationTolvi::GetEntityManager()
{
    GetApplicationContext();
    return m_pImpl->context->GetEntityManager();
}

Quenta::CFilePath CApplicationTolvi::SearchForGfsFile(const TString& name)
{
    return SearchForGfsFile(name, Quenta::QtExt::CQtFileHelper::GetApplicationDirectory());
}

Quenta::CFilePath CApplicationTolvi::SearchForGfsFile(const TString& name,
                                                      const Quenta::CFilePath& applicationDirectory)
{
    // Only the installation's own folders: the archive carries scripts that the program runs,
    // so the folder a user happens to work in must never supply it.
    const Quenta::CFilePath beside = Quenta::CombinePathWithName(applicationDirectory, name.c_str());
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

void CApplicationTolvi::UpdateInstallInfo()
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

bool CApplicationTolvi::InitApplication()
{
    m_pImpl->unknownOption = FindUnknownOption(GetCommandLineParser());
    if (!m_pImpl->unknownOption.IsNull())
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

    // The key and IV are never traced: they only reach the transformation.
    Quenta::CGfsCryptoSettings::ConfigureTransformation(m_pImpl->transformation);
    const Quenta::CFilePath archive = SearchForGfsFile(GetArchiveName(), GetApplicationDirectory());
    if (!m_pImpl->loader.LoadFromGfs(archive.c_str()))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't load GFS file [%ls]", archive.c_str()));

    const TString logging = Quenta::CSettings::Instance()->GetValue(
        GetFileLoggingSettingName(), TString(static_cast<const wchar_t*>(nullptr)));
    if (!logging.IsNull() && logging.ToBool())
        SetFileLogging(true);

    Logic::COrmAttributeXmlHelperXslt::RegisterXsltExtension();
    ProgramParser2::CAnnotationXmlHelperXslt::RegisterXsltExtension();
    return true;
}

int CApplicationTolvi::Run()
{
    // A mistyped option must not pass for a run that did what was asked.
    if (!m_pImpl->unknownOption.IsNull()) {
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls `%ls`. %ls\n",
                  QN_TRANSLATE(L"Error: Unknown option").c_str(), m_pImpl->unknownOption.c_str(),
                  QN_TRANSLATE(L"Check help for more info.").c_str());
        return 1;
    }
    // A log file gets what the whole road traces.
    if (AsksForUsageOnly(GetCommandLineParser()) && !IsFileLogging()) {
        m_pImpl->bUsageOnly = true;
        return ExecuteMainApplication();
    }
    return Quenta::CApplication::Run();
}

Quenta::CApplicationContextBase* CApplicationTolvi::GetApplicationContext()
{
    if (!m_pImpl->context) {
        m_pImpl->context.reset(
            new CApplicationContext(ApplicationContextInMemoryModel, &Services::RegisterTolviControllers));
        // The project sessions read their configurations and scripts from the data archive.
        m_pImpl->context->GetControllerCollection()
            ->GetController<Services::CNewProjectSessionController>()
            .SetArchiveLoader(&m_pImpl->loader);
    }
    return m_pImpl->context.get();
}

int CApplicationTolvi::ProceedCrashHandler()
{
    return GetControllerCollection()
        .GetController<Services::CApplicationCrashHandlerController>()
        .ProceedCrashHandler(GetCommandLineParser());
}

int CApplicationTolvi::ExecuteMainApplication()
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

void CApplicationTolvi::InitTranslations()
{
    Quenta::CQuentaApplicationQtTranslations& translations = GetQtApplication().GetTranslations();
    translations.ListAvailableTranslations();
    translations.LoadConfiguredLanguage(QString(), true);
}

int CApplicationTolvi::ProceedXslt()
{
    // The processor tells its failures apart; the process only says success or failure.
    return CXsltProc::ProceedWithGfs(GetCommandLineParser()) == 0 ? 0 : 1;
}

int CApplicationTolvi::ProceedUpdateCommandLine()
{
    // None of its options is given.
    if (m_pImpl->bUsageOnly)
        return NotHandledYet;
    return GetControllerCollection()
        .GetController<Services::CApplicationUpdateCheckController>()
        .ProceedCommandLine(GetCommandLineParser());
}

bool CApplicationTolvi::StartVersionCheck()
{
    // With the default empty release-service address this answers false without a request.
    // The check reads only its configuration and the settings, so a controller of its own
    // does it as the registered one would.
    if (m_pImpl->bUsageOnly) {
        Services::CApplicationUpdateCheckController updates(
            Configuration::CTolviVersionCheckerConfiguration::Instance());
        return updates.StartVersionCheck();
    }
    return GetControllerCollection()
        .GetController<Services::CApplicationUpdateCheckController>()
        .StartVersionCheck();
}

void CApplicationTolvi::LoadConfigurations()
{
    // The catalogue is not part of the usage text.
    if (m_pImpl->bUsageOnly)
        return;
    Services::CConfigurationsController& configurations =
        GetControllerCollection().GetController<Services::CConfigurationsController>();
    configurations.CreateBuiltInFrameworks();
    configurations.LoadGlobalConfiguration(GetGfsLoader());
}

bool CApplicationTolvi::RunSelfCheck()
{
    // A failed check throws, and the run ends with 1.
    GetControllerCollection().GetController<Services::CTolviApplicationController>().SelfCheck();
    return true;
}

int CApplicationTolvi::ProceedCommandLine()
{
    if (m_pImpl->bUsageOnly)
        return Services::CTolviCommandLineController().ProceedCommandLine(GetCommandLineParser());
    return GetControllerCollection()
        .GetController<Services::CTolviCommandLineController>()
        .ProceedCommandLine(GetCommandLineParser());
}

int RunTolviApplication(int& argc, char** argv)
{
    return Quenta::CApplication::ExecuteApplication(new CApplicationTolvi(argc, argv));
}

} // namespace Logic
