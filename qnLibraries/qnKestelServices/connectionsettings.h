// Where and as whom a REST client of the release or mail service connects (UTF-8 texts).
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Kestel {

struct stConnectionSettings
{
    // Sent as "X-VELDA-ACCOUNT".
    String::CSmartString<char> account;
    // The key of the request signature; never sent, traced or shown.
    String::CSmartString<char> signingKey;
    // Scheme, host and optional port, without a trailing "/".
    String::CSmartString<char> host;
};

} // namespace Kestel
