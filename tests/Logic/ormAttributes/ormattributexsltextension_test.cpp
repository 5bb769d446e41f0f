/*
 * Runs small stylesheets that use the orm-attributes extension elements and function, and compares
 * the serialized result with the expected text. The fixture registers the extension once, loads
 * the shared input before each test, and Run wraps a template body into a complete stylesheet
 * matching /model. Most bodies move to a table, column or entity with for-each first, because the
 * extension works relative to the current node. FailureOf does the same as Run but returns the
 * message of the exception that ended the transformation.
 */
#include <Logic/ormAttributes/ormattributexsltextension.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// The first entity holds one entry of each sort the tests need: one without class-kind, a struct
// with a nested struct, a container, and a scalar with a slash in its name. The second has no
// section at all. Several tests depend on the order of the entries, so a new one can change which
// entry fails first.
const char kInputXml[] =
    "<model>"
    "<table name='books' engine='InnoDB' charset='utf8'/>"
    "<column name='title'><options><length>255</length><fixed>no</fixed></options>"
    "<comment>The title</comment><empty/></column>"
    "<entity id='1'><orm-attributes>"
    "<attribute name='table'>books</attribute>"
    "<attribute name='options' class-kind='struct'><attribute name='engine'>InnoDB</attribute>"
    "<attribute name='nested' class-kind='struct'><attribute name='deep'>1</attribute>"
    "</attribute></attribute>"
    "<attribute name='tags' class-kind='container'><attribute name='0'>a</attribute></attribute>"
    "<attribute name='a/b' class-kind='scalar'>slash</attribute>"
    "</orm-attributes></entity>"
    "<entity id='2'/>"
    "</model>";

// Listing o in extension-element-prefixes makes the processor run the o: elements as instructions;
// otherwise they would be copied to the output as ordinary elements. The XML declaration is
// omitted so that results start directly with <out>.
const char kHeader[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
    "xmlns:o='urn:tolvi:xslt:orm-attributes' extension-element-prefixes='o'>"
    "<xsl:output method='xml' omit-xml-declaration='yes'/>";

class OrmAttributeXsltFixture : public ::testing::Test
{
protected:
    // Runs once for the whole suite, before the first test of the fixture, so the registration
    // isn't repeated for each test.
    static void SetUpTestSuite()
    {
        // As the application does at start-up: the XSLT layer first, then the module.
        Quenta::CXsltManipulatorInniter::Instance();
        Logic::COrmAttributeXmlHelperXslt::RegisterXsltExtension();
    }

    void SetUp() override
    {
        // A fatal check: if the input doesn't load, the test body is not run on an empty document.
        ASSERT_TRUE(m_input.LoadFromBuffer(String::CSmartString<char>(kInputXml)));
    }

    // The output of the templates, the first of them matching "/model".
    std::string Run(const std::string& body)
    {
        // Each run has its own manipulator and stylesheet; only the input document is shared
        // between the runs of a test.
        Quenta::CXsltManipulator xslt;
        const std::string sheet = std::string(kHeader) + "<xsl:template match='/model'><out>" +
                                  body + "</out></xsl:template></xsl:stylesheet>";
        EXPECT_TRUE(xslt.LoadFromString(String::CSmartString<char>(sheet.c_str()), L"test.xsl"));
        std::string text = xslt.TransformToString(m_input).c_str();
        // The serializer may end its output with line breaks, which are cut off so that the
        // expected texts need none.
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    // With bDiagnostic the longer diagnostic information is returned instead of the message, for
    // errors whose detail is found only there.
    std::string FailureOf(const std::string& body, bool bDiagnostic = false)
    {
        try {
            Run(body);
        } catch (const Quenta::exception& e) {
            return String::ConvertToStdString(bDiagnostic ? e.GetDiagnosticInformation()
                                                          : e.GetErrorMessage());
        }
        return "no failure";
    }

    Quenta::CXmlManipulator m_input;
};

} // namespace

TEST(COrmAttributeXmlHelperXslt, NamespaceUriIsTheOneOfTheData)
{
    // The same URI is bound to the prefix o in kHeader, so the two have to change together, or the
    // stylesheets would no longer reach the extension.
    EXPECT_STREQ("urn:tolvi:xslt:orm-attributes",
                 Logic::COrmAttributeXmlHelperXslt::GetNamespaceUri());
}

TEST_F(OrmAttributeXsltFixture, ConvertAttributesToOrmAttributes)
{
    // The three attributes of table become entries in their source order. In the second run the
    // braces give engine, so the mask reads name()='engine' and one entry is left. In the third,
    // select yields the string false() as the mask, which rejects everything, and the wrapper
    // stays empty. Both Yes and 1 switch the wrapper on.
    EXPECT_EQ("<out><attribute name=\"name\">books</attribute><attribute name=\"engine\">InnoDB"
              "</attribute><attribute name=\"charset\">utf8</attribute></out>",
              Run("<xsl:for-each select='table'><o:ConvertAttributesToOrmAttributes/>"
                  "</xsl:for-each>"));
    // Encapsulated once; the mask narrows; braces evaluated at the current node.
    EXPECT_EQ("<out><orm-attributes><attribute name=\"engine\">InnoDB</attribute>"
              "</orm-attributes></out>",
              Run("<xsl:for-each select='table'><o:ConvertAttributesToOrmAttributes "
                  "encapsule='Yes' mask=\"name()='{local-name(@engine)}'\"/></xsl:for-each>"));
    // Options may come as child elements.
    EXPECT_EQ("<out><orm-attributes/></out>",
              Run("<xsl:for-each select='table'><o:ConvertAttributesToOrmAttributes>"
                  "<encapsule>1</encapsule><mask select=\"'false()'\"/>"
                  "</o:ConvertAttributesToOrmAttributes></xsl:for-each>"));
}

// With the path *, the children options, comment and empty are selected. Inside options the mask
// removes fixed and keeps length, and empty has no content, so it gives no entry.
TEST_F(OrmAttributeXsltFixture, ConvertXpathItemsToOrmAttributes)
{
    // Nested elements become structs, the mask applies at every level, one wrapper only.
    EXPECT_EQ("<out><orm-attributes><attribute name=\"options\"><attribute name=\"length\">255"
              "</attribute></attribute><attribute name=\"comment\">The title</attribute>"
              "</orm-attributes></out>",
              Run("<xsl:for-each select='column'><o:ConvertXpathItemsToOrmAttributes xpath='*' "
                  "encapsule='true' mask=\"not(self::fixed)\"/></xsl:for-each>"));
    // Without an xpath nothing is selected; a broken expression selects nothing either.
    EXPECT_EQ("<out/>", Run("<xsl:for-each select='column'><o:ConvertXpathItemsToOrmAttributes/>"
                            "<o:ConvertXpathItemsToOrmAttributes xpath='*[' encapsule='no'/>"
                            "</xsl:for-each>"));
}

TEST_F(OrmAttributeXsltFixture, ConvertOrmAttributesToAttributes)
{
    // A struct is skipped, a container fails unless the filter keeps only scalars.
    EXPECT_EQ("<out><e table=\"books\" a/b=\"slash\"/></out>",
              Run("<xsl:for-each select=\"entity[@id='1']\"><e>"
                  "<o:ConvertOrmAttributesToAttributes class-kind-filter='scalar'/></e>"
                  "</xsl:for-each>"))
        << "the XML attribute name is taken as it stands";
    // Without a filter, table is written, the struct options is skipped and the container tags
    // stops the run before a/b is reached. The exception leaves the transformation and arrives
    // here with its message intact.
    const std::string failure = FailureOf(
        "<xsl:for-each select=\"entity[@id='1']\"><e><o:ConvertOrmAttributesToAttributes/></e>"
        "</xsl:for-each>");
    EXPECT_EQ("Unknown attribute type to convert it to string [container] in element "
              "[/model/entity/orm-attributes/attribute[name='tags']]",
              failure);
    // The mask is tested on the attribute entries themselves, hence @name and not name(). It
    // removes tags before its kind is looked at, so this run succeeds without a class-kind filter.
    EXPECT_EQ("<out><e table=\"books\"/></out>",
              Run("<xsl:for-each select=\"entity[@id='1']\"><e>"
                  "<o:ConvertOrmAttributesToAttributes mask=\"@name='table'\"/></e>"
                  "</xsl:for-each>"));
}

// With the struct filter only options passes at the top, but its member engine, which has no
// class-kind, is still written. In the second run the braces are evaluated at the entity and give
// table, so the mask becomes @name='table'. It is applied to the entries of the selected section,
// not to the section.
TEST_F(OrmAttributeXsltFixture, ConvertOrmAttributesToChildElements)
{
    // The filter applies at the top level only; members of a struct are nested elements.
    EXPECT_EQ("<out><e><options><engine>InnoDB</engine><nested><deep>1</deep></nested>"
              "</options></e></out>",
              Run("<xsl:for-each select=\"entity[@id='1']\"><e>"
                  "<o:ConvertOrmAttributesToChildElements class-kind-filter='struct'/></e>"
                  "</xsl:for-each>"));
    // A selection of the section itself is unwrapped.
    EXPECT_EQ("<out><e><table>books</table></e></out>",
              Run("<xsl:for-each select=\"entity[@id='1']\"><e>"
                  "<o:ConvertOrmAttributesToChildElements xpath='orm-attributes' "
                  "mask=\"@name='{orm-attributes/attribute[1]/@name}'\"/></e></xsl:for-each>"));
}

TEST_F(OrmAttributeXsltFixture, CreateOrmAttributesFromValues)
{
    // An xpath child takes its path from select or from its text, a value child its text from
    // value or from its content. Braces work in both name and value: name(table/@engine) gives the
    // name engine. No for-each is used, so the paths start at model. The entry with the empty
    // value is left out.
    EXPECT_EQ("<out><orm-attributes><attribute name=\"table\">books</attribute>"
              "<attribute name=\"engine\">InnoDB</attribute>"
              "<attribute name=\"fixed\">no</attribute><attribute name=\"kind\">table</attribute>"
              "<attribute name=\"note\">a &lt;b&gt;</attribute></orm-attributes></out>",
              Run("<o:CreateOrmAttributesFromValues encapsule='yes'>"
                  "<xpath name='table' select='table/@name'/>"
                  "<xpath name='{name(table/@engine)}'>table/@engine</xpath>"
                  "<!-- a comment is ignored -->"
                  "<xpath name='fixed' select='column/options/fixed'/>"
                  "<value name='kind' value='{name(table)}'/>"
                  "<value name='empty' value=''/>"
                  "<value name='note'>a &lt;b&gt;</value>"
                  "</o:CreateOrmAttributesFromValues>"));
    // With no children the wrapper is still written when asked for; without the option the
    // instruction leaves no trace.
    EXPECT_EQ("<out><orm-attributes/></out>",
              Run("<o:CreateOrmAttributesFromValues encapsule='1'/>"));
    EXPECT_EQ("<out/>", Run("<o:CreateOrmAttributesFromValues/>"));
    // Every child element here describes an entry to create, so options can't be given as children
    // as they can for ConvertAttributesToOrmAttributes. An unexpected name is an error, not
    // ignored.
    EXPECT_EQ("Unknown CreateOrmAttributesFromValues attribute creation [encapsule]",
              FailureOf("<o:CreateOrmAttributesFromValues><encapsule>yes</encapsule>"
                        "</o:CreateOrmAttributesFromValues>"));
}

TEST_F(OrmAttributeXsltFixture, CreateAttributeFromOrmAttribute)
{
    // The lookup compares whole names, so a/b is found as one entry. The missing one adds no m
    // attribute and raises no error.
    EXPECT_EQ("<out><e t=\"books\" s=\"slash\"/></out>",
              Run("<xsl:for-each select=\"entity[@id='1']\"><e>"
                  "<o:CreateAttributeFromOrmAttribute attribute='t' orm-attribute='table'/>"
                  "<o:CreateAttributeFromOrmAttribute attribute='s' orm-attribute='a/b'/>"
                  "<o:CreateAttributeFromOrmAttribute attribute='m' orm-attribute='missing'/>"
                  "</e></xsl:for-each>"));
    EXPECT_EQ("Missing param `attribute` for `CreateAttributeFromOrmAttribute`",
              FailureOf("<o:CreateAttributeFromOrmAttribute orm-attribute='table'/>"));
    // An empty parameter is treated the same as one that isn't given.
    EXPECT_EQ("Missing param `orm-attribute` for `CreateAttributeFromOrmAttribute`",
              FailureOf("<o:CreateAttributeFromOrmAttribute attribute='t' orm-attribute=''/>"));
}

TEST_F(OrmAttributeXsltFixture, ExistsOrmAttributeByFullName)
{
    // The name engine exists only inside the struct options, so it isn't found: the lookup covers
    // the top level of the section. The entity without a section answers false instead of failing.
    // In the last check of this test the function stands in a predicate, where it looks at the
    // entity being tested and not at the current model element.
    EXPECT_EQ("<out><e id=\"1\" t=\"yes\" s=\"yes\"/><e id=\"2\"/></out>",
              Run("<xsl:for-each select='entity'><e id='{@id}'>"
                  "<xsl:if test=\"o:ExistsOrmAttributeByFullName('table')\">"
                  "<xsl:attribute name='t'>yes</xsl:attribute></xsl:if>"
                  "<xsl:if test=\"o:ExistsOrmAttributeByFullName('a/b')\">"
                  "<xsl:attribute name='s'>yes</xsl:attribute></xsl:if>"
                  "<xsl:if test=\"o:ExistsOrmAttributeByFullName('engine')\">"
                  "<xsl:attribute name='nested'>yes</xsl:attribute></xsl:if>"
                  "</e></xsl:for-each>"));
    // One call has too few arguments and one too many; both must be refused, as the function takes
    // exactly one.
    for (const char* call :
         {"o:ExistsOrmAttributeByFullName()", "o:ExistsOrmAttributeByFullName('a', 'b')"}) {
        const std::string failure =
            FailureOf(std::string("<xsl:value-of select=\"") + call + "\"/>", true);
        // Only a part of the text is searched for, because the diagnostic information holds more
        // than this message.
        EXPECT_NE(std::string::npos, failure.find("need 1arguments")) << call << ": " << failure;
    }
    // The next transformation is unaffected.
    EXPECT_EQ("<out>true</out>",
              Run("<xsl:value-of select=\"entity[o:ExistsOrmAttributeByFullName('tags')] and "
                  "true()\"/>"));
}
