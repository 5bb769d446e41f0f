#pragma once

#include <qnCore/qnDataStructures/smartObject/collectioncontainer.h>
#include <qnCore/qnDataStructures/smartObject/innercontainerstl.h>
#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

// The holders through which persistent objects are handed out, kept alive by the graph
// memory manager.
typedef Quenta::SmartObject3::CSingleContainer<IOrmObject,
                                               Quenta::SmartObject3::CMemoryManagerGraphImpl>
    COrmObjectSingleContainer;
typedef Quenta::SmartObject3::CCollectionContainer<
    IOrmObject, Quenta::SmartObject3::CInnerContainerStl, std::vector,
    Quenta::SmartObject3::CMemoryManagerGraphImpl>
    COrmObjectCollectionContainer;

} // namespace Orm
} // namespace Quenta
