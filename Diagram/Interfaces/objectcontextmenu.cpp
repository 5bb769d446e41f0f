#include <Diagram/Interfaces/objectcontextmenu.h>

#include <Diagram/Base/object.h>

namespace Diagram
{

IObjectContextMenu::IObjectContextMenu(CObject* owner) : InterfaceConcrete(owner) {}

IObjectContextMenu::~IObjectContextMenu()
{
    m_borrowed.clear();
}

void IObjectContextMenu::AddItem(CContextMenuItem* item)
{
    if (!item)
        return;
    if (CObject* owner = GetPrimaryOwner())
        item->AddTarget(owner);
    m_ownMenu.AddOrMerge(item, true);
}

void IObjectContextMenu::BorrowMenu(IObjectContextMenu* other)
{
    if (other)
        m_borrowed.push_back(other);
}

CContextMenu& IObjectContextMenu::GetContextMenu()
{
    if (m_borrowed.empty() || m_collecting)
        return m_ownMenu;
    m_collecting = true;
    if (!m_collectedMenu)
        m_collectedMenu = std::make_unique<CContextMenu>();
    CContextMenu& collected = *m_collectedMenu;
    collected.Clear();
    for (IObjectContextMenu* lender : m_borrowed)
        collected.AddFilteredCopies(lender->GetContextMenu(), 0, CContextMenuItem::FlagNotBorrowed);
    collected.AddFilteredCopies(m_ownMenu, 0, 0);
    m_collecting = false;
    return collected;
}

} // namespace Diagram
