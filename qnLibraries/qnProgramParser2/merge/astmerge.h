#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

struct stAstMergeVisitor;
struct stVisitorElementInfoStruct;

// Carries a source tree into a destination tree in two phases: the comparison records through
// the merge visitor what to add, replace and remove, then the records are applied to the
// destination in that order, always inserting duplicates of source elements. The source is
// never changed. One merge serves one run.
class CAstMerge
{
public:
    // Takes the destination's hash map as it stands now; the visitor must outlive the merge.
    CAstMerge(stAstMergeVisitor& visitor, CAstHierachyElement& sourceRoot,
              CAstHierachyElement& destinationRoot);
    CAstMerge(const CAstMerge&) = delete;
    CAstMerge& operator=(const CAstMerge&) = delete;
    ~CAstMerge();

    // Always true; a failure during the comparison leaves the destination unchanged.
    bool Merge();

    // Where in the destination parent's list a missing element goes (it is inserted in front
    // of the answer), by the placements its merge policy names.
    CAstHierachyElement::TPosition
    FindBestPlaceForAddingNewElement(stVisitorElementInfoStruct& info);

private:
    struct stMergeState;

    stAstMergeVisitor* m_pVisitor;
    stMergeState* m_pState;
};

} // namespace ProgramParser2
