/*
 * Fixes the behaviour of CTime and CTimeDuration: special values, calendar arithmetic, parsing,
 * formatting and timestamps, and also the format locale cache and the MeasureTime slots. Values
 * are mostly compared as text through Text(), and tables of cases run in loops that name the
 * failing row. The time zone test changes TZ for the whole process, so it does this through
 * ScopedTimeZone, which puts the old zone back on leaving the scope. The MeasureTime slots keep
 * their start between calls, so the order of the calls in that test matters.
 */
#include <qnCore/qnTime/time.h>

#include <qnCore/qnTime/timeformatlocale.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnTime/timing.h>

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

namespace pt = boost::posix_time;

// "%F" adds the fraction only when there is one: half a second prints as ".500000", a whole second
// prints nothing.
const wchar_t* const kStandard = L"%Y-%m-%d %H:%M:%S%F";
const wchar_t* const kSeconds = L"%Y-%m-%d %H:%M:%S";

std::wstring Text(const Quenta::CTime& t, const wchar_t* format = kStandard)
{
    return std::wstring(t.Format(format).c_str());
}

// Runs one test under a fixed time zone and puts the previous one back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_hadOld = old != nullptr;
        // The value is copied before setenv runs, since setenv may invalidate the pointer that
        // getenv returned.
        if (m_hadOld)
            m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; without it local time conversions could go on using
        // the previous zone.
        tzset();
    }
    ~ScopedTimeZone()
    {
        // The flag keeps an unset TZ apart from an empty one, which the C library treats
        // differently.
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

const Quenta::CTime kMinusInfinity{pt::ptime(boost::date_time::neg_infin)};
const Quenta::CTime kPlusInfinity{pt::ptime(boost::date_time::pos_infin)};

} // namespace

TEST(CTime, DefaultIsNotADateTime)
{
    Quenta::CTime t;
    EXPECT_FALSE(t.IsValid());
    // Comparing with nullptr asks whether the value is not-a-date-time. The infinities are
    // different from it and count as valid.
    EXPECT_TRUE(t == nullptr);
    EXPECT_EQ(t, Quenta::CTime());
    EXPECT_EQ(Text(t), L"not-a-date-time");
    // A special value prints its name whatever the format asks for.
    EXPECT_EQ(Text(t, L"%H"), L"not-a-date-time");
    EXPECT_TRUE(kPlusInfinity.IsValid());
    EXPECT_TRUE(kMinusInfinity != nullptr);
    EXPECT_EQ(Text(kPlusInfinity), L"+infinity");
}

TEST(CTime, SpecialValuesOrderByCount)
{
    const Quenta::CTime ordinary(2014, 5, 7, 12, 34, 56);
    const Quenta::CTime nadt;
    EXPECT_LT(kMinusInfinity, ordinary);
    // Not-a-date-time has a fixed place in the order, above the last ordinary date and below plus
    // infinity, so comparisons with it give a definite answer.
    EXPECT_LT(ordinary, nadt);
    EXPECT_LT(nadt, kPlusInfinity);
    EXPECT_GT(nadt, Quenta::CTime(9999, 12, 31, 23, 59, 59));
    EXPECT_LE(kMinusInfinity, kMinusInfinity);
    EXPECT_GE(kPlusInfinity, nadt);
    EXPECT_NE(ordinary, nadt);
}

TEST(CTime, ConstructsFromPartsAndChecksThem)
{
    const Quenta::CTime t(2014, 5, 7, 12, 34, 56, 500000);
    EXPECT_EQ(t.GetYear(), 2014);
    EXPECT_EQ(t.GetMonth(), 5);
    EXPECT_EQ(t.GetDay(), 7);
    EXPECT_EQ(t.GetHour(), 12);
    EXPECT_EQ(t.GetMinute(), 34);
    EXPECT_EQ(t.GetSecond(), 56);
    EXPECT_EQ(Text(t), L"2014-05-07 12:34:56.500000");
    // Parts of the time of day are not range checked but carried over: hour 25 becomes 01:00 of
    // the next day, and second -1 becomes 23:59:59 of the day before.
    EXPECT_EQ(Text(Quenta::CTime(2014, 5, 7, 25, 0, 0)), L"2014-05-08 01:00:00");
    EXPECT_EQ(Text(Quenta::CTime(2014, 5, 7, 0, 0, -1)), L"2014-05-06 23:59:59");

    struct Case
    {
        int year, month, day;
        const char* message;
    };
    // The rows with two bad parts fix the order of the checks: 2014-13-32 reports the day and not
    // the month, 1399-13-1 reports the month and not the year. The length of the month is the last
    // row: 29 is within 1..31, but February 2014 has 28 days.
    const Case cases[] = {
        {2014, 13, 32, "Day of month value is out of range 1..31"},
        {1399, 13, 1, "Month number is out of range 1..12"},
        {1399, 1, 1, "Year is out of valid range: 1400..9999"},
        {2014, 2, 29, "Day of month is not valid for year"},
    };
    for (const Case& c : cases) {
        try {
            Quenta::CTime bad(c.year, c.month, c.day);
            ADD_FAILURE() << c.year << "-" << c.month << "-" << c.day;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CTime, CopiesOwnTheirValue)
{
    Quenta::CTime a(2014, 1, 31);
    Quenta::CTime b(a);
    b.AddDays(1);
    EXPECT_EQ(Text(a), L"2014-01-31 00:00:00");
    a = b;
    // Self-assignment has to leave the value as it was.
    a = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetPtime(), b.GetPtime());
}

TEST(CTime, CalendarArithmetic)
{
    struct Case
    {
        const wchar_t* start;
        char unit;
        int amount;
        const wchar_t* expected;
    };
    // Month and year steps keep to the end of the month: 31 January plus one month is 28 February,
    // and 30 April, being a last day, becomes 31 May and not 30 May. Smaller units simply carry:
    // 23:30 on 31 December plus 45 minutes is 00:15 on 1 January.
    const Case cases[] = {
        {L"2014-01-31 10:00:00", 'M', 1, L"2014-02-28 10:00:00"},
        {L"2014-04-30 00:00:00", 'M', 1, L"2014-05-31 00:00:00"},
        {L"2014-03-31 00:00:00", 'M', -1, L"2014-02-28 00:00:00"},
        {L"2012-02-29 00:00:00", 'Y', 1, L"2013-02-28 00:00:00"},
        {L"2014-05-07 00:00:00", 's', -1, L"2014-05-06 23:59:59"},
        {L"2014-12-31 23:30:00", 'm', 45, L"2015-01-01 00:15:00"},
        {L"2014-05-07 12:00:00", 'h', -36, L"2014-05-06 00:00:00"},
        {L"2014-02-27 08:00:00", 'd', 2, L"2014-03-01 08:00:00"},
    };
    for (const Case& c : cases) {
        Quenta::CTime t = Quenta::CTime::Parse(kSeconds, c.start);
        // A start that did not parse would make the arithmetic below meaningless, so the test
        // stops here.
        ASSERT_TRUE(t.IsValid()) << c.start;
        switch (c.unit) {
        case 'Y': t.AddYears(c.amount); break;
        case 'M': t.AddMonths(c.amount); break;
        case 'd': t.AddDays(c.amount); break;
        case 'h': t.AddHours(c.amount); break;
        case 'm': t.AddMinutes(c.amount); break;
        default: t.AddSeconds(c.amount); break;
        }
        EXPECT_EQ(Text(t), c.expected) << c.start << " " << c.unit << c.amount;
    }
}

TEST(CTime, SpecialValuesStayOrRefuseCalendarWork)
{
    Quenta::CTime nadt;
    // The calls can be chained because each returns the object. Adding a fixed length of time to a
    // special value leaves it unchanged.
    nadt.AddSeconds(5).AddMinutes(1).AddHours(2).AddDays(3);
    EXPECT_FALSE(nadt.IsValid());
    Quenta::CTime inf(kPlusInfinity);
    inf.AddDays(3);
    EXPECT_EQ(inf, kPlusInfinity);
    // Months and years have no fixed length and need a real calendar day to start from, so special
    // values throw here.
    EXPECT_THROW(nadt.AddMonths(1), std::out_of_range);
    EXPECT_THROW(inf.AddYears(1), std::out_of_range);
    EXPECT_THROW(nadt.GetYear(), std::out_of_range);
    // GetDate treats the special values differently: infinity throws, while not-a-date-time is
    // handed back as not-a-date-time.
    EXPECT_THROW(kPlusInfinity.GetDate(), std::out_of_range);
    EXPECT_FALSE(nadt.GetDate().IsValid());
    EXPECT_EQ(Text(Quenta::CTime(2014, 5, 7, 12, 34, 56, 500000).GetDate()),
              L"2014-05-07 00:00:00");
}

TEST(CTime, ParseGivesNotADateTimeForMissingOrBadText)
{
    // Bad input is reported through the value and not by an exception. This covers the null
    // pointer, the literal "(NULL)", blank text and a day that does not exist, such as 30
    // February.
    const wchar_t* const bad[] = {L"(NULL)", nullptr, L"not-a-date-time", L"", L"   ",
                                  L"tomorrow", L"2014-02-30"};
    for (const wchar_t* text : bad)
        EXPECT_FALSE(Quenta::CTime::Parse(L"%Y-%m-%d", text).IsValid())
            << (text ? std::string(text, text + std::wcslen(text)) : "null");
}

TEST(CTime, ParseAndFormatRoundTrip)
{
    struct Case
    {
        const wchar_t* parseFormat;
        const wchar_t* text;
        const wchar_t* printFormat;
        const wchar_t* expected;
    };
    // A time left out of the text reads as midnight, blanks in front and text after the last field
    // are ignored, and the name of an infinity is understood under an ordinary format.
    const Case cases[] = {
        {kSeconds, L"2014-05-07 12:34:56", kStandard, L"2014-05-07 12:34:56"},
        {kSeconds, L"2014-05-07", kStandard, L"2014-05-07 00:00:00"},
        {kStandard, L"2014-05-07 12:34:56.250000", kStandard, L"2014-05-07 12:34:56.250000"},
        {L"%Y-%m-%d", L"2014-05-07", L"%Y%m%d-%H%M%S", L"20140507-000000"},
        {kSeconds, L"  2014-05-07 12:34:56 trailing", L"%H:%M:%S", L"12:34:56"},
        {kSeconds, L"+infinity", kStandard, L"+infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Quenta::CTime::Parse(c.parseFormat, c.text), c.printFormat), c.expected)
            << std::wstring(c.text).size();
}

TEST(CTime, FormatLocalesAreCachedByFormatAndDirection)
{
    // The addresses are compared, not the contents: the same format and direction must yield the
    // very same locale object. Another direction, or "%y" in place of "%Y", must yield another
    // one.
    std::locale& out = Quenta::GetTimeFormatLocale(L"%d.%m.%Y", 0);
    EXPECT_EQ(&out, &Quenta::GetTimeFormatLocale(L"%d.%m.%Y", 0));
    EXPECT_NE(&out, &Quenta::GetTimeFormatLocale(L"%d.%m.%Y", 1));
    EXPECT_NE(&out, &Quenta::GetTimeFormatLocale(L"%d.%m.%y", 0));
    EXPECT_EQ(Quenta::Orm::GetDateTimeFormat(), kStandard);
}

TEST(CTime, TimestampsAsIs)
{
    // The value 2147483646, which is 2^31 - 2, is read as not-a-date-time and not as a moment in
    // 2038, for both timestamp types.
    EXPECT_FALSE(Quenta::CTime::FromTimestamp(2147483646, Quenta::CTime::TIMESTAMP_AS_IS).IsValid());
    EXPECT_FALSE(
        Quenta::CTime::FromTimestamp(2147483646, Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL).IsValid());
    const Quenta::CTime zero = Quenta::CTime::FromTimestamp(0, Quenta::CTime::TIMESTAMP_AS_IS);
    EXPECT_EQ(Text(zero), L"1970-01-01 00:00:00");
    EXPECT_EQ(zero.GetTimestamp(Quenta::CTime::TIMESTAMP_AS_IS), 0);
    EXPECT_EQ(Text(Quenta::CTime::FromTimestamp(-1, Quenta::CTime::TIMESTAMP_AS_IS)),
              L"1969-12-31 23:59:59");

    // Every 64 bits count: 2^31 seconds is in 2038, not 1901.
    std::int64_t after2038 = 2147483648LL;
    const Quenta::CTime t = Quenta::CTime::FromTimestamp(after2038, Quenta::CTime::TIMESTAMP_AS_IS);
    EXPECT_EQ(Text(t), L"2038-01-19 03:14:08");
    EXPECT_EQ(t.GetTimestamp(Quenta::CTime::TIMESTAMP_AS_IS), after2038);

    // 400000000000 seconds are more than 12600 years, which leads far past the last supported
    // year, 9999.
    std::int64_t tooLate = 400000000000LL;
    EXPECT_THROW(Quenta::CTime::FromTimestamp(tooLate, Quenta::CTime::TIMESTAMP_AS_IS),
                 std::out_of_range);
}

TEST(CTime, TimestampsUtcToLocal)
{
    ScopedTimeZone zone("America/New_York");
    std::int64_t t = 1399466096;  // 2014-05-07 12:34:56 UTC, EDT is UTC-4
    // Four hours are taken off: 12:34:56 UTC becomes 08:34:56, and GetTimestamp with the same type
    // has to add them again.
    Quenta::CTime local = Quenta::CTime::FromTimestamp(t, Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
    EXPECT_EQ(Text(local), L"2014-05-07 08:34:56");
    EXPECT_EQ(local.GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL), t);

    // The offset belongs to the date converted: in January it is five hours, so midnight becomes
    // 19:00 on the day before.
    std::int64_t past2038 = 4102444800LL;  // 2100-01-01 00:00:00 UTC, EST
    local = Quenta::CTime::FromTimestamp(past2038, Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
    EXPECT_EQ(Text(local), L"2099-12-31 19:00:00");
    EXPECT_EQ(local.GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL), past2038);

    // The conversion to local time refuses negative timestamps, while TIMESTAMP_AS_IS accepts -1
    // as 1969-12-31 23:59:59.
    std::int64_t beforeEpoch = -1;
    try {
        local.SetFromTimestamp(beforeEpoch, Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot convert dates prior to Jan 1, 1970");
    }
    // Near 0 the local value lies before 1970 west of UTC.
    std::int64_t nearZero = 3600;
    // 01:00 UTC on 1 January 1970 is 20:00 on 31 December 1969 in New York. Setting works because
    // the timestamp is not negative; reading it back throws because the local date is before 1970.
    local.SetFromTimestamp(nearZero, Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
    EXPECT_THROW(local.GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL), std::out_of_range);
}

TEST(CTime, UnknownTimestampTypeThrowsAndKeepsTheValue)
{
    Quenta::CTime t(2014, 5, 7);
    std::int64_t ts = 0;
    const auto badType = static_cast<Quenta::CTime::TenmTimestampType>(2);
    try {
        t.SetFromTimestamp(ts, badType);
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_STREQ(e.GetErrorMessage().c_str(), L"Unknown timestamp type");
    }
    // The type is rejected before the object is touched, so the old date survives the exception.
    EXPECT_EQ(Text(t), L"2014-05-07 00:00:00");
    EXPECT_THROW(t.GetTimestamp(badType), Quenta::exception);
}

TEST(CTime, NowHasWholeSeconds)
{
    const Quenta::CTime now = Quenta::CTime::Now();
    ASSERT_TRUE(now.IsValid());
    EXPECT_EQ(now.GetPtime().time_of_day().fractional_seconds(), 0);
    // 19 characters are exactly "YYYY-MM-DD HH:MM:SS"; a fraction would add seven more.
    EXPECT_EQ(Text(now).size(), 19u);
    EXPECT_GE(now.GetYear(), 2024);
}

TEST(CTimeDuration, ReadOuts)
{
    // One negative part makes the whole duration negative: this is -(1 min 30 s) = -90 s, not -60
    // + 30 = -30 s. The single parts carry the sign too.
    const Quenta::CTimeDuration minus90(0, -1, 30);
    EXPECT_EQ(minus90.GetTotalSeconds(), -90);
    EXPECT_EQ(minus90.GetMinutes(), -1);
    EXPECT_EQ(minus90.GetSeconds(), -30);
    EXPECT_EQ(minus90.GetTotalMilliseconds(), -90000);
    // Days are rounded down and not towards zero: -1 hour is day -1, while 47 hours are one full
    // day.
    EXPECT_EQ(Quenta::CTimeDuration(-1, 0, 0).GetDays(), -1);
    EXPECT_EQ(Quenta::CTimeDuration(47, 0, 0).GetDays(), 1);
    EXPECT_EQ(Quenta::CTimeDuration().GetTotalMicroseconds(), 0);

    // From 23:58:00.5 to 00:00:01 on the next day is 120.5 s; GetTotalSeconds below drops the half
    // second.
    const Quenta::CTimeDuration d =
        Quenta::CTime(2014, 5, 8, 0, 0, 1) - Quenta::CTime(2014, 5, 7, 23, 58, 0, 500000);
    EXPECT_EQ(d.GetTotalMilliseconds(), 120500);
    EXPECT_EQ(d.GetTotalMicroseconds(), 120500000);
    Quenta::CTimeDuration copy(d);
    copy = minus90;
    EXPECT_EQ(d.GetTotalSeconds(), 120);
}

TEST(MeasureTime, SlotsOutsideTheRangeAnswerZero)
{
    EXPECT_EQ(Quenta::MeasureTime(false, false, 10), 0);
    EXPECT_EQ(Quenta::MeasureTime(true, true, -1), 0);
    // With false as its first argument the call starts slot 3 and answers 0; with true it reads
    // the time since that start. The second argument chooses microseconds over milliseconds.
    EXPECT_EQ(Quenta::MeasureTime(false, true, 3), 0);
    Quenta::SleepMilliseconds(20);
    const int micro = Quenta::MeasureTime(true, true, 3);
    EXPECT_GE(micro, 19000);
    // Reading does not restart the slot, so a second read still covers the whole sleep, now in
    // milliseconds.
    EXPECT_GE(Quenta::MeasureTime(true, false, 3), 19);
}
