/*
 * Checks the JSON document by parsing, building, printing, saving and loading small trees. A
 * document owns one tree, reached through GetRoot, and values are read or added through the
 * pointers that its calls return. A lookup that finds nothing still returns a value, of the null
 * kind, so calls can be chained without testing for a null pointer. Type numbers are compared
 * directly: 0 is an object, 1 an array, 2 a string, 3 a boolean, 4 a number and 6 null.
 */
#include <qnCore/qnDataStructures/json/jsondocument.h>
#include <qnCore/qnDataStructures/json/jsonvalue.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quenta::CJsonDocument;
using Quenta::CJsonValue;
typedef String::CSmartString<wchar_t> WStr;

namespace {

std::wstring HomePath(const char* name)
{
    const std::string path = TolviTest::TempHome() + "/" + name;
    // Each byte becomes one wide character, which is right for ASCII paths.
    return std::wstring(path.begin(), path.end());
}

} // namespace

TEST(CJsonDocument, NavigatesParsedTree)
{
    CJsonDocument doc;
    ASSERT_TRUE(doc.Parse("{\"a\":\"x\",\"b\":[1,2]}"));
    CJsonValue::Ptr root = doc.GetRoot();
    EXPECT_EQ(root->GetType(), 0);
    EXPECT_EQ(root->GetSize(), 2);
    // Member names match without regard to ASCII case.
    EXPECT_EQ(root->GetString(L"A"), WStr(L"x"));
    CJsonValue::Ptr b = root->GetItem(L"b");
    EXPECT_EQ(b->GetType(), 1);
    EXPECT_EQ(b->GetSize(), 2);
    // A number can be read as text without a conversion by the caller, while its type stays 4.
    EXPECT_EQ(b->GetItem(1)->GetString(), WStr(L"2"));
    EXPECT_EQ(b->GetItem(1)->GetType(), 4);
    EXPECT_EQ(b->GetName(), WStr(L"b"));
    // Array elements have no member name, which reads as "(NULL)".
    EXPECT_EQ(b->GetItem(0)->GetName(), WStr(L"(NULL)"));
    // A negative index gives the first element, one past the end the null kind.
    EXPECT_EQ(b->GetItem(-1)->GetString(), WStr(L"1"));
    EXPECT_EQ(b->GetItem(5)->GetType(), 6);
    EXPECT_EQ(root->GetItem(L"missing")->GetType(), 6);
    EXPECT_EQ(root->GetString(L"missing"), WStr(L"(NULL)"));
    // The same root value on every call.
    EXPECT_EQ(doc.GetRoot().get(), root.get());
}

TEST(CJsonDocument, ReadsEveryKindAsText)
{
    CJsonDocument doc;
    ASSERT_TRUE(doc.Parse(
        L"{\"t\":true,\"f\":false,\"n\":null,\"o\":{},\"a\":[],\"d\":2.5,\"s\":\"\u00e9\"}"));
    CJsonValue::Ptr root = doc.GetRoot();
    struct Case
    {
        const wchar_t* name;
        int type;
        const wchar_t* text;
    };
    // Objects, arrays and null have no text of their own and read as "(NULL)"; the type tells them
    // apart.
    const std::vector<Case> cases = {
        {L"t", 3, L"true"},   {L"f", 3, L"false"},  {L"n", 6, L"(NULL)"}, {L"o", 0, L"(NULL)"},
        {L"a", 1, L"(NULL)"}, {L"d", 4, L"2.5"},    {L"s", 2, L"\u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name));
        EXPECT_EQ(root->GetItem(c.name)->GetType(), c.type);
        EXPECT_EQ(root->GetString(c.name), WStr(c.text));
    }
}

TEST(CJsonDocument, ParseErrorKeepsRestOfInput)
{
    CJsonDocument doc;
    EXPECT_FALSE(doc.Parse("{\"a\":x}"));
    // The error is the input from the point where parsing stopped: in {"a":x} that is the x and
    // the brace after it.
    EXPECT_EQ(doc.GetLastError(), WStr(L"x}"));
    CJsonValue::Ptr root = doc.GetRoot();
    // No part of the tree is kept after a failure, not even the member whose name had been read;
    // the root is of the null kind.
    EXPECT_EQ(root->GetType(), 6);
    EXPECT_EQ(root->GetString(L"a"), WStr(L"(NULL)"));
    EXPECT_EQ(doc.Print(true), String::CSmartString<char>("(NULL)"));
    doc.ClearLastError();
    EXPECT_EQ(doc.GetLastError(), WStr(L""));
}

TEST(CJsonDocument, SecondParseKeepsFirstTree)
{
    CJsonDocument doc;
    ASSERT_TRUE(doc.Parse("[1]", L"first"));
    // The text is valid, but the document already has a tree. The call returns false and leaves
    // both the tree and its source name as they were.
    EXPECT_FALSE(doc.Parse("[2,3]", L"second"));
    EXPECT_EQ(doc.GetRoot()->GetSize(), 1);
    EXPECT_EQ(doc.GetSourceName(), WStr(L"first"));
}

TEST(CJsonDocument, BuildsRequestBodyWithPureStrings)
{
    CJsonDocument doc;
    ASSERT_TRUE(doc.CreateObject());
    CJsonValue::Ptr root = doc.GetRoot();
    root->AddString(L"k", L"v");
    // A pure string is kept as a string, type 2, but printed without quotes, so that a number
    // given as text reaches the output digit for digit.
    CJsonValue::Ptr n = root->AddPureString(L"n", L"12");
    EXPECT_EQ(n->GetType(), 2);
    EXPECT_EQ(n->GetString(), WStr(L"12"));
    EXPECT_EQ(doc.Print(true), String::CSmartString<char>("{\"k\":\"v\",\"n\":12}"));
}

TEST(CJsonDocument, PureStringOnlyTakesJsonLiterals)
{
    struct Case
    {
        const char* text;
        const char* printed;
    };
    // Text that is a complete JSON literal is printed bare; anything else is quoted and escaped.
    // "012" fails for its leading zero, "1." for the missing digit after the point and "True" for
    // its capital. Printed bare, the text with the comma would add a second member to the object.
    const std::vector<Case> cases = {
        {"true", "true"},
        {"null", "null"},
        {"-0.5e+3", "-0.5e+3"},
        {"1,\"state\":\"release\"", "\"1,\\\"state\\\":\\\"release\\\"\""},
        {"012", "\"012\""},
        {"1.", "\"1.\""},
        {"", "\"\""},
        {"True", "\"True\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CJsonDocument doc;
        doc.CreateObject();
        doc.GetRoot()->AddPureString("p", c.text);
        EXPECT_EQ(doc.Print(true), String::CSmartString<char>((std::string("{\"p\":") + c.printed + "}").c_str()));
    }
    CJsonDocument doc;
    doc.CreateObject();
    CJsonValue::Ptr list = doc.GetRoot()->AddArray(L"l");
    list->AddArrayPureString(L"7");
    // The same rule holds for array elements: a bare bracket would close the list early.
    list->AddArrayPureString(L"]");
    EXPECT_EQ(doc.Print(true), String::CSmartString<char>("{\"l\":[7,\"]\"]}"));
}

TEST(CJsonDocument, BuildsNestedMembersAndElements)
{
    CJsonDocument doc;
    doc.CreateObject();
    CJsonValue::Ptr root = doc.GetRoot();
    CJsonValue::Ptr obj = root->AddObject("o");
    obj->AddNumber("i", 3);
    obj->AddNumber(L"d", 0.25);
    obj->AddBool(L"b", true);
    obj->AddNull("z");
    CJsonValue::Ptr arr = root->AddArray(L"a");
    arr->AddArrayObject()->AddString("x", "y");
    arr->AddArrayString(L"\u00fc");
    arr->AddArrayNumber(4);
    arr->AddArrayBool(false);
    arr->AddArrayNull();
    arr->AddArrayArray();
    // Print gives UTF-8, where the u with diaeresis is the two bytes C3 BC; PrintW below has it as
    // one wide character. Members and elements come out in the order they were added.
    EXPECT_EQ(doc.Print(true), String::CSmartString<char>(
                                   "{\"o\":{\"i\":3,\"d\":0.25,\"b\":true,\"z\":null},"
                                   "\"a\":[{\"x\":\"y\"},\"\xc3\xbc\",4,false,null,[]]}"));
    EXPECT_GT(doc.PrintW(true).Find(L"\"\u00fc\","), 0);
}

TEST(CJsonDocument, AddValueCopiesDeeply)
{
    CJsonDocument doc;
    doc.CreateObject();
    CJsonValue::Ptr root = doc.GetRoot();
    CJsonValue::Ptr source = root->AddObject("src");
    source->AddString("a", "1");
    CJsonValue::Ptr copy = root->AddValue("copy", source);
    CJsonValue::Ptr element = root->AddArray("list")->AddArrayValue(source);
    // Added after both copies were taken, so the copy keeps its single member while the source
    // grows to two.
    source->AddString("b", "2");
    EXPECT_EQ(copy->GetSize(), 1);
    EXPECT_EQ(copy->GetName(), WStr(L"copy"));
    // An array copy keeps the member name of its source.
    EXPECT_EQ(element->GetName(), WStr(L"src"));
    EXPECT_EQ(source->GetSize(), 2);

    CJsonValue::Ptr target = root->AddArray("target");
    target->AddArrayNumber(0);
    // The source is an object, yet its members can be appended to an array: the one number plus a
    // and b make three elements, and b at index 2 keeps its name.
    EXPECT_TRUE(target->AppendArrayItems(source));
    EXPECT_EQ(target->GetSize(), 3);
    EXPECT_EQ(target->GetItem(2)->GetName(), WStr(L"b"));
    EXPECT_EQ(target->GetItem(2)->GetString(), WStr(L"2"));
}

TEST(CJsonDocument, AppendArrayItemsFromItselfDoublesOnce)
{
    CJsonDocument doc;
    ASSERT_TRUE(doc.Parse("{\"list\":[1,\"two\",[3]]}"));
    // Members of an object can also be reached by position, not just by name.
    CJsonValue::Ptr list = doc.GetRoot()->GetItem(0);
    ASSERT_TRUE(list);
    // Used to walk the items it was appending and never return.
    EXPECT_TRUE(list->AppendArrayItems(list));
    // The three items present at the start are appended once: 3 + 3 = 6.
    EXPECT_EQ(list->GetSize(), 6);
    EXPECT_EQ(doc.Print(true), String::CSmartString<char>("{\"list\":[1,\"two\",[3],1,\"two\",[3]]}"));
}

TEST(CJsonDocument, IteratesArray)
{
    CJsonDocument doc;
    ASSERT_TRUE(doc.Parse("[\"a\",\"b\",\"c\"]"));
    CJsonValue::Ptr root = doc.GetRoot();
    std::vector<int> indexes;
    std::wstring text;
    for (CJsonValue::iterator it = root->begin(); it != root->end(); ++it) {
        indexes.push_back(it.GetIndex());
        text += (*it)->GetString().c_str();
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(text, L"abc");
}

TEST(CJsonDocument, AddingToAbsentMemberIsHarmless)
{
    CJsonDocument doc;
    doc.CreateObject();
    CJsonValue::Ptr absent = doc.GetRoot()->GetItem(L"none");
    // Adding to a missing value returns another one of the null kind and leaves the document
    // unchanged, so it still prints as an empty object.
    EXPECT_EQ(absent->AddString(L"k", L"v")->GetType(), 6);
    EXPECT_EQ(absent->AddArrayNumber(1)->GetType(), 6);
    EXPECT_EQ(doc.Print(true), String::CSmartString<char>("{}"));

    CJsonDocument empty;
    // A document without a tree behaves the same way: its root takes no members, and it prints as
    // "(NULL)".
    EXPECT_EQ(empty.GetRoot()->AddObject("x")->GetType(), 6);
    EXPECT_EQ(empty.Print(true), String::CSmartString<char>("(NULL)"));
}

TEST(CJsonDocument, SavesAndLoadsFiles)
{
    const std::wstring path = HomePath("json/sub/doc.json");
    {
        CJsonDocument doc;
        doc.CreateObject();
        doc.GetRoot()->AddString(L"name", L"\u00e9t\u00e9");
        EXPECT_FALSE(doc.SaveToFile(nullptr)) << "no source name to save to";
        EXPECT_TRUE(doc.SaveToFile(path.c_str()));
    }
    CJsonDocument loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path.c_str()));
    EXPECT_EQ(loaded.GetRoot()->GetString(L"name"), WStr(L"\u00e9t\u00e9"));
    EXPECT_EQ(loaded.GetSourceName(), WStr(path.c_str()));
    // As with Parse, a document that already has a tree doesn't load another, even from the same
    // file.
    EXPECT_FALSE(loaded.LoadFromFile(path.c_str()));

    loaded.GetRoot()->AddNumber(L"n", 1);
    // Loading made the path the source name, so a null path now saves back to that file. The new
    // document above had no source name, and the same call failed.
    EXPECT_TRUE(loaded.SaveToFile(nullptr));
    CJsonDocument again;
    ASSERT_TRUE(again.LoadFromFile(path.c_str()));
    EXPECT_EQ(again.GetRoot()->GetString(L"n"), WStr(L"1"));

    CJsonDocument url;
    ASSERT_TRUE(url.Parse("{}", (L"file://" + path).c_str()));
    // With true the file prefix is taken off and a plain path is left; with false the name comes
    // back as it was given.
    EXPECT_EQ(url.GetSourceName(true), WStr(path.c_str()));
    EXPECT_EQ(url.GetSourceName(false), WStr((L"file://" + path).c_str()));
}
