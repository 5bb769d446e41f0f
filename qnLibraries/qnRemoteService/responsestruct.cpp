#include <qnLibraries/qnRemoteService/responsestruct.h>

namespace Quenta {
namespace RemoteService {

stResponseStruct::stResponseStruct() : strError("") {}

stResponseStruct::stResponseStruct(const stResponseStruct& other)
    : stRemoteStructBase(other), result(other.result), strError(other.strError)
{
}

stResponseStruct& stResponseStruct::operator=(const stResponseStruct& other)
{
    CopyBase(other);
    result = other.result;
    strError = other.strError;
    return *this;
}

String::CSmartString<char> stResponseStruct::ToString() const
{
    String::CSmartString<char> text("\nResult: ");
    if (!result.IsUnset())
        text.Append(result.GetNarrowLenient());
    text.Append("\nError: ");
    text.Append(strError);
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
