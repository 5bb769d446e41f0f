#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

#include <memory>
#include <unordered_set>
#include <vector>

namespace ProgramParser2 {

// An in-place pass over a tree: walks the children depth first and lets the pass's rule
// rewrite, delete, insert, move or replace children, carrying on over the changed list.
// Nodes a rule removes stay alive until the run ends, so no node created during the run can
// take a removed node's identity.
class CAstUpdaterBase
{
public:
    enum TenmUpdaterResult
    {
        // Descend, leave, continue with the successor.
        UpdaterContinue = 1,
        // Re-read the list from the element before this one.
        UpdaterReread = 2,
        // Descend and leave, then re-read.
        UpdaterDescendAndReread = 3
    };
    typedef CAstHierachyElement::TPosition TPosition;

    CAstUpdaterBase() = default;
    CAstUpdaterBase(const CAstUpdaterBase&) = delete;
    CAstUpdaterBase& operator=(const CAstUpdaterBase&) = delete;
    virtual ~CAstUpdaterBase();

    // Walks the children of parent; failures are exceptions.
    bool ProceedHierarchyElementChilds(CAstHierachyElement& parent);

protected:
    virtual int ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                               TPosition position) = 0;
    virtual int OnLeaveHierarchyElement(CAstHierachyElement& parent, CAstElement& element,
                                        TPosition position);

    // Unlinks the child at position; it is deleted when the run ends. Answers the successor.
    TPosition RemoveChild(CAstHierachyElement& parent, TPosition position);
    // Unlinks the child at position and hands it over (to move it elsewhere).
    CAstElement* DetachChild(CAstHierachyElement& parent, TPosition position);

private:
    std::unordered_set<const CAstElement*> m_handled;
    std::vector<std::unique_ptr<CAstElement>> m_removed;
};

} // namespace ProgramParser2
