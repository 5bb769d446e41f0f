// The key/value configuration: an ordered list of storages behind a value cache and an
// inherited-value cache, with typed access through providers.
#pragma once

#include <qnCore/qnSettings/isettingsstorage.h>
#include <qnCore/qnSettings/settingsprovidercommon.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <typeinfo>

namespace Quenta {

class CSettingsStorageMemory;
class CSettingsValueCache;

class CSettings : public CSettingsProviderCommon
{
public:
    using CSettingsProviderCommon::GetValue;
    using CSettingsProviderCommon::SetValue;

    CSettings();
    // The storage is not owned.
    CSettings(ISettingsStorage* pStorage, bool bReadOnly);
    CSettings(ISettingsStorage* pStorage, bool bOwnStorage, bool bReadOnly);
    ~CSettings() override;

    // The process-wide object, created on first use and destroyed at exit.
    static CSettings* Instance();

    // At the front (and writable unless read-only) or, with bAppend, at the back.
    void AddStorage(ISettingsStorage* pStorage, bool bOwnStorage, bool bReadOnly, bool bAppend);
    void AddStorage(ISettingsStorage* pStorage, bool bReadOnly, bool bAppend);
    void RemoveStorage(ISettingsStorage* pStorage);
    void RemoveAllStorages();
    void Flush();
    bool HasStorages() const { return !m_storages.empty(); }
    void ClearAll();
    void ClearCaches();
    ISettingsStorage* GetCacheStorage();

    bool HasValue(const TString& key);
    TString GetValue(const TString& key, const TString& defaultValue);
    void SetValue(const TString& key, const TString& value);
    void RemoveValue(const TString& key);
    // Sets the value update makes of the current one (found: the key has one in some storage) in
    // the writable storage, as one step against other writers of that storage; answers it.
    TString UpdateValue(const TString& key, const ISettingsStorage::TUpdate& update);
    // Mode 1 takes the value nearest to the path, any other mode the one nearest to the root.
    TString GetValueInherited(const TString& path, const TString& name, int mode,
                              const TString& defaultValue);
    void OpenGroup(TString path);
    // Returns to the group that was current before the last OpenGroup (none: no effect).
    void CloseGroup();

    template <class T>
    T* GetProvider()
    {
        const std::string typeName = typeid(T).name();
        auto it = m_providers.find(typeName);
        if (it != m_providers.end())
            return dynamic_cast<T*>(it->second);
        T* created = new T(this);
        m_providers[typeName] = created;
        return created;
    }

    // Keys seen by the value operations and listed by added storages.
    std::set<TString> GetKnownKeys();

private:
    struct stStorageEntry
    {
        boost::shared_ptr<ISettingsStorage> storage;
        bool bReadOnly;
    };

    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    TString ResolveKey(const TString& key) const;
    void RecordKey(const TString& key);
    void CheckReadable(const TString& key) const;
    void CheckWritable(const TString& key) const;

    std::mutex m_keysMutex;
    // The caches change on reads, and the object is read from every tracing thread. A value
    // read from the storages is cached only when no change came in between (same generation).
    std::mutex m_cacheMutex;
    unsigned long m_nCacheGeneration = 0;
    std::list<stStorageEntry> m_storages;
    boost::shared_ptr<ISettingsStorage> m_writable;
    boost::shared_ptr<CSettingsValueCache> m_valueCache;
    boost::shared_ptr<CSettingsStorageMemory> m_inheritedCache;
    std::map<std::string, ISettingsProvider*> m_providers;
    bool m_bRecordKeys;
    std::set<TString> m_knownKeys;
    std::deque<TString> m_groups;
};

} // namespace Quenta
