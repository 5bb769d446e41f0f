// The answer of the HTTP helper: the raw header text and the body bytes.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

struct stHttpResponse
{
    stHttpResponse();

    // Every header line as received with its CR LF, status lines and closing empty lines
    // included (an interim "100 Continue" block first).
    String::CSmartString<char> headers;
    // The body bytes, NUL bytes included.
    String::CSmartString<char> body;
};

} // namespace Quenta
