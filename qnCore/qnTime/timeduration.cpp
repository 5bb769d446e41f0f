#include <qnCore/qnTime/timeduration.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cmath>
#include <cstdlib>

namespace Quenta {

namespace pt = boost::posix_time;

CTimeDuration::CTimeDuration() : m_pDuration(new pt::time_duration(0, 0, 0)) {}

CTimeDuration::CTimeDuration(const pt::time_duration& duration)
    : m_pDuration(new pt::time_duration(duration))
{
}

CTimeDuration::CTimeDuration(int hours, int minutes, int seconds)
    : m_pDuration(new pt::time_duration(0, 0, 0))
{
    std::int64_t total =
        ((std::llabs(hours) * 60LL + std::llabs(minutes)) * 60LL + std::llabs(seconds)) * 1000000LL;
    if (hours < 0 || minutes < 0 || seconds < 0)
        total = -total;
    *m_pDuration = pt::microseconds(total);
}

CTimeDuration::CTimeDuration(const CTimeDuration& other)
    : m_pDuration(new pt::time_duration(*other.m_pDuration))
{
}

CTimeDuration& CTimeDuration::operator=(const CTimeDuration& other)
{
    *m_pDuration = *other.m_pDuration;
    return *this;
}

CTimeDuration::~CTimeDuration()
{
    delete m_pDuration;
    m_pDuration = nullptr;
}

pt::time_duration CTimeDuration::GetDuration() const
{
    return *m_pDuration;
}

int CTimeDuration::GetMinutes() const
{
    return static_cast<int>(m_pDuration->total_microseconds() / 60000000LL % 60);
}

int CTimeDuration::GetSeconds() const
{
    return static_cast<int>(m_pDuration->total_microseconds() / 1000000LL % 60);
}

std::int64_t CTimeDuration::GetTotalSeconds() const
{
    return m_pDuration->total_microseconds() / 1000000LL;
}

std::int64_t CTimeDuration::GetTotalMilliseconds() const
{
    return m_pDuration->total_microseconds() / 1000LL;
}

int CTimeDuration::GetTotalMicroseconds() const
{
    return static_cast<int>(static_cast<std::uint32_t>(m_pDuration->total_microseconds()));
}

int CTimeDuration::GetDays() const
{
    const int hours = static_cast<int>(m_pDuration->total_microseconds() / 3600000000LL);
    return static_cast<int>(std::floor(hours / 24.0));
}

} // namespace Quenta
