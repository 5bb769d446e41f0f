#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

// One reported pair or lone element of a comparison: the two parents, the two elements (one of
// them null for a missing or an excess element) and their positions in the parents' lists.
struct stVisitorElementInfoStruct {
    typedef CAstHierachyElement::TPosition TPosition;

    // Positions given: both flags set.
    stVisitorElementInfoStruct(CAstHierachyElement* pFirstParent,
                               CAstHierachyElement* pSecondParent, CAstElement* pFirstElement,
                               CAstElement* pSecondElement, TPosition firstPosition,
                               TPosition secondPosition);
    // Positions left to be found on request.
    stVisitorElementInfoStruct(CAstHierachyElement* pFirstParent,
                               CAstHierachyElement* pSecondParent, CAstElement* pFirstElement,
                               CAstElement* pSecondElement);

    // The element's position in its parent's list, looked up once and remembered; throws when
    // the element is not the parent's child.
    TPosition GetFirstPosition();
    TPosition GetSecondPosition();

    // For an excess element: the parent in the second tree.
    CAstHierachyElement* pFirstParent;
    CAstHierachyElement* pSecondParent;
    CAstElement* pFirstElement;
    CAstElement* pSecondElement;
    TPosition itFirstPosition;
    TPosition itSecondPosition;
    bool bFirstPositionSet;
    bool bSecondPositionSet;
};

} // namespace ProgramParser2
