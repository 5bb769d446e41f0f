#pragma once

namespace Quenta {
namespace SmartObject3 {

// Base of every object that a memory manager can hold.
class ISmartObject
{
public:
    virtual ~ISmartObject() = default;
};

} // namespace SmartObject3
} // namespace Quenta
