/*
 * Checks that version texts parse into four numeric parts and that versions order part by part.
 * Comparing strings gives -1, 0 or 1, with absent parts counting as zero.
 */
#include <qnCore/qnString/Utils/version.h>

#include <gtest/gtest.h>

#include <climits>

TEST(Version, ParsesLeadingNumbers)
{
    struct Case
    {
        const wchar_t* text;
        int major, minor, build, revision;
    };
    // Parsing stops at the first character that is neither part of a number nor a dot between
    // numbers: 2.5beta keeps 2 and 5, and v1.2 yields only zeros. A fifth part is ignored.
    const Case cases[] = {
        {L"1.0.2.18", 1, 0, 2, 18}, {L"2.5beta", 2, 5, 0, 0}, {L"v1.2", 0, 0, 0, 0},
        {L"", 0, 0, 0, 0},          {L"10", 10, 0, 0, 0},     {L"1.2.3.4.5", 1, 2, 3, 4},
        // Parts beyond the int range stay the highest part, never a wrapped negative one.
        {L"1.3000000000", 1, INT_MAX, 0, 0},
        {L"99999999999999999999999.2", INT_MAX, 2, 0, 0},
    };
    for (const Case& c : cases) {
        const Quenta::Version v = Quenta::Version::Parse(c.text);
        EXPECT_EQ(v, Quenta::Version(c.major, c.minor, c.build, c.revision))
            << v.nMajor << "." << v.nMinor << "." << v.nBuild << "." << v.nRevision;
    }
    const Quenta::Version none = Quenta::Version::Parse(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(none, Quenta::Version());
}

TEST(Version, ComparesAcrossUnequalLengths)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    };
    const Case cases[] = {
        {L"1.10", L"1.9", 1},      {L"1.0", L"1.0.0.0", 0}, {L"", L"0", 0},
        {L"1.2", L"1.2.0.1", -1}, {L"2", L"1.99.99.99", 1}, {L"1.2.3", L"1.2.3", 0},
        {L"1.3000000000", L"1.5", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quenta::Version::CompareVersionStrings(c.a, c.b), c.expected);
        // Swapping the operands must flip the sign, so each row also tests the opposite order.
        EXPECT_EQ(Quenta::Version::CompareVersionStrings(c.b, c.a), -c.expected);
    }
    EXPECT_TRUE(Quenta::Version(1, 2) < Quenta::Version(1, 3));
    EXPECT_TRUE(Quenta::Version(2, 0) > Quenta::Version(1, 9, 9, 9));
    // A negative part given to the constructor is kept and sorts below zero.
    EXPECT_TRUE(Quenta::Version(-1, 0) < Quenta::Version(0, 0));
}
