#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>

namespace ProgramParser2 {

class CAstElementsHashMap;

// One document's syntax tree: the root together with the namespace bookkeeping of the file
// and the hash map kept beside it. Created, reset and destroyed as one.
class CAst
{
public:
    CAst();
    CAst(const CAst&) = delete;
    CAst& operator=(const CAst&) = delete;
    ~CAst();

    CAstRoot& GetRoot() { return m_root; }
    const CAstRoot& GetRoot() const { return m_root; }
    CAstNamespaceManager& GetNamespaceManager() { return m_namespaceManager; }
    const CAstNamespaceManager& GetNamespaceManager() const { return m_namespaceManager; }
    CAstElementsHashMap& GetHashMap() { return *m_pHashMap; }

    // Drops every node, returns the root's properties to their defaults and empties the
    // namespace bookkeeping and the hash map.
    void Reset();

private:
    CAstRoot m_root;
    CAstNamespaceManager m_namespaceManager;
    CAstElementsHashMap* m_pHashMap;
};

} // namespace ProgramParser2
