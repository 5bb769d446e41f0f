/*
 * Tests the lookups of CRepository by primary key, by index and by parent key against a real
 * entity manager and database. stRepositoryFixture puts real repositories in place of the logging
 * ones, inserts a few rows by plain SQL and empties the statement log. Tests then compare what a
 * lookup returns with what Sent() reports, since an answer from the identity map and a refused
 * call must both send nothing. Sent() empties the log, so each call covers just the step since the
 * previous one. The last test follows the association holders, which load through the same
 * repositories.
 */
#include <qnOrm/repository/repository.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/repository/repositoryparamlist.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrmTestCommit;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace RepositoryTest
{

typedef Orm::CRepositoryParamList Params;

// Supplies the object type, which tells CRepository the entity it works for; the lookups
// themselves are all inherited.
template <class Tag> class CModelRepository : public Orm::CRepository
{
public:
    typedef Tag EntityTag;
    const char* GetObjectType() const override { return StaticTypeOf<Tag>(); }
};

// A named class rather than an alias, because the message for a missing entity manager contains
// the class name and a test compares that text.
class CParentRepository : public CModelRepository<TM::Parent>
{
};

// Hands out the parts of a real entity manager and counts the identity-map requests.
class CCountingManager : public Orm::IOrmEntityManager
{
public:
    // Keeps a reference only, so the wrapped manager has to outlive this object.
    explicit CCountingManager(Orm::IOrmEntityManager& inner) : m_inner(inner) {}

    void Attach(Orm::IOrmObject* p) override { m_inner.Attach(p); }
    void Remove(Orm::IOrmObject* p) override { m_inner.Remove(p); }
    bool Detach(Orm::IOrmObject* p) override { return m_inner.Detach(p); }
    void Flush() override { m_inner.Flush(); }
    void ClearQueue() override { m_inner.ClearQueue(); }
    Orm::TenmObjectState GetObjectState(Orm::IOrmObject* p) const override
    {
        return m_inner.GetObjectState(p);
    }
    // Built on this object and not forwarded, so that requests made by the query builder pass
    // through the counter as well.
    Orm::CQueryBuilder CreateQueryBuilder() override { return Orm::CQueryBuilder(*this); }
    const Orm::ModelMap::IModelStaticMap* GetModelStaticMap() override
    {
        return m_inner.GetModelStaticMap();
    }
    Quenta::Database::CConnection* GetConnection() override { return m_inner.GetConnection(); }
    Orm::DatabaseConfiguration* GetConfiguration() override { return m_inner.GetConfiguration(); }
    Orm::stOrmModelBundle* GetOrmContext() override { return m_inner.GetOrmContext(); }
    Orm::IOrmObjectRepositoryMap* GetRepositoryMap() override { return m_inner.GetRepositoryMap(); }
    Orm::IOrmIdentityMap* GetIdentityMap() override
    {
        // Counted on request, whether or not the identity map then holds the wanted object.
        ++identityMapRequests;
        return m_inner.GetIdentityMap();
    }
    Orm::IOrmObjectFactory* GetObjectFactory() override { return m_inner.GetObjectFactory(); }
    Orm::Qql::IQqlQueryGenerator* GetQueryGenerator() override
    {
        return m_inner.GetQueryGenerator();
    }
    Orm::IUnitOfWork* GetUnitOfWork() override { return m_inner.GetUnitOfWork(); }
    void BeginTransaction() override { m_inner.BeginTransaction(); }
    void CommitTransaction() override { m_inner.CommitTransaction(); }
    void RollbackTransaction() override { m_inner.RollbackTransaction(); }

    int identityMapRequests = 0;

private:
    Orm::IOrmEntityManager& m_inner;
};

// The commit fixture with real repositories for every entity and the rows: parents 1 "ann"
// (children 1 "c1" and 2 without name) and 2 "bob" (none), links (1,1) and (1,2).
struct stRepositoryFixture : stCommitFixture {
    // The repositories are created here but handed to the map in the body. The three members are
    // plain pointers for the tests to call through and are not deleted by this struct.
    stRepositoryFixture()
        : parentRepository(new CParentRepository()),
          childRepository(new CModelRepository<TM::Child>()),
          linkRepository(new CModelRepository<TM::Link>())
    {
        // Replaces (and deletes) the logging test repositories.
        repositories.AddRepository(StaticTypeOf<TM::Parent>(), parentRepository);
        repositories.AddRepository(StaticTypeOf<TM::Child>(), childRepository);
        repositories.AddRepository(StaticTypeOf<TM::Link>(), linkRepository);
        // These three are reached through the map alone, so no pointer to them is kept.
        repositories.AddRepository(StaticTypeOf<TM::Node>(), new CModelRepository<TM::Node>());
        repositories.AddRepository(StaticTypeOf<Owner>(), new CModelRepository<Owner>());
        repositories.AddRepository(StaticTypeOf<Pet>(), new CModelRepository<Pet>());
        // The inherited pointers belong to the repositories just replaced and deleted, so they are
        // cleared rather than left dangling.
        parents = nullptr;
        children = nullptr;
        links = nullptr;
        nodes = nullptr;
        owners = nullptr;
        pets = nullptr;
        // The casts are needed because a braced list in a range-for must have one element type,
        // and the three repositories are of different classes.
        for (Orm::IOrmObjectRepository* pRepository :
             {static_cast<Orm::IOrmObjectRepository*>(parentRepository),
              static_cast<Orm::IOrmObjectRepository*>(childRepository),
              static_cast<Orm::IOrmObjectRepository*>(linkRepository)})
            pRepository->SetEntityManager(&manager);

        // Written by SQL past the entity manager, so the identity map does not know the rows and a
        // first lookup has to query.
        Rows(L"INSERT INTO Parent (id, name, flag) VALUES (1, 'ann', 1), (2, 'bob', 0)");
        // Child 2 has no name, which gives the index test a NULL to search for.
        Rows(L"INSERT INTO Child (id, name, parent_id) VALUES (1, 'c1', 1), (2, NULL, 1)");
        Rows(L"INSERT INTO Link (parent_id, child_id, weight) VALUES (1, 1, 0.5), (1, 2, 2)");
        // Drops the inserts from the log, so that the first Sent() of a test starts from nothing.
        TakeLog();
    }

    // The statements sent since the last call that are no transaction statements.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> sent;
        // TakeLog() empties the log, so entries that match no keyword are lost as well. DROP is
        // among the keywords so that a table statement smuggled in through a value would be
        // noticed.
        for (const std::string& entry : TakeLog()) {
            if (entry.find("SELECT") != std::string::npos ||
                entry.find("UPDATE") != std::string::npos ||
                entry.find("DELETE") != std::string::npos ||
                entry.find("INSERT") != std::string::npos || entry.find("DROP") != std::string::npos)
                sent.push_back(entry);
        }
        return sent;
    }

    CParentRepository* parentRepository;
    CModelRepository<TM::Child>* childRepository;
    CModelRepository<TM::Link>* linkRepository;
};

// Gives a string made from a null pointer, which the index lookups below treat as SQL NULL. The
// cast selects the constructor that takes a character pointer.
WString NullString()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

// A text value (a bare wide literal would be taken as a bool).
Quenta::CVariantValue Text(const wchar_t* text)
{
    return Quenta::CVariantValue(WString(text));
}

// Reads the first key property only, so it suits entities with a one-column key. std::stoi throws
// if the text does not begin with a number.
int KeyOf(Orm::IOrmObject* pObject)
{
    return std::stoi(String::ConvertToStdString(
        pObject->GetPrimaryKey().GetKeyProperties()[0]->GetValueAsString(
            Orm::enmSerializationModeCurrent)));
}

TEST(RepositoryTest, PrimaryKeyLooksInTheIdentityMapFirstAndQueriesOneRowOtherwise)
{
    stRepositoryFixture f;
    // Row 1 exists in the database, but with true the lookup stops at the identity map, which is
    // still empty.
    Orm::COrmObjectSingleContainer absent = f.parentRepository->GetByPrimaryKey(Params(1), true);
    EXPECT_TRUE(absent.IsEmpty());
    EXPECT_TRUE(f.Sent().empty());

    Orm::COrmObjectSingleContainer loaded = f.parentRepository->GetByPrimaryKey(Params(1), false);
    ASSERT_FALSE(loaded.IsEmpty());
    EXPECT_EQ(L"ann", dynamic_cast<CGParent*>(loaded.Get())->H().name.Get(
                          Orm::enmSerializationModeCurrent));
    // Kept in a variable because a second call to Sent() would return an empty list.
    std::vector<std::string> sent = f.Sent();
    ASSERT_EQ(1u, sent.size());
    // The key is bound, one row asked for.
    EXPECT_NE(std::string::npos, sent[0].find("e.id = [[?]]")) << sent[0];
    EXPECT_NE(std::string::npos, sent[0].find("LIMIT 1")) << sent[0];

    // Now that the object is loaded, both settings give the very same pointer and neither sends a
    // statement.
    for (bool bOnlyIdentityMap : {false, true})
        EXPECT_EQ(loaded.Get(),
                  f.parentRepository->GetByPrimaryKey(Params(1), bOnlyIdentityMap).Get());
    EXPECT_TRUE(f.Sent().empty());

    // A key without a row costs one query and gives an empty container, not an exception.
    EXPECT_TRUE(f.parentRepository->GetByPrimaryKey(Params(99), false).IsEmpty());
    EXPECT_EQ(1u, f.Sent().size());
}

TEST(RepositoryTest, PrimaryKeyListsAreChecked)
{
    stRepositoryFixture f;
    // A null key gives an empty list: no object, nothing asked.
    Params none{Quenta::CVariantValue()};
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(f.parentRepository->GetByPrimaryKey(none, false).IsEmpty());
    EXPECT_TRUE(f.Sent().empty());

    // Link's key has two columns and Parent's has one, so one value is too few for the first and
    // two are too many for the second. Both are refused before a statement is sent.
    Failure shortKey = CatchFailure([&] { f.linkRepository->GetByPrimaryKey(Params(1), false); });
    EXPECT_EQ("Inconsist list of variants and size of index", shortKey.title);
    Failure longKey =
        CatchFailure([&] { f.parentRepository->GetByPrimaryKey(Params(1, 2), false); });
    EXPECT_EQ("Inconsist list of variants and size of index", longKey.title);
    EXPECT_TRUE(f.Sent().empty());

    // The values follow the order of the key columns, parent_id and then child_id. (1, 2) is the
    // row with weight 2, while (1, 1) has 0.5.
    Orm::COrmObjectSingleContainer link = f.linkRepository->GetByPrimaryKey(Params(1, 2), false);
    ASSERT_FALSE(link.IsEmpty());
    EXPECT_EQ(2.0, dynamic_cast<CGLink*>(link.Get())->H().weight.Get(
                       Orm::enmSerializationModeCurrent));
}

TEST(RepositoryTest, AReferenceToAnUnsavedObjectIsLookedUpByItsTemporaryKey)
{
    stRepositoryFixture f;
    CGParent* pNew = new CGParent();
    Orm::COrmObjectSingleContainer held;
    held.Attach(pNew);
    pNew->H().name.Set(L"new");
    // Attached but not flushed: the object has no row and no database key yet, and the manager
    // knows it by a temporary key.
    f.manager.Attach(pNew);
    Params reference;
    // Refers to the object itself instead of a number. The key text made from it starts with
    // "UQID-" at position 0.
    reference.AddObject(pNew);
    WString keyText;
    reference.CreateKeyText(keyText);
    EXPECT_EQ(0u, keyText.Find(L"UQID-"));
    // Asks the identity map only, which is the one place where an object without a row can be
    // found.
    EXPECT_EQ(pNew, f.parentRepository->GetByPrimaryKey(reference, true).Get());
    EXPECT_TRUE(f.Sent().empty());
}

TEST(RepositoryTest, IndexLookupsSkipImpossibleQueriesAndMatchNullableColumnsByIsNull)
{
    stRepositoryFixture f;
    const char* uid = StaticTypeOf<TM::Parent::Uid>();
    // name does not allow NULL: nothing can match.
    EXPECT_TRUE(f.parentRepository->GetByIndex(uid, Params(NullString())).IsEmpty());
    // The empty answer comes without a query, because a NULL can never be stored in that column.
    EXPECT_TRUE(f.Sent().empty());

    // The values follow the index, name first and then parent. Parent 1 has two children and only
    // child 2 has no name, so exactly one row fits.
    Orm::COrmObjectSingleContainer unnamed = f.childRepository->GetByIndex(
        StaticTypeOf<TM::Child::NameAndParent>(), Params(NullString(), 1));
    ASSERT_FALSE(unnamed.IsEmpty());
    EXPECT_EQ(2, KeyOf(unnamed.Get()));
    std::vector<std::string> sent = f.Sent();
    ASSERT_EQ(1u, sent.size());
    // In SQL a comparison "= NULL" is never true, so a null value has to become IS NULL instead of
    // a bound mark.
    EXPECT_NE(std::string::npos, sent[0].find("e.name IS NULL")) << sent[0];
    // Ordered by the key, so a duplicate could never change the answer.
    EXPECT_NE(std::string::npos, sent[0].find("[e].[id] ASC")) << sent[0];

    // The index has one column, so the second value makes the list too long.
    Failure tooMany = CatchFailure([&] { f.parentRepository->GetByIndex(uid, Params(Text(L"a"), 2)); });
    EXPECT_EQ("Inconsist list of variants and size of index", tooMany.title);
    EXPECT_EQ("Error while checking list of variant-values in index field list. Different list "
              "sizes",
              tooMany.detail);
    EXPECT_TRUE(f.Sent().empty());
}

TEST(RepositoryTest, IndexNamesAreCheckedBeforeTheIdentityMapIsAsked)
{
    stRepositoryFixture f;
    CCountingManager counting(f.manager);
    // Puts the counter between the repository and the real manager from here on; the other
    // repositories keep using f.manager.
    f.parentRepository->SetEntityManager(&counting);
    // This name is not in the static map, so the search itself fails.
    Failure unknown = CatchFailure(
        [&] { f.parentRepository->GetByIndex("no such index", Params(Text(L"ann"))); });
    EXPECT_EQ("Search in static map failed", unknown.title);
    // The name of an entity is found in the static map but does not denote an index, hence a
    // different error from the one above.
    Failure entity = CatchFailure(
        [&] { f.parentRepository->GetByIndex(StaticTypeOf<TM::Parent>(), Params(Text(L"ann"))); });
    EXPECT_EQ("Invalid EntityMap object type", entity.title);
    // Both calls failed while the name was being checked, before the identity map was requested
    // even once.
    EXPECT_EQ(0, counting.identityMapRequests);
    EXPECT_TRUE(f.Sent().empty());
}

TEST(RepositoryTest, AnIndexLookupFindsAPendingObjectWhateverTheCaseOfItsName)
{
    stRepositoryFixture f;
    CGParent* pNew = new CGParent();
    Orm::COrmObjectSingleContainer held;
    held.Attach(pNew);
    pNew->H().name.Set(L"int");
    // Not flushed, so the name exists in memory alone and only the identity map can answer the
    // lookup.
    f.manager.Attach(pNew);
    Orm::COrmObjectSingleContainer found =
        f.parentRepository->GetByIndex(StaticTypeOf<TM::Parent::Uid>(), Params(Text(L"Int")));
    EXPECT_EQ(pNew, found.Get());
    EXPECT_TRUE(f.Sent().empty());

    // The database compares the name without case too.
    found = f.parentRepository->GetByIndex(StaticTypeOf<TM::Parent::Uid>(), Params(Text(L"ANN")));
    // Parent 1 has not been loaded in this test, so "ANN" is matched with the stored "ann" by the
    // database.
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(1, KeyOf(found.Get()));
}

TEST(RepositoryTest, ANameHoldingSqlIsFoundAndNothingElseRuns)
{
    stRepositoryFixture f;
    const wchar_t* name = L"o'); DROP TABLE Child; --";
    // The quote is doubled inside the SQL literal, so the stored text equals name above, with a
    // single quote.
    f.Rows(L"INSERT INTO Parent (id, name, flag) VALUES (3, 'o''); DROP TABLE Child; --', 0)");
    // The insert itself contains the word DROP and would otherwise turn up in Sent() below.
    f.TakeLog();
    Orm::COrmObjectSingleContainer found =
        f.parentRepository->GetByIndex(StaticTypeOf<TM::Parent::Uid>(), Params(Text(name)));
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(3, KeyOf(found.Get()));
    EXPECT_EQ(name, dynamic_cast<CGParent*>(found.Get())->H().name.Get(
                        Orm::enmSerializationModeCurrent));
    std::vector<std::string> sent = f.Sent();
    ASSERT_EQ(1u, sent.size());
    // The value is bound to a mark, so its text never becomes part of the statement.
    EXPECT_EQ(std::string::npos, sent[0].find("DROP")) << sent[0];
    // The table is still there with both of its rows.
    EXPECT_EQ("2\n", f.Rows(L"SELECT COUNT(*) FROM Child"));
}

TEST(RepositoryTest, ChildrenAreLoadedThroughTheInverseAliasOnly)
{
    stRepositoryFixture f;
    // ToParent leads from the child to its parent, the owner direction. Loading children needs the
    // opposite alias, the one declared on Parent.
    Failure owner = CatchFailure([&] {
        f.childRepository->GetByParentId(StaticTypeOf<TM::Child::ToParent>(), Params(1));
    });
    EXPECT_EQ("Invalid association alias", owner.title);
    EXPECT_EQ("can't use GetByParentId without correct owner direction alias", owner.detail);

    const char* children = StaticTypeOf<TM::Parent::Children>();
    Orm::COrmObjectCollectionContainer ofAnn = f.childRepository->GetByParentId(children, Params(1));
    ASSERT_EQ(2u, ofAnn.GetCount());
    // The keys are 1 and 2, so their sum is 3 whatever order the children come in.
    EXPECT_EQ(3, KeyOf(ofAnn.Get(0).Get()) + KeyOf(ofAnn.Get(1).Get()));
    // Bob has no children. That is known only after asking, so this call sends a query too and
    // brings the count below to two.
    EXPECT_EQ(0u, f.childRepository->GetByParentId(children, Params(2)).GetCount());
    EXPECT_EQ(2u, f.Sent().size());
    // Without a parent key nothing restricts the children: none are answered, nothing is asked.
    Orm::COrmObjectCollectionContainer none = f.childRepository->GetByParentId(children, Params());
    EXPECT_EQ(0u, none.GetCount());
    EXPECT_TRUE(f.Sent().empty());
    // The parent key has one column; two values are refused like a primary key of the wrong
    // length.
    EXPECT_EQ("Inconsist list of variants and size of index",
              CatchFailure([&] { f.childRepository->GetByParentId(children, Params(1, 2)); })
                  .title);
}

TEST(RepositoryTest, EveryLookupNeedsAnEntityManager)
{
    CParentRepository repository;
    EXPECT_FALSE(repository.HasEntityManager());
    // Held as functions so that the same expectations run for each entry, GetEntityManager()
    // included. The missing manager is reported first, whatever the arguments are.
    const std::vector<std::function<void()>> lookups{
        [&] { repository.GetEntityManager(); },
        [&] { repository.GetByPrimaryKey(Params(1), false); },
        [&] { repository.GetByIndex(StaticTypeOf<TM::Parent::Uid>(), Params(Text(L"ann"))); },
        [&] { repository.GetByParentId(StaticTypeOf<TM::Parent::Children>(), Params(1)); }};
    for (const auto& lookup : lookups) {
        Failure failure = CatchFailure(lookup);
        EXPECT_EQ("Entity manager is NULL", failure.title);
        EXPECT_EQ("Entity manager for repository [RepositoryTest::CParentRepository] is NULL.",
                  failure.detail);
    }
    stRepositoryFixture f;
    repository.SetEntityManager(&f.manager);
    EXPECT_TRUE(repository.HasEntityManager());
    EXPECT_EQ(&f.manager, &repository.GetEntityManager());
    // Passing null takes the manager away again, and the repository is back in its initial state.
    repository.SetEntityManager(nullptr);
    EXPECT_FALSE(repository.HasEntityManager());
}

TEST(RepositoryTest, AssociationHoldersLoadLazilyThroughTheRepositories)
{
    stRepositoryFixture f;
    Orm::COrmObjectSingleContainer held = f.childRepository->GetByPrimaryKey(Params(1), false);
    CGChild* pChild = dynamic_cast<CGChild*>(held.Get());
    ASSERT_NE(nullptr, pChild);
    // Discards the query that loaded the child, so that the next count covers the parent alone.
    f.Sent();

    // The first access loads the parent by the child's foreign key with one query. The second
    // access below returns the same object without asking again.
    CGParent* pParent = pChild->H().toParent.Get(false).Get();
    ASSERT_NE(nullptr, pParent);
    EXPECT_EQ(L"ann", pParent->H().name.Get(Orm::enmSerializationModeCurrent));
    EXPECT_EQ(1u, f.Sent().size());
    EXPECT_EQ(pParent, pChild->H().toParent.Get(false).Get());
    EXPECT_TRUE(f.Sent().empty());

    // Loading the collection takes one query for both children, although child 1 is already in
    // memory.
    auto& siblings = pParent->H().children.Get(false);
    ASSERT_EQ(2u, siblings.GetCount());
    EXPECT_EQ(1u, f.Sent().size());
    // The child already loaded is the one in the collection.
    EXPECT_TRUE(pParent->H().children.HasAssociatedObject(pChild));
    // Filling an association by loading is not a change, so neither end may be reported as
    // modified.
    EXPECT_FALSE(pChild->IsModified(3));
    EXPECT_FALSE(pParent->IsModified(3));

    // Link's key made of both foreign keys resolves both ends.
    Orm::COrmObjectSingleContainer link = f.linkRepository->GetByPrimaryKey(Params(1, 2), false);
    CGLink* pLink = dynamic_cast<CGLink*>(link.Get());
    ASSERT_NE(nullptr, pLink);
    // The link's own key holds both foreign keys: 1 leads to the parent loaded above and 2 to the
    // second child.
    EXPECT_EQ(pParent, pLink->H().toParent.Get(false).Get());
    CGChild* pSecond = pLink->H().toChild.Get(false).Get();
    ASSERT_NE(nullptr, pSecond);
    // The child reached through the link is the same object that the parent's collection holds,
    // not a second copy of row 2.
    EXPECT_TRUE(pParent->H().children.HasAssociatedObject(pSecond));
}

} // namespace RepositoryTest
