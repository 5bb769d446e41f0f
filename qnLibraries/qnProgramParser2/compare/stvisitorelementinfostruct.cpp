#include <qnLibraries/qnProgramParser2/compare/stvisitorelementinfostruct.h>

namespace ProgramParser2 {

stVisitorElementInfoStruct::stVisitorElementInfoStruct(CAstHierachyElement* pFirstParent_,
                                                       CAstHierachyElement* pSecondParent_,
                                                       CAstElement* pFirstElement_,
                                                       CAstElement* pSecondElement_,
                                                       TPosition firstPosition,
                                                       TPosition secondPosition)
    : pFirstParent(pFirstParent_), pSecondParent(pSecondParent_), pFirstElement(pFirstElement_),
      pSecondElement(pSecondElement_), itFirstPosition(firstPosition),
      itSecondPosition(secondPosition), bFirstPositionSet(true), bSecondPositionSet(true)
{
}

stVisitorElementInfoStruct::stVisitorElementInfoStruct(CAstHierachyElement* pFirstParent_,
                                                       CAstHierachyElement* pSecondParent_,
                                                       CAstElement* pFirstElement_,
                                                       CAstElement* pSecondElement_)
    : pFirstParent(pFirstParent_), pSecondParent(pSecondParent_), pFirstElement(pFirstElement_),
      pSecondElement(pSecondElement_), itFirstPosition(), itSecondPosition(),
      bFirstPositionSet(false), bSecondPositionSet(false)
{
}

stVisitorElementInfoStruct::TPosition stVisitorElementInfoStruct::GetFirstPosition()
{
    if (!bFirstPositionSet) {
        itFirstPosition = pFirstParent->GetIteratorForChild(*pFirstElement);
        bFirstPositionSet = true;
    }
    return itFirstPosition;
}

stVisitorElementInfoStruct::TPosition stVisitorElementInfoStruct::GetSecondPosition()
{
    if (!bSecondPositionSet) {
        itSecondPosition = pSecondParent->GetIteratorForChild(*pSecondElement);
        bSecondPositionSet = true;
    }
    return itSecondPosition;
}

} // namespace ProgramParser2
