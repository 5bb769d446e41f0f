// The security that adds nothing to requests and checks nothing, so it lets only Public
// commands run: a Protected command needs a security that validates it.
#pragma once

#include <qnLibraries/qnRemoteService/services/iremoteproxysecurity.h>
#include <qnLibraries/qnRemoteService/services/iremoteservicesecurity.h>

namespace Quenta {
namespace RemoteService {

class CNoSecurity : public IRemoteProxySecurity, public IRemoteServiceSecurity
{
public:
    CNoSecurity() {}
    virtual ~CNoSecurity() {}

    // The one shared instance, living until the program ends.
    static CNoSecurity& Instance();

    void PrepareRequest(stRequestStruct& request) override;
    void OnRequest(stRequestStruct& request) override;
    // Refuses: nothing here can tell who is asking.
    void OnRequestWithValidation(stRequestStruct& request) override;
};

} // namespace RemoteService
} // namespace Quenta
