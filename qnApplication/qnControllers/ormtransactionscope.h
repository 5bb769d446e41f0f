// Brackets a transaction of the entity manager: begun on construction, committed explicitly or
// finished by the mode when the scope is left.
#pragma once

#include <cstdint>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Services
{

class COrmTransactionScope
{
public:
    enum TenmScopeMode : std::uint32_t {
        RollbackOnLeave = 0,
        CommitOnLeave = 1
        // Any other value leaves the transaction as it is.
    };

    COrmTransactionScope(Quenta::Orm::IOrmEntityManager& entityManager, std::uint32_t mode);
    // Not committed yet: mode 0 rolls back, mode 1 commits. Never throws.
    ~COrmTransactionScope();
    COrmTransactionScope(const COrmTransactionScope&) = delete;
    COrmTransactionScope& operator=(const COrmTransactionScope&) = delete;

    void Commit();

private:
    bool m_bFinished;
    Quenta::Orm::IOrmEntityManager* m_pEntityManager;
    std::uint32_t m_mode;
};

} // namespace Services
