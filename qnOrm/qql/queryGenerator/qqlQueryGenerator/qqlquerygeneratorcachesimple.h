#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygeneratorcache.h>

#include <map>
#include <memory>
#include <shared_mutex>

namespace Quenta {
namespace Orm {
namespace Qql {

// An unbounded map from the QQL text form (variables as marks) to the generated SQL; lookups share
// the lock, stores take it alone.
class CQqlQueryGeneratorCacheSimple : public IQqlQueryGeneratorCache
{
public:
    CQqlQueryGeneratorCacheSimple();
    virtual ~CQqlQueryGeneratorCacheSimple();
    CQqlQueryGeneratorCacheSimple(const CQqlQueryGeneratorCacheSimple&) = delete;
    CQqlQueryGeneratorCacheSimple& operator=(const CQqlQueryGeneratorCacheSimple&) = delete;

    String::CSmartString<wchar_t> MakeKey(const CommandObject& command) const override;
    String::CSmartString<wchar_t> Lookup(String::CSmartString<wchar_t> key) const override;
    void Store(String::CSmartString<wchar_t> key, String::CSmartString<wchar_t> sql) override;

    unsigned int GetCount() const;

private:
    std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> m_entries;
    std::unique_ptr<std::shared_mutex> m_pLock;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
