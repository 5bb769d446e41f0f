/*
 * Feeds hand-built parser fragments to a CNotifierParserToAst one at a time and checks the tree
 * that grows in a CAst. An opening fragment pushes an element on the notifier's stack, its closing
 * fragment pops it, and a leaf adds a child to the element on top. Finish comes last and demands
 * that just the root is left. The first test rebuilds a whole PHP source and turns the tree back
 * into text. The later ones cover empty, unbalanced, failing and namespace-related streams, with
 * GetOpenCount showing the stack depth.
 */
#include "../../asttestsupport.h"
#include "../../fragmentbuilder.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::Close;
using AstTest::ErrorMessageOf;
using AstTest::Leaf;
using AstTest::Open;
using AstTest::stFragment;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

// The tree is converted back to text and compared with this string byte for byte. Any change here,
// even to a blank or a line break, needs the same change in SourceFragments and in the child
// positions used by the test.
const char kSource[] =
    "<?php\n"
    "namespace App\\Model;\n"
    "\n"
    "use Doctrine\\ORM\\Mapping as ORM;\n"
    "\n"
    "/**\n"
    " * @ORM\\Entity\n"
    " * @ORM\\Table(name=\"t\")\n"
    " */\n"
    "class User\n"
    "{\n"
    "    /**\n"
    "     * @ORM\\Column(type=\"string\", length=50)\n"
    "     */\n"
    "    private $name;\n"
    "\n"
    "    public function getName()\n"
    "    {\n"
    "        return $this->name;\n"
    "    }\n"
    "}\n";

stFragment NewLine() { return Leaf("new_line", "\n"); }
stFragment Indent(const char* text) { return Leaf("indent", text); }

// The fragments a scanner reports for kSource.
std::vector<stFragment> SourceFragments()
{
    std::vector<stFragment> f;
    f.push_back(Leaf("system_mark", "<?php"));
    f.push_back(NewLine());
    // Param 1 is the bare namespace name. It reappears in the class's full name, App\Model\User.
    f.push_back(Leaf("namespace_current", "namespace App\\Model;").Param(1, "App\\Model"));
    f.push_back(NewLine());
    f.push_back(NewLine());
    // Param 1 is the imported namespace and param 2 its alias. Both are needed to turn the
    // annotation name ORM\Entity into Doctrine\ORM\Mapping\Entity, so this fragment must come
    // before the annotations.
    f.push_back(Leaf("namespace_alias", "use Doctrine\\ORM\\Mapping as ORM;")
                    .Param(1, "Doctrine\\ORM\\Mapping")
                    .Param(2, "ORM"));
    f.push_back(NewLine());
    f.push_back(NewLine());
    f.push_back(Open("annotation_group").Content("/**"));
    f.push_back(NewLine());
    f.push_back(Leaf("annotation_text", " * "));
    f.push_back(Open("annotation").Content("ORM\\Entity"));
    // Param 14 repeats the annotation's complete text. The two annotations with an argument list
    // also carry param 7 as "true" on their closing fragment; this one has no list and leaves it
    // out.
    f.push_back(Close("annotation").Param(14, "@ORM\\Entity"));
    f.push_back(NewLine());
    f.push_back(Leaf("annotation_text", " * "));
    f.push_back(Open("annotation").Content("ORM\\Table"));
    // A pair is an open and close around two leaves. Param 4 is the sign between them, param 5 the
    // quote mark and param 6 the text without quotes: "t" arrives as a quote and t, while 50
    // further down has an empty quote.
    f.push_back(Open("key_value").Param(4, "="));
    f.push_back(Leaf("key").Param(5, "").Param(6, "name"));
    f.push_back(Leaf("single_value").Param(5, "\"").Param(6, "t"));
    f.push_back(Close("key_value"));
    f.push_back(Close("annotation").Param(14, "@ORM\\Table(name=\"t\")").Param(7, "true"));
    f.push_back(NewLine());
    f.push_back(Close("annotation_group").Content(" */"));
    f.push_back(NewLine());
    // The line break between the header and the brace belongs to the content, and the brace is
    // passed separately through Begin. No new_line fragment may be sent for that break, or the
    // rebuilt source would contain it twice.
    f.push_back(Open("class").Content("class User\n").Begin("{").Param(1, "User").Param(3, "class"));
    f.push_back(NewLine());
    f.push_back(Indent("    "));
    f.push_back(Open("annotation_group").Content("/**"));
    f.push_back(NewLine());
    f.push_back(Leaf("annotation_text", "     * "));
    f.push_back(Open("annotation").Content("ORM\\Column"));
    f.push_back(Open("key_value").Param(4, "="));
    f.push_back(Leaf("key").Param(5, "").Param(6, "type"));
    f.push_back(Leaf("single_value").Param(5, "\"").Param(6, "string"));
    f.push_back(Close("key_value"));
    f.push_back(Open("key_value").Param(4, "="));
    f.push_back(Leaf("key").Param(5, "").Param(6, "length"));
    f.push_back(Leaf("single_value").Param(5, "").Param(6, "50"));
    f.push_back(Close("key_value"));
    f.push_back(Close("annotation")
                    .Param(14, "@ORM\\Column(type=\"string\", length=50)")
                    .Param(7, "true"));
    f.push_back(NewLine());
    f.push_back(Close("annotation_group").Content("     */"));
    f.push_back(NewLine());
    f.push_back(Indent("    "));
    f.push_back(Leaf("member_modifier", "private"));
    f.push_back(Leaf("whitespace", " "));
    f.push_back(Leaf("variable", "$name;").Param(1, "$name").Param(10, ""));
    f.push_back(NewLine());
    f.push_back(NewLine());
    f.push_back(Indent("    "));
    f.push_back(Leaf("member_modifier", "public"));
    f.push_back(Leaf("whitespace", " "));
    // The content runs up to the brace, so it includes the line break and the four blanks before
    // it. The modifier and the blank in front of "function" were sent earlier and become siblings
    // of the function, not parts of it.
    f.push_back(Open("function")
                    .Content("function getName()\n    ")
                    .Begin("{")
                    .Param(1, "getName")
                    .Param(8, "()"));
    f.push_back(NewLine());
    f.push_back(Indent("        "));
    f.push_back(Leaf("command", "return $this->name;"));
    f.push_back(NewLine());
    // This indent precedes the closing brace, so it is still a child of the function. It is the
    // last of the five children the test counts: new line, indent, command, new line, indent.
    f.push_back(Indent("    "));
    f.push_back(Close("function").End("}"));
    f.push_back(NewLine());
    f.push_back(Close("class").End("}"));
    f.push_back(NewLine());
    return f;
}

std::vector<std::wstring> KindsOf(const CAstHierachyElement& parent)
{
    // Lists direct children only, in order. The element kinds are not always spelled like the
    // fragment kinds: annotation_group becomes annotations-raw and member_modifier becomes
    // modifiers.
    std::vector<std::wstring> kinds;
    for (const CAstElement* pChild : parent.GetChilds())
        kinds.push_back(W(pChild->GetElementType()));
    return kinds;
}

TEST(CNotifierParserToAst, BuildsTheTreeOfASourceFile)
{
    CAst ast;
    {
        // The inner scope destroys the notifier before the tree is examined, so the checks below
        // also show that the tree does not depend on it.
        CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
        for (const stFragment& fragment : SourceFragments())
            notifier.Notify(fragment);
        // The root counts as an open element, so a balanced stream leaves a count of 1, not 0.
        EXPECT_EQ(1u, notifier.GetOpenCount());
        EXPECT_EQ(&ast.GetRoot(), notifier.GetCurrentParent());
        notifier.Finish();
    }
    const CAstRoot& root = ast.GetRoot();
    // The positions used below follow from this list, counted from zero: the annotation block is
    // child 8 and the class is child 10.
    EXPECT_EQ((std::vector<std::wstring>{L"system-mark", L"new-line", L"namespace-current",
                                         L"new-line", L"new-line", L"namespace-alias",
                                         L"new-line", L"new-line", L"annotations-raw",
                                         L"new-line", L"class", L"new-line"}),
              KindsOf(root));

    const auto& block = root.GetChilds().GetByPosition(8).GetAs<CAstAnnotations>();
    // The comment's opening and closing marks are missing here because they are the block's own
    // texts, not children. The key and value pairs lie one level deeper, under their annotation.
    EXPECT_EQ((std::vector<std::wstring>{L"new-line", L"annotation-text", L"annotation",
                                         L"new-line", L"annotation-text", L"annotation",
                                         L"new-line"}),
              KindsOf(block));
    EXPECT_EQ(L"Doctrine\\ORM\\Mapping\\Entity",
              W(block.GetChilds().GetByPosition(2).GetFullName()));
    const auto& table = block.GetChilds().GetByPosition(5).GetAs<CAstAnnotation>();
    EXPECT_EQ(L"Doctrine\\ORM\\Mapping\\Table", W(table.GetFullName()));
    // No fragment delivers this bracket as a separate text; it occurs only inside the full text in
    // param 14.
    EXPECT_EQ(L"(", W(table.GetGroupBegin()));

    const auto& cls = root.GetChilds().GetByPosition(10).GetAs<CAstClass>();
    EXPECT_EQ(L"User", W(cls.GetName()));
    EXPECT_EQ(L"App\\Model\\User", W(cls.GetFullName()));
    EXPECT_EQ((std::vector<std::wstring>{L"new-line", L"indent", L"annotations-raw", L"new-line",
                                         L"indent", L"modifiers", L"white-space", L"variable",
                                         L"new-line", L"new-line", L"indent", L"modifiers",
                                         L"white-space", L"function", L"new-line"}),
              KindsOf(cls));
    const auto& function = cls.GetChilds().GetByPosition(13).GetAs<CAstFunction>();
    EXPECT_EQ(L"getName", W(function.GetName()));
    EXPECT_EQ(L"()", W(function.GetParameters()));
    EXPECT_EQ(5, function.GetChildCount());
    // Building a tree from fragments must not mark its nodes as modified.
    EXPECT_FALSE(function.IsModified());

    EXPECT_EQ(std::string(kSource), ConvertAstToCode(ast).c_str());
}

TEST(CNotifierParserToAst, EmptyStreamAndEmptyElement)
{
    CAst ast;
    CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
    notifier.Notify(Open("block_command").Content("if ($a) ").Begin("{"));
    // The root and the block make two open elements.
    EXPECT_EQ(2u, notifier.GetOpenCount());
    notifier.Notify(Close("block_command").End("}"));
    EXPECT_EQ(L"<no exception>", ErrorMessageOf([&] { notifier.Finish(); }));
    // Without children the output is content, begin and end joined directly: "if ($a) " then "{"
    // then "}".
    EXPECT_EQ("if ($a) {}", std::string(ConvertAstToCode(ast).c_str()));

    CAst empty;
    CNotifierParserToAst unused(CAstPhpElementsFactory::GetInstance(), empty);
    // Finish without any Notify is valid and leaves the root childless.
    EXPECT_EQ(L"<no exception>", ErrorMessageOf([&] { unused.Finish(); }));
    EXPECT_EQ(0, empty.GetRoot().GetChildCount());
}

TEST(CNotifierParserToAst, UnbalancedStreamFailsAtTheEnd)
{
    CAst ast;
    auto notifier = std::make_unique<CNotifierParserToAst>(CAstPhpElementsFactory::GetInstance(), ast);
    notifier->Notify(Open("class").Param(1, "A").Param(3, "class"));
    notifier->Notify(Open("function").Param(1, "f").Param(8, "()"));
    // The root, the class and the function are still on the stack, so Finish raises an exception
    // instead of accepting the tree.
    EXPECT_EQ(L"Inconsistency in Hierarchy elements. Stack isn't empty!",
              ErrorMessageOf([&] { notifier->Finish(); }));

    // A notifier disposed of with elements still open raises nothing.
    auto abandoned = std::make_unique<CNotifierParserToAst>(CAstPhpElementsFactory::GetInstance(), ast);
    abandoned->Notify(Open("class").Param(1, "B").Param(3, "class"));
    abandoned.reset();
    // Both notifiers wrote to the same tree. Elements are attached when they open, so classes A
    // and B are both present although neither was closed; function f is a child of A and is not
    // counted here.
    EXPECT_EQ(2, ast.GetRoot().GetChildCount());
}

TEST(CNotifierParserToAst, FailureReturnsTheStackToTheRoot)
{
    CAst ast;
    CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
    notifier.Notify(Open("class").Param(1, "A").Param(3, "class"));
    notifier.Notify(Open("function").Param(1, "f").Param(8, "()"));
    // An alias fragment needs params 1 and 2, and this one has only the first. The comparison is
    // exact, so the message has to keep its spelling.
    EXPECT_EQ(L"Can't get param [2]. [TmapParserParams] desn't contain it.",
              ErrorMessageOf([&] { notifier.Notify(Leaf("namespace_alias").Param(1, "A")); }));
    // The stack drops from three entries straight to the root, so the open class and function are
    // given up, not just the failing fragment.
    EXPECT_EQ(1u, notifier.GetOpenCount());
    EXPECT_EQ(&ast.GetRoot(), notifier.GetCurrentParent());
    // The partial tree stays; nothing was created for the failing fragment.
    EXPECT_EQ(1, ast.GetRoot().GetChildCount());
    // Finish succeeds because only the root is left on the stack. Its success therefore does not
    // prove that no earlier Notify failed.
    EXPECT_EQ(L"<no exception>", ErrorMessageOf([&] { notifier.Finish(); }));
}

TEST(CNotifierParserToAst, MismatchedCloseAndBadTextReturnTheStack)
{
    CAst ast;
    CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
    notifier.Notify(Open("block_command"));
    // The block is on top of the stack, so closing a class does not match. The test accepts any
    // framework exception here and does not fix the message.
    EXPECT_NE(L"<no exception>", ErrorMessageOf([&] { notifier.Notify(Close("class")); }));
    EXPECT_EQ(1u, notifier.GetOpenCount());

    // The same notifier accepts new fragments after a failure, starting again from the root.
    notifier.Notify(Open("block_command"));
    // A source that is not UTF-8 fails in the text conversion like any other failure.
    bool bFailed = false;
    // ErrorMessageOf catches framework exceptions only, so a plain catch-all is used to leave the
    // exception type open.
    try {
        // In UTF-8 the byte E9 starts a three-byte sequence, but the text ends right after it.
        notifier.Notify(Leaf("command", "caf\xE9"));
    } catch (...) {
        bFailed = true;
    }
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(1u, notifier.GetOpenCount());
}

TEST(CNotifierParserToAst, NamespacesAreRegisteredBeforeTheNode)
{
    CAst ast;
    CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
    notifier.Notify(Leaf("namespace_current", "namespace Foo;").Param(1, "Foo"));
    // Param 2 may list several aliases separated by commas, with blanks around them. Both B and C
    // stand for Lib\Base, which is why C\X resolves to Lib\Base\X below.
    notifier.Notify(Leaf("namespace_alias").Param(1, "Lib\\Base").Param(2, " B , C"));
    notifier.Notify(Open("class").Param(1, "A").Param(3, "class"));
    notifier.Notify(Close("class"));
    notifier.Finish();
    EXPECT_EQ(L"Foo", W(ast.GetNamespaceManager().GetCurrentNamespace()));
    EXPECT_EQ(L"Lib\\Base\\X", W(ast.GetNamespaceManager().ResolveFullName(Text(L"C\\X"))));
    // The class is child 2, after the two namespace nodes. Its name is Foo\A because the namespace
    // was already registered when the class opened.
    EXPECT_EQ(L"Foo\\A", W(ast.GetRoot().GetChilds().GetByPosition(2).GetFullName()));
}

} // namespace
