// A test service for plain calls, shared state, error answers, data blocks and parameter checks.
#pragma once

#include <qnLibraries/qnRemoteService/core/iremoteservice.h>

#include <QtCore/QMutex>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

class CEchoService : public IRemoteService
{
public:
    explicit CEchoService(IRemoteServiceSecurity* pSecurity);
    ~CEchoService() override;

    String::CSmartString<wchar_t> GetServiceName() override;
    void ProceedCommand(stRequestStruct& request, stResponseStruct& response) override;
    void GetServiceDefinition(stServiceDefinition& definition) override;

private:
    QMutex m_mutex;
    std::int32_t m_nCounter;
};

} // namespace RemoteService
} // namespace Quenta
