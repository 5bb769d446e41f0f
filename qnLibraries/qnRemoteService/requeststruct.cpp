#include <qnLibraries/qnRemoteService/requeststruct.h>

namespace Quenta {
namespace RemoteService {

stRequestStruct::stRequestStruct()
    : strService(""), strCommand(""), nServiceVersion(kDefaultServiceVersion)
{
}

stRequestStruct::stRequestStruct(std::uint32_t serviceVersion)
    : strService(""), strCommand(""), nServiceVersion(serviceVersion)
{
}

stRequestStruct::stRequestStruct(const stRequestStruct& other)
    : stRemoteStructBase(other), strService(other.strService), strCommand(other.strCommand),
      nServiceVersion(other.nServiceVersion)
{
}

stRequestStruct& stRequestStruct::operator=(const stRequestStruct& other)
{
    CopyBase(other);
    strService = other.strService;
    strCommand = other.strCommand;
    nServiceVersion = other.nServiceVersion;
    return *this;
}

String::CSmartString<char> stRequestStruct::ToString() const
{
    String::CSmartString<char> text("\nService: ");
    text.Append(strService);
    text.Append("\nCommand: ");
    text.Append(strCommand);
    text.Append("\nSender: ");
    text.Append(strSender);
    text.Append("\n\nParams:\n");
    text.Append(params.ToString());
    text.Append("\nMetadata:\n");
    text.Append(metadata.ToString());
    return text;
}

} // namespace RemoteService
} // namespace Quenta
