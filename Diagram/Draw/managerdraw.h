#pragma once

#include <Diagram/Base/manager.h>
#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>

#include <QString>

#include <cstdint>
#include <vector>

class QImage;
class QPixmap;

namespace Diagram {

class IObjectDraw;
class CManagerDrawRecorder;

// The abstract drawing surface. Objects draw in diagram coordinates through the forwarding
// operations, which add the origin; the origin moves only when an object translates it itself.
class CManagerDraw : public CManager
{
public:
    using TPositions = std::vector<CPosition>;

    // Colour kinds of SetColor.
    enum : int32_t { ColorFill = 1, ColorLine = 2, ColorText = 3 };
    // Line styles of SetLineStyle, first matching bit.
    enum : int32_t { LineNone = 0x1, LineSolid = 0x2, LineDashed = 0x4, LineDotted = 0x8 };
    // Font styles of SetFontStyle.
    enum : int32_t { FontBold = 0x1, FontItalic = 0x2, FontUnderline = 0x4, FontStrikeOut = 0x8 };
    // Text alignment of DrawText.
    enum : int32_t {
        AlignLeft = 0x1,
        AlignCenter = 0x2,
        AlignRight = 0x4,
        AlignTop = 0x8,
        AlignVCenter = 0x10,
        AlignBottom = 0x20,
        AlignWordWrap = 0x40,
    };
    // Options of SetupView.
    enum : uint32_t { OptionCosmeticLines = 0x2 };

    CManagerDraw();
    ~CManagerDraw() override;

    // The drawing pass over the recorded objects; false when the surface refused it or could not
    // finish it.
    virtual bool Draw(CManagerDrawRecorder& recorder);
    virtual bool BeginDraw() { return true; }
    virtual bool EndDraw() { return true; }
    virtual bool BeginObject(IObjectDraw* object) { return true; }
    virtual bool EndObject(IObjectDraw* object) { return true; }
    virtual void Translate(double dx, double dy) {}
    virtual void SetColor(int32_t kind, int32_t color) {}
    virtual void SetFont(const QString& family, double pixelSize) {}
    virtual void SetFontStyle(int32_t style) {}
    virtual void SetLineStyle(int32_t style, double width) {}
    virtual double GetTextWidth(const QString& text) { return 0.0; }
    virtual void DrawText(const QString& text, const CRectangle& rect, int32_t alignment) {}
    virtual void DrawRectangles(const CRectangle& rect) {}
    virtual void DrawEllipse(const CRectangle& rect) {}
    virtual void DrawLines(const CPosition& from, const CPosition& to) {}
    virtual void DrawPath(const TPositions& positions);
    virtual void DrawPolygon(const TPositions& positions) {}
    virtual void DrawImage(const QImage& image, const CRectangle& rect) {}
    virtual void DrawPixmap(const QPixmap& pixmap, const CRectangle& rect) {}

    // Forwarding operations for object code.
    void TranslateBy(double dx, double dy);
    void TranslateBy(const CPosition& p) { TranslateBy(p.GetX(), p.GetY()); }
    void TranslateBack(const CPosition& p);
    void SetColorHelper(int32_t kind, int32_t color) { SetColor(kind, color); }
    void SetFontAndStyle(const QString& family, double pixelSize, int32_t style);
    void SetFontStyleHelper(int32_t style) { SetFontStyle(style); }
    void SetLineStyleHelper(int32_t style, double width) { SetLineStyle(style, width); }
    double GetTextWidthHelper(const QString& text) { return GetTextWidth(text); }
    void DrawTextHelper(const QString& text, const CRectangle& rect, int32_t alignment);
    void DrawRectangle(const CRectangle& rect);
    void DrawEllipseHelper(const CRectangle& rect);
    void DrawLine(const CPosition& from, const CPosition& to);
    void DrawPathHelper(const TPositions& positions);
    void DrawPolygonHelper(const TPositions& positions);
    // Draws the diagram's cached image of the key; nothing when there is none.
    void DrawCachedImage(const QString& key, const CRectangle& rect);
    void SetupView(const CRectangle& target, const CPosition& targetOrigin, double scale,
                   uint32_t options);

    static int32_t MakeColor(uint8_t red, uint8_t green, uint8_t blue)
    {
        return (int32_t(red) << 16) | (int32_t(green) << 8) | int32_t(blue);
    }

    const CPosition& GetOrigin() const { return m_origin; }
    const CRectangle& GetView() const { return m_view; }
    const CRectangle& GetTarget() const { return m_target; }
    const CPosition& GetTargetOrigin() const { return m_targetOrigin; }
    double GetScale() const { return m_scale; }
    uint32_t GetOptions() const { return m_options; }

protected:
    // For surfaces that replay a drawing pass and must start each replay at the same origin.
    void SetOrigin(const CPosition& origin) { m_origin = origin; }

private:
    CPosition Shifted(const CPosition& p) const;
    CRectangle Shifted(const CRectangle& r) const;

    CPosition m_origin;
    CRectangle m_view;
    CRectangle m_target;
    CPosition m_targetOrigin;
    double m_scale = 1.0;
    uint32_t m_options = 0;
};

} // namespace Diagram
