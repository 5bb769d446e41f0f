#include <Diagram/Extension/linesdeflater.h>

#include "rawinflate.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using Diagram::Extension::CLinesDeflater;

namespace
{

constexpr uint8_t kFilterUp = 2;

struct stCoded {
    std::vector<uint8_t> bytes;
    bool ok = false;
};

stCoded Deflate(const std::vector<uint8_t>& lines, size_t lineBytes, bool last,
                const uint8_t* quiet = nullptr)
{
    // One coder for every case, as a thread keeps one from piece to piece.
    static CLinesDeflater deflater;
    stCoded coded;
    size_t used = 0;
    coded.ok =
        deflater.Deflate(lines.data(), lines.size(), lineBytes, last, quiet, coded.bytes, used);
    coded.bytes.resize(used);
    return coded;
}

// Whole lines of zeros, each with its filter byte.
std::vector<uint8_t> BlankLines(size_t lineBytes, size_t lines)
{
    std::vector<uint8_t> data(lineBytes * lines, 0);
    for (size_t at = 0; at < data.size(); at += lineBytes)
        data[at] = kFilterUp;
    return data;
}

class CNoise
{
public:
    explicit CNoise(uint32_t seed) : m_state(seed) {}
    uint32_t operator()()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

private:
    uint32_t m_state;
};

// The lines inflate back to themselves, end on a byte and have the last block only when last.
void ExpectRoundTrip(const std::vector<uint8_t>& data, size_t lineBytes)
{
    for (bool last : {false, true}) {
        const stCoded coded = Deflate(data, lineBytes, last);
        ASSERT_TRUE(coded.ok);
        bool ended = false;
        EXPECT_TRUE(TolviTest::InflateRaw(coded.bytes, data.size(), ended) == data)
            << "last " << last;
        EXPECT_EQ(ended, last);
    }
}

} // namespace

// Runs of zeros of every length around those taken without a search, around the longest copy
// and around the stretches coded without a look at their zeros, after a zero and after other
// bytes, between text that repeats at short and at long distances.
TEST(CLinesDeflater, CodesRunsOfZerosOfAnyLengthAmongOtherBytes)
{
    const size_t quietRun = CLinesDeflater::QuietRun();
    const size_t runs[] = {
        1,   2,   3,   4,   15,  16,   17,           18,           257,      258,
        259, 260, 261, 516, 517, 4097, quietRun - 2, quietRun - 1, quietRun, quietRun + 1};
    for (size_t lineBytes : {size_t(7), size_t(3001), size_t(20001)}) {
        for (size_t run : runs) {
            SCOPED_TRACE(testing::Message() << "line " << lineBytes << ", zeros " << run);
            CNoise noise{uint32_t(run * 31 + lineBytes)};
            std::vector<uint8_t> data = BlankLines(lineBytes, (200000 + run) / lineBytes + 2);
            // A word that comes back, a byte of noise, then the run, over and over.
            const uint8_t word[] = {9, 200, 9, 13, 0, 0, 7, 200, 1};
            for (size_t at = 0; at < data.size();) {
                for (uint8_t byte : word) {
                    if (at < data.size() && at % lineBytes != 0)
                        data[at] = byte;
                    ++at;
                }
                if (at < data.size() && at % lineBytes != 0)
                    data[at] = uint8_t(noise() | 1);
                at += 1 + run;
            }
            ExpectRoundTrip(data, lineBytes);
        }
    }
}

// Blocks of made codes end after so many symbols: bytes without repeats of that count and
// around it, and a piece too small for made codes, which takes the fixed ones.
TEST(CLinesDeflater, CodesBlocksOfAnyNumberOfSymbols)
{
    const size_t most = CLinesDeflater::kBlockSymbols;
    for (size_t size : {size_t(1), size_t(2), size_t(5), most - 1, most, most + 1, 3 * most + 7}) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        CNoise noise{uint32_t(size)};
        std::vector<uint8_t> data(size);
        for (uint8_t& byte : data)
            byte = uint8_t(noise() >> 7);
        data[0] = kFilterUp;
        ExpectRoundTrip(data, size);
    }
}

// Codes for frequencies that fall off as a Fibonacci series would be as long as there are
// symbols; they keep within the limit, stay complete (decoders refuse codes that are not) and
// never give a rarer symbol a shorter code. Fewer than two symbols get two codes of one bit.
TEST(CLinesDeflater, BuildsCompleteCodesWithinTheLengthLimit)
{
    struct stCase {
        std::vector<uint32_t> frequencies;
        int limit;
    };
    std::vector<uint32_t> fibonacci = {1, 1};
    while (fibonacci.size() < 30)
        fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    std::vector<uint32_t> sparse(286, 0);
    for (size_t i = 0; i < sparse.size(); i += 7)
        sparse[i] = uint32_t(1 + (i * i) % 1000);
    const stCase cases[] = {
        {fibonacci, 15},    {std::vector<uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
        {sparse, 15},       {{5, 5, 5, 5}, 15},
        {{0, 0, 9, 0}, 15}, {{0, 0, 0, 0}, 7},
    };
    for (const stCase& c : cases) {
        const int count = int(c.frequencies.size());
        SCOPED_TRACE(testing::Message() << count << " symbols, limit " << c.limit);
        std::vector<uint8_t> lengths(c.frequencies.size());
        CLinesDeflater::CodeLengths(c.frequencies.data(), count, c.limit, lengths.data());
        double kraft = 0;
        int coded = 0;
        for (int i = 0; i < count; ++i) {
            EXPECT_LE(lengths[i], c.limit);
            if (lengths[i] != 0) {
                kraft += 1.0 / double(1u << lengths[i]);
                ++coded;
            }
            if (c.frequencies[i] != 0) {
                EXPECT_NE(lengths[i], 0) << i;
            }
            for (int j = 0; j < count; ++j) {
                if (c.frequencies[i] != 0 && c.frequencies[i] < c.frequencies[j]) {
                    EXPECT_GE(lengths[i], lengths[j]) << i << " " << j;
                }
            }
        }
        EXPECT_EQ(kraft, 1.0);
        EXPECT_GE(coded, 2);
    }
}

// A line marked quiet is not read: whatever its memory holds, the bytes are those of its zeros.
// A copy of what lay before a quiet stretch never reaches into the stretch's memory.
TEST(CLinesDeflater, NeverReadsTheLinesMarkedQuiet)
{
    for (size_t lineBytes : {CLinesDeflater::QuietRun(), size_t(30001)}) {
        SCOPED_TRACE(testing::Message() << "line " << lineBytes);
        const size_t lines = 6;
        std::vector<uint8_t> data = BlankLines(lineBytes, lines);
        std::vector<uint8_t> quiet(lines, 1);
        CNoise noise{uint32_t(lineBytes)};
        // Busy lines 0 and 2, and 4 from its middle on.
        for (size_t line : {size_t(0), size_t(2), size_t(4)}) {
            quiet[line] = 0;
            const size_t from = line == 4 ? lineBytes / 2 : 1;
            for (size_t x = from; x < lineBytes; ++x)
                data[line * lineBytes + x] = uint8_t(noise() % 3 == 0 ? noise() | 1 : 0);
        }
        // Line 2 starts with the end of line 0 and what follows it in line 1, within reach of
        // a copy.
        const auto tail = data.begin() + std::ptrdiff_t(lineBytes - 300);
        std::copy(tail, tail + 340, data.begin() + std::ptrdiff_t(2 * lineBytes + 1));
        const stCoded zeros = Deflate(data, lineBytes, true, quiet.data());
        std::vector<uint8_t> garbage = data;
        for (size_t line = 0; line < lines; ++line) {
            if (quiet[line]) {
                for (size_t x = 1; x < lineBytes; ++x)
                    garbage[line * lineBytes + x] = uint8_t(noise() | 1);
            }
        }
        const stCoded unread = Deflate(garbage, lineBytes, true, quiet.data());
        ASSERT_TRUE(zeros.ok && unread.ok);
        EXPECT_TRUE(unread.bytes == zeros.bytes);
        EXPECT_TRUE(Deflate(data, lineBytes, true).bytes == zeros.bytes);
        bool ended = false;
        EXPECT_TRUE(TolviTest::InflateRaw(unread.bytes, data.size(), ended) == data);
    }
}

// On lines of text, lines and blank space the coder keeps within a hundredth of zlib's level 4
// over the same bytes.
TEST(CLinesDeflater, CodesBusyLinesAboutAsSmallAsZlib)
{
    const size_t lineBytes = 3 * 2000 + 1;
    std::vector<uint8_t> data = BlankLines(lineBytes, 120);
    CNoise noise(11);
    // Glyphs: a few dozen patterns of a few pixels, set along some lines at small gaps.
    std::vector<std::vector<uint8_t>> glyphs(40);
    for (auto& glyph : glyphs) {
        glyph.resize(3 * (3 + noise() % 6));
        for (uint8_t& byte : glyph)
            byte = uint8_t(noise() % 4 == 0 ? 0 : 256 - noise() % 90);
    }
    for (size_t line = 0; line < 120; ++line) {
        uint8_t* row = data.data() + line * lineBytes + 1;
        if (line % 13 == 0)
            std::fill(row, row + 3 * 1500, uint8_t(0x40));
        if (line % 3 == 0)
            continue;
        for (size_t x = 3 * (noise() % 50); x + 30 < lineBytes - 1; x += 3 * (noise() % 12)) {
            const auto& glyph = glyphs[noise() % glyphs.size()];
            std::copy(glyph.begin(), glyph.end(), row + x);
            x += glyph.size();
        }
    }
    const stCoded coded = Deflate(data, lineBytes, true);
    ASSERT_TRUE(coded.ok);
    const size_t zlibBytes = TolviTest::ZlibLevel4Size(data.data(), data.size());
    ASSERT_NE(0u, zlibBytes);
    EXPECT_LE(double(coded.bytes.size()), 1.01 * double(zlibBytes)) << zlibBytes;
    bool ended = false;
    EXPECT_TRUE(TolviTest::InflateRaw(coded.bytes, data.size(), ended) == data);
}
