// A client transport: carries one remote call to a server and brings the answer back.
#pragma once

namespace Quenta {
namespace RemoteService {

struct stRequestStruct;
struct stResponseStruct;

class ITransportClientInterface
{
public:
    // A new transport of the same kind over the same protocol; the caller owns it.
    virtual ITransportClientInterface* Clone() = 0;
    // True when the exchange took place; a server error is in the response's strError.
    virtual bool SendRequest(stRequestStruct& request, stResponseStruct& response) = 0;
    virtual ~ITransportClientInterface() {}
};

} // namespace RemoteService
} // namespace Quenta
