#include <Diagram/Menu/contextmenuitem.h>

#include <Diagram/Geometry/abstractfunction.h>
#include <Diagram/Menu/contextmenu.h>

#include <algorithm>

namespace Diagram
{

namespace
{
uint64_t NextItemSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}
} // namespace

CContextMenuItem*
IContextMenuHolder::AddNewItem(int32_t group, int32_t flags, Function::CAbstract* action,
                               Function::CAbstract* beforeAction, Function::CAbstract* afterAction,
                               const QString& caption, const QString& alternativeCaption,
                               int32_t mergeId, int32_t parameter, int32_t order)
{
    auto* item = new CContextMenuItem;
    item->SetGroup(group);
    item->SetFlags(flags);
    item->SetActions(action, beforeAction, afterAction);
    item->SetCaption(caption);
    item->SetAlternativeCaption(alternativeCaption);
    item->SetMergeId(mergeId);
    item->SetParameter(parameter);
    item->SetOrder(order);
    AddItem(item);
    return item;
}

CContextMenuItem* IContextMenuHolder::AddNewItem(int32_t group, int32_t flags,
                                                 Function::CAbstract* action,
                                                 const QString& caption, int32_t mergeId,
                                                 int32_t parameter, int32_t order)
{
    return AddNewItem(group, flags, action, nullptr, nullptr, caption, QString(), mergeId,
                      parameter, order);
}

CContextMenuItem* IContextMenuHolder::AddNewItem(int32_t flags, Function::CAbstract* action,
                                                 const QString& caption, int32_t mergeId,
                                                 int32_t parameter, int32_t order)
{
    return AddNewItem(0, flags, action, nullptr, nullptr, caption, QString(), mergeId, parameter,
                      order);
}

CContextMenuItem* IContextMenuHolder::AddNewItem(int32_t flags, const QString& commandName,
                                                 const QString& alternativeCommandName,
                                                 int32_t mergeId, int32_t order)
{
    return AddNewItem(0, flags, commandName, alternativeCommandName, mergeId, order);
}

CContextMenuItem* IContextMenuHolder::AddNewItem(int32_t group, int32_t flags,
                                                 const QString& commandName,
                                                 const QString& alternativeCommandName,
                                                 int32_t mergeId, int32_t order)
{
    auto* item = new CContextMenuItem;
    item->SetGroup(group);
    item->SetFlags(flags);
    item->SetCommandNames(commandName, alternativeCommandName);
    item->SetMergeId(mergeId);
    item->SetOrder(order);
    AddItem(item);
    return item;
}

CContextMenuItem::CContextMenuItem() : m_serial(NextItemSerial()) {}

CContextMenuItem::~CContextMenuItem()
{
    Clear();
}

CContextMenu::~CContextMenu() = default;

void CContextMenuItem::SetActions(Function::CAbstract* action, Function::CAbstract* before,
                                  Function::CAbstract* after)
{
    m_action = action;
    m_beforeAction = before;
    m_afterAction = after;
}

void CContextMenuItem::SetCommandNames(const QString& name, const QString& alternative)
{
    m_commandName = name;
    m_alternativeCommandName = alternative;
}

CContextMenuItem* CContextMenuItem::AddOrMerge(CContextMenuItem* c, bool disposeMerged)
{
    if (!c)
        return nullptr;
    if (!m_index)
        m_index = std::make_unique<stChildIndex>();
    if (c->m_mergeId != 0) {
        auto it = m_index->mergeIndex.find(c->m_mergeId);
        if (it != m_index->mergeIndex.end()) {
            CContextMenuItem* m = it->second;
            m->m_targets.insert(m->m_targets.end(), c->m_targets.begin(), c->m_targets.end());
            if (disposeMerged)
                delete c;
            return m;
        }
        m_index->mergeIndex[c->m_mergeId] = c;
    }
    int32_t key = c->m_order;
    if (key == 0) {
        int32_t highest = static_cast<int32_t>(m_children.size());
        for (const CContextMenuItem* child : m_children)
            highest = std::max(highest, child->m_order);
        key = highest + 1;
    }
    m_children.push_back(c);
    m_index->groupIndex[c->m_group].insert(GroupEntry(key, c->m_serial, c));
    m_index->groups.insert(c->m_group);
    return c;
}

const std::set<int32_t>& CContextMenuItem::GetGroups() const
{
    static const std::set<int32_t> kNoGroups;
    return m_index ? m_index->groups : kNoGroups;
}

int32_t CContextMenuItem::GetOrderKeyOf(const CContextMenuItem* child) const
{
    if (!m_index)
        return 0;
    auto it = m_index->groupIndex.find(child->m_group);
    if (it == m_index->groupIndex.end())
        return 0;
    for (const GroupEntry& e : it->second) {
        if (std::get<2>(e) == child)
            return std::get<0>(e);
    }
    return 0;
}

void CContextMenuItem::GetGroupItems(std::vector<CContextMenuItem*>& out, int32_t group) const
{
    if (!m_index)
        return;
    auto it = m_index->groupIndex.find(group);
    if (it == m_index->groupIndex.end())
        return;
    for (const GroupEntry& e : it->second)
        out.push_back(std::get<2>(e));
}

QString CContextMenuItem::GetCaption(bool alternative) const
{
    return alternative && !m_alternativeCaption.isEmpty() ? m_alternativeCaption : m_caption;
}

CContextMenuItem* CContextMenuItem::Clone() const
{
    auto* copy = new CContextMenuItem;
    copy->m_group = m_group;
    copy->m_action = m_action;
    copy->m_beforeAction = m_beforeAction;
    copy->m_afterAction = m_afterAction;
    copy->m_ownsCallables = false;
    copy->m_flags = m_flags;
    copy->m_caption = m_caption;
    copy->m_alternativeCaption = m_alternativeCaption;
    copy->m_mergeId = m_mergeId;
    copy->m_parameter = m_parameter;
    copy->m_order = m_order;
    copy->m_commandName = m_commandName;
    copy->m_alternativeCommandName = m_alternativeCommandName;
    copy->m_targets = m_targets;
    for (CContextMenuItem* child : m_children)
        copy->AddOrMerge(child->Clone(), true);
    return copy;
}

void CContextMenuItem::AddFilteredCopies(const CContextMenuItem& source, int32_t mode, int32_t mask)
{
    for (CContextMenuItem* c : source.m_children) {
        const bool taken = (mode == 0 && (c->m_flags & FlagMode0)) ||
                           (mode == 1 && (c->m_flags & FlagMode1)) || (mode != 0 && mode != 1);
        if (taken && (mask == 0 || (c->m_flags & mask) == 0))
            AddOrMerge(c->Clone(), true);
    }
}

void CContextMenuItem::Clear()
{
    m_index.reset();
    const auto children = std::move(m_children);
    m_children.clear();
    for (CContextMenuItem* child : children)
        delete child;
    if (m_ownsCallables) {
        delete m_action;
        delete m_beforeAction;
        delete m_afterAction;
        m_action = m_beforeAction = m_afterAction = nullptr;
    }
}

} // namespace Diagram
