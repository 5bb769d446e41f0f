/*
 * Checks that a version comparison passes quietly on equal texts and otherwise throws with a
 * message naming both versions. Check turns either outcome into a plain string, which lets one
 * table hold passing and failing cases side by side. The table runs through the check types,
 * near-equal texts and a type value outside the named ones.
 */
#include <qnApplication/qnControllers/versioncheck.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

using Services::stVersionCheck;

namespace
{

// The message of the check's failure, or "passed".
std::string Check(stVersionCheck::TenmCheckType type, const char* actual, const char* expected,
                  const char* name)
{
    try {
        // The constructor does the whole comparison, so building the object is the test.
        stVersionCheck check(type, actual, expected, name);
        (void)check;
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    }
    return "passed";
}

} // namespace

TEST(stVersionCheck, ComparesExactTextsAndNamesTheCheckType)
{
    // A type that is not CheckCompiled gets the "Loaded" wording, as the value 7 shows.
    const struct {
        stVersionCheck::TenmCheckType type;
        const char* actual;
        const char* expected;
        const char* result;
    } cases[] = {
        {stVersionCheck::CheckCompiled, "5.15.8", "5.15.8", "passed"},
        {stVersionCheck::CheckLoaded, "2.9.14", "2.9.14", "passed"},
        {stVersionCheck::CheckCompiled, "4.8.7", "4.8.6",
         "Invalid Qt library version. Compiled with [4.8.7] instead [4.8.6]"},
        {stVersionCheck::CheckLoaded, "4.8.7", "4.8.6",
         "Invalid Qt library version. Loaded [4.8.7] instead [4.8.6]"},
        // No normalising: a trailing blank or another case is another version.
        {stVersionCheck::CheckCompiled, "4.8.6 ", "4.8.6",
         "Invalid Qt library version. Compiled with [4.8.6 ] instead [4.8.6]"},
        {static_cast<stVersionCheck::TenmCheckType>(7), "a", "A",
         "Invalid Qt library version. Loaded [a] instead [A]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, Check(c.type, c.actual, c.expected, "Qt")) << c.actual;
}
