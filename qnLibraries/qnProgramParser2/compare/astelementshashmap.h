#pragma once

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace ProgramParser2 {

class CAstElement;
class CAstHierachyElement;
class IHashCalculator;

// Index of a whole tree from (parent, hash text) to the parent's children, kept beside a
// document's root; children of equal hash stay in document order. A snapshot: changes made
// to the tree after the build are not seen.
class CAstElementsHashMap
{
public:
    // Keys in the string library's order (UTF-16 code units, the null text first); a
    // multimap keeps equal keys in insertion order, which is document order.
    typedef std::multimap<String::CSmartString<wchar_t>, CAstElement*> TChildrenByHash;
    typedef std::map<const CAstHierachyElement*, TChildrenByHash> TIndex;

    // An empty map over no tree.
    CAstElementsHashMap();
    // Indexes the whole tree below root at once.
    CAstElementsHashMap(const CAstHierachyElement& root, const IHashCalculator& calculator);
    CAstElementsHashMap(const CAstElementsHashMap&) = delete;
    CAstElementsHashMap& operator=(const CAstElementsHashMap&) = delete;
    ~CAstElementsHashMap();

    // Forgets every entry.
    void Clear();
    bool IsEmpty() const { return m_pIndex->empty(); }
    // Adds the entries of a hierarchy element and of all hierarchy elements below it, every
    // child whether hashable or not; needs the map's hash calculator.
    void BuildHashMap(const CAstHierachyElement& element);

    // The first child of parent, in document order, with that hash text; null when the
    // parent has no entry or no child has the text.
    CAstElement* FindAstElementInHashMap(const CAstHierachyElement* pParent,
                                         const String::CSmartString<wchar_t>& hash) const;
    bool HasAstElementInHashMap(const CAstHierachyElement* pParent,
                                const String::CSmartString<wchar_t>& hash) const;
    // As the lookup above; throws "Can't find hash element [%ts] for passed HierarchyElement"
    // when nothing is found.
    CAstElement& GetAstElementFromHashMap(const CAstHierachyElement* pParent,
                                          const String::CSmartString<wchar_t>& hash) const;

    const CAstHierachyElement* GetRoot() const { return m_pRoot; }

private:
    TIndex* m_pIndex;
    const CAstHierachyElement* m_pRoot = nullptr;
    const IHashCalculator* m_pHashCalculator = nullptr;
};

} // namespace ProgramParser2
