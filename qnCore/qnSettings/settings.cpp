/*
 * Looks up and changes text values over an ordered list of storages. A read resolves the key to an
 * absolute path, asks the value cache and only then walks the storages from the front; the first
 * that has the key wins. A write goes to m_writable alone, then moves the cache generation on and
 * updates the caches. Storages are read and written without m_cacheMutex held, so a reader caches
 * its finding only if the generation it noted at the lookup is still current.
 */
#include <qnCore/qnSettings/settings.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/keepalivedeallocator.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnSettings/settingsvaluecache.h>

#include <atomic>
#include <mutex>

namespace Quenta {

namespace {

// Threads of a server may ask for the settings first at the same time: one instance only.
std::atomic<CSettings*> g_pInstance{nullptr};
std::mutex g_instanceMutex;
bool g_bInstanceDestroyed = false;

struct CInstanceDestroyer
{
    ~CInstanceDestroyer()
    {
        const std::lock_guard<std::mutex> lock(g_instanceMutex);
        delete g_pInstance.exchange(nullptr);
        g_bInstanceDestroyed = true;
    }
};

const wchar_t* const kUninitialized = L"Can't use uninitialized storage. Storage is NULL";
const wchar_t* const kInvalidKey = L"Invalid NULL or empty key name";
const wchar_t* const kNoWritable = L"There is no write-able store in settings object.";

[[noreturn]] void ThrowSettingsError(const wchar_t* message, const char* function, int line)
{
    Quenta::ThrowException(Quenta::exception(true) << Quenta::MakeErrorMessage(L"%ls", message),
                           function, "qnCore/qnSettings/settingsObject", line);
}

#define QN_SETTINGS_THROW(message) ThrowSettingsError(message, BOOST_CURRENT_FUNCTION, __LINE__)

} // namespace

// The object is its own provider: the inherited typed overloads come back to it through
// m_pSettings. The base constructor only stores the pointer.
CSettings::CSettings()
    : CSettingsProviderCommon(this),
      m_valueCache(new CSettingsValueCache()),
      m_inheritedCache(new CSettingsStorageMemory()),
      m_bRecordKeys(true)
{
}

CSettings::CSettings(ISettingsStorage* pStorage, bool bReadOnly) : CSettings()
{
    AddStorage(pStorage, false, bReadOnly, false);
}

CSettings::CSettings(ISettingsStorage* pStorage, bool bOwnStorage, bool bReadOnly) : CSettings()
{
    AddStorage(pStorage, bOwnStorage, bReadOnly, false);
}

CSettings::~CSettings()
{
    for (auto& entry : m_storages) {
        if (!entry.bReadOnly) {
            try {
                entry.storage->Flush();
            } catch (...) {
                // A destructor must not throw; Flush reports failures to callers that ask.
            }
        }
    }
    for (auto& provider : m_providers)
        delete provider.second;
}

CSettings* CSettings::Instance()
{
    // Acquire pairs with the release store below, so a thread that sees the pointer also sees the
    // constructed object.
    if (CSettings* instance = g_pInstance.load(std::memory_order_acquire))
        return instance;
    const std::lock_guard<std::mutex> lock(g_instanceMutex);
    CSettings* instance = g_pInstance.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new CSettings();
        g_pInstance.store(instance, std::memory_order_release);
        // The first creation registers the deletion at exit. A call after that deletion gets a new
        // object, not a dangling pointer, and registers nothing more.
        if (!g_bInstanceDestroyed)
            static CInstanceDestroyer destroyer;
    }
    return instance;
}

// Example: with A added first and then B, both at the front, a key that both have is read from B,
// and writes go to B unless it is read-only. An appended storage is asked last and leaves
// m_writable as it is.
void CSettings::AddStorage(ISettingsStorage* pStorage, bool bOwnStorage, bool bReadOnly,
                           bool bAppend)
{
    stStorageEntry entry;
    // A storage that is not owned must outlive its entry, since Flush and the destructor still
    // call it.
    if (bOwnStorage)
        entry.storage.reset(pStorage);
    else
        entry.storage.reset(pStorage, Quenta::KeepAliveDeallocator<ISettingsStorage>());
    entry.bReadOnly = bReadOnly;
    if (bAppend) {
        m_storages.push_back(entry);
    } else {
        m_storages.push_front(entry);
        if (!bReadOnly)
            m_writable = entry.storage;
    }
    ClearCaches();
    pStorage->ListKeys(m_knownKeys);
}

void CSettings::AddStorage(ISettingsStorage* pStorage, bool bReadOnly, bool bAppend)
{
    AddStorage(pStorage, false, bReadOnly, bAppend);
}

void CSettings::RemoveStorage(ISettingsStorage* pStorage)
{
    auto it = m_storages.begin();
    while (it != m_storages.end() && it->storage.get() != pStorage)
        ++it;
    if (it == m_storages.end())
        QN_SETTINGS_THROW(L"Unknown storage. Passed storage isn't registered in settings object");
    m_storages.erase(it);
    ClearCaches();
    // Writes must move on from the removed storage: the first entry from the front that is not
    // read-only takes over, an appended one included. With none left, writes throw until a
    // writable one is added at the front.
    if (m_writable.get() == pStorage) {
        m_writable.reset();
        for (auto& entry : m_storages) {
            if (!entry.bReadOnly) {
                m_writable = entry.storage;
                break;
            }
        }
    }
}

void CSettings::RemoveAllStorages()
{
    m_storages.clear();
}

void CSettings::Flush()
{
    for (auto& entry : m_storages) {
        if (!entry.bReadOnly)
            entry.storage->Flush();
    }
}

void CSettings::ClearAll()
{
    if (m_writable)
        m_writable->Clear();
    ClearCaches();
}

void CSettings::ClearCaches()
{
    std::unique_lock<std::mutex> lock(m_cacheMutex);
    // Makes a read that is now under way keep its result out of the caches, as it may predate the
    // change.
    ++m_nCacheGeneration;
    m_inheritedCache->Clear();
    m_valueCache->Clear();
}

ISettingsStorage* CSettings::GetCacheStorage()
{
    return m_valueCache.get();
}

ISettingsStorage::TString CSettings::ResolveKey(const TString& key) const
{
    // Examples: /a/b stays as it is; x becomes /x with no open group and /g/x inside the group /g.
    if (key.StartsWith(L"/"))
        return key;
    TString resolved = m_groups.empty() ? TString(L"/") : m_groups.back();
    if (!resolved.EndsWith(L"/"))
        resolved += L"/";
    resolved += key;
    return resolved;
}

void CSettings::RecordKey(const TString& key)
{
    if (!m_bRecordKeys)
        return;
    const std::lock_guard<std::mutex> lock(m_keysMutex);
    m_knownKeys.insert(key);
}

std::set<ISettingsStorage::TString> CSettings::GetKnownKeys()
{
    const std::lock_guard<std::mutex> lock(m_keysMutex);
    return m_knownKeys;
}

void CSettings::CheckReadable(const TString& key) const
{
    if (m_storages.empty())
        QN_SETTINGS_THROW(kUninitialized);
    if (key.IsNullOrEmpty())
        QN_SETTINGS_THROW(kInvalidKey);
}

void CSettings::CheckWritable(const TString& key) const
{
    if (!m_writable)
        QN_SETTINGS_THROW(kNoWritable);
    if (key.IsNullOrEmpty())
        QN_SETTINGS_THROW(kInvalidKey);
}

bool CSettings::HasValue(const TString& key)
{
    CheckReadable(key);
    const TString resolved = ResolveKey(key);
    RecordKey(resolved);
    TString cached;
    CSettingsValueCache::EState state;
    unsigned long generation;
    {
        std::unique_lock<std::mutex> lock(m_cacheMutex);
        state = m_valueCache->Lookup(resolved, cached);
        generation = m_nCacheGeneration;
    }
    // Present without a cached value is enough here; GetValue goes on to the storages in that
    // state.
    if (state != CSettingsValueCache::StateUnknown)
        return state != CSettingsValueCache::StateMissing;
    bool bFound = false;
    for (auto& entry : m_storages) {
        if (entry.storage->HasValue(resolved)) {
            bFound = true;
            break;
        }
    }
    std::unique_lock<std::mutex> lock(m_cacheMutex);
    // The caller still gets the answer, but a change since the lookup may have made it stale for
    // the cache.
    if (generation != m_nCacheGeneration)
        return bFound;
    if (bFound)
        m_valueCache->MarkPresent(resolved);
    else
        m_valueCache->MarkMissing(resolved);
    return bFound;
}

ISettingsStorage::TString CSettings::GetValue(const TString& key, const TString& defaultValue)
{
    CheckReadable(key);
    const TString resolved = ResolveKey(key);
    RecordKey(resolved);
    TString cached;
    CSettingsValueCache::EState state;
    unsigned long generation;
    {
        std::unique_lock<std::mutex> lock(m_cacheMutex);
        state = m_valueCache->Lookup(resolved, cached);
        generation = m_nCacheGeneration;
    }
    if (state == CSettingsValueCache::StateMissing)
        return defaultValue;
    if (state == CSettingsValueCache::StateValue)
        return cached;
    for (auto& entry : m_storages) {
        bool found = false;
        const TString value = entry.storage->GetValue(resolved, found);
        if (found) {
            std::unique_lock<std::mutex> lock(m_cacheMutex);
            if (generation == m_nCacheGeneration)
                m_valueCache->SetValue(resolved, value);
            return value;
        }
    }
    std::unique_lock<std::mutex> lock(m_cacheMutex);
    // Only the absence is cached, not the default, so each caller gets its own default.
    if (generation == m_nCacheGeneration)
        m_valueCache->MarkMissing(resolved);
    return defaultValue;
}

void CSettings::SetValue(const TString& key, const TString& value)
{
    CheckWritable(key);
    const TString resolved = ResolveKey(key);
    RecordKey(resolved);
    // The storage comes first: if it throws, the caches are left as they were.
    m_writable->SetValue(resolved, value);
    std::unique_lock<std::mutex> lock(m_cacheMutex);
    ++m_nCacheGeneration;
    m_valueCache->SetValue(resolved, value);
    // One key may be the inherited value of many paths below it, so the whole cache goes.
    m_inheritedCache->Clear();
}

ISettingsStorage::TString CSettings::UpdateValue(const TString& key,
                                                 const ISettingsStorage::TUpdate& update)
{
    CheckWritable(key);
    const TString resolved = ResolveKey(key);
    RecordKey(resolved);
    // Example: the writable storage lacks the key, a read-only one gives 5, and update adds 1. The
    // writable storage gets 6, and the next call starts from that 6.
    const TString value = m_writable->UpdateValue(
        resolved, [&](const TString& stored, bool found) {
            if (found)
                return update(stored, true);
            // The value the other storages give stands until the writable one has its own.
            for (auto& entry : m_storages) {
                if (entry.storage == m_writable)
                    continue;
                bool inOther = false;
                const TString other = entry.storage->GetValue(resolved, inOther);
                if (inOther)
                    return update(other, true);
            }
            return update(stored, false);
        });
    std::unique_lock<std::mutex> lock(m_cacheMutex);
    ++m_nCacheGeneration;
    m_valueCache->SetValue(resolved, value);
    m_inheritedCache->Clear();
    return value;
}

void CSettings::RemoveValue(const TString& key)
{
    CheckWritable(key);
    const TString resolved = ResolveKey(key);
    RecordKey(resolved);
    m_writable->RemoveValue(resolved);
    std::unique_lock<std::mutex> lock(m_cacheMutex);
    ++m_nCacheGeneration;
    // Dropped, not marked missing: another storage may still give the key a value.
    m_valueCache->RemoveValue(resolved);
    m_inheritedCache->Clear();
}

ISettingsStorage::TString CSettings::GetValueInherited(const TString& path, const TString& name,
                                                       int mode, const TString& defaultValue)
{
    TString p = ResolveKey(path);
    if (p.EndsWith(L"/"))
        p = p.Left(p.GetLength() - 1);
    TString composed = p;
    composed += L"/";
    // The mode is part of the cache key, since the two searches can end at different values.
    composed += mode == 1 ? L"#DER#" : L"#TOP#";
    composed += name;
    bool bCached = false;
    TString cached;
    unsigned long generation;
    {
        std::unique_lock<std::mutex> lock(m_cacheMutex);
        cached = m_inheritedCache->GetValue(composed, bCached);
        generation = m_nCacheGeneration;
    }
    if (bCached)
        return cached;

    bool found = false;
    TString value;
    TString cur = p;
    // Example: path /a/b and name x try /a/b/x, /a/x and /x in that order. Mode 1 stops at the
    // first hit; otherwise each hit replaces the one before, so the one nearest to the root stays.
    // The lock is not held here, because HasValue and GetValue take m_cacheMutex themselves and a
    // std::mutex can't be locked twice by one thread.
    for (;;) {
        TString k = cur;
        k += L"/";
        k += name;
        if (HasValue(k)) {
            found = true;
            value = GetValue(k, TString(static_cast<const wchar_t*>(nullptr)));
            if (mode == 1)
                break;
        }
        if (cur.IsNullOrEmpty())
            break;
        const int slash = cur.FindLast(L"/");
        if (slash < 0)
            break;
        cur = cur.Left(slash);
    }
    if (!found)
        value = defaultValue;
    std::unique_lock<std::mutex> lock(m_cacheMutex);
    if (generation == m_nCacheGeneration)
        m_inheritedCache->SetValue(composed, value);
    return value;
}

void CSettings::OpenGroup(TString path)
{
    if (path.IsNullOrEmpty())
        QN_SETTINGS_THROW(L"Invalid group path");
    // Stored resolved, so groups nest: a and then b give /a/b, while /c starts again from the
    // root.
    m_groups.push_back(ResolveKey(path));
}

void CSettings::CloseGroup()
{
    if (!m_groups.empty())
        m_groups.pop_back();
}

} // namespace Quenta
