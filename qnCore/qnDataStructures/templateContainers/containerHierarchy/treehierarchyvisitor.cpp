#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/treehierarchyvisitor.h>

#include <qnCore/qnCommon/castcache.h>
#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfacecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfaceobject.h>

namespace Quenta {
namespace Containers {

Quenta::exception ITreeObject::MakeCastException(const std::type_info& target)
{
    return Quenta::MakeDataStructureException(
        L"Convert from ITreeObject failed", "Can't reinterpret cast object of type [%s] to type [%s].",
        Quenta::DataStructureTypeName(typeid(const ITreeObject*)).c_str(),
        Quenta::DataStructureTypeName(target).c_str());
}

ITreeObject* ITreeContainer::GetChildObject(unsigned int index) const
{
    QN_THROW(Quenta::MakeDataStructureException(
        L"GetChildObject failed", "Object of type %s has no children.  Required was [%u]",
        Quenta::DataStructureTypeName(typeid(*this)).c_str(), index));
}

bool TreeHierarchyVisitor::Enter(const ITreeObject*) { return true; }
bool TreeHierarchyVisitor::Leave(const ITreeObject*) { return true; }
bool TreeHierarchyVisitor::BeforeChildren(const ITreeObject*) { return true; }
bool TreeHierarchyVisitor::BetweenChildren(const ITreeObject*) { return true; }
bool TreeHierarchyVisitor::AfterChildren(const ITreeObject*) { return true; }

namespace {

// Restores depth and parent however the child's traversal ends.
class ParentScope
{
public:
    ParentScope(int& depth, const ITreeObject*& parent, const ITreeObject* node)
        : m_depth(depth), m_parent(parent), m_saved(parent)
    {
        ++m_depth;
        m_parent = node;
    }
    ~ParentScope()
    {
        --m_depth;
        m_parent = m_saved;
    }

private:
    int& m_depth;
    const ITreeObject*& m_parent;
    const ITreeObject* m_saved;
};

} // namespace

bool TreeHierarchyVisitor::TraverseTree(const ITreeObject* pNode)
{
    if (!pNode->IsValid()) {
        QN_THROW(Quenta::MakeDataStructureException(
            L"TraverseTree - invalid object", "Can't proceed object of type %s - invalid state",
            Quenta::DataStructureTypeName(typeid(*pNode)).c_str()));
    }
    if (!Enter(pNode))
        return false;
    const ITreeContainer* pContainer = CachedCast<const ITreeContainer>(pNode);
    const unsigned int count = pContainer != nullptr ? pContainer->GetChildCount() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (i == 0 && !BeforeChildren(pNode))
            break;
        bool bChildOk = true;
        const ITreeObject* pChild =
            pContainer->HasChildObject(i) ? pContainer->GetChildObject(i) : nullptr;
        if (pChild != nullptr) {
            ParentScope scope(m_nDepth, m_pParent, pNode);
            bChildOk = TraverseTree(pChild);
        } else if (!pContainer->IsChildOptional(i)) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"TraverseTree - NULL object returned",
                "Parent object of type %s returns invalid NULL object (childno:%u)",
                Quenta::DataStructureTypeName(typeid(*pNode)).c_str(), i));
        }
        const bool bLast = i + 1 == count;
        if (!bLast) {
            bool bNextOk = true;
            if (pContainer->IsChildOptional(i + 1))
                bNextOk = pContainer->HasChildObject(i + 1);
            if (bChildOk && bNextOk && !BetweenChildren(pNode))
                return false;
        } else if (!AfterChildren(pNode)) {
            return false;
        }
    }
    return Leave(pNode);
}

} // namespace Containers
} // namespace Quenta
