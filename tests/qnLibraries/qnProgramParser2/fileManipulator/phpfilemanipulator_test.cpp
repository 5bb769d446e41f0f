/*
 * Takes PHP source through the manipulator's tree and back, directly, through files and through
 * the XML form, and checks that the text survives. The helpers turn a tree into code, XML or a
 * list of class members, and the tests compare those strings instead of the nodes. Parsing a
 * buffer throws on broken source, while parsing a file logs a warning and answers false; both
 * answer false for text without an opening tag. Annotations are read from members after
 * OptimizeAstTree, and UnoptimizeAstTree must run before the original code can be written again.
 */
#include <qnLibraries/qnProgramParser2/fileManipulator/phpfilemanipulator.h>

#include "../asttestsupport.h"
#include "../filefixtures.h"

#include <support/mainlogrecorder.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationableextension.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/merge/stmergerules.h>
#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace
{

typedef String::CSmartString<wchar_t> Text;
typedef String::CSmartString<char> Bytes;

// The encoding is named explicitly, so the path does not depend on the locale of the machine that
// runs the tests.
Quenta::CFilePath PathOf(const std::string& utf8)
{
    return Quenta::CFilePath(String::ConvertToWide(utf8.c_str(), -1, "UTF-8"));
}

std::string CodeOf(const CAbstractFileManipulator& manipulator)
{
    const Bytes code = ConvertAstToCode(manipulator.GetAst());
    // The length is passed along, so a zero byte in the code would not cut the text short in a
    // comparison.
    return std::string(code.c_str(), static_cast<std::size_t>(code.GetLength()));
}

// With the default, the XML also carries the modified marks, so comparing two results compares
// those marks too. The tests that search the XML for text or names pass false.
std::string XmlOf(CAbstractFileManipulator& manipulator, bool bWithModifiedMarks = true)
{
    Quenta::CXmlManipulator document;
    manipulator.SaveAstToXmlDocument(document, bWithModifiedMarks);
    return document.SaveToBuffer(true).c_str();
}

bool ParseText(CPhpFileManipulator& manipulator, const std::string& text)
{
    // Passes the size as well as the pointer, so the text is not measured by a terminator. Errors
    // in the source leave as exceptions; false means that no PHP was found.
    return manipulator.ParseSourceBuffer(Bytes(text.data(), static_cast<int>(text.size())));
}

// Shares the class name with kGeneratedFile but no method, so a merge of the two meets one method
// that only the user has and one that only the generator has.
const char kUserFile[] = "<?php\n"
                         "class Book\n"
                         "{\n"
                         "    function getTitle() { return $this->title; }\n"
                         "}\n";
const char kGeneratedFile[] = "<?php\n"
                              "class Book\n"
                              "{\n"
                              "    function getId() { return $this->id; }\n"
                              "}\n";

// Each child of the element, as the optimised tree holds it: "kind name [annotations]" with
// the full names of the annotations attached to it, and for a statement kept as text its text.
std::vector<std::string> MembersOf(const CAstHierachyElement& parent)
{
    std::vector<std::string> members;
    for (const CAstElement* pChild : parent.GetChilds()) {
        const std::string kind = String::ConvertToStdString(pChild->GetElementType());
        // Layout and the holders of annotations are no members; without this filter the rows would
        // depend on formatting. The types are compared exactly, so a type spelled in another way
        // would show up as a row of its own.
        if (kind == "new-line" || kind == "indent" || kind == "white-space" ||
            kind == "annotations-orignal-location" || kind == "annotations")
            continue;
        std::string row = kind + " " + String::ConvertToStdString(pChild->GetName());
        // A comment keeps its opening and closing marks apart from its content, so the row puts
        // them around it again: an attribute reads as "comment #[B]".
        if (const auto* pComment = dynamic_cast<const CAstComment*>(pChild))
            row += String::ConvertToStdString(pComment->GetCommentStart());
        if (kind == "unknown" || kind == "comment")
            row += String::ConvertToStdString(pChild->GetContent());
        if (const auto* pComment = dynamic_cast<const CAstComment*>(pChild))
            row += String::ConvertToStdString(pComment->GetCommentEnd());
        // The extension is a separate base class, so the cast gives null for kinds of elements
        // that can't hold annotations. The const_cast is needed because the target type is not
        // const; the element is not changed here.
        auto* pExtension =
            dynamic_cast<CAstAnnotationAbleExtension*>(const_cast<CAstElement*>(pChild));
        if (pExtension != nullptr && pExtension->GetAnnotations() != nullptr) {
            row += " [";
            for (const CAstElement* pAnnotation : pExtension->GetAnnotations()->GetChilds()) {
                // Other children of the holder are passed over. A holder without any annotation
                // would still show as "[]", which tells it apart from a member that has no holder.
                if (pAnnotation->IsElementType(L"annotation"))
                    row += String::ConvertToStdString(pAnnotation->GetFullName()) + ";";
            }
            row += "]";
        }
        members.push_back(row);
    }
    return members;
}

// Looks at the direct children of the root and returns the first class; a second one would go
// unnoticed. The reference points into the manipulator's tree, so it is valid no longer than that
// tree.
const CAstHierachyElement& OnlyClassOf(CAbstractFileManipulator& manipulator)
{
    for (const CAstElement* pChild : manipulator.GetAst().GetRoot().GetChilds()) {
        if (pChild->IsElementType(L"class"))
            return static_cast<const CAstHierachyElement&>(*pChild);
    }
    throw std::runtime_error("no class");
}

} // namespace

// What the import's stylesheet reads of a class written with today's PHP: the doc blocks stay
// with their declarations across attributes, constants and readonly members.
TEST(CPhpFileManipulator, ModernMembersKeepTheirMappings)
{
    // Covers a byte order mark, a function import, a grouped import with an alias, and attributes
    // both after and before a doc block. The text 'a]' holds a bracket inside a string, which must
    // not end the attribute.
    const std::string source =
        "\xEF\xBB\xBF<?php\nnamespace App;\nuse function in_array;\n"
        "use Doctrine\\ORM\\{Mapping as ORM, EntityRepository};\n"
        "/** @ORM\\Entity */\n#[\\AllowDynamicProperties]\nreadonly class Subject\n{\n"
        "    final public const KIND = 'x';\n"
        "    #[\\ReturnTypeWillChange]\n    public function jsonSerialize(): array { return []; }\n"
        "    /** @ORM\\Id @ORM\\Column(type=\"integer\") */\n    #[Groups(['a]'])] #[B]\n"
        "    private int $id;\n"
        "    #[Assert\\NotBlank]\n    /** @ORM\\Column(type=\"string\") */\n"
        "    public readonly string $name;\n"
        "}\n";
    CPhpFileManipulator manipulator;
    ASSERT_TRUE(ParseText(manipulator, source));
    // Checked before the tree is optimised, so the parse alone has to keep every byte, the byte
    // order mark included.
    EXPECT_EQ(source, CodeOf(manipulator));
    ASSERT_TRUE(manipulator.OptimizeAstTree());
    // The constant with several modifiers stays as text of kind unknown. The annotations of id
    // reach it across two attributes, and ORM\Id becomes Doctrine\ORM\Mapping\Id through the alias
    // of the grouped import.
    const std::vector<std::string> expected = {
        "unknown final public const KIND = 'x';",
        "comment #[\\ReturnTypeWillChange]",
        "function jsonSerialize",
        "comment #[Groups(['a]'])]",
        "comment #[B]",
        "variable id [Doctrine\\ORM\\Mapping\\Id;Doctrine\\ORM\\Mapping\\Column;]",
        "comment #[Assert\\NotBlank]",
        "variable name [Doctrine\\ORM\\Mapping\\Column;]",
    };
    const CAstHierachyElement& subject = OnlyClassOf(manipulator);
    EXPECT_EQ(expected, MembersOf(subject));
    EXPECT_EQ(L"Subject", W(subject.GetName()));
    EXPECT_EQ(L"App\\Subject", W(subject.GetFullName()));
    EXPECT_EQ(L"readonly", W(subject.GetMemberAccessModifier()));
    // A cast to a reference throws if the class can't hold annotations, so no null check is needed
    // for the extension, only for its annotations.
    auto& extension = dynamic_cast<CAstAnnotationAbleExtension&>(
        const_cast<CAstHierachyElement&>(subject));
    ASSERT_NE(nullptr, extension.GetAnnotations());
    EXPECT_EQ(L"Doctrine\\ORM\\Mapping\\Entity",
              W((*extension.GetAnnotations()->GetChilds().begin())->GetFullName()));

    // The same through the XML form.
    CPhpFileManipulator read;
    // The loader takes wide text while XmlOf gives UTF-8 bytes, hence the conversion.
    ASSERT_TRUE(read.LoadAstFromXmlString(Text(String::ConvertToWide(XmlOf(manipulator).c_str(),
                                                                     -1, "UTF-8"))));
    EXPECT_EQ(expected, MembersOf(OnlyClassOf(read)));
    // This manipulator has seen nothing but the XML, so getting the source back shows that the XML
    // also holds the layout and the places from which the annotations were moved.
    ASSERT_TRUE(read.UnoptimizeAstTree());
    EXPECT_EQ(source, CodeOf(read));
}

// Hostile sizes: every step is linear in the file, so these end quickly; the test only waits.
TEST(CPhpFileManipulator, LargeClassesGoThroughTheTreeAndItsXmlForm)
{
    for (const bool bFields : {false, true}) {
        SCOPED_TRACE(bFields ? "fields" : "methods");
        const int count = bFields ? 4000 : 10000;
        std::string source = "<?php\n/** @Entity */\nclass Big\n{\n";
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            // A doc block precedes each field, so that run also has to attach 4,000 annotations;
            // the methods have none.
            source += bFields ? "    /** @Column(type=\"string\") */\n    private $f" + n + ";\n"
                              : "    public function m" + n + "(int $a): int { return $a + " + n +
                                    "; }\n";
        }
        source += "}\n";
        CPhpFileManipulator manipulator;
        ASSERT_TRUE(ParseText(manipulator, source));
        ASSERT_TRUE(manipulator.OptimizeAstTree());
        const std::string xml = XmlOf(manipulator, false);
        CPhpFileManipulator read;
        ASSERT_TRUE(read.LoadAstFromXmlString(Text(String::ConvertToWide(xml.c_str(), -1, "UTF-8"))));
        const std::vector<std::string> members = MembersOf(OnlyClassOf(read));
        // Fatal on purpose: the next check calls back(), which is undefined on an empty list.
        ASSERT_EQ(static_cast<std::size_t>(count), members.size());
        // The last row shows that the order was kept: 4,000 fields counted from 0 end at f3999.
        // Column has no import or namespace here, so its full name is the bare name.
        EXPECT_EQ(bFields ? "variable f3999 [Column;]" : "function m9999", members.back());
        ASSERT_TRUE(read.UnoptimizeAstTree());
        // Not EXPECT_EQ: the difference of two such texts takes the test framework minutes.
        EXPECT_TRUE(source == CodeOf(read));
    }
}

// Nesting below the limit goes through the XML form and back; one level more fails the parse.
TEST(CPhpFileManipulator, NestingLimitKeepsTheXmlFormReadable)
{
    const auto nested = [](int depth) {
        std::string source = "<?php\n";
        for (int i = 0; i < depth; ++i)
            source += "if ($a) {";
        return source + std::string(static_cast<std::size_t>(depth), '}');
    };
    CPhpFileManipulator deep;
    // 199 nested blocks are the most that parse; 200 already give the error that speaks of more
    // than 200 levels.
    ASSERT_TRUE(ParseText(deep, nested(199)));
    CPhpFileManipulator read;
    ASSERT_TRUE(read.LoadAstFromXmlString(
        Text(String::ConvertToWide(XmlOf(deep).c_str(), -1, "UTF-8"))));
    EXPECT_EQ(nested(199), CodeOf(read));

    CPhpFileManipulator deeper;
    EXPECT_NE(std::wstring::npos, ErrorMessageOf([&] { ParseText(deeper, nested(200)); })
                                      .find(L"elements nested deeper than 200 levels] at line 2"));
}

TEST(CPhpFileManipulator, ParseThenSaveWritesTheSameBytes)
{
    const std::string folder = AstTest::MakeFolder();
    // The bytes are compared after a real save and read, so the conversions on both ways through
    // the file system are covered too.
    for (const char* name : {"entity.php", "heredoc.php", "hashcomment.php", "utf8.php"}) {
        CPhpFileManipulator manipulator;
        ASSERT_TRUE(manipulator.ParseSourceFile(PathOf(AstTest::PhpFixture(name)))) << name;
        const std::string target = folder + "/" + name;
        EXPECT_TRUE(manipulator.SaveSourceFile(PathOf(target)));
        EXPECT_EQ(AstTest::ReadBytes(AstTest::PhpFixture(name)), AstTest::ReadBytes(target))
            << name;
    }
}

TEST(CPhpFileManipulator, AstFileRoundTripKeepsTheSource)
{
    const std::string folder = AstTest::MakeFolder();
    for (const char* name : {"entity.php", "heredoc.php", "utf8.php"}) {
        CPhpFileManipulator parsed;
        ASSERT_TRUE(parsed.ParseSourceFile(PathOf(AstTest::PhpFixture(name))));
        const std::string astFile = folder + "/" + name + ".xml";
        EXPECT_TRUE(parsed.SaveAstFile(PathOf(astFile), true));

        CPhpFileManipulator loaded;
        // The second manipulator never reads the PHP file; what it writes comes from the saved
        // tree alone.
        ASSERT_TRUE(loaded.LoadAstFile(PathOf(astFile))) << name;
        const std::string target = folder + "/" + name;
        EXPECT_TRUE(loaded.SaveSourceFile(PathOf(target)));
        EXPECT_EQ(AstTest::ReadBytes(AstTest::PhpFixture(name)), AstTest::ReadBytes(target))
            << name;
        // Equal code could hide differences in the tree, so the XML of both is compared as well,
        // with the modified marks that were saved to the file.
        EXPECT_EQ(XmlOf(parsed), XmlOf(loaded)) << name;
    }
}

TEST(CPhpFileManipulator, TreeDocumentHoldsTextOfEveryUtf8LengthAsItsBytes)
{
    // One, two, three and four bytes a character, in a comment and in a string.
    const std::string text = "A \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbd";
    CPhpFileManipulator manipulator;
    ASSERT_TRUE(ParseText(manipulator, "<?php\n// " + text + "\n$s = '" + text + "';\n"));
    const std::string xml = XmlOf(manipulator, false);
    // The second search starts behind the first hit, so one hit must be the comment and the other
    // the string. Finding the raw bytes also shows that the characters were not written as numeric
    // references.
    const std::size_t first = xml.find(text);
    ASSERT_NE(first, std::string::npos) << xml;
    EXPECT_NE(xml.find(text, first + text.size()), std::string::npos) << xml;
    EXPECT_EQ(CodeOf(manipulator), "<?php\n// " + text + "\n$s = '" + text + "';\n");
}

// PHP reads any byte in comments, strings and names; what is not UTF-8 is taken as Latin-1.
TEST(CPhpFileManipulator, BytesThatAreNotUtf8ReadAsLatin1)
{
    // The choice is made for each sequence, not for the whole file: in the second case the valid
    // \xc3\xbc stays while the lone \x80 becomes \xc2\x80. In the third, \xed\xa0\x80 would encode
    // a surrogate, which UTF-8 forbids, so each of its three bytes is converted alone. Literals
    // such as "\xdf" "e" are split because a hex escape takes every hex digit that follows, and
    // the e would become part of it.
    const struct
    {
        const char* name;
        std::string source;
        std::string code;
    } cases[] = {
        {"Latin-1 in a comment, a string and names",
         "<?php\n// Gr\xf6\xdf" "e\nclass K\xfc { private $gr\xf6\xdf" "e = 'M\xfcller'; }\n",
         "<?php\n// Gr\xc3\xb6\xc3\x9f" "e\nclass K\xc3\xbc { private $gr\xc3\xb6\xc3\x9f"
         "e = 'M\xc3\xbcller'; }\n"},
        {"UTF-8 beside stray bytes",
         "<?php\nclass K\xc3\xbc { /* \x80\xff \xc3 */ private $x; }\n",
         "<?php\nclass K\xc3\xbc { /* \xc2\x80\xc3\xbf \xc3\x83 */ private $x; }\n"},
        {"a sequence of a surrogate, a byte each",
         "<?php\nclass K { /* \xed\xa0\x80 */ }\n",
         "<?php\nclass K { /* \xc3\xad\xc2\xa0\xc2\x80 */ }\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPhpFileManipulator manipulator;
        ASSERT_TRUE(ParseText(manipulator, c.source));
        EXPECT_EQ(c.code, CodeOf(manipulator));
    }
    // The names are whole words of the tree, in UTF-8.
    CPhpFileManipulator manipulator;
    ASSERT_TRUE(ParseText(manipulator, cases[0].source));
    const std::string xml = XmlOf(manipulator, false);
    // Finding the closing quote right after the name shows that the name was not cut at its first
    // byte outside ASCII.
    EXPECT_NE(std::string::npos, xml.find("name=\"K\xc3\xbc\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("name=\"gr\xc3\xb6\xc3\x9f" "e\"")) << xml;
}

TEST(CPhpFileManipulator, LoadAstFromXmlStringAnswersFalseForNoDocument)
{
    CPhpFileManipulator manipulator;
    // XML that is cut off is answered with false, not with an exception, and the same manipulator
    // can load a proper document afterwards.
    EXPECT_FALSE(manipulator.LoadAstFromXmlString(Text(L"<ast><class")));
    EXPECT_EQ(0, manipulator.GetAst().GetRoot().GetChildCount());
    // The line end is written as a character reference because an XML parser turns a literal line
    // end in an attribute into a space.
    EXPECT_TRUE(manipulator.LoadAstFromXmlString(
        Text(L"<ast><comment content=\"// one\"/><new-line content=\"&#10;\"/></ast>")));
    EXPECT_EQ("// one\n", CodeOf(manipulator));
}

TEST(CPhpFileManipulator, SecondParseAppendsUnderTheSameRoot)
{
    CPhpFileManipulator manipulator;
    ASSERT_TRUE(ParseText(manipulator, "<?php\necho 1;\n"));
    ASSERT_TRUE(ParseText(manipulator, "<?php\necho 2;\n"));
    // The second opening tag stays in the middle: the code is both texts one after the other, not
    // a merged script.
    EXPECT_EQ("<?php\necho 1;\n<?php\necho 2;\n", CodeOf(manipulator));
}

TEST(CPhpFileManipulator, TextWithoutOpeningTagLeavesTheTreeUnchanged)
{
    CPhpFileManipulator manipulator;
    ASSERT_TRUE(ParseText(manipulator, "<?php\necho 1;\n"));
    // Taken with the modified marks, so the comparison below would also notice a refused text that
    // merely marked elements as changed.
    const std::string before = XmlOf(manipulator);
    EXPECT_FALSE(ParseText(manipulator, "<p>no code</p>\n"));
    EXPECT_FALSE(manipulator.ParseSourceFile(PathOf(AstTest::PhpFixture("empty.php"))));
    EXPECT_EQ(before, XmlOf(manipulator));
}

TEST(CPhpFileManipulator, ScanErrorSurfacesAsBufferParsingFailure)
{
    CPhpFileManipulator manipulator;
    const std::string heredoc = AstTest::ReadBytes(AstTest::PhpFixture("unterminated_heredoc.php"));
    // The message is compared whole, with the spelling the library uses. The tree must be empty
    // afterwards, so nothing of the text before the failure was added.
    EXPECT_EQ(L"Unhanded exception during buffer parsing. Error [Can't find end of heredoc mark "
              L"[EOT]] at line 2",
              ErrorMessageOf([&]() { ParseText(manipulator, heredoc); }));
    EXPECT_EQ(0, manipulator.GetAst().GetRoot().GetChildCount());
}

// The import names the file, the line and the reason of a file it skips.
TEST(CPhpFileManipulator, ParseFailureCarriesItsReasonAndLine)
{
    struct stFailure
    {
        const char* name;
        std::string text;
        const char* line;
        const char* reason;
    } const failures[] = {
        {"unterminated heredoc", "<?php\nclass A\n{\n    const T = <<<EOT\nno end\n", "4",
         "Can't find end of heredoc mark [EOT]"},
        {"unterminated comment", "<?php\n\n/* open\n\nclass A {}\n", "3",
         "Program parser error, can't find [*/]"},
        {"doc block nested too deep", "<?php\n\n\n/**\n * @A(" + std::string(300, '{') + "\n */\n",
         "4", "nested deeper than"},
        {"nested arrays", "<?php\n$a = 1;\n$b = " + std::string(20000, '[') + ";\n", "3",
         "nested deeper than"},
        {"nested blocks", "<?php\n" + std::string(300, '{'), "2", "nested deeper than"},
        {"an import without its alias keyword", "<?php\necho 1;\nuse A\\B C;\n", "3",
         "Invalid namespace format, expecting AS keyword. [use A\\B C]"},
    };
    for (const stFailure& f : failures) {
        SCOPED_TRACE(f.name);
        CPhpFileManipulator manipulator;
        try {
            ParseText(manipulator, f.text);
            // This records a failure without throwing, so the loop goes on to the next case.
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            // Line and reason are read as separate parameters, and the message is then checked to
            // be built from just these two.
            EXPECT_EQ(f.line, std::string(e.GetParameter("line").c_str()));
            const std::string reason = e.GetParameter("reason").c_str();
            EXPECT_NE(std::string::npos, reason.find(f.reason)) << reason;
            const std::string message = String::ConvertToStdString(e.GetErrorMessage());
            EXPECT_EQ("Unhanded exception during buffer parsing. Error [" + reason + "] at line " +
                          f.line,
                      message);
        }
    }
}

// Each annotation, parameter and word of a doc block costs nodes of some 2 to 3 KB: a file may
// hold 65,536 of them and one more for each 64 bytes, in all its doc blocks together.
TEST(CPhpFileManipulator, DocBlocksHoldAtMostTheirFilesShareOfParts)
{
    // Each annotation adds three bytes. One block of 60,000 is about 180,000 bytes and may hold
    // roughly 65,536 + 2,800 parts, so it fits; 70,000 in about 210,000 bytes may hold some 68,800
    // and fail. A padding of 1,048,576 bytes allows 16,384 more, and the same 70,000 pass. Spread
    // over 700 blocks, the extra text gives room for about 69,000, still too few.
    const auto file = [](int blocks, int annotations, std::size_t padding) {
        std::string text = "<?php\n";
        for (int b = 0; b < blocks; ++b) {
            text += "/**\n";
            for (int a = 0; a < annotations; ++a)
                text += "@A ";
            text += "\n*/\n$v" + std::to_string(b) + " = 1;\n";
        }
        // Plain comments add bytes and no parts.
        return text + "/* " + std::string(padding, 'x') + " */\n";
    };
    struct stCase
    {
        const char* name;
        std::string text;
        bool parses;
    } const cases[] = {
        {"60,000 annotations in one doc block", file(1, 60000, 0), true},
        {"70,000 annotations in one doc block", file(1, 70000, 0), false},
        {"70,000 annotations in 700 doc blocks", file(700, 100, 0), false},
        {"70,000 annotations in a file of 1 MB", file(1, 70000, 1 << 20), true},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPhpFileManipulator manipulator;
        if (c.parses) {
            EXPECT_TRUE(ParseText(manipulator, c.text));
            continue;
        }
        try {
            ParseText(manipulator, c.text);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            const std::string reason = e.GetParameter("reason").c_str();
            EXPECT_NE(std::string::npos,
                      reason.find("the most a file of this size may hold")) << reason;
        }
        // The refusal leaves no partial tree, even when many of the blocks came before the limit
        // was reached.
        EXPECT_EQ(0, manipulator.GetAst().GetRoot().GetChildCount());
    }
}

TEST(CPhpFileManipulator, FailedFileParseKeepsTheEarlierTree)
{
    const std::string folder = AstTest::MakeFolder();
    const std::string open = folder + "/open.php";
    AstTest::WriteBytes(open, "<?php\necho 1;\n/* never closed\n");
    const std::string entity = AstTest::PhpFixture("entity.php");

    CPhpFileManipulator manipulator;
    ASSERT_TRUE(manipulator.ParseSourceFile(PathOf(entity)));
    const std::string before = XmlOf(manipulator);
    // Created after the good parse and before the failing ones, so that it is there to record
    // their warnings.
    TolviTest::CMainLogRecorder log;
    EXPECT_FALSE(
        manipulator.ParseSourceFile(PathOf(AstTest::PhpFixture("unterminated_heredoc.php"))));
    EXPECT_FALSE(manipulator.ParseSourceFile(PathOf(open)));
    EXPECT_EQ(before, XmlOf(manipulator));

    const std::vector<std::string> warnings = log.Starting("#WARNING: Error parsing PHP file [");
    // Fatal, because the lines below index both entries. They come in the order of the calls:
    // first the heredoc, then the open comment.
    ASSERT_EQ(2u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("unterminated_heredoc.php]"));
    EXPECT_NE(std::string::npos, warnings[0].find("Can't find end of heredoc mark [EOT]"));
    EXPECT_NE(std::string::npos, warnings[1].find("open.php]"));
    EXPECT_NE(std::string::npos, warnings[1].find("can't find [*/]")) << warnings[1];

    // Saving after the failures writes what was parsed before them, never a cut copy.
    const std::string target = folder + "/saved.php";
    EXPECT_TRUE(manipulator.SaveSourceFile(PathOf(target)));
    EXPECT_EQ(AstTest::ReadBytes(entity), AstTest::ReadBytes(target));
}

TEST(CPhpFileManipulator, MissingAndUnreadableFiles)
{
    CPhpFileManipulator manipulator;
    const std::string folder = AstTest::MakeFolder();
    const std::string missing = folder + "/missing.php";
    // A missing source reads as no text, which is no PHP source.
    EXPECT_FALSE(manipulator.ParseSourceFile(PathOf(missing)));
    // A folder can't be read as a file and throws, unlike the missing file above, which only
    // answers false.
    EXPECT_THROW(manipulator.ParseSourceFile(PathOf(folder)), std::exception);
    // Loading a tree is stricter than parsing a source: a missing file is an exception here.
    EXPECT_THROW(manipulator.LoadAstFile(PathOf(missing)), Quenta::exception);
    EXPECT_EQ(0, manipulator.GetAst().GetRoot().GetChildCount());
}

TEST(CPhpFileManipulator, DefaultNamespacesServeTheParse)
{
    CPhpFileManipulator manipulator;
    // Has to come before the parse, because the full names are resolved while parsing. The source
    // has no import, so Entity can get its namespace from this registration alone.
    manipulator.GetNamespaceManager().RegisterDefaultNamespaceForAnnotations(
        Text(L"Doctrine\\ORM\\Mapping"), Text(L"Entity"), Text(L","));
    ASSERT_TRUE(ParseText(manipulator, "<?php\n/** @Entity */\nclass A {}\n"));
    EXPECT_NE(std::string::npos,
              XmlOf(manipulator).find("full-name=\"Doctrine\\ORM\\Mapping\\Entity\""))
        << XmlOf(manipulator);
    // What the parse added to the namespace knowledge stays with the tree.
    ASSERT_TRUE(ParseText(manipulator, "<?php\nnamespace App;\n"));
    EXPECT_EQ(L"App", AstTest::W(manipulator.GetNamespaceManager().GetCurrentNamespace()));
}

TEST(CPhpFileManipulator, OptimizeThenUnoptimizeGivesTheTreeBack)
{
    CPhpFileManipulator manipulator;
    ASSERT_TRUE(ParseText(manipulator, "<?php\n// head\n/**\n * @ORM\\Entity\n */\nclass Book\n{\n"
                                       "    /** @ORM\\Id */\n    $id;\n}\n"));
    const std::string xml = XmlOf(manipulator);
    const std::string code = CodeOf(manipulator);
    EXPECT_TRUE(manipulator.OptimizeAstTree());
    // Makes sure that optimising changes this tree at all; otherwise the equality after undoing it
    // would prove nothing.
    EXPECT_NE(xml, XmlOf(manipulator));
    EXPECT_TRUE(manipulator.UnoptimizeAstTree());
    EXPECT_EQ(xml, XmlOf(manipulator));
    EXPECT_EQ(code, CodeOf(manipulator));

    CPhpFileManipulator entity;
    ASSERT_TRUE(entity.ParseSourceFile(PathOf(AstTest::PhpFixture("entity.php"))));
    const std::string entityCode = CodeOf(entity);
    EXPECT_TRUE(entity.OptimizeAstTree());
    EXPECT_TRUE(entity.UnoptimizeAstTree());
    EXPECT_EQ(entityCode, CodeOf(entity));
}

TEST(CPhpFileManipulator, InvalidatedTreeIsReformattedWhole)
{
    const std::string source = "<?php\nclass Book {\nfunction a() { return 1; }\n"
                               "private $b;\n}\n";
    CPhpFileManipulator whole;
    ASSERT_TRUE(ParseText(whole, source));
    // The whitespace goes first, so all three manipulators start the formatting from the same
    // stripped tree and their results can be compared.
    whole.RemoveAllWhitespaces();
    whole.ReformatAst(false, 80, Text(L"\n"), Text(L"  "));
    const std::string reformatted = CodeOf(whole);

    CPhpFileManipulator untouched;
    ASSERT_TRUE(ParseText(untouched, source));
    untouched.RemoveAllWhitespaces();
    const std::string stripped = CodeOf(untouched);
    // With true, only invalidated elements are formatted. Nothing was invalidated here, so the
    // stripped code must stay as it is.
    untouched.ReformatAst(true, 80, Text(L"\n"), Text(L"  "));
    EXPECT_EQ(stripped, CodeOf(untouched));

    CPhpFileManipulator invalidated;
    ASSERT_TRUE(ParseText(invalidated, source));
    invalidated.RemoveAllWhitespaces();
    // Must come between the removal and the formatting: it marks the whole tree, and the
    // formatting with true then gives the same text as the one with false.
    EXPECT_TRUE(invalidated.InvalidateAllElements());
    invalidated.ReformatAst(true, 80, Text(L"\n"), Text(L"  "));
    EXPECT_EQ(reformatted, CodeOf(invalidated));
    // Guards the comparisons above: if formatting changed nothing, they would hold without any
    // work being done.
    EXPECT_NE(stripped, reformatted);
}

TEST(CPhpFileManipulator, MergeAddsGeneratedMembersUnderTheRules)
{
    CPhpFileManipulator generated;
    ASSERT_TRUE(ParseText(generated, kGeneratedFile));
    const std::string generatedCode = CodeOf(generated);

    // Excess elements (the user's own) are kept.
    CPhpFileManipulator user;
    ASSERT_TRUE(ParseText(user, kUserFile));
    stMergeRules keepExcess;
    keepExcess.SetDefaultRule(RULE_MERGE, RULE_KEEP, RULE_MERGE, RULE_KEEP);
    EXPECT_TRUE(user.MergeWithAst(generated, keepExcess));
    const std::string merged = CodeOf(user);
    EXPECT_NE(std::string::npos, merged.find("function getTitle() { return $this->title; }"))
        << merged;
    EXPECT_NE(std::string::npos, merged.find("function getId() { return $this->id; }")) << merged;
    // The generated tree serves a second merge below, so the first one must leave it as it was.
    EXPECT_EQ(generatedCode, CodeOf(generated));

    // The default rules merge excess elements away.
    CPhpFileManipulator replaced;
    ASSERT_TRUE(ParseText(replaced, kUserFile));
    // The user's source is parsed afresh, since the earlier merge changed the other tree. Here
    // getTitle has to vanish because the generated class lacks it.
    EXPECT_TRUE(replaced.MergeWithAst(generated, stMergeRules()));
    EXPECT_EQ(std::string::npos, CodeOf(replaced).find("getTitle")) << CodeOf(replaced);
    EXPECT_NE(std::string::npos, CodeOf(replaced).find("getId"));
}

TEST(CPhpFileManipulator, AstFileEntitiesAreNotResolved)
{
    const std::string folder = AstTest::MakeFolder();
    // The file really exists, so a parser that loads external entities would find it and put its
    // text into the comment's content.
    AstTest::WriteBytes(folder + "/secret.txt", "top secret");
    const std::string astFile = folder + "/hostile.xml";
    AstTest::WriteBytes(astFile, "<?xml version=\"1.0\"?>\n"
                                 "<!DOCTYPE ast [<!ENTITY x SYSTEM \"file://" +
                                     folder +
                                     "/secret.txt\">]>\n"
                                     "<ast><comment content=\"&x;\"/></ast>\n");
    CPhpFileManipulator manipulator;
    try {
        manipulator.LoadAstFile(PathOf(astFile));
    } catch (const Quenta::exception&) {
        // Refusing the document is as good as not reading the file.
    }
    // Holds for both outcomes: a refused document leaves no such text in the tree, and an accepted
    // one must have left the entity without the file's content.
    EXPECT_EQ(std::string::npos, CodeOf(manipulator).find("top secret")) << CodeOf(manipulator);
}
