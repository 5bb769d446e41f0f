#pragma once

#include <Diagram/Extension/managerdrawqt.h>
#include <Diagram/Geometry/size.h>

#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace Diagram::Extension
{

// Draws a diagram into a new RGB32 image and saves it in the format of the file name's suffix.
// A PNG file is drawn in bands of rows and written as it goes, so that the whole picture is
// never held; the pixels are those of the image drawn in one piece.
class CManagerDrawImage : public CManagerDrawQt
{
public:
    // Scale -1 derives the scale from a requested size; without one the drawing is refused.
    CManagerDrawImage(const QString& fileName, double scale, int32_t drawMode);
    ~CManagerDrawImage() override;

    // A PNG file name draws band by band; any other draws in one piece.
    bool Draw(CManagerDrawRecorder& recorder) override;
    bool BeginDraw() override;
    // False when the drawing or the save failed: an unknown suffix, a folder that does not
    // exist, a file that cannot be written. An empty file name saves nothing and succeeds.
    bool EndDraw() override;
    // Why the last drawing's file could not be written ("not a regular file (a FIFO)", the
    // system's reason); empty when it was or the failure was not the file's.
    const QString& GetWriteFailure() const { return m_writeFailure; }

    void SetRequestedSize(const CSize& size) { m_requestedSize = size; }
    const CSize& GetRequestedSize() const { return m_requestedSize; }
    double GetImageScale() const { return m_scale; }
    // The size of the image the last drawing made.
    QSize GetImageSize() const { return m_imageSize; }
    // Rows of a band of a PNG file. 0 draws the image in one piece and saves it through Qt;
    // AutomaticBandHeight, the default, takes bands of about 4 MB and at least 64 rows.
    void SetBandHeight(int rows) { m_bandHeight = rows; }
    int GetBandHeight() const { return m_bandHeight; }
    // Threads that draw bands of a PNG file at once; 0, the default, takes DefaultDrawThreads.
    // The pixels do not depend on it.
    void SetDrawThreads(int count) { m_drawThreads = count; }
    int GetDrawThreads() const { return m_drawThreads; }
    static int DefaultDrawThreads(int processors);
    // Bytes of the picture's rows in memory at once, drawing or waiting to be compressed; a band
    // that would pass it waits for the rows above to be written, unless nothing else is in
    // flight. The pixels and bytes do not depend on it. The default, kAutomaticCanvasBudget,
    // takes AutomaticCanvasBudget of the picture's size.
    static constexpr size_t kAutomaticCanvasBudget = 0;
    void SetCanvasBudget(size_t bytes) { m_canvasBudget = bytes; }
    // 12 MB, growing with pictures beyond 2 GB of pixels to 64 MB; at least eight bands where
    // they are at most a fifth of the picture, and on pictures wider than 16,384 pixels (eight
    // bands of 64 rows); else five bands where those are at most a fifth.
    static size_t AutomaticCanvasBudget(const QSize& picture);
    // The most memory the picture's rows took at once in the last banded drawing.
    size_t GetCanvasPeak() const { return m_canvasPeak; }

    // The image a drawing at scale 1 of a diagram of this extent makes.
    static QSize ImageSizeOf(const CSize& extent);
    // The bytes of the picture's pixels a drawing into the file holds at once: the rows in
    // flight of a PNG file, drawn band by band, else the whole RGB32 image.
    static uint64_t PictureBytes(const QSize& picture, const QString& fileName);

    bool BeginObject(IObjectDraw* object) override;
    bool EndObject(IObjectDraw* object) override;
    void SetColor(int32_t kind, int32_t color) override;
    void SetFont(const QString& family, double pixelSize) override;
    void SetFontStyle(int32_t style) override;
    void SetLineStyle(int32_t style, double width) override;

    void DrawText(const QString& text, const CRectangle& rect, int32_t alignment) override;
    void DrawRectangles(const CRectangle& rect) override;
    void DrawEllipse(const CRectangle& rect) override;
    void DrawLines(const CPosition& from, const CPosition& to) override;
    void DrawPath(const TPositions& positions) override;
    void DrawPolygon(const TPositions& positions) override;
    void DrawImage(const QImage& image, const CRectangle& rect) override;
    void DrawPixmap(const QPixmap& pixmap, const CRectangle& rect) override;

    static constexpr int AutomaticBandHeight = -1;

    // Whether the rectangles share a pixel, as QRect::intersects answers; inline where both are
    // valid, as the bounds of nearly every primitive are: the bands ask it of each object and
    // primitive they replay.
    static bool Meets(const QRect& a, const QRect& b)
    {
        if (a.isValid() && b.isValid())
            return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
                   b.top() <= a.bottom();
        return a.intersects(b);
    }

private:
    struct stRecording;

    // Fits the scale and the view; false without a diagram or a scale.
    bool SetupImage();
    bool DrawBands(CManagerDrawRecorder& recorder);
    // Paints the recorded calls of the objects that reach the rows on a device of the whole
    // image's size, clipped to the rows; on a picture too large for Qt's rasteriser, through
    // windows of the device.
    bool DrawBand(const stRecording& recording, const std::vector<size_t>& objects,
                  const QRect& area, QImage& device);
    // Paints the recorded calls within the area of the whole picture on the device, whose
    // corner lies at the origin of the picture; windowed where the device is a window of it.
    bool DrawWindow(const stRecording& recording, const std::vector<size_t>& objects,
                    const QRect& area, QImage& device, const QPoint& origin, bool windowed);
    // Whether a primitive within the rectangle and the margin in pixels is to be painted: not
    // while measuring, when it only widens the pixel bounds of the object being drawn and
    // leaves them to the bands.
    bool Reaches(const QRectF& diagramRect, double margin);
    // What a picture of this size, centred on the rectangle, covers.
    QRectF PictureBounds(const QSize& size, const CRectangle& rect) const;
    QRect DeviceBounds(const QRectF& diagramRect, double margin) const;
    double PenMargin() const;
    // Whether the painter's pen strokes each segment of a path independently of the others.
    bool StrokesAlone() const;

    // The painting of the primitives, once they are known to reach the band. A band replays
    // them directly, as the measuring pass found where they paint.
    void PaintText(const QString& text, const CRectangle& rect, int32_t alignment);
    void PaintRectangles(const CRectangle& rect);
    void PaintEllipse(const CRectangle& rect);
    void PaintLines(const CPosition& from, const CPosition& to);
    // With the device bounds of each segment, or null to find them.
    void PaintPath(const TPositions& positions, const QRect* segments);
    void PaintPolygon(const TPositions& positions);
    void PaintImage(const QImage& image, const CRectangle& rect);
    void PaintPixmap(const QPixmap& pixmap, const CRectangle& rect);

    QString m_fileName;
    QString m_writeFailure;
    double m_scale;
    int32_t m_drawMode;
    CSize m_requestedSize;
    std::unique_ptr<QImage> m_image;
    QSize m_imageSize;
    int m_bandHeight = AutomaticBandHeight;
    bool m_measuring = false;
    QRect m_measured;
    // The rows of the band being drawn; null outside the bands.
    QRect m_band;
    // Nothing has been painted on the band since it was cleared white.
    bool m_bandBlank = false;
    int m_drawThreads = 0;
    size_t m_canvasBudget = kAutomaticCanvasBudget;
    size_t m_canvasPeak = 0;
    // Where the measuring pass keeps the calls of the objects; null otherwise.
    stRecording* m_recording = nullptr;
};

} // namespace Diagram::Extension
