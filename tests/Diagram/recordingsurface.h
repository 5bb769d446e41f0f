// A drawing surface that logs every slot call with its arguments, for the drawing tests of the
// diagram library and of the ER elements.
#pragma once

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/Interfaces/objectdraw.h>

#include "geometryprinters.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <sstream>
#include <string>
#include <vector>

namespace DiagramTest {

// Default stream precision keeps six significant digits, so 0.5 gives 0.5 but 1234567 gives
// 1.23457e+06. Unlike PrintTo, no space follows the commas, and expected strings must match that.
inline std::string Format(const Diagram::CPosition& p)
{
    std::ostringstream s;
    s << "(" << p.GetX() << "," << p.GetY() << ")";
    return s.str();
}

inline std::string Format(const Diagram::CRectangle& r)
{
    std::ostringstream s;
    s << "(" << r.GetLeft() << "," << r.GetTop() << "," << r.GetRight() << "," << r.GetBottom()
      << ")";
    return s.str();
}

// The drawing overrides paint nothing; they append text to calls in the order they arrive. Nothing
// here empties calls, so a surface used for two drawings holds both logs.
class CRecordingSurface : public Diagram::CManagerDraw
{
public:
    // What BeginDraw sets up: by default an unlimited view with scale 1 and no options.
    Diagram::CRectangle target = Diagram::CRectangle::Unlimited;
    Diagram::CPosition targetOrigin{0, 0};
    double scale = 1.0;
    uint32_t options = 0;
    // When false, BeginDraw also skips SetupView, so the view fields above have no effect.
    bool beginAnswer = true;
    bool endAnswer = true;
    // A fixed width per character keeps text measurements independent of the installed fonts.
    double textWidthPerCharacter = 6.0;
    std::vector<std::string> calls;

    bool BeginDraw() override
    {
        // Logged before the answer is looked at, so a refused BeginDraw still shows up in calls.
        calls.push_back("BeginDraw");
        if (beginAnswer)
            SetupView(target, targetOrigin, scale, options);
        return beginAnswer;
    }
    bool EndDraw() override
    {
        calls.push_back("EndDraw");
        return endAnswer;
    }
    bool BeginObject(Diagram::IObjectDraw* object) override
    {
        calls.push_back("BeginObject");
        // The base class still does its own work and decides the result; the override only adds
        // the log entry.
        return CManagerDraw::BeginObject(object);
    }
    bool EndObject(Diagram::IObjectDraw* object) override
    {
        calls.push_back("EndObject");
        return CManagerDraw::EndObject(object);
    }
    void Translate(double dx, double dy) override
    {
        calls.push_back("Translate" + Format(Diagram::CPosition(dx, dy)));
    }
    void SetColor(int32_t kind, int32_t color) override
    {
        std::ostringstream s;
        // std::hex comes after kind, so kind is decimal and color is hex without a prefix: kind 1
        // with color 255 logs SetColor(1,ff).
        s << "SetColor(" << kind << "," << std::hex << color << ")";
        calls.push_back(s.str());
    }
    void SetFont(const QString& family, double size) override
    {
        std::ostringstream s;
        s << "SetFont(" << family.toStdString() << "," << size << ")";
        calls.push_back(s.str());
    }
    void SetFontStyle(int32_t style) override
    {
        calls.push_back("SetFontStyle(" + std::to_string(style) + ")");
    }
    void SetLineStyle(int32_t style, double width) override
    {
        std::ostringstream s;
        s << "SetLineStyle(" << style << "," << width << ")";
        calls.push_back(s.str());
    }
    double GetTextWidth(const QString& text) override
    {
        // Adds no entry to calls. The size counts UTF-16 code units, so "abcd" measures 24 at the
        // default 6.
        return textWidthPerCharacter * text.size();
    }
    void DrawText(const QString& text, const Diagram::CRectangle& rect, int32_t align) override
    {
        calls.push_back("DrawText(" + text.toStdString() + "," + Format(rect) + "," +
                        std::to_string(align) + ")");
    }
    void DrawRectangles(const Diagram::CRectangle& rect) override
    {
        // The logged name is singular, unlike the method's, and filters must use that form.
        calls.push_back("DrawRectangle" + Format(rect));
    }
    void DrawEllipse(const Diagram::CRectangle& rect) override
    {
        calls.push_back("DrawEllipse" + Format(rect));
    }
    void DrawLines(const Diagram::CPosition& from, const Diagram::CPosition& to) override
    {
        calls.push_back("DrawLine" + Format(from) + Format(to));
    }
    void DrawPolygon(const TPositions& positions) override
    {
        std::string s = "DrawPolygon";
        // Points follow each other without a separator, as in DrawPolygon(0,0)(4,0)(4,3); an empty
        // list logs the bare name.
        for (const auto& p : positions)
            s += Format(p);
        calls.push_back(s);
    }
    void DrawImage(const QImage& image, const Diagram::CRectangle& rect) override
    {
        calls.push_back("DrawImage(" + std::to_string(image.width()) + "x" +
                        std::to_string(image.height()) + "," + Format(rect) + ")");
    }
    void DrawPixmap(const QPixmap&, const Diagram::CRectangle& rect) override
    {
        // Unlike DrawImage, the entry leaves out the pixel size.
        calls.push_back("DrawPixmap" + Format(rect));
    }

    // The calls whose text starts with prefix.
    std::vector<std::string> Only(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // A plain prefix match that keeps call order: "SetFont" also returns SetFontStyle
            // entries, while "SetFont(" does not. An empty prefix returns everything.
            if (c.compare(0, prefix.size(), prefix) == 0)
                out.push_back(c);
        }
        return out;
    }
};

} // namespace DiagramTest
