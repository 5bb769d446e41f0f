/*
 * Turns the current selection into one popup menu and carries out the entry picked from it.
 * ShowContextMenu drives the sequence: CollectSelectionMenu merges the items into a local root,
 * RunMenu builds and executes the platform menu, and RunItem invokes the chosen item's functions.
 * BuildMenu and AddGroupEntries call each other to descend into submenus, sharing one id map so
 * that the number returned by the platform leads back to an item. Group orders set beforehand
 * through SetGroupOrder decide which groups come first.
 */
#include <Diagram/Editor/managereditorcontextmenu.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectfunction.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Interfaces/objectselect.h>
#include <Diagram/Menu/contextmenu.h>

namespace Diagram {

IManagerEditorContextMenu::IManagerEditorContextMenu(CManagerEditor* owner)
    : InterfaceConcrete(owner)
{
}

IManagerEditorContextMenu::~IManagerEditorContextMenu() = default;

// Keeps two views of the same data: m_groupOrders finds a group's order, m_orderedGroups lists the
// groups sorted by order and then by group number. Orders 1 for group 7 and 2 for group 3 put
// group 7 first. An order of 0 does not override one already set, but is stored for a group that
// has none.
void IManagerEditorContextMenu::SetGroupOrder(int32_t group, int32_t order)
{
    auto it = m_groupOrders.find(group);
    if (it != m_groupOrders.end()) {
        if (order == 0 || order == it->second)
            return;
        // The old pair has to go before the new one is added, or the group would also keep its
        // former place in the sorted set.
        m_orderedGroups.erase({it->second, group});
    }
    m_groupOrders[group] = order;
    m_orderedGroups.insert({order, group});
}

// Adds the groups with a registered order first, then the rest by ascending number. With groups 1,
// 2 and 5 and an order for group 5 only, the result is 5, 1, 2.
void IManagerEditorContextMenu::BuildMenu(CContextMenuItem& item, TMenu menu, bool alternative,
                                          TIdMap& ids, TSubMenus& subMenus)
{
    // A working copy; removing each group once it is placed keeps the second loop from adding it
    // again.
    std::set<int32_t> left = item.GetGroups();
    for (const auto& registered : m_orderedGroups) {
        const int32_t group = registered.second;
        if (!left.count(group))
            continue;
        // Testing for an empty menu keeps a separator from appearing above the first group.
        if (!IsMenuEmpty(menu))
            AddSeparator(menu);
        AddGroupEntries(group, item, menu, alternative, ids, subMenus);
        left.erase(group);
    }
    for (int32_t group : left) {
        if (!IsMenuEmpty(menu))
            AddSeparator(menu);
        AddGroupEntries(group, item, menu, alternative, ids, subMenus);
    }
}

void IManagerEditorContextMenu::AddGroupEntries(int32_t group, CContextMenuItem& item, TMenu menu,
                                                bool alternative, TIdMap& ids,
                                                TSubMenus& subMenus)
{
    std::vector<CContextMenuItem*> children;
    item.GetGroupItems(children, group);
    for (CContextMenuItem* c : children) {
        if (!c->GetChildren().empty()) {
            TMenu sub = AddSubMenu(menu, c->GetCaption(alternative), c->GetParameter());
            BuildMenu(*c, sub, alternative, ids, subMenus);
            // Added after the recursion, so nested submenus stand before their parent and RunMenu
            // destroys the innermost ones first.
            subMenus.push_back(sub);
            continue;
        }
        // The map's size serves as the counter. Since the same map is passed through all submenus,
        // ids run on without repeats: starting at 1, the third leaf item gets 3 wherever it sits.
        // Items that open a submenu use up no id.
        const uint32_t id = static_cast<uint32_t>(m_firstItemId) + static_cast<uint32_t>(ids.size());
        if (!c->HasCommandName()) {
            AddMenuEntry(menu, id, c->GetCaption(alternative), c->GetParameter(),
                         (c->GetFlags() & CContextMenuItem::FlagEditor) != 0);
        } else if (!c->GetCommandName(alternative).isEmpty()) {
            AddCommandEntry(menu, id, c->GetCommandName(alternative));
        }
        // Recorded even if an empty command name meant that no entry was added; otherwise the next
        // item would receive the same id.
        ids[id] = c;
    }
}

// Builds, executes and destroys the platform menu, then translates the id into an item. The result
// points into root's items, so root must outlive its use.
CContextMenuItem* IManagerEditorContextMenu::RunMenu(const CPosition& position,
                                                     CContextMenuItem& root, bool alternative)
{
    TMenu menu = CreateMenu();
    TIdMap ids;
    TSubMenus subMenus;
    BuildMenu(root, menu, alternative, ids, subMenus);
    const uint32_t id = ExecMenu(menu, position);
    for (TMenu sub : subMenus)
        DestroySubMenu(sub);
    DestroyMenu(menu);
    // 0 means nothing was chosen, which is why the first item id must not make a real entry 0.
    if (id == 0)
        return nullptr;
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
}

bool IManagerEditorContextMenu::CollectSelectionMenu(CContextMenu& root)
{
    CManagerEditor* editor = GetPrimaryOwner();
    IManagerEditorSelection* selection = editor ? editor->GetSelection() : nullptr;
    if (!selection)
        return false;
    // Counted in a pass of its own, because the filter argument for the first object's items
    // already depends on whether a second object has a menu.
    int withMenu = 0;
    for (IObjectSelect* s : selection->GetSelected()) {
        CObject* owner = s->GetPrimaryOwner();
        if (owner && owner->GetInterface<IObjectContextMenu>())
            ++withMenu;
    }
    const bool several = withMenu > 1;
    for (IObjectSelect* s : selection->GetSelected()) {
        // All owners contribute items here, while the count above looks at the primary owner
        // alone.
        for (CObject* owner : s->GetOwners()) {
            if (IObjectContextMenu* menu = owner->GetInterface<IObjectContextMenu>())
                root.AddFilteredCopies(menu->GetContextMenu(), several ? 1 : 0, 0);
        }
    }
    return several;
}

void IManagerEditorContextMenu::RunItem(CContextMenuItem& item)
{
    // The before and after actions run once however many targets there are, and they run even if
    // the item has no action.
    if (Function::CAbstract* before = item.GetBeforeAction())
        before->Invoke();
    if (Function::CAbstract* action = item.GetAction()) {
        // An object function takes its object as an argument, so it is set anew before each call.
        // With three targets the action runs three times; any other function runs once.
        if (auto* perTarget = dynamic_cast<ObjectFunctionAbstract<CObject>*>(action)) {
            for (CObject* target : item.GetTargets()) {
                perTarget->SetArgument(target);
                perTarget->Invoke();
            }
        } else {
            action->Invoke();
        }
    }
    if (Function::CAbstract* after = item.GetAfterAction())
        after->Invoke();
}

bool IManagerEditorContextMenu::ShowContextMenu(const CPosition& position)
{
    CManagerEditor* editor = GetPrimaryOwner();
    // Lives until the end of this call, which keeps the chosen item valid while it runs.
    CContextMenu root;
    const bool several = CollectSelectionMenu(root);
    // Tested before RunMenu so that no empty popup is opened.
    if (root.GetChildren().empty() || !editor)
        return false;
    CContextMenuItem* item = RunMenu(position, root, several);
    if (!item)
        return true;
    if (item->GetFlags() & CContextMenuItem::FlagConfirm) {
        const QString text =
            QStringLiteral("Do you really want to proceed '") + item->GetCaption() + "'?";
        if (editor->MessageBox(QStringLiteral("Question"), text, 33) == 4)
            return true;
    }
    RunItem(*item);
    if (item->GetFlags() & CContextMenuItem::FlagModifies) {
        CDiagram* diagram = editor->GetDiagram();
        if (!diagram)
            return false;
        diagram->SetDiagramModified(true);
    }
    return true;
}

} // namespace Diagram
