// Shared checks for the service framework tests.
#pragma once

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/smartstring.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace TolviTest {

struct stThrown
{
    bool bThrown = false;
    std::wstring title;   // L"(none)" without a title
    std::wstring message; // L"(NULL)" without a detail
};

inline stThrown CatchQuenta(const std::function<void()>& action)
{
    stThrown result;
    try {
        action();
    } catch (const Quenta::exception& e) {
        result.bThrown = true;
        const auto* title = boost::get_error_info<Quenta::errinfo_message_header>(e);
        result.title = title ? std::wstring(title->c_str()) : std::wstring(L"(none)");
        result.message = e.GetErrorMessage().c_str();
    }
    return result;
}

inline std::wstring W(const String::CSmartString<wchar_t>& text) { return text.c_str(); }

} // namespace TolviTest

#define EXPECT_QN_FAILURE(statement, expectedTitle, expectedMessage)                              \
    do {                                                                                           \
        ::TolviTest::stThrown thrown_ = ::TolviTest::CatchQuenta([&]() { statement; });           \
        EXPECT_TRUE(thrown_.bThrown) << "no Quenta::exception from " #statement;                  \
        EXPECT_EQ(std::wstring(expectedTitle), thrown_.title);                                    \
        EXPECT_EQ(std::wstring(expectedMessage), thrown_.message);                                \
    } while (0)
