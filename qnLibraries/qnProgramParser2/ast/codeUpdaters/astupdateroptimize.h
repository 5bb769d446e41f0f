#pragma once

#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterbase.h>

namespace ProgramParser2 {

class CAst;
class CAstAnnotations;

// Folds runs of "modifiers" into their owner's member-access modifier and content, and moves
// each raw annotation block into the class, function or variable that follows it, leaving a
// marker at its old place.
class CAstUpdaterOptimize : public CAstUpdaterBase
{
public:
    int OptimizeAstMemberModifier(CAstHierachyElement& parent, CAstElement& modifiers,
                                  TPosition position);
    int OptimizeAstRawAnnotations(CAstHierachyElement& parent, CAstAnnotations& annotations,
                                  TPosition position);
    // The first annotation-able hierarchy sibling after position, unless an annotation block
    // or the end of the list comes first.
    static CAstHierachyElement* FindAnnotationsOwner(CAstHierachyElement& parent,
                                                     TPosition position);

protected:
    int ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                       TPosition position) override;
};

bool OptimizeAstTree(CAstHierachyElement& root);
bool OptimizeAstTree(CAst& ast);

} // namespace ProgramParser2
