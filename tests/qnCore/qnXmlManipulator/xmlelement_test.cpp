/*
 * Exercises the element wrapper over libxml2 nodes: reading and changing attributes, searching
 * children, building paths and editing the tree, followed by the text helpers for XPath and XML.
 * The fixture parses the same small document before each test, so edits in one test do not reach
 * another. Every element is reached from the root, which belongs to the fixture's document. Where
 * libxml2 has a function of its own for the same question, the wrapper's answer is compared with
 * it.
 */
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <qnCore/qnXmlManipulator/xmlattribute.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>
#include <qnCore/qnXmlManipulator/xmltextfunctions.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <libxml/xpath.h>

#include <string>

using Quenta::CXmlElement;
using Quenta::CXmlManipulator;
typedef String::CSmartString<wchar_t> WString;
typedef boost::shared_ptr<CXmlElement> ElementPtr;

namespace {

class CXmlElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The document holds the awkward cases on purpose: two names that differ only in case,
        // text between elements, an empty attribute and a non-ASCII name. A failed load is fatal
        // here, so the test body does not run without a root.
        ASSERT_TRUE(xml.LoadFromString(
            WString(L"<project xmlns:orm=\"http://example.org/orm\">"
                    L"<Entity name=\"User\" kind=\"a\"><field name=\"id\"/>text<field name=\"mail\"/></Entity>"
                    L"<entity name=\"Order\" kind=\"b\" empty=\"\"/>"
                    L"<\u00c9l/>"
                    L"</project>"),
            L"test"));
        root = xml.GetRootElement();
    }

    static std::wstring S(const WString& text) { return text.c_str(); }

    CXmlManipulator xml;
    // Declared after the document, so the element is released before the document is.
    ElementPtr root;
};

} // namespace

TEST_F(CXmlElementTest, AttributesReadWithNullForMissing)
{
    ElementPtr order = root->GetFirstChildElement(L"entity");
    // A missing attribute reads as null, while one that is present without content reads as empty
    // but not null.
    EXPECT_TRUE(order->GetAttribute(L"missing").IsNull());
    EXPECT_TRUE(order->GetAttribute(L"empty").IsEmpty());
    EXPECT_FALSE(order->GetAttribute(L"empty").IsNull());
    EXPECT_TRUE(order->HasAttributes());
    EXPECT_EQ(3, order->GetAttributes()->GetCount());

    // The third argument is the default. A value equal to it is not written, so kind keeps its b.
    order->SetAttribute(L"kind", L"default", L"default");
    EXPECT_EQ(L"b", S(order->GetAttribute(L"kind")));
    // The text "(NULL)" counts as no value and leaves the attribute as it was.
    order->SetAttribute(L"kind", L"(NULL)");
    EXPECT_EQ(L"b", S(order->GetAttribute(L"kind")));
    order->SetAttribute(L"kind", L"c", L"default")->SetAttribute(L"new", L"v");
    EXPECT_EQ(L"c", S(order->GetAttribute(L"kind")));
    EXPECT_EQ(L"v", S(order->GetAttribute(L"new")));

    EXPECT_FALSE(order->RenameAttribute(L"absent", L"x"));
    EXPECT_FALSE(order->HasAttribute(L"x"));
    EXPECT_TRUE(order->RenameAttribute(L"new", L"renamed"));
    EXPECT_EQ(L"v", S(order->GetAttribute(L"renamed")));
    EXPECT_FALSE(order->HasAttribute(L"new"));
    EXPECT_TRUE(order->RemoveAttribute(L"renamed"));
    // Removing an attribute that is already gone still reports success, unlike renaming an absent
    // one.
    EXPECT_TRUE(order->RemoveAttribute(L"renamed"));
}

// The reads answer what the library's own lookup answers: DTD defaults, values of more than one
// node, namespaced and non-ASCII names included.
TEST_F(CXmlElementTest, AttributeReadsAgreeWithLibraryLookup)
{
    CXmlManipulator declared;
    ASSERT_TRUE(declared.LoadFromString(
        WString(L"<!DOCTYPE root ["
                L"<!ATTLIST item fixed CDATA #FIXED \"f\" dflt CDATA \"d\" bare CDATA #IMPLIED>]>"
                L"<root xmlns:p=\"urn:p\"><item a=\"1\" dflt=\"own\" ref=\"x\" \u00e9=\"acc\""
                L" empty=\"\" p:q=\"ns\" uml=\"\u00fc\"/><plain b=\"2\"/></root>"),
        L"test"));
    const ElementPtr top = declared.GetRootElement();
    // The last element comes from the fixture's document, which has no DTD, so reads without
    // declarations are covered too.
    const ElementPtr elements[] = {top->GetFirstChildElement(L"item"),
                                   top->GetFirstChildElement(L"plain"), top,
                                   root->GetFirstChildElement(L"entity")};
    // q and p:q ask for the same namespaced attribute, by its local name and by its name as
    // written.
    const wchar_t* const names[] = {L"a",     L"dflt", L"fixed", L"bare", L"ref", L"\u00e9",
                                    L"empty", L"q",    L"p:q",   L"uml",  L"b",   L"missing"};
    // A value split over two text nodes, as a tree built by hand may hold it.
    xmlAttr* ref = xmlHasProp(elements[0]->GetXmlNode(), BAD_CAST "ref");
    ASSERT_NE(nullptr, ref);
    xmlNode* tail = xmlNewDocText(ref->doc, BAD_CAST "y");
    // A node linked by hand needs its parent, both neighbour links and the attribute's last
    // pointer set. If one were left out, reading or freeing the attribute could miss the node.
    tail->parent = reinterpret_cast<xmlNode*>(ref);
    tail->prev = ref->children;
    ref->children->next = tail;
    ref->last = tail;
    for (const ElementPtr& element : elements) {
        ASSERT_TRUE(element);
        for (const wchar_t* name : names) {
            const std::string utf8 = String::ConvertToStdString(name);
            // xmlGetProp returns a copy that the caller must free. The checks up to xmlFree do not
            // leave the function on failure, so the copy is released either way.
            xmlChar* expected = xmlGetProp(element->GetXmlNode(), BAD_CAST utf8.c_str());
            const WString actual = element->GetAttribute(name);
            SCOPED_TRACE(S(element->GetName()) + L" " + name);
            EXPECT_EQ(expected == nullptr, actual.IsNull());
            if (expected != nullptr) {
                EXPECT_EQ(S(String::ConvertToWide(reinterpret_cast<const char*>(expected))),
                          S(actual));
            }
            xmlFree(expected);
            // xmlHasProp also finds attributes that have only a default in the DTD, so fixed
            // counts as present although the tag does not write it, and bare does not.
            EXPECT_EQ(xmlHasProp(element->GetXmlNode(), BAD_CAST utf8.c_str()) != nullptr,
                      element->HasAttribute(name));
        }
    }
    // Fixed expectations for a few values, so that the loop cannot pass with both sides wrong in
    // the same way.
    EXPECT_EQ(L"xy", S(elements[0]->GetAttribute(L"ref")));
    EXPECT_EQ(L"f", S(elements[0]->GetAttribute(L"fixed")));
    EXPECT_EQ(L"\u00fc", S(elements[0]->GetAttribute(L"uml")));
}

TEST_F(CXmlElementTest, ChildSearchByNameCaseAndAttributes)
{
    // With exact case the first match is the second element; ignoring case, Entity comes first in
    // document order.
    EXPECT_EQ(L"Order", S(root->GetFirstChildElement(L"entity", true)->GetAttribute(L"name")));
    EXPECT_EQ(L"User", S(root->GetFirstChildElement(L"entity", false)->GetAttribute(L"name")));
    // Ignoring case does not extend to the accented letter here; the name must be written exactly.
    EXPECT_FALSE(root->GetFirstChildElement(L"\u00e9l", false));
    EXPECT_TRUE(root->GetFirstChildElement(L"\u00c9l", true));

    EXPECT_EQ(L"Order", S(root->GetFirstChildElementWithAttribute(WString(L"ENTITY"), WString(L"name"),
                                                                  WString(L"Order"), false)
                              ->GetAttribute(L"name")));
    // The flag loosens only the element name. The attribute value is still compared exactly, so
    // order does not match Order.
    EXPECT_FALSE(root->GetFirstChildElementWithAttribute(WString(L"entity"), WString(L"name"),
                                                         WString(L"order"), false));
    EXPECT_TRUE(root->GetFirstChildElementWithAttributes(WString(L"entity"), WString(L"name"), WString(L"User"),
                                                         WString(L"kind"), WString(L"a"), false));
    // Both attributes must match on the same element, and User has kind a.
    EXPECT_FALSE(root->GetFirstChildElementWithAttributes(WString(L"entity"), WString(L"name"), WString(L"User"),
                                                          WString(L"kind"), WString(L"b"), false));

    ElementPtr user = root->GetFirstChildElement();
    EXPECT_EQ(L"entity", S(user->GetNextSiblingElement()->GetName()));
    // Siblings only: the field elements are children of user and are not found from here.
    EXPECT_FALSE(user->GetNextSiblingElement(L"field"));
    EXPECT_EQ(2, user->GetChildElements(L"field")->GetCount());
    // An element without children gives an empty list, whereas a wrapper without a node gives
    // null.
    EXPECT_EQ(0, root->GetFirstChildElement(L"entity")->GetChildElements()->GetCount());
    EXPECT_TRUE(root->HasNestedChildElements());
    // Having children is not enough; one of them must have child elements itself.
    EXPECT_FALSE(user->HasNestedChildElements());
    EXPECT_TRUE(root->HasChildElement(L"Entity"));
}

TEST_F(CXmlElementTest, WrapperWithoutNodeAnswersNullSafe)
{
    CXmlElement none(&xml, nullptr);
    EXPECT_FALSE(none.Remove());
    EXPECT_FALSE(none.GetChildElements());
    EXPECT_FALSE(none.GetAttributes());
    EXPECT_TRUE(none.GetAttribute(L"a").IsNull());
    EXPECT_TRUE(none.GetName().IsNull());
    EXPECT_EQ(0x7ffffffe, none.GetLine());
    EXPECT_EQ(nullptr, none.SetAttribute(L"a", L"b"));
    EXPECT_FALSE(none.SelectNodes(L"//x"));
    EXPECT_TRUE(none.GetValueByXPath(L"//x").IsEmpty());
    // Reads and attribute changes on a missing node are harmless, but setting text throws.
    EXPECT_THROW(none.SetText(WString(L"x"), true), Quenta::exception);
}

TEST_F(CXmlElementTest, ElementPaths)
{
    ElementPtr user = root->GetFirstChildElement(L"Entity");
    ElementPtr field = user->GetFirstChildElement(L"field");
    EXPECT_EQ(L"/project", S(root->GetElementPath()));
    // A step gets a name condition only if the element has that attribute, so project stands
    // alone.
    EXPECT_EQ(L"/project/Entity[name='User']/field[name='id']", S(field->GetElementPath()));
    EXPECT_EQ(L"project/Entity/field", S(field->GetElementNamePath()));
    EXPECT_EQ(L"project/Entity/field", S(Quenta::GetElementPath(field)));
    // Above the root there is still the document node. It has no name and no parent, and it cannot
    // be removed.
    ElementPtr document = root->GetParentElement();
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->GetName().IsNull());
    EXPECT_FALSE(document->GetParentElement());
    EXPECT_FALSE(document->Remove());
}

TEST_F(CXmlElementTest, ElementPathsQuoteNamesWithApostrophes)
{
    ElementPtr quoted = root->AddChildElement(L"Entity", WString());
    quoted->SetAttribute(L"name", L"O'Brien");
    ElementPtr both = quoted->AddChildElement(L"field", WString());
    both->SetAttribute(L"name", L"say \"it's\"");
    const WString path = both->GetElementPath();
    // A name with an apostrophe is put in double quotes. One with both kinds of quote is cut at
    // the apostrophe and joined by concat: say "it, then the apostrophe, then s".
    EXPECT_EQ(L"/project/Entity[name=\"O'Brien\"]/field[name=concat('say \"it', \"'\", 's\"')]",
              S(path));
    // Each step stays a well-formed XPath expression.
    const std::string bytes = String::ConvertToStdString(path);
    xmlXPathCompExprPtr compiled = xmlXPathCompile(BAD_CAST bytes.c_str());
    EXPECT_NE(nullptr, compiled) << bytes;
    if (compiled != nullptr)
        xmlXPathFreeCompExpr(compiled);
}

TEST_F(CXmlElementTest, AddChildElementWithPrefixesAndText)
{
    ElementPtr plain = root->AddChildElement(L"note", WString(L"a < b & c"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(L"a < b & c", S(plain->GetText()));
    // A prefix that is not declared in scope gives no element.
    EXPECT_FALSE(root->AddChildElement(L"undeclared:field", WString()));
    ElementPtr prefixed = root->AddChildElement(L"orm:field", WString());
    ASSERT_TRUE(prefixed);
    EXPECT_EQ(L"orm:field", S(prefixed->GetQualifiedName()));
    EXPECT_EQ(L"http://example.org/orm", S(prefixed->FindNamespace(nullptr)->GetHref()));
    EXPECT_EQ(L"field", S(prefixed->GetName()));
}

TEST_F(CXmlElementTest, RemoveMoveAndRename)
{
    ElementPtr user = root->GetFirstChildElement(L"Entity");
    ElementPtr order = root->GetFirstChildElement(L"entity");
    // With true as the second argument the source is removed once its children have moved, so
    // Entity is gone afterwards.
    user->MoveChildElementsTo(order, true);
    EXPECT_EQ(2, order->GetChildElements()->GetCount());
    EXPECT_FALSE(root->GetFirstChildElement(L"Entity"));
    EXPECT_TRUE(order->SetName(L"table"));
    EXPECT_EQ(L"table", S(order->GetName()));

    CXmlManipulator other;
    other.CreateNewDocument(L"other");
    // An element cannot be moved under a parent in another document.
    EXPECT_THROW(order->MoveToAnotherParent(other.GetRootElement()), Quenta::exception);

    EXPECT_TRUE(order->RemoveChildElements());
    EXPECT_FALSE(order->HasChildElements());
    EXPECT_TRUE(root->RemoveAllChildren());
    EXPECT_TRUE(root->GetText().IsEmpty());
}

TEST_F(CXmlElementTest, DumpAndLines)
{
    ElementPtr order = root->GetFirstChildElement(L"entity");
    EXPECT_EQ("<entity name=\"Order\" kind=\"b\" empty=\"\"/>", std::string(order->Dump(true).c_str()));
    EXPECT_EQ(1, order->GetLine());
}

TEST(XmlTextFunctions, XPathLiteralsQuoteAnyText)
{
    EXPECT_EQ(std::wstring(L"'a.cpp'"), Quenta::MakeXPathLiteral(WString(L"a.cpp")).c_str());
    EXPECT_EQ(std::wstring(L"\"it's\""), Quenta::MakeXPathLiteral(WString(L"it's")).c_str());
    // XPath 1.0 has no escape character inside literals, so text with both quotes must be
    // assembled from pieces.
    EXPECT_EQ(std::wstring(L"concat('a\"', \"'\", 'b')"),
              Quenta::MakeXPathLiteral(WString(L"a\"'b")).c_str());
    EXPECT_EQ(std::wstring(L"''"), Quenta::MakeXPathLiteral(WString(L"")).c_str());
}

TEST(XmlTextFunctions, EscapeAndXmlStyle)
{
    // An entity already in the text is not recognized: its ampersand is escaped again, so escaping
    // twice changes the result.
    EXPECT_EQ(std::wstring(L"&amp;lt; &lt;a&gt; &apos;&quot;"),
              Quenta::EscapeXmlText(WString(L"&lt; <a> '\"")).c_str());
    // Each capital after the first gets a hyphen before it, and all are made lower case.
    EXPECT_EQ(std::wstring(L"my-entity-name"), Quenta::ConvertCamelCaseToXmlStyle(L"MyEntityName").c_str());
}
