#include <OrmModel/tblaConfiguration/mvcwithorm.h>

#include <tests/OrmModel/modelstore.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/schema/mvcwithormtags.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
using OrmModel::TSingle;
using OrmTestGraph::Held;
typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::TblaConfiguration::MvcWithOrm::Associations PairEnds;

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The pair's lookup by its primary key: the two frameworks themselves, the MVC one first.
Orm::COrmObjectSingleContainer FindPair(OrmModelTest::stModelStore& store, Orm::IOrmObject* pMvc,
                                        Orm::IOrmObject* pOrm)
{
    Orm::CRepositoryParamList key;
    key.AddObject(pMvc);
    key.AddObject(pOrm);
    return store.Repository<OrmModel::TblaConfiguration::MvcWithOrm>().GetByPrimaryKey(key, false);
}

TEST(MvcWithOrm, NewPairReadsNull)
{
    OrmModel::CMvcWithOrm pair;
    EXPECT_EQ(2147483646, pair.GetMvcFrameworkId());
    EXPECT_EQ(2147483646, pair.GetOrmFrameworkId());
    EXPECT_TRUE(pair.GetPrimaryKey().IsNull());
    EXPECT_FALSE(pair.HasMvc());
    EXPECT_FALSE(pair.HasOrm());
    EXPECT_TRUE(pair.GetMvcKey().IsNull());
    EXPECT_EQ(0u, pair.GetPropertyList().GetCount());
}

TEST(MvcWithOrm, KeyFollowsTwoFrameworksStoredInTheSameCommit)
{
    OrmModelTest::stModelStore store;
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CMvcWithOrm> pair;
    mvc->SetName(WString(L"Symfony"));
    orm->SetName(WString(L"Doctrine"));
    pair->SetMvc(mvc.holder);
    pair->SetOrm(orm.holder);
    EXPECT_TRUE(mvc->HasMvcWithOrms(pair.holder));
    EXPECT_TRUE(orm->HasMvcWithOrms(pair.holder));
    // Linking changes the associations, not the key columns.
    EXPECT_TRUE(pair->GetPrimaryKey().IsNull());

    store.manager.Attach(mvc.pObject);
    store.manager.Attach(orm.pObject);
    store.manager.Attach(pair.pObject);
    // Both frameworks unsaved: the identity key names both by their temporary ids.
    EXPECT_EQ(2, Occurrences(String::ConvertToStdString(pair->GetIdentityKey(true)), "UQID-"));
    store.manager.Flush();

    const int mvcId = OrmModelTest::KeyOf(*mvc.pObject);
    const int ormId = OrmModelTest::KeyOf(*orm.pObject);
    EXPECT_EQ(mvcId, pair->GetMvcFrameworkId());
    EXPECT_EQ(ormId, pair->GetOrmFrameworkId());
    EXPECT_EQ(std::to_string(ormId),
              store.Value("SELECT ormFramework_id FROM [MvcWithOrm] WHERE mvcFramework_id = " +
                          std::to_string(mvcId)));
    EXPECT_EQ(std::to_string(mvcId) + "#" + std::to_string(ormId),
              String::ConvertToStdString(pair->GetIdentityKey(true)));
    store.TakeQueries();
    EXPECT_EQ(pair.pObject, FindPair(store, mvc.pObject, orm.pObject).Get());
    EXPECT_EQ(0, store.TakeQueries());
}

TEST(MvcWithOrm, OnlyTheUnsavedOrmFrameworkLeavesItsColumnNull)
{
    OrmModelTest::stModelStore store;
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CMvcWithOrm> pair;
    mvc->SetName(WString(L"Laravel"));
    store.manager.Attach(mvc.pObject);
    store.manager.Flush();
    const int mvcId = OrmModelTest::KeyOf(*mvc.pObject);

    orm->SetName(WString(L"Eloquent"));
    pair->SetMvc(mvc.holder);
    pair->SetOrm(orm.holder);
    store.manager.Attach(orm.pObject);
    store.manager.Attach(pair.pObject);
    EXPECT_EQ(mvcId, pair->GetMvcFrameworkId());
    EXPECT_EQ(2147483646, pair->GetOrmFrameworkId());
    // One column set: the key is not null.
    EXPECT_FALSE(pair->GetPrimaryKey().IsNull());
    const std::string identity = String::ConvertToStdString(pair->GetIdentityKey(true));
    EXPECT_EQ(0u, identity.find(std::to_string(mvcId) + "#UQID-")) << identity;

    store.manager.Flush();
    EXPECT_EQ(OrmModelTest::KeyOf(*orm.pObject), pair->GetOrmFrameworkId());
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [MvcWithOrm]"));
}

TEST(MvcWithOrm, StoredPairFetchesItsFrameworkOnce)
{
    OrmModelTest::stModelStore store;
    store.Execute("INSERT INTO [MvcFramework] (id, name) VALUES (3, 'Symfony')");
    store.Execute("INSERT INTO [OrmFramework] (id, name) VALUES (5, 'Doctrine')");
    store.Execute("INSERT INTO [MvcWithOrm] (mvcFramework_id, ormFramework_id) VALUES (3, 5)");
    Orm::CRepositoryParamList key(Quenta::CVariantValue(3), Quenta::CVariantValue(5));
    TSingle<OrmModel::CMvcWithOrm> pair;
    pair.Attach(store.Repository<OrmModel::TblaConfiguration::MvcWithOrm>()
                    .GetByPrimaryKey(key, false)
                    .Get());
    ASSERT_FALSE(pair.IsEmpty());
    EXPECT_EQ(3, pair->GetMvcFrameworkId());
    EXPECT_EQ(5, pair->GetOrmFrameworkId());
    EXPECT_TRUE(pair->HasMvc());
    store.TakeQueries();

    TSingle<OrmModel::CMvcFramework> mvc = pair->GetMvc(false);
    ASSERT_FALSE(mvc.IsEmpty());
    EXPECT_EQ("Symfony", String::ConvertToStdString(mvc->GetName()));
    EXPECT_EQ(1, store.TakeQueries());
    EXPECT_EQ(mvc.Get(), pair->GetMvc(false).Get());
    EXPECT_EQ(0, store.TakeQueries());
}

TEST(MvcWithOrm, OnDeletedLeavesBothFrameworksAndBothEndsEmptyAndModified)
{
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CMvcWithOrm> pair;
    pair->SetMvc(mvc.holder);
    pair->SetOrm(orm.holder);
    Orm::AssociationList& ends = pair->GetAssociationList();
    for (const char* tag : {StaticTypeOf<PairEnds::Mvc>(), StaticTypeOf<PairEnds::Orm>()})
        ends.GetAssociationHolder(tag).AcceptChanges();

    pair->OnDeleted();
    EXPECT_FALSE(mvc->HasAnyMvcWithOrms());
    EXPECT_FALSE(orm->HasAnyMvcWithOrms());
    for (const char* tag : {StaticTypeOf<PairEnds::Mvc>(), StaticTypeOf<PairEnds::Orm>()}) {
        SCOPED_TRACE(tag);
        Orm::IOrmObjectAssociation& end = ends.GetAssociationHolder(tag);
        EXPECT_FALSE(end.HasAssociatedObject());
        EXPECT_TRUE(end.IsModified());
        EXPECT_TRUE(end.GetAssociatedBaseObject(true, false).IsEmpty());
    }
}

} // namespace
