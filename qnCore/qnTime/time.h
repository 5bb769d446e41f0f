#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTime/timeduration.h>

#include <cstddef>
#include <cstdint>

namespace boost {
namespace posix_time {
class ptime;
} // namespace posix_time
} // namespace boost

namespace Quenta {

// A wall-clock date and time (no time zone, microseconds) or one of the special values;
// not-a-date-time stands for a missing date.
class CTime
{
public:
    enum TenmTimestampType
    {
        TIMESTAMP_AS_IS = 0,
        TIMESTAMP_UTC_TO_LOCAL = 1,
    };

    CTime();
    CTime(const CTime& other);
    CTime(const boost::posix_time::ptime& value);
    CTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
          int microseconds = 0);
    CTime& operator=(const CTime& other);
    ~CTime();

    boost::posix_time::ptime GetPtime() const;

    static CTime Now();
    static CTime FromTimestamp(std::int64_t& timestamp, TenmTimestampType type);
    static CTime FromTimestamp(int timestamp, TenmTimestampType type);
    void SetFromTimestamp(std::int64_t& timestamp, TenmTimestampType type);
    std::int64_t GetTimestamp(TenmTimestampType type) const;

    bool IsValid() const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    CTime& AddSeconds(int seconds);
    CTime& AddMinutes(int minutes);
    CTime& AddHours(int hours);
    CTime& AddDays(int days);
    CTime& AddMonths(int months);
    CTime& AddYears(int years);
    CTime GetDate() const;

    CTimeDuration operator-(const CTime& other) const;

    bool operator==(const CTime& other) const;
    bool operator!=(const CTime& other) const;
    bool operator<(const CTime& other) const;
    bool operator>(const CTime& other) const;
    bool operator<=(const CTime& other) const;
    bool operator>=(const CTime& other) const;
    // Comparing with nullptr asks whether the value is not-a-date-time.
    bool operator==(std::nullptr_t) const;
    bool operator!=(std::nullptr_t) const;

    String::CSmartString<wchar_t> Format(const wchar_t* format) const;
    static CTime Parse(const wchar_t* format, const wchar_t* text);

private:
    std::int64_t Ticks() const;
    CTime& AddTimeOfDay(std::int64_t microseconds);

    boost::posix_time::ptime* m_pTime;
};

namespace Orm {
// "%Y-%m-%d %H:%M:%S%F": the date-time text of logs, settings and ORM values.
String::CSmartString<wchar_t> GetDateTimeFormat();
} // namespace Orm

} // namespace Quenta
