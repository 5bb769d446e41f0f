// The typed handles through which model objects and their lists are passed, reported to the
// graph memory manager.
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
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

// One model object of class T, or none.
template <class T>
using TSingle =
    Quenta::SmartObject3::CSingleContainer<T, Quenta::SmartObject3::CMemoryManagerGraphImpl,
                                           Quenta::Orm::IOrmObject>;

// A list of model objects of class T; copies share the list.
template <class T>
using TCollection = Quenta::SmartObject3::CCollectionContainer<
    T, Quenta::SmartObject3::CInnerContainerStl, std::vector,
    Quenta::SmartObject3::CMemoryManagerGraphImpl, Quenta::Orm::IOrmObject>;

} // namespace OrmModel
