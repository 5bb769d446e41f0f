/*
 * Builds small trees of AstNode and checks how containers list their properties and child holders,
 * convert values to text, pass on events and are walked by a visitor. A node registers its members
 * through builder callbacks when its lists are first asked for, and its extension joins in through
 * the notification callback. Recorder turns a walk into a list of strings that can be compared
 * with the expected order. FailingNode breaks off a registration halfway to show that the next
 * request starts over.
 */
#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/listchildholder.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/objectchildholder.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/stvisitorhierarchycontainers.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Quenta::Containers2;

namespace HierarchyTest {

// Adds one property to the node that hosts it and keeps the kinds of the events passed on to it.
struct Extension : public CHierarchyContainerExtension
{
    void RegisterProperties(PropertyBuilder& builder) override { builder.Add(flag, L"extFlag"); }
    void OnContainerEvent(stContainerEvent& event) override { events.push_back(event.nKind); }
    BoolProperty flag;
    std::vector<int> events;
};

struct AstNode : public CHierarchyContainer
{
    AstNode* Duplicate() const { return new AstNode(*this); }
    void RegisterProperties(PropertyBuilder& builder) override
    {
        // Counts the calls, so that a test can tell a list that was kept from one that was built
        // again.
        ++registrations;
        CHierarchyContainer::RegisterProperties(builder);
        builder.Add(name, L"Name");
        builder.Add(size, L"size");
    }
    void RegisterChildHolders(ChildHolderBuilder& builder) override
    {
        // The order of these calls is the order of the walk: the nodes in children come before the
        // one in single.
        builder.Add(children, L"children");
        builder.Add(single, L"single");
    }
    void OnContainerEvent(stContainerEvent& event) override { log.push_back("event"); }
    void OnContainerNotify(PropertyBuilder* pProperties, ChildHolderBuilder* pChildren,
                           const void* pMarker, stContainerEvent* pEvent, bool bBefore) override
    {
        // One callback serves three purposes, told apart by which pointers are set: attaching with
        // a marker, registering with a property builder, and passing on an event.
        CHierarchyContainer::OnContainerNotify(pProperties, pChildren, pMarker, pEvent, bBefore);
        if (pMarker != nullptr)
            extension.AttachToContainer(pMarker, this);
        // Taking just the call made before the node's own registration puts extFlag ahead of Name
        // and size, and keeps it from being added twice.
        if (pProperties != nullptr && bBefore)
            extension.RegisterProperties(*pProperties);
        if (pEvent != nullptr) {
            log.push_back("notify");
            extension.OnContainerEvent(*pEvent);
        }
    }

    XStringProperty name;
    LongProperty size;
    ListChildHolder<AstNode, Quenta::Containers::DuplicateAllocator> children;
    ObjectChildHolder<AstNode, Quenta::Containers::DuplicateAllocator> single;
    Extension extension;
    int registrations = 0;
    std::vector<std::string> log;
};

struct Recorder : public stVisitorHierarchyContainers
{
    bool Enter(CHierarchyContainer& c) override
    {
        log.push_back("Enter " + Name(c));
        // Refusing a node skips its properties, its children and its Leave call.
        return Name(c) != refuse;
    }
    bool Leave(CHierarchyContainer& c) override
    {
        log.push_back("Leave " + Name(c));
        return true;
    }
    bool VisitProperty(CHierarchyContainer& c, PropertyHolder& p) override
    {
        log.push_back("Property " + String::ConvertToStdString(p.GetName()));
        return true;
    }
    static std::string Name(CHierarchyContainer& c)
    {
        // GetAs throws for a container of another class, so Recorder fits trees made of AstNode.
        return String::ConvertToStdString(c.GetAs<AstNode>().name.Get());
    }
    std::vector<std::string> log;
    std::string refuse;
};

std::string Text(const String::CSmartString<wchar_t>& s) { return String::ConvertToStdString(s); }

} // namespace HierarchyTest

using namespace HierarchyTest;

TEST(CHierarchyContainer, RegistersOnceWithExtensionPropertiesFirst)
{
    AstNode node;
    PropertyHolder* const* first = node.GetProperties();
    // The second request returns the same array, and the counter shows that registration ran once.
    EXPECT_EQ(first, node.GetProperties());
    EXPECT_EQ(1, node.registrations);
    std::vector<std::string> names;
    for (PropertyHolder* const* p = first; *p != nullptr; ++p)
        names.push_back(Text((*p)->GetName()));
    EXPECT_EQ((std::vector<std::string>{"extFlag", "Name", "size"}), names);

    node.name.Set(String::CSmartString<wchar_t>(L"root"));
    // The property is registered as "Name". Asked for as "name", it is found when the second
    // argument is false and reads "(NULL)" when it is true.
    EXPECT_EQ("root", Text(node.GetPropertyValue(L"name", false)));
    EXPECT_EQ("(NULL)", Text(node.GetPropertyValue(L"name", true)));

    // A copy points at its own members.
    AstNode copy(node);
    // Index 1 is Name, after extFlag at 0. Were the pointers copied with the node, the list of the
    // copy would lead to the members of the original.
    EXPECT_EQ(&copy.name, copy.GetProperties()[1]);
}

// Registration that fails once in the middle of its list.
struct FailingNode : public AstNode
{
    // The exception comes between the two properties, when one is already in the list. With
    // failures at 1 the first call throws and leaves 0; the next one passes and leaves -1.
    void RegisterProperties(PropertyBuilder& builder) override
    {
        builder.Add(name, L"Name");
        if (failures-- > 0)
            throw std::runtime_error("registration failed");
        builder.Add(size, L"size");
    }
    void RegisterChildHolders(ChildHolderBuilder& builder) override
    {
        builder.Add(children, L"children");
        if (failures-- > 0)
            throw std::runtime_error("registration failed");
        builder.Add(single, L"single");
    }
    int failures = 1;
};

TEST(CHierarchyContainer, FailedRegistrationLeavesNoTruncatedList)
{
    FailingNode node;
    EXPECT_THROW(node.GetProperties(), std::runtime_error);
    std::vector<std::string> names;
    // The second request registers from the beginning: all three names are there, and Name isn't
    // doubled by the attempt that failed.
    for (PropertyHolder* const* p = node.GetProperties(); *p != nullptr; ++p)
        names.push_back(Text((*p)->GetName()));
    EXPECT_EQ((std::vector<std::string>{"extFlag", "Name", "size"}), names);

    // The counter is shared with the property registration and has dropped below zero by now, so
    // it must be set again to make the child holders fail.
    node.failures = 1;
    EXPECT_THROW(node.GetChildHolders(), std::runtime_error);
    int holders = 0;
    for (ChildHolder* const* h = node.GetChildHolders(); *h != nullptr; ++h)
        ++holders;
    EXPECT_EQ(2, holders);
}

TEST(CHierarchyContainer, PropertyTextConversions)
{
    struct Case
    {
        const wchar_t* in;
        const char* out;
    };
    LongProperty number;
    // Empty text gives 0, reading stops at the first character that isn't part of the number
    // ("42x" gives 42), and a value too large for the type ends at its maximum, 2147483647.
    for (const Case& c : {Case{L"(NULL)", "(NULL)"}, Case{L"", "0"}, Case{L"42x", "42"},
                          Case{L"-7", "-7"}, Case{L"99999999999", "2147483647"}}) {
        number.SetValue(String::CSmartString<wchar_t>(c.in));
        EXPECT_EQ(c.out, Text(number.GetValue())) << c.out;
    }
    number.SetValue(String::CSmartString<wchar_t>(L"(NULL)"));
    // Null is stored as a number of its own, one below the maximum, so a value cut off at the
    // maximum still reads as a number and not as null.
    EXPECT_EQ(2147483646, number.Get());

    BoolProperty flag;
    // Yes, no and true are accepted in the cases tried here, a number other than 0 counts as true,
    // and unknown text gives false.
    for (const Case& c : {Case{L"Yes", "true"}, Case{L"no", "false"}, Case{L"TRUE", "true"},
                          Case{L"2", "true"}, Case{L"0", "false"}, Case{L"junk", "false"}}) {
        flag.SetValue(String::CSmartString<wchar_t>(c.in));
        EXPECT_EQ(c.out, Text(flag.GetValue())) << c.out;
    }
    XStringProperty text;
    EXPECT_TRUE(text.IsDefault());
    // The text "(NULL)" stands for no value, so setting it leaves the property at its default.
    text.Set(String::CSmartString<wchar_t>(L"(NULL)"));
    EXPECT_TRUE(text.IsDefault());
    text.Set(String::CSmartString<wchar_t>(L"x"));
    EXPECT_FALSE(text.IsDefault());
}

TEST(CHierarchyContainer, EventsReachContainerBeforeNotification)
{
    AstNode node;
    node.AttachExtensions();
    // Attaching a second time changes nothing: the extension still has this node as its container
    // and gets the event below once.
    node.AttachExtensions();
    EXPECT_EQ(&node, node.extension.GetContainer());
    node.RaiseEvent(7);
    EXPECT_EQ((std::vector<std::string>{"event", "notify"}), node.log);
    EXPECT_EQ(std::vector<int>{7}, node.extension.events);
}

TEST(CHierarchyContainer, TraverseHierarchyOrder)
{
    AstNode root;
    root.name.Set(String::CSmartString<wchar_t>(L"root"));
    // One object serves for all three nodes, because Insert and Set store a copy. If they kept the
    // object itself, all three would end up named "c".
    AstNode child;
    child.name.Set(String::CSmartString<wchar_t>(L"a"));
    root.children.GetList().Insert(child);
    child.name.Set(String::CSmartString<wchar_t>(L"b"));
    root.children.GetList().Insert(child);
    child.name.Set(String::CSmartString<wchar_t>(L"c"));
    root.single.GetHolder().Set(child);

    Recorder recorder;
    recorder.refuse = "b";
    EXPECT_TRUE(recorder.TraverseHierarchy(root));
    // The refused b leaves just its Enter line, and the walk goes on with c. TraverseHierarchy
    // still returns true; it gives false further down, where the root itself is refused.
    const std::vector<std::string> expected = {
        "Enter root", "Property extFlag", "Property Name", "Property size",
        "Enter a",    "Property extFlag", "Property Name", "Property size", "Leave a",
        "Enter b",    "Enter c",          "Property extFlag", "Property Name", "Property size",
        "Leave c",    "Leave root"};
    EXPECT_EQ(expected, recorder.log);

    Recorder refusing;
    refusing.refuse = "root";
    EXPECT_FALSE(refusing.TraverseHierarchy(root));
    EXPECT_EQ(std::vector<std::string>{"Enter root"}, refusing.log);

    // The list holds two nodes, at 0 and 1, so index 2 is the first one out of range and throws.
    EXPECT_THROW(root.children.GetObjectW(2), Quenta::exception);
    EXPECT_THROW(root.GetAs<Extension>(), Quenta::exception);
}

TEST(CHierarchyContainer, NodesShareTheTextOfARegisteredNameButNeverAStaleOne)
{
    AstNode first;
    AstNode second;
    PropertyHolder* const* a = first.GetProperties();
    PropertyHolder* const* b = second.GetProperties();
    ASSERT_EQ(Text(a[1]->GetName()), "Name");
    ASSERT_EQ(Text(b[1]->GetName()), "Name");
    // Comparing the pointers shows that both nodes use one stored text for the name, not two equal
    // ones.
    EXPECT_EQ(a[1]->GetName().c_str(), b[1]->GetName().c_str());

    // A name registered from a buffer that later holds another text gets the new text.
    wchar_t buffer[8] = L"alpha";
    BoolProperty before;
    BoolProperty after;
    // The extra slot leaves room for the null pointer that ends a list.
    PropertyHolder* slots[kMaxRegisteredHolders + 1] = {};
    PropertyBuilder builder{ slots, 0 };
    builder.Add(before, buffer);
    // The address stays the same while the text changes. Finding a stored name by its address
    // alone would give "alpha" to the second property too.
    std::wcscpy(buffer, L"beta");
    builder.Add(after, buffer);
    EXPECT_EQ(Text(before.GetName()), "alpha");
    EXPECT_EQ(Text(after.GetName()), "beta");

    // A shared text is copied before it is changed.
    String::CSmartString<wchar_t> renamed = a[1]->GetName();
    // The copy shares its text with the names of both nodes, so appending has to give it a buffer
    // of its own first; otherwise the name in the second node would change as well.
    renamed.Append(L"!");
    EXPECT_EQ(Text(renamed), "Name!");
    EXPECT_EQ(Text(b[1]->GetName()), "Name");
}
