/*
 * Builds the shared report text for handlers from the request and the exception; the response is
 * not used.
 */
#include <qnLibraries/qnRemoteService/utils/icustomexceptionhandler.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>

#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/diagnostic_information.hpp>

namespace Quenta {
namespace RemoteService {

String::CSmartString<wchar_t>
ICustomExceptionHandler::GetRequestExceptionText(const stRequestStruct& request,
                                                 const stResponseStruct&,
                                                 const boost::exception& e) const
{
    String::CSmartString<char> text("Request Exception\n");
    text.Append(request.ToString());
    text.Append("\n\nException\n");
    // The true asks boost for verbose diagnostics. Both parts are appended as narrow text and
    // converted to wide once, at the end.
    text.Append(boost::diagnostic_information(e, true).c_str());
    return String::ConvertToWideLenient(text);
}

} // namespace RemoteService
} // namespace Quenta
