#include <qnLibraries/qnRemoteService/remotestructbase.h>

namespace Quenta {
namespace RemoteService {

void stRemoteStructBase::CopyBase(const stRemoteStructBase& other)
{
    if (this == &other)
        return;
    params = other.params;
    metadata = other.metadata;
    strUnformatedData = other.strUnformatedData;
    strSender = other.strSender;
}

} // namespace RemoteService
} // namespace Quenta
