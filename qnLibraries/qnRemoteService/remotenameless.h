// Order of parameter, header, command and service names: the null text first, then byte by
// byte with each byte taken as a signed 8-bit value, the end of a name counting as a byte 0.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

struct stRemoteNameLess
{
    bool operator()(const String::CSmartString<char>& a, const String::CSmartString<char>& b) const;
};

} // namespace RemoteService
} // namespace Quenta
