#include <qnLibraries/qnRemoteService/core/remoteserver.h>

#include <qnLibraries/qnRemoteService/core/iremoteservice.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/services/iremoteservicesecurity.h>
#include <qnLibraries/qnRemoteService/transport/itransportserverinterface.h>
#include <qnLibraries/qnRemoteService/utils/icustomexceptionhandler.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/keepalivedeallocator.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/diagnostic_information.hpp>

#include <cstdint>
#include <exception>

namespace Quenta {
namespace RemoteService {

const char* const CRemoteServer::kInternalServerError = "Internal server error";

namespace {

typedef String::CSmartString<char> TNarrow;

// Marks the failures whose message may go to the peer: those of the request checks.
const char kPeerVisible[] = "remote-peer-visible";

[[noreturn]] void ThrowRequestError(const TNarrow& message)
{
    Quenta::exception e(false);
    e << Quenta::errinfo_message(String::ConvertToWideLenient(message));
    e.SetParameter(kPeerVisible, "true");
    QN_THROW(e);
}

// The position of a character in UTF-16 order: supplementary planes before U+E000..U+FFFF.
std::uint32_t Utf16Rank(wchar_t ch)
{
    const std::uint32_t c = static_cast<std::uint32_t>(ch);
    if (c < 0xD800u)
        return c;
    if (c >= 0x10000u)
        return 0xD800u + (c - 0x10000u);
    return c + 0x100000u;
}

} // namespace

bool stRemoteWideNameLess::operator()(const String::CSmartString<wchar_t>& a,
                                      const String::CSmartString<wchar_t>& b) const
{
    const bool bNullA = a.IsNull();
    const bool bNullB = b.IsNull();
    if (bNullA || bNullB)
        return bNullA && !bNullB;
    const int na = a.GetLength();
    const int nb = b.GetLength();
    for (int i = 0; i < na && i < nb; ++i) {
        const std::uint32_t ra = Utf16Rank(a.c_str()[i]);
        const std::uint32_t rb = Utf16Rank(b.c_str()[i]);
        if (ra != rb)
            return ra < rb;
    }
    return na < nb;
}

CRemoteServer::CRemoteServer(ICustomExceptionHandler& exceptionHandler)
    : m_exceptionHandler(exceptionHandler)
{
}

CRemoteServer::~CRemoteServer()
{
    try {
        StopListening(0);
    } catch (const boost::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "#ERROR stopping the remote server: %s\n",
                  boost::diagnostic_information(e).c_str());
    }
    UnregisterAllServices();
    m_transports.clear();
}

void CRemoteServer::RegisterRemoteService(IRemoteService* service, bool bTakeOwnership)
{
    const String::CSmartString<wchar_t> name = service->GetServiceName();
    if (m_services.count(name)) {
        if (bTakeOwnership)
            delete service;
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Remote server already contains service with name [%ts]", name.c_str()));
    }
    m_services[name] = std::make_pair(service, bTakeOwnership);
    service->GetServiceDefinition(m_definitions[String::ConvertToNarrowLenient(name)]);
}

bool CRemoteServer::IsServiceRegistered(String::CSmartString<wchar_t> name) const
{
    return m_services.count(name) != 0;
}

void CRemoteServer::UnregisterAllServices()
{
    for (TServices::value_type& entry : m_services) {
        if (entry.second.second)
            delete entry.second.first;
    }
    m_services.clear();
    m_definitions.clear();
}

long CRemoteServer::AddServerTransport(ITransportServerInterface* transport, bool bTakeOwnership)
{
    const long handle = static_cast<long>(m_transports.size()) + 1;
    stServerTransportWithProtocol& entry = m_transports[handle];
    if (bTakeOwnership)
        entry.transport.reset(transport);
    else
        entry.transport.reset(transport, KeepAliveDeallocator<ITransportServerInterface>());
    transport->SetServerHandle(this);
    return handle;
}

CRemoteServer::stServerTransportWithProtocol& CRemoteServer::GetServerTransportStructure(long handle)
{
    const TTransports::iterator it = m_transports.find(handle);
    if (it == m_transports.end()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Transport interface with handle [%d] not exists", int(handle)));
    }
    return it->second;
}

ITransportServerInterface* CRemoteServer::GetServerTransport(long handle)
{
    return GetServerTransportStructure(handle).transport.get();
}

bool CRemoteServer::IsListening(long handle)
{
    if (handle != 0)
        return GetServerTransport(handle)->IsListening();
    for (TTransports::value_type& entry : m_transports) {
        if (!entry.second.transport->IsListening())
            return false;
    }
    return true;
}

void CRemoteServer::StartListening(long handle)
{
    if (handle != 0) {
        GetServerTransport(handle)->StartListening(false);
        return;
    }
    for (TTransports::value_type& entry : m_transports)
        entry.second.transport->StartListening(false);
}

void CRemoteServer::StopListening(long handle)
{
    if (handle != 0) {
        stServerTransportWithProtocol& entry = GetServerTransportStructure(handle);
        entry.transport->StopListening();
        entry.thread = nullptr;
        return;
    }
    for (TTransports::value_type& entry : m_transports) {
        entry.second.transport->StopListening();
        entry.second.thread = nullptr;
    }
}

void CRemoteServer::RemoveAllTransports()
{
    StopListening(0);
    m_transports.clear();
}

String::CSmartString<wchar_t> CRemoteServer::GenerateServiceDefinitionXml() const
{
    TNarrow text("<remote-service>\n");
    for (const TDefinitions::value_type& service : m_definitions) {
        text.Append(String::FormatString(" <service name='%s'>\n", service.first.c_str()));
        for (const stServiceDefinition::TCommands::value_type& command :
             service.second.commands) {
            text.Append(String::FormatString("  <command name='%s'>\n", command.first.c_str()));
            for (const stServiceCommandDefinition::TParams::value_type& param :
                 command.second.params) {
                text.Append(String::FormatString("   <param name='%s' required='%s'/>\n",
                                                 param.first.c_str(),
                                                 param.second.bRequired ? "true" : "false"));
            }
            text.Append("  </command>\n");
        }
        text.Append(" </service>\n");
    }
    text.Append("</remote-service>\n");
    return String::ConvertToWideLenient(text);
}

IRemoteService* CRemoteServer::FindService(const String::CSmartString<char>& name) const
{
    const TServices::const_iterator it = m_services.find(String::ConvertToWideLenient(name));
    return it == m_services.end() ? nullptr : it->second.first;
}

bool CRemoteServer::ValidateCommand(stRequestStruct& request)
{
    const TDefinitions::iterator service = m_definitions.find(request.strService);
    if (service == m_definitions.end()) {
        ThrowRequestError(String::FormatString("Can't find service [%s] in service definition map",
                                               request.strService.c_str()));
    }
    const stServiceDefinition::TCommands::iterator command =
        service->second.commands.find(request.strCommand);
    if (command == service->second.commands.end()) {
        ThrowRequestError(String::FormatString(
            "Service [%s] doesn't contain command with name [%s]", request.strService.c_str(),
            request.strCommand.c_str()));
    }
    // Before the parameter check: a security may take its own parameters out of the request.
    ValidateSecurity(service->second, command->second, request);

    const stServiceCommandDefinition::TParams& definitions = command->second.params;
    stRemoteNameLess less;
    stServiceCommandDefinition::TParams::const_iterator definition = definitions.begin();
    stParams::const_iterator param = request.params.begin();
    while (definition != definitions.end() || param != request.params.end()) {
        const bool bDefinitionFirst =
            param == request.params.end() ||
            (definition != definitions.end() && less(definition->first, param->first));
        const bool bParamFirst = definition == definitions.end() ||
                                 (param != request.params.end() &&
                                  less(param->first, definition->first));
        if (bDefinitionFirst) {
            if (definition->second.bRequired) {
                ThrowRequestError(String::FormatString(
                    "Missing parameter [%s] in service [%s] and command [%s]",
                    definition->first.c_str(), request.strService.c_str(),
                    request.strCommand.c_str()));
            }
            ++definition;
        } else if (bParamFirst) {
            ThrowRequestError(String::FormatString(
                "Unknown parameter [%s] in service [%s] and command [%s]", param->first.c_str(),
                request.strService.c_str(), request.strCommand.c_str()));
        } else {
            ++definition;
            ++param;
        }
    }

    const bool bHasData = !request.strUnformatedData.IsNullOrEmpty();
    if (bHasData != command->second.bRequestData) {
        ThrowRequestError(String::FormatString(
            "%s request (strUnformatedData) data in service [%s] and command [%s]",
            bHasData ? "Excess" : "Missing", request.strService.c_str(),
            request.strCommand.c_str()));
    }
    return true;
}

void CRemoteServer::ValidateSecurity(stServiceDefinition& serviceDefinition,
                                     stServiceCommandDefinition& commandDefinition,
                                     stRequestStruct& request)
{
    IRemoteService* service = FindService(request.strService);
    if (!service) {
        ThrowRequestError(String::FormatString("Unknown service with name [%s]",
                                               request.strService.c_str()));
    }
    TenmServiceSecurity setting = commandDefinition.enmSecurity;
    if (setting == NotSet)
        setting = serviceDefinition.enmSecurity;
    if (setting == NotSet) {
        ThrowRequestError(String::FormatString(
            "Missing security settings for service [%s] and command [%s]",
            request.strService.c_str(), request.strCommand.c_str()));
    }
    IRemoteServiceSecurity* security = service->GetSecurity();
    try {
        if (setting == Public) {
            if (security)
                security->OnRequest(request);
        } else if (security) {
            // Anything but Public is protected.
            security->OnRequestWithValidation(request);
        } else {
            ThrowRequestError(String::FormatString(
                "Access denied: command [%s] of service [%s] is protected",
                request.strCommand.c_str(), request.strService.c_str()));
        }
    } catch (Quenta::exception& e) {
        // A refusal of the security is an answer to the peer, not an internal fault.
        e.SetParameter(kPeerVisible, "true");
        throw;
    }
}

void CRemoteServer::ProceedCommand(stRequestStruct& request, stResponseStruct& response)
{
    ValidateCommand(request);
    IRemoteService* service = FindService(request.strService);
    if (!service) {
        ThrowRequestError(String::FormatString("Unknown service with name [%s]",
                                               request.strService.c_str()));
    }
    service->ProceedCommand(request, response);
}

void CRemoteServer::OnRequestReceived(stRequestStruct& request, stResponseStruct& response)
{
    try {
        ProceedCommand(request, response);
    } catch (boost::exception& e) {
        // The peer learns what was wrong with its request, never our internals.
        const Quenta::exception* pOwn = dynamic_cast<const Quenta::exception*>(&e);
        TNarrow error(kInternalServerError);
        if (pOwn && pOwn->GetParameter(kPeerVisible) == "true" &&
            !pOwn->GetErrorMessage().IsNullOrEmpty())
            error = String::ConvertToNarrowLenient(pOwn->GetErrorMessage());
        response.strError = error;
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "###Remote server EXCEPTION:\n%s\n\n",
                  boost::diagnostic_information(e, true).c_str());
        m_exceptionHandler.onExceptionOnRequest(request, response, e);
    } catch (const std::exception& e) {
        response.strError = kInternalServerError;
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "###Remote server EXCEPTION:\n%s\n\n", e.what());
        Quenta::exception wrapped(false);
        wrapped << Quenta::errinfo_message(String::ConvertToWideLenient(e.what()));
        m_exceptionHandler.onExceptionOnRequest(request, response, wrapped);
    }
}

} // namespace RemoteService
} // namespace Quenta
