#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Diagram::Extension
{

// Raw deflate coding of a PNG's filtered lines, which for a diagram are mostly zeros: blocks
// with codes made for them, from a lazy search for repeats that takes runs of zeros as copies
// of a zero rather than indexing each of their bytes, and reads long stretches of zeros only
// for their filter bytes. One per thread: its tables are kept from piece to piece, and the
// bytes depend only on the lines given.
class CLinesDeflater
{
public:
    CLinesDeflater();

    CLinesDeflater(const CLinesDeflater&) = delete;
    CLinesDeflater& operator=(const CLinesDeflater&) = delete;

    // Codes the lines [data, data + size), each lineBytes long with its filter byte first, into
    // out from used on, which it moves on; out grows as needed. The data ends on a byte boundary,
    // with the stream's last block when last. Where given, quiet marks the lines that are zeros
    // after their filter byte: their bytes are not read. False when size is beyond INT_MAX.
    bool Deflate(const uint8_t* data, size_t size, size_t lineBytes, bool last,
                 const uint8_t* quiet, std::vector<uint8_t>& out, size_t& used);

    // Stretches of zeros at least this long, with the filter bytes of the lines they cross, are
    // coded from the lines marked quiet without a look at their bytes, and no copy reaches
    // into them.
    static size_t QuietRun();

    // Huffman code lengths of at most `limit` bits for the frequencies of `count` symbols, at most
    // 286; a complete code, of two symbols or more: decoders may refuse a code of one.
    static void CodeLengths(const uint32_t* frequencies, int count, int limit, uint8_t* lengths);

    // Literals and copies a block of made codes holds at most.
    static constexpr size_t kBlockSymbols = 1u << 14;

private:
    struct stSymbol {
        // 0 for a literal.
        uint16_t distance;
        // The literal byte, or the length of a copy.
        uint16_t value;
    };

    // The busy stretch [from, to) as blocks of made codes.
    void CodeBusy(const uint8_t* data, int from, int to);
    // Copies at distance 1 for count more zeros, at least 3.
    void AddZeros(int count);
    void AddLiteral(uint8_t byte);
    void AddCopy(int length, int distance);
    // The symbols so far as a block of made codes, or of the fixed ones where that is shorter.
    void FlushBlock();
    // The quiet stretch [from, to), read only for its filter bytes: in each line a zero and
    // copies of it.
    void AddQuiet(const uint8_t* data, size_t from, size_t to, size_t lineBytes);
    // Hashes the three bytes at `at` into the chains; returns the string before it of the same
    // hash.
    int32_t Insert(const uint8_t* data, int at);
    // The longest earlier copy of the bytes at `at`, from candidate on down its chain, longer
    // than `longer` and of at most `most` bytes: its length (or `longer`) and distance.
    int LongestMatch(const uint8_t* data, int at, int32_t candidate, int longer, int most,
                     int& distance) const;
    // Where the history from `at` on stops being the data's own: at the start of the first
    // stretch after it coded without a look at its bytes.
    int HistoryEnd(int at) const;

    // Deflate bits, first bit first; room is made before each block.
    void Reserve(size_t bytes);
    void Put(uint32_t bits, int count);
    // Pads to a byte and writes what is held.
    void EndOnByte();

    std::vector<int32_t> m_head;
    std::vector<int32_t> m_chain;
    std::vector<stSymbol> m_symbols;
    uint32_t m_literalFrequency[286] = {};
    uint32_t m_distanceFrequency[30] = {};
    // The starts of the stretches coded unread, oldest first, within reach of a copy.
    std::vector<int> m_unreadStarts;
    std::vector<uint8_t>* m_out = nullptr;
    size_t m_used = 0;
    uint64_t m_bits = 0;
    int m_bitCount = 0;
};

} // namespace Diagram::Extension
