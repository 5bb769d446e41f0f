#pragma once

#include <qnLibraries/qnProgramParser2/compare/astcompareenums.h>

namespace ProgramParser2 {

class CAstElement;
class CAstElementsHashMap;
class CAstHierachyElement;
class IHashCalculator;
struct stAstCompareVisitor;
struct stVisitorElementInfoStruct;

// Compares two syntax trees level by level and tells a visitor, for every pair or lone element
// met, what it found; the visitor's answers steer the walk. Neither tree is changed. Children
// are matched by hash text or by position as their parent asks, and the states are reported
// at the level their parent's actions choose. One comparer serves one run over trees that do
// not change between construction and Compare.
class CAstCompare
{
public:
    // Builds the hash map of the second tree.
    CAstCompare(stAstCompareVisitor& visitor, const IHashCalculator& calculator,
                CAstHierachyElement& firstRoot, CAstHierachyElement& secondRoot);
    CAstCompare(const CAstCompare&) = delete;
    CAstCompare& operator=(const CAstCompare&) = delete;
    ~CAstCompare();

    // Compares the two roots as a pair; 1 unless an exception leaves.
    TenmCompareResult Compare();

    // Compares the children of one matched pair and reports a difference handed up from them.
    TenmCompareResult CompareElementsAndChilds(CAstHierachyElement& firstParent,
                                               CAstHierachyElement& secondParent,
                                               CAstElement& firstElement,
                                               CAstElement& secondElement);
    // One level; 1, 3, 4 or 5.
    TenmCompareResult CompareHierarchyElementChildsByHash(CAstHierachyElement& first,
                                                          CAstHierachyElement& second);
    TenmCompareResult CompareHierarchyElementChildsByOrder(CAstHierachyElement& first,
                                                           CAstHierachyElement& second);
    // Reports a pair of equal hashes and descends into it unless the visitor says otherwise;
    // 0 to go on with the level, else the answer that ends it (4 or 5).
    TenmCompareResult ProceedEqualPair(CAstHierachyElement& first, CAstHierachyElement& second,
                                       CAstElement& firstChild, CAstElement& secondChild,
                                       stVisitorElementInfoStruct& info);
    // Reports the unmatched children of a second-tree element, and theirs; 1 or 4.
    TenmCompareResult ProceedExcessElements(CAstHierachyElement& second);
    // Asks the first parent's action for the state (none for equal) and tells the visitor:
    // 5 without telling when the action hands the difference up, else the visitor's answer.
    TenmCompareResult ProceedCompareCurrentLevelResult(int state, stVisitorElementInfoStruct& info);

    const CAstElementsHashMap& GetSecondTreeHashMap() const;

private:
    struct stCompareData;

    stAstCompareVisitor* m_pVisitor;
    const IHashCalculator* m_pHashCalculator;
    stCompareData* m_pData;
};

} // namespace ProgramParser2
