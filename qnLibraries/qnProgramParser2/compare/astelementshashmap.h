#pragma once

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace ProgramParser2 {

class CAstElement;
class CAstHierachyElement;
class IHashCalculator;

// Index of a whole tree from (parent, hash text) to the parent's children, kept beside a
// document's root; children of equal hash stay in document order.
class CAstElementsHashMap
{
public:
    typedef std::multimap<String::CSmartString<wchar_t>, CAstElement*> TChildrenByHash;
    typedef std::map<const CAstHierachyElement*, TChildrenByHash> TIndex;

    // An empty map over no tree.
    CAstElementsHashMap();
    CAstElementsHashMap(const CAstElementsHashMap&) = delete;
    CAstElementsHashMap& operator=(const CAstElementsHashMap&) = delete;
    ~CAstElementsHashMap();

    // Forgets every entry.
    void Clear();
    bool IsEmpty() const { return m_pIndex->empty(); }

private:
    TIndex* m_pIndex;
    const CAstHierachyElement* m_pRoot = nullptr;
    const IHashCalculator* m_pHashCalculator = nullptr;
};

} // namespace ProgramParser2
