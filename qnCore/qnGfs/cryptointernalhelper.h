// Base64 helpers of the crypto toolbox that the packed file store relies on.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CCryptoInternalHelper
{
public:
    // The bytes that standard Base64 text (RFC 4648 alphabet) encodes; line breaks and blanks are
    // skipped, any other character outside the alphabet is refused.
    static String::CSmartString<char> DecodeBase64String(String::CSmartString<char> text);
    // Standard Base64 text of the bytes, on one line.
    static String::CSmartString<char> EncodeBase64String(String::CSmartString<char> data);
};

} // namespace Quenta
