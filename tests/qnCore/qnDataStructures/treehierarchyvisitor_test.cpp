#include <qnCore/qnDataStructures/templateContainers/allocators/deleteronlyallocator.h>
#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfacecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfaceobject.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/listcontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/treehierarchyvisitor.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/mapholder.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/singleholder.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/vectorholder.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quenta::Containers;

namespace TreeTest {

// A node with a name, up to any number of positions, some absent, some optional.
struct Node : public ITreeObject, public ITreeContainer
{
    explicit Node(std::string name, bool container = false) : name(std::move(name)), isContainer(container) {}
    ITreeObject* Duplicate() const override { return new Node(*this); }
    bool IsValid() const override { return valid; }
    unsigned int GetChildCount() const override
    {
        return static_cast<unsigned>(children.size());
    }
    ITreeObject* GetChildObject(unsigned int i) const override { return children[i].get(); }
    bool HasChildObject(unsigned int i) const override { return children[i] != nullptr; }
    bool IsChildOptional(unsigned int i) const override { return i >= required.size() || !required[i]; }

    std::string name;
    bool isContainer;
    bool valid = true;
    std::vector<std::shared_ptr<Node>> children;
    std::vector<bool> required;
};

struct RecordingVisitor : public TreeHierarchyVisitor
{
    std::string Name(const ITreeObject* n) { return static_cast<const Node*>(n)->name; }
    bool Enter(const ITreeObject* n) override
    {
        log.push_back("Enter " + Name(n));
        return Name(n) != refuse;
    }
    bool Leave(const ITreeObject* n) override
    {
        log.push_back("Leave " + Name(n));
        return true;
    }
    bool BeforeChildren(const ITreeObject* n) override
    {
        log.push_back("Before " + Name(n));
        return true;
    }
    bool BetweenChildren(const ITreeObject* n) override
    {
        log.push_back("Between " + Name(n));
        return true;
    }
    bool AfterChildren(const ITreeObject* n) override
    {
        log.push_back("After " + Name(n));
        return true;
    }
    std::vector<std::string> log;
    std::string refuse;
};

std::shared_ptr<Node> Leaf(const char* name) { return std::make_shared<Node>(name); }

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

} // namespace TreeTest

using namespace TreeTest;

TEST(TreeHierarchyVisitor, CallbackOrderTable)
{
    struct Case
    {
        const char* title;
        std::vector<std::shared_ptr<Node>> children;
        std::string refuse;
        std::vector<std::string> expected;
        bool result;
    };
    const std::vector<Case> cases = {
        {"leaf", {}, "", {"Enter P", "Leave P"}, true},
        {"present, absent optional, present",
         {Leaf("A"), nullptr, Leaf("C")},
         "",
         {"Enter P", "Before P", "Enter A", "Leave A", "Between P", "Enter C", "Leave C", "After P",
          "Leave P"},
         true},
        {"refused child suppresses the separator",
         {Leaf("A"), Leaf("B"), Leaf("C")},
         "A",
         {"Enter P", "Before P", "Enter A", "Enter B", "Leave B", "Between P", "Enter C",
          "Leave C", "After P", "Leave P"},
         true},
        {"refused root", {Leaf("A")}, "P", {"Enter P"}, false},
    };
    for (const Case& c : cases) {
        Node root("P", true);
        root.children = c.children;
        RecordingVisitor visitor;
        visitor.refuse = c.refuse;
        EXPECT_EQ(c.result, visitor.TraverseTree(&root)) << c.title;
        EXPECT_EQ(c.expected, visitor.log) << c.title;
        EXPECT_EQ(0, visitor.GetDepth());
    }
}

TEST(TreeHierarchyVisitor, InvalidNodeAndMissingRequiredChildThrow)
{
    Node invalid("X");
    invalid.valid = false;
    RecordingVisitor visitor;
    try {
        visitor.TraverseTree(&invalid);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't proceed object of type TreeTest::Node - invalid state", MessageOf(e));
    }
    EXPECT_TRUE(visitor.log.empty());

    Node root("P", true);
    root.children = {Leaf("A"), nullptr};
    root.required = {true, true};
    try {
        visitor.TraverseTree(&root);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Parent object of type TreeTest::Node returns invalid NULL object (childno:1)",
                  MessageOf(e));
    }
}

TEST(TreeHierarchyVisitor, GetAsFailureNamesBothTypes)
{
    Node node("A");
    ITreeObject& object = node;
    EXPECT_EQ(&node, &object.GetAs<Node>());
    try {
        object.GetAs<RecordingVisitor>();
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't reinterpret cast object of type [Quenta::Containers::ITreeObject const*] "
                  "to type [TreeTest::RecordingVisitor].",
                  MessageOf(e));
    }
}

TEST(Holders, SingleHolderDuplicatesAndReplaces)
{
    SingleHolder<Node, DuplicateAllocator> holder;
    EXPECT_THROW(holder.Get(), Quenta::exception);
    Node a("a");
    holder.Set(a);
    EXPECT_NE(&a, &holder.Get());
    holder.Set(holder.Get()); // setting its own element keeps a valid copy
    EXPECT_EQ("a", holder.Get().name);
    SingleHolder<Node, DuplicateAllocator> copy(holder);
    EXPECT_NE(&copy.Get(), &holder.Get());
    SingleHolder<Node, DuplicateAllocator> empty;
    copy = empty;
    EXPECT_FALSE(copy.IsSet());
}

TEST(Holders, ListAndVectorHolders)
{
    ListHolder<Node, DuplicateAllocator> list;
    Node a("a");
    Node* stored = list.Insert(a);
    EXPECT_NE(&a, stored);
    list.Insert(Node("b"));
    list.Insert(Node("c"));
    ListHolder<Node, DuplicateAllocator> copy(list);
    EXPECT_EQ(3u, copy.GetCount());
    EXPECT_NE(&copy.GetByPosition(0), &list.GetByPosition(0));
    IIterator<Node>* it = copy.CreateIterator();
    std::string seen;
    while (!it->IsEnd())
        seen += it->Next()->name;
    it->Skip(-2);
    seen += it->Next()->name;
    it->Release();
    EXPECT_EQ("abcb", seen);
    try {
        list.GetByPosition(3);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Error getting object [TreeTest::Node] from position 3 because ListHodler "
                  "have only 3 items.",
                  MessageOf(e));
    }
    VectorHolder<Node, DuplicateAllocator> vector;
    vector.Insert(a);
    EXPECT_THROW(vector.GetByPosition(1), Quenta::exception);

    MapHolder<std::string, Node, DeleterOnlyAllocator> map;
    map.Insert("x", new Node("x1"));
    map.Insert("x", new Node("x2"));
    EXPECT_EQ(1u, map.GetCount());
    EXPECT_EQ("x2", map.GetByKey("x").name);
    EXPECT_THROW(map.GetByKey("y"), Quenta::exception);
    static_assert(!DeleterOnlyAllocator::kCopyable, "copying must not compile");
}

TEST(Holders, SinglesContainerParts)
{
    struct Pair : public CSinglesContainer2<NammedObject<Node, stFirst>, NammedObject<Node, stSecond>,
                                            DuplicateAllocator>
    {
    };
    Pair pair;
    EXPECT_EQ(2u, pair.GetChildCount());
    EXPECT_FALSE(pair.HasChildObject(0));
    pair.Part<1>().Set(Node("second"));
    EXPECT_TRUE(pair.HasChildObject(1));
    EXPECT_FALSE(pair.HasChildObject(2));
    EXPECT_EQ(nullptr, pair.GetChildObject(2));
    EXPECT_THROW(pair.GetChildObject(0), Quenta::exception);
    EXPECT_EQ("second", static_cast<Node*>(pair.GetChildObject(1))->name);
}
