// Receiver of decoded requests on the serving side: answers one request by filling the answer.
#pragma once

namespace Quenta {
namespace RemoteService {

struct stRequestStruct;
struct stResponseStruct;

class IProtocolEventHandler
{
public:
    virtual ~IProtocolEventHandler() {}
    virtual void OnRequestReceived(stRequestStruct& request, stResponseStruct& response) = 0;
};

} // namespace RemoteService
} // namespace Quenta
