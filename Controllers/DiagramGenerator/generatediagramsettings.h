// How an exported diagram is drawn.
#pragma once

namespace Services
{

struct stGenerateDiagramSettings {
    bool bCenterHorizontally = false;
    bool bCenterVertically = false;
    bool bBorder = true;
};

} // namespace Services
