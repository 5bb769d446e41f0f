#pragma once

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

// A framed note with a bold title and a text laid out in lines of at most 160 units.
class CComment : public CObjectRectangle,
                 public IObjectMove,
                 public IObjectSize,
                 public IObjectHover,
                 public IObjectContextMenu
{
public:
    explicit CComment(int32_t id);
    ~CComment() override;

    void Recalculate() override;
    using CObjectRectangle::Draw;
    CRectangle Draw(CManagerDraw& manager) override;
    void CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles) override;

    // Sizes the box from its texts; nothing without an editor to measure them.
    void UpdateSize();

    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title);
    const QString& GetText() const { return m_text; }
    void SetText(const QString& text);
    QColor GetBackgroundColor() const;
    void SetBackgroundColor(const QColor& color);
    QColor GetTextColor() const;
    void SetTextColor(const QColor& color);
    bool IsSizeDirty() const { return m_sizeDirty; }

    static constexpr double TitleHeight = 16.0;
    static constexpr double MaxLineWidth = 160.0;

private:
    QString m_title;
    QString m_text;
    int32_t m_backgroundColor = 0xFFFFFF;
    int32_t m_textColor = 0x000000;
    bool m_sizeDirty = false;
};

} // namespace Diagram::ERD
