// The general functions of the crypto toolbox: Base64, SHA-256, HMAC-SHA256 and random bytes.
// Narrow strings carry arbitrary bytes with their length, NUL bytes included.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <string>

namespace Quenta {

class CCryptoInternalHelper
{
public:
    // Text encodings of digests and keys.
    enum TenmEncoding : int
    {
        EncodingBase64 = 0,
        EncodingBase32 = 1,
        EncodingHex = 2
    };

    // The number of bytes that standard Base64 text decodes to, written into a new buffer
    // (given back with String::FreeStringBuffer) with a NUL after them. The empty text gives 0
    // and leaves the pointer alone. Blanks and line breaks are skipped, any other character
    // outside the alphabet is refused.
    static int DecodeBase64ToBuffer(String::CSmartString<char> text, unsigned char** ppBuffer);
    // The bytes that standard Base64 text (RFC 4648 alphabet) encodes, by the rules above; the
    // empty text gives the empty text.
    static String::CSmartString<char> DecodeBase64String(String::CSmartString<char> text);
    // Standard Base64 text of the bytes, on one line.
    static String::CSmartString<char> EncodeBase64String(String::CSmartString<char> data);

    // SHA-256 of the bytes in the given encoding; an unknown encoding gives the empty text.
    static String::CSmartString<char> CalculateSha256(const void* pData, int nLength, int encoding);
    static String::CSmartString<char> CalculateSha256String(String::CSmartString<char> text,
                                                            int encoding);
    // The bytes in one of the encodings above; an unknown encoding gives the empty text.
    static String::CSmartString<char> EncodeBytes(const void* pData, int nLength, int encoding);

    // HMAC-SHA256 of the message under the key, as Base64.
    static String::CSmartString<char> CalculateHmacSha256(const void* pMessage, int nMessageLength,
                                                          const void* pKey, int nKeyLength);
    // The same MAC in one of the encodings above.
    static String::CSmartString<char> CalculateHmacSha256Text(const void* pMessage,
                                                              int nMessageLength, const void* pKey,
                                                              int nKeyLength, int encoding);
    static String::CSmartString<char> SignWithHmacSha256(const void* pMessage, int nMessageLength,
                                                         String::CSmartString<char> keyBase64);

    // nBytes random bytes; their Base64 text when the flag is exactly 1.
    static String::CSmartString<char> GenerateRandomString(int nBytes, int flag);
    // nBytes random bytes; their Base64 text when the flag is not 0.
    static String::CSmartString<char> GenerateRandomData(int nBytes, int flag);
    static bool GenerateRandomDataToString(String::CSmartString<char>& out, int nBytes, int flag);
    static String::CSmartString<char> GenerateRandomBlock(int flag);
    // Bytes of "x" in place of random ones, for reproducible runs.
    static String::CSmartString<char> GenerateFixedBlock(int flag);
    static String::CSmartString<char> GenerateFixedData(int nBytes, int flag);

    static String::CSmartString<char> FromStdString(const std::string& text);
};

} // namespace Quenta
