#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Geometry/position.h>

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Diagram {

class CManagerEditor;
class CContextMenuItem;
class CContextMenu;

// Merges the selected objects' menus, builds the platform menu through ten overridable slots,
// and runs the chosen item on every object that contributed it.
class IManagerEditorContextMenu
    : public InterfaceConcrete<IManagerEditorContextMenu, CManagerEditor>
{
public:
    using TMenu = void*;

    explicit IManagerEditorContextMenu(CManagerEditor* owner);
    ~IManagerEditorContextMenu() override;

    // Platform operations; the library's answer neutrally.
    virtual TMenu CreateMenu() { return nullptr; }
    virtual bool IsMenuEmpty(TMenu menu) { return true; }
    virtual void AddSeparator(TMenu menu) {}
    virtual void AddMenuEntry(TMenu menu, uint32_t id, const QString& caption, int32_t parameter,
                              bool isDefault)
    {
    }
    virtual void AddCommandEntry(TMenu menu, uint32_t id, const QString& commandName) {}
    virtual TMenu AddSubMenu(TMenu menu, const QString& caption, int32_t parameter)
    {
        return nullptr;
    }
    virtual uint32_t ExecMenu(TMenu menu, const CPosition& position) { return 0; }
    virtual void DestroySubMenu(TMenu menu) {}
    virtual void DestroyMenu(TMenu menu) {}
    virtual void RunNamedCommand(CContextMenuItem* item) {}

    using TIdMap = std::map<uint32_t, CContextMenuItem*>;
    using TSubMenus = std::vector<TMenu>;

    void SetGroupOrder(int32_t group, int32_t order);
    // Shows the selection's menu and runs the chosen item; true when a menu was shown.
    bool ShowContextMenu(const CPosition& position);
    // Fills root with the merged menus of the selected objects; true when several were merged.
    bool CollectSelectionMenu(CContextMenu& root);
    CContextMenuItem* RunMenu(const CPosition& position, CContextMenuItem& root, bool alternative);
    void BuildMenu(CContextMenuItem& item, TMenu menu, bool alternative, TIdMap& ids,
                   TSubMenus& subMenus);
    void AddGroupEntries(int32_t group, CContextMenuItem& item, TMenu menu, bool alternative,
                         TIdMap& ids, TSubMenus& subMenus);
    // Runs the before action, the action (once per target for an object function) and the
    // after action.
    static void RunItem(CContextMenuItem& item);
    int32_t GetFirstItemId() const { return m_firstItemId; }
    void SetFirstItemId(int32_t id) { m_firstItemId = id; }

protected:
    std::map<int32_t, int32_t> m_groupOrders;
    std::set<std::pair<int32_t, int32_t>> m_orderedGroups;
    int32_t m_firstItemId = 1;
};

} // namespace Diagram
