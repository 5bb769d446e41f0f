#include <qnCore/qnUnitTask/launchers/commandlinelauncher.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/icommandlineparser.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>
#include <qnCore/qnTime/timemeasure.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnUnitTask/core/unittask.h>
#include <qnCore/qnUnitTask/launchers/outputcommandlinelauncher.h>
#include <qnCore/qnUnitTask/launchers/visitorcommandlauncherdisplaytasks.h>
#include <qnCore/qnUnitTask/storage/storage.h>
#include <qnCore/qnUnitTask/taskCore/unittaskframework.h>
#include <qnCore/qnUnitTask/taskCore/unittaskrunsettings.h>

using namespace Quenta::UnitTask;

CCommandLineLauncher::CCommandLineLauncher()
    : m_pFramework(&CUnitTaskFramework::Instance()), m_output(new outputCommandLineLauncher(this))
{
}

CCommandLineLauncher::~CCommandLineLauncher()
{
    m_output.reset();
}

int CCommandLineLauncher::Run(Quenta::ICommandLineParser& parser)
{
    if (parser.HasOption(L"list", false)) {
        visitorCommandLauncherDisplayTasks display;
        CStorage::Instance().Visit(display);
    }
    try {
        if (parser.HasOption(L"param", false))
            SetParam(parser.GetValue(L"param", 0, false));
        if (parser.HasOption(L"params", false)) {
            for (const String::CSmartString<wchar_t>& value : parser.GetValues(L"params", false))
                SetParam(value);
        }
    } catch (const Quenta::exception& e) {
        // A refused parameter must not look like a successful run.
        Print(String::FormatString(L"Can't set task parameter: %ts", e.GetErrorMessage().c_str()));
        return 1;
    }
    if (parser.HasOption(L"task", false))
        return RunTaskByName(String::ConvertToNarrow(parser.GetValue(L"task", 0, false)));
    return 0;
}

void CCommandLineLauncher::SetParam(String::CSmartString<wchar_t> text)
{
    String::CSmartString<wchar_t> key;
    String::CSmartString<wchar_t> value;
    const int equals = text.IsNull() ? -1 : text.Find(L'=');
    if (equals < 0) {
        key.SetNull();
        value.SetNull();
    } else {
        key = text.Left(equals);
        value = text.Mid(equals + 1);
    }
    m_pFramework->GetSettings().SetValue(key, value);
}

int CCommandLineLauncher::RunTaskByName(String::CSmartString<char> name)
{
    CElement* element = CStorage::Instance().GetRoot()->FindElement(name);
    if (!element) {
        Print(String::FormatString("Can't find requested task [%s]", name.c_str()));
        return 1;
    }
    return RunTaskById(element->GetId());
}

int CCommandLineLauncher::RunTaskById(unsigned id)
{
    stUnitTaskRunSettings settings;
    settings.m_pOutput = m_output.get();
    settings.m_selection.insert(id);
    settings.m_bStopOnFailure = false;

    CElement* element = CStorage::Instance().FindById(id);
    if (!element) {
        Print(String::FormatString("Can't find task with ID [%d]", int(id)));
        return 1;
    }
    Print(String::FormatString(L"===== [%ts] RUNNING TASK [%ts] =====\n",
                               Quenta::CTime::Now().Format(L"%H:%M:%S").c_str(),
                               String::ConvertToWide(element->GetFullName()).c_str()));
    Quenta::CTimeMeasure measure(false);
    measure.Start();
    const bool bResult = m_pFramework->RunTasks(settings);
    measure.Stop();
    Print(String::FormatString(
        L"\n===== [%ts] FINISH (total ~%.3f sec / %.3fM ticks) =====\n"
        L"===== time stats: [thread: %.2f, cpu: real:%.2f; usr:%.2f; sys:%.2f]]) =====\n",
        Quenta::CTime::Now().Format(L"%H:%M:%S").c_str(), measure.GetWallSeconds(),
        measure.GetTicks(), measure.GetThreadSeconds(), measure.GetProcessRealSeconds(),
        measure.GetProcessUserSeconds(), measure.GetProcessSystemSeconds()));
    return bResult ? 0 : 1;
}

void CCommandLineLauncher::Print(String::CSmartString<wchar_t> text)
{
    Print(String::ConvertToNarrow(text));
}

void CCommandLineLauncher::Print(String::CSmartString<char> text)
{
    m_output->ShowInfo(text.c_str(), OutputTypeInformation);
}

void outputCommandLineLauncher::ShowInfo(const char* text, TenmOutputType)
{
    QN_TRACEA(1, "%s\n", text ? text : "(NULL)");
}

void outputCommandLineLauncher::ShowInfo(const char* file, int line, CElement* element,
                                         const char* message, TenmOutputType)
{
    String::CSmartString<char> fileText(file);
    fileText.Replace("\\\\", "\\");
    if (fileText.GetLength() > 0 && fileText.c_str()[0] == '"')
        fileText = fileText.Mid(1);
    if (fileText.GetLength() > 0 && fileText.c_str()[fileText.GetLength() - 1] == '"')
        fileText = fileText.Left(fileText.GetLength() - 1);
    const String::CSmartString<char> elementText =
        element ? element->GetName() : String::CSmartString<char>("");
    const String::CSmartString<char> place =
        String::FormatString("%s(%d): %s\n", fileText.c_str(), line, elementText.c_str());
    QN_TRACEA(1, "%s at %s\n", message ? message : "(NULL)", place.c_str());
}

bool visitorCommandLauncherDisplayTasks::onUnitTaskVisit(CUnitTask& task)
{
    QN_TRACEW(1, L"%ts\n", String::ConvertToWide(task.GetFullName()).c_str());
    return true;
}
