// The settings object's value cache: a memory storage of values read or written, plus, beside
// them, the keys known to be missing and the keys known to exist but not read yet. Keeping
// those states out of the value space lets any text be a real value.
#pragma once

#include <qnCore/qnSettings/settingsstoragememory.h>

#include <map>

namespace Quenta {

class CSettingsValueCache : public CSettingsStorageMemory
{
public:
    enum EState
    {
        StateUnknown = 0, // nothing cached for the key
        StateMissing = 1, // no storage has the key
        StatePresent = 2, // some storage has the key, its value is not read yet
        StateValue = 3    // the value is cached
    };

    // The cached state; value is set for StateValue only.
    EState Lookup(const TString& key, TString& value);
    void MarkMissing(const TString& key);
    void MarkPresent(const TString& key);

    void Clear() override;
    void SetValue(const TString& key, const TString& value) override;
    void RemoveValue(const TString& key) override;

private:
    std::map<TString, EState> m_states;
};

} // namespace Quenta
