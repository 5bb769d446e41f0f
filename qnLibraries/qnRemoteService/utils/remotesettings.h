// Settings of the remote-service library; a process without settings storage gets the defaults.
#pragma once

namespace Quenta {
namespace RemoteService {

int ReadRemoteSetting(const wchar_t* key, int defaultValue);
bool ReadRemoteSetting(const wchar_t* key, bool defaultValue);

} // namespace RemoteService
} // namespace Quenta
