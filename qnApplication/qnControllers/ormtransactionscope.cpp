/*
 * Ties a transaction to a C++ scope: one flag, set by a successful commit, decides whether the
 * destructor still has anything to do.
 */
#include <qnApplication/qnControllers/ormtransactionscope.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/trace.h>

namespace Services
{

COrmTransactionScope::COrmTransactionScope(Quenta::Orm::IOrmEntityManager& entityManager,
                                           std::uint32_t mode)
    : m_bFinished(false), m_pEntityManager(&entityManager), m_mode(mode)
{
    // If this throws, the object was never completed and its destructor doesn't run, so no
    // rollback is tried.
    m_pEntityManager->BeginTransaction();
}

COrmTransactionScope::~COrmTransactionScope()
{
    if (m_bFinished)
        return;
    // A destructor may run while another exception unwinds: a failure here is only traced.
    try {
        if (m_mode == RollbackOnLeave)
            m_pEntityManager->RollbackTransaction();
        else if (m_mode == CommitOnLeave)
            m_pEntityManager->CommitTransaction();
    } catch (...) {
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "Leaving an ORM transaction scope failed\n");
    }
}

void COrmTransactionScope::Commit()
{
    if (!m_bFinished)
        m_pEntityManager->CommitTransaction();
    // Set only once the commit has returned: if that throws, the destructor still acts by the
    // mode. A second call does nothing.
    m_bFinished = true;
}

} // namespace Services
