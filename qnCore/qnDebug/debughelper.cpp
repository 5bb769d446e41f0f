#include <qnCore/qnDebug/debughelper.h>

#include <qnCore/qnDebug/debughelperinternal.h>
#include <qnCore/qnDebug/loggeraveragevalue.h>
#include <qnCore/qnDebug/loggerduration.h>

namespace Quenta {

namespace {

bool g_bDestroyed = false;

struct stHelperHolder
{
    ~stHelperHolder() { g_bDestroyed = true; }
    CDebugHelper helper;
};

} // namespace

CDebugHelper& CDebugHelper::Instance()
{
    if (g_bDestroyed) {
        // Asked for during exit: a fresh instance that is never destroyed.
        static CDebugHelper* late = new CDebugHelper();
        return *late;
    }
    static stHelperHolder holder;
    return holder.helper;
}

CDebugHelper::CDebugHelper() : m_pInternal(new CDebugHelperInternal()) {}

CDebugHelper::~CDebugHelper()
{
    delete m_pInternal;
}

void CDebugHelper::AddAverageValue(const wchar_t* name, double value)
{
    m_pInternal->GetLogger<stLoggerAverageValue>(name).AddValue(value);
}

void CDebugHelper::StartDuration(const wchar_t* name)
{
    m_pInternal->GetLogger<stLoggerDuration>(name).Start();
}

const boost::chrono::system_clock::duration& CDebugHelper::StopDuration(const wchar_t* name)
{
    stLoggerDuration& logger = m_pInternal->GetLogger<stLoggerDuration>(name);
    logger.Stop();
    return logger.wallDuration;
}

String::CSmartString<wchar_t> CDebugHelper::GetStatusText()
{
    String::CSmartString<wchar_t> text(L"");
    for (const auto& entry : m_pInternal->m_loggers) {
        text.AppendFormat(L"%ts [%ts] = ", entry.second->GetTypeName().c_str(), entry.first.c_str());
        text += entry.second->GetValueText();
        text += L"\n";
    }
    return text;
}

void CDebugHelper::Clear()
{
    m_pInternal->Clear();
}

} // namespace Quenta
