/*
 * Checks the hash text the calculator gives for single AST nodes. A table pairs a function that
 * builds a node with the text expected for it, and one parameterised test runs the pairs; the
 * number from the node's GetHashCalculateMethod selects how the text is made. The remaining tests
 * cover a number outside the table and which nodes count as hashable.
 */
#include "../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationsoriginallocation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacecurrent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astsystemmark.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttrait.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>
#include <qnLibraries/qnProgramParser2/compare/asthashcalculator.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

// The row keeps a function instead of the node, because GoogleTest copies parameters and a
// unique_ptr cannot be copied. Each call of build makes a new node.
struct HashCase
{
    const char* name;
    std::function<std::unique_ptr<CAstElement>()> build;
    std::wstring hash;
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages; otherwise it
// would dump the bytes of the struct.
void PrintTo(const HashCase& c, std::ostream* os) { *os << c.name; }

// Takes the node over, sets the content while the concrete type is still known and hands it on as
// the base type, which the table's functions return.
template <class T>
std::unique_ptr<CAstElement> WithContent(std::unique_ptr<T> node, const wchar_t* content)
{
    node->SetContent(Text(content));
    return std::unique_ptr<CAstElement>(std::move(node));
}

// Method 0 falls back step by step: full-name, name, the filled properties, and last the bare
// kind. The block command shows the property step: content, group-begin and content-after are set
// in that order, but the text lists content-after, content, group-begin, so it follows the
// property names and not the calls. The command with no content has nothing left but its kind and
// gives `command`.
const HashCase kHashCases[] = {
    // Method 4: kind and name, whatever the namespace.
    {"ClassByName",
     [] {
         auto node = std::make_unique<CAstClass>(Text(L"Foo"), Text(L"class"));
         node->SetFullName(Text(L"App\\Foo"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     L"class#Foo"},
    // Method 0: the full-name first.
    {"FunctionByFullName",
     [] { return std::unique_ptr<CAstElement>(new CAstFunction(Text(L"foo"), false)); },
     L"function#foo"},
    {"NameWhenFullNameEmpty",
     [] {
         auto node = std::make_unique<CAstFunction>(Text(L"foo"), false);
         node->SetFullName(Text());
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     L"function#foo"},
    {"PropertiesWithoutNames",
     [] { return WithContent(std::make_unique<CAstCommand>(), L"return 1;"); },
     L"content#return 1;"},
    {"PropertiesWithoutKind",
     [] {
         auto node = std::make_unique<CAstBlockCommand>();
         node->SetContent(Text(L"if (a) "));
         node->SetGroupBegin(Text(L"{"));
         node->SetContentAfter(Text(L"\n"));
         return std::unique_ptr<CAstElement>(std::move(node));
     },
     L"content-after#\n#content#if (a) #group-begin#{"},
    {"KindWhenAllEmpty", [] { return std::unique_ptr<CAstElement>(new CAstCommand()); },
     L"command"},
    // Method 3: the node's own key.
    {"NamespaceCurrent",
     [] { return std::unique_ptr<CAstElement>(new CAstNamespaceCurrent(Text(L"Foo\\Bar"))); },
     L"namespace Foo\\Bar"},
    {"NamespaceCurrentEmpty",
     [] { return std::unique_ptr<CAstElement>(new CAstNamespaceCurrent(Text())); },
     L"namespace "},
    {"NamespaceAlias",
     [] {
         return std::unique_ptr<CAstElement>(
             new CAstNamespaceAlias(Text(L"Foo\\Bar"), Text(L"Baz")));
     },
     L"Foo\\Bar#Baz"},
    {"NamespaceAliasWithoutAlias",
     [] { return std::unique_ptr<CAstElement>(new CAstNamespaceAlias(Text(L"Foo"), Text())); },
     L"Foo#"},
    // Method 2: kind and content.
    {"SystemMarkOpen", [] { return WithContent(std::make_unique<CAstSystemMark>(), L"<?php"); },
     L"system-mark#<?php"},
    {"SystemMarkClose", [] { return WithContent(std::make_unique<CAstSystemMark>(), L"?>"); },
     L"system-mark#?>"},
    // Method 1: kind alone.
    {"OriginalLocation",
     [] { return std::unique_ptr<CAstElement>(new CAstAnnotationsOriginalLocation()); },
     L"annotations-orignal-location"},
    // A trait's text sits under "name" after the empty element name.
    {"TraitByText",
     [] { return std::unique_ptr<CAstElement>(new CAstTrait(Text(L"Greets"))); },
     L"name#Greets"},
};

class AstHash : public ::testing::TestWithParam<HashCase>
{
};

TEST_P(AstHash, CalculatesHashText)
{
    CAstHashCalculator calculator;
    // The built node is a temporary that lives until the end of the whole expression, so it
    // outlasts the calculation.
    EXPECT_EQ(GetParam().hash, W(calculator.CalculateHash(*GetParam().build())));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AstHash, ::testing::ValuesIn(kHashCases),
                         [](const ::testing::TestParamInfo<HashCase>& info) {
                             return std::string(info.param.name);
                         });

// Returns a number beyond the methods 0 to 4 that the table covers. Clone is overridden as well,
// so that a copy keeps this type and with it the odd number.
struct OddMethod : CAstCommand
{
    int GetHashCalculateMethod() const override { return 5; }
    CAstElementBase* Clone() const override { return new OddMethod(*this); }
};

TEST(CAstHashCalculator, UnknownMethodFails)
{
    CAstHashCalculator calculator;
    OddMethod node;
    EXPECT_EQ(L"Unknown hash calculate method",
              ErrorMessageOf([&] { calculator.CalculateHash(node); }));
}

// Being hashable is separate from having a hash text: the original location yields one in the
// table above and still answers false here. Callers that want to leave out layout have to ask
// IsHashable, as an empty text is no sign of it.
TEST(CAstHashCalculator, LayoutAndCommentsAreNotHashable)
{
    EXPECT_FALSE(CAstWhitespace(Text(L" ")).IsHashable());
    EXPECT_FALSE(CAstComment().IsHashable());
    EXPECT_FALSE(CAstAnnotationsOriginalLocation().IsHashable());
    EXPECT_TRUE(CAstCommand().IsHashable());
}

} // namespace
