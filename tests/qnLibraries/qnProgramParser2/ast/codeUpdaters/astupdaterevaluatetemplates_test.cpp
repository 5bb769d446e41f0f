#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterevaluatetemplates.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/itemplatesource.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

struct CMapTemplateSource : ITemplateSource
{
    Text GetTemplateText(const Text& name) override
    {
        ++requests;
        auto it = texts.find(W(name));
        return it != texts.end() ? Text(it->second.c_str()) : Text();
    }
    std::map<std::wstring, std::wstring> texts;
    int requests = 0;
};

CAstTemplateUse& Use(CAstTemplateableExtension& owner, const wchar_t* type, const wchar_t* name,
                     const wchar_t* content)
{
    CAstTemplateUse& use = owner.AddTemplateUse(Text(type));
    use.SetName(Text(name));
    use.SetContent(Text(content));
    return use;
}

TEST(EvaluateTemplates, NodeWithoutUsesIsUnchanged)
{
    CAst ast;
    auto& variable = ast.GetRoot().AddNewChild<CAstVariable>(Text(L"$x"));
    variable.SetContent(Text(L"$x;"));
    CMapTemplateSource source;
    EXPECT_TRUE(EvaluateTemplates(ast, source, true));
    EXPECT_EQ(L"$x;", W(variable.GetContent()));
    EXPECT_EQ(0, variable.GetChildCount());
    EXPECT_TRUE(variable.GetTemplates().IsEmpty());
    EXPECT_EQ(0, source.requests);
}

TEST(EvaluateTemplates, ContentAndXmlUses)
{
    CAst ast;
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"A"), Text(L"class"));
    auto& function = cls.AddNewChild<CAstFunction>(Text(L"get"), false);
    function.SetContent(Text(L"replaced"));
    Use(function, L"content", L"known", L"inline is replaced");
    Use(function, L"content", L"unknown", L" + inline kept");
    Use(function, L"xml", L"", L"<command content='return 1;'/>");
    Use(function, L"xml", L"body", L"");
    CMapTemplateSource source;
    source.texts[L"known"] = L"public function get()";
    source.texts[L"body"] = L"<variable name='inner'><use-template type='content' content='$inner;'/></variable>";

    EXPECT_TRUE(EvaluateTemplates(ast, source, false));
    EXPECT_EQ(L"public function get() + inline kept", W(function.GetContent()));
    ASSERT_EQ(2, function.GetChildCount());
    EXPECT_EQ(L"command", W(function.GetChilds().GetByPosition(0).GetElementType()));
    // Nodes the templates create are evaluated too.
    const auto& inner = function.GetChilds().GetByPosition(1).GetAs<CAstVariable>();
    EXPECT_EQ(L"$inner;", W(inner.GetContent()));
    // Without clearing, the uses stay with their resolved texts.
    EXPECT_EQ(4u, function.GetTemplates().GetCount());
    EXPECT_EQ(L"public function get()", W(function.GetTemplates().GetByPosition(0).GetContent()));
}

TEST(EvaluateTemplates, NoXmlUseCreatesNoChild)
{
    CAst ast;
    auto& variable = ast.GetRoot().AddNewChild<CAstVariable>(Text(L"$x"));
    Use(variable, L"content", L"", L"$x = 1;");
    Use(variable, L"xml", L"", L"");
    CMapTemplateSource source;
    EXPECT_TRUE(EvaluateTemplates(ast, source, false));
    EXPECT_EQ(L"$x = 1;", W(variable.GetContent()));
    EXPECT_EQ(0, variable.GetChildCount());
}

TEST(EvaluateTemplates, ClearingExpandsOnce)
{
    CAst ast;
    auto& function = ast.GetRoot().AddNewChild<CAstFunction>(Text(L"f"), false);
    Use(function, L"xml", L"", L"<command content='x'/>");
    CMapTemplateSource source;
    EXPECT_TRUE(EvaluateTemplates(ast, source, true));
    EXPECT_TRUE(function.GetTemplates().IsEmpty());
    EXPECT_TRUE(EvaluateTemplates(ast, source, true));
    EXPECT_EQ(1, function.GetChildCount());
}

TEST(EvaluateTemplates, NodePropertiesAreTheParameters)
{
    CAstFunction function(Text(L"get"), true);
    function.SetFullName(Text(L"App\\get"));
    function.SetMemberAccessModifier(Text(L"public"));
    const CAstConvertTemplateToString::TParams params =
        CAstUpdaterEvaluateTemplates::CollectTemplateParams(function);
    EXPECT_EQ((CAstConvertTemplateToString::TParams{{Text(L"full_name"), Text(L"App\\get")},
                                                    {Text(L"interface"), Text(L"true")},
                                                    {Text(L"member_access_modifier"), Text(L"public")},
                                                    {Text(L"name"), Text(L"get")}}),
              params);
}

TEST(EvaluateTemplates, BadFragmentGetsATraceLine)
{
    CAst ast;
    auto& function = ast.GetRoot().AddNewChild<CAstFunction>(Text(L"f"), false);
    Use(function, L"xml", L"", L"<command content='a'/><no-such-kind/>");
    CMapTemplateSource source;
    try {
        EvaluateTemplates(ast, source, false);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Unknown type [no-such-kind]", W(e.GetErrorMessage()));
        EXPECT_EQ(0u, std::wstring(e.GetErrorTrace().c_str())
                          .find(L"Can't load XML fragment generated by templates in element "
                                L"[`function` [name='f',full-name='f',interface='false']]->"));
    }
    EXPECT_EQ(1, function.GetChildCount());

    Use(function, L"xml", L"", L"<unclosed>");
    EXPECT_NE(L"<no exception>", ErrorMessageOf([&] { EvaluateTemplates(ast, source, false); }));
}

TEST(CAstConvertTemplateToString, JoinsUsesOfOneType)
{
    CAstVariable owner(Text(L"$x"));
    Use(owner, L"content", L"", L"a");
    Use(owner, L"xml", L"", L"<x/>");
    Use(owner, L"content", L"", L"");
    Use(owner, L"content", L"", L"b");
    const CAstConvertTemplateToString::TParams none;
    EXPECT_EQ(L"ab", W(CAstConvertTemplateToString::Convert(owner.GetTemplates(), Text(L"content"), none)));
    EXPECT_EQ(L"<x/>", W(CAstConvertTemplateToString::Convert(owner.GetTemplates(), Text(L"xml"), none)));
    EXPECT_EQ(L"", W(CAstConvertTemplateToString::Convert(owner.GetTemplates(), Text(L"Content"), none)));

    Use(owner, L"", L"untyped", L"c");
    EXPECT_EQ(L"Error, template [`use-template` [name='untyped',content='c']] without type",
              ErrorMessageOf([&] {
                  CAstConvertTemplateToString::Convert(owner.GetTemplates(), Text(L"content"), none);
              }));
}

} // namespace
