// Building blocks of the failures raised by the service framework.
#pragma once

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/exception/info.hpp>

namespace Quenta {
namespace Services {

typedef boost::error_info<Quenta::tag_message_header, String::CSmartString<wchar_t>> ErrorTitle;

inline ErrorTitle MakeErrorTitle(const wchar_t* title)
{
    return ErrorTitle(String::CSmartString<wchar_t>(title));
}

} // namespace Services
} // namespace Quenta
