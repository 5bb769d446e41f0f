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

// The untyped holders through which persistent objects are handed out, kept alive by the graph
// memory manager. A typed holder over a model class converts to and from them: a typed list is
// its untyped list, so both views share the elements.
typedef Quenta::SmartObject3::CSingleContainer<IOrmObject,
                                               Quenta::SmartObject3::CMemoryManagerGraphImpl,
                                               IOrmObject>
    COrmObjectSingleContainer;
typedef Quenta::SmartObject3::CCollectionContainer<
    IOrmObject, Quenta::SmartObject3::CInnerContainerStl, std::vector,
    Quenta::SmartObject3::CMemoryManagerGraphImpl, IOrmObject>
    COrmObjectCollectionContainer;
// The untyped list behind an untyped collection handle.
typedef Quenta::SmartObject3::CInnerContainerStl<IOrmObject, IOrmObject, std::vector,
                                                 Quenta::SmartObject3::CMemoryManagerGraphImpl>
    COrmObjectInnerContainer;

} // namespace Orm
} // namespace Quenta
