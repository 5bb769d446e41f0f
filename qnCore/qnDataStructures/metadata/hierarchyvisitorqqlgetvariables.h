#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/treehierarchyvisitor.h>

#include <vector>

namespace Quenta {
namespace Metadata {

class BaseObject;

// Collects the variable nodes of a tree in visiting order.
class HierarchyVisitorQqlGetVariables : public Quenta::Containers::TreeHierarchyVisitor
{
public:
    bool Enter(const Quenta::Containers::ITreeObject* pNode) override;
    const std::vector<const BaseObject*>& GetVariables() const { return m_variables; }

private:
    std::vector<const BaseObject*> m_variables;
};

} // namespace Metadata
} // namespace Quenta
