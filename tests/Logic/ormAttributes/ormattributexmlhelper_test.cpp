/*
 * Converts small XML snippets to attribute elements and back, and compares the dumped target with
 * the exact expected text. Most tests load a source and an empty target through stDocuments, fill
 * a configuration struct, call one static helper and read the result with Target(). Failures are
 * checked by their message through MessageOf. The last two tests need no documents: they split
 * list and pair texts into items.
 */
#include <Logic/ormAttributes/ormattributexmlhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <utility>

namespace
{

using Logic::COrmAttributeXmlHelper;
typedef String::CSmartString<wchar_t> Text;

// Narrows the wide text so that results can be compared with plain literals and printed readably
// by a failing check.
std::string N(const Text& text)
{
    return String::ConvertToStdString(text);
}

// Only Quenta::exception is turned into text; another exception type passes through and fails the
// test. A call that returns normally gives "no failure", so a missing exception shows up as a
// plain text difference.
std::string MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return N(e.GetErrorMessage());
    }
    return "no failure";
}

// A source document and an empty target "<t/>".
struct stDocuments {
    // The loads are checked with EXPECT, which records a failure but doesn't stop, so a source
    // must be well-formed for root to be usable afterwards.
    explicit stDocuments(const char* source)
    {
        EXPECT_TRUE(sourceDocument.LoadFromBuffer(String::CSmartString<char>(source)));
        EXPECT_TRUE(targetDocument.LoadFromBuffer(String::CSmartString<char>("<t/>")));
        root = sourceDocument.GetRootElement();
        target = targetDocument.GetRootElement();
    }
    std::string Target() { return N(target->DumpToString(true)); }

    // The documents are declared before the element pointers, so the pointers are released first
    // on destruction.
    Quenta::CXmlManipulator sourceDocument;
    Quenta::CXmlManipulator targetDocument;
    boost::shared_ptr<Quenta::CXmlElement> root;
    boost::shared_ptr<Quenta::CXmlElement> target;
};

} // namespace

TEST(COrmAttributeXmlHelper, ElementsBecomeNestedAttributesWrappedOnce)
{
    // The four children cover one case each: both has an attribute and a child, and only inner is
    // kept; attrs has an attribute and text, and only k is kept; none yields no output; plain
    // passes on its text. The attribute a of the root is not converted, as only the children are
    // asked for.
    stDocuments docs("<c a='1'><both x='1'><inner>v</inner></both><attrs k='v'>text</attrs>"
                     "<none/><plain>p &amp; q</plain></c>");
    Logic::stConvertToOrmAttributesCfg cfg;
    cfg.bEncapsule = true;
    COrmAttributeXmlHelper::ConvertXmlElementChildrenToOrmAttributes(*docs.target, *docs.root, cfg,
                                                                     nullptr);
    // The call takes the configuration by reference and clears the flag once the wrapper is
    // written. A caller that reuses the configuration for a second target has to set it again.
    EXPECT_FALSE(cfg.bEncapsule);
    // Children win over attributes, attributes over text, an empty element gives nothing.
    EXPECT_EQ("<t><orm-attributes><attribute name=\"both\"><attribute name=\"inner\">v</attribute>"
              "</attribute><attribute name=\"attrs\"><attribute name=\"k\">v</attribute>"
              "</attribute><attribute name=\"plain\">p &amp; q</attribute></orm-attributes></t>",
              docs.Target());
}

TEST(COrmAttributeXmlHelper, TheMaskNarrowsEveryLevel)
{
    stDocuments docs("<c><keep><keep>1</keep><drop>2</drop></keep><drop>3</drop></c>");
    Logic::stConvertToOrmAttributesCfg cfg;
    // The mask is an XPath condition tested on each candidate. Of the outer keep and drop only
    // keep passes, and inside it the same test removes the inner drop, leaving one keep nested in
    // another. The wrapper flag is left at its default, so the output has no orm-attributes
    // element.
    cfg.strMask = Text(L"name()='keep'");
    COrmAttributeXmlHelper::ConvertXmlElementChildrenToOrmAttributes(*docs.target, *docs.root, cfg,
                                                                     nullptr);
    EXPECT_EQ("<t><attribute name=\"keep\"><attribute name=\"keep\">1</attribute></attribute></t>",
              docs.Target());
}

TEST(COrmAttributeXmlHelper, AnEmptyListStillGetsItsWrapper)
{
    stDocuments docs("<c/>");
    Logic::stConvertToOrmAttributesCfg cfg;
    cfg.bEncapsule = true;
    // The element c has no attributes, so there is nothing to convert, but the requested wrapper
    // is written all the same.
    COrmAttributeXmlHelper::ConvertXmlElementAttributesToOrmAttributes(*docs.target, *docs.root,
                                                                       cfg, nullptr);
    EXPECT_EQ("<t><orm-attributes/></t>", docs.Target());
    stDocuments text("<c>t<?pi x?></c>");
    Logic::stConvertToOrmAttributesCfg nodes;
    // node() selects more than elements, here a text and a processing instruction. A node that
    // can't be converted raises an error instead of being passed over.
    nodes.strXpath = Text(L"node()");
    EXPECT_EQ("Unknown node type for conversion [3]", MessageOf([&] {
                  COrmAttributeXmlHelper::ConvertXmlElementContentToOrmAttributes(
                      *text.target, *text.root, nodes, nullptr);
              }));
}

TEST(COrmAttributeXmlHelper, AddingTakesValuesFromTextsNodesAndXPaths)
{
    stDocuments docs("<c><v>x</v></c>");
    // The value is given as plain text, not as markup: <1> is stored as it is and appears escaped
    // in the dump.
    COrmAttributeXmlHelper::AddOrmAttribute(*docs.target, Text(L"a"), Text(L"<1>"));
    // An empty value and a null value both create nothing, rather than an attribute without text.
    // The expected output therefore goes straight from a to u.
    COrmAttributeXmlHelper::AddOrmAttribute(*docs.target, Text(L"empty"), Text(L""));
    COrmAttributeXmlHelper::AddOrmAttribute(*docs.target, Text(L"null"),
                                            Text(static_cast<const wchar_t*>(nullptr)));
    // The narrow overload reads its text as UTF-8: the two bytes c3 bc are one character and come
    // out unchanged.
    COrmAttributeXmlHelper::AddOrmAttribute(*docs.target, "u", "\xc3\xbc");
    COrmAttributeXmlHelper::AddOrmAttributeFromXPath(*docs.target, "b", *docs.root, "v", nullptr);
    // A path that matches nothing is treated like an empty value: no attribute c and no error.
    COrmAttributeXmlHelper::AddOrmAttributeFromXPath(*docs.target, Text(L"c"), *docs.root,
                                                     Text(L"missing"), nullptr);
    EXPECT_EQ("<t><attribute name=\"a\">&lt;1&gt;</attribute><attribute name=\"u\">\xc3\xbc"
              "</attribute><attribute name=\"b\">x</attribute></t>",
              docs.Target());
}

TEST(COrmAttributeXmlHelper, OrmAttributesBecomeXmlAttributes)
{
    stDocuments docs("<e><orm-attributes><attribute name='a'>1</attribute>"
                     "<attribute name='s' class-kind='struct'><attribute name='m'>2</attribute>"
                     "</attribute><attribute name='g' class-kind='group'/>"
                     "<attribute name='b' class-kind='scalar'>3</attribute></orm-attributes></e>");
    // With no filter the entries are taken in order: a has no class-kind and is written as a
    // scalar, the struct s is skipped, and the group g throws. The scalar b after it is never
    // reached, which is why the target holds only a.
    Logic::stConvertFromOrmAttributesCfg cfg;
    EXPECT_EQ("Unknown attribute type to convert it to string [group] in element "
              "[/e/orm-attributes/attribute[name='g']]",
              MessageOf([&] {
                  COrmAttributeXmlHelper::ConvertOrmAttributesToXmlAttributes(
                      *docs.root, *docs.target, cfg, nullptr);
              }));
    // What was written before the failure stays.
    EXPECT_EQ("<t a=\"1\"/>", docs.Target());
    // The source is dumped and loaded again to get a fresh target, since the first one already
    // carries a="1".
    stDocuments filtered(N(docs.root->DumpToString(true)).c_str());
    Logic::stConvertFromOrmAttributesCfg scalars;
    // The filter removes g before its kind can cause the error. It keeps b, marked scalar, and
    // also a, because an entry without class-kind counts as scalar.
    scalars.strClassKindFilter = Text(L"scalar");
    COrmAttributeXmlHelper::ConvertOrmAttributesToXmlAttributes(*filtered.root, *filtered.target,
                                                                scalars, nullptr);
    EXPECT_EQ("<t a=\"1\" b=\"3\"/>", filtered.Target());
}

TEST(COrmAttributeXmlHelper, OrmAttributesBecomeChildElements)
{
    stDocuments docs("<e><orm-attributes><attribute name='a'>1</attribute>"
                     "<attribute name='s' class-kind='struct'><attribute name='m'>2</attribute>"
                     "<attribute name='n' class-kind='struct'/></attribute></orm-attributes></e>");
    Logic::stConvertFromOrmAttributesCfg cfg;
    // The path selects the section itself instead of its entries, and the section's entries are
    // then converted without an element for the section.
    cfg.strXpath = Text(L"orm-attributes");
    // Only the top level is filtered: a is dropped and s kept, yet its member m is written
    // although it is no struct. The empty struct n still gives an empty element.
    cfg.strClassKindFilter = Text(L"struct");
    COrmAttributeXmlHelper::ConvertOrmAttributesToXmlChildElements(*docs.root, *docs.target, cfg,
                                                                   nullptr);
    EXPECT_EQ("<t><s><m>2</m><n/></s></t>", docs.Target());
    Logic::stConvertFromOrmAttributesCfg wrong;
    // Starting from the section, the parent path leads to e, which is neither a section nor an
    // attribute entry, so the conversion refuses it.
    wrong.strXpath = Text(L"..");
    EXPECT_EQ("Can't convert OrmAttributes to * from unknown element [e]", MessageOf([&] {
                  Quenta::CXmlElement section(*docs.root->GetFirstChildElement());
                  COrmAttributeXmlHelper::ConvertOrmAttributesToXmlNodes(section, *docs.target,
                                                                         wrong, nullptr);
              }));
    Logic::stConvertFromOrmAttributesCfg bad;
    // A value outside the known conversion types is rejected with an exception instead of falling
    // back to one of them.
    bad.enmConvertType = 7;
    EXPECT_EQ("Unkown enmConvertType", MessageOf([&] {
                  COrmAttributeXmlHelper::ConvertOrmAttributesToXmlNodes(*docs.root, *docs.target,
                                                                         bad, nullptr);
              }));
}

TEST(COrmAttributeXmlHelper, LookupsTakeTheNameWhole)
{
    // The names are chosen to upset a lookup that pastes them into an XPath: a slash would read as
    // a path step, and an apostrophe would end a quoted string. The name a must not match a/b
    // either, since the whole name has to be equal.
    stDocuments docs("<e><orm-attributes><attribute name='a/b'>x</attribute>"
                     "<attribute name=\"it's\">y</attribute><attribute name='empty'/>"
                     "</orm-attributes></e>");
    EXPECT_TRUE(
        COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(*docs.root, Text(L"a/b"), nullptr));
    EXPECT_TRUE(
        COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(*docs.root, Text(L"it's"), nullptr));
    EXPECT_FALSE(
        COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(*docs.root, Text(L"a"), nullptr));
    COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(*docs.root, *docs.target, Text(L"it's"),
                                                            Text(L"q"), nullptr);
    // The entry exists but has no value, and the next call names an entry that doesn't exist.
    // Neither writes an XML attribute nor fails, so q is the only one left on the target.
    COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(*docs.root, *docs.target,
                                                            Text(L"empty"), Text(L"e"), nullptr);
    COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(*docs.root, *docs.target, Text(L"none"),
                                                            Text(L"n"), nullptr);
    EXPECT_EQ("<t q=\"y\"/>", docs.Target());
}

TEST(SplitOrmAttributeText, ListItems)
{
    // Brackets around the whole list are optional, and quotes are removed while protecting the
    // commas inside them: a,'b,c',d gives a, then b,c, then d. An empty place between two commas
    // counts as an item, so a,,b has three, but an empty text or [] has none.
    const struct {
        const wchar_t* text;
        std::list<std::string> items;
    } cases[] = {
        {L"[a,b,c]", {"a", "b", "c"}},
        {L"a,'b,c',d", {"a", "b,c", "d"}},
        {L"['x:y','1,2']", {"x:y", "1,2"}},
        {L"[]", {}},
        {L"", {}},
        {L"[single]", {"single"}},
        {L"a,,b", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        std::list<Text> items;
        // The result is true for empty input as well, so a caller can't use it to tell whether
        // there were items.
        EXPECT_TRUE(Logic::SplitOrmAttributeListText(Text(c.text), items));
        std::list<std::string> narrow;
        for (const Text& item : items)
            narrow.push_back(N(item));
        EXPECT_EQ(c.items, narrow) << N(Text(c.text));
    }
}

TEST(SplitOrmAttributeText, PairItems)
{
    typedef std::list<std::pair<std::string, std::string>> TPairs;
    // Items are split at commas outside quotes, then each at its first colon outside quotes: k:v:w
    // gives the key k and the value v:w, while 'x:y':z gives x:y and z. Here brackets enclose
    // single items, not the list.
    const struct {
        const wchar_t* text;
        TPairs pairs;
    } cases[] = {
        {L"[a:1],[b:2]", {{"a", "1"}, {"b", "2"}}},
        {L"k:v:w", {{"k", "v:w"}}},
        {L"'a,b':'c:d',e:'f,g'", {{"a,b", "c:d"}, {"e", "f,g"}}},
        {L"'x:y':z", {{"x:y", "z"}}},
        // No ":": the whole item is key and value.
        {L"[plain],other", {{"plain", "plain"}, {"other", "other"}}},
        {L"", {}},
    };
    for (const auto& c : cases) {
        std::list<std::pair<Text, Text>> pairs;
        EXPECT_TRUE(Logic::SplitOrmAttributePairListText(Text(c.text), pairs));
        TPairs narrow;
        for (const auto& pair : pairs)
            narrow.emplace_back(N(pair.first), N(pair.second));
        EXPECT_EQ(c.pairs, narrow) << N(Text(c.text));
    }
}
