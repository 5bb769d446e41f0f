#pragma once

#include <qnCore/qnDataStructures/smartObject/innercontainerstl.h>
#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>

#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

// Creates the model's persistent objects by type name.
class IOrmObjectFactory
{
public:
    typedef Quenta::SmartObject3::CInnerContainerStl<IOrmObject, IOrmObject, std::vector,
                                                     Quenta::SmartObject3::CMemoryManagerGraphImpl>
        TObjectArray;

    IOrmObjectFactory() = default;
    IOrmObjectFactory(const IOrmObjectFactory&) = delete;
    IOrmObjectFactory& operator=(const IOrmObjectFactory&) = delete;
    virtual ~IOrmObjectFactory() = default;

    // A new object of the type, owned by the caller.
    virtual IOrmObject* CreateOrmObject(const char* typeName) const = 0;
    // A new empty array for objects of the type, owned by the caller.
    virtual TObjectArray* CreateOrmObjectArray(const char* typeName) const = 0;
};

} // namespace Orm
} // namespace Quenta
