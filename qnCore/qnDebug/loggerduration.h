// Wall-clock, thread and process CPU time of the interval since the last start.
#pragma once

#include <qnCore/qnDebug/loggerbase.h>

#include <boost/chrono/process_cpu_clocks.hpp>
#include <boost/chrono/system_clocks.hpp>
#include <boost/chrono/thread_clock.hpp>

struct stLoggerDuration : public stLoggerBase
{
    stLoggerDuration();

    void Start();
    void Stop();
    String::CSmartString<wchar_t> GetValueText() const override;
    String::CSmartString<wchar_t> GetTypeName() const override;

    boost::chrono::system_clock::time_point wallStart;
    boost::chrono::system_clock::duration wallDuration;
    boost::chrono::process_cpu_clock::time_point cpuStart;
    boost::chrono::process_cpu_clock::duration cpuDuration;
    boost::chrono::thread_clock::time_point threadStart;
    boost::chrono::thread_clock::duration threadDuration;
};
