#include <tests/qnOrm/ormtestgraph.h>

namespace OrmTestGraph
{

void CFakeEntityManager::Attach(Orm::IOrmObject*) {}

} // namespace OrmTestGraph
