#include <qnCore/qnTime/time.h>

#include <qnCore/qnTime/timeformatlocale.h>
#include <qnCore/qnCommon/exception.h>

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/c_time.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace Quenta {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

// Reads the ptime's own signed 64-bit count, special values included.
struct PtimeCount : pt::ptime
{
    static std::int64_t Of(const pt::ptime& value)
    {
        return (value.*(&PtimeCount::time_)).time_count();
    }
};

const pt::ptime& Epoch()
{
    static const pt::ptime epoch(gr::date(1970, 1, 1));
    return epoch;
}

pt::ptime ToLocal(const pt::ptime& utc)
{
    return boost::date_time::c_local_adjustor<pt::ptime>::utc_to_local(utc);
}

std::int64_t WholeSecondsSinceEpoch(const pt::ptime& value)
{
    return (value - Epoch()).total_seconds();
}

// Seconds from 1970 that keep a timestamp inside the Gregorian range of boost.date_time.
const std::int64_t kFirstTimestamp = -17987443200LL;   // 1400-01-01 00:00:00
const std::int64_t kLastTimestamp = 253402300799LL;    // 9999-12-31 23:59:59

[[noreturn]] void ThrowUnknownTimestampType()
{
    Quenta::exception e(true);
    e << MakeErrorMessage(L"Unknown timestamp type");
    QN_THROW(e);
}

typedef std::pair<int, String::CSmartString<wchar_t>> FormatKey;

struct FormatLocaleCache
{
    std::mutex mutex;
    std::map<FormatKey, std::locale> locales;
};

FormatLocaleCache& LocaleCache()
{
    static FormatLocaleCache cache;
    return cache;
}

} // namespace

CTime::CTime() : m_pTime(new pt::ptime(boost::date_time::not_a_date_time)) {}

CTime::CTime(const CTime& other) : m_pTime(new pt::ptime(*other.m_pTime)) {}

CTime::CTime(const pt::ptime& value) : m_pTime(new pt::ptime(value)) {}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int microseconds)
    : m_pTime(new pt::ptime(boost::date_time::not_a_date_time))
{
    try {
        const bool negative = hour < 0 || minute < 0 || second < 0 || microseconds < 0;
        std::int64_t timeOfDay =
            ((std::llabs(hour) * 60LL + std::llabs(minute)) * 60LL + std::llabs(second)) *
                1000000LL +
            std::llabs(microseconds);
        if (negative)
            timeOfDay = -timeOfDay;
        // Checked in this order so that the first failing part names the error.
        const gr::greg_day checkedDay(static_cast<unsigned short>(day < 1 || day > 31 ? 0 : day));
        const gr::greg_month checkedMonth(
            static_cast<unsigned short>(month < 1 || month > 12 ? 0 : month));
        const gr::greg_year checkedYear(
            static_cast<unsigned short>(year < 1400 || year > 9999 ? 0 : year));
        const gr::date date(checkedYear, checkedMonth, checkedDay);
        *m_pTime = pt::ptime(date, pt::microseconds(timeOfDay));
    } catch (...) {
        delete m_pTime;
        m_pTime = nullptr;
        throw;
    }
}

CTime& CTime::operator=(const CTime& other)
{
    *m_pTime = *other.m_pTime;
    return *this;
}

CTime::~CTime()
{
    delete m_pTime;
    m_pTime = nullptr;
}

pt::ptime CTime::GetPtime() const
{
    return *m_pTime;
}

std::int64_t CTime::Ticks() const
{
    return PtimeCount::Of(*m_pTime);
}

CTime CTime::Now()
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    boost::date_time::c_time::localtime(&now, &local);
    return CTime(pt::ptime_from_tm(local));
}

CTime CTime::FromTimestamp(std::int64_t& timestamp, TenmTimestampType type)
{
    CTime result;
    result.SetFromTimestamp(timestamp, type);
    return result;
}

CTime CTime::FromTimestamp(int timestamp, TenmTimestampType type)
{
    if (timestamp == 0x7ffffffe)
        return CTime();
    std::int64_t wide = timestamp;
    return FromTimestamp(wide, type);
}

void CTime::SetFromTimestamp(std::int64_t& timestamp, TenmTimestampType type)
{
    if (type != TIMESTAMP_AS_IS && type != TIMESTAMP_UTC_TO_LOCAL)
        ThrowUnknownTimestampType();
    if (timestamp < kFirstTimestamp || timestamp > kLastTimestamp)
        boost::throw_exception(std::out_of_range("Timestamp is out of the valid date range"));
    const pt::ptime utc = Epoch() + pt::seconds(static_cast<long>(timestamp));
    *m_pTime = type == TIMESTAMP_AS_IS ? utc : ToLocal(utc);
}

std::int64_t CTime::GetTimestamp(TenmTimestampType type) const
{
    if (type != TIMESTAMP_AS_IS && type != TIMESTAMP_UTC_TO_LOCAL)
        ThrowUnknownTimestampType();
    if (m_pTime->is_special())
        return 0;
    const std::int64_t t = WholeSecondsSinceEpoch(*m_pTime);
    if (type == TIMESTAMP_AS_IS)
        return t;
    const std::int64_t l = WholeSecondsSinceEpoch(ToLocal(*m_pTime));
    return t - (l - t);
}

bool CTime::IsValid() const
{
    return !m_pTime->is_not_a_date_time();
}

int CTime::GetYear() const
{
    return static_cast<int>(m_pTime->date().year());
}

int CTime::GetMonth() const
{
    return static_cast<int>(m_pTime->date().month());
}

int CTime::GetDay() const
{
    return static_cast<int>(m_pTime->date().day());
}

int CTime::GetHour() const
{
    return static_cast<int>(m_pTime->time_of_day().total_microseconds() / 3600000000LL);
}

int CTime::GetMinute() const
{
    return static_cast<int>(m_pTime->time_of_day().total_microseconds() / 60000000LL % 60);
}

int CTime::GetSecond() const
{
    return static_cast<int>(m_pTime->time_of_day().total_microseconds() / 1000000LL % 60);
}

CTime& CTime::AddTimeOfDay(std::int64_t microseconds)
{
    *m_pTime += pt::microseconds(microseconds);
    return *this;
}

CTime& CTime::AddSeconds(int seconds)
{
    return AddTimeOfDay(seconds * 1000000LL);
}

CTime& CTime::AddMinutes(int minutes)
{
    return AddTimeOfDay(minutes * 60000000LL);
}

CTime& CTime::AddHours(int hours)
{
    return AddTimeOfDay(hours * 3600000000LL);
}

CTime& CTime::AddDays(int days)
{
    *m_pTime += gr::days(days);
    return *this;
}

CTime& CTime::AddMonths(int months)
{
    if (m_pTime->is_special())
        boost::throw_exception(gr::bad_year());
    *m_pTime += gr::months(months);
    return *this;
}

CTime& CTime::AddYears(int years)
{
    return AddMonths(years * 12);
}

CTime CTime::GetDate() const
{
    if (!IsValid())
        return CTime();
    if (m_pTime->is_special())
        boost::throw_exception(gr::bad_year());
    return CTime(pt::ptime(m_pTime->date()));
}

CTimeDuration CTime::operator-(const CTime& other) const
{
    return CTimeDuration(*m_pTime - *other.m_pTime);
}

bool CTime::operator==(const CTime& other) const { return Ticks() == other.Ticks(); }
bool CTime::operator!=(const CTime& other) const { return Ticks() != other.Ticks(); }
bool CTime::operator<(const CTime& other) const { return Ticks() < other.Ticks(); }
bool CTime::operator>(const CTime& other) const { return Ticks() > other.Ticks(); }
bool CTime::operator<=(const CTime& other) const { return Ticks() <= other.Ticks(); }
bool CTime::operator>=(const CTime& other) const { return Ticks() >= other.Ticks(); }
bool CTime::operator==(std::nullptr_t) const { return !IsValid(); }
bool CTime::operator!=(std::nullptr_t) const { return IsValid(); }

String::CSmartString<wchar_t> CTime::Format(const wchar_t* format) const
{
    std::wostringstream stream;
    stream.imbue(GetTimeFormatLocale(format, 0));
    stream << *m_pTime;
    const std::wstring text = stream.str();
    return String::CSmartString<wchar_t>(text.c_str(), static_cast<int>(text.size()));
}

CTime CTime::Parse(const wchar_t* format, const wchar_t* text)
{
    const String::CSmartString<wchar_t> value(text);
    if (value.IsNull() || value == L"not-a-date-time")
        return CTime();
    CTime result;
    try {
        std::wistringstream stream(std::wstring(value.c_str()));
        stream.imbue(GetTimeFormatLocale(format, 1));
        stream.exceptions(std::ios_base::failbit);
        stream >> *result.m_pTime;
    } catch (const std::exception&) {
        *result.m_pTime = pt::ptime(boost::date_time::not_a_date_time);
    }
    return result;
}

std::locale& GetTimeFormatLocale(const wchar_t* format, int direction)
{
    FormatLocaleCache& cache = LocaleCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const FormatKey key(direction, String::CSmartString<wchar_t>(format));
    std::map<FormatKey, std::locale>::iterator it = cache.locales.find(key);
    if (it == cache.locales.end()) {
        // The locale takes ownership of the facet.
        std::locale locale = direction == 1
            ? std::locale(std::locale(), new pt::wtime_input_facet(format))
            : std::locale(std::locale(), new pt::wtime_facet(format));
        it = cache.locales.emplace(key, locale).first;
    }
    return it->second;
}

namespace Orm {

String::CSmartString<wchar_t> GetDateTimeFormat()
{
    return String::CSmartString<wchar_t>(L"%Y-%m-%d %H:%M:%S%F");
}

} // namespace Orm

} // namespace Quenta
