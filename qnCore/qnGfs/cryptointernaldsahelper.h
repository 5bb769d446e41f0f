// DSA key pairs (1024 bits) as DER texts and their loading.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cryptopp/dsa.h>

namespace Quenta {

class CCryptoInternalDsaHelper
{
public:
    typedef CryptoPP::DSA::PrivateKey TPrivateKey;
    typedef CryptoPP::DSA::PublicKey TPublicKey;

    // A validated 1024-bit pair with its own group parameters; throws "DSA key generation
    // failed".
    static bool GenerateDSAKeys(TPrivateKey& privateKey, TPublicKey& publicKey);
    // PKCS #8 and X.509 DER, Base64 when bBase64.
    static bool GenerateKeysToStrings(String::CSmartString<char>& privateKey,
                                      String::CSmartString<char>& publicKey, bool bBase64);
    // Crypto++ errors of a text that does not decode pass to the caller.
    static void LoadPublicKeyFromString(String::CSmartString<char> text, TPublicKey& publicKey,
                                        bool bBase64);
    static void LoadPrivateKeyFromString(String::CSmartString<char> text, TPrivateKey& privateKey,
                                         bool bBase64);
};

} // namespace Quenta
