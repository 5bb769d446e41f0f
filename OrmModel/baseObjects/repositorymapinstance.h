#pragma once

namespace Quenta
{
namespace Orm
{
class CRepositoryMap;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

// The process-wide repository map of the project model: one repository for each of its 34
// entities, registered on the first call in the model map's order. Every call returns the same
// map; it owns the repositories and lives until the process ends.
Quenta::Orm::CRepositoryMap* GetRepositoryMapInstance();

} // namespace OrmModel
