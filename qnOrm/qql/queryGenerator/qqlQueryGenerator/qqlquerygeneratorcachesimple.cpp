/*
 * Keeps generated SQL in a map guarded by a shared mutex. A caller builds the key with MakeKey,
 * which takes no lock, then tries Lookup, and calls Store after a miss. The lock is not held
 * between those calls, so two threads may both miss and both store the same key.
 */
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygeneratorcachesimple.h>

#include <qnOrm/qql/commandobject.h>

#include <mutex>

namespace Quenta {
namespace Orm {
namespace Qql {

// The mutex sits behind a pointer because constness does not pass through unique_ptr: the const
// methods can lock it without a mutable member.
CQqlQueryGeneratorCacheSimple::CQqlQueryGeneratorCacheSimple() : m_pLock(new std::shared_mutex) {}

CQqlQueryGeneratorCacheSimple::~CQqlQueryGeneratorCacheSimple() = default;

String::CSmartString<wchar_t>
CQqlQueryGeneratorCacheSimple::MakeKey(const CommandObject& command) const
{
    String::CSmartString<wchar_t> key;
    command.ToXml(key, Quenta::Metadata::BaseObject::TO_STRING, 1, false);
    return key;
}

String::CSmartString<wchar_t>
CQqlQueryGeneratorCacheSimple::Lookup(String::CSmartString<wchar_t> key) const
{
    std::shared_lock<std::shared_mutex> lock(*m_pLock);
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return found->second;
}

void CQqlQueryGeneratorCacheSimple::Store(String::CSmartString<wchar_t> key,
                                          String::CSmartString<wchar_t> sql)
{
    std::unique_lock<std::shared_mutex> lock(*m_pLock);
    // Storing an existing key replaces its SQL, so GetCount does not grow.
    m_entries[key] = sql;
}

unsigned int CQqlQueryGeneratorCacheSimple::GetCount() const
{
    std::shared_lock<std::shared_mutex> lock(*m_pLock);
    return static_cast<unsigned int>(m_entries.size());
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
