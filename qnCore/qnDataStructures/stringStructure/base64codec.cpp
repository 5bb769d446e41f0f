#include <qnCore/qnDataStructures/stringStructure/base64codec.h>

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <cstring>

namespace Quenta {

std::string EncodeBase64(const unsigned char* data, std::size_t size)
{
    std::string text;
    if (size == 0)
        return text;
    CryptoPP::StringSource source(data, size, true,
                                  new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text),
                                                              false /* no line breaks */));
    return text;
}

std::size_t DecodeBase64(const char* text, std::size_t size, unsigned char* target)
{
    // The codec's text ends at the first padding sign; the decoder skips foreign characters.
    const void* padding = std::memchr(text, '=', size);
    if (padding != nullptr)
        size = std::size_t(static_cast<const char*>(padding) - text);
    std::string bytes;
    CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(text), size, true,
                                  new CryptoPP::Base64Decoder(new CryptoPP::StringSink(bytes)));
    std::memcpy(target, bytes.data(), bytes.size());
    return bytes.size();
}

} // namespace Quenta
