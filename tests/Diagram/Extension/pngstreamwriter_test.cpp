#include "../guiapplication.h"

#include <Diagram/Extension/pngstreamwriter.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

#include "rawinflate.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using Diagram::Extension::CPngStreamWriter;

namespace
{

// Pixels that no filter turns into runs: a pattern of the coordinates with noise, over a white
// field with a few lines, as a diagram has both.
QImage TestPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            if (y % 11 == 3 || x % 17 == 5)
                row[x] = qRgb(x * 7 + y, y * 3, state & 0xFF);
            else
                row[x] = (state % 9 == 0) ? qRgb(state >> 8, state >> 16, state >> 24)
                                          : qRgb(255, 255, 255);
        }
    }
    return image;
}

// The rows of the picture in bands of the given heights, the last one repeated to the end.
bool WriteInBands(CPngStreamWriter& writer, const QImage& picture, const std::vector<int>& bands)
{
    int top = 0;
    size_t i = 0;
    while (top < picture.height()) {
        const int rows = std::min(bands[std::min(i++, bands.size() - 1)], picture.height() - top);
        if (!writer.AddRows(picture.copy(0, top, picture.width(), rows)))
            return false;
        top += rows;
    }
    return true;
}

void ExpectSamePixels(const QImage& expected, const QString& fileName)
{
    QImageReader reader(fileName, "png");
    const QImage decoded = reader.read();
    ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(decoded.size(), expected.size());
    EXPECT_FALSE(decoded.hasAlphaChannel());
    const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (rgb.pixel(x, y) != expected.pixel(x, y)) {
                ADD_FAILURE() << "first difference at " << x << "," << y;
                return;
            }
        }
    }
}

// The file's IDAT chunks joined.
QByteArray IdatStream(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QByteArray stream;
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
        const qsizetype length = qsizetype(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        if (bytes.mid(at + 4, 4) == "IDAT")
            stream += bytes.mid(at + 8, length);
        at += length + 12;
    }
    return stream;
}

// The zlib stream of the file's IDAT chunks inflated; empty when it does not inflate or its
// checksum is wrong.
QByteArray InflatedData(const QString& fileName, qsizetype expectedSize)
{
    const QByteArray stream = IdatStream(fileName);
    QByteArray data(expectedSize, '\0');
    uLongf size = static_cast<uLongf>(data.size());
    if (uncompress(reinterpret_cast<Bytef*>(data.data()), &size,
                   reinterpret_cast<const Bytef*>(stream.constData()),
                   static_cast<uLong>(stream.size())) != Z_OK ||
        size != static_cast<uLongf>(expectedSize))
        return {};
    return data;
}

// The file's data as the format defines it: each row its filter byte 2 ("Up"), then each colour
// byte minus the one above it.
QByteArray FilteredUp(const QImage& picture)
{
    QByteArray data;
    for (int y = 0; y < picture.height(); ++y) {
        data += char(2);
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const QRgb q = y > 0 ? picture.pixel(x, y - 1) : 0;
            data += char(qRed(p) - qRed(q));
            data += char(qGreen(p) - qGreen(q));
            data += char(qBlue(p) - qBlue(q));
        }
    }
    return data;
}

QStringList FilesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

TEST(CPngStreamWriter, WritesPngsThatDecodeToTheRowsGiven)
{
    DiagramTest::GuiApp();
    struct Case {
        int width;
        int height;
        std::vector<int> bands;
        int parallel;
    };
    const Case cases[] = {
        {1, 1, {1}, 3},          // one pixel
        {1, 300, {128}, 3},      // width 1
        {37, 300, {128}, 2},     // the last band shorter
        {300, 256, {128}, 3},    // whole bands only
        {64, 90, {1, 7, 30}, 1}, // uneven bands, one at a time
        {513, 200, {200}, 3},    // one band for all
        {1000, 600, {50}, 4},
        {1000, 1500, {800, 349, 350}, 3}, // bands of several pieces, pieces of one row
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const QImage picture = TestPicture(c.width, c.height);
        const QString name = dir.filePath(QString("p%1x%2.png").arg(c.width).arg(c.height));
        CPngStreamWriter writer(name, c.width, c.height);
        writer.SetMaxParallelBands(c.parallel);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(WriteInBands(writer, picture, c.bands));
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(writer.GetRowsWritten(), c.height);
        ExpectSamePixels(picture, name);
    }
    // Only the finished files, no temporary ones.
    EXPECT_EQ(FilesIn(dir).size(), int(std::size(cases)));
}

// A diagram's rows mostly repeat the row above, whole or in long stretches: their data and the
// stream's checksum are those of every byte filtered and summed, whichever stretch differs.
TEST(CPngStreamWriter, WritesTheDataAndChecksumOfRowsThatRepeatTheRowAbove)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    // Widths of one short stretch, of whole stretches and of a short last one; and lines long
    // enough that a repeated row's zeros are never written, in pieces of many rows and of few.
    for (int width : {1, 63, 64, 128, 150, 1000, 6000, 20000}) {
        SCOPED_TRACE(width);
        QImage picture(width, width > 1000 ? 90 : 700, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            // Runs of repeated rows; where a row changes, one pixel of the first, a middle or
            // the last stretch, or a whole row, or a colour below one of its bytes above.
            switch (y % 9) {
            case 1:
                row[0] = qRgb(y, 3, 200);
                break;
            case 4:
                row[width / 2] = qRgb(10, y, 7);
                break;
            case 5:
                row[width - 1] = qRgb(250, 1, y);
                break;
            case 7:
                for (int x = 0; x < width; ++x)
                    row[x] = qRgb(x, y, x ^ y);
                break;
            default:
                if (y > 0)
                    std::memcpy(row, picture.constScanLine(y - 1), size_t(width) * 4);
            }
        }
        const QString name = dir.filePath(QString("r%1.png").arg(width));
        CPngStreamWriter writer(name, picture.width(), picture.height());
        writer.SetMaxParallelBands(3);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(WriteInBands(writer, picture, {1, 64, 333}));
        ASSERT_TRUE(writer.Finish());
        const QByteArray expected = FilteredUp(picture);
        const QByteArray data = InflatedData(name, expected.size());
        ASSERT_FALSE(data.isEmpty()) << "the stream does not inflate or its checksum is wrong";
        EXPECT_TRUE(data == expected);

        // The same file, in the same bands, from rows that the writer may overwrite, which a
        // repeated row's line leaves as they were.
        QImage scratch = picture.copy();
        const QString overwritten = dir.filePath(QString("rs%1.png").arg(width));
        CPngStreamWriter inPlace(overwritten, picture.width(), picture.height());
        inPlace.SetMaxParallelBands(3);
        ASSERT_TRUE(inPlace.Open());
        for (int top = 0, i = 0; top < picture.height(); ++i) {
            const int rows = std::min(i == 0 ? 1 : i == 1 ? 64 : 333, picture.height() - top);
            const QImage view(scratch.constScanLine(top), width, rows, scratch.bytesPerLine(),
                              QImage::Format_RGB32);
            ASSERT_TRUE(inPlace.AddScratchRows(view, [](int, int) {}));
            top += rows;
        }
        ASSERT_TRUE(inPlace.Finish());
        QFile a(name);
        QFile b(overwritten);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll());
    }
}

// Lines filtered over the rows' own memory, each shorter than its row and written from the
// piece's start, must leave every row to be read intact until it is read: the file is the one of
// rows kept, and each row is handed back once, after its piece.
TEST(CPngStreamWriter, WritesTheSameFileFromRowsItMayOverwrite)
{
    DiagramTest::GuiApp();
    struct Case {
        int width;
        int height;
        std::vector<int> bands;
    };
    const Case cases[] = {
        {1, 300, {128}},               // a line exactly as long as its row
        {37, 300, {1, 7, 30}},         // uneven bands
        {1000, 1500, {800, 349, 350}}, // bands of several pieces, pieces of one row
        // Pieces of three rows, as on the widest diagrams, and of five, whose fourth row is read
        // partly from a copy and partly where it lies.
        {116508, 10, {10}},
        {69900, 12, {12, 7}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const QImage picture = TestPicture(c.width, c.height);
        const QString kept = dir.filePath(QString("k%1.png").arg(c.width));
        CPngStreamWriter reference(kept, c.width, c.height);
        reference.SetMaxParallelBands(3);
        ASSERT_TRUE(reference.Open());
        ASSERT_TRUE(WriteInBands(reference, picture, c.bands));
        ASSERT_TRUE(reference.Finish());

        QImage scratch = picture.copy();
        const QString overwritten = dir.filePath(QString("s%1.png").arg(c.width));
        CPngStreamWriter writer(overwritten, c.width, c.height);
        writer.SetMaxParallelBands(3);
        ASSERT_TRUE(writer.Open());
        std::mutex lock;
        std::vector<int> handedBack(size_t(c.height), 0);
        const auto rowsDone = [&](int first, int count) {
            std::lock_guard<std::mutex> guard(lock);
            for (int y = first; y < first + count; ++y)
                ++handedBack[size_t(y)];
        };
        int top = 0;
        for (size_t i = 0; top < c.height; ++i) {
            const int rows = std::min(c.bands[std::min(i, c.bands.size() - 1)], c.height - top);
            const QImage view(scratch.constScanLine(top), c.width, rows, scratch.bytesPerLine(),
                              QImage::Format_RGB32);
            ASSERT_TRUE(writer.AddScratchRows(view, rowsDone));
            top += rows;
        }
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(std::count(handedBack.begin(), handedBack.end(), 1), c.height);

        QFile a(kept);
        QFile b(overwritten);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll());
    }
}

TEST(CPngStreamWriter, TakesTheColoursOfAnyFormatAndDropsAlpha)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    QImage picture = TestPicture(40, 20).convertToFormat(QImage::Format_ARGB32);
    picture.setPixel(3, 12, qRgba(10, 20, 30, 0));
    const QString name = dir.filePath("alpha.png");
    CPngStreamWriter writer(name, 40, 20);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.AddRows(picture.copy(0, 0, 40, 5).convertToFormat(QImage::Format_RGB888)));
    ASSERT_TRUE(writer.AddRows(picture.copy(0, 5, 40, 15)));
    ASSERT_TRUE(writer.Finish());
    picture.setPixel(3, 12, qRgb(10, 20, 30));
    ExpectSamePixels(picture.convertToFormat(QImage::Format_RGB32), name);
}

// Whatever goes wrong, the name shows either the old file or nothing, never a part.
TEST(CPngStreamWriter, LeavesNoFileBehindWhenItFails)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    const QImage picture = TestPicture(30, 20);
    const QString name = dir.filePath("out.png");
    {
        CPngStreamWriter writer(name, 30, 20);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.AddRows(picture.copy(0, 0, 30, 10)));
        EXPECT_FALSE(writer.Finish()); // rows missing
    }
    {
        CPngStreamWriter writer(name, 30, 20);
        ASSERT_TRUE(writer.Open());
        EXPECT_FALSE(writer.AddRows(picture.copy(0, 0, 29, 10))); // another width
        EXPECT_FALSE(writer.AddRows(picture.copy(0, 0, 30, 10)));
        EXPECT_FALSE(writer.Finish());
    }
    {
        CPngStreamWriter writer(name, 30, 20);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.AddRows(picture));
        EXPECT_FALSE(writer.AddRows(picture.copy(0, 0, 30, 1))); // beyond the height
        EXPECT_FALSE(writer.Finish());
    }
    {
        // Dropped unfinished.
        CPngStreamWriter writer(name, 30, 20);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.AddRows(picture.copy(0, 0, 30, 10)));
    }
    EXPECT_TRUE(FilesIn(dir).isEmpty()) << FilesIn(dir).join(", ").toStdString();

    // An existing file stays as it was until a new one is complete.
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    {
        CPngStreamWriter writer(name, 30, 20);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.AddRows(picture.copy(0, 0, 30, 10)));
        writer.Cancel();
        EXPECT_FALSE(writer.Finish());
    }
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old picture"));
    }
    EXPECT_EQ(FilesIn(dir), QStringList{"out.png"});

    // Folders that cannot take the file, and sizes the format cannot hold.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& bad : {dir.filePath("missing/out.png"), dir.filePath("plain/out.png")}) {
        CPngStreamWriter writer(bad, 30, 20);
        EXPECT_FALSE(writer.Open()) << bad.toStdString();
        EXPECT_FALSE(writer.AddRows(picture));
        EXPECT_FALSE(writer.Finish());
        EXPECT_FALSE(QFileInfo::exists(bad));
    }
    for (const QSize& size : {QSize(0, 20), QSize(30, 0), QSize(-1, 5)}) {
        CPngStreamWriter writer(dir.filePath("empty.png"), size.width(), size.height());
        EXPECT_FALSE(writer.Open());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("empty.png")));
}

// The number of bands compressed at once changes the speed only: every count writes the same
// bytes, so an image never depends on the machine that drew it.
TEST(CPngStreamWriter, WritesTheSameBytesWhateverTheBandsInFlight)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    // Bands of several pieces and bands shorter than one.
    const QImage picture = TestPicture(1500, 1400);
    ASSERT_EQ(CPngStreamWriter::PieceRows(picture.width()), 232);
    QByteArray first;
    for (int parallel : {1, 2, 3, 7, 16}) {
        SCOPED_TRACE(parallel);
        const QString name = dir.filePath(QString("p%1.png").arg(parallel));
        CPngStreamWriter writer(name, picture.width(), picture.height());
        writer.SetMaxParallelBands(parallel);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(WriteInBands(writer, picture, {64, 500, 13, 700}));
        ASSERT_TRUE(writer.Finish());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (first.isEmpty())
            first = bytes;
        else
            EXPECT_EQ(bytes, first);
    }
    ExpectSamePixels(picture, dir.filePath("p1.png"));
}

// Each piece is told once it is compressed; the pieces compressed so far are written on request
// without waiting for the rest, and the file is the one written all at the end.
TEST(CPngStreamWriter, WritesThePiecesCompressedSoFarWithoutWaiting)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    const QImage picture = TestPicture(1500, 1400);
    const std::vector<int> bands = {64, 500, 13, 700, 123};
    auto bytesOf = [](const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        CPngStreamWriter writer(dir.filePath("end.png"), picture.width(), picture.height());
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(WriteInBands(writer, picture, bands));
        ASSERT_TRUE(writer.Finish());
    }
    std::mutex mutex;
    std::condition_variable told;
    int compressed = 0;
    CPngStreamWriter writer(dir.filePath("early.png"), picture.width(), picture.height());
    writer.SetMaxParallelBands(3);
    writer.SetPieceCompressed([&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++compressed;
        }
        told.notify_all();
    });
    ASSERT_TRUE(writer.Open());
    // Nothing compressed yet: nothing to write, and no waiting for it.
    ASSERT_TRUE(writer.WriteCompressed());
    EXPECT_EQ(writer.GetRowsWritten(), 0);
    const int pieceRows = CPngStreamWriter::PieceRows(picture.width());
    int pieces = 0;
    int top = 0;
    for (int rows : bands) {
        ASSERT_TRUE(writer.AddRows(picture.copy(0, top, picture.width(), rows)));
        top += rows;
        pieces += (rows + pieceRows - 1) / pieceRows;
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(
            told.wait_for(lock, std::chrono::seconds(60), [&] { return compressed == pieces; }));
        lock.unlock();
        ASSERT_TRUE(writer.WriteCompressed());
        EXPECT_EQ(writer.GetRowsWritten(), top);
        EXPECT_FALSE(writer.HasPending());
    }
    ASSERT_EQ(top, picture.height());
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(compressed, pieces);
    EXPECT_EQ(bytesOf(dir.filePath("early.png")), bytesOf(dir.filePath("end.png")));
    ExpectSamePixels(picture, dir.filePath("early.png"));
}

TEST(CPngStreamWriter, CompressesPiecesOnEveryProcessorButTheDrawingOne)
{
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {4, 3}, {8, 7}, {9, 8}, {64, 8}};
    for (const auto& [processors, bands] : cases)
        EXPECT_EQ(CPngStreamWriter::DefaultParallelBands(processors), bands) << processors;
    // About 1 MB of the file's data a piece, at least one row.
    const std::pair<int, int> pieces[] = {{1, 262144}, {1000, 349}, {4971, 70}, {400000, 1}};
    for (const auto& [width, rows] : pieces)
        EXPECT_EQ(CPngStreamWriter::PieceRows(width), rows) << width;
    CPngStreamWriter writer(QStringLiteral("unused.png"), 10, 10);
    EXPECT_EQ(writer.GetMaxParallelBands(),
              CPngStreamWriter::DefaultParallelBands(QThread::idealThreadCount()));
    writer.SetMaxParallelBands(0);
    EXPECT_EQ(writer.GetMaxParallelBands(), 1);
}

namespace
{

// The zlib stream as the file defines it: each piece of each band deflated on its own, on a
// thread that compressed nothing before, the last one finished.
QByteArray ExpectedStream(const QImage& picture, const std::vector<int>& bands)
{
    const QByteArray data = FilteredUp(picture);
    const qsizetype lineBytes = qsizetype(picture.width()) * 3 + 1;
    const int pieceRows = CPngStreamWriter::PieceRows(picture.width());
    QByteArray stream("\x78\x5E", 2);
    int top = 0;
    size_t i = 0;
    while (top < picture.height()) {
        const int bandRows =
            std::min(bands[std::min(i++, bands.size() - 1)], picture.height() - top);
        for (int first = top; first < top + bandRows; first += pieceRows) {
            const int rows = std::min(pieceRows, top + bandRows - first);
            const bool last = first + rows == picture.height();
            std::vector<uint8_t> piece;
            std::thread fresh([&] {
                piece = CPngStreamWriter::DeflateLines(
                    reinterpret_cast<const uint8_t*>(data.constData()) + first * lineBytes,
                    size_t(rows) * size_t(lineBytes), size_t(lineBytes), last);
            });
            fresh.join();
            if (piece.empty())
                return {};
            stream +=
                QByteArray(reinterpret_cast<const char*>(piece.data()), qsizetype(piece.size()));
        }
        top += bandRows;
    }
    const uLong adler =
        adler32(adler32(0L, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
                uInt(data.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        stream += char((adler >> shift) & 0xFF);
    return stream;
}

// Mostly white with boxes, lines and specks, as a diagram is: pieces that end in runs of zeros.
QImage SparsePicture(int width, int height, uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    uint32_t state = seed;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y % 23 == 0)
            for (int x = width / 4; x < width / 2; ++x)
                row[x] = qRgb(40, 40, 40);
        for (int x = width / 4; x < width; x += 97)
            row[x] = qRgb(0, 0, 90);
        if (next() % 3 == 0)
            row[next() % uint32_t(width)] = qRgb(next() & 0xFF, 10, 10);
    }
    return image;
}

} // namespace

// The threads keep their memory for the next pieces, of this picture or the next, of any size:
// every piece is still deflated as by a new stream, so the bytes never depend on what a thread
// compressed before.
TEST(CPngStreamWriter, DeflatesEachPieceAsANewStreamDoes)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    struct stCase {
        QImage picture;
        std::vector<int> bands;
    };
    // Large pieces first, then pieces within the first 64 KB of a stream's window, of a narrow
    // and of a wide picture, and again large ones.
    const stCase cases[] = {
        {SparsePicture(1500, 1400, 1), {64, 500, 13, 700}}, {SparsePicture(300, 40, 2), {1, 2, 37}},
        {SparsePicture(20000, 40, 3), {1, 3, 17, 40}},      {TestPicture(700, 300), {300}},
        {SparsePicture(900, 200, 4), {5, 1, 50}},           {SparsePicture(4000, 900, 5), {333}},
    };
    for (int parallel : {1, 3}) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const stCase& c = cases[i];
            SCOPED_TRACE(testing::Message() << parallel << " threads, case " << i);
            const QString name = dir.filePath(QString("s%1-%2.png").arg(parallel).arg(i));
            CPngStreamWriter writer(name, c.picture.width(), c.picture.height());
            writer.SetMaxParallelBands(parallel);
            ASSERT_TRUE(writer.Open());
            ASSERT_TRUE(WriteInBands(writer, c.picture, c.bands));
            ASSERT_TRUE(writer.Finish());
            const QByteArray expected = ExpectedStream(c.picture, c.bands);
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_TRUE(IdatStream(name) == expected);
        }
    }
}

// Each row is reported once, by the time it counts as written, so that its memory can be used
// again.
TEST(CPngStreamWriter, ReportsEveryRowDoneOnceBeforeItCountsAsWritten)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    const QImage picture = TestPicture(1500, 1400);
    std::mutex mutex;
    std::vector<int> reported(picture.height(), 0);
    const auto rowsDone = [&](int first, int count) {
        std::lock_guard<std::mutex> lock(mutex);
        for (int y = first; y < first + count; ++y)
            ++reported[y];
    };
    CPngStreamWriter writer(dir.filePath("done.png"), picture.width(), picture.height());
    writer.SetMaxParallelBands(3);
    ASSERT_TRUE(writer.Open());
    for (int top = 0; top < picture.height();) {
        const int rows = std::min(top % 3 ? 500 : 90, picture.height() - top);
        ASSERT_TRUE(writer.AddRows(picture.copy(0, top, picture.width(), rows), rowsDone));
        top += rows;
        std::lock_guard<std::mutex> lock(mutex);
        for (int y = 0; y < writer.GetRowsWritten(); ++y)
            ASSERT_EQ(reported[y], 1) << y;
    }
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(std::count(reported.begin(), reported.end(), 1), picture.height());
    ExpectSamePixels(picture, dir.filePath("done.png"));
}

// A compressing thread that wakes leaves the drawing thread its processor; the caller's thread
// keeps its own policy.
TEST(CPngStreamWriter, CompressesOnThreadsThatDoNotTakeTheDrawingThreadsProcessor)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    const QImage picture = TestPicture(200, 300);
    const int callerPolicy = sched_getscheduler(0);
    std::mutex mutex;
    std::vector<int> policies;
    CPngStreamWriter writer(dir.filePath("batch.png"), picture.width(), picture.height());
    writer.SetMaxParallelBands(2);
    ASSERT_TRUE(writer.Open());
    for (int top = 0; top < picture.height(); top += 100) {
        ASSERT_TRUE(writer.AddRows(picture.copy(0, top, picture.width(), 100), [&](int, int) {
            std::lock_guard<std::mutex> lock(mutex);
            policies.push_back(sched_getscheduler(0));
        }));
    }
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(policies, std::vector<int>(3, SCHED_BATCH));
    EXPECT_EQ(sched_getscheduler(0), callerPolicy);
}

namespace
{

// A folder whose name holds a byte that is no UTF-8, as names from other systems do, and the
// program's name of a file in it: the byte's stand-in character.
struct stForeignFolder {
    explicit stForeignFolder(const QTemporaryDir& dir)
        : bytes(dir.path().toStdString() + "/out\xE9")
    {
        ::mkdir(bytes.c_str(), 0700);
    }
    // QTemporaryDir cannot remove a name it cannot decode.
    ~stForeignFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(bytes, ignored);
    }
    QString Name(const char* file) const
    {
        return Quenta::CFilePath(Quenta::PathEncoding::FromUtf8(bytes + "/" + file).c_str())
            .ToQString();
    }
    QImage Read(const char* file) const
    {
        std::ifstream in(bytes + "/" + file, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        return QImage::fromData(reinterpret_cast<const uchar*>(data.data()), int(data.size()),
                                "PNG");
    }
    std::string bytes;
};

} // namespace

TEST(CPngStreamWriter, WritesIntoAFolderWhoseNameIsNoUtf8)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    const stForeignFolder folder(dir);
    const QImage picture = TestPicture(30, 20);
    CPngStreamWriter writer(folder.Name("out.png"), 30, 20);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.AddRows(picture));
    ASSERT_TRUE(writer.Finish());
    const QImage read = folder.Read("out.png");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
              read.convertToFormat(QImage::Format_RGB32));
    // Nothing beside it, and no second folder under the stand-in's UTF-8 name.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.bytes),
                               std::filesystem::directory_iterator()));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                               std::filesystem::directory_iterator()));
}

// Stretches of zeros of every length around the longest copy and around those the writer codes
// itself, across lines and at either end of a piece, between other bytes: every piece inflates
// to its lines, ends on a byte and has the stream's last block only when it is the last.
TEST(CPngStreamWriter, DeflatesStretchesOfZerosOfAnyLengthAndPlace)
{
    const size_t widths[] = {1, 5, 700, 6000, 30000};
    const size_t stretches[] = {1,    2,     3,     257,   258,   259,   260,   515,   516,
                                4095, 16383, 16384, 16385, 16386, 16642, 40000, 100000};
    for (size_t width : widths) {
        const size_t lineBytes = width * 3 + 1;
        for (size_t stretch : stretches) {
            SCOPED_TRACE(testing::Message() << "line " << lineBytes << ", zeros " << stretch);
            // Zeros from the start, then a byte of another value after each stretch, over some
            // 300 KB of whole lines; each line's first byte its filter.
            const size_t lines = std::max<size_t>(2, (300000 + stretch) / lineBytes);
            std::vector<uint8_t> data(lines * lineBytes, 0);
            for (size_t at = stretch; at < data.size(); at += stretch + 1)
                data[at] = uint8_t(at * 7 + 1);
            for (size_t at = 0; at < data.size(); at += lineBytes)
                data[at] = 2;
            for (bool last : {false, true}) {
                const std::vector<uint8_t> deflated =
                    CPngStreamWriter::DeflateLines(data.data(), data.size(), lineBytes, last);
                bool ended = false;
                EXPECT_TRUE(TolviTest::InflateRaw(deflated, data.size(), ended) == data);
                EXPECT_EQ(ended, last);
            }
        }
        // Only filter bytes and zeros, and a piece of a single line.
        std::vector<uint8_t> quiet(lineBytes * 40, 0);
        for (size_t at = 0; at < quiet.size(); at += lineBytes)
            quiet[at] = 2;
        for (size_t size : {quiet.size(), lineBytes}) {
            bool ended = false;
            EXPECT_TRUE(
                TolviTest::InflateRaw(CPngStreamWriter::DeflateLines(quiet.data(), size, lineBytes, true),
                           size, ended) ==
                std::vector<uint8_t>(quiet.begin(), quiet.begin() + qsizetype(size)));
            EXPECT_TRUE(ended);
        }
    }
}

// Coding the stretches of zeros without a look at them, the writer keeps the files as small as
// zlib's level 4 over the whole data, within two hundredths: on a wide picture of blank space,
// boxes, lines and specks, where each speck parts a stretch.
TEST(CPngStreamWriter, KeepsTheFilesOfBlankPicturesAsSmallAsZlibDoes)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    const QImage picture = SparsePicture(20000, 600, 7);
    const QString name = dir.filePath("blank.png");
    CPngStreamWriter writer(name, picture.width(), picture.height());
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(WriteInBands(writer, picture, {64}));
    ASSERT_TRUE(writer.Finish());
    ExpectSamePixels(picture, name);
    const QByteArray data = FilteredUp(picture);
    const size_t zlibBytes = TolviTest::ZlibLevel4Size(
        reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
    ASSERT_NE(0u, zlibBytes);
    EXPECT_LE(double(IdatStream(name).size()), 1.02 * double(zlibBytes));
}
