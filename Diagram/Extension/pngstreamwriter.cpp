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
#include <utility>

#include <zlib.h>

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

// Pixels compared at once: a diagram's rows mostly repeat the row above over long stretches,
// whose filtered bytes are zeros known without a look at each pixel.
constexpr int kFilterBlock = 64;

// One filtered line of the file: each colour byte minus the one above it, the alpha dropped.
// Returns the checksum carried over the line's colour bytes.
uint32_t FilterUp(const QRgb* row, const QRgb* above, int width, uint8_t* out, uint32_t adler)
{
    for (int x0 = 0; x0 < width; x0 += kFilterBlock) {
        const int count = std::min(kFilterBlock, width - x0);
        const size_t bytes = size_t(count) * 3;
        if (std::memcmp(row + x0, above + x0, size_t(count) * sizeof(QRgb)) == 0) {
            std::memset(out, 0, bytes);
            adler = AdlerOfZeros(adler, bytes);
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
        adler = static_cast<uint32_t>(adler32(adler, block, static_cast<uInt>(bytes)));
    }
    return adler;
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
    std::vector<QRgb>& rowsRead = buffers.rows;
    rowsRead.resize(size_t(width) * 2);
    QRgb* above = rowsRead.data();
    QRgb* current = above + width;
    std::memcpy(above, previousRow.data(), size_t(width) * sizeof(QRgb));
    uint8_t* line = start;
    for (int k = 0; k < rows; ++k, line += lineBytes) {
        std::memcpy(current, start + size_t(k) * rowBytes, size_t(width) * sizeof(QRgb));
        line[0] = kFilterUp;
        adler = static_cast<uint32_t>(adler32(adler, line, 1));
        adler = FilterUp(current, above, width, line + 1, adler);
        std::swap(current, above);
    }
    return start;
}

} // namespace

CPngStreamWriter::CPngStreamWriter(const QString& fileName, int width, int height)
    : m_fileName(fileName), m_width(width), m_height(height),
      m_maxParallel(DefaultParallelBands(static_cast<int>(
          Quenta::Processors(static_cast<unsigned>(QThread::idealThreadCount())))))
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
    while (!m_pending.empty() && (m_bandsAdded - m_pending.front().band >= m_maxParallel ||
                                  m_pending.front().result.wait_for(std::chrono::seconds(0)) ==
                                      std::future_status::ready)) {
        if (!CollectOldest())
            return false;
    }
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
                return CompressBand(std::move(rows), first, count, std::move(above), last,
                                    scratch, rowsDone, imageRow);
            });
        m_pending.push_back({job->get_future(), bandNumber});
        m_pool->start(QRunnable::create([job] {
            YieldOnWakeUp();
            (*job)();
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

CPngStreamWriter::stBandResult CPngStreamWriter::CompressBand(QImage band, int first, int rows,
                                                              std::vector<QRgb> previousRow,
                                                              bool last, bool scratch,
                                                              const TRowsDone& rowsDone,
                                                              int imageRow)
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
        for (int y = first; y < first + rows; ++y, line += lineBytes) {
            line[0] = kFilterUp;
            result.adler = static_cast<uint32_t>(adler32(result.adler, line, 1));
            result.adler =
                FilterUp(Pixels(band, y), y == first ? previousRow.data() : Pixels(band, y - 1),
                         band.width(), line + 1, result.adler);
        }
        if (rowsDone)
            rowsDone(imageRow, rows);
        band = QImage();
    }

    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    stream.zalloc = CPieceBuffers::Allocate;
    stream.zfree = CPieceBuffers::Free;
    stream.opaque = &buffers;
    // A raw stream: the bands' streams join into the file's one zlib stream, each ending on a
    // byte boundary after a sync flush.
    if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return result;
    // Grown, never shrunk nor cleared: a piece's output is a few hundredths of its input.
    auto& out = buffers.output;
    size_t used = 0;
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
        } while (status == Z_OK &&
                 (stream.avail_in != 0 || stream.avail_out == 0 || flush == Z_FINISH));
    };
    stream.next_in = input;
    stream.avail_in = static_cast<uInt>(inputBytes);
    run(Z_NO_FLUSH);
    if (status == Z_OK)
        run(last ? Z_FINISH : Z_SYNC_FLUSH);
    result.ok = last ? status == Z_STREAM_END : status == Z_OK;
    result.last = last;
    deflateEnd(&stream);
    if (scratch) {
        band = QImage();
        if (rowsDone)
            rowsDone(imageRow, rows);
    }
    result.deflated.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(used));
    result.length = uint64_t(inputBytes);
    result.rows = rows;
    return result;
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
