#pragma once

#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectselect.h>
#include <Diagram/Objects/objectsimple.h>
#include <Diagram/Geometry/size.h>

#include <QString>

#include <cstdint>

namespace Diagram
{
class CManagerDraw;
}

namespace Diagram::ERD
{

class CTable;
class CTableGroup;

// One line of a table: measured, stacked and drawn by its group, hovered and selected on its own.
class CTableChild : public CObjectSimple,
                    public IObjectHover,
                    public IObjectSelect,
                    public IObjectContextMenu
{
public:
    explicit CTableChild(int32_t id);
    ~CTableChild() override;

    void OnAttach() override;
    void Recalculate() override;
    void OnParentSet(CObject* oldParent, CObject* newParent) override;
    void Remove() override;
    void OnHoverChanged() override;
    void OnSelectionChanged() override;

    // The icon's width in pixels, looked up until the diagram has the image.
    virtual double GetIconWidth();
    virtual CSize CalculateSize();
    // Draws in the table's coordinates: the table has moved the origin to its position.
    virtual void DrawLine(CManagerDraw& manager);
    virtual QString GetText() const { return QString(); }

    // The field or relation name the line shows; the object's name (Diagram::CObject::SetName)
    // is its key in the diagram's name index.
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    int32_t GetOrder() const { return m_order; }
    void SetOrder(int32_t order);
    const QString& GetIconName() const { return m_iconName; }
    void SetIconName(const QString& name)
    {
        m_iconName = name;
        m_iconWidth = 0.0;
    }
    const CSize& GetLineSize() const { return m_size; }
    CSize UpdateSize();
    // The nearest table above the line, null outside one.
    CTable* GetOwningTable() const;

    static constexpr double LineHeight = 14.0;
    static constexpr double TextMargin = 4.0;
    static constexpr double IconGap = 3.0;

private:
    void RepaintTable();

    int32_t m_order = -1;
    QString m_name;
    QString m_iconName;
    CSize m_size{0.0, 0.0};
    // The group that last gave the line its place at m_size; null until then and after a move.
    const CTableGroup* m_stackedBy = nullptr;
    double m_iconWidth = 0.0;

    friend class CTableGroup;
};

} // namespace Diagram::ERD
