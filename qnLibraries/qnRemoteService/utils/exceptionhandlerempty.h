// The default hook: logs a failed request to the main log and does nothing else.
#pragma once

#include <qnLibraries/qnRemoteService/utils/icustomexceptionhandler.h>

namespace Quenta {
namespace RemoteService {

class CExceptionHandlerEmpty : public ICustomExceptionHandler
{
public:
    void onServerException(boost::exception& e) override;
    void onExceptionOnRequest(stRequestStruct& request, stResponseStruct& response,
                              boost::exception& e) const override;
};

} // namespace RemoteService
} // namespace Quenta
