#pragma once

#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterbase.h>

namespace ProgramParser2 {

class CAst;
class CAstAnnotationAbleExtension;

// Puts attached annotation blocks back in front of their owners (at their marker when one
// stands there) and turns standalone blocks into raw ones. Modifier folding stays.
class CAstUpdaterUnoptimize : public CAstUpdaterBase
{
public:
    int UnoptimizeAnnotatedElement(CAstHierachyElement& parent, CAstElement& element,
                                   CAstAnnotationAbleExtension& extension, TPosition position);
    int RestoreAnnotationsAtPosition(CAstHierachyElement& parent, TPosition target,
                                     CAstAnnotationAbleExtension& extension);
    int RestoreAnnotationsAtMarker(CAstHierachyElement& parent, TPosition marker,
                                   CAstAnnotationAbleExtension& extension);

protected:
    int ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                       TPosition position) override;
    int OnLeaveHierarchyElement(CAstHierachyElement& parent, CAstElement& element,
                                TPosition position) override;
};

bool UnoptimizeAstTree(CAstHierachyElement& root);
bool UnoptimizeAstTree(CAst& ast);

} // namespace ProgramParser2
