// The twin framework classes, one test template over both: they differ only in the data of the
// traits below.
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <tests/OrmModel/modelrepositories.h>
#include <tests/OrmModel/modelstore.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/schema/mvcframeworktags.h>
#include <OrmModel/schema/mvcwithormtags.h>
#include <OrmModel/schema/ormframeworktags.h>
#include <OrmModel/tblaConfiguration/mvcwithorm.h>
#include <OrmModel/tblaConfiguration/newprojectimporter.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/indexes/indexlist.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/statictypeof.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
using OrmModel::TSingle;
using OrmTestGraph::Held;
typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::TblaConfiguration Tbla;

struct MvcTwin {
    typedef OrmModel::CMvcFramework Class;
    typedef Tbla::MvcFramework Tag;
    typedef Tbla::MvcFramework::Indexes::Name NameKey;
    typedef Tbla::MvcFramework::Name NameColumn;
    typedef Tbla::MvcWithOrm::Associations::Mvc PairEnd;
    static constexpr int storedId = 3;
    static void Link(OrmModel::CMvcWithOrm& pair, TSingle<Class> framework)
    {
        pair.SetMvc(framework);
    }
    static Class* Of(OrmModel::CMvcWithOrm& pair) { return pair.GetMvc(false).Get(); }
};

struct OrmTwin {
    typedef OrmModel::COrmFramework Class;
    typedef Tbla::OrmFramework Tag;
    typedef Tbla::OrmFramework::Indexes::Name NameKey;
    typedef Tbla::OrmFramework::Name NameColumn;
    typedef Tbla::MvcWithOrm::Associations::Orm PairEnd;
    static constexpr int storedId = 5;
    static void Link(OrmModel::CMvcWithOrm& pair, TSingle<Class> framework)
    {
        pair.SetOrm(framework);
    }
    static Class* Of(OrmModel::CMvcWithOrm& pair) { return pair.GetOrm(false).Get(); }
};

template <class T> std::vector<Orm::IOrmObject*> Members(T collection)
{
    std::vector<Orm::IOrmObject*> members;
    for (const auto* pElement : collection)
        members.push_back(pElement->m_pElement);
    return members;
}

std::vector<std::string> IndexParts(const Orm::IOrmObject& object, const char* tag)
{
    std::vector<std::string> parts;
    for (const Orm::stIndexPart& part : object.GetIndexList().GetIndex(tag))
        parts.push_back(part.kind == Orm::stIndexPart::KindProperty
                            ? part.pProperty->GetPropertyTag()
                            : part.pAssociation->GetAssociationTag());
    return parts;
}

template <class Twin> class Framework : public testing::Test
{
};
typedef testing::Types<MvcTwin, OrmTwin> Twins;
TYPED_TEST_SUITE(Framework, Twins);

TYPED_TEST(Framework, NewFrameworkReadsNullAndAsksNothing)
{
    typedef typename TypeParam::Class Class;
    OrmTestGraph::CFakeEntityManager manager;
    int lookups = 0;
    OrmModelTest::AddEmptyRepositories(manager.repositories, lookups);
    Held<Class> framework;
    framework->SetOwnerEntityManager(&manager);
    EXPECT_EQ(2147483646, framework->GetId());
    EXPECT_EQ(2147483646, framework->GetVisualOrder());
    EXPECT_TRUE(framework->GetName().IsNull());
    EXPECT_TRUE(framework->GetCaption().IsNull());
    EXPECT_TRUE(framework->GetImage().IsNull());
    EXPECT_FALSE(framework->HasAnyMvcWithOrms());
    EXPECT_EQ(0u, framework->GetMvcWithOrms(true).GetCount());
    EXPECT_EQ(0, lookups);
    // Setting a value marks nothing of itself: only the comparison with the original counts.
    framework->SetName(WString(L"Laravel"));
    framework->GetPropertyList().GetHolder(0u).AcceptChanges();
    framework->SetName(WString(L"Laravel"));
    EXPECT_FALSE(framework->IsModified(Orm::ObjectHolder::PartAll));
    EXPECT_EQ(std::vector<std::string>{StaticTypeOf<typename TypeParam::NameColumn>()},
              IndexParts(*framework.pObject, StaticTypeOf<typename TypeParam::NameKey>()));
    framework->SetOwnerEntityManager(nullptr);
}

TYPED_TEST(Framework, PairsMoveBetweenFrameworksAndRemovalKeepsOthersPairs)
{
    typedef typename TypeParam::Class Class;
    Held<Class> first, second;
    Held<OrmModel::CMvcWithOrm> pair, other;
    TypeParam::Link(*pair.pObject, first.holder);
    TypeParam::Link(*other.pObject, second.holder);
    EXPECT_TRUE(first->HasMvcWithOrms(pair.holder));

    // Adopted from another framework: it leaves there and comes last here.
    second->AddMvcWithOrm(pair.holder);
    EXPECT_FALSE(first->HasAnyMvcWithOrms());
    EXPECT_EQ((std::vector<Orm::IOrmObject*>{other.pObject, pair.pObject}),
              Members(second->GetMvcWithOrms(false)));
    EXPECT_EQ(second.pObject, TypeParam::Of(*pair.pObject));

    // Another framework's pair is not taken out, and keeps its framework.
    first->RemoveMvcWithOrm(pair.holder);
    EXPECT_EQ(second.pObject, TypeParam::Of(*pair.pObject));
    EXPECT_TRUE(second->HasMvcWithOrms(pair.holder));
    second->RemoveMvcWithOrm(pair.holder);
    EXPECT_EQ(nullptr, TypeParam::Of(*pair.pObject));
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{other.pObject}, Members(second->GetMvcWithOrms(false)));
    // An empty container changes nothing.
    second->RemoveMvcWithOrm(TSingle<OrmModel::CMvcWithOrm>());
    second->AddMvcWithOrm(TSingle<OrmModel::CMvcWithOrm>());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{other.pObject}, Members(second->GetMvcWithOrms(false)));
}

TYPED_TEST(Framework, StoredPairsCountOnlyOnceTheCollectionIsRead)
{
    OrmModelTest::stModelStore store;
    store.Execute("INSERT INTO [MvcFramework] (id, name) VALUES (3, 'Symfony')");
    store.Execute("INSERT INTO [OrmFramework] (id, name) VALUES (5, 'Doctrine')");
    store.Execute("INSERT INTO [MvcWithOrm] (mvcFramework_id, ormFramework_id) VALUES (3, 5)");
    TSingle<typename TypeParam::Class> framework;
    framework.Attach(store.Load<typename TypeParam::Tag>(TypeParam::storedId).Get());
    ASSERT_FALSE(framework.IsEmpty());
    store.TakeQueries();

    EXPECT_FALSE(framework->HasAnyMvcWithOrms());
    EXPECT_EQ(0, store.TakeQueries());
    const auto pairs = framework->GetMvcWithOrms(false);
    ASSERT_EQ(1u, pairs.GetCount());
    EXPECT_EQ(1, store.TakeQueries());
    EXPECT_TRUE(framework->HasAnyMvcWithOrms());
    framework->GetMvcWithOrms(false);
    EXPECT_EQ(0, store.TakeQueries());
}

TEST(NewProjectImporter, NewEntryReadsNullAndIsKeyedByItsNameAlone)
{
    OrmModel::CNewProjectImporter importer;
    EXPECT_EQ(2147483646, importer.GetId());
    EXPECT_TRUE(importer.GetName().IsNull());
    EXPECT_TRUE(importer.GetDescription().IsNull());
    EXPECT_TRUE(importer.GetCaption().IsNull());
    EXPECT_TRUE(importer.GetImage().IsNull());
    EXPECT_EQ(0u, importer.GetAssociationList().GetCount());
    EXPECT_EQ(1u, importer.GetIndexList().GetCount());
    EXPECT_EQ(std::vector<std::string>{StaticTypeOf<Tbla::NewProjectImporter::Name>()},
              IndexParts(importer, StaticTypeOf<Tbla::NewProjectImporter::Indexes::Name>()));
    importer.SetName(WString(L"Blank project"));
    importer.OnDeleted();
    EXPECT_EQ("Blank project", String::ConvertToStdString(importer.GetName()));
}

} // namespace
