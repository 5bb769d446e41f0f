#pragma once

#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Interfaces/objectsize.h>
#include <Diagram/Objects/objectrectangle.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>

namespace Diagram::ERD
{

// A picture at its natural size, loaded by file or resource name, optionally in a one-unit frame.
class CImage : public CObjectRectangle,
               public IObjectMove,
               public IObjectSize,
               public IObjectHover,
               public IObjectContextMenu
{
public:
    explicit CImage(int32_t id);
    ~CImage() override;

    void Recalculate() override;
    using CObjectRectangle::Draw;
    CRectangle Draw(CManagerDraw& manager) override;
    void CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles) override;

    // Sizes the box from the picture; nothing without an editor.
    void UpdateSize();

    const QString& GetImageName() const { return m_imageName; }
    // Loads the picture; one that does not load leaves a null image.
    void SetImageName(const QString& name);
    const QImage& GetImage() const { return m_image; }
    QColor GetBackgroundColor() const;
    void SetBackgroundColor(const QColor& color);
    bool GetFrame() const { return m_frame; }
    void SetFrame(bool on) { m_frame = on; }
    bool IsSizeDirty() const { return m_sizeDirty; }

private:
    QString m_imageName;
    QImage m_image;
    int32_t m_backgroundColor = 0xFFFFFF;
    bool m_sizeDirty = true;
    bool m_frame = true;
};

} // namespace Diagram::ERD
