// Small object trees for the tests of the object model.
#pragma once

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildren.h>
#include <Diagram/Base/walkthroughhierarchy.h>

#include <QString>

#include <string>
#include <vector>

namespace DiagramTest {

// A named object that can hold children and logs its virtual operations into a shared journal.
class CNode : public Diagram::CObject, public Diagram::IObjectChildren<Diagram::CObject>
{
public:
    explicit CNode(std::string label, std::vector<std::string>* journal = nullptr)
        : IObjectChildren<Diagram::CObject>(this), m_label(std::move(label)), m_journal(journal)
    {
    }

    const std::string& Label() const { return m_label; }

    void OnCreate() override { Log("create"); }
    void OnAttach() override { Log("attach"); }
    void ConnectNotifiers() override { Log("connect"); }
    void Recalculate() override { Log("recalc"); }

    // Adds a child through the children interface and answers it.
    template <class T>
    T* Add(T* child)
    {
        static_cast<Diagram::IObjectChildrenBase*>(this)->AddChild(child);
        return child;
    }

private:
    void Log(const char* what)
    {
        if (m_journal)
            m_journal->push_back(m_label + ":" + what);
    }

    std::string m_label;
    std::vector<std::string>* m_journal;
};

// A leaf of another class: refused by containers of CNode-only types.
class CLeaf : public Diagram::CObject
{
};

// A diagram with one container for any object, so that tests can attach subtrees.
class CTestDiagram : public Diagram::CDiagram, public Diagram::IObjectChildren<Diagram::CObject>
{
public:
    CTestDiagram() : IObjectChildren<Diagram::CObject>(this) {}

    template <class T>
    T* Add(T* child)
    {
        static_cast<Diagram::IObjectChildrenBase*>(this)->AddChild(child);
        return child;
    }
};

// Removes and deletes everything below o, leaving o itself alone (it may live on the stack).
inline void DestroyChildren(Diagram::CObject* o)
{
    using Walk = WalkThroughHierarchyBase<Diagram::CObject>;
    ObjectFunction<Diagram::CObject, Walk::Hierarchy_DynamicCast>::CStatic<Diagram::CObject, void>
        destroy([o](Diagram::CObject* x) {
            if (x != o)
                x->Destroy();
        });
    Walk::Walk(o, Walk::Walker(Walk::FunctionBinding::Passing(&destroy), 2));
}

inline std::string LabelOf(Diagram::CObject* o)
{
    auto* node = dynamic_cast<CNode*>(o);
    return node ? node->Label() : std::string("?");
}

} // namespace DiagramTest
