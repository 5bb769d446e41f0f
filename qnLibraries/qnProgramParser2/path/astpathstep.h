#pragma once

#include <qnLibraries/qnProgramParser2/ast/utils/stastpathparams.h>

namespace ProgramParser2 {

class CAstElement;

// The child of a hierarchy element that one parsed path step selects: among the children of
// the step's kind, the first, the one with the index (0-based, counted in that kind only), or
// the first whose named property (name compared without regard to case) has exactly the
// value. Null when none does or the element has no children list.
CAstElement* FindChildByPathParams(CAstElement& element, const stAstPathParams& params);

} // namespace ProgramParser2
