#include <qnCore/qnDataStructures/variantvalue.h>

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

using Quenta::CVariantValue;

TEST(CVariantValue, NullTestTable)
{
    struct Case
    {
        const char* title;
        CVariantValue value;
        bool isNull;
    };
    const std::vector<Case> cases = {
        {"default", CVariantValue(), true},
        {"explicit no value", CVariantValue(Quenta::NullVariantValueType()), true},
        {"false", CVariantValue(false), true},
        {"true", CVariantValue(true), false},
        {"int 0", CVariantValue(0), false},
        {"int null marker", CVariantValue(2147483646), true},
        {"long 0", CVariantValue(0L), false},
        {"long null marker", CVariantValue(2147483646L), true},
        {"long past 32 bits", CVariantValue(4294967294L), false},
        {"double 0", CVariantValue(0.0), false},
        {"double max", CVariantValue(DBL_MAX), true},
        {"double NaN", CVariantValue(std::nan("")), false},
        {"double infinity", CVariantValue(std::numeric_limits<double>::infinity()), false},
        {"empty string", CVariantValue(String::CSmartString<wchar_t>(L"")), false},
        {"(NULL) copy", CVariantValue(String::CSmartString<wchar_t>(L"(NULL)")), true},
        {"(null) lower case", CVariantValue(String::CSmartString<wchar_t>(L"(null)")), false},
        {"not-a-date-time", CVariantValue(Quenta::CTime()), true},
        {"ordinary time", CVariantValue(Quenta::CTime(2020, 2, 29, 12)), false},
        {"plus infinity",
         CVariantValue(Quenta::CTime(boost::posix_time::ptime(boost::posix_time::pos_infin))),
         false},
        {"minus infinity",
         CVariantValue(Quenta::CTime(boost::posix_time::ptime(boost::posix_time::neg_infin))),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.isNull, Quenta::IsNullVariant(c.value)) << c.title;
}

TEST(CVariantValue, HoldsNoValueOnlyForAlternativeZero)
{
    EXPECT_TRUE(Quenta::HoldsNoValue(CVariantValue()));
    EXPECT_EQ(0, CVariantValue().index());
    EXPECT_FALSE(Quenta::HoldsNoValue(CVariantValue(2147483646)));
    EXPECT_EQ(2, CVariantValue(2147483646).index());
    EXPECT_EQ(3, CVariantValue(5L).index());
    EXPECT_EQ(6, CVariantValue(Quenta::CTime()).index());
}
