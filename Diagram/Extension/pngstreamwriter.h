#pragma once

#include <QRgb>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <vector>

class QImage;
class QThreadPool;

namespace Quenta
{
class CReplacingFile;
}

namespace Diagram::Extension
{

// Writes an 8-bit RGB PNG from consecutive bands of rows, so that a large picture is never held
// whole. Bands are compressed in pieces of about 1 MB on worker threads and written in order; the
// file appears under its name only when Finish succeeds, and an unfinished or failed file leaves
// nothing behind.
class CPngStreamWriter
{
public:
    CPngStreamWriter(const QString& fileName, int width, int height);
    ~CPngStreamWriter();

    CPngStreamWriter(const CPngStreamWriter&) = delete;
    CPngStreamWriter& operator=(const CPngStreamWriter&) = delete;

    // Creates the temporary file and writes the header; false when the file cannot be created or
    // the size is empty or too large for the format.
    bool Open();
    // Called on a worker thread with the image's rows [first, first + count) once they are no
    // longer read, their compression still to come; pieces may get there at once on several
    // threads.
    using TRowsDone = std::function<void(int first, int count)>;

    // Appends all rows of the band, top to bottom. The band must have the writer's width; its
    // alpha, if any, is dropped. False after a failure or when the rows exceed the height.
    bool AddRows(const QImage& band, const TRowsDone& rowsDone = TRowsDone());
    // The same for a band whose memory the writer may overwrite until rowsDone reports the rows:
    // the lines are filtered where the pixels were, not into a buffer of each thread's own. The
    // band's memory must be writable and read by no one else until then; rowsDone comes after
    // the rows' compression.
    bool AddScratchRows(const QImage& band, const TRowsDone& rowsDone);
    // Whether rows added are still to be written.
    bool HasPending() const { return !m_pending.empty(); }
    // Waits for the oldest piece still to be written and writes it; false after a failure.
    bool WriteOldest();
    // Writes the oldest pieces already compressed, without waiting; false after a failure.
    bool WriteCompressed();
    // Called on a compressing thread each time a piece has been compressed, so that whoever
    // waits for rows to be written knows when WriteCompressed has more to write. Set before the
    // first rows; it may outlive the writer's caller in the threads' copies.
    void SetPieceCompressed(std::function<void()> compressed)
    {
        m_compressed = std::move(compressed);
    }
    // Writes the rest and moves the file to its name; false when rows are missing or a write
    // failed.
    bool Finish();
    // Drops the unfinished file.
    void Cancel();

    // Why the file could not be written, empty when it could or the failure was not the file's.
    const QString& GetWriteFailure() const { return m_writeFailure; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetRowsAdded() const { return m_rowsAdded; }
    // Rows compressed and written; the writer holds no reference to them any more.
    int GetRowsWritten() const { return m_rowsWritten; }

    // Bands compressed at once, and the threads that compress them; at least one. The bytes
    // written do not depend on it.
    void SetMaxParallelBands(int count);
    int GetMaxParallelBands() const { return m_maxParallel; }
    // The default: one band for each processor but the one that draws, at most eight.
    static int DefaultParallelBands(int processors);
    // Rows of a piece compressed on its own: about 1 MB of the file's data.
    static int PieceRows(int width);
    // The raw deflate data of a piece's filtered lines, each lineBytes long with its filter byte,
    // ending on a byte boundary, and with the stream's final block when last, as CLinesDeflater
    // codes them; the same bytes on any thread.
    static std::vector<uint8_t> DeflateLines(const uint8_t* lines, size_t size, size_t lineBytes,
                                             bool last);

private:
    struct stBandResult {
        std::vector<uint8_t> deflated;
        uint32_t adler = 1;
        uint64_t length = 0;
        bool ok = false;
        bool last = false;
        int rows = 0;
    };

    struct stPending {
        std::future<stBandResult> result;
        // The number of the band the piece belongs to.
        int band = 0;
    };

    bool AddRows(const QImage& band, const TRowsDone& rowsDone, bool scratch);
    // Compresses the rows [first, first + rows) of the band, the image's rows from imageRow;
    // previousRow is the row above them. The rows are reported done once they are filtered, or
    // with scratch, once filtered over their own memory and compressed.
    static stBandResult CompressBand(QImage band, int first, int rows,
                                     std::vector<QRgb> previousRow, bool last, bool scratch,
                                     const TRowsDone& rowsDone, int imageRow);
    bool WriteChunk(const char type[4], const uint8_t* data, size_t size);
    bool WriteChunk(const char type[4], const std::vector<uint8_t>& data)
    {
        return WriteChunk(type, data.data(), data.size());
    }
    bool CollectOldest();
    // Writes the oldest pieces already compressed, without waiting.
    bool CollectCompressed();
    void Fail();

    QString m_fileName;
    QString m_writeFailure;
    int m_width;
    int m_height;
    int m_rowsAdded = 0;
    int m_rowsWritten = 0;
    int m_maxParallel;
    bool m_failed = false;
    bool m_headerWritten = false;
    uint32_t m_adler = 1;
    std::unique_ptr<Quenta::CReplacingFile> m_file;
    // The last row added, for the first row of the next piece's filter.
    std::vector<QRgb> m_previousRow;
    int m_bandsAdded = 0;
    std::deque<stPending> m_pending;
    std::function<void()> m_compressed;
    // Created with the first rows; declared last, so that its threads end first.
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace Diagram::Extension
