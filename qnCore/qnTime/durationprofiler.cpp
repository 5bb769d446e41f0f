#include <qnCore/qnTime/durationprofiler.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnTime/advancetimemeasure.h>

#include <boost/chrono/system_clocks.hpp>

namespace Quenta {

struct CDurationProfiler::stImpl
{
    stImpl(const wchar_t* source, const wchar_t* caption)
        : measure(true), sourceName(source ? source : L""), stepCaption(caption), result(L""),
          bFinished(false)
    {
    }

    CAdvanceTimeMeasure measure;
    String::CSmartString<wchar_t> sourceName;
    String::CSmartString<wchar_t> stepCaption;
    String::CSmartString<wchar_t> result;
    bool bFinished;
};

CDurationProfiler::CDurationProfiler(const wchar_t* caption)
    : m_pLocation(&GetTraceLogLocation()), m_pImpl(new stImpl(nullptr, caption))
{
}

CDurationProfiler::CDurationProfiler(const wchar_t* sourceName, const wchar_t* caption)
    : m_pLocation(&GetTraceLogLocation()),
      m_pImpl(new stImpl(sourceName ? sourceName : L"(NULL)", caption))
{
}

CDurationProfiler::~CDurationProfiler()
{
    try {
        Finish();
    } catch (...) {
        // A failing log output must not escape a destructor.
    }
    delete m_pImpl;
}

void CDurationProfiler::CloseStep()
{
    m_pImpl->measure.Stop();
    m_pImpl->result.AppendFormatWithSeparator(L"%.3fs %ts", L", ",
                                              m_pImpl->measure.GetWallSeconds(),
                                              m_pImpl->stepCaption.c_str());
}

void CDurationProfiler::NextStep(const wchar_t* caption)
{
    if (m_pImpl->bFinished)
        return;
    CloseStep();
    m_pImpl->stepCaption = String::CSmartString<wchar_t>(caption);
    m_pImpl->measure.Start();
}

void CDurationProfiler::Finish()
{
    if (m_pImpl->bFinished)
        return;
    m_pImpl->bFinished = true;
    CloseStep();
    const String::CSmartString<wchar_t> text =
        String::FormatString(L"PROFILING: %ts\n", m_pImpl->result.c_str());
    const String::CSmartString<wchar_t>& source = m_pImpl->sourceName;
    if (!source.IsNullOrEmpty() && source != L"(NULL)") {
        Debug::TraceW(Debug::stTraceInfo(Debug::TraceTypeNamed, m_pLocation), source.c_str(),
                      L"%ts", text.c_str());
    } else {
        Debug::TraceW(Debug::stTraceInfo(Debug::TraceTypeLog, m_pLocation),
                      static_cast<const wchar_t*>(nullptr), L"%ts", text.c_str());
    }
}

const stLocationInfo& CDurationProfiler::GetTraceLogLocation()
{
    static const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    return location;
}

int64_t CDurationProfiler::GetSteadyClockNow()
{
    return int64_t(boost::chrono::duration_cast<boost::chrono::nanoseconds>(
                       boost::chrono::steady_clock::now().time_since_epoch())
                       .count());
}

} // namespace Quenta
