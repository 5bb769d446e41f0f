/*
 * Runs a console dialogue over an already filled crash package and turns its result into an exit
 * code. exec drives the steps in order, and each question goes through Answer, which settles the
 * case without a terminal and leaves the timed reading to ReadAnswer. A finished line moves the
 * dialogue on; end of input or a timeout leads to SendNothing. The crash files are deleted after a
 * successful send, never before.
 */
#include <qnPlugins/CrashHandler/Console/consolecrashreporter.h>

#include <qnServerServices/crashReport/crashreportpackage.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnTranslation/translation.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace
{

typedef String::CSmartString<wchar_t> WString;
typedef Quenta::CCrashReportPackage TPackage;

void Print(const WString& text)
{
    // The text is passed as an argument, not as the format, so a percent sign in a path or an
    // error message prints as it is.
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", text.c_str());
}

WString ApplicationName()
{
    // A missing application must not stop the report; the greeting then has an empty name.
    try {
        return Quenta::CApplication::Instance().GetApplicationName();
    } catch (const Quenta::exception&) {
        return WString(L"");
    }
}

const std::size_t kLongestAnswer = 256;

// The kind of an answer travels as int through Answer and SendNothing, because this enum is local
// to the source file; exec casts it back.
enum TenmAnswer
{
    AnswerLine,
    AnswerEnd,
    AnswerTimeout
};

// One line of input without its line break, waiting at most the timeout for it. The descriptor
// is read a byte at a time, so nothing waits in the stream's buffer where poll cannot see it.
TenmAnswer ReadAnswer(std::FILE* pInput, int timeoutSeconds, std::string& line)
{
    line.clear();
    const int fd = ::fileno(pInput);
    if (fd < 0) {
        // A stream without a descriptor lives in memory and never blocks.
        int c = std::fgetc(pInput);
        // End of input before the first character is no answer, while a line break at once is an
        // empty line, which is what Enter alone gives.
        if (c == EOF)
            return AnswerEnd;
        while (c != EOF && c != '\n') {
            line.push_back(static_cast<char>(c));
            c = std::fgetc(pInput);
        }
        return AnswerLine;
    }
    // One deadline covers the whole line, not each byte: with 60 seconds and a first key after 45,
    // the rest of the line has 15 left. The steady clock keeps changes of the system time out of
    // it.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0, timeoutSeconds));
    bool bAny = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd request = {fd, POLLIN, 0};
        // The wait is held at 0 or above because poll takes a negative timeout as "wait without
        // end". At 0 it still picks up input that is already there.
        const int ready = ::poll(&request, 1, static_cast<int>(std::max<long long>(0, left.count())));
        // After a signal the loop works out the remaining time again, so interruptions don't
        // lengthen the wait.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return bAny ? AnswerLine : AnswerEnd;
        // Characters typed without a line break before the deadline don't count as an answer.
        if (ready == 0)
            return AnswerTimeout;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // Input that ends without a line break still answers: "y" followed by end of input is a
        // line.
        if (n <= 0)
            return bAny ? AnswerLine : AnswerEnd;
        bAny = true;
        if (c == '\n')
            return AnswerLine;
        // An answer is a letter; an endless line must not fill the memory.
        if (line.size() < kLongestAnswer)
            line.push_back(c);
    }
}

int CountOfKind(const TPackage& package, int type)
{
    int count = 0;
    for (const TPackage::stCrashReportAttachment& attachment : package.GetAttachments()) {
        if (attachment.type == type && attachment.bIncluded)
            ++count;
    }
    return count;
}

void ListAttachments(const TPackage& package, int type)
{
    for (const TPackage::stCrashReportAttachment& attachment : package.GetAttachments()) {
        if (attachment.type == type && attachment.bIncluded)
            Print(String::FormatString(L"  %ts\n", attachment.path.c_str()));
    }
}

} // namespace

CConsoleCrashReporter::CConsoleCrashReporter(Quenta::CCrashReportPackage* pPackage,
                                             std::FILE* pInput, int answerTimeoutSeconds)
    : m_pPackage(pPackage), m_pInput(pInput), m_answerTimeoutSeconds(answerTimeoutSeconds)
{
}

CConsoleCrashReporter::~CConsoleCrashReporter() = default;

int CConsoleCrashReporter::exec()
{
    Print(WString(L"\n"));
    Print(String::FormatString(QN_TRANSLATE(L"Application %ts crashed.\n").c_str(),
                               ApplicationName().c_str()));
    Print(QN_TRANSLATE(L"Help us find this problem by sending this report. We will do our best "
                       L"to fix it as soon as possible.\n"));
    Print(WString(L"\n"));

    // Nothing leaves the machine without the user seeing what it is.
    Print(QN_TRANSLATE(L"The report holds these files:\n"));
    // The project kind is left out here, since it is listed below together with its own question.
    const int kinds[] = {TPackage::AttachmentDump, TPackage::AttachmentAppState,
                         TPackage::AttachmentScreen, TPackage::AttachmentLog};
    for (int type : kinds)
        ListAttachments(*m_pPackage, type);
    if (CountOfKind(*m_pPackage, TPackage::AttachmentProject) > 0) {
        Print(QN_TRANSLATE(L"The project files that were open:\n"));
        ListAttachments(*m_pPackage, TPackage::AttachmentProject);
        Print(QN_TRANSLATE(L"Send the project files too? [y/N] "));
        std::string answer;
        const TenmAnswer kind = static_cast<TenmAnswer>(Answer(answer));
        // The prompt ended without a line break, so one is printed before the closing message.
        if (kind != AnswerLine) {
            Print(WString(L"\n"));
            return SendNothing(kind);
        }
        // Consent is exactly "y" or "Y"; an empty line, "n" or "yes" takes the project files out
        // before anything is sent.
        if (answer != "y" && answer != "Y")
            m_pPackage->SetKindIncluded(TPackage::AttachmentProject, false);
    }

    Print(QN_TRANSLATE(L"Press `enter` start sending the report...\n"));
    std::string ignored;
    // What the line says doesn't matter here: any finished line starts the send.
    const TenmAnswer kind = static_cast<TenmAnswer>(Answer(ignored));
    if (kind != AnswerLine)
        return SendNothing(kind);
    Print(QN_TRANSLATE(L"Sending crash report. Please wait...\n"));
    WString outcome;
    bool bSent = false;
    // The full diagnostics go to the log, and the user sees the short message.
    try {
        m_pPackage->SendReport();
        outcome = QN_TRANSLATE(L"Crash report sent to server. Thank you for your cooperation.");
        bSent = true;
    } catch (const Quenta::exception& e) {
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Crash report not sent: %ts\n",
                  e.GetDiagnosticInformation().c_str());
        outcome = QN_TRANSLATE(L"Error connection to server.\n") + e.GetErrorMessage();
    }
    Print(String::FormatString(L"%ts\n", outcome.c_str()));
    // Leaving here after a failed send keeps the files on disk.
    if (!bSent)
        return 1;
    m_pPackage->DeleteSentFiles();
    return 0;
}

int CConsoleCrashReporter::Answer(std::string& line) const
{
    // Standard input that is no terminal (a pipe, a file, a service's /dev/null) has no user
    // behind it: no answer, at once, rather than a wait that no one ends.
    if (m_pInput == stdin && ::isatty(::fileno(stdin)) == 0) {
        line.clear();
        return AnswerEnd;
    }
    // The terminal test above concerns stdin alone; another stream handed to the constructor is
    // read whatever it is.
    return ReadAnswer(m_pInput, m_answerTimeoutSeconds, line);
}

int CConsoleCrashReporter::SendNothing(int answerKind) const
{
    if (answerKind == AnswerTimeout)
        Print(String::FormatString(QN_TRANSLATE(L"No answer within %d seconds.\n").c_str(),
                                   m_answerTimeoutSeconds));
    Print(QN_TRANSLATE(L"Nothing was sent; the crash files stay on this computer.\n"));
    return 0;
}
