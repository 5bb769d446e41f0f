#include <qnCore/qnGfs/cryptointernalhelper.h>

#include <qnCore/qnCommon/exception.h>

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <cstring>
#include <string>

namespace Quenta {

namespace {

bool IsBase64Char(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
        || c == '/' || c == '=';
}

} // namespace

String::CSmartString<char> CCryptoInternalHelper::DecodeBase64String(String::CSmartString<char> text)
{
    std::string clean;
    if (!text.IsNull()) {
        const char* chars = text.c_str();
        for (int i = 0; i < text.GetLength(); ++i) {
            const unsigned char c = static_cast<unsigned char>(chars[i]);
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            if (!IsBase64Char(c))
                QN_THROW(Quenta::exception(true)
                         << Quenta::MakeErrorMessage("Invalid Base64 character at position %d", i));
            clean.push_back(static_cast<char>(c));
        }
    }
    std::string decoded;
    CryptoPP::StringSource source(clean, true,
                                  new CryptoPP::Base64Decoder(new CryptoPP::StringSink(decoded)));
    return String::CSmartString<char>(decoded.data(), static_cast<int>(decoded.size()));
}

String::CSmartString<char> CCryptoInternalHelper::EncodeBase64String(String::CSmartString<char> data)
{
    std::string encoded;
    if (!data.IsNull() && data.GetLength() > 0) {
        CryptoPP::StringSource source(
            reinterpret_cast<const CryptoPP::byte*>(data.c_str()), data.GetLength(), true,
            new CryptoPP::Base64Encoder(new CryptoPP::StringSink(encoded), false));
    }
    return String::CSmartString<char>(encoded.data(), static_cast<int>(encoded.size()));
}

} // namespace Quenta
