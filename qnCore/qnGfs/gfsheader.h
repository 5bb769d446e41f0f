// The ten little-endian words at the start of a packed-store archive.
#pragma once

#include <cstdint>

namespace Quenta {

struct stGfsHeader
{
    static const unsigned int kMagic = 0xEFCDAB0Fu;
    static const unsigned int kVersion = 1;
    static const unsigned int kSize = 40;
    static const unsigned int kWordCount = 10;

    enum TenmWord {
        WORD_MAGIC = 0,
        WORD_VERSION = 1,
        WORD_DIRECTORY_STORED = 2,
        WORD_DIRECTORY_DECODED = 3,
        WORD_HEADER_SIZE = 4,
        WORD_HEADER_SIZE_COPY = 5,
        WORD_RECORD_COUNT = 6,
        WORD_RESERVED = 7,
        WORD_TIME_LOW = 8,
        WORD_TIME_HIGH = 9
    };

    unsigned int words[kWordCount] = {};

    static unsigned int ReadWord(const char* data)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(data);
        return static_cast<unsigned int>(b[0]) | (static_cast<unsigned int>(b[1]) << 8)
            | (static_cast<unsigned int>(b[2]) << 16) | (static_cast<unsigned int>(b[3]) << 24);
    }

    static void WriteWord(char* target, unsigned int value)
    {
        for (int i = 0; i < 4; ++i)
            target[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }

    void Decode(const char* data)
    {
        for (unsigned int i = 0; i < kWordCount; ++i)
            words[i] = ReadWord(data + 4 * i);
    }

    void Encode(char* target) const
    {
        for (unsigned int i = 0; i < kWordCount; ++i)
            WriteWord(target + 4 * i, words[i]);
    }
};

} // namespace Quenta
