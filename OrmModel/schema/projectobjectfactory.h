#pragma once

namespace Quenta
{
namespace Orm
{
class IOrmObjectFactory;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

// The process-wide object factory of the project model: one row for each of its 34 entities,
// keyed by the type name of the entity tag, registered on the first call. Every call returns
// the same factory; it lives until the process ends and belongs to nobody who calls this.
Quenta::Orm::IOrmObjectFactory* RegisterProjectObjectFactory();

} // namespace OrmModel
