#include <qnLibraries/qnRemoteService/utils/remotesettings.h>

#include <qnCore/qnSettings/settings.h>

namespace Quenta {
namespace RemoteService {

int ReadRemoteSetting(const wchar_t* key, int defaultValue)
{
    CSettings* pSettings = CSettings::Instance();
    if (!pSettings->HasStorages())
        return defaultValue;
    return pSettings->GetValue(String::CSmartString<wchar_t>(key), defaultValue);
}

bool ReadRemoteSetting(const wchar_t* key, bool defaultValue)
{
    CSettings* pSettings = CSettings::Instance();
    if (!pSettings->HasStorages())
        return defaultValue;
    return pSettings->GetValue(String::CSmartString<wchar_t>(key), defaultValue);
}

} // namespace RemoteService
} // namespace Quenta
