// A job of the parallel executor that sends one prepared remote call: for calling a service from
// many threads at once. Each clone has a transport of its own.
#pragma once

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

#include <qnCore/qnParalelExecution/iparalelexecutionclient.h>

namespace Quenta {
namespace RemoteService {

class ITransportClientInterface;

class CTestRemoteServiceClient : public ParalelExecution::IParalelExecutionClient
{
public:
    CTestRemoteServiceClient();
    ~CTestRemoteServiceClient() override;
    CTestRemoteServiceClient(const CTestRemoteServiceClient&) = delete;
    CTestRemoteServiceClient& operator=(const CTestRemoteServiceClient&) = delete;

    // Clone before the job runs: the copy reads the request and answer unsynchronised.
    ParalelExecution::IParalelExecutionClient* Clone() override;
    // Without a transport nothing happens; transport errors pass on to the executor.
    void Execute() override;

    // Takes ownership.
    void SetTransport(ITransportClientInterface* pTransport);
    ITransportClientInterface* GetTransport() const { return m_pTransport; }

    stRequestStruct request;
    stResponseStruct response;

private:
    ITransportClientInterface* m_pTransport;
};

} // namespace RemoteService
} // namespace Quenta
