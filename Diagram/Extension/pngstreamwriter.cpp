#include <Diagram/Extension/pngstreamwriter.h>

#include <Diagram/Extension/linesdeflater.h>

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
#include <cstring>
#include <exception>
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

// A compressing thread's memory for its pieces, kept from piece to piece: the coder's tables
// and the output's room came anew for each piece, often as pages handed back and taken again.
class CPieceBuffers
{
public:
    // The filtered lines of a piece.
    std::vector<uint8_t> input;
    // Two rows read before lines are filtered over them.
    std::vector<QRgb> rows;
    // For each line of the piece, whether it repeats the row above whole: such a line's zeros
    // are never written (see SkipsQuietLines).
    std::vector<uint8_t> quiet;
    std::vector<uint8_t> output;
    CLinesDeflater deflater;
};

CPieceBuffers& ThreadBuffers()
{
    thread_local CPieceBuffers buffers;
    return buffers;
}

// A line of zeros this long is always inside a quiet stretch, whose zeros are coded without a
// look at them: only its filter byte is written, and the scans skip it. Most lines of a large
// diagram are such lines.
bool SkipsQuietLines(size_t lineBytes)
{
    return lineBytes >= CLinesDeflater::QuietRun();
}

// Whether the row repeats the one above, which may be read in two parts: the first `split`
// pixels from `head`, the rest from `tail`.
bool RepeatsAbove(const QRgb* row, const QRgb* head, const QRgb* tail, size_t split, size_t width)
{
    return std::memcmp(row, head, split * sizeof(QRgb)) == 0 &&
           std::memcmp(row + split, tail + split, (width - split) * sizeof(QRgb)) == 0;
}

// The piece's lines deflated into the thread's output room. Returns the bytes used, or nothing
// when the piece is too large to code.
std::optional<size_t> DeflateInto(CPieceBuffers& buffers, const uint8_t* data, size_t size,
                                  size_t lineBytes, bool last, const uint8_t* quiet = nullptr)
{
    // Grown, never shrunk nor cleared: a piece's output is a few hundredths of its input.
    size_t used = 0;
    if (!buffers.deflater.Deflate(data, size, lineBytes, last, quiet, buffers.output, used))
        return std::nullopt;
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
    // A row with its filter byte must fit an int for the image, the checksum and the coder.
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
    // The piece's lines filtered first, so that the coder takes them at once; into a buffer, the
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
