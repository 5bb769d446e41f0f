#pragma once

namespace Quenta {
namespace Containers {

class ITreeObject;

// Depth-first traversal of a tree with enter, between and leave events.
class TreeHierarchyVisitor
{
public:
    virtual ~TreeHierarchyVisitor() = default;
    virtual bool Enter(const ITreeObject* pNode);
    virtual bool Leave(const ITreeObject* pNode);
    virtual bool BeforeChildren(const ITreeObject* pNode);
    virtual bool BetweenChildren(const ITreeObject* pNode);
    virtual bool AfterChildren(const ITreeObject* pNode);

    bool TraverseTree(const ITreeObject* pNode);

    int GetDepth() const { return m_nDepth; }
    // The container whose child is being traversed (null at the top).
    const ITreeObject* GetParent() const { return m_pParent; }

private:
    int m_nDepth = 0;
    const ITreeObject* m_pParent = nullptr;
};

} // namespace Containers
} // namespace Quenta
