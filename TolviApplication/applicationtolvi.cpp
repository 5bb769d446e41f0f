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
#include <qnApplication/qnApp/fontconfigwarmup.h>
#include <qnPlugins/CrashHandler/Controllers/applicationcrashhandlercontroller.h>
#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>

#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXsltExtension/annotationxmlhelperxslt.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnServices/controller/controllercollection.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>
#include <qnOrm/interfaces/iormentitymanager.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Logic {

struct CApplicationTolvi::stApplicationTolviImpl
{
    Quenta::CGfsEncoderDecoredCryptoppAES transformation;
    Quenta::CGfsLoader loader{&transformation};
    boost::shared_ptr<CApplicationContext> context;
    // Only a run that draws an image measures text.
    std::unique_ptr<Quenta::CFontConfigWarmUp> fonts;
    // The usage text is fixed: its run needs neither the model database nor the controllers.
    bool bUsageOnly = false;
};

CApplicationTolvi::CApplicationTolvi(int& argc, char** argv)
    : CApplicationTolviBase(argc, argv, &Quenta::CreateGuardedGuiApplication)
{
    m_pImpl.reset(new stApplicationTolviImpl());
    if (GetCommandLineParser().HasOption(L"export-image"))
        m_pImpl->fonts = std::make_unique<Quenta::CFontConfigWarmUp>();
    Quenta::CXsltManipulatorInniter::Instance().PushGfsLoader(&m_pImpl->loader);
}

CApplicationTolvi::~CApplicationTolvi()
{
    Quenta::CXsltManipulatorInniter::Instance().PopGfsLoader();
    // The model database with its objects, the controllers and the fonts' thread go with the
    // process; held here so that they stay reachable memory.
    if (IsLeftToProcessEnd()) {
        static auto* kept = new std::vector<boost::shared_ptr<stApplicationTolviImpl>>;
        kept->push_back(m_pImpl);
    }
    m_pImpl.reset();
}

void CApplicationTolvi::OnUnhandledEventException()
{
    // The changes of the failed event must not be committed by a later one.
    if (m_pImpl->context)
        m_pImpl->context->GetEntityManager().ClearQueue();
}

Quenta::CGfsLoader& CApplicationTolvi::GetGfsLoader() { return m_pImpl->loader; }

Quenta::Orm::IOrmEntityManager& CApplicationTolvi::GetEntityManager()
{
    GetApplicationContext();
    return m_pImpl->context->GetEntityManager();
}

void CApplicationTolvi::LoadApplicationData()
{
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
}

int CApplicationTolvi::Run()
{
    if (HasOptionError())
        return CApplicationTolviBase::Run();
    // A log file, also one the settings ask for, gets what the whole road traces.
    if (IsUsageRun(GetCommandLineParser()) && !IsFileLogging()) {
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
    auto* application = new CApplicationTolvi(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    // An instrumented build takes everything apart, so that its leak check sees every object.
    return Quenta::CApplication::ExecuteApplication(application);
#else
    application->LeaveToProcessEnd();
    const int result = Quenta::CApplication::ExecuteApplication(application);
    // Of what the exit handlers do, only this is seen: the run's temporary folder goes and the
    // streams are flushed. The memory is left to the system instead of being freed piece by
    // piece, the remaining threads are not joined.
    Quenta::CRunTemporaryFolder::Remove();
    std::fflush(nullptr);
    std::_Exit(result);
#endif
}

} // namespace Logic
