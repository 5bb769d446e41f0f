/*
 * Checks XPath selection on whole documents and on single elements: which nodes each kind of
 * selection returns, how namespaces have to be passed in, and what an empty, missing or broken
 * query gives. The fixture loads a document with a default and a prefixed namespace before each
 * test; tests about plain names build a document of their own without namespaces.
 */
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <qnCore/qnXmlManipulator/xmlattribute.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>
#include <qnCore/qnXmlManipulator/xmlnamespacelist2.h>
#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <string>

using Quenta::CXmlElement;
using Quenta::CXmlManipulator;
typedef String::CSmartString<wchar_t> WString;

namespace {

// The default namespace covers pack, header and column, while x covers row and cell, so one
// document serves both kinds of lookup.
const wchar_t* kDocument =
    L"<pack xmlns=\"http://example.org/pack\" xmlns:x=\"http://example.org/x\">"
    L"<header><column name=\"id\" type=\"int\"/><column name=\"name\"/></header>"
    L"<x:row>text<x:cell>1</x:cell></x:row>"
    L"</pack>";

class XPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xml.LoadFromString(WString(kDocument), L"xpath"));
        namespaces = xml.GetRootElement()->GetNamespaces();
    }

    CXmlManipulator xml;
    boost::shared_ptr<Quenta::CXmlNamespaceList2> namespaces;
};

} // namespace

TEST_F(XPathTest, DefaultNamespaceNeedsARegisteredPrefix)
{
    // In XPath 1.0 a name without a prefix matches only elements in no namespace. The two columns
    // are in the default namespace and are therefore not found.
    EXPECT_EQ(0, xml.SelectElements(L"//column")->GetCount());
    // Only the prefixed namespace of the list is registered.
    EXPECT_EQ(1, xml.SelectElements(L"//x:cell", namespaces)->GetCount());
    EXPECT_EQ(2, namespaces->GetCount());
}

TEST_F(XPathTest, SelectionKinds)
{
    CXmlManipulator plain;
    ASSERT_TRUE(plain.LoadFromString(
        WString(L"<pack><header><column name=\"id\"/><column name=\"name\"/></header><row>t<c/></row></pack>"),
        L"plain"));
    EXPECT_EQ(2, plain.SelectElements(L"/pack/header/column")->GetCount());
    boost::shared_ptr<CXmlManipulator::NodeList> attributes = plain.SelectNodes(L"//column/@name");
    ASSERT_EQ(2, attributes->GetCount());
    EXPECT_TRUE(boost::dynamic_pointer_cast<Quenta::CXmlAttribute>(attributes->GetAt(1)));
    EXPECT_EQ(std::wstring(L"name"), boost::dynamic_pointer_cast<Quenta::CXmlAttribute>(attributes->GetAt(1))
                                         ->GetValue()
                                         .c_str());
    // The same path gave two attributes above; the element form drops matches that are not
    // elements.
    EXPECT_EQ(0, plain.SelectElements(L"//column/@name")->GetCount());
    // An expression that yields a number is no error here, but it holds no nodes, so the list is
    // empty.
    EXPECT_EQ(0, plain.SelectNodes(L"count(//column)")->GetCount());
    // The first node in row is the text "t". The element form returns nothing even though the
    // element c follows, while the node form returns the text.
    EXPECT_FALSE(plain.SelectSingleElement(L"/pack/row/node()"));
    EXPECT_TRUE(plain.SelectSingleNode(L"/pack/row/node()"));
    EXPECT_TRUE(plain.GetValueByXPath(L"//missing").IsNull());
    EXPECT_EQ(std::wstring(L"id"), plain.GetValueByXPath(L"//column[1]/@name").c_str());

    boost::shared_ptr<CXmlElement> header = plain.SelectSingleElement(L"/pack/header");
    ASSERT_TRUE(header);
    EXPECT_EQ(2, header->SelectElements(L"column")->GetCount());
    EXPECT_EQ(1, header->SelectElements(L"column[@name='name']")->GetCount());
    // A missing value read through an element is empty but not null, unlike the null that the
    // manipulator gives for the same situation above.
    EXPECT_TRUE(header->GetValueByXPath(L"missing").IsEmpty());
    EXPECT_FALSE(header->GetValueByXPath(L"missing").IsNull());
    EXPECT_THROW(attributes->GetAt(2), Quenta::exception);
}

TEST_F(XPathTest, BrokenExpressionsRaiseAtTheSelection)
{
    // In order: a syntax error, a prefix that was not registered, and an unknown function.
    const wchar_t* broken[] = {L"//column[", L"//undeclared:cell", L"nosuchfunction(1)"};
    for (const wchar_t* expression : broken) {
        try {
            xml.SelectNodes(expression);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            // The trace has to name the failing expression, so that the error can be followed back
            // to its query.
            EXPECT_NE(std::wstring::npos, std::wstring(e.GetErrorTrace().c_str()).find(expression));
        }
        // The error must be used up when it is raised; if it stayed pending, it would be blamed on
        // a later, unrelated operation.
        EXPECT_FALSE(CXmlManipulator::HasPendingXmlError());
    }
    // Nothing is left over to fail the next load.
    CXmlManipulator next;
    EXPECT_TRUE(next.LoadFromString(WString(L"<ok/>"), L"next"));
}

TEST(XPath, EmptyManipulatorSelectsNothing)
{
    CXmlManipulator empty;
    EXPECT_EQ(0, empty.SelectNodes(L"//a")->GetCount());
    // The manipulator turns the lack of a document into an empty list, while the internal function
    // throws when it is given null. The cast gives the last null a definite type.
    EXPECT_THROW(Quenta::XmlManipulatorInternals::EvaluateXPath(
                     nullptr, L"//a", nullptr, boost::shared_ptr<Quenta::CXmlNamespaceList2>(),
                     static_cast<Quenta::XmlManipulatorInternals::NodeList*>(nullptr)),
                 Quenta::exception);
}
