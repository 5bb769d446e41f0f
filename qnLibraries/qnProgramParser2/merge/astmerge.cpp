/*
 * Brings a destination tree in line with a source tree: the comparison first fills the visitor's
 * three lists, then additions, replacements and removals are worked through in turn. The order
 * matters, because additions look for anchors among destination children that a later step may
 * take out. The private state ties the run together: the comparer, the hash map it hands out for
 * the destination, and a map of the duplicates inserted so far, which placement consults before
 * the hash map.
 */
#include <qnLibraries/qnProgramParser2/merge/astmerge.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/compare/astcompare.h>
#include <qnLibraries/qnProgramParser2/compare/astelementshashmap.h>
#include <qnLibraries/qnProgramParser2/compare/asthashcalculator.h>
#include <qnLibraries/qnProgramParser2/merge/stastmergevisitor.h>

#include <qnCore/qnCommon/exception.h>

#include <iterator>
#include <map>
#include <utility>
#include <unordered_set>
#include <vector>

namespace ProgramParser2 {

namespace {

typedef CAstHierachyElement::TPosition TPosition;

// A merge policy is an ordered list of these, tried until one gives a position.
enum TenmPlacement { PlaceByPrecedingSibling, PlaceBySameKind, PlaceAtEnd, PlaceAtStart };

// Every node of the subtree, the node included.
void CollectSubtree(const CAstElement& element, std::unordered_set<const CAstElement*>& nodes)
{
    // Nodes are kept by address, so a record can be checked later without touching the node it
    // points to.
    nodes.insert(&element);
    if (auto* pHierarchy = dynamic_cast<const CAstHierachyElement*>(&element)) {
        for (const CAstElement* pChild : pHierarchy->GetChilds())
            CollectSubtree(*pChild, nodes);
    }
}

} // namespace

// Members are initialised in the order declared, and that order carries a dependency: the comparer
// is constructed with the calculator, and the hash map reference is taken from the comparer.
// Moving either below its user would hand over an object not yet constructed.
struct CAstMerge::stMergeState {
    stMergeState(stAstMergeVisitor& visitor, CAstHierachyElement& source,
                 CAstHierachyElement& destination)
        : sourceRoot(source), destinationRoot(destination),
          comparer(visitor, calculator, source, destination),
          destinationHashMap(comparer.GetSecondTreeHashMap())
    {
    }

    CAstHierachyElement& sourceRoot;
    CAstHierachyElement& destinationRoot;
    CAstHashCalculator calculator;
    CAstCompare comparer;
    const CAstElementsHashMap& destinationHashMap;
    // Source elements added in this run, with the parent and the duplicate they got: the hash
    // map does not know the duplicates, yet a later addition anchors on them.
    std::map<const CAstElement*, std::pair<const CAstHierachyElement*, CAstElement*>> added;
};

CAstMerge::CAstMerge(stAstMergeVisitor& visitor, CAstHierachyElement& sourceRoot,
                     CAstHierachyElement& destinationRoot)
    : m_pVisitor(&visitor), m_pState(new stMergeState(visitor, sourceRoot, destinationRoot))
{
}

CAstMerge::~CAstMerge()
{
    delete m_pState;
}

bool CAstMerge::Merge()
{
    // The whole walk finishes before the first change, so the comparison does not see a
    // half-merged destination.
    m_pState->comparer.Compare();

    // Going in record order lets a later element anchor on an earlier one. With source a, x, y,
    // destination a and policy 1, x goes after a; y then finds x in the added map and goes after
    // it, giving a, x, y.
    for (stVisitorElementInfoStruct& info : m_pVisitor->lstElementsToAdd) {
        const TPosition position = FindBestPlaceForAddingNewElement(info);
        CAstElement& duplicate =
            info.pSecondParent->InsertModifiedChild(position, *info.pFirstElement);
        // The parent is stored too, because a duplicate is a usable anchor only within the list it
        // was inserted into. Adding the same source element again overwrites the entry, so the
        // latest duplicate counts.
        m_pState->added[info.pFirstElement] = {info.pSecondParent, &duplicate};
    }

    // A replacement destroys the old subtree; records that point into a subtree taken out
    // earlier in this run are dropped rather than applied to freed nodes.
    std::unordered_set<const CAstElement*> takenOut;
    auto isGone = [&takenOut](const stVisitorElementInfoStruct& info) {
        return takenOut.count(info.pSecondParent) != 0 || takenOut.count(info.pSecondElement) != 0;
    };
    for (stVisitorElementInfoStruct& info : m_pVisitor->lstElementsToReplace) {
        if (isGone(info))
            continue;
        const TPosition position = info.GetSecondPosition();
        // This must come before the replacement, while the old subtree can still be walked. If a
        // node and its child are both recorded and the node comes first, the child's record is
        // then skipped.
        CollectSubtree(*info.pSecondElement, takenOut);
        info.pSecondParent->ReplaceChild(position, *info.pFirstElement);
    }
    // Removals come last, so an excess element can still serve as an anchor of the same kind for
    // an addition. An excess element inside a subtree replaced above is skipped.
    for (stVisitorElementInfoStruct& info : m_pVisitor->lstElementsToRemove) {
        if (isGone(info))
            continue;
        const TPosition position = info.GetSecondPosition();
        CollectSubtree(*info.pSecondElement, takenOut);
        info.pSecondParent->EraseChild(position);
    }
    return true;
}

TPosition CAstMerge::FindBestPlaceForAddingNewElement(stVisitorElementInfoStruct& info)
{
    // Row policy - 1 holds the placements in order of preference. Each row ends with the end or
    // the start of the list, which give a position even in an empty list.
    static const std::vector<TenmPlacement> kPlacements[] = {
        {PlaceByPrecedingSibling, PlaceBySameKind, PlaceAtEnd},
        {PlaceBySameKind, PlaceByPrecedingSibling, PlaceAtEnd},
        {PlaceAtEnd},
        {PlaceAtStart},
    };
    const int policy = info.pFirstElement->GetMergePolicy();
    // The check guards the table index below: policy 0 would read row -1 and policy 5 would read
    // past the last row.
    if (policy < 1 || policy > 4)
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(L"Unknown merge policy"));

    CAstHierachyElement& destination = *info.pSecondParent;
    for (const TenmPlacement placement : kPlacements[policy - 1]) {
        switch (placement) {
        case PlaceByPrecedingSibling: {
            // Right after the counterpart of the nearest preceding source sibling that has one.
            // A missing element found by position carries the position after itself, so the
            // walk starts at the element itself.
            auto& sourceChilds = info.pFirstParent->GetChilds();
            TPosition it = info.GetFirstPosition();
            while (it != sourceChilds.begin()) {
                --it;
                const CAstElement& sibling = **it;
                // Whitespace and modifiers are passed over as anchors; the walk goes on to the
                // sibling before them.
                if (sibling.IsWhitespaceElement() || sibling.IsElementType(AstNames::kModifiers))
                    continue;
                CAstElement* pCounterpart = nullptr;
                // The duplicates of this run are asked first, and only those under the same
                // destination parent count. Otherwise the sibling's hash is looked up among that
                // parent's children.
                const auto added = m_pState->added.find(&sibling);
                if (added != m_pState->added.end() && added->second.first == &destination)
                    pCounterpart = added->second.second;
                else
                    pCounterpart = m_pState->destinationHashMap.FindAstElementInHashMap(
                        &destination, m_pState->calculator.CalculateHash(sibling));
                // Insertion happens in front of the answer, so the position after the counterpart
                // is returned; for a last child that is the end of the list.
                if (pCounterpart != nullptr)
                    return std::next(destination.GetIteratorForChild(*pCounterpart));
            }
            break;
        }
        // The search runs backwards and returns the last child of the same kind, so the new
        // element lands in front of it. Adding n1 and then n2 to m1, m2, all of one kind, gives
        // m1, n1, n2, m2.
        case PlaceBySameKind: {
            const auto& kind = info.pFirstElement->GetElementType();
            auto& childs = destination.GetChilds();
            for (TPosition it = childs.end(); it != childs.begin();) {
                --it;
                if ((*it)->GetElementType() == kind)
                    return it;
            }
            break;
        }
        case PlaceAtEnd:
            return destination.ChildsEnd();
        case PlaceAtStart:
            return destination.ChildsBegin();
        }
    }
    QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                 L"Can't find location for element insertion"));
}

} // namespace ProgramParser2
