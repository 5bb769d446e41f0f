#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astaccessmodifier.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationsoriginallocation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astunknowncommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttoxml.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdateroptimize.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterunoptimize.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

std::vector<std::wstring> KindsOf(const CAstHierachyElement& parent)
{
    std::vector<std::wstring> kinds;
    for (const CAstElement* pChild : parent.GetChilds())
        kinds.push_back(W(pChild->GetElementType()));
    return kinds;
}

template <class T>
T& WithContent(T& node, const wchar_t* content)
{
    node.SetContent(Text(content));
    return node;
}

CAstAnnotations& RawBlock(CAstHierachyElement& parent, const wchar_t* name)
{
    auto& block = parent.AddNewChild<CAstAnnotations>(CAstAnnotations::AnnotationsRaw);
    block.SetGroupBegin(Text(L"/**"));
    auto& annotation = block.AddNewChild<CAstAnnotation>(Text(name));
    annotation.SetOriginalContent(Text(L" @") + Text(name));
    block.SetGroupEnd(Text(L" */"));
    return block;
}

std::string XmlOf(const CAstHierachyElement& root)
{
    Quenta::CXmlManipulator document;
    SaveAstToXmlElement(root, document, true);
    return document.SaveToBuffer(true).c_str();
}

TEST(OptimizeAstTree, FoldsModifiersIntoTheirOwner)
{
    CAstRoot root;
    WithContent(root.AddNewChild<CAstAccessModifier>(), L"public");
    root.AddNewChild<CAstWhitespace>(Text(L" "));
    WithContent(root.AddNewChild<CAstAccessModifier>(), L"static");
    auto& function = WithContent(root.AddNewChild<CAstFunction>(Text(L"f"), false), L"function f()");
    EXPECT_TRUE(OptimizeAstTree(root));
    ASSERT_EQ(1, root.GetChildCount());
    EXPECT_EQ(&function, *root.ChildsBegin());
    EXPECT_EQ(L"public static function f()", W(function.GetContent()));
    EXPECT_EQ(L"public static", W(function.GetMemberAccessModifier()));
}

TEST(OptimizeAstTree, ModifiersBesideEachOtherAndInsideClasses)
{
    CAstRoot root;
    auto& cls = root.AddNewChild<CAstClass>(Text(L"A"), Text(L"class"));
    WithContent(cls.AddNewChild<CAstAccessModifier>(), L"private ");
    WithContent(cls.AddNewChild<CAstAccessModifier>(), L"static");
    auto& variable = WithContent(cls.AddNewChild<CAstVariable>(Text(L"$x")), L"$x;");
    EXPECT_TRUE(OptimizeAstTree(root));
    EXPECT_EQ(L"private static $x;", W(variable.GetContent()));
    EXPECT_EQ(L"private static", W(variable.GetMemberAccessModifier()));
    EXPECT_EQ(1, cls.GetChildCount());
}

TEST(OptimizeAstTree, StatementKeptAsTextTakesItsModifiers)
{
    // "final public const KIND = 1;": the scanner keeps the constant as an unknown statement.
    CAstRoot root;
    WithContent(root.AddNewChild<CAstAccessModifier>(), L"final");
    root.AddNewChild<CAstWhitespace>(Text(L" "));
    WithContent(root.AddNewChild<CAstAccessModifier>(), L"public");
    root.AddNewChild<CAstWhitespace>(Text(L" "));
    auto& constant = WithContent(root.AddNewChild<CAstUnknownCommand>(), L"const KIND = 1;");
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    EXPECT_TRUE(OptimizeAstTree(root));
    EXPECT_EQ((std::vector<std::wstring>{L"unknown", L"new-line"}), KindsOf(root));
    EXPECT_EQ(L"final public const KIND = 1;", W(constant.GetContent()));
    EXPECT_EQ(L"final public", W(constant.GetMemberAccessModifier()));
    EXPECT_EQ("final public const KIND = 1;\n", std::string(ConvertAstToCode(root).c_str()));
}

TEST(OptimizeAstTree, ModifiersWithoutOwnerFail)
{
    CAstRoot root;
    WithContent(root.AddNewChild<CAstAccessModifier>(), L"public");
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    root.AddNewChild<CAstFunction>(Text(L"f"), false);
    EXPECT_EQ(L"Found unexpected element type [new-line] with content [\n] when searching for "
              L"element owning member access modifier [public]",
              ErrorMessageOf([&] { OptimizeAstTree(root); }));
    EXPECT_EQ(3, root.GetChildCount());

    CAstRoot atEnd;
    WithContent(atEnd.AddNewChild<CAstAccessModifier>(), L"public");
    atEnd.AddNewChild<CAstWhitespace>(Text(L" "));
    EXPECT_EQ(L"Can't find any element for attaching member access",
              ErrorMessageOf([&] { OptimizeAstTree(atEnd); }));
}

TEST(OptimizeAstTree, MovesARawBlockIntoTheFollowingClass)
{
    CAstRoot root;
    CAstAnnotations& block = RawBlock(root, L"Entity");
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    WithContent(root.AddNewChild<CAstComment>(), L"// c");
    auto& cls = root.AddNewChild<CAstClass>(Text(L"User"), Text(L"class"));
    WithContent(cls.AddNewChild<CAstComment>(), L"// body");
    EXPECT_TRUE(OptimizeAstTree(root));

    EXPECT_EQ((std::vector<std::wstring>{L"annotations-orignal-location", L"new-line",
                                         L"comment", L"class"}),
              KindsOf(root));
    EXPECT_EQ((std::vector<std::wstring>{L"comment", L"annotations"}), KindsOf(cls));
    // The same object, not a copy.
    EXPECT_EQ(&block, cls.GetAnnotations());
    EXPECT_EQ(&block, &cls.GetChilds().GetByPosition(1));
    EXPECT_EQ(0, block.GetAnnotationsIndex());
}

TEST(OptimizeAstTree, BlockWithoutOwnerBecomesStandalone)
{
    CAstRoot root;
    RawBlock(root, L"First");
    root.AddNewChild<CAstBlockCommand>();
    RawBlock(root, L"Second");
    auto& function = root.AddNewChild<CAstFunction>(Text(L"f"), false);
    RawBlock(root, L"Last");
    EXPECT_TRUE(OptimizeAstTree(root));
    EXPECT_EQ((std::vector<std::wstring>{L"annotations-standalone", L"block-command",
                                         L"annotations-orignal-location", L"function",
                                         L"annotations-standalone"}),
              KindsOf(root));
    EXPECT_TRUE(function.HasAnnotations());
}

TEST(UnoptimizeAstTree, PutsBlocksBackAtTheirMarker)
{
    CAstRoot root;
    WithContent(root.AddNewChild<CAstComment>(), L"// head");
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    RawBlock(root, L"Entity");
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    auto& cls = root.AddNewChild<CAstClass>(Text(L"User"), Text(L"class"));
    cls.SetContent(Text(L"class User"));
    cls.SetGroupBegin(Text(L"{"));
    cls.SetGroupEnd(Text(L"}"));
    RawBlock(cls, L"Column");
    auto& variable = WithContent(cls.AddNewChild<CAstVariable>(Text(L"$x")), L"$x;");
    RawBlock(root, L"Alone");
    const std::string before = XmlOf(root);
    const std::string code = ConvertAstToCode(root).c_str();

    ASSERT_TRUE(OptimizeAstTree(root));
    EXPECT_TRUE(variable.HasAnnotations());
    EXPECT_NE(before, XmlOf(root));
    ASSERT_TRUE(UnoptimizeAstTree(root));
    EXPECT_EQ(before, XmlOf(root));
    EXPECT_EQ(code, ConvertAstToCode(root).c_str());
    EXPECT_FALSE(cls.HasAnnotations());
}

TEST(UnoptimizeAstTree, WithoutMarkerAfterTheNearestStatement)
{
    CAstRoot root;
    WithContent(root.AddNewChild<CAstComment>(), L"// head");
    RawBlock(root, L"Entity");
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    auto& cls = root.AddNewChild<CAstClass>(Text(L"User"), Text(L"class"));
    ASSERT_TRUE(OptimizeAstTree(root));
    // The marker is lost, for example by a cleaner that ran in between.
    root.EraseChild(std::next(root.ChildsBegin()));
    EXPECT_EQ((std::vector<std::wstring>{L"comment", L"new-line", L"class"}), KindsOf(root));

    ASSERT_TRUE(UnoptimizeAstTree(root));
    EXPECT_EQ((std::vector<std::wstring>{L"comment", L"annotations-raw", L"new-line", L"class"}),
              KindsOf(root));
    EXPECT_EQ(0, cls.GetChildCount());

    // With only layout in front, the block goes to the start of the list.
    CAstRoot first;
    first.AddNewChild<CAstNewLine>(Text(L"\n"));
    auto& function = first.AddNewChild<CAstFunction>(Text(L"f"), false);
    function.GetOrCreateAnnotations();
    ASSERT_TRUE(UnoptimizeAstTree(first));
    EXPECT_EQ((std::vector<std::wstring>{L"annotations-raw", L"new-line", L"function"}),
              KindsOf(first));
}

} // namespace
