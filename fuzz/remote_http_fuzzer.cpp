// The remote-service HTTP reading: a reply cut into header part and data, its header lines or
// form fields read into a response record; and the header-line escaping, which must give every
// value back.
#include "fuzzsupport.h"

#include <qnLibraries/qnRemoteService/protocol/protocolhttpbase.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>

using Quenta::RemoteService::CProtocolHttpBase;
using Quenta::RemoteService::THttpHeaderMap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const String::CSmartString<char> input = TolviFuzz::Bytes(data, size);

    const String::CSmartString<char> escaped = CProtocolHttpBase::EscapeHeaderValue(input);
    if (std::memchr(escaped.c_str(), '\r', std::size_t(escaped.GetLength())) ||
        std::memchr(escaped.c_str(), '\n', std::size_t(escaped.GetLength())))
        TolviFuzz::Fail("an escaped value holds a line break");
    const String::CSmartString<char> back =
        CProtocolHttpBase::UnescapeHeaderValue(escaped.c_str(), escaped.GetLength());
    if (back.GetLength() != input.GetLength() ||
        std::memcmp(back.c_str(), input.c_str(), std::size_t(input.GetLength())) != 0)
        TolviFuzz::Fail("escaping lost a value");

    try {
        CProtocolHttpBase base(nullptr);
        String::CSmartString<char> message = input;
        String::CSmartString<char> body("");
        CProtocolHttpBase::SplitHeadersAndBody(message, body);
        THttpHeaderMap http;
        http[String::CSmartString<char>("QN-Protocol-Type")] =
            String::CSmartString<char>(size % 2 ? "POST" : "");
        THttpHeaderMap bodyHeaders;
        CProtocolHttpBase::ReadBodyHeaders(http, message, bodyHeaders);
        Quenta::RemoteService::stResponseStruct response;
        base.ReadResponseHeaders(http, bodyHeaders, response);
        response.ToString();
        CProtocolHttpBase::SerializeHeaderLines(bodyHeaders);
    } catch (const Quenta::exception&) {
        // Oversized header blocks are refused.
    }
    return 0;
}
