/*
 * Converts small XML documents into annotation elements and back and compares the dumped result.
 * In the usual run stDocuments loads the source and opens an empty target, the helper writes into
 * that target as the configuration says, and the target is dumped as text. Tests that expect an
 * exception, or look at a target after a failure, use stDocuments directly. The conversion to
 * annotations alters its configuration, so each run starts with a fresh one.
 */
#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/annotationxmlhelper.h>

#include "../../asttestsupport.h"

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <string>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;

namespace
{

typedef String::CSmartString<wchar_t> Text;
typedef CAnnotationXmlHelper Helper;

// A source document and an empty target element in a second document.
struct stDocuments {
    // A failed EXPECT is recorded but does not leave the constructor, so a source that does not
    // load shows up here first and then in whatever the test does next.
    explicit stDocuments(const char* sourceXml)
    {
        EXPECT_TRUE(source.LoadFromBuffer(String::CSmartString<char>(sourceXml)));
        EXPECT_TRUE(output.CreateNewDocument(L"target"));
    }
    // The shared pointer is stored in a member before it is dereferenced, so the returned
    // reference does not hang on a temporary that ends with this call.
    Quenta::CXmlElement& Source() { return *(sourceRoot = source.GetRootElement()); }
    Quenta::CXmlElement& Target() { return *(targetRoot = output.GetRootElement()); }
    // Copies the dump into a std::string, so the text stays valid after the documents are gone.
    std::string TargetXml() { return output.GetRootElement()->Dump(true).c_str(); }

    Quenta::CXmlManipulator source;
    Quenta::CXmlManipulator output;
    // Declared after the documents, and members are destroyed in reverse order, so the element
    // pointers are released before the documents they come from.
    boost::shared_ptr<Quenta::CXmlElement> sourceRoot;
    boost::shared_ptr<Quenta::CXmlElement> targetRoot;
};

// The configuration is a non-const reference so that the caller can look at what the conversion
// left in it.
std::string ToAnnotations(const char* sourceXml, stConvertToAnnotationsCfg& cfg)
{
    stDocuments docs(sourceXml);
    Helper::ConvertRootXpathItemsToAnnotationElement(docs.Source(), docs.Target(), cfg,
                                                     docs.Source().GetNamespaces());
    return docs.TargetXml();
}

// The counterpart for the way back: the source holds the annotations and the plain XML is written
// to the target.
std::string FromAnnotations(const char* sourceXml, stConvertFromAnnotationsCfg& cfg)
{
    stDocuments docs(sourceXml);
    Helper::ConvertAnnotationElementsToXmlNodes(docs.Source(), docs.Target(), cfg,
                                                docs.Source().GetNamespaces());
    return docs.TargetXml();
}

// An AST node holding an ORM-style column annotation.
const char kColumn[] =
    "<variable name='title'><annotations>"
    "<annotation name='ORM\\Column' full-name='Doctrine\\ORM\\Mapping\\Column'>"
    "<annotation-key-value name='type'><annotation-value value='string'/></annotation-key-value>"
    "<annotation-key-value name='length'><annotation-value value='255'/></annotation-key-value>"
    "<annotation-value value='positional'/>"
    "</annotation></annotations></variable>";

// Holds one parameter of each shape: a single value, an array, an empty value, a nested annotation
// and a value without a key. Their order matters to the failure tests, which need the first to be
// a key-value and the nested one to come after targetEntity.
const char kManyToOne[] =
    "<variable name='author'><annotations>"
    "<annotation name='ORM\\ManyToOne' full-name='Doctrine\\ORM\\Mapping\\ManyToOne'>"
    "<annotation-key-value name='targetEntity'><annotation-value value='Author'/>"
    "</annotation-key-value>"
    "<annotation-key-value name='cascade'><annotation-array>"
    "<annotation-value value='persist'/><annotation-value value='merge'/>"
    "</annotation-array></annotation-key-value>"
    "<annotation-key-value name='empty'><annotation-value value=''/></annotation-key-value>"
    "<annotation-key-value name='nested'><annotation name='X'/></annotation-key-value>"
    "<annotation-value value='pos'/>"
    "</annotation></annotations></variable>";

} // namespace

// The type of the configuration sets the direction: the one for reading annotations splits names
// with dashes, the one for writing them joins names in camel case. A dash goes in where a capital
// follows a small letter, so getID gives get-id, while HTMLParser has no such place before its P
// and gives htmlparser. A space turns into a dash only before a capital, which is why `join
// column` stays as it is.
TEST(CAnnotationXmlHelper, ConvertsNames)
{
    stConvertFromAnnotationsCfg separated;
    stConvertToAnnotationsCfg camel;
    // The pointer to the common base lets one table hold cases for both directions. Flags 2 makes
    // the first letter a capital, and flags 4 leaves the name as written.
    struct {
        const wchar_t* name;
        const stConvertAnnotationCfgBase* cfg;
        int flags;
        const wchar_t* expected;
    } const cases[] = {
        {L"JoinColumn", &separated, 0, L"join-column"},
        {L"ID", &separated, 0, L"id"},
        {L"getID", &separated, 0, L"get-id"},
        {L"HTMLParser", &separated, 0, L"htmlparser"},
        {L"Join Column", &separated, 0, L"join-column"},
        {L"join column", &separated, 0, L"join column"},
        {L"targetEntity", &separated, 0, L"target-entity"},
        {L"join-column", &camel, 0, L"joinColumn"},
        {L"join-column", &camel, 2, L"JoinColumn"},
        {L"join-column", &camel, 4, L"join-column"},
    };
    for (const auto& c : cases) {
        // Adds the input name to a failure message, since all cases fail at the same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::wstring(c.expected),
                  Helper::ConvertNameToCorrectValue(Text(c.name), *c.cfg, c.flags).c_str());
    }
    // With flags 3, x-join-column loses `x-`, becomes JoinColumn and gets `ORM\` in front.
    stConvertToAnnotationsCfg prefixed;
    prefixed.strPrefix = Text(L"ORM");
    prefixed.strRemovePrefix = Text(L"x-");
    EXPECT_EQ(std::wstring(L"ORM\\JoinColumn"),
              Helper::ConvertNameToCorrectValue(Text(L"x-join-column"), prefixed, 3).c_str());
    // The name already starts with the prefix, which is not added a second time.
    EXPECT_EQ(std::wstring(L"ORM\\JoinColumn"),
              Helper::ConvertNameToCorrectValue(Text(L"ORM\\JoinColumn"), prefixed, 1 | 4).c_str());
    // A rename rule has the last word: its result is taken as it is, without the `ORM\` that flags
    // 3 would otherwise bring.
    prefixed.mapRenameRules[Text(L"join-column")] = Text(L"JoinColumns");
    EXPECT_EQ(std::wstring(L"JoinColumns"),
              Helper::ConvertNameToCorrectValue(Text(L"join-column"), prefixed, 3).c_str());
}

// Three children show three outcomes. The bare `name` turns into a plain value, `index` turns into
// a nested annotation with its attribute as key-value, and `options`, which has a child of its
// own, turns into a key-value holding an array.
TEST(CAnnotationXmlHelper, WorkedExampleToAnnotations)
{
    stConvertToAnnotationsCfg cfg;
    cfg.strXpath = Text(L"*");
    cfg.strName = Text(L"Table");
    cfg.bEncapsule = true;
    // The set is matched against the name in the source, `index`, although the annotation is then
    // written as `Index`.
    cfg.setAsAnnotation.insert(Text(L"index"));
    EXPECT_EQ("<target><annotations><annotation name=\"Table\">"
              "<annotation-value value=\"name\"/>"
              "<annotation name=\"Index\"><annotation-key-value name=\"columns\">"
              "<annotation-value value=\"a\"/></annotation-key-value></annotation>"
              "<annotation-key-value name=\"options\"><annotation-array>"
              "<annotation-value value=\"charset\"/></annotation-array></annotation-key-value>"
              "</annotation></annotations></target>",
              ToAnnotations(
                  "<table><name/><index columns='a'/><options><charset/></options></table>", cfg));
    // The conversion uses up the wrapper settings: the flag is off and the name is empty
    // afterwards. A second run with the same object would therefore not wrap its result again.
    EXPECT_FALSE(cfg.bEncapsule);
    EXPECT_TRUE(cfg.strName.IsEmpty());
}

// An empty selection writes nothing, not even the wrapper, unless bAlwaysCreate asks for it. In
// element mode the attributes and children of the named element are converted:
// join-column='user_id' becomes the key-value joinColumn and the child persist a plain value. An
// element that holds only text passes on its name, so 255 does not appear in the result.
TEST(CAnnotationXmlHelper, ToAnnotationsEdgeCases)
{
    struct stCase {
        const char* name;
        const char* source;
        const wchar_t* xpath;
        const wchar_t* element;
        bool bAlwaysCreate;
        const char* expected;
    } const cases[] = {
        {"empty selection", "<s/>", L"*", L"", false, "<target/>"},
        {"empty selection, always create", "<s/>", L"*", L"", true,
         "<target><annotations><annotation name=\"Table\"/></annotations></target>"},
        {"element mode, both selections empty", "<s><e/></s>", L"", L"e", true,
         "<target><annotations><annotation name=\"Table\"/></annotations></target>"},
        {"element mode", "<s><e join-column='user_id'><persist/></e></s>", L"", L"e", false,
         "<target><annotations><annotation name=\"Table\"><annotation-key-value "
         "name=\"joinColumn\">"
         "<annotation-value value=\"user_id\"/></annotation-key-value>"
         "<annotation-value value=\"persist\"/></annotation></annotations></target>"},
        {"element holding only text", "<s><length>255</length></s>", L"*", L"", false,
         "<target><annotations><annotation name=\"Table\"><annotation-value value=\"length\"/>"
         "</annotation></annotations></target>"},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew inside the loop, because the wrapper settings do not survive a conversion.
        stConvertToAnnotationsCfg cfg;
        cfg.strXpath = Text(c.xpath);
        cfg.strElement = Text(c.element);
        cfg.bAlwaysCreate = c.bAlwaysCreate;
        cfg.bEncapsule = true;
        cfg.strName = Text(L"Table");
        EXPECT_EQ(c.expected, ToAnnotations(c.source, cfg));
    }

    // The source has no element `missing`, so the clash of the two settings is refused whether or
    // not anything would be selected.
    stConvertToAnnotationsCfg both;
    both.strElement = Text(L"missing");
    both.strMask = Text(L"@a");
    stDocuments docs("<s/>");
    EXPECT_EQ(L"Invalid annotation mask settings. can't use `element` together with `mask`",
              ErrorMessageOf([&] {
                  Helper::ConvertRootXpathItemsToAnnotationElement(
                      docs.Source(), docs.Target(), both, docs.Source().GetNamespaces());
              }));

    // node() also selects text, and the text node is refused with its type number in the message
    // rather than passed over.
    stConvertToAnnotationsCfg text;
    text.strXpath = Text(L"node()");
    stDocuments textDocs("<s>text</s>");
    EXPECT_EQ(L"Unknown node type for conversion [3]", ErrorMessageOf([&] {
                  Helper::ConvertRootXpathItemsToAnnotationElement(
                      textDocs.Source(), textDocs.Target(), text,
                      textDocs.Source().GetNamespaces());
              }));
}

TEST(CAnnotationXmlHelper, PrefixedNamesResolveOnlyInNestedSelections)
{
    // c carries no prefix and is there to show that the mask filters: it stands beside m:b but
    // does not reach the result.
    const char source[] = "<s xmlns:m='urn:m'><m:a><m:b/><c/></m:a></s>";
    // The root selection binds no namespaces: the prefix is unknown there.
    stConvertToAnnotationsCfg root;
    root.strXpath = Text(L"m:a");
    stDocuments docs(source);
    EXPECT_ANY_THROW(Helper::ConvertRootXpathItemsToAnnotationElement(
        docs.Source(), docs.Target(), root, docs.Source().GetNamespaces()));

    // The nested selections of an element bind the namespaces in scope.
    stConvertToAnnotationsCfg nested;
    // The mask is tested on each nested node. Written names lose their prefix, so m:a gives the
    // key `a` and m:b the value `b`.
    nested.strMask = Text(L"self::m:a or self::m:b");
    stDocuments nestedDocs(source);
    // Hands over nodes that `*` has already selected, so no prefix has to be resolved at the root,
    // where it would be unknown.
    Helper::ConvertChildXpathItemsToAnnotationElements(nestedDocs.Source().SelectNodes(L"*"),
                                                       nestedDocs.Target(), nested,
                                                       nestedDocs.Source().GetNamespaces());
    EXPECT_EQ("<target><annotation-key-value name=\"a\"><annotation-array>"
              "<annotation-value value=\"b\"/></annotation-array></annotation-key-value></target>",
              nestedDocs.TargetXml());
}

// The default mode writes attributes, elements mode writes children, and the combined mode writes
// single values as attributes and the rest as children.
TEST(CAnnotationXmlHelper, FromAnnotationsModes)
{
    // An attribute needs a name, so the value `positional`, which has no key, is dropped without
    // an error.
    stConvertFromAnnotationsCfg attributes;
    EXPECT_EQ("<target type=\"string\" length=\"255\"/>", FromAnnotations(kColumn, attributes));

    // Four of the five parameters have no place as an attribute here: the array, the empty value,
    // the nested annotation and the value without a key all vanish silently.
    stConvertFromAnnotationsCfg silent;
    EXPECT_EQ("<target target-entity=\"Author\"/>", FromAnnotations(kManyToOne, silent));

    // The value without a key is kept in this mode, in an element called `value`.
    stConvertFromAnnotationsCfg elements;
    elements.enmConvertMode = stConvertFromAnnotationsCfg::ConvertModeElements;
    EXPECT_EQ("<target><type>string</type><length>255</length><value>positional</value></target>",
              FromAnnotations(kColumn, elements));

    stConvertFromAnnotationsCfg both;
    both.enmConvertMode = stConvertFromAnnotationsCfg::ConvertModeElementsAndAttributes;
    // The rule is keyed by the name as it stands in the annotation, before any dash is put in, and
    // replaces what would have been target-entity.
    both.mapRenameRules[Text(L"targetEntity")] = Text(L"entity");
    // Inside the array, persist becomes an empty element named after the value, and the nested
    // annotation becomes join-column, without the part before the backslash. The escaped `<`
    // checks that a value survives being read and written again.
    const char oneToMany[] =
        "<c><annotations><annotation name='ORM\\OneToMany' full-name='O'>"
        "<annotation-key-value name='name'><annotation-value value='a &lt; "
        "b'/></annotation-key-value>"
        "<annotation-key-value name='targetEntity'><annotation-value value='Book'/>"
        "</annotation-key-value>"
        "<annotation-key-value name='cascade'><annotation-array><annotation-value value='persist'/>"
        "<annotation name='ORM\\JoinColumn'><annotation-key-value name='referencedColumnName'>"
        "<annotation-value value='id'/></annotation-key-value></annotation>"
        "</annotation-array></annotation-key-value>"
        "<annotation-value value='pos'/></annotation></annotations></c>";
    EXPECT_EQ("<target name=\"a &lt; b\" entity=\"Book\"><cascade><persist/>"
              "<join-column referenced-column-name=\"id\"/></cascade><value>pos</value></target>",
              FromAnnotations(oneToMany, both));
}

TEST(CAnnotationXmlHelper, FromAnnotationsSelectionDefaultsAndWrapper)
{
    // kColumn has no annotation with this full name, so neither the default nor the wrapper is
    // written.
    stConvertFromAnnotationsCfg none;
    none.strFullName = Text(L"Doctrine\\ORM\\Mapping\\Id");
    none.strEncapsuler = Text(L"wrapper");
    none.mapDefaultValues[Text(L"nullable")] = Text(L"false");
    EXPECT_EQ("<target/>", FromAnnotations(kColumn, none));

    // A default only fills a gap: length stays 255 from the annotation instead of 10, while
    // nullable is absent there and is added as false.
    stConvertFromAnnotationsCfg defaults;
    defaults.strFullName = Text(L"Doctrine\\ORM\\Mapping\\Column");
    defaults.mapDefaultValues[Text(L"length")] = Text(L"10");
    defaults.mapDefaultValues[Text(L"nullable")] = Text(L"false");
    defaults.strEncapsuler = Text(L"column");
    // The wrapper's namespace is written as a default namespace, so the element name needs no
    // prefix.
    defaults.strEncapsulerNs = Text(L"urn:tolvi:test");
    EXPECT_EQ("<target><column xmlns=\"urn:tolvi:test\" type=\"string\" length=\"255\" "
              "nullable=\"false\"/></target>",
              FromAnnotations(kColumn, defaults));

    // Defaults are set once an annotation is selected, even without a matching parameter.
    stConvertFromAnnotationsCfg bare;
    bare.mapDefaultValues[Text(L"nullable")] = Text(L"false");
    EXPECT_EQ("<target nullable=\"false\"/>",
              FromAnnotations("<v><annotations><annotation name='ORM\\Id' full-name='I'/>"
                              "</annotations></v>",
                              bare));

    // A full name holding an apostrophe is just a name.
    const char quoted[] = "<c><annotations><annotation name='A' full-name=\"O'Brien\">"
                          "<annotation-value value='first'/><annotation-key-value "
                          "name='k'><annotation-value value='v'/>"
                          "</annotation-key-value></annotation></annotations></c>";
    // The annotation's first value has no key and is dropped in attribute mode, which leaves k.
    stConvertFromAnnotationsCfg apostrophe;
    apostrophe.strFullName = Text(L"O'Brien");
    EXPECT_EQ("<target k=\"v\"/>", FromAnnotations(quoted, apostrophe));
    stDocuments docs(quoted);
    EXPECT_TRUE(Helper::ExistsAnnotationElementByFullName(docs.Source(), Text(L"O'Brien"),
                                                          docs.Source().GetNamespaces()));
    // The full name has to match as a whole; the part before the apostrophe is not enough.
    EXPECT_FALSE(Helper::ExistsAnnotationElementByFullName(docs.Source(), Text(L"O"),
                                                           docs.Source().GetNamespaces()));
    // Takes the first parameter's value and writes it under the attribute name given by the
    // caller. The result tells whether the annotation was there.
    EXPECT_TRUE(Helper::ConvertAnnotationElementToAttribute(docs.Source(), docs.Target(),
                                                            Text(L"O'Brien"), Text(L"first"),
                                                            docs.Source().GetNamespaces()));
    // Without the annotation the call returns false and leaves the target alone, as the dump below
    // shows no attribute `other`.
    EXPECT_FALSE(Helper::ConvertAnnotationElementToAttribute(docs.Source(), docs.Target(),
                                                             Text(L"Missing"), Text(L"other"),
                                                             docs.Source().GetNamespaces()));
    EXPECT_EQ("<target first=\"first\"/>", docs.TargetXml());
    // An empty attribute name is an error even though the annotation exists, unlike a missing
    // annotation, which is an ordinary false.
    EXPECT_EQ(L"Missing attribute name in ConvertAnnotationElementToAttribute", ErrorMessageOf([&] {
                  Helper::ConvertAnnotationElementToAttribute(docs.Source(), docs.Target(),
                                                              Text(L"O'Brien"), Text(L""),
                                                              docs.Source().GetNamespaces());
              }));
    // The first parameter must be a value.
    stDocuments keyFirst(kManyToOne);
    EXPECT_EQ(L"Unknown annotation type to convert it to string: annotation-key-value - in element "
              L"[variable/annotations/annotation/annotation-key-value]",
              ErrorMessageOf([&] {
                  Helper::ConvertAnnotationElementToAttribute(
                      keyFirst.Source(), keyFirst.Target(),
                      Text(L"Doctrine\\ORM\\Mapping\\ManyToOne"), Text(L"a"),
                      keyFirst.Source().GetNamespaces());
              }));
}

// Elements mode meets the nested annotation under a key and fails, whereas attribute mode passes
// over the same source silently. The path in the message leads to the key-value that holds it.
TEST(CAnnotationXmlHelper, FromAnnotationsFailuresNameTheElement)
{
    stConvertFromAnnotationsCfg elements;
    elements.enmConvertMode = stConvertFromAnnotationsCfg::ConvertModeElements;
    stDocuments docs(kManyToOne);
    EXPECT_EQ(L"Unknown annotation attribute to convert to XML element: annotation - in element "
              L"[variable/annotations/annotation/annotation-key-value]",
              ErrorMessageOf([&] {
                  Helper::ConvertAnnotationElementsToXmlNodes(
                      docs.Source(), docs.Target(), elements, docs.Source().GetNamespaces());
              }));
    // What was written before the failure stays.
    EXPECT_NE(std::string::npos, docs.TargetXml().find("<target-entity>Author</target-entity>"));

    // A key-value without any child is malformed and fails even in attribute mode, which otherwise
    // skips what it cannot write. A child with an empty value is a different case and is merely
    // left out.
    stConvertFromAnnotationsCfg attributes;
    stDocuments empty("<v><annotations><annotation name='A'><annotation-key-value name='k'/>"
                      "</annotation></annotations></v>");
    EXPECT_EQ(L"Invalid <key-value> element, missing child value - in element "
              L"[v/annotations/annotation/annotation-key-value]",
              ErrorMessageOf([&] {
                  Helper::ConvertAnnotationElementsToXmlNodes(
                      empty.Source(), empty.Target(), attributes, empty.Source().GetNamespaces());
              }));
}

// Values of an array become element names. An XML name may not begin with a digit or be empty, so
// `1` and the empty value are skipped without an error and ok remains.
TEST(CAnnotationXmlHelper, ArrayValuesThatAreNoXmlNamesAreSkipped)
{
    stConvertFromAnnotationsCfg elements;
    elements.enmConvertMode = stConvertFromAnnotationsCfg::ConvertModeElements;
    const char numbers[] =
        "<v><annotations><annotation name='A'><annotation-key-value name='ids'>"
        "<annotation-array><annotation-value value='1'/>"
        "<annotation-value value='ok'/><annotation-value value=''/>"
        "</annotation-array></annotation-key-value></annotation></annotations></v>";
    const std::string xml = FromAnnotations(numbers, elements);
    EXPECT_EQ("<target><ids><ok/></ids></target>", xml);
    // Reading the result back confirms that it is well-formed, beyond matching the expected text.
    Quenta::CXmlManipulator reread;
    EXPECT_TRUE(reread.LoadFromBuffer(String::CSmartString<char>(xml.c_str())));
}
