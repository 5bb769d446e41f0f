#pragma once

#include <QString>

#include <cstdint>

namespace Function {
class CAbstract;
}

namespace Diagram {

class CContextMenuItem;

// Something context-menu items are added to; it takes ownership of each item.
class IContextMenuHolder
{
public:
    virtual ~IContextMenuHolder() = default;

    virtual void AddItem(CContextMenuItem* item) = 0;

    CContextMenuItem* AddNewItem(int32_t group, int32_t flags, Function::CAbstract* action,
                                 Function::CAbstract* beforeAction,
                                 Function::CAbstract* afterAction, const QString& caption,
                                 const QString& alternativeCaption, int32_t mergeId = 0,
                                 int32_t parameter = 0, int32_t order = 0);
    CContextMenuItem* AddNewItem(int32_t group, int32_t flags, Function::CAbstract* action,
                                 const QString& caption, int32_t mergeId = 0,
                                 int32_t parameter = 0, int32_t order = 0);
    CContextMenuItem* AddNewItem(int32_t flags, Function::CAbstract* action,
                                 const QString& caption, int32_t mergeId = 0,
                                 int32_t parameter = 0, int32_t order = 0);
    // Items run as named commands.
    CContextMenuItem* AddNewItem(int32_t flags, const QString& commandName,
                                 const QString& alternativeCommandName, int32_t mergeId,
                                 int32_t order);
    CContextMenuItem* AddNewItem(int32_t group, int32_t flags, const QString& commandName,
                                 const QString& alternativeCommandName, int32_t mergeId,
                                 int32_t order);
};

} // namespace Diagram
