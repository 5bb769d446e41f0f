/*
 * Checks tree normalization by comparing the saved text before and after: elements with the same
 * key are merged, children and attributes are sorted, and nothing moves when the option is off.
 * Most tests go through one helper that loads, normalizes and saves a literal document; the last
 * one runs the file-to-file form in a temporary folder.
 */
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnCommon/exception.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <string>

using Quenta::CXmlManipulator;
typedef String::CSmartString<wchar_t> WString;

namespace {

// Gives the normalized document as text without its XML declaration, so that expected strings hold
// the root element only. The cut relies on the saved text having a declaration that ends in "?>"
// and a line feed.
std::string Normalized(const wchar_t* text, bool bMergeAndSort = true)
{
    CXmlManipulator xml;
    EXPECT_TRUE(xml.LoadFromString(WString(text), L"normalize"));
    EXPECT_TRUE(CXmlManipulator::NormalizeTree(&xml, bMergeAndSort));
    std::string saved = xml.SaveToBuffer(true).c_str();
    const std::string::size_type start = saved.find("?>\n");
    saved = saved.substr(start + 3);
    while (!saved.empty() && saved.back() == '\n')
        saved.pop_back();
    return saved;
}

} // namespace

TEST(XmlNormalization, Cases)
{
    // In the mixed case the text moves ahead of the elements, which sort by tag and then by the
    // name attribute: a x, a y, b, c. Where there is no name, value orders the items, and an item
    // without one comes first.
    struct Case
    {
        const wchar_t* input;
        const char* expected;
    } cases[] = {
        // Repeated keys merge into the first; the emptied duplicate goes.
        {L"<r><item name=\"k\"><a/></item><item name=\"k\"><b/></item></r>",
         "<r><item name=\"k\"><a/><b/></item></r>"},
        // A duplicate that still holds text is kept with it.
        {L"<r><e name=\"k\">1</e><e name=\"k\">2</e></r>", "<r><e name=\"k\">1</e><e name=\"k\">2</e></r>"},
        {L"<r><item name=\"k\"/><item name=\"j\"/></r>", "<r><item name=\"j\"/><item name=\"k\"/></r>"},
        {L"<r><e b=\"2\" a=\"1\"/></r>", "<r><e a=\"1\" b=\"2\"/></r>"},
        {L"<r><c/><a name=\"y\"/>txt<a name=\"x\"/><b/></r>",
         "<r>txt<a name=\"x\"/><a name=\"y\"/><b/><c/></r>"},
        {L"<r><item value=\"z\"/><item value=\"k\"/><item/></r>",
         "<r><item/><item value=\"k\"/><item value=\"z\"/></r>"},
        // Nested duplicates merge bottom-up.
        {L"<r><m name=\"a\"><e name=\"x\"><f/></e></m><m name=\"a\"><e name=\"x\"><g/></e></m></r>",
         "<r><m name=\"a\"><e name=\"x\"><f/><g/></e></m></r>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.expected), Normalized(c.input));
}

TEST(XmlNormalization, SortedAttributesKeepTheirNamespaces)
{
    // Two attributes share the local name b, one of them in the namespace o. Both must survive as
    // separate attributes, the plain ones sorted ahead of the prefixed ones.
    const wchar_t* input =
        L"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:o=\"urn:o\">"
        L"<e xsi:schemaLocation=\"urn:s s.xsd\" b=\"2\" o:b=\"3\" a=\"1\"/></r>";
    const std::string expected =
        "<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:o=\"urn:o\">"
        "<e a=\"1\" b=\"2\" o:b=\"3\" xsi:schemaLocation=\"urn:s s.xsd\"/></r>";
    EXPECT_EQ(expected, Normalized(input));
}

TEST(XmlNormalization, OffChangesNothing)
{
    // The two empty a elements and the b, a attribute order would both change if merging and
    // sorting were on.
    EXPECT_EQ("<r><c b=\"2\" a=\"1\"/><a/><a/></r>", Normalized(L"<r><c b=\"2\" a=\"1\"/><a/><a/></r>", false));
}

TEST(XmlNormalization, NormalizeFile)
{
    const std::string home = TolviTest::TempHome();
    const std::wstring input(home.begin(), home.end());
    // A missing input file is reported by the return value, not by an exception.
    EXPECT_FALSE(CXmlManipulator::NormalizeFile((input + L"/missing.xml").c_str(), (input + L"/out.xml").c_str(),
                                                true));
    CXmlManipulator xml;
    ASSERT_TRUE(xml.LoadFromString(WString(L"<r><b/><a/></r>"), L"in"));
    ASSERT_TRUE(xml.SaveToFile((input + L"/in.xml").c_str()));
    EXPECT_TRUE(CXmlManipulator::NormalizeFile((input + L"/in.xml").c_str(), (input + L"/out.xml").c_str(), true));
    CXmlManipulator out;
    ASSERT_TRUE(out.LoadFromFile((input + L"/out.xml").c_str()));
    // The input had b first, so finding a at the front proves that the written file is the
    // normalized tree and not a copy.
    EXPECT_EQ(std::wstring(L"a"), out.GetRootElement()->GetFirstChildElement()->GetName().c_str());
}
