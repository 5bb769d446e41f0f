// The sending side of a crash report: protocol, transport, the two proxies and the package,
// built in this order and torn down the other way.
#pragma once

#include <qnServerServices/crashReport/crashreportpackage.h>
#include <qnServerServices/crashReport/crashreportremoteserviceproxy.h>
#include <qnServerServices/fileStorage/filestorageremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/protocol/protocolhttppost.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpclient.h>

namespace Services
{

struct stCrashReportUploader
{
    // The address is a URL; its own port (or its scheme's) is used.
    explicit stCrashReportUploader(const String::CSmartString<wchar_t>& serverAddress);

    Quenta::CCrashReportPackage* GetCrashReportPackage() { return &package; }

    Quenta::RemoteService::CProtocolHttpPost protocol;
    Quenta::RemoteService::CTransportQtHttpClient transport;
    Quenta::ServerServices::CCrashReportRemoteServiceProxy crashReportProxy;
    Quenta::ServerServices::CFileStorageRemoteServiceProxy fileStorageProxy;
    Quenta::CCrashReportPackage package;
};

} // namespace Services
