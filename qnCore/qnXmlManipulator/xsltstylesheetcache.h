// Compiled stylesheets kept for the next load of the same text, so that a script applying one
// stylesheet to many documents compiles it once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct _xsltStylesheet;

namespace Quenta {

class CXsltStylesheetCache
{
public:
    static CXsltStylesheetCache& Instance();

    // The key of a stylesheet: its name and every byte of its text, so a changed file is a new
    // stylesheet whatever its time stamp says.
    static std::string MakeKey(const char* data, std::size_t size, const std::string& name);

    // An idle compiled stylesheet of the key, now leased to the caller alone, or null.
    struct _xsltStylesheet* Acquire(const std::string& key);
    // Leases a stylesheet just compiled from the key's text; false when it cannot be kept (it
    // pulls in other files through xsl:include or xsl:import, whose text the key does not hold).
    bool Adopt(const std::string& key, struct _xsltStylesheet* stylesheet);
    // Ends a lease: the stylesheet waits for the next Acquire, or is freed when the cache has no
    // room or was cleared meanwhile.
    void Release(struct _xsltStylesheet* stylesheet);
    // Frees every idle stylesheet; leased ones are freed on their release.
    void Clear();

    // How many compiled stylesheets wait, and how many were handed out again.
    std::size_t GetIdleCount() const;
    std::uint64_t GetHitCount() const;

    CXsltStylesheetCache(const CXsltStylesheetCache&) = delete;
    CXsltStylesheetCache& operator=(const CXsltStylesheetCache&) = delete;

private:
    CXsltStylesheetCache() = default;
    ~CXsltStylesheetCache() = default;

    struct stEntry
    {
        std::vector<struct _xsltStylesheet*> idle;
        std::list<std::string>::iterator recent;
    };
    struct stLease
    {
        std::string key;
        std::uint64_t generation;
    };

    void EvictLocked();

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, stEntry> m_entries;
    // Most recently used key first.
    std::list<std::string> m_recent;
    std::unordered_map<const void*, stLease> m_leases;
    std::uint64_t m_generation = 0;
    std::uint64_t m_hits = 0;
};

} // namespace Quenta
