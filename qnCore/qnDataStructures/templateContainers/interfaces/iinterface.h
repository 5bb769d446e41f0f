#pragma once

namespace Quenta {
namespace Containers {

// Common root of the container interfaces.
class IInterface
{
public:
    virtual ~IInterface() = default;

    template <class I>
    I* GetInterface()
    {
        return dynamic_cast<I*>(this);
    }
};

} // namespace Containers
} // namespace Quenta
