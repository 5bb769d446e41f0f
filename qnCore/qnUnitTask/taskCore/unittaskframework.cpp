#include <qnCore/qnUnitTask/taskCore/unittaskframework.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnUnitTask/core/element.h>
#include <qnCore/qnUnitTask/storage/storage.h>
#include <qnCore/qnUnitTask/storage/unittaskcountervisitor.h>
#include <qnCore/qnUnitTask/taskCore/unittaskcaserunnervisitor.h>
#include <qnCore/qnUnitTask/taskCore/unittasklog.h>
#include <qnCore/qnUnitTask/taskCore/unittaskrunsettings.h>
#include <qnCore/qnUnitTask/taskCore/unittasksessioncontext.h>
#include <qnCore/qnDebug/debughelper.h>

#include <boost/exception/diagnostic_information.hpp>

namespace Quenta {
namespace UnitTask {

CUnitTaskFramework::CUnitTaskFramework() : m_pSettings(new CSettings)
{
    // Task parameters live in memory only.
    m_pSettings->AddStorage(new CSettingsStorageMemory, true, false, false);
}

CUnitTaskFramework::~CUnitTaskFramework() {}

CUnitTaskFramework& CUnitTaskFramework::Instance()
{
    static CUnitTaskFramework framework;
    return framework;
}

void CUnitTaskFramework::AddFailure(stUnitTaskSessionContext* session)
{
    ++session->m_failures;
    if (session->m_pTaskRunSettings && session->m_pTaskRunSettings->m_bStopOnFailure)
        AbortTasks();
}

void CUnitTaskFramework::AbortTasks()
{
    throw qnUnitTaskAborted();
}

void CUnitTaskFramework::SkipCase()
{
    throw qnUnitTaskSkipCase();
}

bool CheckCondition(stUnitTaskSessionContext* session, bool passed, const char* file, int line,
                    const char* expression, int kind)
{
    if (passed || kind < 0 || kind > 2)
        return true;
    static const char* const prefixes[] = {"condition ", "check ", "critical check "};
    static const char* const suffixes[] = {" is not satisfied", " failed", " failed"};
    String::CSmartString<char> text(prefixes[kind]);
    text.Append(String::CSmartString<char>(expression ? expression : "(NULL)"));
    text.Append(String::CSmartString<char>(suffixes[kind]));
    session->ShowInfo(file, line, text.c_str(), OutputTypeFailure);
    CUnitTaskFramework::AddFailure(session);
    if (kind == 2)
        CUnitTaskFramework::SkipCase();
    return false;
}

void ShowLastPassPoint(stUnitTaskSessionContext* session)
{
    session->ShowInfo(session->m_pLog->GetFile(), session->m_pLog->GetLine(),
                      "Last known pass point", OutputTypeInformation);
}

void ShowTestCase(stUnitTaskSessionContext* session)
{
    String::CSmartString<char> text("Test case: ");
    if (session->m_pCurrentElement)
        text.Append(session->m_pCurrentElement->GetFullName());
    else
        text.Append(String::CSmartString<char>("Unknown"));
    session->ShowInfo(text.c_str(), OutputTypeInformation);
}

String::CSmartString<wchar_t> stUnitTaskSessionContext::GetTaskParam(
    String::CSmartString<wchar_t> name)
{
    if (!m_pCurrentElement)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't get task param without correct task context"));
    const String::CSmartString<wchar_t> path =
        String::ConvertToWide(m_pCurrentElement->GetFullName());
    return m_pFramework->GetSettings().GetValueInherited(path, name, 1,
                                                         String::CSmartString<wchar_t>(L"(NULL)"));
}

namespace {

void ShowAbortHeader(stUnitTaskSessionContext& session, const char* title)
{
    session.ShowInfo(title, OutputTypeInformation);
    session.ShowInfo("*** Interrupted on test case:", OutputTypeInformation);
    ShowLastPassPoint(&session);
    session.ShowInfo("", OutputTypeInformation);
}

} // namespace

bool CUnitTaskFramework::RunTasks(stUnitTaskRunSettings& settings)
{
    // Profiler figures shown after the run belong to this run only.
    Quenta::CDebugHelper::Instance().ClearLoggers();
    stUnitTaskSessionContext session(this, &settings);

    stUnitTaskCounterVisitor counter(&settings.m_selection);
    CStorage::Instance().Visit(counter);
    if (counter.GetTaskCount() == 0) {
        session.ShowInfo("Test tree is empty", OutputTypeInformation);
        return false;
    }
    session.ShowInfoFormat(L"Running %d task(s) ...", counter.GetTaskCount());

    try {
        stUnitTaskCaseRunnerVisitor runner(&session);
        CStorage::Instance().Visit(runner);
    } catch (const qnUnitTaskAborted&) {
        session.ShowInfo("*** Unit tasks aborted due fatal error", OutputTypeInformation);
        session.ShowInfo("*** interrupted on location:", OutputTypeInformation);
        ShowTestCase(&session);
        return false;
    } catch (const Quenta::Services::CValidatorResultHolder& result) {
        session.ShowInfo("*** Unit tasks aborted due unhandled Validator exception",
                         OutputTypeInformation);
        session.ShowInfo("*** Interrupted on test case:", OutputTypeInformation);
        ShowLastPassPoint(&session);
        session.ShowInfo("*** Validation information:", OutputTypeInformation);
        if (const Quenta::Services::CValidatorResult* validation = result.operator->())
            session.ShowInfo(validation->GetText(true).c_str(), OutputTypeInformation);
        return false;
    } catch (const boost::exception& e) {
        ShowAbortHeader(session, "*** Unit tasks aborted due unhandled exception");
        session.ShowInfo("*** Exception information:", OutputTypeInformation);
        session.ShowInfo(boost::diagnostic_information(e, true).c_str(), OutputTypeInformation);
        return false;
    } catch (const std::exception& e) {
        ShowAbortHeader(session, "*** Unit tests aborted due unhandled std::exception");
        session.ShowInfo("*** Exception information:", OutputTypeInformation);
        session.ShowInfo(e.what(), OutputTypeInformation);
        return false;
    } catch (...) {
        ShowAbortHeader(session, "*** Unit tasks aborted due UNKNOWN unhandled exception");
        session.ShowInfo("*** UNKNOWN EXCEPTION:", OutputTypeInformation);
        return false;
    }

    bool bResult = session.m_failures == 0;
    if (bResult) {
        session.ShowInfo("*** Tasks execution OK", OutputTypeInformation);
    } else {
        const String::CSmartString<char> text =
            String::FormatString("*** %d failure detected!", session.m_failures);
        session.ShowInfo(text.c_str(), OutputTypeInformation);
    }
    const String::CSmartString<wchar_t> status = Quenta::CDebugHelper::Instance().GetStatusText();
    if (!status.IsEmpty()) {
        session.ShowInfo("*** Profiler status: ***", OutputTypeInformation);
        session.ShowInfo(String::ConvertToNarrow(status).c_str(), OutputTypeInformation);
    }
    return bResult;
}

} // namespace UnitTask
} // namespace Quenta
