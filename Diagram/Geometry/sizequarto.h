#pragma once

#include <Diagram/Geometry/size.h>

#include <cstdint>

namespace Diagram {

// The four extents of a rectangular object about its anchor, with a minimum size and anchor rules.
class CSizeQuarto : public CSizeBase
{
public:
    enum : uint32_t {
        AnchorFree = 0x01,
        AnchorLeft = 0x02,
        AnchorHCenter = 0x04,
        AnchorRight = 0x08,
        AnchorTop = 0x10,
        AnchorVCenter = 0x20,
        AnchorBottom = 0x40,
    };

    CSizeQuarto() = default;
    CSizeQuarto(const CSizeQuarto& other);
    CSizeQuarto& operator=(const CSizeQuarto& other);
    ~CSizeQuarto() override;

    double GetLeft() const { return m_left; }
    double GetTop() const { return m_top; }
    double GetRight() const { return m_right; }
    double GetBottom() const { return m_bottom; }
    double GetHorizontal() const { return m_left + m_right; }
    double GetVertical() const { return m_top + m_bottom; }
    CSize GetSize() const { return CSize(GetHorizontal(), GetVertical()); }
    uint32_t GetAnchorFlags() const { return m_anchorFlags; }
    double GetMinimumWidth() const { return m_minimumWidth; }
    double GetMinimumHeight() const { return m_minimumHeight; }

    void SetAnchorFlags(uint32_t flags);
    void SetWidth(double width);
    void SetHeight(double height);
    void SetSize(double width, double height);
    void SetExtents(double left, double top, double right, double bottom);
    void SetMinimumWidth(double width);
    void SetMinimumHeight(double height);
    void SetMinimumSize(double width, double height);
    void SetLeft(double left);
    void SetTop(double top);
    void SetRight(double right);
    void SetBottom(double bottom);
    // Each grows one side by as much of d as the minimum allows and answers the rest.
    double GrowLeft(double d);
    double GrowRight(double d);
    double GrowTop(double d);
    double GrowBottom(double d);
    // Opens (false) or closes (true) an update bracket; the outermost close notifies once.
    void UpdateBracket(bool end);

private:
    uint32_t m_anchorFlags = AnchorFree;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    double m_minimumWidth = 20.0;
    double m_minimumHeight = 20.0;
    int32_t m_updateDepth = 0;
    double m_savedLeft = 0.0;
    double m_savedTop = 0.0;
    double m_savedRight = 0.0;
    double m_savedBottom = 0.0;
};

} // namespace Diagram
