#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/listchildholder.h>

#include <utility>

namespace ProgramParser2 {

// A node with an ordered, owning list of children ("Elements") between two group texts.
// Inserting an element always stores a clone of it.
class CAstHierachyElement : public CAstElement
{
public:
    typedef Quenta::Containers2::ListChildHolder<CAstElement, Quenta::Containers::DuplicateAllocator>
        TChildHolder;
    typedef Quenta::Containers::ListHolder<CAstElement, Quenta::Containers::DuplicateAllocator>
        TChildList;
    typedef TChildList::iterator TPosition;

    explicit CAstHierachyElement(const String::CSmartString<wchar_t>& name);
    CAstHierachyElement(const CAstHierachyElement& other) = default;
    // Copies the values and appends clones of the other's children after the existing ones.
    CAstHierachyElement& operator=(const CAstHierachyElement& other);
    ~CAstHierachyElement() override = default;

    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;
    void RegisterChildHolders(Quenta::Containers2::ChildHolderBuilder& builder) override;

    // Marks the whole subtree.
    void SetModified(bool bModified) override;
    // Hands an event of kind 1 carrying the element to this node's handlers.
    virtual void RaiseElementEvent(CAstElement& element);

    TChildList& GetChilds() { return m_children.GetList(); }
    const TChildList& GetChilds() const { return m_children.GetList(); }
    TChildHolder& GetChildHolder() { return m_children; }
    long GetChildCount() const { return m_children.GetCount(); }
    TPosition ChildsBegin() { return GetChilds().begin(); }
    TPosition ChildsEnd() { return GetChilds().end(); }

    // Appends a clone and answers it.
    CAstElement& AppendChild(const CAstElement& element);
    // Constructs a node of class T as the last child; the list owns it (no clone).
    template <class T, class... Args>
    T& AddNewChild(Args&&... args)
    {
        return GetChilds().template AddNew<T>(std::forward<Args>(args)...);
    }
    // The position of this very child (not of an equal one); throws when it is not a child.
    TPosition GetIteratorForChild(const CAstElement& child);
    CAstElement& InsertChild(TPosition position, const CAstElement& element);
    // As InsertChild, then the clone is marked modified and announced.
    CAstElement& InsertModifiedChild(TPosition position, const CAstElement& element);
    bool ReplaceChild(TPosition position, const CAstElement& element);
    bool EraseChild(TPosition position);
    void EraseAllChilds() { GetChilds().Clear(); }

    // The node a path of kinds leads to from here (CAstPathAcessor); the first throws when
    // there is none.
    CAstElement& GetAstElementByPath(const String::CSmartString<wchar_t>& path);
    bool HasAstElementByPath(const String::CSmartString<wchar_t>& path);

    String::CSmartString<wchar_t> GetGroupBegin() const { return m_groupBegin.Get(); }
    void SetGroupBegin(const String::CSmartString<wchar_t>& text) { m_groupBegin.Set(text); }
    String::CSmartString<wchar_t> GetGroupEnd() const { return m_groupEnd.Get(); }
    void SetGroupEnd(const String::CSmartString<wchar_t>& text) { m_groupEnd.Set(text); }

    String::CSmartString<wchar_t> GetCodeBeforeChilds() const override;
    String::CSmartString<wchar_t> GetCodeAfterChilds() const override;
    bool HasChilds() const override;

private:
    TChildHolder m_children;
    Quenta::Containers2::XStringProperty m_groupBegin;
    Quenta::Containers2::XStringProperty m_groupEnd;
};

// Whether the node has a child list.
bool IsHierarchyElement(const CAstElement& element);

// The node an element event carries; throws when it carries none.
Quenta::Containers2::CHierarchyContainer& GetElementEventObject(
    const Quenta::Containers2::stContainerEvent& event);

} // namespace ProgramParser2
