#pragma once

#include <Diagram/Base/objectchildren.h>
#include <Diagram/ERD/tablegroup.h>
#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Tools/managereditortoolcreateobject.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Diagram::ERD
{

class CTableSymbol;

// The box of one entity: a header with the entity name and symbols, and the groups of column
// lines (group 0) and many-to-many lines (group 1) below it. It sizes itself from its contents
// through the editor's text measurement. The entity name is the table's own: the object's name
// (Diagram::CObject::SetName) is its key in the diagram's name index.
class CTable : public CObjectRectangle,
               public IObjectChildren<CTableGroup>,
               public IObjectMove,
               public IObjectHover,
               public IObjectContextMenu,
               public CManagerEditorToolCreateObject::IObjectHighlight
{
public:
    explicit CTable(int32_t id);
    ~CTable() override;

    void OnAttach() override {}
    void Recalculate() override;
    using CObjectRectangle::Draw;
    CRectangle Draw(CManagerDraw& manager) override;
    void CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles) override;
    // Routes column lines to group 0 and many-to-many lines to group 1.
    bool AddChild(CObject* object) override;

    // Recomputes the size; nothing without an editor to measure text.
    void Layout();

    // The entity name shown in the header.
    const QString& GetName() const { return m_caption; }
    void SetName(const QString& name) { m_caption = name; }

    CTableGroup* GetGroup(uint32_t index) const
    {
        return IObjectChildren<CTableGroup>::GetChildAt(index);
    }

    // Symbols, owned by the table; the first is drawn rightmost.
    const std::vector<std::unique_ptr<CTableSymbol>>& GetSymbols() const { return m_symbols; }
    void AddSymbol(CTableSymbol* symbol);
    template <class T> void RemoveSymbols()
    {
        RemoveSymbolsIf([](const CTableSymbol* s) { return dynamic_cast<const T*>(s) != nullptr; });
    }
    // Adds the associative symbol unless the list has one.
    void AddAssociativeSymbol();
    void SetAssociative(bool on);
    bool IsAssociative() const;

    static constexpr double HeaderHeight = 16.0;
    static constexpr double NameMargin = 4.0;
    static constexpr double SymbolWidth = 16.0;

private:
    template <class F> void RemoveSymbolsIf(F f)
    {
        for (auto it = m_symbols.begin(); it != m_symbols.end();) {
            if (f(it->get()))
                it = m_symbols.erase(it);
            else
                ++it;
        }
        Update();
    }

    std::vector<std::unique_ptr<CTableSymbol>> m_symbols;
    QString m_caption;
};

} // namespace Diagram::ERD
