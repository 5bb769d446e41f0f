/*
 * Generates RSA key pairs, makes and checks RSA-PSS signatures, and hashes files. Both checks load
 * the key through LoadPublicKey and then use the same TPss scheme, one on bytes in memory and the
 * other on a file streamed in pieces. Signing and checking take raw DER, so keys made by
 * GenerateKeysToStrings with bBase64 have to be decoded first. A failed check returns false with a
 * reason, whereas generation, signing and file hashing report failure by exceptions.
 */
#include <qnCore/qnGfs/cryptointernalrsahelper.h>

#include <qnCore/qnGfs/cryptointernalhelper.h>

#include <qnCore/qnCommon/exception.h>

#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pssr.h>
#include <cryptopp/queue.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

#include <fstream>
#include <string>

namespace Quenta {

namespace {

// The signer and both verifiers share this type; changing the padding or the hash makes signatures
// made earlier fail to verify.
typedef CryptoPP::RSASS<CryptoPP::PSS, CryptoPP::SHA256> TPss;

String::CSmartString<char> FromQueue(CryptoPP::ByteQueue& queue, bool bBase64)
{
    std::string der;
    CryptoPP::StringSink sink(der);
    queue.CopyTo(sink);
    sink.MessageEnd();
    const String::CSmartString<char> bytes(der.data(), static_cast<int>(der.size()));
    return bBase64 ? CCryptoInternalHelper::EncodeBase64String(bytes) : bytes;
}

// pError is optional. A successful check never writes to it, so text that was there before the
// call stays, and the return value has to be tested first.
void SetError(String::CSmartString<char>* pError, const char* text)
{
    if (pError != nullptr)
        *pError = String::CSmartString<char>(text);
}

// The public key of the DER text, or false with the reason.
bool LoadPublicKey(const String::CSmartString<char>& der, unsigned int nMinimumBits,
                   CryptoPP::RSA::PublicKey& key, String::CSmartString<char>* pError)
{
    if (der.IsNull() || der.GetLength() == 0) {
        SetError(pError, "No public key for the signature check");
        return false;
    }
    // Crypto++ reports malformed DER by throwing; the catch turns that into a false result, as
    // callers expect for a bad key.
    try {
        CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(der.c_str()),
                                      std::size_t(der.GetLength()), true);
        key.Load(source);
        CryptoPP::AutoSeededRandomPool pool;
        // Load checks the DER structure, while Validate looks at the numbers themselves.
        if (!key.Validate(pool, 2)) {
            SetError(pError, "The public key is not a valid RSA key");
            return false;
        }
    } catch (const CryptoPP::Exception&) {
        SetError(pError, "The public key does not load");
        return false;
    }
    // The modulus is measured, not the DER text: with a minimum of 2048 a 2047-bit modulus is
    // refused and a 2048-bit one passes.
    if (key.GetModulus().BitCount() < nMinimumBits) {
        SetError(pError, "The public key is too short");
        return false;
    }
    return true;
}

} // namespace

bool CCryptoInternalRsaHelper::GenerateRSAKeys(CryptoPP::InvertibleRSAFunction& privateKey,
                                               CryptoPP::RSAFunction& publicKey,
                                               unsigned int nModulusBits)
{
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    privateKey.GenerateRandomWithKeySize(pool, nModulusBits);
    // Takes over just the public part, the modulus and the public exponent, so it has to follow
    // generation.
    publicKey = CryptoPP::RSAFunction(privateKey);
    if (!privateKey.Validate(pool, 3) || !publicKey.Validate(pool, 3))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("RSA key generation failed"));
    return true;
}

bool CCryptoInternalRsaHelper::GenerateKeysToStrings(String::CSmartString<char>& privateKey,
                                                     String::CSmartString<char>& publicKey,
                                                     bool bBase64, unsigned int nModulusBits)
{
    CryptoPP::RSA::PrivateKey privateRsa;
    CryptoPP::RSA::PublicKey publicRsa;
    GenerateRSAKeys(privateRsa, publicRsa, nModulusBits);
    CryptoPP::ByteQueue privateQueue;
    privateRsa.Save(privateQueue);
    CryptoPP::ByteQueue publicQueue;
    publicRsa.Save(publicQueue);
    // The outputs are assigned after both keys were generated and saved, so a failed generation
    // leaves the caller's strings as they were.
    privateKey = FromQueue(privateQueue, bBase64);
    publicKey = FromQueue(publicQueue, bBase64);
    return true;
}

String::CSmartString<char> CCryptoInternalRsaHelper::SignPssSha256(
    const void* pData, int nLength, String::CSmartString<char> privateKeyDer)
{
    CryptoPP::RSA::PrivateKey key;
    CryptoPP::StringSource keySource(reinterpret_cast<const CryptoPP::byte*>(privateKeyDer.c_str()),
                                     std::size_t(privateKeyDer.GetLength()), true);
    // A private key that does not decode throws a Crypto++ exception to the caller; there is no
    // error text here as in the checks.
    key.Load(keySource);
    // PSS mixes in a random salt, so signing the same bytes twice gives different signatures that
    // both verify. Compare them by verifying, not byte by byte.
    CryptoPP::AutoSeededRandomPool pool;
    TPss::Signer signer(key);
    std::string signature;
    CryptoPP::StringSource source(static_cast<const CryptoPP::byte*>(pData),
                                  std::size_t(nLength > 0 ? nLength : 0), true,
                                  new CryptoPP::SignerFilter(pool, signer,
                                                             new CryptoPP::StringSink(signature)));
    return String::CSmartString<char>(signature.data(), static_cast<int>(signature.size()));
}

bool CCryptoInternalRsaHelper::VerifyPssSha256(const void* pData, int nLength,
                                               String::CSmartString<char> signature,
                                               String::CSmartString<char> publicKeyDer,
                                               unsigned int nMinimumBits,
                                               String::CSmartString<char>* pError)
{
    CryptoPP::RSA::PublicKey key;
    if (!LoadPublicKey(publicKeyDer, nMinimumBits, key, pError))
        return false;
    TPss::Verifier verifier(key);
    // An empty signature is refused before the verifier runs.
    const bool bValid =
        signature.GetLength() > 0
        && verifier.VerifyMessage(static_cast<const CryptoPP::byte*>(pData),
                                  std::size_t(nLength > 0 ? nLength : 0),
                                  reinterpret_cast<const CryptoPP::byte*>(signature.c_str()),
                                  std::size_t(signature.GetLength()));
    if (!bValid)
        SetError(pError, "The signature does not match");
    return bValid;
}

bool CCryptoInternalRsaHelper::VerifyPssSha256File(const char* utf8Path,
                                                   String::CSmartString<char> signature,
                                                   String::CSmartString<char> publicKeyDer,
                                                   unsigned int nMinimumBits,
                                                   String::CSmartString<char>* pError)
{
    CryptoPP::RSA::PublicKey key;
    if (!LoadPublicKey(publicKeyDer, nMinimumBits, key, pError))
        return false;
    TPss::Verifier verifier(key);
    // The filter below takes its first SignatureLength() bytes as the signature, so the length
    // must match exactly. With a 2048-bit key that is 256 bytes; a signature of 255 would pull the
    // first byte of the file into it and shift the message.
    if (signature.GetLength() <= 0 || std::size_t(signature.GetLength()) != verifier.SignatureLength()) {
        SetError(pError, "The signature does not match");
        return false;
    }
    std::ifstream file(utf8Path, std::ios::binary);
    if (!file) {
        SetError(pError, "The signed file cannot be read");
        return false;
    }
    // The signature first, then the message streamed through the filter.
    bool bValid = false;
    try {
        // PUT_RESULT makes the filter write its verdict as one byte into bValid through the sink,
        // and a mismatch does not throw. The source owns the filter, so pFilter may be used only
        // while source lives.
        CryptoPP::SignatureVerificationFilter* pFilter = new CryptoPP::SignatureVerificationFilter(
            verifier, new CryptoPP::ArraySink(reinterpret_cast<CryptoPP::byte*>(&bValid), sizeof(bValid)),
            CryptoPP::SignatureVerificationFilter::SIGNATURE_AT_BEGIN
                | CryptoPP::SignatureVerificationFilter::PUT_RESULT);
        // The false holds back reading; otherwise the file's bytes would reach the filter before
        // the signature.
        CryptoPP::FileSource source(file, false, pFilter);
        pFilter->Put(reinterpret_cast<const CryptoPP::byte*>(signature.c_str()),
                     std::size_t(signature.GetLength()));
        // Sends the whole file and then the end of the message, at which the filter checks the
        // signature and fills bValid.
        source.PumpAll();
    } catch (const CryptoPP::Exception&) {
        // A read error partway through the file also lands here and counts as a mismatch.
        bValid = false;
    }
    if (!bValid)
        SetError(pError, "The signature does not match");
    return bValid;
}

String::CSmartString<char> CCryptoInternalRsaHelper::CalculateFileSha256(const char* utf8Path,
                                                                         int encoding)
{
    std::ifstream file(utf8Path, std::ios::binary);
    if (!file)
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage("Can't read file [%s]", utf8Path));
    CryptoPP::SHA256 hash;
    char chunk[65536];
    // The last read usually comes up short and sets the fail state, yet its bytes still have to be
    // hashed, hence gcount(). A file of 70000 bytes is read as 65536 and then 4464; an empty one
    // adds nothing and gives the digest of the empty input.
    while (file) {
        file.read(chunk, sizeof(chunk));
        const std::streamsize n = file.gcount();
        if (n > 0)
            hash.Update(reinterpret_cast<const CryptoPP::byte*>(chunk), std::size_t(n));
    }
    // Reaching the end sets the fail state too, so only bad() tells a real read error from the
    // normal end.
    if (file.bad())
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage("Can't read file [%s]", utf8Path));
    CryptoPP::byte digest[CryptoPP::SHA256::DIGESTSIZE];
    hash.Final(digest);
    return CCryptoInternalHelper::EncodeBytes(digest, sizeof(digest), encoding);
}

} // namespace Quenta
