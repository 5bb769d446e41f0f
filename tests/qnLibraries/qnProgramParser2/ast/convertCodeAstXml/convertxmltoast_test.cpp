/*
 * Loads XML into trees and checks what the loader makes of merge directives, attributes, text,
 * annotations, templates and namespaces. Load and LoadError wrap the two outcomes, a filled tree
 * or an error message, and Child reaches into the result by position. Later tests go the other way
 * round as well: a tree is saved, read back and compared by its XML, its code and a hash. The last
 * test checks that external files named in a document do not reach the tree.
 */
#include "../../asttestsupport.h"
#include "../../fragmentbuilder.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttrait.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttoxml.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/convertxmltoast.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>
#include <qnLibraries/qnProgramParser2/compare/asthashcalculator.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include "testsupport.h"

#include <fstream>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

// Returns nothing because ASSERT_TRUE needs a void function. When one fails it ends this helper
// and not the calling test, which then goes on with whatever the tree holds.
void Load(CAst& ast, const wchar_t* xml)
{
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromString(Text(xml)));
    ASSERT_TRUE(CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document, ast));
}

std::wstring LoadError(const wchar_t* xml)
{
    CAst ast;
    Quenta::CXmlManipulator document;
    // Broken XML gives a marker of its own, so a typing error in a test document cannot pass for
    // an error message of the loader.
    if (!document.LoadFromString(Text(xml)))
        return L"<not parsed>";
    return ErrorMessageOf([&] {
        CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document, ast);
    });
}

std::string XmlOf(const CAst& ast)
{
    Quenta::CXmlManipulator document;
    // The modified marks are written too, so comparing two of these texts also compares the flags
    // of the nodes.
    SaveAstToXmlElement(ast, document, true);
    return document.SaveToBuffer(true).c_str();
}

// The reference points into the tree and is valid as long as the tree keeps the node.
const CAstElement& Child(const CAstHierachyElement& parent, unsigned int index)
{
    return parent.GetChilds().GetByPosition(index);
}

TEST(CConvertXmlToAst, MergeWithPrevious)
{
    CAst ast;
    // The second element creates no node. The attributes it names overwrite those of the node
    // before it and the others stay, so the content becomes "new" while the name and " = 1" are
    // kept.
    Load(ast, L"<ast><variable name='$a' content='old' variable-end=' = 1'/>"
              L"<variable ast-param='merge-with-previous' content='new'/></ast>");
    ASSERT_EQ(1, ast.GetRoot().GetChildCount());
    const auto& variable = Child(ast.GetRoot(), 0).GetAs<CAstVariable>();
    EXPECT_EQ(L"$a", W(variable.GetName()));
    EXPECT_EQ(L"new", W(variable.GetContent()));
    EXPECT_EQ(L" = 1", W(variable.GetVariableEnd()));

    // On the first element of a level the directive is ignored.
    CAst first;
    Load(first, L"<ast><command ast-param='merge-with-previous' content='a'/></ast>");
    EXPECT_EQ(1, first.GetRoot().GetChildCount());
}

TEST(CConvertXmlToAst, MergeWithPreviousSameTypeName)
{
    CAst ast;
    // Six elements give five nodes. The class C finds no earlier class of that name and is added
    // as a normal node at position 2. The last A is merged and adds none.
    Load(ast, L"<ast>"
              L"<class name='A' content='first'/>"
              L"<class name='B'/>"
              L"<class name='C' ast-param='merge-with-previous-same-type-name' content='c'/>"
              L"<class name='A' content='second'/>"
              L"<command content='x'/>"
              L"<class name='A' ast-param='merge-with-previous-same-type-name' "
              L"extends='Base'><command content='added'/></class>"
              L"</ast>");
    const CAstHierachyElement& root = ast.GetRoot();
    ASSERT_EQ(5, root.GetChildCount());
    EXPECT_EQ(L"C", W(Child(root, 2).GetName()));
    const auto& first = Child(root, 0).GetAs<CAstClass>();
    const auto& second = Child(root, 3).GetAs<CAstClass>();
    // Two classes named A precede the last one. The nearer, at position 3, receives the changes
    // although a command stands in between, and the one at position 0 stays untouched.
    EXPECT_EQ(L"", W(first.GetExtends()));
    EXPECT_EQ(L"Base", W(second.GetExtends()));
    // Merging adds to the node: the content it had remains because the merged element names none,
    // and the command inside that element becomes its child.
    EXPECT_EQ(L"second", W(second.GetContent()));
    EXPECT_EQ(1, second.GetChildCount());
}

TEST(CConvertXmlToAst, AttributesAndTextContent)
{
    CAst ast;
    Load(ast, L"<ast>"
              L"<command content=''>  text instead  </command>"
              L"<comment comment-start='//'>\n   // a comment \n </comment>"
              L"<block-command group-begin='{'>ignored<command content='in'/></block-command>"
              L"<class name='A' type='' bogus='x'/>"
              L"<function interface='yes' ast-modified='true'/>"
              L"</ast>");
    const CAstHierachyElement& root = ast.GetRoot();
    // An empty content attribute does not count, so the text of the element is used, with the
    // blanks at both ends cut off.
    EXPECT_EQ(L"text instead", W(Child(root, 0).GetContent()));
    // The text is taken as it stands after trimming. The "//" stays in it even though
    // comment-start holds the same mark.
    EXPECT_EQ(L"// a comment", W(Child(root, 1).GetContent()));
    // Text next to a child element is not used as content.
    EXPECT_EQ(L"", W(Child(root, 2).GetContent()));
    EXPECT_EQ(L"{", W(Child(root, 2).GetAs<CAstHierachyElement>().GetGroupBegin()));
    // An empty type falls back to "class", and the unknown attribute beside it is passed over
    // without an error.
    EXPECT_EQ(L"class", W(Child(root, 3).GetAs<CAstClass>().GetType()));
    // The value "yes" counts as true, just as the "true" written by the saver does.
    EXPECT_TRUE(Child(root, 4).GetAs<CAstFunction>().IsInterface());
    EXPECT_TRUE(Child(root, 4).IsModified());
    EXPECT_FALSE(Child(root, 3).IsModified());
}

TEST(CConvertXmlToAst, RootAttributesAreIgnored)
{
    CAst ast;
    // The name of the root element does not matter either. Its children are loaded into the root
    // that the tree already has.
    Load(ast, L"<anything content='root' ast-modified='true'><command content='a'/></anything>");
    EXPECT_EQ(L"", W(ast.GetRoot().GetContent()));
    EXPECT_FALSE(ast.GetRoot().IsModified());
    EXPECT_EQ(1, ast.GetRoot().GetChildCount());
}

TEST(CConvertXmlToAst, AnnotationsLoadIntoOneBlock)
{
    CAst ast;
    // The command stands between two annotations elements. The second is joined to the block of
    // the first, and the command ends up behind the block.
    Load(ast, L"<ast><class name='User'>"
              L"<annotations group-begin='/**'><annotation name='Entity'/></annotations>"
              L"<command content='body'/>"
              L"<annotations group-end=' */'><annotation name='Table'/></annotations>"
              L"</class></ast>");
    const auto& cls = Child(ast.GetRoot(), 0).GetAs<CAstClass>();
    ASSERT_EQ(2, cls.GetChildCount());
    const auto& block = Child(cls, 0).GetAs<CAstAnnotations>();
    EXPECT_EQ(L"annotations", W(block.GetElementType()));
    // Each element supplies one mark: the begin comes from the first and the end from the second,
    // so joining them does not clear what was set before.
    EXPECT_EQ(L"/**", W(block.GetGroupBegin()));
    EXPECT_EQ(L" */", W(block.GetGroupEnd()));
    ASSERT_EQ(2, block.GetChildCount());
    EXPECT_EQ(L"Table", W(Child(block, 1).GetName()));
    EXPECT_EQ(L"command", W(Child(cls, 1).GetElementType()));
}

TEST(CConvertXmlToAst, Failures)
{
    // The brackets hold a description of the element that was to receive the template. They are
    // empty because the root has no content or name to show.
    EXPECT_EQ(L"Can't load template element <use-template> to element without template support "
              L"[`ast` []]",
              LoadError(L"<ast><use-template name='t'/></ast>"));
    EXPECT_EQ(L"Unknown `ast-param` found in XML element [merge]",
              LoadError(L"<ast><command ast-param='merge'/></ast>"));
    // Type names are case-sensitive: "class" loads in the other tests, "Class" does not.
    EXPECT_EQ(L"Unknown type [Class]", LoadError(L"<ast><Class/></ast>"));

    CAst ast;
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromString(Text(L"<ast><block-command content='if'><annotations/>"
                                             L"</block-command></ast>")));
    // The exception is caught by hand because its trace is checked along with its message, and
    // LoadError returns the message alone.
    try {
        CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document, ast);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Can't reinterpret cast object of type [ProgramParser2::CAstBlockCommand] to "
                  L"type [ProgramParser2::CAstAnnotationAbleExtension].",
                  W(e.GetErrorMessage()));
        // A position of 0 means that the trace starts with this text. It names the element that
        // could not take annotations, while the message tells about the failed cast. What follows
        // the arrow is left open.
        EXPECT_EQ(0u, std::wstring(e.GetErrorTrace().c_str())
                          .find(L"Can't load AST annotations, because element [`block-command` "
                                L"[content='if']] doesn't have CAstAnnotationAbleExtension "
                                L"extension.->"));
    }
    // What was loaded before the error stays.
    EXPECT_EQ(1, ast.GetRoot().GetChildCount());
}

TEST(CConvertXmlToAst, TemplatesAndNamespaces)
{
    CAst ast;
    // The two namespace elements come first, because they decide the full names of what follows.
    // They take positions 0 and 1, so the classes start at position 2.
    Load(ast, L"<ast><namespace-current namespace='App'/>"
              L"<namespace-alias namespace='Doctrine\\ORM\\Mapping' alias='ORM'/>"
              L"<class name='User'/><class name='Given' full-name='Other\\Given'/>"
              L"<annotation name='ORM\\Entity'/>"
              L"<function name='f'><use-template name='t' type='content' content='x'>"
              L"<param name='p' value='1'/></use-template><command content='c'/></function>"
              L"</ast>");
    const CAstHierachyElement& root = ast.GetRoot();
    // A class without a full name gets the current namespace in front, while one that states its
    // own keeps it. In the annotation the alias ORM is replaced by the namespace it stands for.
    EXPECT_EQ(L"App\\User", W(Child(root, 2).GetFullName()));
    EXPECT_EQ(L"Other\\Given", W(Child(root, 3).GetFullName()));
    EXPECT_EQ(L"Doctrine\\ORM\\Mapping\\Entity", W(Child(root, 4).GetFullName()));
    const auto& function = Child(root, 5).GetAs<CAstFunction>();
    // The template use is kept in a list of its own and does not count as a child, so the command
    // is the one child here.
    EXPECT_EQ(1, function.GetChildCount());
    ASSERT_EQ(1u, function.GetTemplates().GetCount());
    EXPECT_EQ(L"content", W(function.GetTemplates().GetByPosition(0).GetType()));
    EXPECT_EQ(1u, function.GetTemplates().GetByPosition(0).GetParams().GetCount());
}

TEST(CConvertXmlToAst, LoadsIntoAGivenElement)
{
    CAst ast;
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"A"), Text(L"class"));
    // This child was there before the load and has to stay first and unchanged.
    cls.AddNewChild<CAstCommand>().SetContent(Text(L"existing"));
    Quenta::CXmlManipulator document;
    // The first command has no directive and is appended. The second is merged into it, so the
    // class ends with two children, "existing" and "b".
    ASSERT_TRUE(document.LoadFromString(
        Text(L"<x><command content='a'/><command ast-param='merge-with-previous' content='b'/></x>")));
    ASSERT_TRUE(CConvertXmlToAst::LoadAstFromXmlIntoElement(CAstPhpElementsFactory::GetInstance(),
                                                            document, ast, cls));
    ASSERT_EQ(2, cls.GetChildCount());
    EXPECT_EQ(L"existing", W(Child(cls, 0).GetContent()));
    EXPECT_EQ(L"b", W(Child(cls, 1).GetContent()));
}

// A parsed tree saved to XML and read back is the same tree.
TEST(CConvertXmlToAst, RoundTripKeepsTheTree)
{
    using AstTest::Close;
    using AstTest::Leaf;
    using AstTest::Open;
    CAst parsed;
    {
        // The inner block ends the life of the notifier before the tree is used. Finish is called
        // after the last event.
        CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), parsed);
        notifier.Notify(Leaf("system_mark", "<?php"));
        notifier.Notify(Leaf("new_line", "\n"));
        notifier.Notify(Open("annotation_group").Content("/**"));
        notifier.Notify(Open("annotation").Content("Entity"));
        notifier.Notify(Close("annotation").Param(14, "@Entity()").Param(7, "true"));
        notifier.Notify(Close("annotation_group").Content("*/"));
        notifier.Notify(Open("class").Content("class A ").Begin("{").Param(1, "A").Param(3, "interface"));
        notifier.Notify(Leaf("traits", "use T1, T2;").Param(1, "T1, T2"));
        notifier.Notify(Leaf("function_interface", "function f();").Param(1, "f").Param(8, "()"));
        notifier.Notify(Close("class").End("}"));
        notifier.Finish();
    }
    // Position 1 is the line break after the opening mark. One flag is set so that the round trip
    // has a modified mark to carry over.
    parsed.GetRoot().GetChilds().GetByPosition(1).SetModified(true);
    const std::string xml = XmlOf(parsed);

    CAst loaded;
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromString(String::ConvertToWide(xml.c_str())));
    ASSERT_TRUE(CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document, loaded));
    // The XML has to be the same after a second save, and so does the code made from both trees.
    EXPECT_EQ(xml, XmlOf(loaded));
    EXPECT_EQ(std::string(ConvertAstToCode(parsed).c_str()), ConvertAstToCode(loaded).c_str());

    // Position 3 is the class, after the opening mark, the line break and the annotation block.
    // The saver wrote the trait text under "name", and the loader has to put it back as trait text
    // and leave the name empty.
    const auto& trait = Child(Child(loaded.GetRoot(), 3).GetAs<CAstHierachyElement>(), 0).GetAs<CAstTrait>();
    EXPECT_EQ(L"", W(trait.GetName()));
    EXPECT_EQ(L"T1, T2", W(trait.GetTraitText()));
    CAstHashCalculator calculator;
    const auto& parsedTrait =
        Child(Child(parsed.GetRoot(), 3).GetAs<CAstHierachyElement>(), 0);
    // The hash is computed from the nodes themselves, so this compares the two traits without
    // going through the writer.
    EXPECT_EQ(W(calculator.CalculateHash(parsedTrait)), W(calculator.CalculateHash(trait)));
    EXPECT_TRUE(Child(loaded.GetRoot(), 1).IsModified());
}

// Defaults are left out of the document and come back as defaults.
TEST(CConvertXmlToAst, DefaultsComeBack)
{
    CAst ast;
    auto& cls = ast.GetRoot().AddNewChild<CAstClass>(Text(L"A"), Text(L"class"));
    auto& function = cls.AddNewChild<CAstFunction>(Text(L"f"), false);
    // The use gets the default type "content", so the search for "type=" below covers the class
    // and the template use together.
    function.AddTemplateUse(Text(L"content"));
    const std::string xml = XmlOf(ast);
    EXPECT_EQ(std::string::npos, xml.find("type="));
    EXPECT_EQ(std::string::npos, xml.find("interface="));

    CAst loaded;
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromString(String::ConvertToWide(xml.c_str())));
    CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document, loaded);
    const auto& loadedClass = Child(loaded.GetRoot(), 0).GetAs<CAstClass>();
    EXPECT_EQ(L"class", W(loadedClass.GetType()));
    EXPECT_FALSE(Child(loadedClass, 0).GetAs<CAstFunction>().IsInterface());
    // A use written without its type reads back without one.
    EXPECT_TRUE(Child(loadedClass, 0).GetAs<CAstFunction>().GetTemplates().GetByPosition(0).GetType().IsNull());
}

// Project files are outside input: nothing outside the document is read into the tree.
TEST(CConvertXmlToAst, ExternalEntitiesAndDtdsAreNotRead)
{
    // Both files really exist and hold a marker text. If the parser did follow a reference, the
    // marker would turn up in the output. Each stream is a temporary that is closed at the end of
    // its statement, so the files are complete before anything is parsed.
    const std::string secretPath = TolviTest::TempHome() + "/secret.txt";
    std::ofstream(secretPath) << "SECRET-CONTENT";
    const std::string dtdPath = TolviTest::TempHome() + "/defaults.dtd";
    std::ofstream(dtdPath) << "<!ATTLIST command content CDATA \"FROM-DTD\">";

    // The entity is used in an attribute and in element text. XML does not allow external entities
    // in attribute values, so a parser may refuse this document altogether.
    const std::string entityDocument = "<?xml version='1.0'?><!DOCTYPE ast [<!ENTITY xxe SYSTEM 'file://" +
                                       secretPath + "'>]><ast><command content='&xxe;'/><comment>&xxe;</comment></ast>";
    // The command has no content attribute. The DTD declares a default for it, so the marker would
    // appear as content if the file were read.
    const std::string dtdDocument = "<?xml version='1.0'?><!DOCTYPE ast SYSTEM 'file://" + dtdPath +
                                    "'><ast><command/></ast>";
    for (const std::string& text : {entityDocument, dtdDocument}) {
        CAst ast;
        Quenta::CXmlManipulator document;
        // Stays false when loading throws, and the tree is then left empty. The searches below run
        // in either case.
        bool bLoaded = false;
        try {
            bLoaded = document.LoadFromString(String::ConvertToWide(text.c_str()));
        } catch (const Quenta::exception&) {
            // Refusing the document is as safe as ignoring the entity.
        }
        if (bLoaded)
            CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document, ast);
        // XML and code are searched together, so a marker that shows up in just one of the two
        // forms is found as well.
        const std::string saved = XmlOf(ast) + ConvertAstToCode(ast).c_str();
        EXPECT_EQ(std::string::npos, saved.find("SECRET-CONTENT"));
        EXPECT_EQ(std::string::npos, saved.find("FROM-DTD"));
    }
}

} // namespace
