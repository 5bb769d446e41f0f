/*
 * Keeps compiled stylesheets between loads and lends each copy to one user at a time. A caller
 * asks Acquire() with a key from MakeKey(); on null it compiles the text and offers the result to
 * Adopt(), and a leased stylesheet comes back through Release(). An entry holds the idle copies of
 * one key, the lease table those handed out, and a generation number marks leases from before a
 * Clear(). One mutex guards all of this state.
 */
#include <qnCore/qnXmlManipulator/xsltstylesheetcache.h>

#include <libxslt/xsltInternals.h>

namespace Quenta {

namespace {

// Distinct stylesheets kept, and compiled copies of one kept for transforms that overlap.
const std::size_t kMaximumEntries = 32;
// Idle copies are thus capped at 32 * 4 = 128; copies on lease come on top.
const std::size_t kMaximumIdlePerEntry = 4;

} // namespace

CXsltStylesheetCache& CXsltStylesheetCache::Instance()
{
    // Never destroyed: the XSLT set-up clears it before the library's own clean-up at exit.
    static CXsltStylesheetCache* cache = new CXsltStylesheetCache;
    return *cache;
}

std::string CXsltStylesheetCache::MakeKey(const char* data, std::size_t size,
                                          const std::string& name)
{
    std::string key;
    key.reserve(name.size() + 1 + size);
    key.append(name);
    // The NUL keeps name and text apart: "ab" with "c" and "a" with "bc" would otherwise share a
    // key.
    key.push_back('\0');
    if (data != nullptr)
        key.append(data, size);
    return key;
}

xsltStylesheetPtr CXsltStylesheetCache::Acquire(const std::string& key)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.idle.empty())
        return nullptr;
    xsltStylesheetPtr stylesheet = it->second.idle.back();
    it->second.idle.pop_back();
    // splice moves the list node without copying it, so the iterator kept in the entry stays
    // valid.
    m_recent.splice(m_recent.begin(), m_recent, it->second.recent);
    m_leases[stylesheet] = stLease{ key, m_generation };
    ++m_hits;
    return stylesheet;
}

bool CXsltStylesheetCache::Adopt(const std::string& key, xsltStylesheetPtr stylesheet)
{
    // Included and imported files are read at compile time; their text is not in the key.
    if (stylesheet == nullptr || stylesheet->imports != nullptr || stylesheet->docList != nullptr)
        return false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        m_recent.push_front(key);
        it = m_entries.emplace(key, stEntry()).first;
        it->second.recent = m_recent.begin();
        // The new key already stands at the front, so it is not the one evicted.
        EvictLocked();
    } else {
        m_recent.splice(m_recent.begin(), m_recent, it->second.recent);
    }
    m_leases[stylesheet] = stLease{ key, m_generation };
    return true;
}

void CXsltStylesheetCache::Release(xsltStylesheetPtr stylesheet)
{
    if (stylesheet == nullptr)
        return;
    bool bKept = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto lease = m_leases.find(stylesheet);
        if (lease != m_leases.end()) {
            // A lease from before a Clear(), or of a key evicted since, finds no entry and its
            // stylesheet is freed below. So is a fifth copy when four already wait.
            const auto entry = lease->second.generation == m_generation
                ? m_entries.find(lease->second.key)
                : m_entries.end();
            if (entry != m_entries.end() && entry->second.idle.size() < kMaximumIdlePerEntry) {
                entry->second.idle.push_back(stylesheet);
                bKept = true;
            }
            m_leases.erase(lease);
        }
    }
    // Done outside the lock, so that freeing holds up no other thread. A stylesheet that Adopt()
    // refused has no lease and is freed here as well.
    if (!bKept)
        xsltFreeStylesheet(stylesheet);
}

void CXsltStylesheetCache::Clear()
{
    std::vector<xsltStylesheetPtr> freed;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& item : m_entries)
            freed.insert(freed.end(), item.second.idle.begin(), item.second.idle.end());
        m_entries.clear();
        m_recent.clear();
        // Leases still out come back to a newer generation and are freed then.
        ++m_generation;
    }
    for (xsltStylesheetPtr stylesheet : freed)
        xsltFreeStylesheet(stylesheet);
}

void CXsltStylesheetCache::EvictLocked()
{
    // The oldest keys go first; a key whose copies are all leased goes once they come back.
    while (m_entries.size() > kMaximumEntries) {
        // A copy, since pop_back() destroys the string in the list.
        const std::string oldest = m_recent.back();
        m_recent.pop_back();
        const auto it = m_entries.find(oldest);
        if (it == m_entries.end())
            continue;
        // Copies of this key on lease are left alone; Release() frees them if the key has no entry
        // by then.
        for (xsltStylesheetPtr stylesheet : it->second.idle)
            xsltFreeStylesheet(stylesheet);
        m_entries.erase(it);
    }
}

std::size_t CXsltStylesheetCache::GetIdleCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t count = 0;
    for (const auto& item : m_entries)
        count += item.second.idle.size();
    return count;
}

std::uint64_t CXsltStylesheetCache::GetHitCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_hits;
}

} // namespace Quenta
