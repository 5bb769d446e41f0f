/*
 * Keeps two stores in step: a map of key states beside the inherited memory storage of values. A
 * mark drops the cached value and a write drops the mark, so a key stands in one store or in
 * neither.
 */
#include <qnCore/qnSettings/settingsvaluecache.h>

namespace Quenta {

CSettingsValueCache::EState CSettingsValueCache::Lookup(const TString& key, TString& value)
{
    auto state = m_states.find(key);
    if (state != m_states.end())
        return state->second;
    if (!CSettingsStorageMemory::HasValue(key))
        return StateUnknown;
    bool found = false;
    value = CSettingsStorageMemory::GetValue(key, found);
    return StateValue;
}

void CSettingsValueCache::MarkMissing(const TString& key)
{
    CSettingsStorageMemory::RemoveValue(key);
    m_states[key] = StateMissing;
}

void CSettingsValueCache::MarkPresent(const TString& key)
{
    CSettingsStorageMemory::RemoveValue(key);
    m_states[key] = StatePresent;
}

void CSettingsValueCache::Clear()
{
    m_states.clear();
    CSettingsStorageMemory::Clear();
}

void CSettingsValueCache::SetValue(const TString& key, const TString& value)
{
    m_states.erase(key);
    CSettingsStorageMemory::SetValue(key, value);
}

void CSettingsValueCache::RemoveValue(const TString& key)
{
    // Forgets the key rather than marking it missing: the next Lookup answers StateUnknown.
    m_states.erase(key);
    CSettingsStorageMemory::RemoveValue(key);
}

} // namespace Quenta
