#pragma once

#include <qnOrm/utility/modelentityprioritylevel.h>
#include <qnOrm/utility/modelobjectstaticmap.h>

namespace Quenta
{
namespace Orm
{

class IOrmObjectFactory;
class IOrmObjectRepositoryMap;

namespace ModelMap
{
class CModelMap;
} // namespace ModelMap

// What the ORM knows of the application's model, built once at start-up: the model map, the
// object factory, the repositories, and the static type map and priority levels derived from
// the model map. Read-only once built.
struct stOrmModelBundle {
    // Throws as the static map and the priority levels do for a model they cannot order.
    stOrmModelBundle(ModelMap::CModelMap* pMap, IOrmObjectFactory* pFactory,
                     IOrmObjectRepositoryMap* pRepositories)
        : pModelMap(pMap), pObjectFactory(pFactory), pRepositoryMap(pRepositories), staticMap(pMap),
          priorityLevels(pMap)
    {
    }
    stOrmModelBundle(const stOrmModelBundle&) = delete;
    stOrmModelBundle& operator=(const stOrmModelBundle&) = delete;

    ModelMap::CModelMap* pModelMap;
    IOrmObjectFactory* pObjectFactory;
    IOrmObjectRepositoryMap* pRepositoryMap;
    ModelMap::CModelObjectStaticMap staticMap;
    ModelMap::CModelEntityPriorityLevel priorityLevels;
};

} // namespace Orm
} // namespace Quenta
