/*
 * Runs small stylesheets with the annotation extension's elements and function over one AST
 * document and compares the serialised result as text. The fixture registers the extension once
 * for its suite and loads the document anew before each test; Run wraps the given templates in a
 * common header, transforms the document and hands back the text. One test puts the conversions in
 * both directions into a single stylesheet. Another provokes errors inside a transformation,
 * expects them as exceptions in the caller, and then transforms again, since the registration is
 * shared by all runs.
 */
#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXsltExtension/annotationxmlhelperxslt.h>

#include "../../asttestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>

#include <gtest/gtest.h>

#include <string>

using namespace ProgramParser2;

namespace
{

// The class part feeds the conversions from annotations to plain XML: title has named parameters,
// a positional value and a second annotation, author has an array parameter. The source-table
// element stands outside the class and feeds the opposite direction with two attributes and one
// empty child. A double backslash in these literals is one backslash in the document.
const char kAstXml[] =
    "<ast><class name='Book' full-name='App\\Book'><annotations>"
    "<annotation name='ORM\\Table' full-name='Doctrine\\ORM\\Mapping\\Table'>"
    "<annotation-key-value name='name'><annotation-value value='books'/></annotation-key-value>"
    "</annotation></annotations>"
    "<variable name='title'><annotations>"
    "<annotation name='ORM\\Column' full-name='Doctrine\\ORM\\Mapping\\Column'>"
    "<annotation-key-value name='type'><annotation-value value='string'/></annotation-key-value>"
    "<annotation-key-value name='length'><annotation-value value='255'/></annotation-key-value>"
    "<annotation-value value='positional'/></annotation>"
    "<annotation name='Doc' full-name='Doc'><annotation-value value='hello'/></annotation>"
    "</annotations></variable>"
    "<variable name='author'><annotations>"
    "<annotation name='ORM\\ManyToOne' full-name='Doctrine\\ORM\\Mapping\\ManyToOne'>"
    "<annotation-key-value name='targetEntity'><annotation-value value='Author'/>"
    "</annotation-key-value>"
    "<annotation-key-value name='inversedBy'><annotation-value value='books'/>"
    "</annotation-key-value>"
    "<annotation-key-value name='cascade'><annotation-array><annotation-value value='persist'/>"
    "</annotation-array></annotation-key-value></annotation></annotations></variable>"
    "</class>"
    "<source-table id='7' join-column='user_id'><persist/></source-table></ast>";

// Left open on purpose: Run adds the templates and the closing tag. The extension-element-prefixes
// attribute makes the processor execute the a: elements; without it they would be copied to the
// output as literal elements. Leaving out the XML declaration lets the expected texts begin at
// their root element.
const char kHeader[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
    "xmlns:a='urn:tolvi:xslt:annotations' extension-element-prefixes='a'>"
    "<xsl:output method='xml' omit-xml-declaration='yes'/>";

class AnnotationXsltFixture : public ::testing::Test
{
protected:
    // The test framework calls this once before the first test of the suite, so the registration
    // is not repeated for each test.
    static void SetUpTestSuite()
    {
        // The result is dropped: the call is made for what obtaining the instance does, and it
        // comes ahead of the registration.
        Quenta::CXsltManipulatorInniter::Instance();
        CAnnotationXmlHelperXslt::RegisterXsltExtension();
    }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test transforms a document
        // that did not load.
        ASSERT_TRUE(m_input.LoadFromBuffer(String::CSmartString<char>(kAstXml)));
    }

    // Exceptions of the transformation pass through to the caller, which the failure test relies
    // on. Each call has its own manipulator, so a stylesheet never carries over to the next run.
    std::string Run(const std::string& templates)
    {
        Quenta::CXsltManipulator xslt;
        const std::string sheet = std::string(kHeader) + templates + "</xsl:stylesheet>";
        // An ASSERT macro can't be used in a function that returns a value, so a stylesheet that
        // does not load is recorded as a failure and the run goes on.
        EXPECT_TRUE(xslt.LoadFromString(String::CSmartString<char>(sheet.c_str()), L"test.xsl"));
        std::string text = xslt.TransformToString(m_input).c_str();
        // Line ends after the root element are dropped, so the expected texts need none. The check
        // for empty text must come first, because back() on an empty string is undefined.
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    Quenta::CXmlManipulator m_input;
};

} // namespace

TEST(CAnnotationXmlHelperXslt, NamespaceUriIsTheOneOfTheData)
{
    // This has to equal the URI bound to the prefix a in kHeader, or the stylesheets here would
    // address another namespace. EXPECT_STREQ compares the characters, not the pointers.
    EXPECT_STREQ("urn:tolvi:xslt:annotations", CAnnotationXmlHelperXslt::GetNamespaceUri());
}

TEST_F(AnnotationXsltFixture, AllElementsAndTheFunctionInOneStylesheet)
{
    // Settings are given in several forms: full-name as an attribute, as a child element, and as a
    // value computed for each field. The computed one is empty on title, which has no ManyToOne. A
    // rename takes its new name from the text or from destination, a default its value from value
    // or from the text. The test for 'Missing' must add nothing, so the expected entity has no
    // such attribute.
    const std::string templates =
        "<xsl:template match='/ast'><out>"
        "<xsl:for-each select='class'><entity>"
        "<xsl:if test=\"a:ExistsAnnotationElementByFullName(annotations/annotation/@full-name)\">"
        "<xsl:attribute name='table'>yes</xsl:attribute></xsl:if>"
        "<xsl:if test=\"a:ExistsAnnotationElementByFullName('Missing')\">"
        "<xsl:attribute name='missing'>yes</xsl:attribute></xsl:if>"
        "<a:ConvertAnnotationElementsToAttributes full-name='Doctrine\\ORM\\Mapping\\Table'/>"
        "<xsl:for-each select='variable'><field>"
        "<a:ConvertAnnotationElementsToChildElements>"
        "<full-name>Doctrine\\ORM\\Mapping\\Column</full-name>"
        "</a:ConvertAnnotationElementsToChildElements>"
        "<a:ConvertAnnotationElementsToChildElementsAndAttributes "
        "full-name=\"{annotations/annotation[@name='ORM\\ManyToOne']/@full-name}\" mask=''>"
        "<rename-rules><rename source='targetEntity'>entity</rename>"
        "<rename source='inversedBy' destination='inverse'/></rename-rules>"
        "<default-values><default name='nullable' value='true'/><default name='lazy'>no</default>"
        "</default-values>"
        "</a:ConvertAnnotationElementsToChildElementsAndAttributes>"
        "<a:ConvertAnnotationElementToAttribute full-name='Doc' attribute='text'/>"
        "</field></xsl:for-each>"
        "</entity></xsl:for-each>"
        "<xsl:for-each select='source-table'>"
        "<to1><a:ConvertAttributesToAnnotationElement name='Table' encapsule='Yes'/></to1>"
        "<to2><a:ConvertElementToAnnotationElement name='Cascade' "
        "annotation-element='annotation-key-value'><encapsule>2</encapsule>"
        "</a:ConvertElementToAnnotationElement></to2>"
        "<to3><a:ConvertElementToAnnotationElement xpath='@id' name='x' encapsule='0'/></to3>"
        "<to4><a:ConvertXpathToAnnotationElement xpath='@*' prefix='ORM' name='join-table' "
        "encapsule='off'/></to4>"
        "<to5><a:ConvertXpathToAnnotationElement xpath='@id' name='Win'><name>Lose</name>"
        "</a:ConvertXpathToAnnotationElement></to5>"
        "<to6><a:ConvertXpathToAnnotationElement xpath='@id' name=''><name>Lose</name>"
        "</a:ConvertXpathToAnnotationElement></to6>"
        "</xsl:for-each>"
        "</out></xsl:template>";
    // The title field: mode 1 by the child element setting; the template of the mode 2 element
    // gives the empty text on it, which leaves the record's default (no full name), so every
    // annotation of the field is converted; the first parameter of "Doc" as one attribute.
    const std::string title =
        "<field type=\"string\" length=\"255\" lazy=\"no\" nullable=\"true\" text=\"hello\">"
        "<type>string</type><length>255</length><value>positional</value>"
        "<value>positional</value><value>hello</value></field>";
    // The author field: both forms of the rename rule, the defaults, an array as an element.
    const std::string author = "<field entity=\"Author\" inverse=\"books\" lazy=\"no\" "
                               "nullable=\"true\"><cascade><persist/></cascade></field>";
    // Annotation names become upper camel case and parameter names lower: join-table gives
    // JoinTable, join-column gives joinColumn. The encapsule values Yes and 2 add the annotations
    // wrapper; 0, off and no setting leave it out. In to5 the name attribute wins over the child
    // element. In to6 it wins even when empty, so the parameter comes out with no annotation
    // around it.
    const std::string toAnnotations =
        "<to1><annotations><annotation name=\"Table\"><annotation-key-value name=\"id\">"
        "<annotation-value value=\"7\"/></annotation-key-value>"
        "<annotation-key-value name=\"joinColumn\"><annotation-value value=\"user_id\"/>"
        "</annotation-key-value></annotation></annotations></to1>"
        "<to2><annotations><annotation-key-value name=\"cascade\"><annotation-array>"
        "<annotation-value value=\"persist\"/></annotation-array></annotation-key-value>"
        "</annotations></to2>"
        "<to3><annotation name=\"X\"><annotation-key-value name=\"id\">"
        "<annotation-value value=\"7\"/></annotation-key-value></annotation></to3>"
        "<to4><annotation name=\"ORM\\JoinTable\"><annotation-key-value name=\"id\">"
        "<annotation-value value=\"7\"/></annotation-key-value>"
        "<annotation-key-value name=\"joinColumn\"><annotation-value value=\"user_id\"/>"
        "</annotation-key-value></annotation></to4>"
        "<to5><annotation name=\"Win\"><annotation-key-value name=\"id\">"
        "<annotation-value value=\"7\"/></annotation-key-value></annotation></to5>"
        "<to6><annotation-key-value name=\"id\"><annotation-value value=\"7\"/>"
        "</annotation-key-value></to6>";
    // Comparing the whole text also fixes the order: table stands before name because the xsl:if
    // runs before the conversion, and lazy stands before nullable although the stylesheet lists
    // them the other way round.
    EXPECT_EQ("<out><entity table=\"yes\" name=\"books\">" + title + author + "</entity>" +
                  toAnnotations + "</out>",
              Run(templates));
}

TEST_F(AnnotationXsltFixture, FailuresReachTheCallerAndTheNextTransformationWorks)
{
    // An attribute setting that is present but empty counts as missing. The error arises while the
    // stylesheet runs and must arrive with its message unchanged, hence the exact comparison.
    const std::wstring missing = AstTest::ErrorMessageOf([&] {
        Run("<xsl:template match='/ast'><out><xsl:for-each select='class/variable'>"
            "<a:ConvertAnnotationElementToAttribute full-name='Doc' attribute=''/>"
            "</xsl:for-each></out></xsl:template>");
    });
    EXPECT_EQ(L"Missing attribute name in ConvertAnnotationElementToAttribute", missing);

    // The second xpath selects the children of the annotations, not the annotations themselves, so
    // the converter meets an annotation-key-value where it expects an annotation. Only that part
    // of the message is compared.
    const std::wstring invalid = AstTest::ErrorMessageOf([&] {
        Run("<xsl:template match='/ast'><out><xsl:for-each select='class/variable'>"
            "<a:ConvertAnnotationElementsToChildElements "
            "full-name='Doctrine\\ORM\\Mapping\\ManyToOne' child-mask=\"not(@name='cascade')\"/>"
            "<a:ConvertAnnotationElementsToChildElements xpath='annotations/annotation/*'/>"
            "</xsl:for-each></out></xsl:template>");
    });
    EXPECT_NE(
        std::wstring::npos,
        invalid.find(L"Can't convert Annotations to * from unknown element annotation-key-value"))
        << invalid;

    // Two arguments are an XPath error: the transformation fails.
    EXPECT_ANY_THROW(
        Run("<xsl:template match='/ast'><xsl:value-of "
            "select=\"a:ExistsAnnotationElementByFullName('a', 'b')\"/></xsl:template>"));

    // This follows three failed runs in the same process. The function is called once with the ast
    // element as context and once inside a predicate, where each class is the context; one true
    // operand is enough for the ok attribute.
    EXPECT_EQ("<out ok=\"yes\"/>",
              Run("<xsl:template match='/ast'><out><xsl:if "
                  "test=\"a:ExistsAnnotationElementByFullName('App\\Book') or "
                  "class[a:ExistsAnnotationElementByFullName('Doctrine\\ORM\\Mapping\\Table')]\">"
                  "<xsl:attribute name='ok'>yes</xsl:attribute></xsl:if></out></xsl:template>"));
}
