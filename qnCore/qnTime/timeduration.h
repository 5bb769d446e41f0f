#pragma once

#include <cstdint>

namespace boost {
namespace posix_time {
class time_duration;
} // namespace posix_time
} // namespace boost

namespace Quenta {

// The difference of two CTime values, microsecond resolution.
class CTimeDuration
{
public:
    CTimeDuration();
    CTimeDuration(const boost::posix_time::time_duration& duration);
    CTimeDuration(int hours, int minutes, int seconds);
    CTimeDuration(const CTimeDuration& other);
    CTimeDuration& operator=(const CTimeDuration& other);
    ~CTimeDuration();

    boost::posix_time::time_duration GetDuration() const;

    int GetMinutes() const;
    int GetSeconds() const;
    std::int64_t GetTotalSeconds() const;
    std::int64_t GetTotalMilliseconds() const;
    int GetTotalMicroseconds() const;
    int GetDays() const;

private:
    boost::posix_time::time_duration* m_pDuration;
};

} // namespace Quenta
