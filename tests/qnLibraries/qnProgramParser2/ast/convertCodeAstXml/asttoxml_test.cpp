/*
 * Writes hand-built trees to XML and compares the text with exact strings. Both XmlOf overloads
 * save into a fresh document, turn it into text and strip the declaration and the trailing line
 * breaks, so the expected strings hold nothing but the elements. One overload sets whether
 * modified marks are written, the other passes a filter and hands back the depth reported by the
 * writer. The last tests also read the result back and save over a document that already has
 * content.
 */
#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttrait.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttoxml.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

// The document without its declaration line.
std::string XmlOf(const CAst& ast, bool bSaveModified)
{
    Quenta::CXmlManipulator document;
    EXPECT_TRUE(SaveAstToXmlElement(ast, document, bSaveModified));
    std::string text = document.SaveToBuffer(true).c_str();
    // The searched text is 3 characters long, so erasing up to its start plus 3 leaves the root
    // element at the front. Text without a declaration is kept whole.
    const std::size_t declarationEnd = text.find("?>\n");
    if (declarationEnd != std::string::npos)
        text.erase(0, declarationEnd + 3);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The same, written through the filter; deepest gets what the writer reports.
std::string XmlOf(const CAst& ast, const stAstXmlFilter& filter, int& deepest)
{
    Quenta::CXmlManipulator document;
    // The address of the caller's variable goes to the writer, which stores the depth there, so
    // the one call yields both the text and the number.
    EXPECT_TRUE(SaveAstToXmlElement(ast, document, filter, &deepest));
    std::string text = document.SaveToBuffer(true).c_str();
    text.erase(0, text.find("?>\n") + 3);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

TEST(SaveAstToXmlElement, WritesNodesPropertiesAndModifiedMarks)
{
    CAst ast;
    auto& comment = ast.GetRoot().AddNewChild<CAstComment>();
    // Start mark and content are separate properties and become two attributes, although they form
    // one comment in the code.
    comment.SetCommentStart(Text(L"//"));
    comment.SetContent(Text(L" note"));
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"Foo"), Text(L"class"));
    cls.SetGroupBegin(Text(L"{"));
    cls.AddNewChild<CAstWhitespace>(Text(L" "));
    // An empty modifier counts as unset: the expected class element has no attribute for it.
    cls.SetMemberAccessModifier(Text(L""));
    ast.GetRoot().SetContentAfter(Text(L"\n"));
    // The whitespace was added before the class is marked, and it carries the mark in the output
    // as well, while the comment beside the class does not.
    cls.SetModified(true);

    // The type "class" is missing from the text because it is the default. The full name equals
    // the name, as no namespace is involved, and a line break in a value becomes &#10; so that it
    // survives reading.
    EXPECT_EQ("<ast content-after=\"&#10;\"><comment content=\" note\" comment-start=\"//\"/>"
              "<class name=\"Foo\" full-name=\"Foo\" group-begin=\"{\" ast-modified=\"true\">"
              "<white-space content=\" \" ast-modified=\"true\"/></class></ast>",
              XmlOf(ast, true));
    // Without the request no mark is written, whatever the flags.
    EXPECT_EQ(std::string::npos, XmlOf(ast, false).find("ast-modified"));
}

TEST(SaveAstToXmlElement, DefaultsStayOut)
{
    CAst ast;
    auto& interface = ast.GetRoot().AddNewChild<CAstClass>(Text(L"I"), Text(L"interface"));
    // A new class takes its full name from its name, which would add a full-name attribute.
    // Clearing it leaves the type as the one thing that differs between the two classes.
    interface.SetFullName(Text());
    auto& plain = ast.GetRoot().AddNewChild<CAstClass>(Text(L"C"), Text(L"class"));
    plain.SetFullName(Text());
    // The interface flag is written when true and left out when false, so the two nameless
    // functions give different elements.
    ast.GetRoot().AddNewChild<CAstFunction>(Text(), true);
    ast.GetRoot().AddNewChild<CAstFunction>(Text(), false);
    // The whole list of a trait use is saved as a single string under the attribute "name" and is
    // not split at the comma.
    ast.GetRoot().AddNewChild<CAstTrait>(Text(L"T1, T2"));
    EXPECT_EQ("<ast><class name=\"I\" type=\"interface\"/><class name=\"C\"/>"
              "<function interface=\"true\"/><function/><traits name=\"T1, T2\"/></ast>",
              XmlOf(ast, false));
}

TEST(SaveAstToXmlElement, TemplatesComeBeforeChildrenWithoutDefaultType)
{
    CAst ast;
    auto& function = ast.GetRoot().AddNewChild<CAstFunction>(Text(L"f"), false);
    // The command is added before the template use, yet the expected text has use-template first.
    // The order in the XML comes from the writer, not from the order of the calls.
    function.AddNewChild<CAstCommand>().SetContent(Text(L"return;"));
    // The type "content" is the default and does not show up in the element.
    CAstTemplateUse& use = function.AddTemplateUse(Text(L"content"));
    use.SetName(Text(L"getter"));
    CAstTemplateParam& param = use.AddParam();
    param.SetName(Text(L"field"));
    param.SetValue(Text(L"name"));
    // Function and command carry the mark in the output, but use-template and its param do not.
    function.SetModified(true);
    EXPECT_EQ("<ast><function name=\"f\" full-name=\"f\" ast-modified=\"true\">"
              "<use-template name=\"getter\"><param name=\"field\" value=\"name\"/></use-template>"
              "<command content=\"return;\" ast-modified=\"true\"/></function></ast>",
              XmlOf(ast, true));
}

TEST(SaveAstToXmlElement, InnerRootIsFlattenedIntoItsParent)
{
    CAst ast;
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"A"), Text(L"class"));
    cls.SetFullName(Text());
    // A root below another element gets no element of its own. Its content becomes the content of
    // the class, which has none itself, and its children take its place, so the command comes
    // before the line break added later.
    auto& inner = cls.AddNewChild<CAstRoot>();
    inner.SetContent(Text(L"inner"));
    inner.AddNewChild<CAstCommand>().SetContent(Text(L"x"));
    cls.AddNewChild<CAstNewLine>(Text(L"\n"));
    EXPECT_EQ("<ast><class name=\"A\" content=\"inner\"><command content=\"x\"/>"
              "<new-line content=\"&#10;\"/></class></ast>",
              XmlOf(ast, false));
}

TEST(SaveAstToXmlElement, AFilterLeavesOutKindsWithWhatIsBelowThemAndUnnamedProperties)
{
    CAst ast;
    // The same kind appears below the root and again inside the class, so leaving out new-line has
    // to work on both levels.
    ast.GetRoot().AddNewChild<CAstNewLine>(Text(L"\n"));
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"A"), Text(L"class"));
    cls.SetGroupBegin(Text(L"{"));
    auto& function = cls.AddNewChild<CAstFunction>(Text(L"f"), false);
    function.AddNewChild<CAstCommand>().SetContent(Text(L"return;"));
    cls.AddNewChild<CAstNewLine>(Text(L"\n"));
    ast.GetRoot().SetContentAfter(Text(L"\n"));

    // The first list names element kinds to drop, the second names properties to keep. An empty
    // second list keeps all properties. Once it names something, the others go, even content-after
    // on the root.
    struct stCase {
        std::vector<std::wstring> leftOut;
        std::vector<std::wstring> kept;
        const char* xml;
    };
    const stCase cases[] = {
        // Nothing named: the document as the plain writer gives it.
        {{}, {}, "<ast content-after=\"&#10;\"><new-line content=\"&#10;\"/><class name=\"A\" "
                 "full-name=\"A\" group-begin=\"{\"><function name=\"f\" full-name=\"f\">"
                 "<command content=\"return;\"/></function><new-line content=\"&#10;\"/></class>"
                 "</ast>"},
        {{L"new-line"}, {}, "<ast content-after=\"&#10;\"><class name=\"A\" full-name=\"A\" "
                            "group-begin=\"{\"><function name=\"f\" full-name=\"f\"><command "
                            "content=\"return;\"/></function></class></ast>"},
        // A left-out node takes what is below it along; the root is always written.
        {{L"function", L"ast"}, {}, "<ast content-after=\"&#10;\"><new-line content=\"&#10;\"/>"
                                    "<class name=\"A\" full-name=\"A\" group-begin=\"{\">"
                                    "<new-line content=\"&#10;\"/></class></ast>"},
        {{}, {L"name", L"content"}, "<ast><new-line content=\"&#10;\"/><class name=\"A\"><function "
                                    "name=\"f\"><command content=\"return;\"/></function>"
                                    "<new-line content=\"&#10;\"/></class></ast>"},
        {{L"new-line", L"command"}, {L"full-name"},
         "<ast><class full-name=\"A\"><function full-name=\"f\"/></class></ast>"},
    };
    for (const stCase& test : cases) {
        // The expected text serves as the label of the row, so a failure in the loop shows which
        // case it belongs to.
        SCOPED_TRACE(test.xml);
        stAstXmlFilter filter;
        filter.leftOutElements = test.leftOut;
        filter.keptProperties = test.kept;
        // Starting from 0 makes sure that the 4 checked below was stored by the writer.
        int deepest = 0;
        EXPECT_EQ(test.xml, XmlOf(ast, filter, deepest));
        // The deepest element of the whole tree, left out or not: ast, class, function, command.
        EXPECT_EQ(4, deepest);
    }
}

TEST(SaveAstToXmlElement, NonAsciiTextIsUtf8)
{
    CAst ast;
    // The emoji lies outside the 16-bit range. Where wchar_t has 16 bits it is held as two units,
    // which have to come out as one sequence of four bytes.
    ast.GetRoot().AddNewChild<CAstCommand>().SetContent(Text(L"\u00e9t\u00e9 \U0001F600"));
    EXPECT_EQ("<ast><command content=\"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\"/></ast>",
              XmlOf(ast, false));
}

TEST(SaveAstToXmlElement, CharactersXmlForbidsAreWrittenAsReplacementsThatReadBack)
{
    // The bytes EF BF BD are U+FFFD, the replacement character, and each forbidden character gives
    // one of them. In the first row the literal is split before "b", because a hex escape would
    // otherwise take the letter as a further digit.
    struct stCase
    {
        const wchar_t* content;
        const char* written;
    } const cases[] = {
        {L"a\fb", "a\xEF\xBF\xBD" "b"},
        {L"\x02\x01\x1F", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {L"\xFFFE\xFFFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {L"x\xD800y\xDFFF", "x\xEF\xBF\xBDy\xEF\xBF\xBD"},
        // Allowed characters stay as they are; line breaks and tabs as references.
        {L"\t\r\n\x7F\xFFFD\U0010FFFF", "&#9;&#13;&#10;\x7F\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.written);
        CAst ast;
        ast.GetRoot().AddNewChild<CAstCommand>().SetContent(Text(c.content));
        const std::string xml = XmlOf(ast, false);
        EXPECT_EQ(std::string("<ast><command content=\"") + c.written + "\"/></ast>", xml);

        // The tree is saved again because XmlOf returns text without its declaration, while the
        // reading below starts from a complete buffer.
        Quenta::CXmlManipulator document;
        SaveAstToXmlElement(ast, document, false);
        Quenta::CXmlManipulator read;
        // An unreplaced control character would make the parser refuse the text. What was replaced
        // cannot be recovered, so the check is limited to the document loading and its root having
        // a child.
        ASSERT_TRUE(read.LoadFromBuffer(document.SaveToBuffer(false), L"ast.xml"));
        EXPECT_TRUE(read.GetRootElement()->HasChildElements());
    }
}

TEST(SaveAstToXmlElement, ReplacesWhatTheDocumentHeld)
{
    Quenta::CXmlManipulator document;
    // Both the name of the old root and its child have to disappear. If the new tree were merged
    // in, one of the two checks at the end would fail.
    ASSERT_TRUE(document.LoadFromString(Text(L"<old><x/></old>")));
    CAst ast;
    EXPECT_TRUE(SaveAstToXmlElement(ast, document, false));
    EXPECT_EQ(L"ast", W(document.GetRootElement()->GetName()));
    EXPECT_FALSE(document.GetRootElement()->HasChildElements());
}

} // namespace
