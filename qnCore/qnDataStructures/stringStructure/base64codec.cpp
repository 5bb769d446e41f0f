#include <qnCore/qnDataStructures/stringStructure/base64codec.h>

namespace Quenta {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string EncodeBase64(const unsigned char* data, std::size_t size)
{
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned v = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | data[i + 2];
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    const std::size_t rest = size - i;
    if (rest > 0) {
        unsigned v = unsigned(data[i]) << 16;
        if (rest == 2)
            v |= unsigned(data[i + 1]) << 8;
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::size_t DecodeBase64(const char* text, std::size_t size, unsigned char* target)
{
    std::size_t written = 0;
    unsigned accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < size && text[i] != '='; ++i) {
        const int digit = DigitValue(text[i]);
        if (digit < 0)
            continue;
        accumulator = (accumulator << 6) | unsigned(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            target[written++] = static_cast<unsigned char>((accumulator >> bits) & 0xFF);
        }
    }
    return written;
}

} // namespace Quenta
