// Settings kept in an ordered map in memory; also the settings object's caches.
#pragma once

#include <qnCore/qnSettings/isettingsstorage.h>

#include <map>

namespace Quenta {

class CSettingsStorageMemory : public ISettingsStorage
{
public:
    CSettingsStorageMemory() {}
    ~CSettingsStorageMemory() override {}

    void Clear() override;
    bool HasValue(const TString& key) override;
    // A relative key is looked up with a leading "/".
    TString GetValue(const TString& key, bool& found) override;
    void SetValue(const TString& key, const TString& value) override;
    void RemoveValue(const TString& key) override;
    void Flush() override {}
    void ListKeys(TKeySet& keys) override;

    std::size_t GetCount() const { return m_values.size(); }

private:
    std::map<TString, TString> m_values;
};

} // namespace Quenta
