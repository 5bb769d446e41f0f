#pragma once

#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/iparsernotifier.h>

#include <deque>

namespace ProgramParser2 {

class CAst;
class CAstElementsFactory;
class CAstHierachyElement;

// Builds a syntax tree from a scanner's fragment stream under the tree's root, with a stack
// of the open hierarchy elements, and feeds namespace statements to the tree's namespace
// manager.
class CNotifierParserToAst : public IParserNotifier
{
public:
    CNotifierParserToAst(CAstElementsFactory& factory, CAst& ast);
    // Never throws: a notifier whose scan was abandoned is disposed of silently.
    ~CNotifierParserToAst() override;

    // Any failure returns the stack to the root and is raised again to the scanner; the nodes
    // built so far stay.
    void Notify(const stParserFragmentInfo& fragment) override;
    // End of a scan that ran to its end: raises when elements are still open.
    void Finish();

    CAstHierachyElement* GetCurrentParent() const { return m_pCurrentParent; }
    std::size_t GetOpenCount() const { return m_stack.size(); }

private:
    void ProceedFragment(const stParserFragmentInfo& fragment);

    CAstElementsFactory& m_factory;
    CAst& m_ast;
    CAstHierachyElement* m_pCurrentParent;
    std::deque<CAstHierachyElement*> m_stack;
    bool m_bKeepLayoutFragments = true;
    bool m_bMarkCreatedElements = false;
};

} // namespace ProgramParser2
