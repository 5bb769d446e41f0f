#include <qnPlugins/CrashHandler/Console/consolecrashreporter.h>

#include <qnServerServices/crashReport/crashreportpackage.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnTranslation/translation.h>

#include <string>

namespace
{

typedef String::CSmartString<wchar_t> WString;
typedef Quenta::CCrashReportPackage TPackage;

void Print(const WString& text)
{
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", text.c_str());
}

WString ApplicationName()
{
    try {
        return Quenta::CApplication::Instance().GetApplicationName();
    } catch (const Quenta::exception&) {
        return WString(L"");
    }
}

// One line of input without its line break; false at end of input.
bool ReadLine(std::FILE* pInput, std::string& line)
{
    line.clear();
    int c = std::fgetc(pInput);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::fgetc(pInput);
    }
    return true;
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
                                             std::FILE* pInput)
    : m_pPackage(pPackage), m_pInput(pInput)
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
    const int kinds[] = {TPackage::AttachmentDump, TPackage::AttachmentAppState,
                         TPackage::AttachmentScreen, TPackage::AttachmentLog};
    for (int type : kinds)
        ListAttachments(*m_pPackage, type);
    if (CountOfKind(*m_pPackage, TPackage::AttachmentProject) > 0) {
        Print(QN_TRANSLATE(L"The project files that were open:\n"));
        ListAttachments(*m_pPackage, TPackage::AttachmentProject);
        Print(QN_TRANSLATE(L"Send the project files too? [y/N] "));
        std::string answer;
        if (!ReadLine(m_pInput, answer)) {
            Print(WString(L"\n"));
            Print(QN_TRANSLATE(L"Nothing was sent; the crash files stay on this computer.\n"));
            return 0;
        }
        if (answer != "y" && answer != "Y")
            m_pPackage->SetKindIncluded(TPackage::AttachmentProject, false);
    }

    Print(QN_TRANSLATE(L"Press `enter` start sending the report...\n"));
    if (std::fgetc(m_pInput) == EOF) {
        Print(QN_TRANSLATE(L"Nothing was sent; the crash files stay on this computer.\n"));
        return 0;
    }
    Print(QN_TRANSLATE(L"Sending crash report. Please wait...\n"));
    WString outcome;
    bool bSent = false;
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
    if (!bSent)
        return 1;
    m_pPackage->DeleteSentFiles();
    return 0;
}
