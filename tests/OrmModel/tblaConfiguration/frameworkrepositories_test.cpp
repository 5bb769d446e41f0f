// The catalogue's repositories through the model's own repository map, on in-memory SQLite.
#include <OrmModel/tblaConfiguration/repositorymvcframework.h>
#include <OrmModel/tblaConfiguration/repositorymvcwithorm.h>
#include <OrmModel/tblaConfiguration/repositorynewprojectimporter.h>
#include <OrmModel/tblaConfiguration/repositoryormframework.h>

#include <tests/OrmModel/modelstore.h>

#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/tblaConfiguration/builtinframeworknames.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/mvcwithorm.h>
#include <OrmModel/tblaConfiguration/newprojectimporter.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/repository/iormobjectrepositorymap.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace Orm = Quenta::Orm;
using OrmModel::TSingle;
typedef String::CSmartString<wchar_t> WString;

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

class FrameworkRepositories : public testing::Test
{
protected:
    template <class R> R& Repository()
    {
        R& repository = store.manager.GetRepositoryMap()->GetRepository<R>();
        repository.SetEntityManager(&store.manager);
        return repository;
    }
    OrmModel::CMvcFrameworkRepository& Mvc() { return Repository<OrmModel::CMvcFrameworkRepository>(); }
    OrmModel::COrmFrameworkRepository& OrmRepo()
    {
        return Repository<OrmModel::COrmFrameworkRepository>();
    }
    OrmModel::CMvcWithOrmRepository& Pairs() { return Repository<OrmModel::CMvcWithOrmRepository>(); }

    OrmModelTest::stModelStore store{OrmModel::GetRepositoryMapInstance()};
};

TEST_F(FrameworkRepositories, BuiltInPairIsMadeOnceWithOnlyTheNames)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TSingle<OrmModel::CMvcFramework> mvc = Mvc().GetOrCreate(WString(OrmModel::kWithoutMvcFramework));
        TSingle<OrmModel::COrmFramework> orm = OrmRepo().GetOrCreate(WString(OrmModel::kWithoutOrmFramework));
        TSingle<OrmModel::CMvcWithOrm> pair = Pairs().GetOrCreate(mvc, orm);
        ASSERT_FALSE(pair.IsEmpty());
        EXPECT_EQ(mvc.Get(), pair->GetMvc(false).Get());
        EXPECT_EQ(orm.Get(), pair->GetOrm(false).Get());
        // Read, not only asked: after the first commit the collections load again.
        EXPECT_EQ(1u, mvc->GetMvcWithOrms(false).GetCount());
        EXPECT_EQ(1u, orm->GetMvcWithOrms(false).GetCount());
        EXPECT_TRUE(mvc->HasMvcWithOrms(pair));
        EXPECT_TRUE(orm->HasMvcWithOrms(pair));
        store.manager.Flush();
    }
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [MvcFramework] WHERE name = 'Without MVC' "
                               "AND caption IS NULL AND image IS NULL AND visualOrder IS NULL"));
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [OrmFramework] WHERE name = 'Without ORM' "
                               "AND caption IS NULL AND image IS NULL AND visualOrder IS NULL"));
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [MvcWithOrm]"));
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [MvcFramework]"));
}

TEST_F(FrameworkRepositories, SecondGetOrCreateBeforeAFlushFindsThePendingRow)
{
    store.TakeQueries();
    TSingle<OrmModel::CMvcFramework> first = Mvc().GetOrCreate(WString(L"Symfony"));
    // The table has no rows yet: even the first lookup sends nothing.
    EXPECT_EQ(0, store.TakeQueries());
    EXPECT_EQ(first.Get(), Mvc().GetOrCreate(WString(L"Symfony")).Get());
    // The worker of the MVC framework takes the entity manager by reference.
    EXPECT_EQ(first.Get(),
              OrmModel::CMvcFrameworkRepository::GetOrCreateByName(store.manager, WString(L"Symfony"))
                  .Get());
    EXPECT_EQ(0, store.TakeQueries());
    EXPECT_EQ("Symfony", N(first->GetName()));
    EXPECT_TRUE(first->GetCaption().IsNull());

    TSingle<OrmModel::CNewProjectImporter> importer =
        Repository<OrmModel::CNewProjectImporterRepository>().GetOrCreate(WString(L"Blank"));
    EXPECT_EQ(importer.Get(), OrmModel::CNewProjectImporterRepository::GetOrCreateByName(
                                  &store.manager, WString(L"Blank"))
                                  .Get());
    TSingle<OrmModel::COrmFramework> orm = OrmRepo().GetOrCreate(WString(L"Doctrine"));
    EXPECT_EQ(orm.Get(), OrmModel::COrmFrameworkRepository::GetOrCreateByName(
                             &store.manager, WString(L"Doctrine"))
                             .Get());
    store.manager.Flush();
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [MvcFramework] WHERE name = 'Symfony' AND "
                               "caption IS NULL AND image IS NULL AND visualOrder IS NULL"));
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [NewProjectImporter] WHERE name = 'Blank' "
                               "AND description IS NULL AND caption IS NULL AND image IS NULL"));
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [OrmFramework] WHERE name = 'Doctrine'"));
}

TEST_F(FrameworkRepositories, ExistingRowsComeBackUntouchedWithNothingQueued)
{
    store.Execute("INSERT INTO [MvcFramework] (id, name, caption, image, visualOrder) "
                  "VALUES (3, 'Zend', 'Zend Framework', '/img/zend.png', 4)");
    store.Execute("INSERT INTO [OrmFramework] (id, name) VALUES (5, 'Doctrine''s ORM')");
    store.Execute("INSERT INTO [MvcWithOrm] (mvcFramework_id, ormFramework_id) VALUES (3, 5)");
    store.TakeQueries();

    TSingle<OrmModel::CMvcFramework> mvc = Mvc().GetOrCreate(WString(L"Zend"));
    EXPECT_EQ(3, mvc->GetId());
    EXPECT_EQ("Zend Framework", N(mvc->GetCaption()));
    EXPECT_EQ(4, mvc->GetVisualOrder());
    // A name with an apostrophe is bound, and found as written.
    TSingle<OrmModel::COrmFramework> orm = OrmRepo().GetOrCreate(WString(L"Doctrine's ORM"));
    EXPECT_EQ(5, orm->GetId());
    EXPECT_EQ(2, store.TakeQueries());

    TSingle<OrmModel::CMvcWithOrm> pair = Pairs().GetOrCreate(mvc, orm);
    ASSERT_FALSE(pair.IsEmpty());
    EXPECT_EQ(3, pair->GetMvcFrameworkId());
    EXPECT_EQ(5, pair->GetOrmFrameworkId());
    EXPECT_EQ(1, store.TakeQueries());
    // The stored pair was not linked again: its frameworks' collections are still unread.
    EXPECT_FALSE(mvc->HasAnyMvcWithOrms());

    store.manager.Flush();
    EXPECT_EQ(0, store.TakeQueries());
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [MvcFramework]"));
    EXPECT_EQ("1", store.Value("SELECT count(*) FROM [MvcWithOrm]"));
}

TEST_F(FrameworkRepositories, EmptyFrameworkContainerGetsANewFramework)
{
    TSingle<OrmModel::COrmFramework> orm = OrmRepo().GetOrCreate(WString(L"Propel"));
    TSingle<OrmModel::CMvcWithOrm> pair = Pairs().GetOrCreate(TSingle<OrmModel::CMvcFramework>(), orm);
    ASSERT_FALSE(pair.IsEmpty());
    ASSERT_TRUE(pair->HasMvc());
    EXPECT_TRUE(pair->GetMvc(false)->GetName().IsNull());
    EXPECT_EQ(orm.Get(), pair->GetOrm(false).Get());
}

struct stQueryCase {
    const char* catalogue; // names, comma-separated
    const char* firstSkipping;
    const char* first;
    const char* byDefault;
};

TEST_F(FrameworkRepositories, MvcQueriesSkipTheBuiltInsAndFallBack)
{
    const stQueryCase cases[] = {
        {"", "", "", ""},
        {"Without MVC,Other MVC", "Other MVC", "Other MVC", "Without MVC"},
        {"Zend,Without MVC,Laravel,Other MVC", "Laravel", "Laravel", "Without MVC"},
        {"Zend,Laravel", "Laravel", "Laravel", "Laravel"},
    };
    int nextId = 1;
    for (const stQueryCase& c : cases) {
        SCOPED_TRACE(c.catalogue);
        store.Execute("DELETE FROM [MvcFramework]");
        std::string names = c.catalogue;
        for (std::size_t start = 0; !names.empty() && start <= names.size();) {
            const std::size_t end = std::min(names.find(',', start), names.size());
            store.Execute("INSERT INTO [MvcFramework] (id, name) VALUES (" +
                          std::to_string(100 + nextId++) + ", '" +
                          names.substr(start, end - start) + "')");
            start = end + 1;
        }
        auto name = [](const TSingle<OrmModel::CMvcFramework>& framework) {
            return framework.IsEmpty() ? std::string() : N(framework->GetName());
        };
        EXPECT_EQ(c.firstSkipping, name(Mvc().GetFirstMvcFramework(true)));
        EXPECT_EQ(c.first, name(Mvc().GetFirstMvcFramework(false)));
        EXPECT_EQ(c.byDefault, name(Mvc().GetDefaultMvcFramework()));
    }
}

TEST_F(FrameworkRepositories, FirstOrmFrameworkSkipsWithoutOrmOnly)
{
    EXPECT_TRUE(OrmRepo().GetFirstOrmFramework().IsEmpty());
    store.Execute("INSERT INTO [OrmFramework] (id, name) VALUES (1, 'Without ORM')");
    EXPECT_TRUE(OrmRepo().GetFirstOrmFramework().IsEmpty());
    store.Execute("INSERT INTO [OrmFramework] (id, name) VALUES (2, 'Propel')");
    TSingle<OrmModel::COrmFramework> first = OrmRepo().GetFirstOrmFramework();
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_EQ("Propel", N(first->GetName()));
}

// A lookup that misses asks the database only while the table may hold rows, however they came.
TEST_F(FrameworkRepositories, AMissAsksTheDatabaseOnlyOnceTheTableMayHoldRows)
{
    store.TakeQueries();
    EXPECT_TRUE(Mvc().GetByName(WString(L"Zend")).IsEmpty());
    EXPECT_EQ(0, store.TakeQueries());
    Mvc().GetOrCreate(WString(L"Symfony"));
    store.manager.Flush();
    store.TakeQueries();
    EXPECT_TRUE(Mvc().GetByName(WString(L"Zend")).IsEmpty());
    EXPECT_EQ(1, store.TakeQueries());

    // Emptied and filled again by statements of their own, outside the unit of work.
    store.Execute("DELETE FROM [MvcFramework]");
    EXPECT_TRUE(Mvc().GetByName(WString(L"Zend")).IsEmpty());
    EXPECT_EQ(0, store.TakeQueries());
    store.Execute("INSERT INTO [MvcFramework] (id, name) VALUES (77, 'Zend')");
    TSingle<OrmModel::CMvcFramework> found = Mvc().GetByName(WString(L"Zend"));
    EXPECT_EQ(1, store.TakeQueries());
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ("Zend", N(found->GetName()));
}

} // namespace
