#pragma once

namespace Quenta {
namespace Metadata {

// Marks a node that stands for a query variable (its value is supplied at execution).
class IVariablableObject
{
public:
    virtual ~IVariablableObject() = default;
};

} // namespace Metadata
} // namespace Quenta
