// A service of the remote server: its name, its commands' definitions and the commands.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

class IRemoteServiceSecurity;
struct stRequestStruct;
struct stResponseStruct;
struct stServiceDefinition;

class IRemoteService
{
public:
    // The security is not owned; CNoSecurity where no test applies.
    explicit IRemoteService(IRemoteServiceSecurity* pSecurity) : m_pSecurity(pSecurity) {}
    virtual ~IRemoteService() {}

    virtual String::CSmartString<wchar_t> GetServiceName() = 0;
    virtual void ProceedCommand(stRequestStruct& request, stResponseStruct& response) = 0;
    virtual void GetServiceDefinition(stServiceDefinition& definition) = 0;

    IRemoteServiceSecurity* GetSecurity() const { return m_pSecurity; }

protected:
    IRemoteServiceSecurity* m_pSecurity;
};

} // namespace RemoteService
} // namespace Quenta
