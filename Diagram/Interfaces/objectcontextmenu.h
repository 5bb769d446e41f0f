#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Menu/contextmenu.h>
#include <Diagram/Menu/contextmenuholder.h>

#include <memory>
#include <vector>

namespace Diagram
{

class CObject;

// The context menu of an object: its own items, and the items of the menus it borrows.
class IObjectContextMenu : public InterfaceConcrete<IObjectContextMenu, CObject>,
                           public IContextMenuHolder
{
public:
    explicit IObjectContextMenu(CObject* owner);
    ~IObjectContextMenu() override;

    // The menu to show: the own menu, or a collection rebuilt on each call when menus are
    // borrowed.
    virtual CContextMenu& GetContextMenu();
    // Every item added here targets the primary owner.
    void AddItem(CContextMenuItem* item) override;
    void BorrowMenu(IObjectContextMenu* other);
    CContextMenu& GetOwnMenu() { return m_ownMenu; }

private:
    CContextMenu m_ownMenu;
    // Made the first time borrowed menus are collected.
    std::unique_ptr<CContextMenu> m_collectedMenu;
    std::vector<IObjectContextMenu*> m_borrowed;
    bool m_collecting = false; // a cycle of borrowed menus ends at the menu met again
};

} // namespace Diagram
