// Settings of the remote-service library; a process without settings storage gets the defaults.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

int ReadRemoteSetting(const wchar_t* key, int defaultValue);
bool ReadRemoteSetting(const wchar_t* key, bool defaultValue);
String::CSmartString<wchar_t> ReadRemoteSetting(const wchar_t* key, const wchar_t* defaultValue);

} // namespace RemoteService
} // namespace Quenta
