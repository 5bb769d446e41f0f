#include <qnApplication/qnApp/quentaapplication.h>

#include <qnApplication/qnApp/applicationexceptionhandlerdefault.h>
#include <qnApplication/qnApp/iquentaapplicationprogresshandler.h>
#include <qnQt/qnQtCommon/settingsstorageinifile.h>
#include <qnQt/qnQtCommon/settingsstorageqt.h>
#include <qnQt/qnQtSystem/qtfilehelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/exceptionline.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnFileSystem/fileEnumerator/fileenumerator.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputfilelog.h>
#include <qnCore/qnServices/controller/applicationcontextbase.h>
#include <qnCore/qnServices/controller/controllercollection.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnSystem/processlocale.h>
#include <qnCore/qnSystem/userhome.h>
#include <qnCore/qnUnitTask/launchers/commandlinelauncher.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/filesystem/exception.hpp>
#include <boost/shared_ptr.hpp>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenta {

namespace {

boost::shared_ptr<CApplication>& InstanceHolder()
{
    static boost::shared_ptr<CApplication> holder;
    return holder;
}

const wchar_t* const kNoHome =
    L"no home folder is known (HOME is unset and the user has none in the password database)";

const wchar_t* const kLogOutputNames[4] = {L"log-main", L"log-orm", L"log-kestel", L"log-debug"};
const wchar_t* const kLogEndings[4] = {L".log", L"-orm.log", L"-kestel.log", L"-debug.log"};
const wchar_t* const kLogSources[3] = {L"qnOrm", L"qnKestel", L"qnDebug"};

[[noreturn]] void ThrowLogFailure(const wchar_t* what, const std::string& path, int error)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Can't %ls [%ls]: %ls", what, String::ConvertToWide(path.c_str()).c_str(),
                 String::ConvertToWide(std::strerror(error)).c_str()));
}

// The log folder holds paths and project names: it must be ours alone and no link.
void EnsurePrivateDirectory(const Quenta::CFilePath& folder)
{
    const std::string path = String::ConvertToStdString(folder.c_str());
    const QString parent = QFileInfo(QString::fromStdString(path)).absolutePath();
    QDir().mkpath(parent);
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        ThrowLogFailure(L"create log folder", path, errno);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        ThrowLogFailure(L"create log folder", path, errno);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        ThrowLogFailure(L"use log folder", path, ENOTDIR);
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
        ThrowLogFailure(L"protect log folder", path, errno);
}

// Makes the log file as a new regular file of ours; a link in its place is removed, never followed.
void CreatePrivateFile(const Quenta::CFilePath& file)
{
    const std::string path = String::ConvertToStdString(file.c_str());
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && ::unlink(path.c_str()) != 0)
        ThrowLogFailure(L"replace log file", path, errno);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        ThrowLogFailure(L"create log file", path, errno);
    ::close(fd);
}

bool IsOwnRegularFile(const Quenta::CFilePath& file)
{
    struct stat info;
    return ::lstat(String::ConvertToStdString(file.c_str()).c_str(), &info) == 0 &&
           S_ISREG(info.st_mode) && info.st_uid == ::getuid();
}

// Whether the XDG variable or the user's home gives the per-user folder: Qt would build it from
// the root folder otherwise.
bool HasPerUserFolder(const char* variable)
{
    return !Quenta::PerUserFolder(variable, ".").empty();
}

// The null string shows as "(NULL)" in messages.
const wchar_t* TextOf(const String::CSmartString<wchar_t>& text)
{
    return text.IsNull() ? L"(NULL)" : text.c_str();
}

// The banner of a failure: on standard error, where a user looks for it.
void TraceText(const std::string& text)
{
    QN_TRACEA(Quenta::Debug::TraceTypeError, "%s", text.c_str());
}

String::CSmartString<wchar_t> WithoutBlanks(const String::CSmartString<wchar_t>& text)
{
    if (text.IsNull())
        return text;
    std::wstring result(text.c_str());
    std::wstring::size_type blank;
    while ((blank = result.find(L' ')) != std::wstring::npos)
        result.erase(blank, 1);
    return String::CSmartString<wchar_t>(result.c_str());
}

} // namespace

class CApplicationImpl
{
public:
    CApplicationImpl() : bFileLogging(false), nProgressDepth(0)
    {
        for (MessageCenter::CMessageOutputFileLog*& output : logOutputs)
            output = nullptr;
        handlers.push_back(&defaultHandler);
    }

    bool bFileLogging;
    // The stamp of this run's log files, fixed when logging first starts.
    String::CSmartString<wchar_t> logStamp;
    MessageCenter::CMessageOutputFileLog* logOutputs[4];
    CApplicationExceptionHandlerDefault defaultHandler;
    std::deque<IApplicationExceptionHandler*> handlers;
    std::list<IQuentaApplicationProgressHandler*> progressHandlers;
    int nProgressDepth;
};

CApplication::CApplication(int& argc, char** argv,
                           CQuentaApplicationQtApp::TGuiApplicationFactory gui)
    : QObject(nullptr),
      m_pArgc(&argc),
      m_pArgv(argv),
      m_parser(argc, argv),
      m_qtApplication(this, argc, argv, gui),
      m_pImpl(new CApplicationImpl()),
      m_nUseIniSettings(0)
{
}

CApplication::~CApplication()
{
    Quenta::CSettings* settings = Quenta::CSettings::Instance();
    // A destructor must not throw; the failure is still shown.
    if (!m_bSettingsFlushed)
        FlushSettings(true);
    settings->RemoveAllStorages();
    try {
        SetFileLogging(false);
    } catch (...) {
    }
    delete m_pImpl;
}

bool CApplication::FlushSettings(bool bReport)
{
    m_bSettingsFlushed = true;
    try {
        Quenta::CSettings::Instance()->Flush();
        return true;
    } catch (const std::exception& e) {
        if (!bReport)
            return false;
        const auto* failure = dynamic_cast<const Quenta::exception*>(&e);
        const std::wstring message = failure != nullptr
                                         ? std::wstring(failure->GetErrorMessage().c_str())
                                         : std::wstring(String::ConvertToWide(e.what()).c_str());
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"Error: %ls\n", message.c_str());
    }
    return false;
}

void CApplication::LeaveToProcessEnd()
{
    m_bLeftToProcessEnd = true;
    m_qtApplication.LeaveToProcessEnd();
}

bool CApplication::IsRunLeftToProcessEnd()
{
    const CApplication* application = InstanceHolder().get();
    return application != nullptr && application->m_bLeftToProcessEnd;
}

int CApplication::ExecuteApplication(CApplication* application)
{
    // COM has no counterpart here: nothing to initialise for the process.
    try {
        if (application->GetCommandLineParser().HasOption(L"log", false))
            application->SetFileLogging(true);
    } catch (...) {
        application->ReportCurrentException();
        delete application;
        return 1;
    }
    RegisterInstance(application);

    int result = 1;
    try {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "Starting application ");
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"[%ls] version [%ls].\n",
                  TextOf(application->GetApplicationFullName()),
                  TextOf(application->GetApplicationVersion()));
        const std::string qtLine = std::string("Qt libraries: loaded: ") + qVersion() +
                                   " (compiled: " + QT_VERSION_STR + ")";
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "%s\n", qtLine.c_str());
        if (application->InitApplication()) {
            result = application->Run();
        } else {
            QN_TRACEA(Quenta::Debug::TraceTypeUser,
                      "Initialization application failed. Exiting app...\n");
            result = 1;
        }
    } catch (...) {
        application->ReportCurrentException();
        result = 1;
    }
    // While the run can still say so: settings that can't be saved fail a run that went well.
    if (!application->FlushSettings(result == 0))
        result = 1;
    InstanceHolder().reset();
    IApplicationAccess::SetInstance(nullptr);
    return result;
}

void CApplication::ReportCurrentException()
{
    try {
        throw;
    } catch (const Services::CValidatorResultHolder& holder) {
        TraceText("*************************************\n");
        TraceText("*** Unhandled Quenta Validator result\n");
        TraceText("*** Exception information:\n");
        TraceText("Unknown exception.");
        TraceText("\n\n");
        GetTopExceptionHandler().HandleValidatorResult(holder, nullptr, nullptr);
    } catch (const Quenta::exception& e) {
        // A failure the system names reads as one line, as console programs report; the
        // banner is for a fault of the program, or asked for.
        const std::string line = ReportsFailuresInDetail() ? std::string() : Quenta::ExceptionLine(e);
        if (!line.empty()) {
            TraceText(line + "\n");
            GetTopExceptionHandler().HandleQuentaException(e, nullptr, nullptr);
            return;
        }
        TraceText("*****************************\n");
        TraceText("*** Unhandled Quenta exception\n");
        TraceText("*** Exception information:\n");
        TraceText(boost::diagnostic_information(e, true));
        TraceText("\n\n");
        GetTopExceptionHandler().HandleQuentaException(e, nullptr, nullptr);
    } catch (const boost::exception& e) {
        TraceText("*****************************\n");
        TraceText("*** Unhandled boost exception\n");
        TraceText("*** Exception information:\n");
        TraceText(boost::diagnostic_information(e, true));
        TraceText("\n\n");
        GetTopExceptionHandler().HandleBoostException(e, nullptr, nullptr);
    } catch (const std::exception& e) {
        // A file of the run's temporary folder that can't be written (a full disk) is the
        // folder's failure, told as the user named it; said once, also when more follow.
        const auto* failure = dynamic_cast<const boost::filesystem::filesystem_error*>(&e);
        if (failure != nullptr && !ReportsFailuresInDetail() &&
            CRunTemporaryFolder::Holds(failure->path1().string())) {
            const std::wstring line = CRunTemporaryFolder::ReportFailure(failure->code().value());
            if (!line.empty())
                TraceText("Error: " + PathEncoding::ToUtf8(line) + "\n");
            GetTopExceptionHandler().HandleStdException(e, nullptr, nullptr);
            return;
        }
        TraceText("*****************************\n");
        TraceText("*** Unhandled std exception\n");
        TraceText("*** Exception information:\n");
        TraceText(e.what());
        TraceText("\n\n");
        GetTopExceptionHandler().HandleStdException(e, nullptr, nullptr);
    } catch (...) {
        TraceText("UNKNOWN unhandled exception\n");
        GetTopExceptionHandler().HandleUnknownException(nullptr, nullptr);
    }
}

CApplication& CApplication::Instance()
{
    CApplication* application = InstanceHolder().get();
    if (application == nullptr)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Quenta Application isn't initialized"));
    return *application;
}

void CApplication::RegisterInstance(CApplication* application)
{
    InstanceHolder().reset(application);
    IApplicationAccess::SetInstance(application);
}

void CApplication::OnUnhandledEventException() {}

bool CApplication::IsFeatureEnabled(TString) { return true; }

CApplication::TString CApplication::GetCompanyName() { return TString(L"Quenta"); }

CApplication::TString CApplication::GetApplicationVersion()
{
    return TString(static_cast<const wchar_t*>(nullptr));
}

Quenta::CTime CApplication::GetBuildDate() { return Quenta::CTime(); }

CApplication::TString CApplication::GetOsName() { return TString(L"Linux"); }

CApplication::TString CApplication::GetApplicationName() { return TString(L"Quenta application"); }

CApplication::TString CApplication::GetApplicationNameNoSpaces()
{
    return WithoutBlanks(GetApplicationName());
}

CApplication::TString CApplication::GetApplicationCode()
{
    return WithoutBlanks(GetApplicationName());
}

CApplication::TString CApplication::GetPlatformCode() { return TString(L"linux"); }

CApplication::TString CApplication::GetPlatformBits()
{
    return TString(sizeof(void*) == 8 ? L"64" : L"32");
}

CApplication::TString CApplication::GetBuildNumber() { return TString(L"000000"); }

int CApplication::GetUserAgentNumber() { return 0; }

CApplication::TString CApplication::GetApplicationFullName()
{
    TString build = GetBuildNumber();
    if (build.IsNull() || build.IsEmpty() || build == L"000000")
        build = TString(L"");
    TString suffix(L"");
    if (!build.IsEmpty())
        suffix = TString(L"(ver: ") + build + L")";
    return String::FormatString(L"%ls for %ls %ls-bit%ls", GetApplicationName().c_str(),
                                GetPlatformCode().c_str(), GetPlatformBits().c_str(),
                                suffix.c_str());
}

CApplication::TString CApplication::GetSupportEmail() { return TString(L"support@quenta.org"); }

CApplication::TString CApplication::GetWebUrl(TString) { return TString(L"https://www.quenta.org/"); }

Quenta::CFilePath CApplication::GetApplicationPath(bool bFile)
{
    return bFile ? QtExt::CQtFileHelper::GetApplicationFilePath()
                 : QtExt::CQtFileHelper::GetApplicationDirectory();
}

Quenta::CFilePath CApplication::GetApplicationDirectory() { return GetApplicationPath(false); }

Quenta::CFilePath CApplication::GetDataPath(bool bRoaming)
{
    if (!HasPerUserFolder("XDG_DATA_HOME"))
        return Quenta::CFilePath();
    Quenta::CFilePath path = QtExt::CQtFileHelper::GetDataLocation(bRoaming);
    path.AppendText(GetApplicationNameNoSpaces().c_str());
    return path;
}

CApplication::TString CApplication::GetLogDirectory() { return GetLogPath(); }

CApplication::TString CApplication::GetLogPath()
{
    // The per-user state folder: logs are nobody else's to read or replace. Without a home
    // there is none, and nothing is built from the root folder instead.
    const std::string state = Quenta::PerUserFolder("XDG_STATE_HOME", ".local/state");
    if (state.empty())
        return TString(L"");
    Quenta::CFilePath path(PathEncoding::FromUtf8(state).c_str());
    path.Append(GetApplicationNameNoSpaces().c_str());
    return TString(path.c_str());
}

Quenta::CFilePath CApplication::GetSettingsIniPath()
{
    Quenta::CFilePath beside = GetApplicationPath(true).GetPathWithoutExtension();
    beside.AppendText(L".ini");
    const QFileInfo besideInfo(beside.ToQString());
    const QFileInfo folderInfo(besideInfo.absolutePath());
    if (folderInfo.isDir() && folderInfo.isWritable() &&
        (!besideInfo.exists() || besideInfo.isWritable()))
        return beside;
    // Without a home the file beside the program is the only one: kept in memory then.
    if (!HasPerUserFolder("XDG_CONFIG_HOME"))
        return beside;
    Quenta::CFilePath config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    config.Append(GetApplicationNameNoSpaces().c_str());
    config.Append(besideInfo.fileName().toStdWString().c_str());
    return config;
}

bool CApplication::InitApplication()
{
    QCoreApplication::setOrganizationName(String::ToQString(GetCompanyName()));
    QCoreApplication::setApplicationName(String::ToQString(GetApplicationName()));
    QCoreApplication::setApplicationVersion(String::ToQString(GetApplicationVersion()));

    if (!Quenta::SetProcessLocale())
        std::setlocale(LC_ALL, "C");

    if (m_nUseIniSettings != 0) {
        // Runs at the same time each add their own keys to the one file.
        auto* ini = new QtExt::CSettingsStorageIniFile(GetSettingsIniPath());
        if (!ini->IsIniText())
            QN_TRACEW(Quenta::Debug::TraceTypeError,
                      L"Warning: settings file [%ls] is not ini text, so it is left as it is; "
                      L"settings are kept in memory for this run\n",
                      ini->GetPath().c_str());
        else if (!ini->IsWritable())
            QN_TRACEW(Quenta::Debug::TraceTypeError,
                      L"Warning: settings file [%ls] can't be written; settings are kept in memory "
                      L"for this run\n",
                      ini->GetPath().c_str());
        Quenta::CSettings::Instance()->AddStorage(ini, true, false, false);
    } else {
        boost::shared_ptr<QSettings> store = m_qtApplication.CreateSettings();
        Quenta::CSettings::Instance()->AddStorage(new QtExt::CSettingsStorageQt(store), true,
                                                  false, false);
    }
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
    return true;
}

int CApplication::Run()
{
    if (m_parser.HasOption(L"unittask", false))
        return RunUnitTasks();
    GetControllerCollection();
    const int answer = ProceedCrashHandler();
    if (answer == NotHandledYet)
        return ExecuteMainApplication();
    return answer;
}

int CApplication::RunUnitTasks()
{
    CCommandLineLauncher launcher;
    return launcher.Run(m_parser);
}

int CApplication::ProceedCrashHandler() { return NotHandledYet; }

bool CApplication::ReportsFailuresInDetail() { return true; }

Services::CControllerCollection& CApplication::GetControllerCollection()
{
    return *GetApplicationContext()->GetControllerCollection();
}

IApplicationExceptionHandler& CApplication::GetTopExceptionHandler()
{
    return *m_pImpl->handlers.back();
}

void CApplication::PushExceptionHandler(IApplicationExceptionHandler& handler)
{
    m_pImpl->handlers.push_back(&handler);
}

void CApplication::PopExceptionHandler()
{
    if (m_pImpl->handlers.size() >= 2)
        m_pImpl->handlers.pop_back();
}

bool CApplication::IsFileLogging() const { return m_pImpl->bFileLogging; }

CApplication::TString CApplication::GetLogStamp() const
{
    return m_pImpl->logStamp.IsNull() ? TString(L"") : m_pImpl->logStamp;
}

void CApplication::SetFileLogging(bool bOn)
{
    if (m_pImpl->bFileLogging == bOn)
        return;
    MessageCenter::CMessageCenter& center = MessageCenter::CMessageCenter::Instance();
    MessageCenter::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();

    if (bOn) {
        // Switched on again (CollectLogFiles), the run goes on appending to its own files.
        const bool bReopen = !m_pImpl->logStamp.IsNullOrEmpty();
        const TString stamp =
            bReopen ? m_pImpl->logStamp : Quenta::CTime::Now().Format(L"%Y%m%d-%H%M%S");
        const Quenta::CFilePath folder = GetLogFilePath();
        if (folder.IsEmpty())
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Can't create log folder: %ls", kNoHome));
        EnsurePrivateDirectory(folder);
        MessageCenter::CMessageOutputFileLog* outputs[4] = {nullptr, nullptr, nullptr, nullptr};
        for (int i = 0; i < 4; ++i) {
            std::wstring text = std::wstring(folder.c_str()) + L"/" + stamp.c_str() + kLogEndings[i];
            const Quenta::CFilePath file(text.c_str());
            if (!center.HasMessageOutput(kLogOutputNames[i]) &&
                !(bReopen && IsOwnRegularFile(file)))
                CreatePrivateFile(file);
            outputs[i] = builtIns.GetOrCreateFileLogOutput(TString(kLogOutputNames[i]), file, false);
        }
        for (int i = 0; i < 4; ++i)
            m_pImpl->logOutputs[i] = outputs[i];
        center.AttachMessageSourceChannelOutput(builtIns.m_traceSource, builtIns.m_directChannel,
                                                *outputs[0]);
        center.AttachMessageSourceChannelOutput(builtIns.m_mainSource, builtIns.m_directChannel,
                                                *outputs[0]);
        center.AttachMessageSourceChannelOutput(
            *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName),
            builtIns.m_directChannel, *outputs[0]);
        center.AttachMessageSourceChannelOutput(builtIns.m_templateSource,
                                                builtIns.m_directChannel, *outputs[0]);
        for (int i = 0; i < 3; ++i)
            center.AttachMessageSourceChannelOutput(*center.GetOrCreateNamedSource(kLogSources[i]),
                                                    builtIns.m_directChannel, *outputs[i + 1]);
        m_pImpl->logStamp = stamp;
        m_pImpl->bFileLogging = true;
        return;
    }

    m_pImpl->bFileLogging = false;
    MessageCenter::CMessageOutputFileLog** outputs = m_pImpl->logOutputs;
    if (outputs[0]) {
        center.DisconnectMessageSourceChannelOutput(builtIns.m_traceSource,
                                                    builtIns.m_directChannel, *outputs[0]);
        center.DisconnectMessageSourceChannelOutput(builtIns.m_mainSource,
                                                    builtIns.m_directChannel, *outputs[0]);
        center.DisconnectMessageSourceChannelOutput(
            *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName),
            builtIns.m_directChannel, *outputs[0]);
        center.DisconnectMessageSourceChannelOutput(builtIns.m_templateSource,
                                                    builtIns.m_directChannel, *outputs[0]);
    }
    for (int i = 0; i < 3; ++i) {
        if (outputs[i + 1])
            center.DisconnectMessageSourceChannelOutput(
                *center.GetOrCreateNamedSource(kLogSources[i]), builtIns.m_directChannel,
                *outputs[i + 1]);
    }
    for (int i = 0; i < 4; ++i) {
        if (outputs[i])
            center.RemoveMessageOutput(*outputs[i], kLogOutputNames[i]);
        outputs[i] = nullptr;
    }
}

Quenta::CFilePath CApplication::GetLogFilePath()
{
    const TString state = GetLogPath();
    if (state.IsNullOrEmpty())
        return Quenta::CFilePath();
    return Quenta::CombinePathWithName(Quenta::CFilePath(state), L"log");
}

std::list<Quenta::CFilePath> CApplication::CollectLogFiles()
{
    const bool wasOn = IsFileLogging();
    if (wasOn)
        SetFileLogging(false);
    const Quenta::CFilePath folder = GetLogFilePath();
    std::list<Quenta::CFilePath> files;
    if (folder.IsEmpty() || !Quenta::CDirectoryHelper::DirectoryExists(folder))
        return files;
    Quenta::CFileEnumerator enumerator;
    enumerator.AddFileMask(L"*.log", true);
    enumerator.Enumerate(folder, true);
    if (wasOn)
        SetFileLogging(true);
    const std::vector<Quenta::CFilePath>& found = enumerator.GetFoundFiles();
    files.assign(found.begin(), found.end());
    return files;
}

Quenta::CFilePath CApplication::GetTempFilePath(const TString& name)
{
    Quenta::CFilePath path(
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    path.Append(name.c_str(), true);
    return path;
}

void CApplication::AddProgressHandler(IQuentaApplicationProgressHandler& handler)
{
    m_pImpl->progressHandlers.push_back(&handler);
}

void CApplication::BeginProgress(const TString& text)
{
    for (IQuentaApplicationProgressHandler* handler : m_pImpl->progressHandlers)
        handler->OnBeginProgress(text);
    ++m_pImpl->nProgressDepth;
}

void CApplication::EndProgress()
{
    if (--m_pImpl->nProgressDepth <= 0) {
        m_pImpl->nProgressDepth = 0;
        for (IQuentaApplicationProgressHandler* handler : m_pImpl->progressHandlers)
            handler->OnEndProgress();
    }
}

void CApplication::AdjustProgress(int delta)
{
    m_pImpl->nProgressDepth += delta;
    if (m_pImpl->nProgressDepth == 0) {
        for (IQuentaApplicationProgressHandler* handler : m_pImpl->progressHandlers)
            handler->OnEndProgress();
    }
}

} // namespace Quenta
