// RSA key pairs as DER texts, and RSA-PSS signatures with SHA-256 over bytes and files.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace CryptoPP {
class InvertibleRSAFunction;
class RSAFunction;
} // namespace CryptoPP

namespace Quenta {

class CCryptoInternalRsaHelper
{
public:
    // A validated pair (level 3) with the library's default public exponent; throws
    // "RSA key generation failed".
    static bool GenerateRSAKeys(CryptoPP::InvertibleRSAFunction& privateKey,
                                CryptoPP::RSAFunction& publicKey, unsigned int nModulusBits);
    // The private key as PKCS #8 DER, the public key as X.509 DER; Base64 when bBase64.
    static bool GenerateKeysToStrings(String::CSmartString<char>& privateKey,
                                      String::CSmartString<char>& publicKey, bool bBase64,
                                      unsigned int nModulusBits = 1024);

    // RSA-PSS (SHA-256, MGF1) signature of the bytes under a PKCS #8 DER private key.
    static String::CSmartString<char> SignPssSha256(const void* pData, int nLength,
                                                    String::CSmartString<char> privateKeyDer);
    // Whether the signature verifies over the bytes (or the file's bytes) under the X.509 DER
    // public key. A key that does not load or is shorter than nMinimumBits fails with a reason
    // in pError; so does a bad signature.
    static bool VerifyPssSha256(const void* pData, int nLength,
                                String::CSmartString<char> signature,
                                String::CSmartString<char> publicKeyDer, unsigned int nMinimumBits,
                                String::CSmartString<char>* pError);
    static bool VerifyPssSha256File(const char* utf8Path, String::CSmartString<char> signature,
                                    String::CSmartString<char> publicKeyDer,
                                    unsigned int nMinimumBits, String::CSmartString<char>* pError);
    // SHA-256 of a file's bytes in an encoding of CCryptoInternalHelper; throws when the file
    // cannot be read.
    static String::CSmartString<char> CalculateFileSha256(const char* utf8Path, int encoding);
};

} // namespace Quenta
