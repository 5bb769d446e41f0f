// Base of the stateless service objects that callers make on the stack for one call.
#pragma once

namespace Quenta {
namespace Services {

class CService
{
public:
    CService() = default;
    virtual ~CService() = default;
};

} // namespace Services
} // namespace Quenta
