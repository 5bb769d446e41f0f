#pragma once

#include <Diagram/Draw/managerdraw.h>

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <cstddef>
#include <utility>
#include <vector>

class QPainter;

namespace Diagram::Extension
{

// A drawing surface that paints on a QPainter its owner supplies. Objects draw in diagram
// coordinates; the painter's world transform maps them to device pixels.
class CManagerDrawQt : public CManagerDraw
{
public:
    CManagerDrawQt();
    ~CManagerDrawQt() override;

    // The painter is not owned unless a subclass releases it.
    void SetPainter(QPainter* painter);
    QPainter* GetPainter() const { return m_painter; }
    void ReleasePainter();

    bool BeginDraw() override;
    bool EndDraw() override;
    bool BeginObject(IObjectDraw* object) override;
    bool EndObject(IObjectDraw* object) override;
    void SetColor(int32_t kind, int32_t color) override;
    void SetFont(const QString& family, double pixelSize) override;
    void SetFontStyle(int32_t style) override;
    void SetLineStyle(int32_t style, double width) override;
    double GetTextWidth(const QString& text) override;
    void DrawText(const QString& text, const CRectangle& rect, int32_t alignment) override;
    void DrawRectangles(const CRectangle& rect) override;
    void DrawEllipse(const CRectangle& rect) override;
    void DrawLines(const CPosition& from, const CPosition& to) override;
    void DrawPath(const TPositions& positions) override;
    void DrawPolygon(const TPositions& positions) override;
    void DrawImage(const QImage& image, const CRectangle& rect) override;
    void DrawPixmap(const QPixmap& pixmap, const CRectangle& rect) override;

    const QPen& GetLinePen() const { return m_linePen; }
    const QPen& GetTextPen() const { return m_textPen; }
    const QBrush& GetFillBrush() const { return m_fillBrush; }
    const QFont& GetFont() const { return m_font; }
    double GetLineWidth() const { return m_lineWidth; }
    // The transform the last BeginDraw set, to the pixels of the whole picture.
    const QTransform& GetWorldTransform() const { return m_transform; }
    // Where the painter's device lies in the whole picture: a device that is a window of the
    // picture is painted with the picture's coordinates moved by as much. Read by BeginDraw.
    // A window's edges cut no line: the lines are drawn as on a device of the whole picture.
    void SetDeviceWindow(const QPoint& origin, bool windowed)
    {
        m_deviceOrigin = origin;
        m_deviceWindowed = windowed;
    }

    // Qt text flags of the surface's alignment bits.
    static int ToQtTextFlags(int32_t alignment);
    // Truncates every edge toward zero.
    static QRect ToQRect(const CRectangle& rect);
    // Applies the surface's font style bits to a font.
    static void ApplyFontStyle(QFont& font, int32_t style);

protected:
    // What the objects' calls leave on the surface between objects. A surface that replays the
    // draw list restores it before each replay, so that every replay starts alike.
    struct stDrawState {
        Qt::PenStyle lineStyle;
        double lineWidth;
        QBrush fillBrush;
        QPen linePen;
        QPen textPen;
        QFont font;
        CPosition origin;
    };
    stDrawState SaveDrawState() const;
    void RestoreDrawState(const stDrawState& state);
    // Gives the surface a pen, text pen and brush of its own, equal to those it has. Copies of a
    // pen share its data and count their owners there: surfaces that start from one state and
    // draw side by side would each copy their pens many times over and wait on one count.
    void OwnDrawState();
    // Puts another painter in place without setting it up, answering the one before: the
    // surface's state calls without a painter change only what the surface keeps.
    QPainter* SwapPainter(QPainter* painter)
    {
        std::swap(painter, m_painter);
        return painter;
    }
    // DrawPath of the points [positions, positions + count), without a vector of their own.
    void DrawPolyline(const CPosition* positions, size_t count);
    // Within an object the surface changes only the painter's pen, brush and font: a surface
    // that paints the objects many times over puts back just those after each object rather
    // than saving and restoring the painter's whole state, which costs more than drawing most
    // objects.
    void SetKeepsPainterPensOnly(bool pensOnly) { m_pensOnly = pensOnly; }
    // The pen and brush the objects' calls set reach the painter before it paints: with pens
    // only kept, the objects set them several times for each shape, and the painter compares
    // each new one with its own. Whoever reads the painter's pen or brush puts them first.
    void PutPensOnPainter();

private:
    QPointF ImageCorner(const CRectangle& rect, double width, double height) const;

    QPainter* m_painter = nullptr;
    Qt::PenStyle m_lineStyle = Qt::SolidLine;
    double m_lineWidth = 1.0;
    QBrush m_fillBrush;
    QPen m_linePen;
    QPen m_textPen;
    QFont m_font;
    QTransform m_transform;
    QPoint m_deviceOrigin;
    bool m_deviceWindowed = false;
    // The device points of the last polyline, kept for their room.
    std::vector<QPoint> m_points;
    struct stPainterPens {
        QPen pen;
        QBrush brush;
        QFont font;
    };
    // The painter's pen or brush is to become the one given, on pensOnly surfaces once it
    // paints.
    void PutPen(const QPen& pen);
    void PutBrush(const QBrush& brush);

    bool m_pensOnly = false;
    QPen m_painterPen;
    QBrush m_painterBrush;
    bool m_penPending = false;
    bool m_brushPending = false;
    // What the painter holds when the objects begin, and before each object within another.
    stPainterPens m_drawPens;
    std::vector<stPainterPens> m_objectPens;
    size_t m_objectDepth = 0;
};

} // namespace Diagram::Extension
