#include <qnOrm/entityManager/entitymanager.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/interfaces/iunitofwork.h>
#include <qnOrm/queryBuilder/querybuilder.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace OrmTestCommit;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

WString W(const std::string& text)
{
    return String::ConvertToWide(text.c_str(), -1, "UTF-8");
}

struct stThreadParts {
    Orm::IOrmIdentityMap* pIdentityMap = nullptr;
    Orm::IUnitOfWork* pUnitOfWork = nullptr;
    Quenta::Database::CConnection* pConnection = nullptr;
    bool bSameOnSecondCall = false;
};

stThreadParts PartsOf(Orm::IOrmEntityManager& manager)
{
    stThreadParts parts;
    parts.pIdentityMap = manager.GetIdentityMap();
    parts.pUnitOfWork = manager.GetUnitOfWork();
    parts.pConnection = manager.GetConnection();
    parts.bSameOnSecondCall = parts.pIdentityMap == manager.GetIdentityMap() &&
                              parts.pUnitOfWork == manager.GetUnitOfWork() &&
                              parts.pConnection == manager.GetConnection();
    return parts;
}

} // namespace

TEST(CEntityManager, EveryThreadHasAWorkingStateOfItsOwn)
{
    stCommitFixture f;
    EXPECT_EQ(0, f.configuration.connectionsMade);
    const stThreadParts main = PartsOf(f.manager);
    EXPECT_TRUE(main.bSameOnSecondCall);
    stThreadParts other;
    std::thread worker([&] { other = PartsOf(f.manager); });
    worker.join();
    EXPECT_TRUE(other.bSameOnSecondCall);
    EXPECT_NE(main.pIdentityMap, other.pIdentityMap);
    EXPECT_NE(main.pUnitOfWork, other.pUnitOfWork);
    EXPECT_NE(main.pConnection, other.pConnection);
    EXPECT_EQ(2, f.configuration.connectionsMade);
    // The worker's state went with the worker.
    EXPECT_EQ(1, f.configuration.connectionsClosed);
    f.manager.Flush();
    EXPECT_EQ(main.pConnection, f.manager.GetConnection());
}

TEST(CEntityManager, HandsOutTheBundleAndConfigurationParts)
{
    stCommitFixture f;
    EXPECT_EQ(&f.bundle, f.manager.GetOrmContext());
    EXPECT_EQ(&f.bundle.staticMap, f.manager.GetModelStaticMap());
    EXPECT_EQ(&f.factory, f.manager.GetObjectFactory());
    EXPECT_EQ(&f.repositories, f.manager.GetRepositoryMap());
    EXPECT_EQ(&f.configuration, f.manager.GetConfiguration());
    EXPECT_EQ(&f.sqlite.generator, f.manager.GetQueryGenerator());
    EXPECT_EQ(0, f.configuration.connectionsMade);
    Orm::CQueryBuilder builder = f.manager.CreateQueryBuilder();
    const Orm::CQueryBuilder copy = builder;
    EXPECT_EQ(&f.manager, &copy.GetEntityManager());
    EXPECT_TRUE(copy.SharesImplementationWith(builder));
    EXPECT_FALSE(f.manager.CreateQueryBuilder().SharesImplementationWith(builder));
}

TEST(CEntityManager, AttachQueuesANewObjectAndFilesItUnderItsTemporaryKey)
{
    stCommitFixture f;
    Held<CGParent> parent;
    f.manager.Attach(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateNew, f.State(parent.pObject));
    EXPECT_EQ(&f.manager, parent->GetOwnerEntityManager());
    const WString key = W("UQID-" + std::to_string(parent->GetPrimaryKey().GetTemporaryId()));
    EXPECT_EQ(parent.pObject, f.manager.GetIdentityMap()->GetObject(
                                  StaticTypeOf<TM::Parent>(), key, Orm::IdentityMapCurrent, false));
    // A second Attach files the object again instead of failing.
    parent->H().name.Set(WString(L"Named"));
    f.manager.Attach(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateNew, f.State(parent.pObject));
    EXPECT_EQ(1u, f.manager.GetUnitOfWork()->GetCount());
    EXPECT_TRUE(f.manager.GetIdentityMap()->HasObjectByIndex(StaticTypeOf<TM::Parent>(),
                                                             StaticTypeOf<TM::Parent::Uid>(),
                                                             W("named"), Orm::IdentityMapCurrent));
    Failure failure = CatchFailure([&] { f.manager.Attach(nullptr); });
    EXPECT_EQ("NULL object passed to UOW queue", failure.title);
}

TEST(CEntityManager, AttachGivesAKeyOfForeignKeysItsValues)
{
    stCommitFixture f;
    Held<CGParent> parent;
    Held<CGChild> child;
    parent->H().key.GetKeyProperty().Set(3);
    child->H().key.GetKeyProperty().Set(4);
    Held<CGLink> link;
    link->H().toParent.AttachAssociatedObject(parent.pObject);
    link->H().toChild.AttachAssociatedObject(child.pObject);
    f.manager.Attach(link.pObject);
    EXPECT_EQ("3#4", String::ConvertToStdString(link->GetIdentityKey(true)));
    EXPECT_TRUE(f.manager.GetIdentityMap()->HasObject(StaticTypeOf<TM::Link>(), W("3#4"),
                                                      Orm::IdentityMapCurrent));
}

TEST(CEntityManager, DetachAnswersWhetherTheObjectWasQueued)
{
    stCommitFixture f;
    Held<CGParent> parent;
    EXPECT_FALSE(f.manager.Detach(parent.pObject));
    f.manager.Attach(parent.pObject);
    EXPECT_TRUE(f.manager.Detach(parent.pObject));
    EXPECT_TRUE(f.manager.GetUnitOfWork()->IsEmpty());
    // Still filed: the object reads managed.
    EXPECT_EQ(Orm::ObjectStateManaged, f.State(parent.pObject));
    f.manager.Remove(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateRemoved, f.State(parent.pObject));
    f.manager.ClearQueue();
    EXPECT_TRUE(f.manager.GetUnitOfWork()->IsEmpty());
}

TEST(CEntityManager, ATransactionAsAThreadsFirstCallMakesItsState)
{
    stCommitFixture f;
    int levelInside = -1;
    int levelAfter = -1;
    std::thread worker([&] {
        f.manager.BeginTransaction();
        levelInside = f.manager.GetConnection()->GetTransactionLevel();
        f.manager.RollbackTransaction();
        levelAfter = f.manager.GetConnection()->GetTransactionLevel();
    });
    worker.join();
    EXPECT_EQ(1, levelInside);
    EXPECT_EQ(0, levelAfter);
    EXPECT_EQ(1, f.configuration.connectionsMade);

    // Transactions nest on the connection; the flush runs inside the open one.
    f.manager.BeginTransaction();
    Held<CGParent> parent;
    parent->H().name.Set(WString(L"kept out"));
    f.manager.Attach(parent.pObject);
    f.manager.Flush();
    EXPECT_EQ(1, f.manager.GetConnection()->GetTransactionLevel());
    f.manager.RollbackTransaction();
    EXPECT_EQ("0\n", f.Rows(L"SELECT count(*) FROM Parent"));
}

TEST(CEntityManager, AManagerWithoutBundleIsRefused)
{
    stCommitFixture f;
    Failure failure = CatchFailure([&] { Orm::CEntityManager manager(&f.configuration, nullptr); });
    EXPECT_EQ("Entity manager failed", failure.title);
    EXPECT_EQ("No ORM model bundle given", failure.detail);
}
