/*
 * Turns bytes into text and back, and computes SHA-256 digests, HMAC-SHA256 codes and random or
 * fixed blocks with Crypto++. Encode alone maps an encoding number to an encoder, and digests,
 * MACs and Base64 output all pass through it, while ToSmart hands the result on with its explicit
 * length. Decoding runs through CleanBase64 first, then DecodeBase64ToBuffer, on which
 * DecodeBase64String is built. The functions share no state; a call for random bytes seeds its own
 * pool.
 */
#include <qnCore/qnGfs/cryptointernalhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringbuffer.h>

#include <cryptopp/base32.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/hmac.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>

#include <cstring>
#include <string>

namespace Quenta {

namespace {

bool IsBase64Char(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
        || c == '/' || c == '=';
}

// The text without blanks and line breaks; throws on any other character outside the alphabet.
std::string CleanBase64(const String::CSmartString<char>& text)
{
    std::string clean;
    if (text.IsNull())
        return clean;
    const char* chars = text.c_str();
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(chars[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        // Crypto++'s decoder skips characters it does not know, so without this check a damaged
        // text would decode to wrong bytes instead of failing. The position counts from 0 in the
        // text as given, blanks included: "QU J*" reports 4.
        if (!IsBase64Char(c))
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage("Invalid Base64 character at position %d", i));
        clean.push_back(static_cast<char>(c));
    }
    return clean;
}

String::CSmartString<char> ToSmart(const std::string& bytes)
{
    return String::CSmartString<char>(bytes.data(), static_cast<int>(bytes.size()));
}

const CryptoPP::byte* Bytes(const void* pData)
{
    return static_cast<const CryptoPP::byte*>(pData);
}

// Filters are owned along the chain: the source deletes the encoder and the encoder deletes its
// sink. The sink writes into out by reference, so out has to be declared before the source.
std::string Encode(const CryptoPP::byte* pData, std::size_t nLength, int encoding)
{
    std::string out;
    CryptoPP::BufferedTransformation* pEncoder = nullptr;
    switch (encoding) {
    case CCryptoInternalHelper::EncodingBase64:
        // Here false turns line breaks off; in the Base32 and hex encoders below the same argument
        // selects lower case.
        pEncoder = new CryptoPP::Base64Encoder(new CryptoPP::StringSink(out), false);
        break;
    case CCryptoInternalHelper::EncodingBase32:
        // Crypto++'s own alphabet in lower case: no l, o, 0 or 1, no padding.
        pEncoder = new CryptoPP::Base32Encoder(new CryptoPP::StringSink(out), false);
        break;
    case CCryptoInternalHelper::EncodingHex:
        pEncoder = new CryptoPP::HexEncoder(new CryptoPP::StringSink(out), false);
        break;
    default:
        // Nothing has been allocated on this path, so returning early leaks nothing.
        return out;
    }
    // The true pumps all the data and signals the end within the constructor, so out is complete,
    // last partial group included, once this line is done.
    CryptoPP::StringSource source(pData, nLength, true, pEncoder);
    return out;
}

std::string RandomBytes(int nBytes)
{
    // A negative count is treated as 0 and gives the empty string; the cast to size_t would
    // otherwise ask for a huge size.
    std::string bytes(static_cast<std::size_t>(nBytes > 0 ? nBytes : 0), '\0');
    if (!bytes.empty()) {
        CryptoPP::AutoSeededRandomPool pool(false, 32);
        pool.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(&bytes[0]), bytes.size());
    }
    return bytes;
}

String::CSmartString<char> MaybeBase64(const std::string& bytes, bool bBase64)
{
    if (!bBase64)
        return ToSmart(bytes);
    return ToSmart(Encode(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(),
                          CCryptoInternalHelper::EncodingBase64));
}

} // namespace

int CCryptoInternalHelper::DecodeBase64ToBuffer(String::CSmartString<char> text,
                                                unsigned char** ppBuffer)
{
    // This returns before ppBuffer is touched, so a caller should set its pointer to null first,
    // as DecodeBase64String does. Text of blanks alone gets past this check and yields a buffer
    // holding just the NUL, also with result 0; the pointer, not the count, tells whether there is
    // something to free.
    if (text.IsNull() || text.GetLength() == 0)
        return 0;
    // An invalid character throws here, before the buffer is allocated, so there is nothing to
    // give back.
    const std::string clean = CleanBase64(text);
    std::string decoded;
    CryptoPP::StringSource source(clean, true,
                                  new CryptoPP::Base64Decoder(new CryptoPP::StringSink(decoded)));
    // Decoded data is shorter than its text, so the text's length holds it and the NUL.
    unsigned char* target = reinterpret_cast<unsigned char*>(
        String::AllocateStringBuffer(static_cast<unsigned>(text.GetLength()) + 1));
    if (!decoded.empty())
        std::memcpy(target, decoded.data(), decoded.size());
    // For "QUJD" the buffer has 5 bytes, the 3 decoded ones are "ABC" and the NUL goes to index 3.
    target[decoded.size()] = 0;
    // A caller that passes no pointer gets just the decoded size, and the buffer is freed here
    // since nobody else could do it.
    if (ppBuffer != nullptr)
        *ppBuffer = target;
    else
        String::FreeStringBuffer(reinterpret_cast<String::stStringBuffer*>(target));
    return static_cast<int>(decoded.size());
}

String::CSmartString<char> CCryptoInternalHelper::DecodeBase64String(String::CSmartString<char> text)
{
    unsigned char* pBuffer = nullptr;
    const int n = DecodeBase64ToBuffer(text, &pBuffer);
    if (pBuffer == nullptr)
        return String::CSmartString<char>("");
    const String::CSmartString<char> result(reinterpret_cast<const char*>(pBuffer), n);
    // The buffer came from AllocateStringBuffer and has to go back through its counterpart, after
    // result has been built from it.
    String::FreeStringBuffer(reinterpret_cast<String::stStringBuffer*>(pBuffer));
    return result;
}

String::CSmartString<char> CCryptoInternalHelper::EncodeBase64String(String::CSmartString<char> data)
{
    if (data.IsNull() || data.GetLength() <= 0)
        return String::CSmartString<char>("");
    return ToSmart(Encode(Bytes(data.c_str()), std::size_t(data.GetLength()), EncodingBase64));
}

String::CSmartString<char> CCryptoInternalHelper::EncodeBytes(const void* pData, int nLength,
                                                              int encoding)
{
    return ToSmart(Encode(Bytes(pData), std::size_t(nLength > 0 ? nLength : 0), encoding));
}

String::CSmartString<char> CCryptoInternalHelper::CalculateSha256(const void* pData, int nLength,
                                                                  int encoding)
{
    CryptoPP::SHA256 hash;
    CryptoPP::byte digest[CryptoPP::SHA256::DIGESTSIZE];
    hash.CalculateDigest(digest, Bytes(pData), std::size_t(nLength > 0 ? nLength : 0));
    // The 32 digest bytes become 64 characters in hex, 52 in Base32 and 44 in Base64.
    return ToSmart(Encode(digest, sizeof(digest), encoding));
}

String::CSmartString<char> CCryptoInternalHelper::CalculateSha256String(String::CSmartString<char> text,
                                                                        int encoding)
{
    const int n = text.IsNull() ? 0 : text.GetLength();
    // A null or empty text is hashed as zero bytes and gives the digest of the empty input, not an
    // empty result. The literal stands in so that c_str() is not needed for a null text.
    return CalculateSha256(n > 0 ? text.c_str() : "", n, encoding);
}

String::CSmartString<char> CCryptoInternalHelper::CalculateHmacSha256(const void* pMessage,
                                                                      int nMessageLength,
                                                                      const void* pKey,
                                                                      int nKeyLength)
{
    return CalculateHmacSha256Text(pMessage, nMessageLength, pKey, nKeyLength, EncodingBase64);
}

String::CSmartString<char> CCryptoInternalHelper::CalculateHmacSha256Text(const void* pMessage,
                                                                          int nMessageLength,
                                                                          const void* pKey,
                                                                          int nKeyLength,
                                                                          int encoding)
{
    // Gives the HMAC a valid address when the key or the message is empty; the length passed with
    // it is 0, so the byte does not enter the MAC.
    const CryptoPP::byte empty = 0;
    CryptoPP::HMAC<CryptoPP::SHA256> hmac(nKeyLength > 0 ? Bytes(pKey) : &empty,
                                          std::size_t(nKeyLength > 0 ? nKeyLength : 0));
    CryptoPP::byte mac[CryptoPP::HMAC<CryptoPP::SHA256>::DIGESTSIZE];
    hmac.CalculateDigest(mac, nMessageLength > 0 ? Bytes(pMessage) : &empty,
                         std::size_t(nMessageLength > 0 ? nMessageLength : 0));
    return ToSmart(Encode(mac, sizeof(mac), encoding));
}

String::CSmartString<char> CCryptoInternalHelper::SignWithHmacSha256(const void* pMessage,
                                                                     int nMessageLength,
                                                                     String::CSmartString<char> keyBase64)
{
    // The MAC is keyed with the decoded bytes, not with the Base64 letters; a character outside
    // the alphabet throws before anything is computed.
    const String::CSmartString<char> key = DecodeBase64String(keyBase64);
    return CalculateHmacSha256(pMessage, nMessageLength, key.c_str(), key.GetLength());
}

String::CSmartString<char> CCryptoInternalHelper::GenerateRandomString(int nBytes, int flag)
{
    // Only 1 selects Base64 here: flag 2 gives raw bytes, while GenerateRandomData would give
    // Base64 for it.
    return MaybeBase64(RandomBytes(nBytes), flag == 1);
}

String::CSmartString<char> CCryptoInternalHelper::GenerateRandomData(int nBytes, int flag)
{
    return MaybeBase64(RandomBytes(nBytes), flag != 0);
}

bool CCryptoInternalHelper::GenerateRandomDataToString(String::CSmartString<char>& out, int nBytes,
                                                       int flag)
{
    out = GenerateRandomData(nBytes, flag);
    return true;
}

String::CSmartString<char> CCryptoInternalHelper::GenerateRandomBlock(int flag)
{
    // The block is 16 bytes long, or 24 characters as Base64.
    return GenerateRandomData(16, flag);
}

String::CSmartString<char> CCryptoInternalHelper::GenerateFixedBlock(int flag)
{
    return GenerateFixedData(16, flag);
}

String::CSmartString<char> CCryptoInternalHelper::GenerateFixedData(int nBytes, int flag)
{
    // Three bytes give "xxx" with flag 0 and "eHh4" with any other flag, so the shape matches
    // GenerateRandomData for the same arguments.
    return MaybeBase64(std::string(static_cast<std::size_t>(nBytes > 0 ? nBytes : 0), 'x'),
                       flag != 0);
}

String::CSmartString<char> CCryptoInternalHelper::FromStdString(const std::string& text)
{
    return ToSmart(text);
}

} // namespace Quenta
