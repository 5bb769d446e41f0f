#include <Diagram/Editor/managereditorcontextmenu.h>

#include <Diagram/Editor/managereditor.h>

namespace Diagram {

IManagerEditorContextMenu::IManagerEditorContextMenu(CManagerEditor* owner)
    : InterfaceConcrete(owner)
{
}

IManagerEditorContextMenu::~IManagerEditorContextMenu() = default;

void IManagerEditorContextMenu::SetGroupOrder(int32_t group, int32_t order)
{
    auto it = m_groupOrders.find(group);
    if (it != m_groupOrders.end())
        m_orderedGroups.erase({it->second, group});
    m_groupOrders[group] = order;
    m_orderedGroups.insert({order, group});
}

bool IManagerEditorContextMenu::ShowContextMenu(const CPosition&) { return false; }

} // namespace Diagram
