#pragma once

#include <qnOrm/queryBuilder/iquerybuildervariable.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

class IOrmEntityManager;

// A SELECT composed over the model map of an entity manager. A value over a shared
// implementation: copies compose the same query.
class CQueryBuilder : public IQueryBuilderVariable
{
public:
    struct CQueryBuilderImpl;

    explicit CQueryBuilder(IOrmEntityManager& manager);
    CQueryBuilder(const CQueryBuilder& other) = default;
    CQueryBuilder& operator=(const CQueryBuilder& other) = default;
    ~CQueryBuilder() override;

    IOrmEntityManager& GetEntityManager() const { return *m_pManager; }
    // Copies share one implementation.
    bool SharesImplementationWith(const CQueryBuilder& other) const
    {
        return m_pImpl == other.m_pImpl;
    }

private:
    IOrmEntityManager* m_pManager;
    std::shared_ptr<CQueryBuilderImpl> m_pImpl;
};

} // namespace Orm
} // namespace Quenta
