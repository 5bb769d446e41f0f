/*
 * Turns a fatal signal, std::terminate or a request into a dump file, and can start a reporter
 * program afterwards. What the signal path needs is prepared beforehand: PublishPlan builds a plan
 * with the dump path, version text and reporter arguments and swaps it in through g_pPlan, which
 * the handlers only load. Requested dumps and flagged exceptions go through WriteMinidump in
 * normal context and pick a new file name each time. Both ways end in WriteDumpFile, where
 * g_nDumpFiles enforces the cap. Installation has to come first, since without a plan the handlers
 * write nothing.
 */
#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

#include <qnPlugins/CrashHandler/Logic/crashdumpwriter.h>
#include <qnPlugins/CrashHandler/Logic/crashhandlerprivate.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/guid.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Quenta
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP};
// Has to hold what the dump path puts on the stack, such as the 4096-byte maps buffer and the
// array of 64 frame pointers.
const std::size_t kAltStackSize = 256 * 1024;

// What the signal path reads: published by an atomic swap, never freed while the process runs.
std::atomic<CrashHandlerPrivate::stCrashPlan*> g_pPlan{nullptr};
// Set by the first crash and not cleared again, so a run makes at most one attempt at a crash
// dump.
std::atomic<bool> g_bInCrash{false};
std::atomic<bool> g_bReportOnCrash{true};
// Dump files in the folder, so that the signal path can keep to the cap without looking.
std::atomic<int> g_nDumpFiles{0};
std::atomic<int> g_nExceptionDumps{0};
std::atomic<bool> g_bExceptionDumps{true};
// Kept per thread, so a dump request on one thread does not silence the exception hook on another.
thread_local bool t_bInDumpRequest = false;

bool HasControlCharacters(const wchar_t* text)
{
    for (; text && *text; ++text) {
        if (*text < 0x20 || *text == 0x7f)
            return true;
    }
    return false;
}

// "<36 characters of a UUID>.dmp": only such files are ours to count and remove.
bool IsDumpFileName(const char* name)
{
    const std::size_t length = std::strlen(name);
    // The 36 characters and the 4 of the extension make 40. The length is tested first, so name +
    // 36 is inside the string when strcmp reads it.
    if (length != 40 || std::strcmp(name + 36, ".dmp") != 0)
        return false;
    for (std::size_t i = 0; i < 36; ++i) {
        const char c = name[i];
        const bool bDash = i == 8 || i == 13 || i == 18 || i == 23;
        if (bDash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Async-signal-safe: O_EXCL so that a prepared name never overwrites anything.
bool WriteDumpFile(const char* path, const CCrashDumpWriter::stDumpInfo& info)
{
    if (!path || !*path)
        return false;
    // Adding first and checking the old value reserves a place in one atomic step, so two threads
    // can't both take the last one. With 19 files the call returns 19 and goes on; with 20 it
    // returns 20, and the addition is undone.
    if (g_nDumpFiles.fetch_add(1) >= CrashHandler::kMaxDumpFiles) {
        g_nDumpFiles.fetch_sub(1);
        return false;
    }
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        g_nDumpFiles.fetch_sub(1);
        return false;
    }
    // A file whose write failed stays in the folder, so it also stays counted.
    const bool bWritten = CCrashDumpWriter::Write(fd, info);
    ::close(fd);
    return bWritten;
}

// Async-signal-safe start of the reporter; with bWait the crashed process stays until the user
// is done with the reporter, which keeps the terminal.
void StartReporter(char* const* argv, bool bWait)
{
    if (!argv || !argv[0])
        return;
    // Unlike fork(), _Fork() runs no pthread_atfork handlers, which may take locks that the
    // interrupted code holds.
    const pid_t pid = ::_Fork();
    if (pid == 0) {
        // Inside a signal handler the handled signal is blocked, and execve() passes the mask on.
        // Without this reset the reporter would start with that signal blocked.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(argv[0], argv, environ);
        ::_exit(127);
    }
    if (pid > 0 && bWait) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

// Puts back the default action and sends the signal again, so the process ends by the original
// signal and its parent sees that signal in the wait status.
void ReraiseDefault(int signal)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // Pending until the handler returns; a hardware fault simply happens again.
    ::raise(signal);
}

void CrashDumpAndReport(CCrashDumpWriter::TenmDumpKind kind, int signal, const siginfo_t* info,
                        const void* context)
{
    CrashHandlerPrivate::stCrashPlan* pPlan = g_pPlan.load();
    // The signal handlers are installed before the first plan is published; a crash in between
    // gets the default action without a dump.
    if (!pPlan)
        return;
    CCrashDumpWriter::stDumpInfo dump;
    dump.kind = kind;
    dump.signal = signal;
    dump.code = info ? info->si_code : 0;
    dump.faultAddress = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    dump.programVersion = pPlan->programVersion.c_str();
    dump.context = static_cast<const ucontext_t*>(context);
    WriteDumpFile(pPlan->dumpPath.c_str(), dump);
    if (g_bReportOnCrash.load() && !pPlan->argv.empty())
        StartReporter(pPlan->argv.data(), true);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context)
{
    // If the dump code itself hits a different fatal signal, this handler is entered again, finds
    // the flag set and goes straight to the default action instead of dumping once more.
    if (!g_bInCrash.exchange(true))
        CrashDumpAndReport(CCrashDumpWriter::DumpCrash, signal, info, context);
    ReraiseDefault(signal);
}

void OnTerminate()
{
    // There is no siginfo or context here, so the dump shows code 0, address 0 and an empty
    // register section.
    if (!g_bInCrash.exchange(true))
        CrashDumpAndReport(CCrashDumpWriter::DumpTerminate, SIGABRT, nullptr, nullptr);
    // With OnFatalSignal still in place, abort() would pass through that handler first.
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGABRT, &action, nullptr);
    std::abort();
}

// The dump folder holds process memory: ours alone, no link, mode 0700.
bool MakePrivateFolder(const CFilePath& folder)
{
    const std::string path = folder.GetNativePath(false);
    if (path.empty())
        return false;
    // Qt makes only the parent folders. The last one is left to mkdir(), which creates it with
    // mode 0700 from the start instead of narrowing it later.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // An existing folder is accepted by mkdir's EEXIST and judged here. lstat() does not follow a
    // link, so a link to a folder fails the S_ISDIR test.
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // A folder of ours with wider rights, such as 0755, is narrowed; the result is false only if
    // that fails.
    return (info.st_mode & 0777) == 0700 || ::chmod(path.c_str(), 0700) == 0;
}

std::string ProgramVersionText()
{
    // Anything thrown while asking the application gives an empty text, so a dump can still be
    // written without a program name.
    try {
        CApplication& application = CApplication::Instance();
        return String::ConvertToStdString(application.GetApplicationName()) + " " +
               String::ConvertToStdString(application.GetApplicationVersion());
    } catch (...) {
        return std::string();
    }
}

WString PathText(const CFilePath& path)
{
    return path.IsEmpty() ? WString(L"") : path.GetPath();
}

// Keeps the exception hook out of a dump request running on this thread.
class CDumpRequestGuard
{
public:
    // The earlier value is kept because guards nest: onQuentaExceptionCreated holds one while
    // WriteMinidump makes another. If the inner one simply cleared the flag, the rest of the outer
    // request would be open to the hook.
    CDumpRequestGuard() : m_bPrevious(t_bInDumpRequest) { t_bInDumpRequest = true; }
    ~CDumpRequestGuard() { t_bInDumpRequest = m_bPrevious; }

private:
    bool m_bPrevious;
};

} // namespace

CrashHandlerPrivate::CrashHandlerPrivate() = default;

void CrashHandlerPrivate::InitCrashHandler(const CFilePath& folder)
{
    // Set before TrimDumpFolder, which reads both the directory and bFolderUsable. With an
    // unusable folder the handlers are still installed, but the plan gets no dump path, and a
    // crash only starts the reporter.
    dumpDirectory = folder;
    QN_TRACEW(Debug::TraceTypeLog, L"CrashHandler for Linux initialized.\n");
    bFolderUsable = MakePrivateFolder(folder);
    if (!bFolderUsable)
        QN_TRACEW(Debug::TraceTypeLog, L"CrashHandler: can't use the dump folder [%ts]\n",
                  PathText(folder).c_str());
    TrimDumpFolder();
    programVersion = ProgramVersionText();

    // Loads the unwinder now, so that the signal path does not.
    void* frames[4];
    ::backtrace(frames, 4);

    // After a stack overflow the normal stack has no room for a handler, so the handler needs
    // memory of its own. The buffer must live as long as the handlers, and sigaltstack() applies
    // to the thread that calls it.
    m_altStack.reset(new char[kAltStackSize]);
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = m_altStack.get();
    stack.ss_size = kAltStackSize;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = OnFatalSignal;
    // SA_SIGINFO supplies the fault address and registers for the dump; SA_ONSTACK selects the
    // stack set up above.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

// After installation the plan is rebuilt at once, because a crash reads only the plan and not this
// member. A value set before installation is replaced by the one given to InitCrashHandler.
void CrashHandlerPrivate::SetReporterApplication(const CFilePath& application)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    reporterApplication = application;
    if (bInstalled)
        PublishPlan();
}

// Builds a complete new plan from the current members instead of changing the published one, which
// a handler may be reading. Whoever changes the reporter, the e-mail or the file list has to call
// this for a crash to see the change.
void CrashHandlerPrivate::PublishPlan()
{
    std::unique_ptr<stCrashPlan> plan(new stCrashPlan);
    if (bFolderUsable) {
        // The name is made now because creating and converting strings allocates memory, which a
        // signal handler must not do.
        const WString id = CreateGuidString();
        plan->dumpPath = dumpDirectory.GetNativePath(false) + "/" +
                         String::ConvertToStdString(id) + ".dmp";
    }
    plan->programVersion = programVersion;
    if (!reporterApplication.IsEmpty()) {
        std::vector<std::string>& args = plan->arguments;
        args.push_back(reporterApplication.GetNativePath(false));
        args.push_back("-crash-report");
        args.push_back("-dump-directory");
        args.push_back(dumpDirectory.GetNativePath(false));
        bool bFirst = true;
        // Files of other kinds stay in the list but are not passed on. The option is written once,
        // before the first project file, and not at all when there is none.
        for (const CrashHandler::stReportFile& file : reportFiles) {
            if (file.kind != CrashHandler::kProjectFileKind)
                continue;
            if (bFirst)
                args.push_back("-project-files");
            bFirst = false;
            // Made absolute so that the reporter, started elsewhere, finds it.
            args.push_back(
                QFileInfo(file.path.ToQString()).absoluteFilePath().toUtf8().toStdString());
        }
        if (!email.IsNullOrEmpty()) {
            args.push_back("-email");
            args.push_back(String::ConvertToStdString(email));
        }
        // Pointers are taken only after the last push_back, since a growing vector moves its
        // strings and would leave earlier pointers dangling. The closing null is what execve()
        // needs to find the end.
        for (std::string& arg : args)
            plan->argv.push_back(&arg[0]);
        plan->argv.push_back(nullptr);
    }
    // Comes after the plan is filled in, because from this moment a handler may use it.
    g_pPlan.store(plan.get());
    // Older plans stay: the signal path may be reading one on another thread.
    m_plans.push_back(std::move(plan));
}

// Deletes the oldest dumps until there is room for one more, then sets the counter from what is
// really in the folder. Files with other names, links and subfolders are neither counted nor
// removed.
void CrashHandlerPrivate::TrimDumpFolder()
{
    if (!bFolderUsable) {
        g_nDumpFiles.store(0);
        return;
    }
    const std::string folder = dumpDirectory.GetNativePath(false);
    struct stEntry {
        std::string name;
        struct timespec modified;
    };
    std::vector<stEntry> dumps;
    if (DIR* pDir = ::opendir(folder.c_str())) {
        while (const struct dirent* pEntry = ::readdir(pDir)) {
            if (!IsDumpFileName(pEntry->d_name))
                continue;
            struct stat info;
            const std::string path = folder + "/" + pEntry->d_name;
            if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                dumps.push_back(stEntry{pEntry->d_name, info.st_mtim});
        }
        ::closedir(pDir);
    }
    // Oldest first; the name breaks a tie between equal times, so the order is well defined.
    std::sort(dumps.begin(), dumps.end(), [](const stEntry& a, const stEntry& b) {
        if (a.modified.tv_sec != b.modified.tv_sec)
            return a.modified.tv_sec < b.modified.tv_sec;
        if (a.modified.tv_nsec != b.modified.tv_nsec)
            return a.modified.tv_nsec < b.modified.tv_nsec;
        return a.name < b.name;
    });
    std::size_t count = dumps.size();
    // One place below the cap. With 25 dumps the six oldest go, 19 remain, and the next file
    // brings the folder to 20.
    const std::size_t keep = CrashHandler::kMaxDumpFiles - 1;
    for (std::size_t i = 0; count > keep && i < dumps.size(); ++i) {
        // A file that can't be deleted still counts, and the loop goes on to the next oldest.
        if (::unlink((folder + "/" + dumps[i].name).c_str()) == 0)
            --count;
    }
    g_nDumpFiles.store(static_cast<int>(count));
}

// Uses a file name of its own and leaves the plan's dump path unused, since O_EXCL would refuse a
// second file under that name.
bool CrashHandlerPrivate::WriteRequestedDump(bool bReport)
{
    if (!bFolderUsable)
        return false;
    TrimDumpFolder();
    const WString id = CreateGuidString();
    const std::string name = String::ConvertToStdString(id) + ".dmp";
    const std::string path = dumpDirectory.GetNativePath(false) + "/" + name;
    // No signal has delivered a context, so the registers are taken at this point; if getcontext()
    // fails, the register section stays empty.
    ucontext_t context;
    CCrashDumpWriter::stDumpInfo dump;
    dump.kind = CCrashDumpWriter::DumpRequested;
    dump.programVersion = programVersion.c_str();
    if (::getcontext(&context) == 0)
        dump.context = &context;
    if (!WriteDumpFile(path.c_str(), dump))
        return false;
    // Reached only after a successful write, so a failed request keeps the name of the dump before
    // it.
    lastDumpFileName = String::ConvertToWide(name);
    CrashReportGenerated(dumpDirectory.ToQString(), QString::fromStdString(name), bReport);
    return true;
}

// The folder and file name serve only the trace line. The reporter gets the plan's arguments,
// which name the dump folder and not this file.
void CrashHandlerPrivate::CrashReportGenerated(const QString& folder, const QString& fileName,
                                               bool bReport)
{
    if (!bReport)
        return;
    QN_TRACEW(Debug::TraceTypeLog, L"Breakpad CrashHandler...");
    stCrashPlan* pPlan = g_pPlan.load();
    if (!pPlan || pPlan->argv.empty()) {
        QN_TRACEW(Debug::TraceTypeLog, L"...No reporter installed.");
        return;
    }
    QN_TRACEA(Debug::TraceTypeLog, "Executing CrashReporter: %s [%s/%s]\n",
              pPlan->arguments.front().c_str(), folder.toUtf8().constData(),
              fileName.toUtf8().constData());
    // Detached: the child starts the reporter and leaves at once, so no zombie stays behind.
    const pid_t pid = ::fork();
    // The reporter becomes a grandchild that the system adopts when this child exits, so the wait
    // below is for the short-lived child and not for the reporter.
    if (pid == 0) {
        StartReporter(pPlan->argv.data(), false);
        ::_exit(0);
    }
    if (pid > 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

CrashHandler& CrashHandler::Instance()
{
    static CrashHandler handler;
    return handler;
}

CrashHandler::CrashHandler() : m_pPrivate(new CrashHandlerPrivate) {}

CrashHandler::~CrashHandler()
{
    // The signal path may still run while statics are destroyed: its plans are never freed.
    g_pfnOnExceptionCreated = nullptr;
}

void CrashHandler::InitCrashHandler(const CFilePath& reporterApplication,
                                    const CFilePath& dumpDirectory)
{
    std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
    if (m_pPrivate->bInstalled)
        return;
    // Keeps framework exceptions made during installation from asking for a dump on this thread.
    CDumpRequestGuard guard;
    QN_TRACEW(Debug::TraceTypeLog, L"Breakpad installed.\n");
    QN_TRACEW(Debug::TraceTypeLog, L"- ReportApp [%ts]\n", PathText(reporterApplication).c_str());
    QN_TRACEW(Debug::TraceTypeLog, L"- ReportPath [%ts] \n", PathText(dumpDirectory).c_str());
    m_pPrivate->InitCrashHandler(dumpDirectory);
    // The plan is built from this member and the folder state, so both must be set before
    // PublishPlan. The exception hook comes last, when everything it can reach is ready.
    m_pPrivate->reporterApplication = reporterApplication;
    m_pPrivate->bInstalled = true;
    m_pPrivate->PublishPlan();
    g_pfnOnExceptionCreated = &onQuentaExceptionCreated;
}

bool CrashHandler::IsInstalled() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
    return m_pPrivate->bInstalled;
}

void CrashHandler::SetExceptionDumps(bool bEnabled)
{
    g_bExceptionDumps.store(bEnabled);
}

bool CrashHandler::GetExceptionDumps() const
{
    return g_bExceptionDumps.load();
}

// The mutex is recursive because a flagged exception made while this thread already holds it can
// lead back here through the hook.
bool CrashHandler::WriteMinidump(bool bReport)
{
    CDumpRequestGuard guard;
    try {
        std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
        QN_TRACEW(Debug::TraceTypeLog, L"CrashHandler: Writing minidump...\n");
        if (!m_pPrivate->bInstalled) {
            QN_TRACEW(Debug::TraceTypeLog, L"BreakpadQt: writeMinidump() not initialized.\n");
            return false;
        }
        const bool bReportBefore = m_pPrivate->bReportOnDump;
        m_pPrivate->bReportOnDump = bReport;
        const bool bWritten = m_pPrivate->WriteRequestedDump(bReport);
        m_pPrivate->bReportOnDump = bReportBefore;
        QN_TRACEW(Debug::TraceTypeLog, bWritten ? L"BreakpadQt: writeMinidump() successed.\n"
                                                : L"BreakpadQt: writeMinidump() failed.\n");
        return bWritten;
    } catch (...) {
        return false;
    }
}

void CrashHandler::AddReportFile(const CFilePath& path, int kind)
{
    std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
    if (!m_pPrivate->bInstalled || path.IsEmpty() || HasControlCharacters(path.c_str()))
        return;
    // A path already in the list keeps its first kind, even if it is added again with another.
    for (const stReportFile& file : m_pPrivate->reportFiles) {
        if (file.path == path)
            return;
    }
    m_pPrivate->reportFiles.push_back(stReportFile{path, kind});
    CDumpRequestGuard guard;
    m_pPrivate->PublishPlan();
}

const std::vector<CrashHandler::stReportFile>& CrashHandler::GetReportFiles() const
{
    return m_pPrivate->reportFiles;
}

// Unlike a report file, an address given before installation is kept and enters the first plan. A
// null or empty one clears the old address, and the next plan has no e-mail option.
void CrashHandler::SetEmail(const String::CSmartString<wchar_t>& email)
{
    std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
    if (!email.IsNull() && HasControlCharacters(email.c_str())) {
        QN_TRACEW(Debug::TraceTypeLog, L"CrashHandler: e-mail with control characters refused\n");
        return;
    }
    m_pPrivate->email = email;
    if (m_pPrivate->bInstalled) {
        CDumpRequestGuard guard;
        m_pPrivate->PublishPlan();
    }
}

String::CSmartString<wchar_t> CrashHandler::GetEmail() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
    return m_pPrivate->email;
}

void CrashHandler::NotifyDumpWritten()
{
    CDumpRequestGuard guard;
    try {
        CApplication::Instance().IsFeatureEnabled(PathText(GetDumpDirectory()));
    } catch (...) {
        // No application object (a library run): nothing to tell.
    }
}

CFilePath CrashHandler::GetDumpDirectory() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
    return m_pPrivate->dumpDirectory;
}

std::vector<std::string> CrashHandler::GetReporterArguments() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
    const CrashHandlerPrivate::stCrashPlan* pPlan = g_pPlan.load();
    // A copy of what the current plan would start, or an empty list before the first plan.
    return pPlan ? pPlan->arguments : std::vector<std::string>();
}

String::CSmartString<wchar_t> CrashHandler::GetLastDumpFileName() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pPrivate->mutex);
    return m_pPrivate->lastDumpFileName;
}

bool WriteMinidumpAndReport()
{
    return CrashHandler::Instance().WriteMinidump(true);
}

void onQuentaExceptionCreated(exception& e)
{
    // Tested before anything else, because the trace and dump code below may make framework
    // exceptions too and would otherwise come back here without end.
    if (t_bInDumpRequest)
        return;
    CDumpRequestGuard guard;
    QN_TRACEW(Debug::TraceTypeLog, L"CrashHandler: OnQuentaException...\n");
    // Placed before the counter so that unflagged exceptions, or those made while dumps are
    // switched off, use up none of the run's five. The counter lets old values 0 to 4 pass, and a
    // dump that then fails has still used its turn.
    if (!e.GetWriteMinidump() || !g_bExceptionDumps.load())
        return;
    // Expected failures are many; a run keeps only its first few exception dumps.
    if (g_nExceptionDumps.fetch_add(1) >= CrashHandler::kMaxExceptionDumps)
        return;
    CrashHandler& handler = CrashHandler::Instance();
    if (handler.WriteMinidump(false))
        handler.NotifyDumpWritten();
}

} // namespace Quenta
