/*
 * Generates DSA key pairs and carries keys between Crypto++ objects and DER texts, with a
 * ByteQueue as the stage in between. GenerateKeysToStrings makes a pair through GenerateDSAKeys,
 * saves each key into its own queue and has FromQueue turn it into text; the two loaders go the
 * opposite way through ToQueue. The bBase64 given on loading has to match the one the text was
 * made with.
 */
#include <qnCore/qnGfs/cryptointernaldsahelper.h>

#include <qnCore/qnGfs/cryptointernalhelper.h>

#include <qnCore/qnCommon/exception.h>

#include <cryptopp/filters.h>
#include <cryptopp/osrng.h>
#include <cryptopp/queue.h>

#include <string>

namespace Quenta {

namespace {

String::CSmartString<char> FromQueue(CryptoPP::ByteQueue& queue, bool bBase64)
{
    std::string der;
    CryptoPP::StringSink sink(der);
    queue.CopyTo(sink);
    sink.MessageEnd();
    // The length goes along with the data because DER may hold zero bytes, which would cut a plain
    // C string short.
    const String::CSmartString<char> bytes(der.data(), static_cast<int>(der.size()));
    return bBase64 ? CCryptoInternalHelper::EncodeBase64String(bytes) : bytes;
}

// With bBase64 a character outside the alphabet throws Quenta::exception here; bytes that are no
// proper DER fail only later, in the caller's Load.
void ToQueue(const String::CSmartString<char>& text, bool bBase64, CryptoPP::ByteQueue& queue)
{
    const String::CSmartString<char> der =
        bBase64 ? CCryptoInternalHelper::DecodeBase64String(text) : text;
    queue.Put(reinterpret_cast<const CryptoPP::byte*>(der.c_str()), std::size_t(der.GetLength()));
    queue.MessageEnd();
}

} // namespace

bool CCryptoInternalDsaHelper::GenerateDSAKeys(TPrivateKey& privateKey, TPublicKey& publicKey)
{
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    privateKey.GenerateRandomWithKeySize(pool, 1024);
    // The public key is derived from the finished private key, group parameters included, so
    // generation has to come first.
    privateKey.MakePublicKey(publicKey);
    // Failure throws, so the return value is never false and GenerateKeysToStrings can ignore it.
    if (!privateKey.Validate(pool, 3) || !publicKey.Validate(pool, 3))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("DSA key generation failed"));
    return true;
}

bool CCryptoInternalDsaHelper::GenerateKeysToStrings(String::CSmartString<char>& privateKey,
                                                     String::CSmartString<char>& publicKey,
                                                     bool bBase64)
{
    TPrivateKey privateDsa;
    TPublicKey publicDsa;
    GenerateDSAKeys(privateDsa, publicDsa);
    CryptoPP::ByteQueue privateQueue;
    privateDsa.Save(privateQueue);
    CryptoPP::ByteQueue publicQueue;
    publicDsa.Save(publicQueue);
    privateKey = FromQueue(privateQueue, bBase64);
    publicKey = FromQueue(publicQueue, bBase64);
    return true;
}

void CCryptoInternalDsaHelper::LoadPublicKeyFromString(String::CSmartString<char> text,
                                                       TPublicKey& publicKey, bool bBase64)
{
    CryptoPP::ByteQueue queue;
    ToQueue(text, bBase64, queue);
    publicKey.Load(queue);
}

void CCryptoInternalDsaHelper::LoadPrivateKeyFromString(String::CSmartString<char> text,
                                                        TPrivateKey& privateKey, bool bBase64)
{
    CryptoPP::ByteQueue queue;
    ToQueue(text, bBase64, queue);
    privateKey.Load(queue);
}

} // namespace Quenta
