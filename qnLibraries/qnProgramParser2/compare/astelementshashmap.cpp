#include <qnLibraries/qnProgramParser2/compare/astelementshashmap.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>
#include <qnLibraries/qnProgramParser2/compare/ihashcalculator.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

CAstElementsHashMap::CAstElementsHashMap() : m_pIndex(new TIndex) {}

CAstElementsHashMap::CAstElementsHashMap(const CAstHierachyElement& root,
                                         const IHashCalculator& calculator)
    : m_pIndex(new TIndex), m_pRoot(&root), m_pHashCalculator(&calculator)
{
    try {
        BuildHashMap(root);
    } catch (...) {
        delete m_pIndex;
        throw;
    }
}

CAstElementsHashMap::~CAstElementsHashMap() { delete m_pIndex; }

void CAstElementsHashMap::Clear() { m_pIndex->clear(); }

void CAstElementsHashMap::BuildHashMap(const CAstHierachyElement& element)
{
    if (m_pHashCalculator == nullptr) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Can't build hash map of [%ts] without a hash calculator",
                     element.ToDebugString(false).c_str()));
    }
    TChildrenByHash& children = (*m_pIndex)[&element];
    for (CAstElement* pChild : element.GetChilds()) {
        // Inserted after the children already there with the same text.
        children.emplace(m_pHashCalculator->CalculateHash(*pChild), pChild);
        if (auto* pHierarchy = dynamic_cast<const CAstHierachyElement*>(pChild))
            BuildHashMap(*pHierarchy);
    }
}

CAstElement*
CAstElementsHashMap::FindAstElementInHashMap(const CAstHierachyElement* pParent,
                                             const String::CSmartString<wchar_t>& hash) const
{
    const auto entry = m_pIndex->find(pParent);
    if (entry == m_pIndex->end())
        return nullptr;
    // lower_bound, not find: find may answer any of several equal keys.
    const auto found = entry->second.lower_bound(hash);
    if (found == entry->second.end() || hash < found->first)
        return nullptr;
    return found->second;
}

bool CAstElementsHashMap::HasAstElementInHashMap(const CAstHierachyElement* pParent,
                                                 const String::CSmartString<wchar_t>& hash) const
{
    return FindAstElementInHashMap(pParent, hash) != nullptr;
}

CAstElement&
CAstElementsHashMap::GetAstElementFromHashMap(const CAstHierachyElement* pParent,
                                              const String::CSmartString<wchar_t>& hash) const
{
    CAstElement* pFound = FindAstElementInHashMap(pParent, hash);
    if (pFound == nullptr) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Can't find hash element [%ts] for passed HierarchyElement", hash.c_str()));
    }
    return *pFound;
}

} // namespace ProgramParser2
