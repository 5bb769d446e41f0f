#include <qnCore/qnDebug/loggeraveragevalue.h>
#include <qnCore/qnDebug/loggerduration.h>

namespace {

template <class TDuration> double ToSeconds(const TDuration& duration)
{
    return double(boost::chrono::duration_cast<boost::chrono::nanoseconds>(duration).count()) /
           1000000000.0;
}

} // namespace

void stLoggerAverageValue::AddValue(double value)
{
    const double n = double(count);
    average = (n * average + value) / (n + 1.0);
    ++count;
}

String::CSmartString<wchar_t> stLoggerAverageValue::GetValueText() const
{
    return String::FormatString(L"~%.2f (%d samples)", average, count);
}

String::CSmartString<wchar_t> stLoggerAverageValue::GetTypeName() const
{
    return String::CSmartString<wchar_t>(L"Average logger");
}

stLoggerDuration::stLoggerDuration()
    : wallDuration(0), cpuDuration(boost::chrono::process_cpu_clock::duration::zero()),
      threadDuration(0)
{
    Start();
}

void stLoggerDuration::Start()
{
    cpuStart = boost::chrono::process_cpu_clock::now();
    threadStart = boost::chrono::thread_clock::now();
    wallStart = boost::chrono::system_clock::now();
}

void stLoggerDuration::Stop()
{
    cpuDuration = boost::chrono::process_cpu_clock::now() - cpuStart;
    threadDuration = boost::chrono::thread_clock::now() - threadStart;
    wallDuration = boost::chrono::system_clock::now() - wallStart;
}

String::CSmartString<wchar_t> stLoggerDuration::GetValueText() const
{
    const boost::chrono::process_cpu_clock::times cpu = cpuDuration.count();
    return String::FormatString(L"total ~%.2f sec [th: %.2f, cpu: r:%.2f; u:%.2f; s:%.2f]",
                                ToSeconds(wallDuration), ToSeconds(threadDuration),
                                double(cpu.real) / 1000000000.0, double(cpu.user) / 1000000000.0,
                                double(cpu.system) / 1000000000.0);
}

String::CSmartString<wchar_t> stLoggerDuration::GetTypeName() const
{
    return String::CSmartString<wchar_t>(L"Duration");
}
