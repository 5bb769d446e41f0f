#include <Diagram/Extension/managerdrawimage.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Draw/managerdrawrecorder.h>
#include <Diagram/Extension/pngstreamwriter.h>
#include <Diagram/Interfaces/objectdraw.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnParalelExecution/workers.h>
#include <qnCore/qnSystem/heaparena.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <vector>

#include <sys/mman.h>

// Linux 5.7; glibc's header may predate it.
#ifndef MREMAP_DONTUNMAP
#define MREMAP_DONTUNMAP 4
#endif
#include <unistd.h>

namespace Diagram::Extension
{

namespace
{

// Pixels an object may paint beyond its primitives' geometry: antialiased glyph edges, pen
// rounding, the integer truncation of the Qt surface.
constexpr double kPixelMargin = 3.0;

QRectF Normalised(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                  QPointF(std::max(x1, x2), std::max(y1, y2)));
}

QRectF ToQRectF(const CRectangle& r)
{
    return Normalised(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetBottom());
}

QRectF Bounds(const CManagerDraw::TPositions& positions)
{
    if (positions.empty())
        return QRectF();
    double left = positions.front().GetX();
    double right = left;
    double top = positions.front().GetY();
    double bottom = top;
    for (const CPosition& p : positions) {
        left = std::min(left, p.GetX());
        right = std::max(right, p.GetX());
        top = std::min(top, p.GetY());
        bottom = std::max(bottom, p.GetY());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// An RGB32 image whose memory is reserved, not taken: rows occupy memory from their first
// write until they are released. The memory comes in huge pages where the kernel gives them: a
// vertical line writes one pixel a row, and with small pages every row is a page of its own
// whose address the processor must look up again.
class CSparseCanvas
{
public:
    CSparseCanvas(int width, int height)
        : m_bytesPerLine(size_t(width) * 4), m_size(HugeCeil(m_bytesPerLine * size_t(height)))
    {
        // Reserved a huge page larger, so that the canvas can start on a huge page's border.
        const size_t reserved = m_size + kHugePage;
        void* memory = mmap(nullptr, reserved, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (memory == MAP_FAILED)
            return;
        auto* start = static_cast<uchar*>(memory);
        auto* aligned = reinterpret_cast<uchar*>(HugeCeil(reinterpret_cast<size_t>(start)));
        if (aligned > start)
            munmap(start, size_t(aligned - start));
        if (aligned + m_size < start + reserved)
            munmap(aligned + m_size, size_t(start + reserved - (aligned + m_size)));
        m_memory = aligned;
        // Pages move between rows a huge page at a time; without huge pages, a small one.
        m_granule = madvise(m_memory, m_size, MADV_HUGEPAGE) == 0 ? kHugePage : SmallPage();
        m_image = QImage(m_memory, width, height, static_cast<qsizetype>(m_bytesPerLine),
                         QImage::Format_RGB32);
    }
    ~CSparseCanvas()
    {
        m_image = QImage();
        if (m_memory)
            munmap(m_memory, m_size);
    }
    CSparseCanvas(const CSparseCanvas&) = delete;
    CSparseCanvas& operator=(const CSparseCanvas&) = delete;

    bool IsValid() const { return m_memory && !m_image.isNull(); }
    QImage& GetImage() { return m_image; }
    // An image of its own over the whole canvas: bands painted at once each take one, as no two
    // painters may share a device.
    QImage Device() const
    {
        return QImage(m_memory, m_image.width(), m_image.height(),
                      static_cast<qsizetype>(m_bytesPerLine), QImage::Format_RGB32);
    }
    // The byte ranges of rows that Prepare leaves to be painted white.
    struct stWhiteRanges {
        size_t begin = 0;
        size_t whiteBegin = 0;
        size_t whiteEnd = 0;
        size_t finish = 0;
    };
    // Readies the rows to be painted white, as the one-piece image starts. Their memory is that
    // of rows already given back where there are such: moving pages is cheaper than taking new
    // ones, and those pages are white already. Bands are prepared in order, on one thread.
    stWhiteRanges Prepare(int top, int rows)
    {
        stWhiteRanges ranges;
        ranges.begin = size_t(top) * m_bytesPerLine;
        ranges.finish = ranges.begin + size_t(rows) * m_bytesPerLine;
        ranges.whiteBegin = ranges.whiteEnd = ranges.finish;
        const size_t end = std::min(m_size, PageCeil(ranges.finish));
        if (end > m_populated) {
            const size_t take = std::min(end - m_populated, m_released - m_spare);
            if (take > 0) {
                if (Move(m_spare, m_populated, take)) {
                    ranges.whiteBegin = std::max(m_populated, ranges.begin);
                    ranges.whiteEnd = std::min(m_populated + take, ranges.finish);
                }
                m_spare += take;
            }
            m_populated = end;
        }
        if (ranges.whiteBegin >= ranges.whiteEnd)
            ranges.whiteBegin = ranges.whiteEnd = ranges.finish;
        return ranges;
    }
    // The memory that Prepare would take anew for the rows, beyond pages it can move.
    size_t FreshBytesFor(int top, int rows) const
    {
        const size_t end = std::min(m_size, PageCeil(size_t(top + rows) * m_bytesPerLine));
        if (end <= m_populated)
            return 0;
        const size_t spare = m_released - m_spare;
        return end - m_populated > spare ? end - m_populated - spare : 0;
    }
    // The memory the canvas occupies: the pages written and not moved away.
    size_t ResidentBytes() const { return m_populated - m_spare; }
    // Paints what Prepare left of the rows white; bands apart may be painted on several threads
    // at once.
    void Fill(const stWhiteRanges& ranges)
    {
        std::memset(m_memory + ranges.begin, 0xFF, ranges.whiteBegin - ranges.begin);
        std::memset(m_memory + ranges.whiteEnd, 0xFF, ranges.finish - ranges.whiteEnd);
    }
    // Paints rows white that are no longer read, so that their pages can be moved to new rows
    // as they are. Rows apart may be whitened on several threads at once.
    void Whiten(int top, int rows)
    {
        std::memset(m_memory + size_t(top) * m_bytesPerLine, 0xFF, size_t(rows) * m_bytesPerLine);
    }
    // The rows as an image of their own, without a copy; valid while the canvas lives.
    QImage Rows(int top, int rows) const
    {
        return QImage(static_cast<const uchar*>(m_memory) + size_t(top) * m_bytesPerLine,
                      m_image.width(), rows, static_cast<qsizetype>(m_bytesPerLine),
                      QImage::Format_RGB32);
    }
    // The rows above this one are no longer read and have been whitened: their whole pages are
    // free for the next rows.
    void ReleaseAbove(int row)
    {
        m_released = std::max(m_released, PageFloor(size_t(row) * m_bytesPerLine));
    }

private:
    static constexpr size_t kHugePage = 2u << 20;
    static size_t SmallPage()
    {
        static const size_t page = size_t(sysconf(_SC_PAGESIZE));
        return page;
    }
    static size_t HugeCeil(size_t offset)
    {
        return (offset + kHugePage - 1) / kHugePage * kHugePage;
    }
    size_t PageFloor(size_t offset) const { return offset / m_granule * m_granule; }
    size_t PageCeil(size_t offset) const { return PageFloor(offset + m_granule - 1); }

    // Moves pages within the canvas; the place they leave gets fresh, untaken memory. Pages
    // that cannot be moved are given back instead, and false says the place they were to go
    // holds fresh memory.
    bool Move(size_t from, size_t to, size_t length)
    {
        // The source stays mapped: a hole there, even for a moment, could be taken by another
        // thread's mmap and then overwritten.
        if (mremap(m_memory + from, length, length,
                   MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP, m_memory + to) == MAP_FAILED) {
            madvise(m_memory + from, length, MADV_DONTNEED);
            return false;
        }
        return true;
    }

    size_t m_bytesPerLine;
    // A whole number of huge pages.
    size_t m_size;
    size_t m_granule = SmallPage();
    // Byte offsets, page aligned: rows below m_released are done, the pages from m_spare up to
    // m_released still hold memory to move, the pages below m_populated have been written.
    size_t m_released = 0;
    size_t m_spare = 0;
    size_t m_populated = 0;
    uchar* m_memory = nullptr;
    QImage m_image;
};

// Qt's stroker and rasteriser keep device coordinates in 16.16 fixed point: past 32,767 pixels
// from the device's corner they wrap and write outside the picture. A picture with a side past
// this is painted through windows of the canvas, each a tile of the band with a margin round it,
// so that lines crossing the tile's edge are rasterised as they are on the whole device.
constexpr int kMostDeviceSide = 32000;
constexpr int kWindowMargin = 4000;
constexpr int kTileSide = kMostDeviceSide - 2 * kWindowMargin;

struct stPaintWindow {
    QRect tile;
    // The part of the canvas the tile is painted on.
    QRect device;
};

// The tiles of the band and the windows they are painted on; none where the whole device can
// be painted as it is.
std::vector<stPaintWindow> PaintWindows(const QRect& band, const QSize& device)
{
    std::vector<stPaintWindow> windows;
    if (device.width() <= kMostDeviceSide && device.height() <= kMostDeviceSide)
        return windows;
    const QRect whole(QPoint(0, 0), device);
    const int tileHeight = std::min(band.height(), kTileSide);
    for (int top = band.top(); top <= band.bottom(); top += tileHeight) {
        for (int left = band.left(); left <= band.right(); left += kTileSide) {
            const QRect tile = QRect(left, top, kTileSide, tileHeight) & band;
            windows.push_back(
                {tile, tile.adjusted(-kWindowMargin, -kWindowMargin, kWindowMargin, kWindowMargin) &
                           whole});
        }
    }
    return windows;
}

constexpr size_t kBandBytes = 4u << 20;
// The bands in memory at once where the picture is large enough: those of four drawing threads
// and one ahead.
constexpr size_t kWideBandsInBudget = 5;
// On large pictures, where the rest of the process is large too: a band's rows stay until the
// compressors are done with them, and with five the drawing threads waited on those for half
// their time.
constexpr size_t kLargeBandsInBudget = 8;

// Rows of about 4 MB a band, and at least 64. Each band in flight holds its rows; taller bands
// draw the objects across their borders fewer times. A wide picture's long lines cross
// thousands of bands, and each band replays every line that reaches it: in bands of 16 rows
// those replays were most of the drawing at 5,000 entities.
int AutomaticRows(int width)
{
    return static_cast<int>(std::clamp<size_t>(kBandBytes / (size_t(width) * 4), 64, 1024));
}

bool IsOpaqueWhite(const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().rgba() == 0xFFFFFFFFu;
}

// Filling without antialiasing stores the brush's colour as it is: opaque white over white
// leaves every pixel as it was, whatever the shape.
bool PaintsPlainly(const QPainter& painter)
{
    return painter.isActive() && !painter.testRenderHint(QPainter::Antialiasing) &&
           painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Encoded in memory, then written by the file's bytes on disk and replaced whole: a folder whose
// name is no UTF-8 works, and a failed write leaves the old picture.
bool SaveImage(const QImage& image, const QString& fileName, QString& failure)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (!image.save(&buffer, format.isEmpty() ? nullptr : format.constData(), -1))
        return false;
    Quenta::CReplacingFile file{Quenta::CFilePath(fileName)};
    if (file.Open() && file.Write(bytes.constData(), static_cast<size_t>(bytes.size())) &&
        file.Commit())
        return true;
    failure = QString::fromStdWString(file.GetReason());
    return false;
}

bool IsPngName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

// Counts the bands drawn and the pieces compressed, for the drawing loop to wait for either.
class CDoneCount
{
public:
    void Tell()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_count;
        }
        m_changed.notify_one();
    }
    uint64_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }
    // Returns once something is done since the count was seen.
    void WaitPast(uint64_t seen)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_count != seen; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    uint64_t m_count = 0;
};

// Drawing a band mostly costs less than compressing it, and the compressing threads give way to
// the drawing ones: a few drawing threads keep the compressors fed. On the largest diagrams,
// with thousands of lines across every band, the drawing costs more and six keep up.
constexpr int kMaxDefaultDrawThreads = 6;

} // namespace

// The surface calls of the objects in the measuring pass, replayed for each band they reach: the
// objects' own drawing code runs once, on the calling thread, and the bands need none of it.
struct CManagerDrawImage::stRecording {
    // The primitives come last, from Text on.
    enum class EKind : uint8_t {
        BeginObject,
        EndObject,
        Color,
        Font,
        FontStyle,
        LineStyle,
        Text,
        Rectangles,
        Ellipse,
        Lines,
        Path,
        Polygon,
        Image,
        Pixmap,
    };
    static constexpr uint32_t kNoSegments = UINT32_MAX;
    // Plain numbers, so that the list grows by moving bytes.
    struct stCommand {
        EKind kind;
        int32_t value = 0;
        int32_t extra = 0;
        // Into texts, paths, images, pixmaps or objects, by kind.
        uint32_t index = 0;
        // A path's first segment in segments, when it has its segments' bounds.
        uint32_t segment = kNoSegments;
        double number = 0.0;
        // A rectangle's left, top, right and bottom; the origin of a picture's call in the
        // first two after them.
        double at[6] = {};
        // The device pixels a primitive may paint, as the measuring pass found them.
        QRect bounds;

        void SetRect(const CRectangle& r)
        {
            at[0] = r.GetLeft();
            at[1] = r.GetTop();
            at[2] = r.GetRight();
            at[3] = r.GetBottom();
        }
        // The edges as they were, even reversed ones.
        CRectangle Rect() const
        {
            CRectangle r;
            r.SetLeft(at[0]);
            r.SetTop(at[1]);
            r.SetRight(at[2]);
            r.SetBottom(at[3]);
            return r;
        }
        void SetOrigin(const CPosition& p)
        {
            at[4] = p.GetX();
            at[5] = p.GetY();
        }
        CPosition Origin() const { return CPosition(at[4], at[5]); }
    };

    stCommand& Add(EKind kind)
    {
        commands.push_back(stCommand{kind});
        return commands.back();
    }
    template <class T> static uint32_t Keep(std::vector<T>& store, const T& value)
    {
        store.push_back(value);
        return static_cast<uint32_t>(store.size() - 1);
    }

    std::vector<stCommand> commands;
    // The calls of the i-th object drawn are commands [starts[i], starts[i + 1]).
    std::vector<size_t> starts;
    std::vector<QString> texts;
    std::vector<TPositions> paths;
    // The device bounds of the segments of long paths, which a band strokes in runs.
    std::vector<QRect> segments;
    std::vector<QImage> images;
    std::vector<QPixmap> pixmaps;
    std::vector<IObjectDraw*> objects;
    // The device pixels each object drawn may paint, all its primitives' bounds together.
    std::vector<QRect> painted;
};

size_t CManagerDrawImage::AutomaticCanvasBudget(const QSize& picture)
{
    // A few bands in memory keep memory low where the rest of the process is small. On very
    // large pictures the drawing threads would mostly wait for the rows above to be written;
    // the process drawing them holds hundreds of MB of model and routes besides.
    constexpr size_t kLeast = size_t(12) << 20;
    constexpr size_t kMost = size_t(64) << 20;
    const size_t rowBytes = size_t(std::max(picture.width(), 0)) * 4;
    const size_t pixelBytes = rowBytes * size_t(std::max(picture.height(), 0));
    const size_t budget = std::clamp(pixelBytes / 192, kLeast, kMost);
    // Five bands in flight keep the compressors busy, eight keep the drawing threads busy too;
    // bands made taller than 4 MB by their least rows keep eight. On a small picture they would
    // be most of its rows, where the rest of the process is small too: it keeps to the least.
    const size_t band = rowBytes == 0 ? 0 : size_t(AutomaticRows(picture.width())) * rowBytes;
    const size_t large = kLargeBandsInBudget * band;
    const size_t wide = kWideBandsInBudget * band;
    if (band > kBandBytes || large <= pixelBytes / 5)
        return std::max(budget, large);
    return wide <= pixelBytes / 5 ? std::max(budget, wide) : budget;
}

QSize CManagerDrawImage::ImageSizeOf(const CSize& extent)
{
    return QSize(static_cast<int>(std::ceil(extent.GetWidth()) + 1.0),
                 static_cast<int>(std::ceil(extent.GetHeight()) + 1.0));
}

uint64_t CManagerDrawImage::PictureBytes(const QSize& picture, const QString& fileName)
{
    if (IsPngName(fileName))
        return AutomaticCanvasBudget(picture);
    return uint64_t(std::max(picture.width(), 0)) * uint64_t(std::max(picture.height(), 0)) * 4;
}

int CManagerDrawImage::DefaultDrawThreads(int processors)
{
    return std::clamp(processors / 2, 1, kMaxDefaultDrawThreads);
}

CManagerDrawImage::CManagerDrawImage(const QString& fileName, double scale, int32_t drawMode)
    : m_fileName(fileName), m_scale(scale), m_drawMode(drawMode), m_requestedSize(CSize::Undefined),
      m_image(std::make_unique<QImage>())
{
}

CManagerDrawImage::~CManagerDrawImage()
{
    ReleasePainter();
}

bool CManagerDrawImage::SetupImage()
{
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return false;
    const CSizeQuarto& quarto = diagram->GetSize();
    const CSize extent(quarto.GetHorizontal(), quarto.GetVertical());
    const bool sizeSet = m_requestedSize != CSize::Undefined;
    if (m_scale == -1.0) {
        if (!sizeSet || extent.GetWidth() <= 0.0 || extent.GetHeight() <= 0.0)
            return false;
        m_requestedSize = CSize::FitAspect(m_requestedSize, extent);
        m_scale = m_requestedSize.GetWidth() / extent.GetWidth();
    } else if (!sizeSet) {
        m_requestedSize = extent * m_scale;
    }
    SetupView(CRectangle(CPosition::Zero, m_requestedSize), CPosition::Zero, m_scale,
              static_cast<uint32_t>(m_drawMode));
    const int width = static_cast<int>(std::ceil(m_requestedSize.GetWidth()) + 1.0);
    const int height = static_cast<int>(std::ceil(m_requestedSize.GetHeight()) + 1.0);
    m_imageSize = QSize(width, height);
    return true;
}

bool CManagerDrawImage::Draw(CManagerDrawRecorder& recorder)
{
    m_writeFailure.clear();
    if (m_bandHeight == 0 || !IsPngName(m_fileName))
        return CManagerDrawQt::Draw(recorder);
    return DrawBands(recorder);
}

bool CManagerDrawImage::BeginDraw()
{
    if (!SetupImage())
        return false;
    ReleasePainter();
    m_image = std::make_unique<QImage>(m_imageSize, QImage::Format_RGB32);
    if (m_image->isNull())
        return false;
    // The root paints only its own rectangle; with fractional extents the last column and row
    // would keep uninitialised memory.
    m_image->fill(Qt::white);
    SetPainter(new QPainter(m_image.get()));
    return CManagerDrawQt::BeginDraw();
}

bool CManagerDrawImage::EndDraw()
{
    const bool drawn = CManagerDrawQt::EndDraw();
    ReleasePainter();
    bool saved = true;
    if (!m_fileName.isEmpty())
        saved = m_image && SaveImage(*m_image, m_fileName, m_writeFailure);
    m_image.reset();
    return drawn && saved;
}

bool CManagerDrawImage::DrawBands(CManagerDrawRecorder& recorder)
{
    if (!SetupImage())
        return false;
    ReleasePainter();
    m_image.reset();
    // The routing's workspaces were just freed: their pages go back before the bands take
    // theirs, not a second later, while the picture's rows are held too.
    Quenta::CHeapArena::ReleaseFreedPages();
    const int width = m_imageSize.width();
    const int height = m_imageSize.height();
    // The bands paint on a canvas of the whole image's size, clipped to the band's rows: Qt
    // rasterises against the device's bounds and only clips the writes, so the pixels are
    // those of one piece. Only the rows not yet compressed occupy memory.
    CSparseCanvas canvas(width, height);
    if (!canvas.IsValid())
        return false;
    // Declared after the canvas: it waits for the compression of the canvas's rows.
    CPngStreamWriter writer(m_fileName, width, height);
    if (!writer.Open()) {
        m_writeFailure = writer.GetWriteFailure();
        return false;
    }
    // Held by the threads too: they tell after their band or piece is done, when the drawing
    // may have ended.
    const auto done = std::make_shared<CDoneCount>();
    writer.SetPieceCompressed([done] { done->Tell(); });
    // Whatever ends the drawing, the painter goes before the canvas it paints on.
    struct stPassEnd {
        CManagerDrawImage* surface;
        ~stPassEnd()
        {
            surface->ReleasePainter();
            surface->m_measuring = false;
            surface->m_recording = nullptr;
            surface->m_band = QRect();
            surface->m_bandBlank = false;
        }
    } passEnd{this};

    std::vector<IObjectDraw*> objects;
    for (const auto& level : recorder.GetLevels()) {
        if (recorder.IsLevelHidden(level.first))
            continue;
        for (const auto& record : level.second)
            objects.push_back(record.object);
    }

    // One pass without pixels runs the objects' drawing, finds the rows each object paints and
    // records its surface calls; each band then replays only the objects that reach it, from the
    // same starting state.
    const stDrawState start = SaveDrawState();
    stRecording recording;
    std::vector<QRect>& painted = recording.painted;
    painted.resize(objects.size());
    recording.starts.reserve(objects.size() + 1);
    // About what a table or a line calls.
    recording.commands.reserve(objects.size() * 16);
    SetPainter(new QPainter(&canvas.GetImage()));
    if (!CManagerDrawQt::BeginDraw()) {
        ReleasePainter();
        return false;
    }
    m_measuring = true;
    m_recording = &recording;
    for (size_t i = 0; i < objects.size(); ++i) {
        recording.starts.push_back(recording.commands.size());
        m_measured = QRect();
        BeginObject(objects[i]);
        objects[i]->DrawObject(*this);
        EndObject(objects[i]);
        painted[i] = m_measured;
    }
    recording.starts.push_back(recording.commands.size());
    m_recording = nullptr;
    m_measuring = false;
    CManagerDrawQt::EndDraw();
    ReleasePainter();

    const int bandHeight = m_bandHeight > 0 ? m_bandHeight : AutomaticRows(width);
    const int bandCount = (height - 1) / bandHeight + 1;
    auto bandArea = [&](int band) {
        const int top = band * bandHeight;
        return QRect(0, top, width, std::min(bandHeight, height - top));
    };
    // The objects of each band, in drawing order. A long line reaches thousands of bands:
    // counted first, each band's list is taken at once.
    std::vector<std::vector<size_t>> bandObjects(static_cast<size_t>(bandCount));
    {
        auto eachBand = [&](auto&& f) {
            for (size_t i = 0; i < objects.size(); ++i) {
                const QRect& rect = painted[i];
                if (rect.isEmpty() || rect.bottom() < 0 || rect.top() >= height)
                    continue;
                const int last = std::min(bandCount - 1, rect.bottom() / bandHeight);
                for (int band = std::max(0, rect.top()) / bandHeight; band <= last; ++band) {
                    if (Meets(rect, bandArea(band)))
                        f(band, i);
                }
            }
        };
        std::vector<size_t> counts(static_cast<size_t>(bandCount), 0);
        eachBand([&](int band, size_t) { ++counts[size_t(band)]; });
        for (size_t band = 0; band < counts.size(); ++band)
            bandObjects[band].reserve(counts[band]);
        eachBand([&](int band, size_t i) { bandObjects[size_t(band)].push_back(i); });
    }

    // Pixmaps belong to the thread of the application.
    const int threads =
        !recording.pixmaps.empty()
            ? 1
            : (m_drawThreads > 0 ? m_drawThreads
                                 : DefaultDrawThreads(static_cast<int>(Quenta::Processors(
                                       static_cast<unsigned>(QThread::idealThreadCount())))));
    CDiagram* diagram = GetDiagram();
    const CRectangle target = GetTarget();
    const CPosition targetOrigin = GetTargetOrigin();
    const double scale = GetScale();
    const uint32_t options = GetOptions();
    // Each band has a surface, a painter and a device of its own; they share only what they read.
    auto drawBand = [&, diagram, target, targetOrigin, scale,
                     options](int band, CSparseCanvas::stWhiteRanges white, QImage device) -> bool {
        try {
            canvas.Fill(white);
            CManagerDrawImage surface(QString(), m_scale, m_drawMode);
            surface.SetDiagram(diagram);
            surface.SetupView(target, targetOrigin, scale, options);
            surface.RestoreDrawState(start);
            surface.OwnDrawState();
            surface.SetKeepsPainterPensOnly(true);
            return surface.DrawBand(recording, bandObjects[size_t(band)], bandArea(band), device);
        } catch (...) {
            return false;
        }
    };

    struct stInFlight {
        std::future<bool> drawn;
        int band;
    };
    std::deque<stInFlight> inFlight;
    // Whatever ends the drawing, the bands still drawing end before the canvas and the writer.
    std::unique_ptr<QThreadPool> pool;
    struct stWaitAll {
        std::deque<stInFlight>& bands;
        ~stWaitAll()
        {
            for (auto& band : bands) {
                if (band.drawn.valid())
                    band.drawn.wait();
            }
        }
    } waitAll{inFlight};
    if (threads > 1) {
        pool = std::make_unique<QThreadPool>();
        pool->setMaxThreadCount(threads);
        // The compressors keep their full number beside the drawing threads: these wait on
        // the compressors about half the time, and the compressors give way to them. A band in
        // flight holds a few MB of rows.
    }
    // A band ahead of those drawn keeps every drawing thread busy while the oldest is written;
    // each band in flight holds its rows.
    const size_t maxInFlight = size_t(threads) + 1;

    // The same whatever the number of processors: the compressors, the slower part, need only
    // a few bands ahead.
    const size_t budget = m_canvasBudget == kAutomaticCanvasBudget
                              ? AutomaticCanvasBudget(m_imageSize)
                              : m_canvasBudget;
    auto fits = [&](int band) {
        const QRect area = bandArea(band);
        return canvas.ResidentBytes() + canvas.FreshBytesFor(area.top(), area.height()) <= budget;
    };
    m_canvasPeak = 0;
    int next = 0;
    auto startBands = [&] {
        while (next < bandCount &&
               (inFlight.empty() || (inFlight.size() < maxInFlight && fits(next)))) {
            const QRect area = bandArea(next);
            const CSparseCanvas::stWhiteRanges white = canvas.Prepare(area.top(), area.height());
            m_canvasPeak = std::max(m_canvasPeak, canvas.ResidentBytes());
            std::promise<bool> promise;
            inFlight.push_back({promise.get_future(), next});
            if (!pool) {
                promise.set_value(drawBand(next, white, canvas.Device()));
            } else {
                auto task = std::make_shared<std::promise<bool>>(std::move(promise));
                pool->start(QRunnable::create(
                    [task, next, white, device = canvas.Device(), &drawBand, done]() mutable {
                        task->set_value(drawBand(next, white, std::move(device)));
                        done->Tell();
                    }));
            }
            ++next;
            if (!pool)
                break;
        }
    };
    bool drawn = true;
    while (drawn && (next < bandCount || !inFlight.empty())) {
        // Rows written give their pages to the next bands: past the budget, the next band waits
        // for them rather than taking more memory.
        while (drawn && next < bandCount && inFlight.empty() && !fits(next) &&
               writer.HasPending()) {
            drawn = writer.WriteOldest();
            canvas.ReleaseAbove(writer.GetRowsWritten());
        }
        if (!drawn)
            break;
        startBands();
        // While the oldest band draws, the rows compressed meanwhile are written and their
        // memory starts the bands below, rather than when the band is done.
        while (drawn && pool) {
            // Counted before the band is asked: a band that ends after the question tells
            // the count after it was seen, so the wait below cannot miss it.
            const uint64_t seen = done->Count();
            if (inFlight.front().drawn.wait_for(std::chrono::seconds(0)) ==
                std::future_status::ready)
                break;
            drawn = writer.WriteCompressed();
            canvas.ReleaseAbove(writer.GetRowsWritten());
            startBands();
            if (drawn)
                done->WaitPast(seen);
        }
        if (!drawn)
            break;
        const int band = inFlight.front().band;
        drawn = inFlight.front().drawn.get();
        inFlight.pop_front();
        if (!drawn)
            break;
        const QRect area = bandArea(band);
        // The compressing threads filter the rows over their own pixels and whiten them once
        // compressed, for the bands below.
        drawn =
            writer.AddScratchRows(canvas.Rows(area.top(), area.height()),
                                  [&canvas](int first, int count) { canvas.Whiten(first, count); });
        canvas.ReleaseAbove(writer.GetRowsWritten());
    }
    if (drawn && writer.Finish())
        return true;
    m_writeFailure = writer.GetWriteFailure();
    return false;
}

bool CManagerDrawImage::DrawBand(const stRecording& recording, const std::vector<size_t>& objects,
                                 const QRect& area, QImage& device)
{
    const std::vector<stPaintWindow> windows = PaintWindows(area, device.size());
    if (windows.empty())
        return DrawWindow(recording, objects, area, device, QPoint(), false);
    // Every tile replays the objects from the state the band starts with.
    const stDrawState start = SaveDrawState();
    uchar* const bits = device.bits();
    const qsizetype bytesPerLine = device.bytesPerLine();
    for (const stPaintWindow& window : windows) {
        const QRect& part = window.device;
        QImage image(bits + size_t(part.top()) * size_t(bytesPerLine) + size_t(part.left()) * 4,
                     part.width(), part.height(), bytesPerLine, device.format());
        RestoreDrawState(start);
        if (!DrawWindow(recording, objects, window.tile, image, part.topLeft(), true))
            return false;
    }
    return true;
}

bool CManagerDrawImage::DrawWindow(const stRecording& recording, const std::vector<size_t>& objects,
                                   const QRect& area, QImage& device, const QPoint& origin,
                                   bool windowed)
{
    using EKind = stRecording::EKind;
    auto* painter = new QPainter(&device);
    painter->setClipRect(area.translated(-origin));
    SetPainter(painter);
    SetDeviceWindow(origin, windowed);
    m_band = area;
    // The tiles of a band do not overlap: each starts white.
    m_bandBlank = true;
    bool drawn = CManagerDrawQt::BeginDraw();
    if (drawn) {
        for (size_t object : objects) {
            const size_t begin = recording.starts[object];
            const size_t end = recording.starts[object + 1];
            // An object that paints nothing here leaves the painter as it found it (its calls
            // are between a save and a restore), but what it sets on the surface stays for the
            // objects after it: only that is kept, without the painter's save, state and restore.
            bool paints = false;
            for (size_t i = Meets(recording.painted[object], area) ? begin : end;
                 i < end && !paints; ++i) {
                const stRecording::stCommand& c = recording.commands[i];
                paints = c.kind >= EKind::Text && Meets(c.bounds, area);
            }
            QPainter* const held = paints ? nullptr : SwapPainter(nullptr);
            for (size_t i = begin; i < end; ++i) {
                const stRecording::stCommand& c = recording.commands[i];
                // The bounds the measuring pass found for the primitive are those Reaches would
                // find again: a primitive that reaches the band is painted without them.
                if (c.kind >= EKind::Text && !Meets(c.bounds, area))
                    continue;
                // Without a painter, no save and restore.
                if (!paints && (c.kind == EKind::BeginObject || c.kind == EKind::EndObject))
                    continue;
                switch (c.kind) {
                case EKind::BeginObject:
                    BeginObject(recording.objects[c.index]);
                    break;
                case EKind::EndObject:
                    EndObject(recording.objects[c.index]);
                    break;
                case EKind::Color:
                    SetColor(c.value, c.extra);
                    break;
                case EKind::Font:
                    SetFont(recording.texts[c.index], c.number);
                    break;
                case EKind::FontStyle:
                    SetFontStyle(c.value);
                    break;
                case EKind::LineStyle:
                    SetLineStyle(c.value, c.number);
                    break;
                case EKind::Text:
                    PaintText(recording.texts[c.index], c.Rect(), c.value);
                    break;
                case EKind::Rectangles:
                    PaintRectangles(c.Rect());
                    break;
                case EKind::Ellipse:
                    PaintEllipse(c.Rect());
                    break;
                case EKind::Lines:
                    PaintLines(recording.paths[c.index][0], recording.paths[c.index][1]);
                    break;
                case EKind::Path:
                    PaintPath(recording.paths[c.index],
                              c.segment == stRecording::kNoSegments
                                  ? nullptr
                                  : recording.segments.data() + c.segment);
                    break;
                case EKind::Polygon:
                    PaintPolygon(recording.paths[c.index]);
                    break;
                case EKind::Image:
                    SetOrigin(c.Origin());
                    PaintImage(recording.images[c.index], c.Rect());
                    break;
                case EKind::Pixmap:
                    SetOrigin(c.Origin());
                    PaintPixmap(recording.pixmaps[c.index], c.Rect());
                    break;
                }
            }
            if (!paints)
                SwapPainter(held);
        }
        drawn = CManagerDrawQt::EndDraw();
    }
    ReleasePainter();
    SetDeviceWindow(QPoint(), false);
    m_band = QRect();
    m_bandBlank = false;
    return drawn;
}

bool CManagerDrawImage::BeginObject(IObjectDraw* object)
{
    if (m_recording)
        m_recording->Add(stRecording::EKind::BeginObject).index =
            stRecording::Keep(m_recording->objects, object);
    return CManagerDrawQt::BeginObject(object);
}

bool CManagerDrawImage::EndObject(IObjectDraw* object)
{
    if (m_recording)
        m_recording->Add(stRecording::EKind::EndObject).index =
            stRecording::Keep(m_recording->objects, object);
    return CManagerDrawQt::EndObject(object);
}

void CManagerDrawImage::SetColor(int32_t kind, int32_t color)
{
    if (m_recording) {
        auto& c = m_recording->Add(stRecording::EKind::Color);
        c.value = kind;
        c.extra = color;
    }
    CManagerDrawQt::SetColor(kind, color);
}

void CManagerDrawImage::SetFont(const QString& family, double pixelSize)
{
    if (m_recording) {
        auto& c = m_recording->Add(stRecording::EKind::Font);
        c.index = stRecording::Keep(m_recording->texts, family);
        c.number = pixelSize;
    }
    CManagerDrawQt::SetFont(family, pixelSize);
}

void CManagerDrawImage::SetFontStyle(int32_t style)
{
    if (m_recording)
        m_recording->Add(stRecording::EKind::FontStyle).value = style;
    CManagerDrawQt::SetFontStyle(style);
}

void CManagerDrawImage::SetLineStyle(int32_t style, double width)
{
    if (m_recording) {
        auto& c = m_recording->Add(stRecording::EKind::LineStyle);
        c.value = style;
        c.number = width;
    }
    CManagerDrawQt::SetLineStyle(style, width);
}

double CManagerDrawImage::PenMargin() const
{
    // Width 0 is one device pixel; wider pens scale with the transform.
    const double width = std::max(GetLineWidth() * GetScale(), 1.0);
    return width / 2.0 + kPixelMargin;
}

QRect CManagerDrawImage::DeviceBounds(const QRectF& diagramRect, double margin) const
{
    const QRectF device =
        GetWorldTransform().mapRect(diagramRect).adjusted(-margin, -margin, margin, margin);
    return QRect(QPoint(static_cast<int>(std::floor(device.left())),
                        static_cast<int>(std::floor(device.top()))),
                 QPoint(static_cast<int>(std::ceil(device.right())),
                        static_cast<int>(std::ceil(device.bottom()))));
}

bool CManagerDrawImage::Reaches(const QRectF& diagramRect, double margin)
{
    if (!m_measuring)
        return true;
    const QRect bounds = DeviceBounds(diagramRect, margin);
    m_measured = m_measured.united(bounds);
    // Each primitive asks once, right after it is recorded.
    if (m_recording && !m_recording->commands.empty())
        m_recording->commands.back().bounds = bounds;
    return false;
}

void CManagerDrawImage::DrawText(const QString& text, const CRectangle& rect, int32_t alignment)
{
    if (m_recording) {
        auto& c = m_recording->Add(stRecording::EKind::Text);
        c.index = stRecording::Keep(m_recording->texts, text);
        c.SetRect(rect);
        c.value = alignment;
    }
    // Qt clips text to its rectangle; only glyph edges may stand out a little.
    const QRect box = ToQRect(rect);
    if (Reaches(QRectF(box), kPixelMargin + GetFont().pixelSize() * GetScale() * 0.25))
        PaintText(text, rect, alignment);
}

void CManagerDrawImage::PaintText(const QString& text, const CRectangle& rect, int32_t alignment)
{
    m_bandBlank = false;
    CManagerDrawQt::DrawText(text, rect, alignment);
}

void CManagerDrawImage::DrawRectangles(const CRectangle& rect)
{
    if (m_recording)
        m_recording->Add(stRecording::EKind::Rectangles).SetRect(rect);
    if (Reaches(ToQRectF(rect), PenMargin()))
        PaintRectangles(rect);
}

void CManagerDrawImage::PaintRectangles(const CRectangle& rect)
{
    PutPensOnPainter();
    QPainter* painter = GetPainter();
    // The diagram's root fills the whole band white first, over the white of the cleared band.
    if (m_bandBlank && painter != nullptr && PaintsPlainly(*painter) &&
        (IsOpaqueWhite(painter->brush()) || painter->brush().style() == Qt::NoBrush)) {
        const QPen& pen = painter->pen();
        if (pen.style() == Qt::NoPen || IsOpaqueWhite(pen.brush()))
            return;
        // The outline alone: with this painter's rules the fill and the outline paint apart.
        const QBrush fill = painter->brush();
        painter->setBrush(Qt::NoBrush);
        CManagerDrawQt::DrawRectangles(rect);
        painter->setBrush(fill);
        m_bandBlank = false;
        return;
    }
    m_bandBlank = false;
    CManagerDrawQt::DrawRectangles(rect);
}

void CManagerDrawImage::DrawEllipse(const CRectangle& rect)
{
    if (m_recording)
        m_recording->Add(stRecording::EKind::Ellipse).SetRect(rect);
    if (Reaches(ToQRectF(rect), PenMargin()))
        PaintEllipse(rect);
}

void CManagerDrawImage::PaintEllipse(const CRectangle& rect)
{
    m_bandBlank = false;
    CManagerDrawQt::DrawEllipse(rect);
}

void CManagerDrawImage::DrawLines(const CPosition& from, const CPosition& to)
{
    if (m_recording)
        m_recording->Add(stRecording::EKind::Lines).index =
            stRecording::Keep(m_recording->paths, TPositions{from, to});
    if (Reaches(Normalised(from.GetX(), from.GetY(), to.GetX(), to.GetY()), PenMargin()))
        PaintLines(from, to);
}

void CManagerDrawImage::PaintLines(const CPosition& from, const CPosition& to)
{
    m_bandBlank = false;
    CManagerDrawQt::DrawLines(from, to);
}

bool CManagerDrawImage::StrokesAlone() const
{
    // A one-pixel solid pen paints each segment on its own: neither joins nor dashes carry
    // from one segment to the next, and a cap reaches no further than the pen margin.
    const QPainter* painter = GetPainter();
    if (painter == nullptr || !painter->isActive())
        return false;
    const QPen& pen = painter->pen();
    return pen.style() == Qt::SolidLine && pen.isCosmetic() &&
           !painter->testRenderHint(QPainter::Antialiasing);
}

void CManagerDrawImage::DrawPath(const TPositions& positions)
{
    if (m_recording) {
        auto& c = m_recording->Add(stRecording::EKind::Path);
        c.index = stRecording::Keep(m_recording->paths, positions);
        if (positions.size() >= 3) {
            // Each band a long line crosses looks for the runs that reach it.
            const double margin = PenMargin();
            c.segment = static_cast<uint32_t>(m_recording->segments.size());
            for (size_t i = 1; i < positions.size(); ++i)
                m_recording->segments.push_back(
                    DeviceBounds(Normalised(positions[i - 1].GetX(), positions[i - 1].GetY(),
                                            positions[i].GetX(), positions[i].GetY()),
                                 margin));
        }
    }
    if (!positions.empty() && Reaches(Bounds(positions), PenMargin()))
        PaintPath(positions, nullptr);
}

void CManagerDrawImage::PaintPath(const TPositions& positions, const QRect* segments)
{
    m_bandBlank = false;
    PutPensOnPainter();
    if (m_band.isNull() || positions.size() < 3 || !StrokesAlone()) {
        CManagerDrawQt::DrawPath(positions);
        return;
    }
    // A long line crosses many bands: each band strokes only the runs of segments that reach
    // it, cut at points outside its rows and margin, instead of the whole line clipped.
    const double margin = PenMargin();
    size_t first = 0;
    for (size_t i = 1; i <= positions.size(); ++i) {
        const bool reaches =
            i < positions.size() &&
            Meets(segments != nullptr
                      ? segments[i - 1]
                      : DeviceBounds(Normalised(positions[i - 1].GetX(), positions[i - 1].GetY(),
                                                positions[i].GetX(), positions[i].GetY()),
                                     margin),
                  m_band);
        if (reaches)
            continue;
        // The points [first, i) join segments that reach the band; the next one does not.
        if (i - 1 > first) {
            if (first == 0 && i == positions.size()) {
                CManagerDrawQt::DrawPath(positions);
                return;
            }
            DrawPolyline(positions.data() + first, i - first);
        }
        first = i;
    }
}

void CManagerDrawImage::DrawPolygon(const TPositions& positions)
{
    if (m_recording)
        m_recording->Add(stRecording::EKind::Polygon).index =
            stRecording::Keep(m_recording->paths, positions);
    if (!positions.empty() && Reaches(Bounds(positions), PenMargin()))
        PaintPolygon(positions);
}

void CManagerDrawImage::PaintPolygon(const TPositions& positions)
{
    m_bandBlank = false;
    CManagerDrawQt::DrawPolygon(positions);
}

QRectF CManagerDrawImage::PictureBounds(const QSize& size, const CRectangle& rect) const
{
    // Pictures are centred on the rectangle at their natural size; the rectangle comes without
    // the origin.
    CRectangle r = rect;
    r.Offset(GetOrigin());
    const QRectF box = ToQRectF(r);
    QRectF picture{QPointF(), QSizeF(size)};
    picture.moveCenter(box.center());
    return box | picture;
}

void CManagerDrawImage::DrawImage(const QImage& image, const CRectangle& rect)
{
    if (m_recording) {
        auto& c = m_recording->Add(stRecording::EKind::Image);
        c.index = stRecording::Keep(m_recording->images, image);
        c.SetRect(rect);
        c.SetOrigin(GetOrigin());
    }
    if (Reaches(PictureBounds(image.size(), rect), kPixelMargin + 1.0))
        PaintImage(image, rect);
}

void CManagerDrawImage::PaintImage(const QImage& image, const CRectangle& rect)
{
    m_bandBlank = false;
    CManagerDrawQt::DrawImage(image, rect);
}

void CManagerDrawImage::DrawPixmap(const QPixmap& pixmap, const CRectangle& rect)
{
    if (m_recording) {
        auto& c = m_recording->Add(stRecording::EKind::Pixmap);
        c.index = stRecording::Keep(m_recording->pixmaps, pixmap);
        c.SetRect(rect);
        c.SetOrigin(GetOrigin());
    }
    if (Reaches(PictureBounds(pixmap.size(), rect), kPixelMargin + 1.0))
        PaintPixmap(pixmap, rect);
}

void CManagerDrawImage::PaintPixmap(const QPixmap& pixmap, const CRectangle& rect)
{
    m_bandBlank = false;
    CManagerDrawQt::DrawPixmap(pixmap, rect);
}

} // namespace Diagram::Extension
