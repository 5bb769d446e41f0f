// The code text every node kind writes, through the code writer.
#include <qnLibraries/qnProgramParser2/ast/astBase/astaccessmodifier.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astanchor.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationarray.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationkeyvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationsoriginallocation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationtext.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcustomcodeblock.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astemptystatement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astindent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacecurrent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astsystemmark.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttrait.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astunknowncommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace ProgramParser2;

namespace {

typedef String::CSmartString<wchar_t> Text;

template <class T>
T& Leaf(CAstHierachyElement& parent, const wchar_t* content, const wchar_t* after = L"")
{
    T& node = parent.AddNewChild<T>();
    node.SetContent(Text(content));
    node.SetContentAfter(Text(after));
    return node;
}

CAstAnnotationValue& Value(CAstHierachyElement& parent, const wchar_t* value,
                           const wchar_t* encapsuler)
{
    auto& node = parent.AddNewChild<CAstAnnotationValue>(Text(value));
    node.SetEncapsuler(Text(encapsuler));
    return node;
}

// @Column( type = "string", 50 ) parsed with irregular blanks.
std::unique_ptr<CAstAnnotation> ParsedAnnotation()
{
    auto annotation = std::make_unique<CAstAnnotation>(Text(L"Column"));
    annotation->SetContent(Text(L"@Column"));
    annotation->SetGroupBegin(Text(L"("));
    annotation->SetGroupEnd(Text(L")"));
    annotation->SetOriginalContent(Text(L"@Column( type = \"string\",50 )"));
    auto& key = annotation->AddNewChild<CAstAnnotationKeyValue>(Text(L"type"), Text(L"="));
    Value(key, L"string", L"\"");
    Value(*annotation, L"50", L"");
    return annotation;
}

struct CodeCase
{
    const char* name;
    std::function<std::unique_ptr<CAstElement>()> build;
    std::string code;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class AstNodeCode : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(AstNodeCode, WritesItsText)
{
    std::unique_ptr<CAstElement> node = GetParam().build();
    EXPECT_EQ(GetParam().code, ConvertAstToCode(*node).c_str());
}

template <class T>
std::function<std::unique_ptr<CAstElement>()> LeafCase(const wchar_t* content,
                                                       const wchar_t* after)
{
    return [=] {
        auto node = std::make_unique<T>();
        node->SetContent(Text(content));
        node->SetContentAfter(Text(after));
        return std::unique_ptr<CAstElement>(std::move(node));
    };
}

template <class T>
std::function<std::unique_ptr<CAstElement>()> LayoutCase(const wchar_t* text)
{
    return [=] { return std::unique_ptr<CAstElement>(new T(Text(text))); };
}

const CodeCase kCodeCases[] = {
    {"SystemMark", LeafCase<CAstSystemMark>(L"<?php", L""), "<?php"},
    {"Unknown", LeafCase<CAstUnknownCommand>(L"echo 1", L";"), "echo 1;"},
    {"EmptyStatement", LeafCase<CAstEmptyStatement>(L";", L""), ";"},
    {"EmptyStatementWithoutContent", LeafCase<CAstEmptyStatement>(L"", L""), ""},
    {"CodeBlock", LeafCase<CAstCustomCodeBlock>(L"$a = 1;", L"\n"), "$a = 1;\n"},
    {"Command", LeafCase<CAstCommand>(L"return $x;", L""), "return $x;"},
    {"Anchor", LeafCase<CAstAnchor>(L"label:", L""), "label:"},
    {"Modifiers", LeafCase<CAstAccessModifier>(L"public static", L""), "public static"},
    {"WhiteSpaceTab", LayoutCase<CAstWhitespace>(L"\t"), "\t"},
    {"NewLine", LayoutCase<CAstNewLine>(L"\r\n"), "\r\n"},
    {"Indent", LayoutCase<CAstIndent>(L"    "), "    "},
    {"CommentIgnoresContentAfter",
     [] {
         auto node = std::make_unique<CAstComment>();
         node->SetCommentStart(Text(L"/*"));
         node->SetContent(Text(L" x "));
         node->SetCommentEnd(Text(L"*/"));
         node->SetContentAfter(Text(L"ignored"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "/* x */"},
    {"NamespaceCurrentWritesContentOnly",
     [] {
         auto node = std::make_unique<CAstNamespaceCurrent>(Text(L"Foo\\Bar"));
         node->SetContent(Text(L"namespace Foo\\Bar;"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "namespace Foo\\Bar;"},
    {"NamespaceAlias",
     [] {
         auto node = std::make_unique<CAstNamespaceAlias>(Text(L"A\\B"), Text(L"C"));
         node->SetContent(Text(L"use A\\B as C;"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "use A\\B as C;"},
    {"Traits",
     [] {
         auto node = std::make_unique<CAstTrait>(Text(L"Hello, World"));
         node->SetContent(Text(L"use Hello, World;"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "use Hello, World;"},
    {"HierarchyWithoutChildren",
     [] {
         auto node = std::make_unique<CAstBlockCommand>();
         node->SetContent(Text(L"if ($a) "));
         node->SetGroupBegin(Text(L"{"));
         node->SetGroupEnd(Text(L"}"));
         node->SetContentAfter(Text(L"\n"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "if ($a) {}\n"},
    {"NullGroupTextsCountAsEmpty",
     [] {
         auto node = std::make_unique<CAstBlockCommand>();
         node->SetContent(Text(L"do"));
         node->SetGroupBegin(String::CNullString<wchar_t>::Instance());
         node->SetGroupEnd(String::CNullString<wchar_t>::Instance());
         node->SetContentAfter(Text(L";"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "do;"},
    {"ClassWithBody",
     [] {
         auto node = std::make_unique<CAstClass>(Text(L"Foo"), Text(L"class"));
         node->SetContent(Text(L"class Foo "));
         node->SetGroupBegin(Text(L"{"));
         node->AddNewChild<CAstNewLine>(Text(L"\n"));
         node->AddNewChild<CAstIndent>(Text(L"    "));
         auto& function = node->AddNewChild<CAstFunction>(Text(L"bar"), false);
         function.SetContent(Text(L"function bar() "));
         function.SetGroupBegin(Text(L"{"));
         Leaf<CAstCommand>(function, L"return 1;");
         function.SetGroupEnd(Text(L"}"));
         node->AddNewChild<CAstNewLine>(Text(L"\n"));
         node->SetGroupEnd(Text(L"}"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "class Foo {\n    function bar() {return 1;}\n}"},
    {"VariableWithoutChildren",
     [] {
         auto node = std::make_unique<CAstVariable>(Text(L"$x"));
         node->SetContent(Text(L"private $x = 1"));
         node->SetContentAfter(Text(L";"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "private $x = 1;"},
    // The separator never follows a layout child or the last child, but does follow a normal
    // child that a layout child comes after.
    {"SeparatorRules",
     [] {
         auto node = std::make_unique<CAstAnnotationArray>();
         node->SetGroupBegin(Text(L"{"));
         Value(*node, L"a", L"");
         node->AddNewChild<CAstWhitespace>(Text(L" "));
         Value(*node, L"b", L"'");
         node->AddNewChild<CAstAnnotationsOriginalLocation>();
         Value(*node, L"c", L"");
         node->SetGroupEnd(Text(L"}"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "{a, 'b',c}"},
    {"ValueUnquoted", [] { return std::unique_ptr<CAstElement>(new CAstAnnotationValue(Text(L"abc"))); },
     "abc"},
    {"ValueWithEncapsuler",
     [] {
         auto node = std::make_unique<CAstAnnotationValue>(Text(L"abc"));
         node->SetEncapsuler(Text(L"\""));
         node->SetContent(Text(L"not written"));
         node->SetContentAfter(Text(L"not written"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "\"abc\""},
    {"KeyValue",
     [] {
         auto node = std::make_unique<CAstAnnotationKeyValue>(Text(L"type"), Text(L"="));
         node->SetGroupBegin(Text(L"not written"));
         Value(*node, L"string", L"\"");
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "type=\"string\""},
    {"KeyValueQuotedKeyArrow",
     [] {
         auto node = std::make_unique<CAstAnnotationKeyValue>(Text(L"k"), Text(L" => "));
         node->SetEncapsuler(Text(L"'"));
         Value(*node, L"1", L"");
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "'k' => 1"},
    {"AnnotationNeverModifiedIsVerbatim", [] { return std::unique_ptr<CAstElement>(ParsedAnnotation()); },
     "@Column( type = \"string\",50 )"},
    {"AnnotationModifiedFromParts",
     [] {
         auto node = ParsedAnnotation();
         node->SetModified(true);
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "@Column(type=\"string\", 50)"},
    {"AnnotationInLongLineMode",
     [] {
         auto node = ParsedAnnotation();
         node->SetModified(true);
         node->SetElementInLongLineMode(true);
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "@Column(type=\"string\",50)"},
    {"AnnotationModifiedWithoutChildren",
     [] {
         auto node = std::make_unique<CAstAnnotation>(Text(L"Entity"));
         node->SetContent(Text(L"@Entity"));
         node->SetGroupBegin(Text(L"("));
         node->SetGroupEnd(Text(L")"));
         node->SetModified(true);
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "@Entity()"},
    {"AnnotationBlockWithText",
     [] {
         auto node = std::make_unique<CAstAnnotations>(CAstAnnotations::AnnotationsRaw);
         node->SetGroupBegin(Text(L"/**"));
         node->AddNewChild<CAstNewLine>(Text(L"\n"));
         Leaf<CAstAnnotationText>(*node, L" * Text");
         node->AddNewChild<CAstNewLine>(Text(L"\n"));
         node->SetGroupEnd(Text(L" */"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "/**\n * Text\n */"},
    {"OriginalLocationWritesNothing",
     [] { return std::unique_ptr<CAstElement>(new CAstAnnotationsOriginalLocation()); }, ""},
    {"RootAndNonAscii",
     [] {
         auto node = std::make_unique<CAstRoot>();
         Leaf<CAstSystemMark>(*node, L"<?php");
         node->AddNewChild<CAstNewLine>(Text(L"\n"));
         Leaf<CAstComment>(*node, L"// \u00e9t\u00e9 \U0001F600");
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     "<?php\n// \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"},
};

INSTANTIATE_TEST_SUITE_P(AllKinds, AstNodeCode, ::testing::ValuesIn(kCodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
