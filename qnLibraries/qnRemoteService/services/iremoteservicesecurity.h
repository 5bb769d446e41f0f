// Server side of a security scheme: runs before every command; the validating form throws when
// the request may not run.
#pragma once

namespace Quenta {
namespace RemoteService {

struct stRequestStruct;

class IRemoteServiceSecurity
{
public:
    // Before a Public command.
    virtual void OnRequest(stRequestStruct& request) = 0;
    // Before every other command; throws when the request is not allowed.
    virtual void OnRequestWithValidation(stRequestStruct& request) = 0;

protected:
    ~IRemoteServiceSecurity() = default;
};

} // namespace RemoteService
} // namespace Quenta
