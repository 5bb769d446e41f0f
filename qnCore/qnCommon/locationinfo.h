// A place in the source code: file, enclosing function signature and line.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/current_function.hpp>

namespace Quenta {

// Points at literals of static duration; copies no text.
struct stLocationInfo
{
    stLocationInfo() noexcept : file(nullptr), functionSignature(nullptr), line(0) {}
    stLocationInfo(const char* fileName, int lineNumber, const char* signature) noexcept
        : file(fileName), functionSignature(signature), line(lineNumber)
    {
    }

    const char* file;
    const char* functionSignature;
    int line;
};

// The qualified class name of the location's function ("Quenta::CApplication"), the function's
// own name for a free function, empty when the signature holds no "(".
String::CSmartString<char> GetClassNameFromLocation(const stLocationInfo& location);

// The qualified function name of a signature: the text before its first "(" and after the last
// blank before that ("Quenta::CApplication::ExecuteApplication"). Blanks and parentheses inside
// template argument lists do not count, so gcc's "Holder<T, A>::Get()" stays whole.
String::CSmartString<char> GetQualifiedFunctionName(const char* signature);

} // namespace Quenta

// The location of the current line.
#define QN_LOCATION_INFO() Quenta::stLocationInfo(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION)
