#pragma once

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{
class CModelMap;
} // namespace ModelMap
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

// The process-wide model map of the project model: its 4 modules and 34 entities with their
// columns, associations and unique keys, registered on the first call from the definitions table
// (OrmModel/schema/projectModel.toml). Every call returns the same, complete map; it lives until
// the process ends and is never changed after the build.
const Quenta::Orm::ModelMap::CModelMap& BuildProjectModelMap();

} // namespace OrmModel
