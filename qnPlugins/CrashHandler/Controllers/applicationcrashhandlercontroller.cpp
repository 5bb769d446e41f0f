/*
 * Decides at program start between two roles: crash reporter or ordinary run. With the
 * crash-report option the reporter runs and its exit code is returned; otherwise the crash handler
 * is armed and NotHandledYet lets the start go on. The reporter role settles the application's
 * identity and dump folder, builds the uploader, fills its package and hands that to the console
 * dialogue. Both roles take their default folder from GetDefaultDumpDirectory, so the reporter
 * looks where the handler was told to write.
 */
#include <qnPlugins/CrashHandler/Controllers/applicationcrashhandlercontroller.h>

#include <qnPlugins/CrashHandler/Console/consolecrashreporter.h>
#include <qnPlugins/CrashHandler/Controllers/crashreportuploader.h>
#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

#include <qnLibraries/qnRemoteService/services/nosecurity.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnQt/qnQtSystem/qtfilehelper.h>

#include <qnCore/qnCommon/icommandlineparser.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>

#include <cerrno>
#include <cwchar>
#include <exception>
#include <string>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

const wchar_t* const kServerAddressSetting = L"cfg/system/crashReportServerAddress";
// Seconds each question of the reporter waits for its answer; anything but a whole number from
// 0 to a day gives the default.
const wchar_t* const kAnswerTimeoutSetting = L"cfg/system/crashReportAnswerTimeout";
// The limit is 86400 seconds; as 86,400,000 milliseconds it still fits the int that the reporter's
// poll call takes.
const long kLongestAnswerTimeoutSeconds = 24L * 60 * 60;

// An absent setting, or settings without storages, reads as empty text and never as null, so
// callers can use the characters directly.
WString Setting(const wchar_t* key)
{
    Quenta::CSettings* pSettings = Quenta::CSettings::Instance();
    if (!pSettings->HasStorages())
        return WString(L"");
    const WString value = pSettings->GetValue(WString(key), WString(L""));
    return value.IsNull() ? WString(L"") : value;
}

int AnswerTimeoutSeconds()
{
    const int fallback = CConsoleCrashReporter::kDefaultAnswerTimeoutSeconds;
    // The text is copied because Setting returns a temporary, and the end pointer below must point
    // into characters that are still alive.
    const std::wstring text = Setting(kAnswerTimeoutSetting).c_str();
    if (text.empty())
        return fallback;
    wchar_t* end = nullptr;
    // wcstol reports overflow through errno and leaves it alone on success, so an old error would
    // otherwise look like a failed conversion.
    errno = 0;
    const long seconds = std::wcstol(text.c_str(), &end, 10);
    // "90" gives 90, while "90s" (text left over), "-1" and "86401" (out of range) give the
    // default.
    if (errno != 0 || *end != L'\0' || seconds < 0 || seconds > kLongestAnswerTimeoutSeconds)
        return fallback;
    return static_cast<int>(seconds);
}

// Gives the printf-style calls a valid pointer even for a null text. The pointer belongs to the
// argument and must not outlive it.
const wchar_t* TextOf(const WString& text)
{
    return text.IsNull() ? L"" : text.c_str();
}

void Print(const WString& text)
{
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", text.c_str());
}

} // namespace

// Each member is built on earlier ones: the transport takes the protocol's address, both proxies
// take the transport, and the package takes the proxies. C++ initialises members in their order of
// declaration, so the declarations must keep this order too.
stCrashReportUploader::stCrashReportUploader(const String::CSmartString<wchar_t>& serverAddress)
    : protocol(),
      transport(&protocol, serverAddress, 0,
                Quenta::RemoteService::CTransportQtHttpClient::kDefaultTimeoutMs),
      crashReportProxy(transport, Quenta::RemoteService::CNoSecurity::Instance()),
      fileStorageProxy(transport, Quenta::RemoteService::CNoSecurity::Instance()),
      package(&crashReportProxy, &fileStorageProxy)
{
}

CApplicationCrashHandlerController::CApplicationCrashHandlerController() : m_pInput(stdin) {}

CApplicationCrashHandlerController::~CApplicationCrashHandlerController() = default;

// An unknown log path gives an empty path, which callers must test: an ordinary run then goes
// without dumps, and the reporter needs a folder from the command line.
Quenta::CFilePath CApplicationCrashHandlerController::GetDefaultDumpDirectory()
{
    const WString state = Quenta::CApplication::Instance().GetLogPath();
    if (state.IsNullOrEmpty())
        return Quenta::CFilePath();
    return Quenta::CombinePathWithName(Quenta::CFilePath(state), L"CrashReports");
}

int CApplicationCrashHandlerController::ProceedCrashHandler(
    const Quenta::ICommandLineParser& parser)
{
    // Reporter mode returns before the handler is set up below, so this function arms no crash
    // handler in a reporting process.
    if (parser.HasOption(L"crash-report", false))
        return ExecuteCrashReporter(parser);
    const Quenta::CFilePath folder = GetDefaultDumpDirectory();
    const Quenta::CFilePath program = Quenta::QtExt::CQtFileHelper::GetApplicationExecutablePath();
    if (folder.IsEmpty()) {
        // Said once a run: a dump would have nowhere of the user's to go.
        QN_TRACEW(Quenta::Debug::TraceTypeError,
                  L"Warning: no home folder is known (HOME is unset and the user has none in the "
                  L"password database); crash dumps are off\n");
        return Quenta::CApplication::NotHandledYet;
    }
    try {
        // The folder is made before the handler is armed, so that a dump has somewhere to go.
        Quenta::CDirectoryHelper::CreateDirectories(folder);
    } catch (const std::exception& e) {
        // A home that cannot be written must not stop the run: it goes on without dumps.
        QN_TRACEW(Quenta::Debug::TraceTypeLog,
                  L"Crash dumps are off: the folder [%ls] can't be made (%ls)\n", folder.c_str(),
                  String::ConvertToWide(e.what()).c_str());
        return Quenta::CApplication::NotHandledYet;
    }
    Quenta::CrashHandler::Instance().InitCrashHandler(program, folder);
    // A failure the program reports (a skipped file, an error at the top of the run) is no
    // crash: it leaves no dump behind and starts no report.
    Quenta::CrashHandler::Instance().SetExceptionDumps(false);
    return Quenta::CApplication::NotHandledYet;
}

int CApplicationCrashHandlerController::ExecuteCrashReporter(
    const Quenta::ICommandLineParser& parser)
{
    Quenta::CApplication& application = Quenta::CApplication::Instance();
    const WString email = parser.GetValue(L"email", 0, false);
    // The application's own code and version win, and the command line fills the gaps. For the
    // dump directory it is the reverse: the option wins and the default folder steps in.
    WString code = application.GetApplicationCode();
    WString version = application.GetApplicationVersion();
    WString dumpDirectory = parser.GetValue(L"dump-directory", 0, false);
    if (code.IsNullOrEmpty())
        code = parser.GetValue(L"app", 0, false);
    if (version.IsNullOrEmpty())
        version = parser.GetValue(L"version", 0, false);
    const Quenta::CFilePath defaultFolder = GetDefaultDumpDirectory();
    if (dumpDirectory.IsNullOrEmpty())
        dumpDirectory = defaultFolder.GetPath();

    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"CrashReporter executed\n");
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"- Dump directory %ts\n", TextOf(dumpDirectory));
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"- Application code %ts\n", TextOf(code));
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"- Application version %ts\n", TextOf(version));
    // The three values were printed just above, so a refused call can be traced. One missing value
    // is enough to end with 1, before an uploader exists.
    if (dumpDirectory.IsNullOrEmpty() || code.IsNullOrEmpty() || version.IsNullOrEmpty()) {
        const WString text = String::FormatString(
            L"Invalid CrashReporter params\ndump-directory=[%ts]\nApplicationCode=[%ts]\n"
            L"Version=[%ts]",
            TextOf(dumpDirectory), TextOf(code), TextOf(version));
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ts\n", text.c_str());
        return 1;
    }

    const WString address = Setting(kServerAddressSetting);
    // A missing server address is no failure: the user is told where the dump stays and the exit
    // code is 0.
    if (address.IsNullOrEmpty()) {
        Print(String::FormatString(
            QN_TRANSLATE(L"No crash report server is configured; nothing was sent. The crash "
                         L"dump stays in %ts\n")
                .c_str(),
            TextOf(dumpDirectory)));
        return 0;
    }

    // The uploader is kept in a member because the package reference below points into it, and the
    // reporter holds a plain pointer to that package. It has to outlive exec.
    m_pUploader.reset(new stCrashReportUploader(address));
    Quenta::CCrashReportPackage& package = *m_pUploader->GetCrashReportPackage();
    // A refused e-mail address is logged and the report goes on.
    if (!email.IsNull() && !package.SetEmail(email))
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"CrashReporter: e-mail refused\n");
    package.SetCrashReportsFolder(defaultFolder);
    package.SetApplicationInfo(code, version);
    package.AddDumpDirectoryFiles(Quenta::CFilePath(dumpDirectory));
    package.AddLogFiles();
    // These files get the project kind, which the console dialogue lists separately and asks about
    // before sending.
    for (const WString& path : parser.GetValues(L"project-files", false)) {
        if (!path.IsNullOrEmpty())
            package.AddFile(Quenta::CFilePath(path), Quenta::CCrashReportPackage::AttachmentProject);
    }
    CConsoleCrashReporter reporter(&package, m_pInput, AnswerTimeoutSeconds());
    return reporter.exec();
}

} // namespace Services
