// How an exported diagram is drawn.
#pragma once

namespace Services
{

struct stGenerateDiagramSettings {
    bool bCenterHorizontally = false;
    bool bCenterVertically = false;
    bool bBorder = true;
    // For a process that ends right after the export: the diagram is left to the end of the
    // process instead of being taken apart object by object. It holds memory only.
    bool bKeepDiagramUntilExit = false;
};

} // namespace Services
