#include <qnCore/qnUnitTask/taskCore/sessioncontext.h>

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnUnitTask/taskCore/unittasklog.h>
#include <qnCore/qnUnitTask/taskCore/unittaskrunsettings.h>

#include <cstdarg>

namespace Quenta {
namespace UnitTask {

stSessionContext::stSessionContext(stUnitTaskRunSettings* settings)
    : m_pRunSettings(settings), m_pOutput(settings ? settings->m_pOutput : nullptr),
      m_pLog(settings ? settings->m_pLog : nullptr), m_pCurrentElement(nullptr),
      m_bOwnOutput(false), m_bOwnLog(false)
{
    if (!m_pOutput) {
        m_pOutput = new CUnitTaskOutput;
        m_bOwnOutput = true;
    }
    if (!m_pLog) {
        m_pLog = new CUnitTaskLog;
        m_bOwnLog = true;
    }
}

stSessionContext::~stSessionContext()
{
    if (m_bOwnOutput)
        delete m_pOutput;
    if (m_bOwnLog)
        delete m_pLog;
}

void stSessionContext::ShowInfo(const char* file, int line, const char* message,
                                TenmOutputType type)
{
    m_pOutput->ShowInfo(file, line, m_pCurrentElement, message, type);
}

void stSessionContext::ShowInfo(const wchar_t* text, TenmOutputType type)
{
    m_pOutput->ShowInfo(String::ConvertToNarrow(text).c_str(), type);
}

void stSessionContext::ShowInfo(const char* text, TenmOutputType type)
{
    m_pOutput->ShowInfo(text, type);
}

void stSessionContext::ShowInfoFormat(const wchar_t* format, ...)
{
    String::CSmartString<wchar_t> text(L"");
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    m_pOutput->ShowInfo(String::ConvertToNarrow(text).c_str(), OutputTypeInformation);
}

void stSessionContext::SetPassPoint(const char* file, int line, unsigned value)
{
    m_pLog->SetPassPoint(file, line, value);
}

} // namespace UnitTask
} // namespace Quenta
