#pragma once

#include <Diagram/Menu/contextmenuitem.h>

namespace Diagram {

// The root item of an object's context menu.
class CContextMenu : public CContextMenuItem
{
public:
    ~CContextMenu() override;
};

} // namespace Diagram
