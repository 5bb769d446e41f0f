// The receiving end of the remote-service library: services by name with their definitions,
// server transports by handle and one exception hook. A request is checked against its
// service's definition and security before the service runs it; every failure becomes the
// answer's error text.
#pragma once

#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/remotenameless.h>
#include <qnLibraries/qnRemoteService/servicedefinition.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <utility>

namespace Quenta {
namespace RemoteService {

class CRemoteServerTransportThread;
class ICustomExceptionHandler;
class IRemoteService;
class ITransportServerInterface;
struct stServiceCommandDefinition;

// Wide names in UTF-16 order, the null text first.
struct stRemoteWideNameLess
{
    bool operator()(const String::CSmartString<wchar_t>& a,
                    const String::CSmartString<wchar_t>& b) const;
};

class CRemoteServer : public IProtocolEventHandler
{
public:
    struct stServerTransportWithProtocol
    {
        boost::shared_ptr<ITransportServerInterface> transport;
        // Set while the transport is served by a thread of its own.
        CRemoteServerTransportThread* thread = nullptr;
    };

    // What a peer is told when a service fails; the detail stays in the local trace.
    static const char* const kInternalServerError;

    explicit CRemoteServer(ICustomExceptionHandler& exceptionHandler);
    ~CRemoteServer() override;

    void RegisterRemoteService(IRemoteService* service, bool bTakeOwnership);
    bool IsServiceRegistered(String::CSmartString<wchar_t> name) const;
    void UnregisterAllServices();

    long AddServerTransport(ITransportServerInterface* transport, bool bTakeOwnership);
    stServerTransportWithProtocol& GetServerTransportStructure(long handle);
    ITransportServerInterface* GetServerTransport(long handle);
    // Handle 0 stands for every transport.
    bool IsListening(long handle);
    void StartListening(long handle);
    void StopListening(long handle);
    void RemoveAllTransports();

    String::CSmartString<wchar_t> GenerateServiceDefinitionXml() const;

    bool ValidateCommand(stRequestStruct& request);
    void ValidateSecurity(stServiceDefinition& serviceDefinition,
                          stServiceCommandDefinition& commandDefinition,
                          stRequestStruct& request);
    void ProceedCommand(stRequestStruct& request, stResponseStruct& response);
    void OnRequestReceived(stRequestStruct& request, stResponseStruct& response) override;

private:
    typedef std::map<String::CSmartString<wchar_t>, std::pair<IRemoteService*, bool>,
                     stRemoteWideNameLess>
        TServices;
    typedef std::map<String::CSmartString<char>, stServiceDefinition, stRemoteNameLess>
        TDefinitions;
    typedef std::map<long, stServerTransportWithProtocol> TTransports;

    IRemoteService* FindService(const String::CSmartString<char>& name) const;

    TServices m_services;
    TDefinitions m_definitions;
    TTransports m_transports;
    ICustomExceptionHandler& m_exceptionHandler;
};

} // namespace RemoteService
} // namespace Quenta
