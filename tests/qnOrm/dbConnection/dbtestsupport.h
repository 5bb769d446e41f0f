// Failure and text helpers of the database-layer tests.
#pragma once

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/get_error_info.hpp>

#include <string>

namespace DbTest {

typedef String::CSmartString<wchar_t> WString;

inline std::string N(const WString& text) { return String::ConvertToStdString(text); }

// "title|message" of the Quenta::exception that the call raises, or "no exception".
template <class F>
std::string Failure(F&& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        const WString* pTitle = boost::get_error_info<Quenta::errinfo_message_header>(e);
        return (pTitle != nullptr ? N(*pTitle) : std::string()) + "|" + N(e.GetErrorMessage());
    }
    return "no exception";
}

} // namespace DbTest
