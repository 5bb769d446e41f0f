/*
 * Defines CFakeEntityManager's out-of-line members: Attach does nothing, CreateQueryBuilder passes
 * the manager itself.
 */
#include <tests/qnOrm/ormtestgraph.h>

#include <qnOrm/queryBuilder/querybuilder.h>

namespace OrmTestGraph
{

void CFakeEntityManager::Attach(Orm::IOrmObject*) {}

Orm::CQueryBuilder CFakeEntityManager::CreateQueryBuilder()
{
    return Orm::CQueryBuilder(*this);
}

} // namespace OrmTestGraph
