/*
 * Builds small syntax trees by hand, lays them out and compares the resulting text with exact
 * strings. Most cases go through Reformat, which computes the programming marks, runs the layout
 * pass and turns the tree into code. Two cases call ReformatAst directly with braces and contents
 * they set themselves, and others call the separator and measuring helpers of the reformatter on
 * their own. Layout nodes appear in a tree just where a test adds them, so the remaining line
 * breaks and indents in an expected string come from the reformatter or from a node's own texts.
 */
#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astaccessmodifier.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationarray.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astindent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdatercomputeprogrammingmarks.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterreformatter.h>

#include <gtest/gtest.h>

#include <string>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;
typedef CAstUpdaterReformatter Reformatter;

// The node belongs to the parent. The returned reference points into the tree, so a caller can go
// on changing the node after it was added.
CAstCommand& Command(CAstHierachyElement& parent, const wchar_t* content)
{
    auto& node = parent.AddNewChild<CAstCommand>();
    node.SetContent(Text(content));
    return node;
}

CAstFunction& Method(CAstHierachyElement& parent, const wchar_t* name)
{
    // The function gets a name but no content or braces. The header "function a()" and the braces
    // seen in the expected texts appear while the tree is reformatted.
    auto& node = parent.AddNewChild<CAstFunction>(Text(name), false);
    Command(node, L"return 1;");
    return node;
}

// Marks and layout, as the file manipulator's reformat does.
std::string Reformat(CAst& ast, bool bModifiedOnly, int nMaximum = 80)
{
    // The marks have to come first: a node built from a name alone has no header or braces before
    // this call, and the layout pass would have nothing to put line breaks around.
    ComputeProgrammingMarks(ast, bModifiedOnly);
    // EXPECT_TRUE is used because ASSERT_TRUE needs a function returning void, and this one
    // returns the text.
    EXPECT_TRUE(ReformatAst(ast, bModifiedOnly, Text(L"\n"), Text(L"  "), nMaximum));
    return ConvertAstToCode(ast).c_str();
}

TEST(CAstUpdaterReformatter, ResolveSeparatorPolicy)
{
    // With 0 as the first argument, these rows show the precedence of the last two. A set third
    // argument gives 0, even together with the fourth. The fourth alone gives the second argument,
    // here 4. With neither set the answer is 1.
    EXPECT_EQ(1, Reformatter::ResolveSeparatorPolicy(0, 4, 0, 0));
    EXPECT_EQ(4, Reformatter::ResolveSeparatorPolicy(1, 4, 0, 0));
    EXPECT_EQ(1, Reformatter::ResolveSeparatorPolicy(3, 4, 0, 0));
    EXPECT_EQ(3, Reformatter::ResolveSeparatorPolicy(3, 3, 0, 1));
    EXPECT_EQ(0, Reformatter::ResolveSeparatorPolicy(0, 4, 1, 0));
    EXPECT_EQ(4, Reformatter::ResolveSeparatorPolicy(0, 4, 0, 1));
    EXPECT_EQ(0, Reformatter::ResolveSeparatorPolicy(0, 4, 1, 1));
    // 2 and 7 come back as they are although the second argument is 1. The value 7 raises no error
    // here, unlike an unknown policy given to CalculateGroupSeparator.
    EXPECT_EQ(2, Reformatter::ResolveSeparatorPolicy(2, 1, 0, 0));
    EXPECT_EQ(7, Reformatter::ResolveSeparatorPolicy(7, 1, 0, 0));
}

TEST(CAstUpdaterReformatter, GroupSeparators)
{
    // The two levels have different line breaks and indents, so each expected string shows which
    // level a part was taken from.
    Reformatter::stCurrentLevelSettings outer;
    outer.strNewLine = Text(L"\r\n");
    outer.strIndent = Text(L"  ");
    Reformatter::stCurrentLevelSettings inner;
    // The link to the enclosing level is a plain pointer, so outer has to live as long as inner is
    // used.
    inner.pEnclosingLevel = &outer;
    inner.strNewLine = Text(L"\n");
    inner.strIndent = Text(L"    ");
    // Policy 0 puts the level's line break and indent before the mark, policy 1 puts them after
    // it.
    EXPECT_EQ(L"\n    {", W(Reformatter::CalculateGroupSeparator(inner, Text(L"{"), 0)));
    EXPECT_EQ(L"{\n    ", W(Reformatter::CalculateGroupSeparator(inner, Text(L"{"), 1)));
    // Policy 2 mixes the levels: the line break is the inner "\n", but the indent is the two
    // spaces of outer, so a closing brace lines up with the element that opened the group.
    EXPECT_EQ(L"\n  }", W(Reformatter::CalculateGroupSeparator(inner, Text(L"}"), 2)));
    // On the outermost level there is no enclosing indent.
    EXPECT_EQ(L"\r\n}", W(Reformatter::CalculateGroupSeparator(outer, Text(L"}"), 2)));
    // Policy 3 returns the mark with nothing added, and any layout around it is left to others.
    // The next value, 4, is rejected with an exception.
    EXPECT_EQ(L"}", W(Reformatter::CalculateGroupSeparator(inner, Text(L"}"), 3)));
    EXPECT_EQ(L"Unknown group separator policy",
              ErrorMessageOf([&] { Reformatter::CalculateGroupSeparator(inner, Text(L"}"), 4); }));
}

TEST(CAstUpdaterReformatter, ClassWithTwoMethods)
{
    CAst ast;
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"Foo"), Text(L"class"));
    // Just the first method gets a modifier, so the expected text shows the header both with and
    // without one. No layout node stands between the methods, and the break between them is added.
    Method(cls, L"a").SetMemberAccessModifier(Text(L"public"));
    Method(cls, L"b");
    // Trailing layout of the class goes; its "}" brings its own line break.
    cls.AddNewChild<CAstNewLine>(Text(L"\n"));
    // If this run stayed, the text would have an extra line holding two spaces before the closing
    // brace.
    cls.AddNewChild<CAstIndent>(Text(L"  "));
    // Each level adds the two spaces passed by Reformat: none for the class, two for its methods
    // and four for their statements.
    EXPECT_EQ("class Foo\n"
              "{\n"
              "  public function a()\n"
              "  {\n"
              "    return 1;\n"
              "  }\n"
              "  function b()\n"
              "  {\n"
              "    return 1;\n"
              "  }\n"
              "}",
              Reformat(ast, false));
}

TEST(CAstUpdaterReformatter, OutermostLevelGetsLineBreaksOnly)
{
    CAst ast;
    Command(ast.GetRoot(), L"a;");
    Command(ast.GetRoot(), L"b;");
    // This break counts towards the separator that c needs, so none is added and no empty line
    // appears. Between a and b there is none, so one is inserted.
    ast.GetRoot().AddNewChild<CAstNewLine>(Text(L"\n"));
    Command(ast.GetRoot(), L"c;");
    EXPECT_EQ("a;\nb;\nc;", Reformat(ast, false));
}

TEST(CAstUpdaterReformatter, RunsAlreadyInPlace)
{
    CAst ast;
    auto& block = ast.GetRoot().AddNewChild<CAstBlockCommand>();
    block.SetContent(Text(L"if ($a)"));
    block.SetGroupBegin(Text(L"{"));
    block.SetGroupEnd(Text(L"}"));
    Command(block, L"a;");
    block.AddNewChild<CAstNewLine>(Text(L"\n"));
    // One new-line and no indent in front: policy 1 adds only the indent.
    Command(block, L"b;");
    // One break is here already and two are added, three in all, which shows as two empty lines
    // between b and the modifier.
    block.AddNewChild<CAstNewLine>(Text(L"\n"));
    // Policy 4 (modifiers ask for an empty line): two more new-lines and the indent.
    block.AddNewChild<CAstAccessModifier>().SetContent(Text(L"public"));
    // The blank between modifier and variable is kept, so both stay on one line and the variable
    // gets no line break of its own.
    block.AddNewChild<CAstWhitespace>(Text(L" "));
    auto& variable = block.AddNewChild<CAstVariable>(Text(L"x"));
    variable.SetContent(Text(L"$x;"));
    EXPECT_EQ("if ($a)\n{\n  a;\n  b;\n\n\n  public $x;\n}", Reformat(ast, false));
}

TEST(CAstUpdaterReformatter, AdoptsTheFilesIndent)
{
    CAst ast;
    auto& block = ast.GetRoot().AddNewChild<CAstBlockCommand>();
    block.SetContent(Text(L"if ($a)"));
    block.SetGroupBegin(Text(L"{"));
    block.SetGroupEnd(Text(L"}"));
    // The run before the first child sets the style of this level: "\r\n" and a tab replace the
    // "\n" and two spaces that Reformat passes in.
    block.AddNewChild<CAstNewLine>(Text(L"\r\n"));
    block.AddNewChild<CAstIndent>(Text(L"\t"));
    Command(block, L"a;");
    auto& inner = block.AddNewChild<CAstBlockCommand>();
    inner.SetContent(Text(L"while ($b)"));
    inner.SetGroupBegin(Text(L"{"));
    inner.SetGroupEnd(Text(L"}"));
    // The inner block has no layout to learn from. It takes over the "\r\n" and the tab of its
    // parent and adds the default two spaces, which gives "\r\n\t  b;".
    Command(inner, L"b;");
    // The braces of the outer block belong to the outermost level and keep the passed "\n", so the
    // expected text mixes both kinds of line break.
    EXPECT_EQ("if ($a)\n{\r\n\ta;\r\n\twhile ($b)\r\n\t{\r\n\t  b;\r\n\t}\n}", Reformat(ast, false));
}

// The annotation-block layout: an empty line, the block with its " * " prefix, the class.
TEST(CAstUpdaterReformatter, AnnotationBlockBetweenStatementAndClass)
{
    CAst ast;
    Command(ast.GetRoot(), L"return;");
    auto& block = ast.GetRoot().AddNewChild<CAstAnnotations>(CAstAnnotations::AnnotationsRaw);
    block.AddNewChild<CAstAnnotation>(Text(L"Entity"));
    block.SetModified(true);
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"User"), Text(L"class"));
    cls.SetModified(true);
    // The empty line stands before the annotation block. Between the block and its class there is
    // a single break, so the annotation stays attached to the class it describes.
    EXPECT_EQ("return;\n"
              "\n"
              "/**\n"
              " * @Entity\n"
              " */\n"
              "class User\n"
              "{\n"
              "}",
              Reformat(ast, false));

    // Nested one level, the block's lines keep the class's indent before " * ".
    CAst nested;
    auto& outer = nested.GetRoot().AddNewChild<CAstClass>(Text(L"A"), Text(L"class"));
    auto& inner = outer.AddNewChild<CAstAnnotations>(CAstAnnotations::AnnotationsRaw);
    inner.AddNewChild<CAstAnnotation>(Text(L"Column"));
    // A variable with nothing but a name is written as "$x;", so the dollar sign and the semicolon
    // are produced too.
    outer.AddNewChild<CAstVariable>(Text(L"x"));
    // As the first child it takes the class's first-in-group line break, not an empty line.
    EXPECT_EQ("class A\n{\n  /**\n   * @Column\n   */\n  $x;\n}", Reformat(nested, false));
}

TEST(CAstUpdaterReformatter, EmptyContentKeepsGroupBegin)
{
    CAst ast;
    auto& annotation = ast.GetRoot().AddNewChild<CAstAnnotation>(Text(L"Index"));
    annotation.SetContent(Text(L"@Index"));
    annotation.SetGroupBegin(Text(L"("));
    annotation.SetGroupEnd(Text(L")"));
    annotation.SetModified(true);
    auto& array = annotation.AddNewChild<CAstAnnotationArray>();
    // The blanks on both sides of the two marks make it visible which of them the layout trims.
    array.SetGroupBegin(Text(L" { "));
    array.SetGroupEnd(Text(L" } "));
    array.AddNewChild<CAstAnnotationValue>(Text(L"a"));
    // ReformatAst is called without computing marks first, so the texts set above are exactly what
    // the layout works on. The array has no content, so its begin mark stays " { ", while the end
    // mark is cut down to "}".
    EXPECT_TRUE(ReformatAst(ast, false));
    EXPECT_EQ(L" { ", W(array.GetGroupBegin()));
    EXPECT_EQ(L"}", W(array.GetGroupEnd()));
    EXPECT_EQ("@Index( { a})", std::string(ConvertAstToCode(ast).c_str()));
}

TEST(CAstUpdaterReformatter, LongParentsAreMarked)
{
    CAst ast;
    auto& annotation = ast.GetRoot().AddNewChild<CAstAnnotation>(Text(L"Column"));
    annotation.SetContent(Text(L"@Column"));
    annotation.SetGroupBegin(Text(L"("));
    annotation.SetGroupEnd(Text(L")"));
    annotation.SetModified(true);
    for (const wchar_t* value : {L"first", L"second", L"third"}) {
        auto& node = annotation.AddNewChild<CAstAnnotationValue>(Text(value));
        // The quote is written on both sides of the value, so "first" takes 7 characters in the
        // code, not 5.
        node.SetEncapsuler(Text(L"\""));
    }
    // Even without separators the annotation takes 8 + 7 + 8 + 7 + 1 = 31 characters, which is
    // above the limit of 20 given here.
    EXPECT_TRUE(ReformatAst(ast, false, Text(L"\n"), Text(L"  "), 20));
    EXPECT_TRUE(annotation.IsElementInLongLineMode());
    // The root holds the annotation, so it is as long.
    EXPECT_TRUE(ast.GetRoot().IsElementInLongLineMode());
    // Long: the first value on a new line, values joined by "," and the ")" on its own line.
    EXPECT_EQ("@Column(\n  \"first\",\"second\",\"third\"\n)",
              std::string(ConvertAstToCode(ast).c_str()));

    CAst shortOne;
    auto& fits = shortOne.GetRoot().AddNewChild<CAstAnnotation>(annotation);
    // The source node was marked long by the run above. Clearing the flag on the copy means that a
    // set flag after the next call could come from that run alone. There the default limit applies
    // instead of 20.
    fits.SetElementInLongLineMode(false);
    EXPECT_TRUE(ReformatAst(shortOne, false));
    EXPECT_FALSE(fits.IsElementInLongLineMode());
}

TEST(CAstUpdaterReformatter, NewMethodInAnUnchangedClass)
{
    CAst ast;
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"Foo"), Text(L"class"));
    cls.SetContent(Text(L"class Foo "));
    cls.SetGroupBegin(Text(L"{"));
    // The line break is part of the end mark itself. The class is not marked as modified, so its
    // brace gets no break from the layout.
    cls.SetGroupEnd(Text(L"\n}"));
    cls.AddNewChild<CAstNewLine>(Text(L"\n"));
    cls.AddNewChild<CAstIndent>(Text(L"    "));
    Command(cls, L"var $old;");
    auto& added = Method(cls, L"added");
    // This flag makes the method the one part to be laid out, as Reformat is called with
    // bModifiedOnly set.
    added.SetModified(true);
    // The unchanged header keeps its brace on the same line. The new method adopts the four spaces
    // found in the class, and its body adds the default two, which makes six.
    EXPECT_EQ("class Foo {\n"
              "    var $old;\n"
              "    function added()\n"
              "    {\n"
              "      return 1;\n"
              "    }\n"
              "}",
              Reformat(ast, true));
}

// Gives the test a reformatter with fixed settings and makes RemoveChild callable from outside, so
// that nodes are removed through the object that remembers their lengths.
class CMeasuringReformatter : public CAstUpdaterReformatter
{
public:
    CMeasuringReformatter() : CAstUpdaterReformatter(false, Text(L"\n"), Text(L"  ")) {}
    using CAstUpdaterReformatter::RemoveChild;
};

// A node made after another was removed in the same run is measured on its own.
TEST(CAstUpdaterReformatter, RemovedNodesLendNoLength)
{
    CAstRoot root;
    CMeasuringReformatter reformatter;
    // A new node may be allocated at the address of the one just removed, and repeating this makes
    // such reuse likely. A length remembered by address alone would then answer 12 for "four".
    for (int i = 0; i < 50; ++i) {
        auto& removed = Command(root, L"twelve chars");
        // The node has to be measured before its removal, or there would be no remembered length
        // that could leak to the next node.
        EXPECT_EQ(12, reformatter.GetElementCodeLength(removed));
        reformatter.RemoveChild(root, root.GetIteratorForChild(removed));
        auto& created = Command(root, L"four");
        EXPECT_EQ(4, reformatter.GetElementCodeLength(created));
    }
    // The first answer for a node holds for the run.
    auto& changed = Command(root, L"abc");
    EXPECT_EQ(3, reformatter.GetElementCodeLength(changed));
    // The new content has 6 characters, yet the answer stays 3. Code that changes a node after it
    // was measured cannot expect the new length from the same reformatter.
    changed.SetContent(Text(L"abcdef"));
    EXPECT_EQ(3, reformatter.GetElementCodeLength(changed));
    // Characters, not UTF-16 units.
    EXPECT_EQ(2, reformatter.GetElementCodeLength(Command(root, L"\U0001F600\u00e9")));
}

} // namespace
