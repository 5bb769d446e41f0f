#pragma once

#include <Diagram/Menu/contextmenuholder.h>

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace Diagram
{

class CObject;

// One entry of a context menu and the root of its submenu: caption, group, order, flags, merge
// id, callables or command names, and the objects it acts on. Owns its children.
class CContextMenuItem : public IContextMenuHolder
{
public:
    enum : int32_t {
        FlagMode0 = 0x1,        // taken by a filtered copy in mode 0
        FlagMode1 = 0x2,        // taken by a filtered copy in mode 1
        FlagEditor = 0x4,       // passed to the editor with the menu entry
        FlagConfirm = 0x8,      // asks for confirmation before running
        FlagModifies = 0x10,    // marks the diagram modified after running
        FlagNotBorrowed = 0x20, // left out when another object's menu borrows this one
    };

    CContextMenuItem();
    CContextMenuItem(const CContextMenuItem&) = delete;
    CContextMenuItem& operator=(const CContextMenuItem&) = delete;
    ~CContextMenuItem() override;

    void AddItem(CContextMenuItem* item) override { AddOrMerge(item, true); }

    // Adds c as a child, or merges its targets into the child of the same non-zero merge id;
    // answers the child that now stands for c.
    CContextMenuItem* AddOrMerge(CContextMenuItem* c, bool disposeMerged);
    void AddTarget(CObject* object) { m_targets.push_back(object); }
    // Appends the children of a group in (order, creation) order.
    void GetGroupItems(std::vector<CContextMenuItem*>& out, int32_t group) const;
    QString GetCaption(bool alternative = false) const;
    CContextMenuItem* Clone() const;
    void AddFilteredCopies(const CContextMenuItem& source, int32_t mode, int32_t mask);
    void Clear();

    int32_t GetGroup() const { return m_group; }
    void SetGroup(int32_t group) { m_group = group; }
    Function::CAbstract* GetAction() const { return m_action; }
    Function::CAbstract* GetBeforeAction() const { return m_beforeAction; }
    Function::CAbstract* GetAfterAction() const { return m_afterAction; }
    void SetActions(Function::CAbstract* action, Function::CAbstract* before,
                    Function::CAbstract* after);
    bool OwnsCallables() const { return m_ownsCallables; }
    int32_t GetFlags() const { return m_flags; }
    void SetFlags(int32_t flags) { m_flags = flags; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    void SetAlternativeCaption(const QString& caption) { m_alternativeCaption = caption; }
    int32_t GetMergeId() const { return m_mergeId; }
    void SetMergeId(int32_t id) { m_mergeId = id; }
    int32_t GetParameter() const { return m_parameter; }
    void SetParameter(int32_t p) { m_parameter = p; }
    int32_t GetOrder() const { return m_order; }
    void SetOrder(int32_t order) { m_order = order; }
    const std::vector<CContextMenuItem*>& GetChildren() const { return m_children; }
    const std::set<int32_t>& GetGroups() const;
    const std::vector<CObject*>& GetTargets() const { return m_targets; }
    // The alternative name when asked for (no fallback to the plain name).
    QString GetCommandName(bool alternative = false) const
    {
        return alternative ? m_alternativeCommandName : m_commandName;
    }
    QString GetAlternativeCommandName() const { return m_alternativeCommandName; }
    bool HasCommandName() const
    {
        return !m_commandName.isEmpty() || !m_alternativeCommandName.isEmpty();
    }
    void SetCommandNames(const QString& name, const QString& alternative);
    uint64_t GetSerial() const { return m_serial; }
    // The order key under which the item was filed in its parent.
    int32_t GetOrderKeyOf(const CContextMenuItem* child) const;

private:
    using GroupEntry = std::tuple<int32_t, uint64_t, CContextMenuItem*>;
    // Most items are leaves: the indexes of the children exist from the first child on.
    struct stChildIndex {
        std::map<int32_t, CContextMenuItem*> mergeIndex;
        std::map<int32_t, std::set<GroupEntry>> groupIndex;
        std::set<int32_t> groups;
    };

    int32_t m_group = 0;
    Function::CAbstract* m_action = nullptr;
    Function::CAbstract* m_beforeAction = nullptr;
    Function::CAbstract* m_afterAction = nullptr;
    bool m_ownsCallables = true;
    int32_t m_flags = FlagMode0;
    QString m_caption;
    QString m_alternativeCaption;
    int32_t m_mergeId = 0;
    int32_t m_parameter = 0;
    int32_t m_order = 0;
    std::vector<CContextMenuItem*> m_children;
    std::unique_ptr<stChildIndex> m_index;
    std::vector<CObject*> m_targets;
    QString m_commandName;
    QString m_alternativeCommandName;
    uint64_t m_serial;
};

} // namespace Diagram
