// Client side of a security scheme: prepares every request before it is sent.
#pragma once

namespace Quenta {
namespace RemoteService {

struct stRequestStruct;

class IRemoteProxySecurity
{
public:
    virtual void PrepareRequest(stRequestStruct& request) = 0;

protected:
    ~IRemoteProxySecurity() = default;
};

} // namespace RemoteService
} // namespace Quenta
