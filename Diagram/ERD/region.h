#pragma once

#include <Diagram/Base/objectchildren.h>
#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Interfaces/objectsize.h>
#include <Diagram/Objects/objectrectangle.h>

#include <QColor>
#include <QString>

#include <cstdint>

namespace Diagram::ERD
{

// A coloured area with a caption tab that holds tables, comments, images and other regions: a
// module (type 2) on the model, or a region (type 3) inside one. The caption is the region's own:
// the object's name (Diagram::CObject::SetName) is its key in the diagram's name index.
class CRegion : public CObjectRectangle,
                public IObjectChildren<CObjectArea>,
                public IObjectMove,
                public IObjectSize,
                public IObjectHover,
                public IObjectContextMenu
{
public:
    explicit CRegion(int32_t id);
    ~CRegion() override;

    using CObjectRectangle::Draw;
    CRectangle Draw(CManagerDraw& manager) override;
    // The frame offers its margins to routed lines; its caption tab is kept clear.
    void CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles) override;
    // The caption tab in diagram coordinates, as the drawing measures it.
    CRectangle GetCaptionTab();
    // Modules never nest.
    bool AdoptChild(CObject* object) override;

    bool IsModule() const;
    const QString& GetName() const { return m_caption; }
    void SetName(const QString& caption) { m_caption = caption; }
    QColor GetColor() const;
    void SetColor(const QColor& color);
    int32_t GetColorValue() const { return m_color; }
    void SetColorValue(int32_t rgb) { m_color = rgb; }

    static constexpr double TabHeight = 16.0;

private:
    int32_t m_color;
    QString m_caption;
};

} // namespace Diagram::ERD
