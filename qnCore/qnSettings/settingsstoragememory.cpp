/*
 * Keeps settings in a map ordered by key, for the life of the object only; keys are stored exactly
 * as passed, and GetValue alone completes a relative one.
 */
#include <qnCore/qnSettings/settingsstoragememory.h>

namespace Quenta {

void CSettingsStorageMemory::Clear()
{
    m_values.clear();
}

bool CSettingsStorageMemory::HasValue(const TString& key)
{
    return m_values.find(key) != m_values.end();
}

ISettingsStorage::TString CSettingsStorageMemory::GetValue(const TString& key, bool& found)
{
    TString lookup = key;
    if (!key.IsNullOrEmpty() && !key.StartsWith(L"/"))
        lookup = TString(L"/") + key;
    auto it = m_values.find(lookup);
    found = it != m_values.end();
    // A stored null text and a missing key both answer null; only found tells them apart.
    return found ? it->second : TString(static_cast<const wchar_t*>(nullptr));
}

void CSettingsStorageMemory::SetValue(const TString& key, const TString& value)
{
    m_values[key] = value;
}

void CSettingsStorageMemory::RemoveValue(const TString& key)
{
    m_values.erase(key);
}

void CSettingsStorageMemory::ListKeys(TKeySet& keys)
{
    for (const auto& entry : m_values)
        keys.insert(entry.first);
}

} // namespace Quenta
