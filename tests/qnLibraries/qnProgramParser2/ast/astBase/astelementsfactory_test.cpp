#include "../../asttestsupport.h"
#include "../../fragmentbuilder.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationkeyvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astjavaelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/parserfragmentnames.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::Close;
using AstTest::ErrorMessageOf;
using AstTest::Leaf;
using AstTest::Open;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

CAstElementsFactory s_baseFactory;

// Every factory behaves as the base one.
class AstElementsFactory : public ::testing::TestWithParam<CAstElementsFactory*>
{
protected:
    CAstElement& Create(const ProgramParser2::stParserFragmentInfo& fragment,
                        CAstHierachyElement& parent)
    {
        return GetParam()->CreateAstElement(fragment, parent, ast.GetNamespaceManager());
    }
    CAstElement& Create(const ProgramParser2::stParserFragmentInfo& fragment)
    {
        return Create(fragment, ast.GetRoot());
    }
    CAst ast;
};

TEST_P(AstElementsFactory, ClassOpenAndClose)
{
    ast.GetNamespaceManager().SetCurrentNamespace(Text(L"Bar\\Baz"));
    CAstElement& opened = Create(Open("class").Content("class Foo ").Begin("{").Param(1, "Foo").Param(3, "class"));
    auto& cls = opened.GetAs<CAstClass>();
    EXPECT_EQ(L"Foo", W(cls.GetName()));
    EXPECT_EQ(L"class", W(cls.GetType()));
    EXPECT_EQ(L"", W(cls.GetExtends()));
    EXPECT_EQ(L"", W(cls.GetImplements()));
    EXPECT_EQ(L"class Foo ", W(cls.GetContent()));
    EXPECT_EQ(L"{", W(cls.GetGroupBegin()));
    EXPECT_EQ(L"Bar\\Baz\\Foo", W(cls.GetFullName()));

    CAstElement& closed = Create(Close("class").Content("\n").End("}"), cls);
    EXPECT_EQ(&cls, &closed);
    EXPECT_EQ(L"\n", W(cls.GetContentAfter()));
    EXPECT_EQ(L"}", W(cls.GetGroupEnd()));
    EXPECT_EQ(1, ast.GetRoot().GetChildCount());
}

TEST_P(AstElementsFactory, ClassListsAndInterface)
{
    auto& cls = Create(Open("class")
                           .Param(1, "I")
                           .Param(3, "interface")
                           .Param(11, "A, B")
                           .Param(12, "C"))
                    .GetAs<CAstClass>();
    EXPECT_EQ(L"interface", W(cls.GetType()));
    EXPECT_EQ(L"A, B", W(cls.GetExtends()));
    EXPECT_EQ(L"C", W(cls.GetImplements()));
    // A text the scanner never set is empty, never the null marker.
    EXPECT_EQ(L"", W(cls.GetContent()));
    EXPECT_EQ(L"", W(cls.GetGroupBegin()));
}

TEST_P(AstElementsFactory, MissingParametersCreateNothing)
{
    EXPECT_EQ(L"Can't get param [3]. [TmapParserParams] desn't contain it.",
              ErrorMessageOf([&] { Create(Open("class").Param(1, "Foo")); }));
    EXPECT_EQ(L"Can't get param [1]. Missing [TmapParserParams] IS NULL",
              ErrorMessageOf([&] { Create(Open("class")); }));
    EXPECT_EQ(L"Can't get param [1]. [TmapParserParams] desn't contain it.",
              ErrorMessageOf([&] { Create(Leaf("variable").EmptyParams()); }));
    EXPECT_EQ(0, ast.GetRoot().GetChildCount());
}

TEST_P(AstElementsFactory, ClosingUnderTheWrongParentChangesNothing)
{
    CAstBlockCommand& block = ast.GetRoot().AddNewChild<CAstBlockCommand>();
    const std::wstring message =
        ErrorMessageOf([&] { Create(Close("function").Content("x").End("}"), block); });
    EXPECT_NE(std::wstring::npos, message.find(L"Can't reinterpret cast object of type"));
    EXPECT_NE(std::wstring::npos, message.find(L"ProgramParser2::CAstFunction"));
    EXPECT_EQ(L"", W(block.GetContentAfter()));
    EXPECT_EQ(L"", W(block.GetGroupEnd()));
}

TEST_P(AstElementsFactory, AnnotationCloseSetsParentheses)
{
    ast.GetNamespaceManager().AddNamespaceAlias(Text(L"Doctrine\\ORM\\Mapping"), Text(L"ORM"));
    auto& annotation = Create(Open("annotation").Content("ORM\\Column")).GetAs<CAstAnnotation>();
    EXPECT_EQ(L"ORM\\Column", W(annotation.GetName()));
    EXPECT_EQ(L"Doctrine\\ORM\\Mapping\\Column", W(annotation.GetFullName()));
    EXPECT_EQ(L"", W(annotation.GetContent()));

    Create(Close("annotation").Param(14, "@ORM\\Column").Param(7, "false"), annotation);
    EXPECT_EQ(L"@ORM\\Column", W(annotation.GetOriginalContent()));
    EXPECT_EQ(L"", W(annotation.GetGroupBegin()));
    Create(Close("annotation").Param(14, "@ORM\\Column"), annotation);
    EXPECT_EQ(L"", W(annotation.GetGroupEnd()));
    Create(Close("annotation").Param(14, "@ORM\\Column()").Param(7, "true"), annotation);
    EXPECT_EQ(L"(", W(annotation.GetGroupBegin()));
    EXPECT_EQ(L")", W(annotation.GetGroupEnd()));
    EXPECT_EQ(L"@ORM\\Column()", W(annotation.GetOriginalContent()));
}

TEST_P(AstElementsFactory, KeyFillsTheEnclosingKeyValue)
{
    auto& annotation = Create(Open("annotation").Content("Column")).GetAs<CAstAnnotation>();
    auto& keyValue = Create(Open("key_value").Param(4, "=>"), annotation);
    EXPECT_EQ(1, annotation.GetChildCount());
    auto& key = Create(Leaf("key").Param(5, "'").Param(6, "type"), keyValue.GetAs<CAstHierachyElement>());
    EXPECT_EQ(&keyValue, &key);
    EXPECT_EQ(1, annotation.GetChildCount());
    EXPECT_EQ(0, keyValue.GetAs<CAstHierachyElement>().GetChildCount());
    auto& value = Create(Leaf("single_value").Param(5, "\"").Param(6, "string"),
                         keyValue.GetAs<CAstHierachyElement>());
    EXPECT_EQ(L"string", W(value.GetAs<CAstAnnotationValue>().GetValue()));
    EXPECT_EQ(&keyValue, &Create(Close("key_value"), keyValue.GetAs<CAstHierachyElement>()));

    auto& kv = keyValue.GetAs<CAstAnnotationKeyValue>();
    EXPECT_EQ(L"type", W(kv.GetName()));
    EXPECT_EQ(L"'", W(kv.GetEncapsuler()));
    EXPECT_EQ(L"=>", W(kv.GetDivider()));
    EXPECT_EQ(L"", W(kv.GetFullName()));
}

TEST_P(AstElementsFactory, RowsFillTheirProperties)
{
    auto& comment = Create(Leaf("comment", " note ").Begin("/*").End("*/")).GetAs<CAstComment>();
    EXPECT_EQ(L"/*", W(comment.GetCommentStart()));
    EXPECT_EQ(L" note ", W(comment.GetContent()));
    EXPECT_EQ(L"*/", W(comment.GetCommentEnd()));

    auto& variable = Create(Leaf("variable", "$x = 1;").Param(1, "$x").Param(10, " = 1")).GetAs<CAstVariable>();
    EXPECT_EQ(L"$x", W(variable.GetFullName()));
    EXPECT_EQ(L" = 1", W(variable.GetVariableEnd()));

    auto& method = Create(Leaf("function_interface", "function f($a);").Param(1, "f").Param(8, "($a)"))
                       .GetAs<CAstFunction>();
    EXPECT_TRUE(method.IsInterface());
    EXPECT_EQ(L"($a)", W(method.GetParameters()));

    auto& alias = Create(Leaf("namespace_alias", "use A\\B as C;").Param(1, "A\\B").Param(2, "C"))
                      .GetAs<CAstNamespaceAlias>();
    EXPECT_EQ(L"A\\B#C", W(alias.GetHashKey()));

    auto& block = Create(Open("annotation_group").Content("/**")).GetAs<CAstAnnotations>();
    EXPECT_EQ(L"annotations-raw", W(block.GetElementType()));
    EXPECT_EQ(L"/**", W(block.GetGroupBegin()));
    Create(Close("annotation_group").Content(" */"), block);
    EXPECT_EQ(L" */", W(block.GetGroupEnd()));

    const std::vector<std::pair<const char*, const wchar_t*>> leaves = {
        {"system_mark", L"system-mark"},   {"unknown", L"unknown"},
        {"empty_statement", L"empty-statement"}, {"whitespace", L"white-space"},
        {"new_line", L"new-line"},         {"indent", L"indent"},
        {"command", L"command"},           {"member_modifier", L"modifiers"},
        {"anchor", L"anchor"},             {"block_command_no_content", L"block-command"},
        {"annotations_mark", L"annotations-orignal-location"},
        {"annotation_text", L"annotation-text"}, {"traits", L"traits"},
        {"namespace_current", L"namespace-current"}};
    for (const auto& leaf : leaves) {
        CAstElement& node = Create(Leaf(leaf.first, "text").Param(1, "Name"));
        EXPECT_EQ(leaf.second, W(node.GetElementType())) << leaf.first;
        if (leaf.second != std::wstring(L"annotations-orignal-location")) {
            EXPECT_EQ(L"text", W(node.GetContent())) << leaf.first;
        }
    }
}

TEST_P(AstElementsFactory, UnhandledKindsFail)
{
    for (const char* kind : {"param_group", "class_interface", "string", "value", "text", "Class", "bogus"}) {
        EXPECT_EQ(L"Unknown parser type [" + std::wstring(kind, kind + std::string(kind).size()) + L"]",
                  ErrorMessageOf([&] { Create(Leaf(kind).Param(1, "x")); }));
    }
    // Hierarchy kinds need an opening or closing action.
    for (const char* kind : {"class", "function", "block_command", "annotation_group", "annotation",
                             "param_array", "key_value"}) {
        EXPECT_EQ(L"Unknown parser type [" + std::wstring(kind, kind + std::string(kind).size()) + L"]",
                  ErrorMessageOf([&] { Create(Leaf(kind).Param(1, "x").Param(3, "class")); }));
    }
    EXPECT_EQ(0, ast.GetRoot().GetChildCount());
}

TEST_P(AstElementsFactory, KindNamesCreateTheirKinds)
{
    const std::vector<const wchar_t*> kinds = {
        L"ast", L"system-mark", L"unknown", L"anchor", L"empty-statement", L"code-block",
        L"comment", L"white-space", L"new-line", L"indent", L"command", L"class", L"modifiers",
        L"variable", L"function", L"block-command", L"annotations-standalone",
        L"annotations-raw", L"annotations", L"annotations-orignal-location", L"annotation",
        L"annotation-value", L"annotation-key-value", L"annotation-array", L"annotation-text",
        L"namespace-alias", L"namespace-current", L"traits"};
    for (const wchar_t* kind : kinds) {
        CAstElement& node = GetParam()->CreateAstElement(Text(kind), ast.GetRoot());
        EXPECT_EQ(kind, W(node.GetElementType()));
        EXPECT_EQ(&node, &ast.GetRoot().GetChilds().GetByPosition(ast.GetRoot().GetChilds().GetCount() - 1));
    }
    EXPECT_EQ(L"class", W(ast.GetRoot().GetChilds().GetByPosition(11).GetAs<CAstClass>().GetType()));
    EXPECT_EQ(L"=", W(ast.GetRoot().GetChilds().GetByPosition(22).GetAs<CAstAnnotationKeyValue>().GetDivider()));
    const long count = ast.GetRoot().GetChildCount();
    for (const wchar_t* kind : {L"Class", L"null", L"use-template", L"param", L""}) {
        EXPECT_EQ(L"Unknown type [" + std::wstring(kind) + L"]",
                  ErrorMessageOf([&] { GetParam()->CreateAstElement(Text(kind), ast.GetRoot()); }));
    }
    EXPECT_EQ(count, ast.GetRoot().GetChildCount());
}

TEST_P(AstElementsFactory, KindNameCreationAnnouncesTheNode)
{
    auto& cls = GetParam()->CreateAstElement(Text(L"class"), ast.GetRoot()).GetAs<CAstClass>();
    GetParam()->CreateAstElement(Text(L"command"), cls);
    auto& block = GetParam()->CreateAstElement(Text(L"annotations"), cls);
    EXPECT_TRUE(cls.HasAnnotations());
    EXPECT_EQ(&block, cls.GetAnnotations());

    // Fragments raise no event: the block stays unknown to its owner.
    auto& parsed = GetParam()->CreateAstElement(Text(L"function"), ast.GetRoot()).GetAs<CAstFunction>();
    Create(Open("annotation_group").Content("/**"), parsed);
    EXPECT_EQ(1, parsed.GetChildCount());
    EXPECT_FALSE(parsed.HasAnnotations());
}

INSTANTIATE_TEST_SUITE_P(Factories, AstElementsFactory,
                         ::testing::Values(&s_baseFactory, &CAstPhpElementsFactory::GetInstance(),
                                           &CAstJavaElementsFactory::GetInstance()));

TEST(CAstElementsFactory, LanguageFactoriesAreSingletons)
{
    EXPECT_EQ(&CAstPhpElementsFactory::GetInstance(), &CAstPhpElementsFactory::GetInstance());
    EXPECT_EQ(&CAstJavaElementsFactory::GetInstance(), &CAstJavaElementsFactory::GetInstance());
}

TEST(stParserFragmentInfo, GetParam)
{
    auto fragment = Leaf("x").Param(2, "two");
    EXPECT_EQ(L"two", W(fragment.info.GetParam(2, true)));
    EXPECT_TRUE(fragment.info.GetParam(3, false).IsNull());
    EXPECT_TRUE(Leaf("x").info.GetParam(3, false).IsNull());
}

TEST(ParserFragmentNames, TableOrder)
{
    EXPECT_EQ(33u, sizeof(ParserFragmentNames::kAll) / sizeof(ParserFragmentNames::kAll[0]));
    EXPECT_STREQ("system_mark", ParserFragmentNames::kAll[0]);
    EXPECT_STREQ("value", ParserFragmentNames::kAll[8]);
    EXPECT_STREQ("value", ParserFragmentNames::kAll[31]);
    EXPECT_STREQ("annotation_text", ParserFragmentNames::kAll[32]);
}

TEST(ParserFragmentNames, EveryNameHasItsOwnKind)
{
    namespace Names = ParserFragmentNames;
    for (const char* name : Names::kAll) {
        const Names::TenmKind kind = Names::KindOf(name);
        ASSERT_NE(Names::TenmKind::None, kind) << name;
        EXPECT_STREQ(name, Names::kByKind[static_cast<int>(kind)]);
    }
    EXPECT_EQ(Names::TenmKind::Value, Names::KindOf(Names::kAll[31]));
    EXPECT_EQ(Names::TenmKind::AnnotationText, Names::KindOf("annotation_text"));
    for (const char* name : {"Value", "valu", "values", "key ", "", "white-space"})
        EXPECT_EQ(Names::TenmKind::None, Names::KindOf(name)) << name;
    EXPECT_EQ(Names::TenmKind::None, Names::KindOf(nullptr));
}

} // namespace
