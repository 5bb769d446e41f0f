// Lets a serving HTTP protocol keep an exception from being written back to the peer.
#pragma once

#include <qnLibraries/qnRemoteService/protocol/httpheadermap.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

class CTransportMediaAccessorBase;

class IHttpExceptionFilter
{
public:
    virtual ~IHttpExceptionFilter() {}
    virtual bool HideException(CTransportMediaAccessorBase& accessor, const THttpHeaderMap& headers,
                               const String::CSmartString<char>& rest) = 0;
};

} // namespace RemoteService
} // namespace Quenta
