#include <Diagram/Extension/linesdeflater.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace Diagram::Extension
{

namespace
{

constexpr uint8_t kFilterUp = 2;
// Stretches of zeros this long, with the filter bytes of the lines they cross, are coded without
// a look at their zeros: a line of zeros this long always lies in one, so the lines marked quiet
// are never read. Copies do not reach into them.
constexpr size_t kQuietRun = 16 * 1024;

constexpr int kWindow = 1 << 15;
constexpr int kHashBits = 15;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
// zlib's level 4, the first with lazy matching, which on diagrams keeps the files of Qt's
// writer: the search follows a chain of 16 earlier strings, a quarter of it after a copy of 4
// bytes or more, takes a copy of 16 at once and looks one byte on only after a copy shorter
// than 4; a copy of 3 from further than 4 KB costs more than its literals.
constexpr int kMaxChain = 16;
constexpr int kGoodLength = 4;
constexpr int kLazyLength = 4;
constexpr int kNiceLength = 16;
constexpr int kTooFar = 4096;
// After a zero, this many zeros or more are taken as copies of it without a search: the search
// would find the same, and indexing each zero cost zlib about a nanosecond a byte, most of its
// time on a diagram.
constexpr int kZeroRun = 16;
// A copy from this near or nearer repeats a few bytes over and over (a line along the rows is
// one pixel copied from three bytes back): past this many bytes at either end, its strings are
// the same as at its ends and are not indexed. The files stayed the same within a thousandth.
constexpr int kRepeatDistance = 16;
constexpr int kRepeatEnds = 24;
// Before the first string of a piece: further than any copy reaches.
constexpr int32_t kNone = INT32_MIN / 2;

constexpr int kLiterals = 286;
constexpr int kFixedLiterals = 288;
constexpr int kDistances = 30;
constexpr int kEndOfBlock = 256;
constexpr int kMaxBits = 15;
constexpr int kMaxLengthBits = 7;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[kDistances] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistanceExtra[kDistances] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The code-length code's symbols in the order their lengths are sent.
const uint8_t kLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The length code of each copy length.
struct stLengthCodes {
    uint8_t code[kMaxMatch + 1] = {};
    constexpr stLengthCodes()
    {
        for (int i = 0; i < 29; ++i) {
            const int next = i + 1 < 29 ? kLengthBase[i + 1] : kMaxMatch + 1;
            for (int length = kLengthBase[i]; length < next && length <= kMaxMatch; ++length)
                code[length] = static_cast<uint8_t>(i);
        }
        // 258 has a code of its own, not 227 + 31.
        code[kMaxMatch] = 28;
    }
};

constexpr stLengthCodes kLengthCodes;

int DistanceCode(int distance)
{
    const unsigned x = static_cast<unsigned>(distance - 1);
    if (x < 4)
        return static_cast<int>(x);
    const int top = 31 - __builtin_clz(x);
    return 2 * top + static_cast<int>((x >> (top - 1)) & 1u);
}

// Each byte with its bits in the other order.
struct stReversedBytes {
    uint8_t byte[256] = {};
    constexpr stReversedBytes()
    {
        for (int i = 0; i < 256; ++i) {
            for (int b = 0; b < 8; ++b)
                byte[i] |= static_cast<uint8_t>(((i >> b) & 1) << (7 - b));
        }
    }
};

constexpr stReversedBytes kReversedBytes;

// The code's `bits` lowest bits in the other order; at most 16.
uint32_t Reversed(uint32_t code, int bits)
{
    const uint32_t both =
        uint32_t(kReversedBytes.byte[code & 0xFF]) << 8 | kReversedBytes.byte[(code >> 8) & 0xFF];
    return both >> (16 - bits);
}

// Codes in the order of their lengths, then of their symbols, bits reversed.
void Canonical(const uint8_t* lengths, int count, uint16_t* codes)
{
    int perLength[16] = {};
    for (int i = 0; i < count; ++i)
        ++perLength[lengths[i]];
    perLength[0] = 0;
    int next[16] = {};
    for (int bits = 1, code = 0; bits < 16; ++bits) {
        code = (code + perLength[bits - 1]) << 1;
        next[bits] = code;
    }
    for (int i = 0; i < count; ++i) {
        const int bits = lengths[i];
        codes[i] = bits == 0 ? 0 : static_cast<uint16_t>(Reversed(uint32_t(next[bits]++), bits));
    }
}

} // namespace

void CLinesDeflater::CodeLengths(const uint32_t* frequency, int count, int limit, uint8_t* lengths)
{
    constexpr int kMost = kLiterals;
    std::fill(lengths, lengths + count, uint8_t(0));
    int used[kMost];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (frequency[i] != 0)
            used[n++] = i;
    }
    if (n < 2) {
        const int first = n == 1 ? used[0] : 0;
        lengths[first] = 1;
        lengths[first == 0 ? 1 : 0] = 1;
        return;
    }
    // The rarest first; ties by symbol, so the lengths depend on the frequencies alone.
    std::sort(used, used + n, [&](int a, int b) {
        return frequency[a] != frequency[b] ? frequency[a] < frequency[b] : a < b;
    });
    // Two queues, of the leaves in order and of the joined nodes as they come, which come in
    // order too; a parent always lies after its children.
    uint64_t weight[2 * kMost];
    int parent[2 * kMost];
    for (int i = 0; i < n; ++i)
        weight[i] = frequency[used[i]];
    int leaf = 0;
    int joined = n;
    auto take = [&](int next) {
        if (leaf < n && (joined >= next || weight[leaf] <= weight[joined]))
            return leaf++;
        return joined++;
    };
    for (int next = n; next < 2 * n - 1; ++next) {
        const int a = take(next);
        const int b = take(next);
        weight[next] = weight[a] + weight[b];
        parent[a] = parent[b] = next;
    }
    int depth[2 * kMost];
    depth[2 * n - 2] = 0;
    int perLength[64] = {};
    for (int i = 2 * n - 3; i >= 0; --i) {
        depth[i] = depth[parent[i]] + 1;
        if (i < n)
            ++perLength[std::min(depth[i], 63)];
    }
    // Longer codes folded into the longest allowed, then, while the code is over-full, a code
    // of the longest taken away for one of the shorter ones split in two.
    for (int bits = limit + 1; bits < 64; ++bits) {
        perLength[limit] += perLength[bits];
        perLength[bits] = 0;
    }
    uint64_t total = 0;
    for (int bits = 1; bits <= limit; ++bits)
        total += uint64_t(perLength[bits]) << (limit - bits);
    while (total > (uint64_t(1) << limit)) {
        --perLength[limit];
        for (int bits = limit - 1; bits > 0; --bits) {
            if (perLength[bits] != 0) {
                --perLength[bits];
                perLength[bits + 1] += 2;
                break;
            }
        }
        --total;
    }
    // The longest codes to the rarest symbols.
    int at = 0;
    for (int bits = limit; bits > 0; --bits) {
        for (int k = 0; k < perLength[bits]; ++k)
            lengths[used[at++]] = static_cast<uint8_t>(bits);
    }
}

namespace
{

// The first byte from `at` that is neither a zero nor a line's filter byte; the line that holds
// `at` starts at lineStart. The lines that quiet marks are zeros unread.
size_t QuietEnd(const uint8_t* data, size_t at, size_t size, size_t lineBytes, size_t lineStart,
                const uint8_t* quiet)
{
    while (at < size) {
        if (at == lineStart) {
            if (data[at] != kFilterUp)
                return at;
            if (quiet && quiet[lineStart / lineBytes]) {
                at = std::min(size, lineStart + lineBytes);
                lineStart += lineBytes;
                continue;
            }
            ++at;
        }
        const size_t lineEnd = std::min(size, lineStart + lineBytes);
        // Four words at a time over the long runs, then word by word to the run's end.
        for (; at + 32 <= lineEnd; at += 32) {
            uint64_t words[4];
            std::memcpy(words, data + at, sizeof words);
            if ((words[0] | words[1] | words[2] | words[3]) != 0)
                break;
        }
        for (; at + 8 <= lineEnd; at += 8) {
            uint64_t word;
            std::memcpy(&word, data + at, sizeof word);
            if (word != 0)
                break;
        }
        for (; at < lineEnd; ++at) {
            if (data[at] != 0)
                return at;
        }
        lineStart += lineBytes;
    }
    return at;
}

// The zeros from `at` on, before `end`.
int ZerosFrom(const uint8_t* data, int at, int end)
{
    int n = at;
    for (; n + 8 <= end; n += 8) {
        uint64_t word;
        std::memcpy(&word, data + n, sizeof word);
        if (word != 0)
            break;
    }
    while (n < end && data[n] == 0)
        ++n;
    return n - at;
}

// How many of the first `most` bytes of a and b agree.
int CommonLength(const uint8_t* a, const uint8_t* b, int most)
{
    int n = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; n + 8 <= most; n += 8) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a + n, sizeof x);
        std::memcpy(&y, b + n, sizeof y);
        if (x != y)
            return n + (__builtin_ctzll(x ^ y) >> 3);
    }
#endif
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

uint32_t HashAt(const uint8_t* at)
{
    const uint32_t bytes = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16;
    return (bytes * 2654435761u) >> (32 - kHashBits);
}

} // namespace

CLinesDeflater::CLinesDeflater()
    : m_head(size_t(1) << kHashBits, kNone), m_chain(size_t(kWindow), kNone)
{
    m_symbols.reserve(kBlockSymbols);
}

size_t CLinesDeflater::QuietRun()
{
    return kQuietRun;
}

void CLinesDeflater::Reserve(size_t bytes)
{
    constexpr size_t kStep = 64 * 1024;
    std::vector<uint8_t>& out = *m_out;
    if (out.size() - m_used < bytes + 16)
        out.resize(std::max(m_used + bytes + 16, out.size() + kStep));
}

void CLinesDeflater::Put(uint32_t bits, int count)
{
    m_bits |= uint64_t(bits) << m_bitCount;
    m_bitCount += count;
    if (m_bitCount >= 32) {
        uint8_t* out = m_out->data() + m_used;
        out[0] = static_cast<uint8_t>(m_bits);
        out[1] = static_cast<uint8_t>(m_bits >> 8);
        out[2] = static_cast<uint8_t>(m_bits >> 16);
        out[3] = static_cast<uint8_t>(m_bits >> 24);
        m_used += 4;
        m_bits >>= 32;
        m_bitCount -= 32;
    }
}

void CLinesDeflater::EndOnByte()
{
    Reserve(8);
    if (m_bitCount % 8 != 0)
        Put(0, 8 - m_bitCount % 8);
    for (; m_bitCount > 0; m_bitCount -= 8) {
        (*m_out)[m_used++] = static_cast<uint8_t>(m_bits);
        m_bits >>= 8;
    }
    m_bits = 0;
    m_bitCount = 0;
}

inline int32_t CLinesDeflater::Insert(const uint8_t* data, int at)
{
    const uint32_t hash = HashAt(data + at);
    const int32_t before = m_head[hash];
    m_chain[size_t(at) & (kWindow - 1)] = before;
    m_head[hash] = at;
    return before;
}

int CLinesDeflater::HistoryEnd(int at) const
{
    for (int start : m_unreadStarts) {
        if (start > at)
            return start;
    }
    return INT_MAX;
}

int CLinesDeflater::LongestMatch(const uint8_t* data, int at, int32_t candidate, int longer,
                                 int most, int& distance) const
{
    int chain = longer >= kGoodLength ? kMaxChain >> 2 : kMaxChain;
    int best = longer;
    const int32_t limit = at - kWindow;
    const uint8_t* const scan = data + at;
    do {
        const int reach = std::min(most, HistoryEnd(candidate) - candidate);
        const uint8_t* const match = data + candidate;
        if (reach > best && match[best] == scan[best] && match[0] == scan[0] &&
            match[1] == scan[1]) {
            const int length = CommonLength(scan, match, reach);
            if (length > best) {
                best = length;
                distance = at - candidate;
                if (length >= kNiceLength)
                    break;
            }
        }
        candidate = m_chain[size_t(candidate) & (kWindow - 1)];
    } while (candidate > limit && --chain != 0);
    return best;
}

inline void CLinesDeflater::AddLiteral(uint8_t byte)
{
    m_symbols.push_back({0, byte});
    ++m_literalFrequency[byte];
    if (m_symbols.size() == kBlockSymbols)
        FlushBlock();
}

inline void CLinesDeflater::AddCopy(int length, int distance)
{
    m_symbols.push_back({static_cast<uint16_t>(distance), static_cast<uint16_t>(length)});
    ++m_literalFrequency[257 + kLengthCodes.code[length]];
    ++m_distanceFrequency[DistanceCode(distance)];
    if (m_symbols.size() == kBlockSymbols)
        FlushBlock();
}

void CLinesDeflater::AddZeros(int count)
{
    while (count >= kMinMatch) {
        int length = std::min(count, kMaxMatch);
        // Never leave fewer than a copy's worth behind.
        if (count > length && count - length < kMinMatch)
            length = count - kMinMatch;
        AddCopy(length, 1);
        count -= length;
    }
}

// The busy data the way zlib's lazy matching codes it: each string is looked up before it is
// taken, and a copy found waits one byte for a longer one from there.
void CLinesDeflater::CodeBusy(const uint8_t* data, int from, int to)
{
    int at = from;
    int length = kMinMatch - 1;
    int distance = 0;
    bool waiting = false;
    while (at < to) {
        if (!waiting && at > from && data[at - 1] == 0 && to - at >= kZeroRun &&
            ZerosFrom(data, at, at + kZeroRun) == kZeroRun) {
            const int zeros = ZerosFrom(data, at, to);
            AddZeros(zeros);
            at += zeros;
            // The run's last strings, for the copies of what follows it.
            for (int string = at - 3; string < at && string + 2 < to; ++string)
                Insert(data, string);
            continue;
        }
        const int32_t candidate = at + 2 < to ? Insert(data, at) : kNone;
        const int previousLength = length;
        const int previousDistance = distance;
        length = kMinMatch - 1;
        if (candidate > at - kWindow && previousLength < kLazyLength) {
            length = LongestMatch(data, at, candidate, previousLength, std::min(kMaxMatch, to - at),
                                  distance);
            if (length == kMinMatch && distance > kTooFar)
                length = kMinMatch - 1;
        }
        if (previousLength >= kMinMatch && length <= previousLength) {
            AddCopy(previousLength, previousDistance);
            const int end = at - 1 + previousLength;
            // A copy from a few bytes back repeats them: its strings in the middle are the
            // same few as at its ends, where they are kept.
            const bool repeats =
                previousDistance <= kRepeatDistance && previousLength > 2 * kRepeatEnds;
            const int skipFrom = repeats ? at + kRepeatEnds : end;
            const int skipTo = repeats ? end - kRepeatEnds : end;
            for (int string = at + 1; string < skipFrom && string + 2 < to; ++string)
                Insert(data, string);
            for (int string = skipTo; string < end && string + 2 < to; ++string)
                Insert(data, string);
            at = end;
            waiting = false;
            length = kMinMatch - 1;
        } else if (waiting) {
            AddLiteral(data[at - 1]);
            ++at;
        } else {
            waiting = true;
            ++at;
        }
    }
    if (waiting)
        AddLiteral(data[to - 1]);
}

void CLinesDeflater::AddQuiet(const uint8_t* data, size_t from, size_t to, size_t lineBytes)
{
    size_t at = from;
    while (at < to) {
        const size_t intoLine = at % lineBytes;
        if (intoLine == 0) {
            AddLiteral(data[at]);
            ++at;
            continue;
        }
        const size_t zerosEnd = std::min(to, at - intoLine + lineBytes);
        // The first zero after another byte.
        AddLiteral(0);
        const int left = int(zerosEnd - at - 1);
        if (left >= kMinMatch)
            AddZeros(left);
        else
            for (int i = 0; i < left; ++i)
                AddLiteral(0);
        at = zerosEnd;
    }
}

void CLinesDeflater::FlushBlock()
{
    if (m_symbols.empty())
        return;
    m_literalFrequency[kEndOfBlock] = 1;
    // The fixed code has two literal codes more, never used, which move the codes after them.
    uint8_t literalLengths[kFixedLiterals] = {};
    uint8_t distanceLengths[kDistances];
    CodeLengths(m_literalFrequency, kLiterals, kMaxBits, literalLengths);
    CodeLengths(m_distanceFrequency, kDistances, kMaxBits, distanceLengths);

    // The lengths of both codes as one sequence, runs of them sent as repeats.
    int literals = kLiterals;
    while (literals > 257 && literalLengths[literals - 1] == 0)
        --literals;
    int distances = kDistances;
    while (distances > 1 && distanceLengths[distances - 1] == 0)
        --distances;
    uint8_t sequence[kLiterals + kDistances];
    std::copy(literalLengths, literalLengths + literals, sequence);
    std::copy(distanceLengths, distanceLengths + distances, sequence + literals);
    const int lengthCount = literals + distances;
    struct stRun {
        uint8_t symbol;
        uint8_t extra;
    };
    stRun runs[kLiterals + kDistances];
    int runCount = 0;
    uint32_t lengthFrequency[19] = {};
    auto add = [&](int symbol, int extra) {
        runs[runCount++] = {static_cast<uint8_t>(symbol), static_cast<uint8_t>(extra)};
        ++lengthFrequency[symbol];
    };
    for (int i = 0; i < lengthCount;) {
        const uint8_t value = sequence[i];
        int run = 1;
        while (i + run < lengthCount && sequence[i + run] == value)
            ++run;
        i += run;
        if (value == 0) {
            for (; run >= 11; run -= std::min(run, 138))
                add(18, std::min(run, 138) - 11);
            if (run >= 3) {
                add(17, run - 3);
                run = 0;
            }
        } else {
            add(value, 0);
            --run;
            for (; run >= 3; run -= std::min(run, 6))
                add(16, std::min(run, 6) - 3);
        }
        for (; run > 0; --run)
            add(value, 0);
    }
    uint8_t lengthLengths[19];
    CodeLengths(lengthFrequency, 19, kMaxLengthBits, lengthLengths);
    int lengthCodes = 19;
    while (lengthCodes > 4 && lengthLengths[kLengthOrder[lengthCodes - 1]] == 0)
        --lengthCodes;

    // The bits of each choice, the extra bits of copies alike in both.
    uint64_t extra = 0;
    for (int i = 0; i < 29; ++i)
        extra += uint64_t(m_literalFrequency[257 + i]) * kLengthExtra[i];
    for (int i = 0; i < kDistances; ++i)
        extra += uint64_t(m_distanceFrequency[i]) * kDistanceExtra[i];
    uint64_t made = 5 + 5 + 4 + 3 * uint64_t(lengthCodes);
    for (int i = 0; i < 19; ++i)
        made += uint64_t(lengthFrequency[i]) * lengthLengths[i];
    made += uint64_t(lengthFrequency[16]) * 2 + uint64_t(lengthFrequency[17]) * 3 +
            uint64_t(lengthFrequency[18]) * 7;
    uint64_t fixed = 0;
    for (int i = 0; i < kLiterals; ++i) {
        made += uint64_t(m_literalFrequency[i]) * literalLengths[i];
        const int bits = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        fixed += uint64_t(m_literalFrequency[i]) * uint64_t(bits);
    }
    for (int i = 0; i < kDistances; ++i) {
        made += uint64_t(m_distanceFrequency[i]) * distanceLengths[i];
        fixed += uint64_t(m_distanceFrequency[i]) * 5;
    }
    const bool useFixed = fixed <= made;
    Reserve(size_t((3 + std::min(fixed, made) + extra) / 8 + 8));

    if (useFixed) {
        for (int i = 0; i < kFixedLiterals; ++i)
            literalLengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        std::fill(distanceLengths, distanceLengths + kDistances, uint8_t(5));
    }
    uint16_t literalCodes[kFixedLiterals];
    uint16_t distanceCodes[kDistances];
    Canonical(literalLengths, kFixedLiterals, literalCodes);
    Canonical(distanceLengths, kDistances, distanceCodes);
    Put(0, 1); // not the last block
    if (useFixed) {
        Put(1, 2);
    } else {
        Put(2, 2);
        Put(uint32_t(literals - 257), 5);
        Put(uint32_t(distances - 1), 5);
        Put(uint32_t(lengthCodes - 4), 4);
        for (int i = 0; i < lengthCodes; ++i)
            Put(lengthLengths[kLengthOrder[i]], 3);
        uint16_t lengthCodeBits[19];
        Canonical(lengthLengths, 19, lengthCodeBits);
        for (int i = 0; i < runCount; ++i) {
            const stRun& run = runs[i];
            Put(lengthCodeBits[run.symbol], lengthLengths[run.symbol]);
            if (run.symbol == 16)
                Put(run.extra, 2);
            else if (run.symbol == 17)
                Put(run.extra, 3);
            else if (run.symbol == 18)
                Put(run.extra, 7);
        }
    }
    // The symbols' bits gathered here rather than through the members, which the compilers
    // keep in memory.
    uint64_t bits = m_bits;
    int count = m_bitCount;
    uint8_t* out = m_out->data() + m_used;
    auto put = [&](uint32_t value, int length) {
        bits |= uint64_t(value) << count;
        count += length;
        if (count >= 32) {
            out[0] = static_cast<uint8_t>(bits);
            out[1] = static_cast<uint8_t>(bits >> 8);
            out[2] = static_cast<uint8_t>(bits >> 16);
            out[3] = static_cast<uint8_t>(bits >> 24);
            out += 4;
            bits >>= 32;
            count -= 32;
        }
    };
    for (const stSymbol& symbol : m_symbols) {
        if (symbol.distance == 0) {
            put(literalCodes[symbol.value], literalLengths[symbol.value]);
            continue;
        }
        const int code = kLengthCodes.code[symbol.value];
        put(literalCodes[257 + code] | uint32_t(symbol.value - kLengthBase[code])
                                           << literalLengths[257 + code],
            literalLengths[257 + code] + kLengthExtra[code]);
        const int distanceCode = DistanceCode(symbol.distance);
        put(distanceCodes[distanceCode] | uint32_t(symbol.distance - kDistanceBase[distanceCode])
                                              << distanceLengths[distanceCode],
            distanceLengths[distanceCode] + kDistanceExtra[distanceCode]);
    }
    m_bits = bits;
    m_bitCount = count;
    m_used = size_t(out - m_out->data());
    Put(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
    m_symbols.clear();
    std::fill(std::begin(m_literalFrequency), std::end(m_literalFrequency), 0u);
    std::fill(std::begin(m_distanceFrequency), std::end(m_distanceFrequency), 0u);
}

bool CLinesDeflater::Deflate(const uint8_t* data, size_t size, size_t lineBytes, bool last,
                             const uint8_t* quiet, std::vector<uint8_t>& out, size_t& used)
{
    if (size > size_t(INT_MAX) || lineBytes == 0)
        return false;
    m_out = &out;
    m_used = used;
    m_bits = 0;
    m_bitCount = 0;
    std::fill(m_head.begin(), m_head.end(), kNone);
    m_unreadStarts.clear();
    m_symbols.clear();
    std::fill(std::begin(m_literalFrequency), std::end(m_literalFrequency), 0u);
    std::fill(std::begin(m_distanceFrequency), std::end(m_distanceFrequency), 0u);

    size_t segment = 0;
    // Where the line that holds `at` starts: kept as `at` moves on, a division only after a
    // quiet stretch.
    size_t lineStart = 0;
    for (size_t at = 0; at < size;) {
        if (at - lineStart >= lineBytes)
            lineStart = at - at % lineBytes;
        const uint8_t byte = data[at];
        if (byte != 0 && !(byte == kFilterUp && at == lineStart)) {
            // On to the line's next zero: most of a busy stretch has none for a while.
            const size_t lineEnd = std::min(size, lineStart + lineBytes);
            const void* zero = std::memchr(data + at + 1, 0, lineEnd - at - 1);
            at = zero ? size_t(static_cast<const uint8_t*>(zero) - data) : lineEnd;
            continue;
        }
        const size_t end = QuietEnd(data, at, size, lineBytes, lineStart, quiet);
        if (end - at >= kQuietRun) {
            if (at > segment)
                CodeBusy(data, int(segment), int(at));
            AddQuiet(data, at, end, lineBytes);
            // Only the stretches a copy from the next busy one can still reach.
            m_unreadStarts.erase(
                std::remove_if(m_unreadStarts.begin(), m_unreadStarts.end(),
                               [&](int start) { return size_t(start) + kWindow <= at; }),
                m_unreadStarts.end());
            m_unreadStarts.push_back(int(at));
            segment = end;
        }
        at = std::max(end, at + 1);
    }
    if (size > segment)
        CodeBusy(data, int(segment), int(size));
    FlushBlock();
    Reserve(8);
    if (last) {
        // An empty last block of fixed codes.
        Put(1, 1);
        Put(1, 2);
        Put(0, 7);
    } else {
        // An empty stored block, as zlib's sync flush: the next piece starts on a byte.
        Put(0, 3);
        EndOnByte();
        Put(0x0000, 16);
        Put(0xFFFF, 16);
    }
    EndOnByte();
    used = m_used;
    m_out = nullptr;
    return true;
}

} // namespace Diagram::Extension
