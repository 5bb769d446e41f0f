// Header map of the HTTP protocols: narrow name to narrow value, in the order of parameter names.
#pragma once

#include <qnLibraries/qnRemoteService/remotenameless.h>

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace Quenta {
namespace RemoteService {

typedef std::map<String::CSmartString<char>, String::CSmartString<char>, stRemoteNameLess>
    THttpHeaderMap;

} // namespace RemoteService
} // namespace Quenta
