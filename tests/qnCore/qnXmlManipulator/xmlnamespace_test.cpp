/*
 * Checks how namespaces are looked up, listed and declared anew when they are attached to nodes,
 * mostly by comparing the saved text. Documents come from literals; a namespace wrapper is taken
 * from an element or built on its own, then handed to another element or document. Some tests let
 * the wrapper or its source document go out of scope before saving, so the output shows what the
 * target owns by itself.
 */
#include <qnCore/qnXmlManipulator/xmlnamespace.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlnamespacelist2.h>
#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <string>

using Quenta::CXmlManipulator;
using Quenta::CXmlNamespace;
typedef String::CSmartString<wchar_t> WString;

TEST(CXmlNamespace, DefaultAndPrefixedNamespaces)
{
    CXmlManipulator xml;
    ASSERT_TRUE(xml.LoadFromString(WString(L"<a xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:b/></a>"), L"ns"));
    boost::shared_ptr<Quenta::CXmlElement> root = xml.GetRootElement();
    // A null prefix asks for the default namespace, and the prefix of the wrapper it gives back is
    // null too, not merely empty.
    boost::shared_ptr<CXmlNamespace> own = root->FindNamespace(nullptr);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->GetPrefix().IsNull());
    EXPECT_EQ(std::wstring(L"urn:d"), own->GetHref().c_str());
    EXPECT_EQ(std::wstring(L"urn:p"), root->FindNamespace(L"p")->GetHref().c_str());
    EXPECT_FALSE(root->FindNamespace(L"q"));

    // The child p:b declares nothing itself, so both entries come from the declarations on its
    // parent: the list covers what is in scope at a node, not only what is written on it.
    boost::shared_ptr<Quenta::CXmlNamespaceList2> list = root->GetFirstChildElement()->GetNamespaces();
    EXPECT_EQ(2, list->GetCount());
    // Valid indexes run from 0 to GetCount() - 1. With two entries, index 2 throws, and so does -1
    // below.
    EXPECT_THROW(list->GetNamespaceObject(list->GetCount()), Quenta::exception);
    try {
        list->GetNamespaceObject(-1);
        FAIL();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(std::wstring(L"Invalid namespace index"), e.GetErrorMessage().c_str());
    }
}

TEST(CXmlNamespace, NodeWithoutNamespacesGivesEmptyList)
{
    CXmlManipulator xml;
    ASSERT_TRUE(xml.LoadFromString(WString(L"<a/>"), L"ns"));
    boost::shared_ptr<Quenta::CXmlNamespaceList2> list = xml.GetRootElement()->GetNamespaces();
    EXPECT_EQ(0, list->GetCount());
    EXPECT_EQ(nullptr, list->GetArray());
    // An empty list is accepted as the namespaces of a query. The path /a matches the root alone,
    // so the sum is 1 - 1.
    EXPECT_EQ(0, xml.SelectNodes(L"/a", list)->GetCount() - 1);
}

TEST(CXmlNamespace, FreeStandingNamespaceOutlivesNothing)
{
    CXmlManipulator xml;
    {
        boost::shared_ptr<CXmlNamespace> ns = CXmlNamespace::CreateNamespace(WString(L"y"), WString(L"urn:y"));
        EXPECT_EQ(std::wstring(L"y"), ns->GetPrefix().c_str());
        xml.CreateNewDocument(L"root", ns);
        // Parent and child get the same wrapper, yet the expected text declares y once: the child
        // uses the declaration already made on the root.
        xml.GetRootElement()->AddChildElement(L"child", ns, WString());
    }
    // The document owns the declaration the nodes point at, not the released wrapper.
    const std::string text = xml.SaveToBuffer(true).c_str();
    EXPECT_NE(std::string::npos, text.find("<y:root xmlns:y=\"urn:y\"><y:child/></y:root>"));
}

TEST(CXmlNamespace, NamespaceOfAnotherDocumentIsDeclaredInTheTarget)
{
    CXmlManipulator target;
    ASSERT_TRUE(target.LoadFromString(WString(L"<t><b/></t>"), L"target"));
    {
        CXmlManipulator source;
        ASSERT_TRUE(source.LoadFromString(WString(L"<s xmlns:p=\"urn:p\"/>"), L"source"));
        boost::shared_ptr<CXmlNamespace> ns = source.GetRootElement()->FindNamespace(L"p");
        ASSERT_TRUE(ns);
        // This call puts a declaration on b itself, while the child added next gets its
        // declaration on the parent t. That is why the expected text carries xmlns:p twice, once
        // on t and once on b.
        target.GetRootElement()->GetFirstChildElement()->SetNamespace(ns);
        target.GetRootElement()->AddChildElement(L"c", ns, WString());
    }
    // The source is gone: the target must hold its own declarations, not the source's records.
    const std::string text = target.SaveToBuffer(true).c_str();
    EXPECT_NE(std::string::npos,
              text.find("<t xmlns:p=\"urn:p\"><p:b xmlns:p=\"urn:p\"/><p:c/></t>"))
        << text;
}

TEST(CXmlNamespace, NamespaceOutsideTheNodesAncestorsIsDeclaredOnTheNode)
{
    CXmlManipulator xml;
    ASSERT_TRUE(xml.LoadFromString(WString(L"<a><x xmlns:p=\"urn:p\"/><b/></a>"), L"ns"));
    boost::shared_ptr<Quenta::CXmlElement> x = xml.GetRootElement()->GetFirstChildElement();
    boost::shared_ptr<CXmlNamespace> ns = x->FindNamespace(L"p");
    ASSERT_TRUE(ns);
    // Both elements are in one document, but p is declared on x, a sibling of b. A declaration
    // reaches only its own element and the descendants, so b needs one of its own.
    x->GetNextSiblingElement()->SetNamespace(ns);
    const std::string text = xml.SaveToBuffer(true).c_str();
    EXPECT_NE(std::string::npos, text.find("<a><x xmlns:p=\"urn:p\"/><p:b xmlns:p=\"urn:p\"/></a>"))
        << text;
}
