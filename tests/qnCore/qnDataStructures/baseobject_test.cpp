/*
 * Checks the two text forms of a metadata tree, a compact bracketed one and an XML one, and the
 * visitor that collects variables. The small node types defined here are the concrete classes that
 * the trees are built from: values as leaves, and two containers that differ in how their children
 * appear in XML. Both forms come from ToXml, with a mode argument choosing between them and a flag
 * that hides the values of variables. Enabling and disabling children changes the output without
 * changing the tree.
 */
#include <qnCore/qnDataStructures/metadata/baseobject.h>
#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlgetvariables.h>
#include <qnCore/qnDataStructures/metadata/ivariablableobject.h>
#include <qnCore/qnDataStructures/metadata/nammedboolobject.h>
#include <qnCore/qnDataStructures/metadata/nammednumericobject.h>
#include <qnCore/qnDataStructures/metadata/nammedsizeobject.h>
#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>
#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/listcontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/vectorcontainer.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quenta::Metadata;
using Quenta::Containers::DuplicateAllocator;

namespace MetadataTest {

typedef String::CSmartString<wchar_t> WString;

struct Leaf : public NammedStringObject
{
    Leaf(const wchar_t* name, const wchar_t* value)
        : NammedStringObject(WString(name), WString(value))
    {
    }
    // Each concrete type here overrides Duplicate to copy itself whole when called through a base.
    // A type that inherited it would lose its own part: a Variable would come back as a mere Leaf.
    Leaf* Duplicate() const override { return new Leaf(*this); }
};

// The second base is what sets a variable apart from a Leaf with the same name and value: its
// value can be hidden, and the visitor collects it.
struct Variable : public Leaf, public IVariablableObject
{
    using Leaf::Leaf;
    Variable* Duplicate() const override { return new Variable(*this); }
};

struct Number : public NammedNumericObject
{
    using NammedNumericObject::NammedNumericObject;
    Number* Duplicate() const override { return new Number(*this); }
};

struct Size : public NammedSizeObject
{
    using NammedSizeObject::NammedSizeObject;
    Size* Duplicate() const override { return new Size(*this); }
};

struct Flag : public NammedBoolObject
{
    using NammedBoolObject::NammedBoolObject;
    Flag* Duplicate() const override { return new Flag(*this); }
};

// A container whose named value children are attributes in the XML form.
struct Node : public NammedAtomObject, public Quenta::Containers::CListContainer<BaseObject, DuplicateAllocator>
{
    explicit Node(const wchar_t* name) : NammedAtomObject(WString(name)) {}
    Node* Duplicate() const override { return new Node(*this); }
    // Callers pass temporaries and print the tree in a later statement, so the container has to
    // hold its own copies. Returning the node allows calls to be chained.
    Node& Add(const BaseObject& child)
    {
        GetChildren().Insert(child);
        return *this;
    }
};

// A container whose children are elements in the XML form.
struct ElementNode : public NammedAtomObject,
                     public Quenta::Containers::CVectorContainer<BaseObject, DuplicateAllocator>
{
    explicit ElementNode(const wchar_t* name) : NammedAtomObject(WString(name)) {}
    ElementNode* Duplicate() const override { return new ElementNode(*this); }
    ElementNode& Add(const BaseObject& child)
    {
        GetChildren().Insert(child);
        return *this;
    }
};

// ToXml needs a string to work with, so the result is converted to a std::string before that local
// goes away.
std::string Compact(const BaseObject& node, bool withValues = true)
{
    WString result;
    return String::ConvertToStdString(node.ToXml(result, BaseObject::TO_STRING, 0, withValues));
}

} // namespace MetadataTest

using namespace MetadataTest;

TEST(BaseObject, CompactFormTable)
{
    Node a(L"A");
    a.Add(Leaf(L"B", L"x")).Add(Leaf(L"C", nullptr));
    // A null value prints as a dash. An empty value, in the next case, prints as nothing after the
    // space that follows the name.
    EXPECT_EQ("[A [B x; C -]]", Compact(a));

    Node empty(L"E");
    empty.Add(Leaf(L"Empty", L""));
    EXPECT_EQ("[E [Empty ]]", Compact(empty));

    Node vars(L"Where");
    vars.Add(Variable(L"Param", L"42")).Add(Number(WString(L"Limit"), 10));
    EXPECT_EQ("[Where [Param 42; Limit 10]]", Compact(vars));
    // Without values a variable shows [[?]], while the plain number keeps its 10.
    EXPECT_EQ("[Where [Param [[?]]; Limit 10]]", Compact(vars, false));
}

TEST(BaseObject, CompactFormEscapesStructureInsideValues)
{
    // Without escaping both trees would print "[A [B x; C y]]".
    Node one(L"A");
    one.Add(Leaf(L"B", L"x; C y"));
    Node two(L"A");
    two.Add(Leaf(L"B", L"x")).Add(Leaf(L"C", L"y"));
    EXPECT_NE(Compact(one), Compact(two));
    // The semicolon inside the value gets a backslash, so the tree reads as one child and not as
    // two.
    EXPECT_EQ("[A [B x\\; C y]]", Compact(one));

    Node brackets(L"A");
    // Brackets and the backslash itself are escaped too, each with one backslash in front.
    brackets.Add(Leaf(L"B", L"a[b]\\"));
    EXPECT_EQ("[A [B a\\[b\\]\\\\]]", Compact(brackets));
}

TEST(BaseObject, CompactFormTellsNullFromADash)
{
    Node null(L"A");
    null.Add(Leaf(L"B", nullptr));
    Node dash(L"A");
    dash.Add(Leaf(L"B", L"-"));
    EXPECT_NE(Compact(null), Compact(dash));
    EXPECT_EQ("[A [B -]]", Compact(null));
    EXPECT_EQ("[A [B \\-]]", Compact(dash));
    // Only the whole value "-" reads as null; other dashes stay as they are.
    Node other(L"A");
    other.Add(Leaf(L"B", L"-1")).Add(Leaf(L"C", L"--"));
    EXPECT_EQ("[A [B -1; C --]]", Compact(other));
}

TEST(BaseObject, DisabledChildIsLeftOutWithItsSeparator)
{
    Node a(L"A");
    a.Add(Leaf(L"B", L"x")).Add(Leaf(L"C", L"y"));
    static_cast<BaseObject&>(a.GetChildren().GetByPosition(1)).SetEnabled(false);
    // The separator before a child is made before the child is entered; none follows it.
    EXPECT_EQ("[A [B x; ]]", Compact(a));
    static_cast<BaseObject&>(a.GetChildren().GetByPosition(0)).SetEnabled(false);
    static_cast<BaseObject&>(a.GetChildren().GetByPosition(1)).SetEnabled(true);
    // B is disabled and C is the first child written, so there is no separator ahead of it.
    EXPECT_EQ("[A [C y]]", Compact(a));
}

TEST(BaseObject, ValuesAndOtherModes)
{
    // A number or size made without a value answers a null string, which converts to "(NULL)"; it
    // is not shown as 0.
    EXPECT_EQ("(NULL)", String::ConvertToStdString(Number(WString(L"N")).GetValueAsString()));
    EXPECT_EQ("-3", String::ConvertToStdString(Number(WString(L"N"), -3).GetValueAsString()));
    EXPECT_EQ("(NULL)",
              String::ConvertToStdString(Size(WString(L"S")).GetValueAsString()));
    EXPECT_EQ("7", String::ConvertToStdString(Size(WString(L"S"), 7).GetValueAsString()));
    EXPECT_EQ("true",
              String::ConvertToStdString(Flag(WString(L"B"), true).GetValueAsString()));
    Leaf leaf(L"B", L"x");
    WString result;
    // Mode 2 is neither of the two forms used in these tests, and the answer is a null string
    // rather than an exception.
    EXPECT_EQ("(NULL)", String::ConvertToStdString(leaf.ToXml(result, 2, 0, true)));
}

TEST(BaseObject, VariablesAreCollectedInOrder)
{
    Node a(L"A");
    a.Add(Variable(L"P1", L"1")).Add(Leaf(L"B", L"x")).Add(Variable(L"P2", L"2"));
    HierarchyVisitorQqlGetVariables visitor;
    visitor.TraverseTree(&a);
    // The plain leaf between the two variables is passed over, and the variables keep the order of
    // the children.
    ASSERT_EQ(2u, visitor.GetVariables().size());
    EXPECT_STREQ(L"P1", visitor.GetVariables()[0]->GetName());
    EXPECT_STREQ(L"P2", visitor.GetVariables()[1]->GetName());
}

TEST(BaseObject, XmlFormTable)
{
    struct Case
    {
        const char* title;
        // A function instead of a ready text lets each case build and change its own tree. It runs
        // in the loop below, while the captured xml helper is still alive.
        std::function<std::string()> render;
        const char* expected;
    };
    // Element and attribute names are derived from the node names: ColumnName becomes column-name.
    auto xml = [](const BaseObject& node, bool withValues) {
        WString result;
        return String::ConvertToStdString(node.ToXml(result, BaseObject::TO_XML, 1, withValues));
    };
    const std::vector<Case> cases = {
        {"single root with value",
         [&] { return xml(Leaf(L"ColumnName", L"x"), true); },
         "<column-name>x</column-name>"},
        {"values under an attribute container, null value leaves no trace",
         [&] {
             Node a(L"SelectLimit");
             // Brackets and semicolons stay unescaped in XML, where they have no meaning. The null
             // Offset writes no attribute at all, while the element container of the next case
             // writes an empty element for a null value.
             a.Add(Leaf(L"LimitValue", L"a[1];b")).Add(Leaf(L"Offset", nullptr));
             return xml(a, true);
         },
         "<select-limit limit-value=\"a[1];b\"/>"},
        {"values under an element container, null value is an empty element",
         [&] {
             ElementNode a(L"CreateColumn");
             a.Add(Leaf(L"ColumnName", L"id;[x]")).Add(Leaf(L"AllowsNull", nullptr));
             return xml(a, true);
         },
         "<create-column><column-name>id;[x]</column-name><allows-null/></create-column>"},
        {"variables hidden",
         [&] {
             ElementNode a(L"Where");
             // The hidden value uses the same [[?]] mark as the compact form.
             a.Add(Variable(L"Param", L"42"));
             return xml(a, false);
         },
         "<where><param>[[?]]</param></where>"},
        {"disabled child left out",
         [&] {
             ElementNode a(L"Where");
             a.Add(Leaf(L"A", L"1")).Add(Leaf(L"B", L"2"));
             // The disabled child must vanish completely, without an empty element, which would
             // read as a null value.
             static_cast<BaseObject&>(a.GetChildren().GetByPosition(0)).SetEnabled(false);
             return xml(a, true);
         },
         "<where><b>2</b></where>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.render()) << c.title;
}
