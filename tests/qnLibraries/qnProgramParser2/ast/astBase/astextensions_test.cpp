#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <memory>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

TEST(CAstAnnotationAbleExtension, KindNameCreationIsSeenWithoutSearch)
{
    CAstRoot root;
    CAstElementsFactory factory;
    auto& cls = factory.CreateAstElement(Text(L"class"), root).GetAs<CAstClass>();
    factory.CreateAstElement(Text(L"command"), cls);
    auto& block = factory.CreateAstElement(Text(L"annotations"), cls);
    EXPECT_TRUE(cls.HasAnnotations());
    EXPECT_EQ(std::next(cls.ChildsBegin()), cls.GetAnnotationsPosition());
    EXPECT_EQ(&block, &cls.GetOrCreateAnnotations());
    EXPECT_EQ(2, cls.GetChildCount());
}

TEST(CAstAnnotationAbleExtension, ParsedBlockIsUnknownUntilSetOrCreated)
{
    CAstFunction function(Text(L"f"), false);
    auto& parsed = function.AddNewChild<CAstAnnotations>(CAstAnnotations::AnnotationsAttached);
    EXPECT_FALSE(function.HasAnnotations());
    EXPECT_EQ(function.ChildsEnd(), function.GetAnnotationsPosition());

    EXPECT_EQ(0, function.SetAnnotations(parsed));
    EXPECT_TRUE(function.HasAnnotations());
    EXPECT_EQ(function.ChildsBegin(), function.GetAnnotationsPosition());

    function.ClearAnnotations();
    EXPECT_FALSE(function.HasAnnotations());
    // No search is pending: the block still in the list is not found again.
    EXPECT_EQ(function.ChildsEnd(), function.GetAnnotationsPosition());
}

TEST(CAstAnnotationAbleExtension, GetOrCreateAppendsOneAttachedBlock)
{
    CAstVariable variable(Text(L"$x"));
    variable.AddNewChild<CAstCommand>();
    CAstAnnotations& created = variable.GetOrCreateAnnotations();
    EXPECT_EQ(L"annotations", W(created.GetElementType()));
    EXPECT_EQ(&created, &variable.GetChilds().GetByPosition(1));
    EXPECT_EQ(&created, &variable.GetOrCreateAnnotations());
    EXPECT_EQ(2, variable.GetChildCount());
}

TEST(CAstAnnotationAbleExtension, CloneFindsItsOwnBlock)
{
    CAstClass cls(Text(L"A"), Text(L"class"));
    cls.AddNewChild<CAstCommand>();
    cls.GetOrCreateAnnotations().SetContent(Text(L"source"));
    std::unique_ptr<CAstClass> clone(static_cast<CAstClass*>(cls.Clone()));
    ASSERT_TRUE(clone->HasAnnotations());
    CAstAnnotations* pCloned = clone->GetAnnotations();
    EXPECT_NE(cls.GetAnnotations(), pCloned);
    EXPECT_EQ(&clone->GetChilds().GetByPosition(1), pCloned);
    EXPECT_EQ(L"source", W(pCloned->GetContent()));
}

TEST(CAstAnnotationAbleExtension, FirstOfTwoBlocksWinsUntilAnEvent)
{
    CAstClass cls(Text(L"A"), Text(L"class"));
    auto& first = cls.AddNewChild<CAstAnnotations>(1);
    auto& second = cls.AddNewChild<CAstAnnotations>(1);
    std::unique_ptr<CAstClass> clone(static_cast<CAstClass*>(cls.Clone()));
    EXPECT_EQ(&clone->GetChilds().GetByPosition(0), clone->GetAnnotations());

    cls.RaiseElementEvent(first);
    EXPECT_EQ(&first, cls.GetAnnotations());
    cls.RaiseElementEvent(second);
    EXPECT_EQ(&second, cls.GetAnnotations());
    CAstCommand other;
    cls.RaiseElementEvent(other);
    EXPECT_EQ(&second, cls.GetAnnotations());
}

TEST(CAstAnnotationAbleExtension, CarrierMustBeAHierarchyElement)
{
    CAstCommand leaf;
    CAstAnnotationAbleExtension extension;
    extension.AttachToContainer(&leaf, &leaf);
    EXPECT_EQ(L"Invalid CAstAnnotationAbleExtension usage. Can't dynamic_cast to "
              L"`CAstHierachyElement`",
              ErrorMessageOf([&] { extension.GetOrCreateAnnotations(); }));
    EXPECT_TRUE(CAstAnnotationAbleExtension::IsAnnotationsElement(CAstAnnotations(0)));
    EXPECT_FALSE(CAstAnnotationAbleExtension::IsAnnotationsElement(leaf));
}

TEST(CAstTemplateableExtension, UsesAreCopiedWithTheirCarrier)
{
    CAstFunction function(Text(L"f"), false);
    CAstTemplateUse& use = function.AddTemplateUse(Text(L"content"));
    use.SetName(Text(L"getter"));
    use.AddParam().SetName(Text(L"field"));
    std::unique_ptr<CAstFunction> clone(static_cast<CAstFunction*>(function.Clone()));
    use.SetName(Text(L"changed"));

    ASSERT_EQ(1u, clone->GetTemplates().GetCount());
    const CAstTemplateUse& copied = clone->GetTemplates().GetByPosition(0);
    EXPECT_NE(&use, &copied);
    EXPECT_EQ(L"getter", W(copied.GetName()));
    EXPECT_EQ(L"content", W(copied.GetType()));
    EXPECT_EQ(L"field", W(copied.GetParams().GetByPosition(0).GetName()));

    EXPECT_EQ(L"Error getting object [ProgramParser2::CAstTemplateUse] from position 1 because "
              L"ListHodler have only 1 items.",
              ErrorMessageOf([&] { clone->GetTemplates().GetByPosition(1); }));
    Quenta::Containers2::ChildHolder* pTemplates = clone->GetChildHolders()[0];
    EXPECT_EQ(L"Templates", W(pTemplates->GetName()));
    EXPECT_NE(std::wstring::npos,
              ErrorMessageOf([&] { pTemplates->GetObjectW(1); })
                  .find(L"has only one children.  Required was [1]"));
}

TEST(CAstTemplateUse, LoadsFromItsXmlElement)
{
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromString(
        Text(L"<root><use-template name='getter' type='content' content='x'>"
             L"<param name='a' value='1'/><other name='skipped'/><param name='a' value='2'/>"
             L"</use-template><use-template/><param/></root>")));
    auto element = document.GetRootElement()->GetFirstChildElement();

    CAstTemplateUse use(Text(L"xml"));
    ASSERT_TRUE(use.LoadFromXmlElement(*element));
    EXPECT_EQ(L"getter", W(use.GetName()));
    EXPECT_EQ(L"content", W(use.GetType()));
    EXPECT_EQ(L"x", W(use.GetContent()));
    ASSERT_EQ(2u, use.GetParams().GetCount());
    EXPECT_EQ(L"a", W(use.GetParams().GetByPosition(0).GetName()));
    EXPECT_EQ(L"1", W(use.GetParams().GetByPosition(0).GetValue()));
    EXPECT_EQ(L"2", W(use.GetParams().GetByPosition(1).GetValue()));

    CAstTemplateUse bare{Text()};
    element = element->GetNextSiblingElement();
    ASSERT_TRUE(bare.LoadFromXmlElement(*element));
    EXPECT_TRUE(bare.GetType().IsNull());
    EXPECT_EQ(0u, bare.GetParams().GetCount());

    CAstTemplateUse untouched(Text(L"content"));
    EXPECT_FALSE(untouched.LoadFromXmlElement(*element->GetNextSiblingElement()));
    EXPECT_EQ(L"content", W(untouched.GetType()));
}

} // namespace
