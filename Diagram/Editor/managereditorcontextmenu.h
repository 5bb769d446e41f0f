#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Geometry/position.h>

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace Diagram {

class CManagerEditor;
class CContextMenuItem;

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

    void SetGroupOrder(int32_t group, int32_t order);
    bool ShowContextMenu(const CPosition& position);
    int32_t GetFirstItemId() const { return m_firstItemId; }
    void SetFirstItemId(int32_t id) { m_firstItemId = id; }

protected:
    std::map<int32_t, int32_t> m_groupOrders;
    std::set<std::pair<int32_t, int32_t>> m_orderedGroups;
    int32_t m_firstItemId = 1;
};

} // namespace Diagram
