#include <Diagram/Extension/pngstreamwriter.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnParalelExecution/workers.h>

#include <QImage>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

#include <zlib.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <pthread.h>
#include <sched.h>

namespace Diagram::Extension
{

namespace
{

// Level 4 is the first with lazy matching: on diagrams (white space, text, thin lines) it keeps
// the files of Qt's default writer at about half its time; the levels below grow them by a quarter.
constexpr int kDeflateLevel = 4;
constexpr size_t kOutputStep = 64 * 1024;
// PNG filter type 2 ("Up"): a row minus the one above. Rows of a diagram mostly repeat the row
// above, which leaves runs of zeros; choosing a filter per row costs more than it saves here.
constexpr uint8_t kFilterUp = 2;
const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutBigEndian(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

// The picture waits for the drawing thread, not for these: a compressing thread that wakes
// never takes the processor from a running one. Same share of the processors otherwise.
void YieldOnWakeUp()
{
    thread_local bool done = false;
    if (done)
        return;
    done = true;
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
}

const QRgb* Pixels(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// The checksum after that many zero bytes: the sum of the bytes stays, the sum of the sums grows
// by it each byte.
uint32_t AdlerOfZeros(uint32_t adler, size_t count)
{
    constexpr uint64_t kBase = 65521;
    const uint64_t sum = adler & 0xFFFFu;
    const uint64_t sums = ((adler >> 16) + (count % kBase) * sum) % kBase;
    return static_cast<uint32_t>((sums << 16) | sum);
}

// The checksum of the lines as they are filtered. Zeros are counted and taken in at once before
// the next other byte: the division in AdlerOfZeros cost more than a block's comparison.
class CLinesAdler
{
public:
    explicit CLinesAdler(uint32_t adler) : m_adler(adler) {}

    void Zeros(size_t count) { m_zeros += count; }
    void Bytes(const uint8_t* data, size_t size)
    {
        Settle();
        m_adler = static_cast<uint32_t>(adler32(m_adler, data, static_cast<uInt>(size)));
    }
    uint32_t Value()
    {
        Settle();
        return m_adler;
    }

private:
    void Settle()
    {
        if (m_zeros != 0)
            m_adler = AdlerOfZeros(m_adler, m_zeros);
        m_zeros = 0;
    }

    uint32_t m_adler;
    size_t m_zeros = 0;
};

// Pixels compared at once: a diagram's rows mostly repeat the row above over long stretches,
// whose filtered bytes are zeros known without a look at each pixel.
constexpr int kFilterBlock = 64;

#ifdef __SSE2__
template <size_t... at>
inline void StoreZeros(uint8_t* out, std::index_sequence<at...>)
{
    const __m128i zero = _mm_setzero_si128();
    (_mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * at), zero), ...);
}
#endif

// The zeros of a whole block of unchanged pixels. The compilers make a memset of this size a
// string instruction, which takes longer to start than vector stores take to write the block;
// the stores are written out, since a loop of them would be turned back into the memset.
inline void ZeroBlock(uint8_t* out)
{
    constexpr size_t kBytes = size_t(kFilterBlock) * 3;
#ifdef __SSE2__
    static_assert(kBytes % 16 == 0);
    StoreZeros(out, std::make_index_sequence<kBytes / 16>());
#else
    std::memset(out, 0, kBytes);
#endif
}

// One filtered line of the file: each colour byte minus the one above it, the alpha dropped.
// The checksum is carried over the line's colour bytes.
void FilterUp(const QRgb* row, const QRgb* above, int width, uint8_t* out, CLinesAdler& adler)
{
    for (int x0 = 0; x0 < width; x0 += kFilterBlock) {
        const int count = std::min(kFilterBlock, width - x0);
        const size_t bytes = size_t(count) * 3;
        if (std::memcmp(row + x0, above + x0, size_t(count) * sizeof(QRgb)) == 0) {
            if (count == kFilterBlock)
                ZeroBlock(out);
            else
                std::memset(out, 0, bytes);
            adler.Zeros(bytes);
            out += bytes;
            continue;
        }
        uint8_t* block = out;
        for (int x = x0; x < x0 + count; ++x, out += 3) {
            const QRgb p = row[x];
            const QRgb q = above[x];
            out[0] = static_cast<uint8_t>((p >> 16) - (q >> 16));
            out[1] = static_cast<uint8_t>((p >> 8) - (q >> 8));
            out[2] = static_cast<uint8_t>(p - q);
        }
        adler.Bytes(block, bytes);
    }
}

// Compressing a band takes about three times as long as drawing it: every processor but the
// drawing one compresses. Each band in flight holds its rows in memory, hence the cap.
constexpr int kMaxDefaultParallelBands = 8;
// Pieces of this much data keep the threads busy to the end of the picture; the files stay
// within a thousandth of those of whole bands.
constexpr size_t kPieceBytes = 1u << 20;

// A compressing thread's memory for its pieces, kept from piece to piece: zlib's some 270 KB of
// state came anew from the allocator for each piece, often as pages handed back and taken
// again, and the output's room was cleared each time. A new stream over these blocks is in the
// state of one over fresh memory: zlib sets up all it reads.
class CPieceBuffers
{
public:
    CPieceBuffers() = default;
    CPieceBuffers(const CPieceBuffers&) = delete;
    CPieceBuffers& operator=(const CPieceBuffers&) = delete;
    ~CPieceBuffers()
    {
        for (const stBlock& block : m_blocks)
            std::free(block.memory);
    }

    static voidpf Allocate(voidpf opaque, uInt items, uInt size)
    {
        return static_cast<CPieceBuffers*>(opaque)->Take(size_t(items) * size);
    }
    static void Free(voidpf opaque, voidpf address)
    {
        static_cast<CPieceBuffers*>(opaque)->Give(address);
    }

    // The filtered lines of a piece.
    std::vector<uint8_t> input;
    // Two rows read before lines are filtered over them.
    std::vector<QRgb> rows;
    // For each line of the piece, whether it repeats the row above whole: such a line's zeros
    // are never written (see SkipsQuietLines).
    std::vector<uint8_t> quiet;
    std::vector<uint8_t> output;

private:
    struct stBlock {
        void* memory;
        size_t size;
        bool used;
    };
    void* Take(size_t size)
    {
        for (stBlock& block : m_blocks) {
            if (!block.used && block.size == size) {
                block.used = true;
                return block.memory;
            }
        }
        void* memory = std::malloc(size);
        if (memory)
            m_blocks.push_back({memory, size, true});
        return memory;
    }
    void Give(void* memory)
    {
        for (stBlock& block : m_blocks) {
            if (block.memory == memory)
                block.used = false;
        }
    }
    // A stream takes five blocks.
    std::vector<stBlock> m_blocks;
};

CPieceBuffers& ThreadBuffers()
{
    thread_local CPieceBuffers buffers;
    return buffers;
}

// Most of a diagram's filtered data is zeros: the rows repeat the rows above. zlib takes as long
// over them as over the rest, so stretches of zeros, with the filter bytes of the lines they
// cross, are coded here as blocks of their own between zlib's segments. Shorter ones stay with
// zlib: each block and each new segment costs a header, some 100 bytes in all.
constexpr size_t kQuietRun = 16 * 1024;

// A line of zeros this long is always inside a quiet stretch, whose zeros are coded without a
// look at them: only its filter byte is written, and the scans skip it. Most lines of a large
// diagram are such lines.
bool SkipsQuietLines(size_t lineBytes)
{
    return lineBytes >= kQuietRun;
}

// Whether the row repeats the one above, which may be read in two parts: the first `split`
// pixels from `head`, the rest from `tail`.
bool RepeatsAbove(const QRgb* row, const QRgb* head, const QRgb* tail, size_t split, size_t width)
{
    return std::memcmp(row, head, split * sizeof(QRgb)) == 0 &&
           std::memcmp(row + split, tail + split, (width - split) * sizeof(QRgb)) == 0;
}

// Deflate bits, first bit first; Huffman codes are given with their bits reversed.
class CBitWriter
{
public:
    CBitWriter(std::vector<uint8_t>& out, size_t& used) : m_out(out), m_used(used) {}

    void Put(uint32_t bits, int count)
    {
        m_bits |= uint64_t(bits) << m_count;
        m_count += count;
        while (m_count >= 8) {
            if (m_used == m_out.size())
                m_out.resize(m_out.size() + kOutputStep);
            m_out[m_used++] = static_cast<uint8_t>(m_bits);
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // An empty stored block ends the bits on a byte boundary, as zlib's sync flush does.
    void EndOnByte()
    {
        Put(0, 3);
        if (m_count > 0)
            Put(0, 8 - m_count);
        Put(0x0000, 16);
        Put(0xFFFF, 16);
    }

private:
    std::vector<uint8_t>& m_out;
    size_t& m_used;
    uint64_t m_bits = 0;
    int m_count = 0;
};

// The codes of a quiet block: a complete code of the length 258, the zero, the filter byte, the
// end of the block and the lengths 3-257 that end a stretch; two distances of one bit, of which
// only 1 is used.
struct stQuietCodes {
    static constexpr int kSymbols = 286;
    static constexpr int kZero = 0;
    static constexpr int kEndOfBlock = 256;
    static constexpr int kLongest = 285;
    uint16_t code[kSymbols] = {};
    uint8_t length[kSymbols] = {};

    stQuietCodes()
    {
        for (int symbol = 0; symbol < kSymbols; ++symbol)
            length[symbol] = Length(symbol);
        Canonical(length, kSymbols, code);
    }

    static uint8_t Length(int symbol)
    {
        if (symbol == kLongest)
            return 1;
        if (symbol == kZero)
            return 2;
        if (symbol == kFilterUp)
            return 3;
        if (symbol == kEndOfBlock)
            return 4;
        if (symbol >= 257 && symbol <= 260)
            return 8;
        if (symbol >= 261 && symbol <= 284)
            return 9;
        return 0;
    }

    // Codes in the order of their lengths, then of their symbols, bits reversed.
    static void Canonical(const uint8_t* lengths, int count, uint16_t* codes)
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
            if (bits == 0)
                continue;
            const int code = next[bits]++;
            int reversed = 0;
            for (int b = 0; b < bits; ++b)
                reversed |= ((code >> b) & 1) << (bits - 1 - b);
            codes[i] = static_cast<uint16_t>(reversed);
        }
    }

    void Symbol(CBitWriter& bits, int symbol) const { bits.Put(code[symbol], length[symbol]); }

    // The block's header: dynamic codes, their lengths sent with the code-length code below.
    void Header(CBitWriter& bits) const
    {
        bits.Put(0, 1); // not the last block
        bits.Put(2, 2); // dynamic codes
        bits.Put(kSymbols - 257, 5);
        bits.Put(2 - 1, 5);
        // The code-length code's own lengths, in the format's order of its symbols 16, 17, 18,
        // 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1.
        static const uint8_t kOrdered[] = {2, 0, 3, 3, 4, 0, 4, 0, 0, 0, 0, 4, 0, 4, 0, 3, 0, 3};
        bits.Put(static_cast<uint32_t>(std::size(kOrdered) - 4), 4);
        for (uint8_t length : kOrdered)
            bits.Put(length, 3);
        uint8_t lengths[19] = {};
        static const int kOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
        for (size_t i = 0; i < std::size(kOrdered); ++i)
            lengths[kOrder[i]] = kOrdered[i];
        uint16_t codes[19] = {};
        Canonical(lengths, 19, codes);
        // The 286 + 2 lengths: 2, 0, 3, 253 zeros (18 repeats 11-138 zeros), 4, 8 four
        // times (16 repeats the last 3-6 times), 9 24 times, 1 three times.
        struct stRun {
            uint8_t symbol;
            uint8_t extra;
        };
        static const stRun kLengths[] = {{2, 0},  {0, 0},  {3, 0}, {18, 127}, {18, 104}, {4, 0},
                                         {8, 0},  {16, 0}, {9, 0}, {16, 3},   {16, 3},   {16, 3},
                                         {16, 2}, {1, 0},  {1, 0}, {1, 0}};
        for (const stRun& run : kLengths) {
            bits.Put(codes[run.symbol], lengths[run.symbol]);
            if (run.symbol == 16)
                bits.Put(run.extra, 2);
            else if (run.symbol == 18)
                bits.Put(run.extra, 7);
        }
    }

    // count copies of the byte before, count 3-258, at distance 1 (its code 0, one bit).
    void Copy(CBitWriter& bits, int count) const
    {
        static const uint16_t kBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const uint8_t kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        int i = count == 258 ? 28 : 27;
        while (kBase[i] > count)
            --i;
        Symbol(bits, 257 + i);
        if (kExtra[i])
            bits.Put(static_cast<uint32_t>(count - kBase[i]), kExtra[i]);
        bits.Put(0, 1);
    }
};

const stQuietCodes& QuietCodes()
{
    static const stQuietCodes codes;
    return codes;
}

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

// A quiet stretch [from, to) as one block: each line's zeros a zero and copies of it.
void WriteQuietBlock(CBitWriter& bits, const uint8_t* data, size_t from, size_t to,
                     size_t lineBytes)
{
    const stQuietCodes& codes = QuietCodes();
    codes.Header(bits);
    size_t at = from;
    while (at < to) {
        const size_t intoLine = at % lineBytes;
        if (intoLine == 0) {
            codes.Symbol(bits, data[at]);
            ++at;
            continue;
        }
        const size_t zerosEnd = std::min(to, at - intoLine + lineBytes);
        size_t left = zerosEnd - at - 1;
        codes.Symbol(bits, stQuietCodes::kZero);
        for (; left >= 258; left -= 258)
            codes.Copy(bits, 258);
        if (left >= 3)
            codes.Copy(bits, static_cast<int>(left));
        else
            for (; left > 0; --left)
                codes.Symbol(bits, stQuietCodes::kZero);
        at = zerosEnd;
    }
    codes.Symbol(bits, stQuietCodes::kEndOfBlock);
    bits.EndOnByte();
}

// The piece's lines deflated into the thread's output room: zlib's segments, each a stream of
// its own ending on a byte boundary, between the quiet blocks. Returns the bytes used, or
// nothing when zlib fails.
std::optional<size_t> DeflateInto(CPieceBuffers& buffers, const uint8_t* data, size_t size,
                                  size_t lineBytes, bool last, const uint8_t* quiet = nullptr)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    stream.zalloc = CPieceBuffers::Allocate;
    stream.zfree = CPieceBuffers::Free;
    stream.opaque = &buffers;
    if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // Grown, never shrunk nor cleared: a piece's output is a few hundredths of its input.
    auto& out = buffers.output;
    size_t used = 0;
    bool fresh = true;
    auto deflateSegment = [&](size_t from, size_t to) {
        if (!fresh && deflateReset(&stream) != Z_OK)
            return false;
        fresh = false;
        stream.next_in = const_cast<uint8_t*>(data + from);
        stream.avail_in = static_cast<uInt>(to - from);
        int status = Z_OK;
        auto run = [&](int flush) {
            do {
                if (out.size() - used < 64)
                    out.resize(out.size() + kOutputStep);
                stream.next_out = out.data() + used;
                stream.avail_out = static_cast<uInt>(out.size() - used);
                status = deflate(&stream, flush);
                used = out.size() - stream.avail_out;
                // Nothing left to do for this call.
                if (status == Z_BUF_ERROR) {
                    status = Z_OK;
                    break;
                }
            } while (status == Z_OK && (stream.avail_in != 0 || stream.avail_out == 0));
        };
        run(Z_NO_FLUSH);
        if (status == Z_OK)
            run(Z_SYNC_FLUSH);
        return status == Z_OK;
    };
    bool ok = true;
    size_t segment = 0;
    // Where the line that holds `at` starts: kept as `at` moves on, a division only after a
    // quiet stretch.
    size_t lineStart = 0;
    for (size_t at = 0; ok && at < size;) {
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
                ok = deflateSegment(segment, at);
            CBitWriter bits(out, used);
            WriteQuietBlock(bits, data, at, end, lineBytes);
            segment = end;
        }
        at = std::max(end, at + 1);
    }
    if (ok && size > segment)
        ok = deflateSegment(segment, size);
    deflateEnd(&stream);
    if (!ok)
        return std::nullopt;
    if (last) {
        // An empty last block of fixed codes.
        CBitWriter bits(out, used);
        bits.Put(1, 1);
        bits.Put(1, 2);
        bits.Put(0, 7);
        bits.Put(0, 6);
    }
    return used;
}

// Filters the rows [first, first + rows) of the band over their own memory, each line at its
// place in one run of lines from the first row's start: a line is shorter than a row, so it
// never reaches a row not yet read. Each row is read into a copy first, since its line, and the
// line below, overwrite it. Returns the start of the lines.
uint8_t* FilterOverRows(const QImage& band, int first, int rows,
                        const std::vector<QRgb>& previousRow, CPieceBuffers& buffers,
                        uint32_t& adler)
{
    const int width = band.width();
    const size_t lineBytes = size_t(width) * 3 + 1;
    // Written through the band's own pointer: the caller lends the memory, and a detached copy
    // would be a picture's worth of rows.
    uint8_t* const start = const_cast<uint8_t*>(band.constScanLine(first));
    const size_t rowBytes = size_t(band.bytesPerLine());
    // Line k lies at k * lineBytes, row k at k * rowBytes: a line falls behind its row by
    // rowBytes - lineBytes more with each row. The lines written so far end before pixel x of
    // row k - 1 where k * lineBytes + 1 + 3x <= (k - 1) * rowBytes + 4x, that is from pixel
    // k * lineBytes + 1 - (k - 1) * rowBytes on. Line k reads those pixels of the row above in
    // place, and the ones before them from a copy taken before they were overwritten. A row is
    // read in place by its own line once that line starts a byte or more before it.
    // keptOf(k): how many pixels of row k line k + 1 reads from the copy.
    auto keptOf = [&](int k) {
        const int64_t from =
            int64_t(k + 1) * int64_t(lineBytes) + 1 - int64_t(k) * int64_t(rowBytes);
        return size_t(std::clamp<int64_t>(from, 0, width));
    };
    std::vector<QRgb>& rowsRead = buffers.rows;
    rowsRead.resize(size_t(width) * 2);
    const bool skips = SkipsQuietLines(lineBytes);
    buffers.quiet.assign(size_t(rows), 0);
    QRgb* copies[2] = {rowsRead.data(), rowsRead.data() + width};
    size_t keptAbove = 0;
    CLinesAdler sum(adler);
    uint8_t* line = start;
    for (int k = 0; k < rows; ++k, line += lineBytes) {
        const QRgb* row = reinterpret_cast<const QRgb*>(start + size_t(k) * rowBytes);
        const bool inPlace = size_t(k) * (rowBytes - lineBytes) >= 1;
        // What the next line reads of this row from a copy; all of it where this line reads
        // the copy too.
        const size_t kept = !inPlace ? size_t(width) : k + 1 < rows ? keptOf(k) : 0;
        QRgb* copy = copies[k & 1];
        std::memcpy(copy, row, kept * sizeof(QRgb));
        const QRgb* current = inPlace ? row : copy;
        line[0] = kFilterUp;
        sum.Bytes(line, 1);
        // A line left unwritten leaves its row as it was: no line reads what it would have
        // overwritten.
        if (k == 0) {
            if (skips && RepeatsAbove(current, previousRow.data(), previousRow.data(), 0,
                                      size_t(width))) {
                buffers.quiet[size_t(k)] = 1;
                sum.Zeros(size_t(width) * 3);
            } else {
                FilterUp(current, previousRow.data(), width, line + 1, sum);
            }
        } else {
            const QRgb* above = reinterpret_cast<const QRgb*>(start + size_t(k - 1) * rowBytes);
            if (skips && RepeatsAbove(current, copies[(k - 1) & 1], above, keptAbove,
                                      size_t(width))) {
                buffers.quiet[size_t(k)] = 1;
                sum.Zeros(size_t(width) * 3);
            } else {
                FilterUp(current, copies[(k - 1) & 1], int(keptAbove), line + 1, sum);
                FilterUp(current + keptAbove, above + keptAbove, width - int(keptAbove),
                         line + 1 + 3 * keptAbove, sum);
            }
        }
        keptAbove = kept;
    }
    adler = sum.Value();
    return start;
}

} // namespace

CPngStreamWriter::CPngStreamWriter(const QString& fileName, int width, int height)
    : m_fileName(fileName), m_width(width), m_height(height),
      m_maxParallel(DefaultParallelBands(
          static_cast<int>(Quenta::Processors(static_cast<unsigned>(QThread::idealThreadCount())))))
{
}

CPngStreamWriter::~CPngStreamWriter()
{
    Cancel();
}

int CPngStreamWriter::DefaultParallelBands(int processors)
{
    return std::clamp(processors - 1, 1, kMaxDefaultParallelBands);
}

int CPngStreamWriter::PieceRows(int width)
{
    const size_t rowBytes = size_t(std::max(width, 1)) * 3 + 1;
    return static_cast<int>(std::clamp<size_t>(kPieceBytes / rowBytes, 1, INT_MAX));
}

void CPngStreamWriter::SetMaxParallelBands(int count)
{
    m_maxParallel = std::max(count, 1);
}

bool CPngStreamWriter::Open()
{
    if (m_file || m_failed)
        return false;
    // A row with its filter byte must fit an int for the image and zlib calls.
    if (m_width <= 0 || m_height <= 0 || m_width > (INT_MAX - 1) / 3)
        return false;
    // By the file's bytes on disk: a folder whose name is no UTF-8 must work as well.
    m_file = std::make_unique<Quenta::CReplacingFile>(Quenta::CFilePath(m_fileName));
    if (!m_file->Open()) {
        Fail();
        return false;
    }
    uint8_t header[13];
    PutBigEndian(header, static_cast<uint32_t>(m_width));
    PutBigEndian(header + 4, static_cast<uint32_t>(m_height));
    header[8] = 8;  // bits per sample
    header[9] = 2;  // colour type RGB
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering, one filter byte a row
    header[12] = 0; // not interlaced
    if (!m_file->Write(reinterpret_cast<const char*>(kSignature), sizeof kSignature) ||
        !WriteChunk("IHDR", header, sizeof header)) {
        Fail();
        return false;
    }
    m_previousRow.assign(size_t(m_width), 0);
    return true;
}

bool CPngStreamWriter::AddRows(const QImage& band, const TRowsDone& rowsDone)
{
    return AddRows(band, rowsDone, false);
}

bool CPngStreamWriter::AddScratchRows(const QImage& band, const TRowsDone& rowsDone)
{
    return AddRows(band, rowsDone, true);
}

bool CPngStreamWriter::AddRows(const QImage& band, const TRowsDone& rowsDone, bool scratch)
{
    if (!m_file || m_failed)
        return false;
    if (band.isNull() || band.width() != m_width || band.height() > m_height - m_rowsAdded) {
        Fail();
        return false;
    }
    QImage rows = band;
    if (rows.format() != QImage::Format_RGB32 && rows.format() != QImage::Format_ARGB32) {
        rows = band.convertToFormat(QImage::Format_RGB32);
        scratch = false;
    }
    // A filtered line must fit where its row was.
    scratch = scratch && size_t(rows.bytesPerLine()) >= size_t(m_width) * 3 + 1;
    // A band waits until fewer than the most bands are in flight; what is done by then is
    // written at once, so that its rows can be given back.
    while (!m_pending.empty() && m_bandsAdded - m_pending.front().band >= m_maxParallel) {
        if (!CollectOldest())
            return false;
    }
    if (!CollectCompressed())
        return false;
    if (!m_pool) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(m_maxParallel);
    }
    const int bandNumber = m_bandsAdded++;
    const int pieceRows = PieceRows(m_width);
    for (int first = 0; first < rows.height(); first += pieceRows) {
        const int count = std::min(pieceRows, rows.height() - first);
        const int imageRow = m_rowsAdded;
        m_rowsAdded += count;
        const bool last = m_rowsAdded == m_height;
        const QRgb* lastRow = Pixels(rows, first + count - 1);
        std::vector<QRgb> above(lastRow, lastRow + m_width);
        std::swap(above, m_previousRow);
        auto job = std::make_shared<std::packaged_task<stBandResult()>>(
            [rows, first, count, above = std::move(above), last, scratch, rowsDone,
             imageRow]() mutable {
                return CompressBand(std::move(rows), first, count, std::move(above), last, scratch,
                                    rowsDone, imageRow);
            });
        m_pending.push_back({job->get_future(), bandNumber});
        m_pool->start(QRunnable::create([job, compressed = m_compressed] {
            YieldOnWakeUp();
            (*job)();
            if (compressed)
                compressed();
        }));
    }
    return true;
}

bool CPngStreamWriter::WriteOldest()
{
    if (!m_file || m_failed)
        return false;
    return m_pending.empty() || CollectOldest();
}

bool CPngStreamWriter::WriteCompressed()
{
    return m_file && !m_failed && CollectCompressed();
}

bool CPngStreamWriter::CollectCompressed()
{
    while (!m_pending.empty() && m_pending.front().result.wait_for(std::chrono::seconds(0)) ==
                                     std::future_status::ready) {
        if (!CollectOldest())
            return false;
    }
    return true;
}

bool CPngStreamWriter::Finish()
{
    if (!m_file || m_failed)
        return false;
    while (!m_pending.empty()) {
        if (!CollectOldest())
            return false;
    }
    if (m_rowsAdded != m_height || !WriteChunk("IEND", nullptr, 0) || !m_file->Commit()) {
        Fail();
        return false;
    }
    m_file.reset();
    return true;
}

void CPngStreamWriter::Cancel()
{
    Fail();
}

void CPngStreamWriter::Fail()
{
    m_failed = true;
    for (auto& pending : m_pending) {
        if (pending.result.valid())
            pending.result.wait();
    }
    m_pending.clear();
    if (m_file) {
        if (m_writeFailure.isEmpty())
            m_writeFailure = QString::fromStdWString(m_file->GetReason());
        m_file.reset(); // removes the unfinished file
    }
}

CPngStreamWriter::stBandResult
CPngStreamWriter::CompressBand(QImage band, int first, int rows, std::vector<QRgb> previousRow,
                               bool last, bool scratch, const TRowsDone& rowsDone, int imageRow)
{
    stBandResult result;
    CPieceBuffers& buffers = ThreadBuffers();
    // The piece's lines filtered first, so that zlib takes them in one call; into a buffer, the
    // rows are given back while they are still in the cache.
    const size_t lineBytes = size_t(band.width()) * 3 + 1;
    const size_t inputBytes = lineBytes * size_t(rows);
    uint8_t* input = nullptr;
    if (scratch) {
        input = FilterOverRows(band, first, rows, previousRow, buffers, result.adler);
    } else {
        if (buffers.input.size() < inputBytes)
            buffers.input.resize(inputBytes);
        input = buffers.input.data();
        uint8_t* line = input;
        CLinesAdler sum(result.adler);
        const bool skips = SkipsQuietLines(lineBytes);
        buffers.quiet.assign(size_t(rows), 0);
        for (int y = first; y < first + rows; ++y, line += lineBytes) {
            line[0] = kFilterUp;
            sum.Bytes(line, 1);
            const QRgb* above = y == first ? previousRow.data() : Pixels(band, y - 1);
            if (skips && RepeatsAbove(Pixels(band, y), above, above, 0, size_t(band.width()))) {
                buffers.quiet[size_t(y - first)] = 1;
                sum.Zeros(size_t(band.width()) * 3);
            } else {
                FilterUp(Pixels(band, y), above, band.width(), line + 1, sum);
            }
        }
        result.adler = sum.Value();
        if (rowsDone)
            rowsDone(imageRow, rows);
        band = QImage();
    }

    const std::optional<size_t> used =
        DeflateInto(buffers, input, inputBytes, lineBytes, last, buffers.quiet.data());
    result.ok = used.has_value();
    result.last = last;
    if (scratch) {
        band = QImage();
        if (rowsDone)
            rowsDone(imageRow, rows);
    }
    if (used)
        result.deflated.assign(buffers.output.begin(),
                               buffers.output.begin() + static_cast<std::ptrdiff_t>(*used));
    result.length = uint64_t(inputBytes);
    result.rows = rows;
    return result;
}

std::vector<uint8_t> CPngStreamWriter::DeflateLines(const uint8_t* lines, size_t size,
                                                    size_t lineBytes, bool last)
{
    CPieceBuffers& buffers = ThreadBuffers();
    const std::optional<size_t> used = DeflateInto(buffers, lines, size, lineBytes, last);
    if (!used)
        return {};
    return std::vector<uint8_t>(buffers.output.begin(),
                                buffers.output.begin() + static_cast<std::ptrdiff_t>(*used));
}

bool CPngStreamWriter::CollectOldest()
{
    stBandResult result;
    try {
        result = m_pending.front().result.get();
    } catch (const std::exception&) {
        result.ok = false;
    }
    m_pending.pop_front();
    if (!result.ok) {
        Fail();
        return false;
    }
    std::vector<uint8_t>& data = result.deflated;
    if (!m_headerWritten) {
        // Window 32K, deflate; the level bits are informative only.
        const uint8_t header[2] = {0x78, 0x5E};
        data.insert(data.begin(), header, header + 2);
        m_headerWritten = true;
    }
    m_adler = static_cast<uint32_t>(
        adler32_combine(m_adler, result.adler, static_cast<z_off_t>(result.length)));
    if (result.last) {
        uint8_t trailer[4];
        PutBigEndian(trailer, m_adler);
        data.insert(data.end(), trailer, trailer + 4);
    }
    if (!WriteChunk("IDAT", data)) {
        Fail();
        return false;
    }
    m_rowsWritten += result.rows;
    return true;
}

bool CPngStreamWriter::WriteChunk(const char type[4], const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFFFu)
        return false;
    uint8_t head[8];
    PutBigEndian(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (size)
        crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    return m_file->Write(reinterpret_cast<const char*>(head), 8) &&
           (size == 0 || m_file->Write(reinterpret_cast<const char*>(data), size)) &&
           m_file->Write(reinterpret_cast<const char*>(tail), 4);
}

} // namespace Diagram::Extension
