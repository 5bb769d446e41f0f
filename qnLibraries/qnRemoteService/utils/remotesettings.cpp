/*
 * Reads a setting by key from the settings singleton, with the type of the default picking the
 * overload: 5 reads an int, false a bool, L"a" a text.
 */
#include <qnLibraries/qnRemoteService/utils/remotesettings.h>

#include <qnCore/qnSettings/settings.h>

namespace Quenta {
namespace RemoteService {

int ReadRemoteSetting(const wchar_t* key, int defaultValue)
{
    CSettings* pSettings = CSettings::Instance();
    // Without storages the lookup is skipped and the default is returned; otherwise the default
    // goes along with the key to GetValue.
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

String::CSmartString<wchar_t> ReadRemoteSetting(const wchar_t* key, const wchar_t* defaultValue)
{
    CSettings* pSettings = CSettings::Instance();
    if (!pSettings->HasStorages())
        return String::CSmartString<wchar_t>(defaultValue);
    return pSettings->GetValue(String::CSmartString<wchar_t>(key),
                               String::CSmartString<wchar_t>(defaultValue));
}

} // namespace RemoteService
} // namespace Quenta
