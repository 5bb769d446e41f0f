#pragma once

namespace Quenta {
namespace SmartObject3 {

class ISmartObject;
class ISmartObjectHolder;

// The protocol between holders and a memory manager: every reference taken and dropped.
class IMemoryManager
{
public:
    virtual int AddReference(ISmartObject* pObject, ISmartObjectHolder* pHolder,
                             ISmartObject* pOwner) = 0;
    virtual int ReleaseReference(ISmartObject* pObject, ISmartObjectHolder* pHolder,
                                 ISmartObject* pOwner, bool bDelete, bool bDeferred) = 0;

protected:
    ~IMemoryManager() = default;
};

} // namespace SmartObject3
} // namespace Quenta
