// Hook of the serving side: told of failed connections and of failed requests.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace boost {
class exception;
}

namespace Quenta {
namespace RemoteService {

struct stRequestStruct;
struct stResponseStruct;

class ICustomExceptionHandler
{
public:
    virtual ~ICustomExceptionHandler() {}
    // An exception escaped the serving of a connection.
    virtual void onServerException(boost::exception& e) = 0;
    // The server could not answer a request.
    virtual void onExceptionOnRequest(stRequestStruct& request, stResponseStruct& response,
                                      boost::exception& e) const = 0;

    // "Request Exception\n<request>\n\nException\n<diagnostics>"; the password masked.
    String::CSmartString<wchar_t> GetRequestExceptionText(const stRequestStruct& request,
                                                          const stResponseStruct& response,
                                                          const boost::exception& e) const;
};

} // namespace RemoteService
} // namespace Quenta
