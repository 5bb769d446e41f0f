#pragma once

#include <Diagram/Routing/gapshift.h>

namespace Diagram {

class CDiagram;

// Moves the diagram's objects as the shift says, growing the frames a cut runs through and
// the diagram.
void WidenGaps(CDiagram& diagram, const CGapShift& shift);

} // namespace Diagram
