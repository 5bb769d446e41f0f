#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationarray.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationkeyvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacecurrent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdatercomputeprogrammingmarks.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace ProgramParser2;

namespace {

typedef String::CSmartString<wchar_t> Text;

struct MarksCase
{
    const char* name;
    std::function<void(CAstRoot&)> build;
    // Code of the root's children after the pass with bModifiedElementsOnly false and true.
    std::string codeAll;
    std::string codeModifiedOnly;
};

void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

CAstClass& Class(CAstRoot& root, const wchar_t* type, const wchar_t* extends,
                 const wchar_t* implements)
{
    auto& node = root.AddNewChild<CAstClass>(Text(L"Foo"), Text(type));
    node.SetExtends(Text(extends));
    node.SetImplements(Text(implements));
    return node;
}

CAstAnnotationValue& Value(CAstHierachyElement& parent, const wchar_t* value,
                           const wchar_t* encapsuler)
{
    auto& node = parent.AddNewChild<CAstAnnotationValue>(Text(value));
    node.SetEncapsuler(Text(encapsuler));
    return node;
}

const MarksCase kMarksCases[] = {
    {"ClassPlain", [](CAstRoot& r) { Class(r, L"class", L"", L""); }, "class Foo{}",
     "class Foo{}"},
    {"ClassExtendsImplements",
     [](CAstRoot& r) { Class(r, L"class", L"Base", L"I1, I2"); },
     "class Foo extends Base implements I1, I2{}", "class Foo extends Base implements I1, I2{}"},
    {"InterfaceImplements", [](CAstRoot& r) { Class(r, L"interface", L"", L"Countable"); },
     "interface Foo implements Countable{}", "interface Foo implements Countable{}"},
    // An unchanged class with its marks stays as it is when only modified nodes count.
    {"ClassWithMarks",
     [](CAstRoot& r) {
         auto& node = Class(r, L"class", L"", L"");
         node.SetContent(Text(L"class   Foo "));
         node.SetGroupBegin(Text(L" {"));
         node.SetGroupEnd(Text(L"}"));
     },
     "class Foo{}", "class   Foo  {}"},
    {"ModifiedClassWithMarks",
     [](CAstRoot& r) {
         auto& node = Class(r, L"class", L"", L"");
         node.SetGroupBegin(Text(L" {"));
         node.SetModified(true);
     },
     "class Foo{}", "class Foo{}"},
    {"FunctionFromParts",
     [](CAstRoot& r) {
         auto& node = r.AddNewChild<CAstFunction>(Text(L"run"), false);
         node.SetMemberAccessModifier(Text(L"public"));
     },
     "public function run(){}", "public function run(){}"},
    {"InterfaceMethod",
     [](CAstRoot& r) {
         auto& node = r.AddNewChild<CAstFunction>(Text(L"run"), true);
         node.SetMemberAccessModifier(Text(L"public"));
         node.SetParameters(Text(L"$a"));
         node.SetGroupBegin(Text(L"{"));
         node.SetModified(true);
     },
     "public function run($a);", "public function run($a);"},
    {"ParsedFunctionKeepsItsHeader",
     [](CAstRoot& r) {
         auto& node = r.AddNewChild<CAstFunction>(Text(L"run"), true);
         node.SetContent(Text(L"abstract function run();"));
     },
     "abstract function run();", "abstract function run();"},
    {"Variable",
     [](CAstRoot& r) {
         r.AddNewChild<CAstVariable>(Text(L"name")).SetMemberAccessModifier(Text(L"private"));
     },
     "private $name;", "private $name;"},
    {"VariableWithInitialiser",
     [](CAstRoot& r) {
         auto& node = r.AddNewChild<CAstVariable>(Text(L"n"));
         node.SetVariableEnd(Text(L" = 5;"));
         node.SetContent(Text(L"var $n = 5;"));
     },
     "$n = 5;", "var $n = 5;"},
    {"Namespaces",
     [](CAstRoot& r) {
         r.AddNewChild<CAstNamespaceCurrent>(Text(L"App\\Model"));
         r.AddNewChild<CAstNamespaceAlias>(Text(L"Doctrine\\ORM"), Text(L"ORM"));
     },
     "namespace App\\Model;use Doctrine\\ORM AS ORM;", "namespace App\\Model;use Doctrine\\ORM AS ORM;"},
    {"Comments",
     [](CAstRoot& r) {
         r.AddNewChild<CAstComment>().SetContent(Text(L" one line"));
         r.AddNewChild<CAstComment>().SetContent(Text(L" two\r\n lines "));
     },
     "// one line/* two\r\n lines */", "// one line/* two\r\n lines */"},
    {"AnnotationWithoutChildren",
     [](CAstRoot& r) {
         auto& block = r.AddNewChild<CAstAnnotations>(CAstAnnotations::AnnotationsRaw);
         auto& annotation = block.AddNewChild<CAstAnnotation>(Text(L"Entity"));
         annotation.SetGroupBegin(Text(L"("));
         annotation.SetGroupEnd(Text(L")"));
         annotation.SetModified(true);
     },
     "/**@Entity */", "/**@Entity */"},
    {"AnnotationValues",
     [](CAstRoot& r) {
         auto& annotation = r.AddNewChild<CAstAnnotation>(Text(L"Column"));
         annotation.SetModified(true);
         for (const wchar_t* value : {L"50", L"true", L"false", L"True", L"-1", L"1.5", L"a b", L""})
             Value(annotation, value, L"");
         Value(annotation, L"kept", L"'");
         Value(annotation, L"1.2.3", L"");
     },
     "@Column(50, true, false, \"True\", -1, 1.5, \"a b\", , 'kept', \"1.2.3\")",
     "@Column(50, true, false, \"True\", -1, 1.5, \"a b\", , 'kept', \"1.2.3\")"},
    {"KeyValues",
     [](CAstRoot& r) {
         auto& annotation = r.AddNewChild<CAstAnnotation>(Text(L"Table"));
         annotation.SetModified(true);
         auto& spaced = annotation.AddNewChild<CAstAnnotationKeyValue>(Text(L"a key"), Text(L""));
         Value(spaced, L"v", L"");
         auto& arrow = annotation.AddNewChild<CAstAnnotationKeyValue>(Text(L"k"), Text(L"=>"));
         auto& array = arrow.AddNewChild<CAstAnnotationArray>();
         Value(array, L"1", L"");
         Value(array, L"2", L"");
     },
     "@Table(\"a key\"=\"v\", k=>{1,2})", "@Table(\"a key\"=\"v\", k=>{1,2})"},
};

class ProgrammingMarks : public ::testing::TestWithParam<MarksCase>
{
};

TEST_P(ProgrammingMarks, RebuildsMarks)
{
    for (bool bModifiedOnly : {false, true}) {
        CAst ast;
        GetParam().build(ast.GetRoot());
        EXPECT_TRUE(ComputeProgrammingMarks(ast, bModifiedOnly));
        EXPECT_EQ(bModifiedOnly ? GetParam().codeModifiedOnly : GetParam().codeAll,
                  ConvertAstToCode(ast).c_str())
            << "modified only: " << bModifiedOnly;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgrammingMarks, ::testing::ValuesIn(kMarksCases),
                         [](const ::testing::TestParamInfo<MarksCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
