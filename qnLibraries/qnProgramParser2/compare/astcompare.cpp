#include <qnLibraries/qnProgramParser2/compare/astcompare.h>

#include <qnLibraries/qnProgramParser2/compare/astelementshashmap.h>
#include <qnLibraries/qnProgramParser2/compare/ihashcalculator.h>
#include <qnLibraries/qnProgramParser2/compare/stastcomparevisitor.h>
#include <qnLibraries/qnProgramParser2/compare/stvisitorelementinfostruct.h>

#include <qnCore/qnCommon/exception.h>

#include <iterator>
#include <set>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

// Answers other than skip, stop and hand up mean "go on".
TenmCompareResult Normalized(TenmCompareResult answer)
{
    switch (answer) {
    case CompareResultSkipChilds:
    case CompareResultStopLevel:
    case CompareResultHandUp:
        return answer;
    default:
        return CompareResultContinue;
    }
}

// True when the state is reported at this level, false when it is handed up.
bool IsReportedHere(int action)
{
    if (action == 1)
        return true;
    if (action == 0)
        return false;
    QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(L"Unknown on different action [%d]",
                                                             action));
}

} // namespace

struct CAstCompare::stCompareData {
    stCompareData(CAstHierachyElement& first, CAstHierachyElement& second,
                  const IHashCalculator& calculator)
        : firstRoot(first), secondRoot(second), secondHashMap(second, calculator)
    {
    }

    CAstHierachyElement& firstRoot;
    CAstHierachyElement& secondRoot;
    CAstElementsHashMap secondHashMap;
    // Second-tree elements already paired with a first-tree element.
    std::set<const CAstElement*> matched;
};

CAstCompare::CAstCompare(stAstCompareVisitor& visitor, const IHashCalculator& calculator,
                         CAstHierachyElement& firstRoot, CAstHierachyElement& secondRoot)
    : m_pVisitor(&visitor), m_pHashCalculator(&calculator),
      m_pData(new stCompareData(firstRoot, secondRoot, calculator))
{
}

CAstCompare::~CAstCompare()
{
    delete m_pData;
}

const CAstElementsHashMap& CAstCompare::GetSecondTreeHashMap() const
{
    return m_pData->secondHashMap;
}

TenmCompareResult CAstCompare::Compare()
{
    return CompareElementsAndChilds(m_pData->firstRoot, m_pData->secondRoot, m_pData->firstRoot,
                                    m_pData->secondRoot);
}

TenmCompareResult CAstCompare::ProceedCompareCurrentLevelResult(int state,
                                                                stVisitorElementInfoStruct& info)
{
    switch (state) {
    case NotifyElementMissing:
        if (!IsReportedHere(info.pFirstParent->GetOnMissingAction()))
            return CompareResultHandUp;
        break;
    case NotifyElementExcess:
        if (!IsReportedHere(info.pFirstParent->GetOnExcessAction()))
            return CompareResultHandUp;
        break;
    case NotifyElementDifferent:
    case NotifyElementChildsDifferent:
        if (!IsReportedHere(info.pFirstParent->GetOnDifferentAction()))
            return CompareResultHandUp;
        break;
    default:
        break;
    }

    TenmCompareResult answer;
    switch (state) {
    case NotifyElementMissing:
        answer = m_pVisitor->OnElementMissing(info);
        break;
    case NotifyElementExcess:
        answer = m_pVisitor->OnElementExcess(info);
        break;
    case NotifyElementDifferent:
        answer = m_pVisitor->OnElementDifferent(info);
        break;
    case NotifyElementChildsDifferent:
        answer = m_pVisitor->OnElementChildsDifferent(info);
        break;
    case NotifyElementEqual:
        answer = m_pVisitor->OnElementEqual(info);
        break;
    default:
        QN_THROW(Quenta::exception()
                 << Quenta::MakeErrorMessage(L"Unknown event type [%d]", state));
    }
    return Normalized(answer);
}

TenmCompareResult CAstCompare::CompareElementsAndChilds(CAstHierachyElement& firstParent,
                                                        CAstHierachyElement& secondParent,
                                                        CAstElement& firstElement,
                                                        CAstElement& secondElement)
{
    if (!firstElement.IsComparable())
        return CompareResultLevelCompared;
    if (!IsHierarchyElement(secondElement))
        return CompareResultLevelCompared;
    auto& first = firstElement.GetAs<CAstHierachyElement>();
    auto& second = secondElement.GetAs<CAstHierachyElement>();

    TenmCompareResult result = first.GetChildsCompareMethod() == 0
                                   ? CompareHierarchyElementChildsByHash(first, second)
                                   : CompareHierarchyElementChildsByOrder(first, second);
    if (result < CompareResultStopLevel)
        result = ProceedExcessElements(second);

    // The roots have no level above them: there the climb ends.
    if (result == CompareResultHandUp && &first != &firstParent && &second != &secondParent) {
        stVisitorElementInfoStruct info(&firstParent, &secondParent, &first, &second,
                                        firstParent.GetIteratorForChild(first),
                                        secondParent.GetIteratorForChild(second));
        return ProceedCompareCurrentLevelResult(NotifyElementChildsDifferent, info) ==
                       CompareResultHandUp
                   ? CompareResultHandUp
                   : CompareResultLevelCompared;
    }
    return CompareResultLevelCompared;
}

TenmCompareResult CAstCompare::CompareHierarchyElementChildsByHash(CAstHierachyElement& first,
                                                                   CAstHierachyElement& second)
{
    auto& childs = first.GetChilds();
    for (auto it = childs.begin(); it != childs.end(); ++it) {
        CAstElement* pFirstChild = *it;
        if (!pFirstChild->IsHashable())
            continue;
        const Text hash = m_pHashCalculator->CalculateHash(*pFirstChild);
        CAstElement* pSecondChild = m_pData->secondHashMap.FindAstElementInHashMap(&second, hash);

        if (pSecondChild == nullptr) {
            stVisitorElementInfoStruct info(&first, &second, pFirstChild, nullptr, it, it);
            if (ProceedCompareCurrentLevelResult(NotifyElementMissing, info) == CompareResultHandUp)
                return CompareResultHandUp;
            continue;
        }
        // A second child of the same hash in the first tree has no partner left.
        if (!m_pData->matched.insert(pSecondChild).second)
            continue;

        stVisitorElementInfoStruct info(&first, &second, pFirstChild, pSecondChild);
        const TenmCompareResult answer =
            ProceedEqualPair(first, second, *pFirstChild, *pSecondChild, info);
        if (answer != CompareResultContinue)
            return answer;
    }
    return CompareResultLevelCompared;
}

TenmCompareResult CAstCompare::CompareHierarchyElementChildsByOrder(CAstHierachyElement& first,
                                                                    CAstHierachyElement& second)
{
    auto& firstChilds = first.GetChilds();
    auto& secondChilds = second.GetChilds();
    auto itFirst = firstChilds.begin();
    auto itSecond = secondChilds.begin();
    for (; itFirst != firstChilds.end() && itSecond != secondChilds.end(); ++itFirst, ++itSecond) {
        CAstElement* pFirstChild = *itFirst;
        CAstElement* pSecondChild = *itSecond;
        m_pData->matched.insert(pSecondChild);

        const Text firstHash = m_pHashCalculator->CalculateHash(*pFirstChild);
        const Text secondHash = m_pHashCalculator->CalculateHash(*pSecondChild);
        for (const CAstElement* pChild : {pFirstChild, pSecondChild}) {
            const Text& hash = pChild == pFirstChild ? firstHash : secondHash;
            if (hash.IsNullOrEmpty()) {
                QN_THROW(Quenta::exception()
                         << Quenta::MakeErrorMessage(L"Source element returns empty hash [%ts]",
                                                     pChild->ToDebugString(false).c_str()));
            }
        }

        stVisitorElementInfoStruct info(&first, &second, pFirstChild, pSecondChild, itFirst,
                                        itSecond);
        if (firstHash != secondHash) {
            // The level ends at the first difference; the rest is not paired.
            return ProceedCompareCurrentLevelResult(NotifyElementDifferent, info) ==
                           CompareResultHandUp
                       ? CompareResultHandUp
                       : CompareResultLevelCompared;
        }
        const TenmCompareResult answer =
            ProceedEqualPair(first, second, *pFirstChild, *pSecondChild, info);
        if (answer != CompareResultContinue)
            return answer;
    }

    // The second list ended first: the rest of the first list is missing, each reported at
    // the position after it. What is left of the second list is excess, reported later.
    while (itFirst != firstChilds.end()) {
        CAstElement* pFirstChild = *itFirst;
        ++itFirst;
        stVisitorElementInfoStruct info(&first, &second, pFirstChild, nullptr, itFirst, itFirst);
        const TenmCompareResult answer =
            ProceedCompareCurrentLevelResult(NotifyElementMissing, info);
        if (answer != CompareResultContinue)
            return answer;
    }
    return CompareResultLevelCompared;
}

TenmCompareResult CAstCompare::ProceedEqualPair(CAstHierachyElement& first,
                                                CAstHierachyElement& second,
                                                CAstElement& firstChild, CAstElement& secondChild,
                                                stVisitorElementInfoStruct& info)
{
    const TenmCompareResult answer = ProceedCompareCurrentLevelResult(NotifyElementEqual, info);
    if (answer == CompareResultStopLevel || answer == CompareResultHandUp)
        return answer;
    if (answer == CompareResultSkipChilds)
        return CompareResultContinue;
    if (CompareElementsAndChilds(first, second, firstChild, secondChild) == CompareResultHandUp)
        return CompareResultHandUp;
    return CompareResultContinue;
}

TenmCompareResult CAstCompare::ProceedExcessElements(CAstHierachyElement& second)
{
    auto& childs = second.GetChilds();
    for (auto it = childs.begin(); it != childs.end(); ++it) {
        CAstElement* pChild = *it;
        if (!pChild->IsHashable() || m_pData->matched.count(pChild) != 0)
            continue;
        stVisitorElementInfoStruct info(&second, &second, nullptr, pChild, it, it);
        // A difference handed up from here is not passed on.
        const TenmCompareResult answer =
            ProceedCompareCurrentLevelResult(NotifyElementExcess, info);
        if (answer != CompareResultSkipChilds) {
            if (auto* pHierarchy = dynamic_cast<CAstHierachyElement*>(pChild)) {
                if (ProceedExcessElements(*pHierarchy) == CompareResultHandUp)
                    return CompareResultHandUp;
            }
        }
        if (answer == CompareResultStopLevel)
            return CompareResultStopLevel;
    }
    return CompareResultLevelCompared;
}

} // namespace ProgramParser2
