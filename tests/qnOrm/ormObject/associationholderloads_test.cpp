// The association holders' lazy loads end to end: real repositories over in-memory SQLite, with
// every statement the connection sends counted.
#include <qnOrm/ormObject/associations/associationinversemanyholder.h>
#include <qnOrm/ormObject/associations/associationinverseoneholder.h>
#include <qnOrm/ormObject/associations/associationowneroneholder.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/repository/repository.h>
#include <qnOrm/repository/repositoryparamlist.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace OrmTestCommit;

namespace HolderLoadsTest
{

const auto kCurrent = Orm::enmSerializationModeCurrent;
const auto kOriginal = Orm::enmSerializationModeOriginal;

template <class Tag> class CModelRepository : public Orm::CRepository
{
public:
    const char* GetObjectType() const override { return StaticTypeOf<Tag>(); }
};

// The commit fixture with real repositories and the rows: parent 1 "ann" with children 1 "a",
// 2 "b" and 3 "c", parent 2 "bob" without children, child 9 "lost" whose parent 7 does not
// exist; node 5 "root" with child nodes 6 "first" and 7 "second", node 8 "leaf" without.
struct stLoadFixture : stCommitFixture {
    stLoadFixture()
    {
        // Replaces (and deletes) the logging test repositories.
        repositories.AddRepository(StaticTypeOf<TM::Parent>(), new CModelRepository<TM::Parent>());
        repositories.AddRepository(StaticTypeOf<TM::Child>(), new CModelRepository<TM::Child>());
        repositories.AddRepository(StaticTypeOf<TM::Node>(), new CModelRepository<TM::Node>());
        repositories.AddRepository(StaticTypeOf<TM::Link>(), new CModelRepository<TM::Link>());
        repositories.AddRepository(StaticTypeOf<Owner>(), new CModelRepository<Owner>());
        repositories.AddRepository(StaticTypeOf<Pet>(), new CModelRepository<Pet>());
        parents = nullptr;
        children = nullptr;
        nodes = nullptr;
        links = nullptr;
        owners = nullptr;
        pets = nullptr;

        Rows(L"INSERT INTO Parent (id, name, flag) VALUES (1, 'ann', 1), (2, 'bob', 0)");
        Rows(L"INSERT INTO Child (id, name, parent_id) VALUES (1, 'a', 1), (2, 'b', 1), "
             L"(3, 'c', 1)");
        Rows(L"PRAGMA foreign_keys = OFF");
        Rows(L"INSERT INTO Child (id, name, parent_id) VALUES (9, 'lost', 7)");
        Rows(L"PRAGMA foreign_keys = ON");
        Rows(L"INSERT INTO Node (id, label, parent_id) VALUES (5, 'root', NULL), "
             L"(6, 'first', 5), (7, 'second', 5), (8, 'leaf', NULL)");
        TakeLog();
    }

    // The SELECTs sent since the last call.
    int Selects()
    {
        int count = 0;
        for (const std::string& entry : TakeLog()) {
            if (entry.find("SELECT") != std::string::npos)
                ++count;
        }
        return count;
    }

    // An object by its id through its repository, the way a caller loads one.
    template <class T, class Tag> T* Load(int id)
    {
        Orm::IOrmObjectRepository& repository =
            repositories.GetRepositoryInterface(StaticTypeOf<Tag>());
        repository.SetEntityManager(&manager);
        Orm::COrmObjectSingleContainer found =
            repository.GetByPrimaryKey(Orm::CRepositoryParamList(id), false);
        held.push_back(found);
        return dynamic_cast<T*>(found.Get());
    }

    std::vector<Orm::COrmObjectSingleContainer> held;
};

std::string NameOf(CGChild* pChild)
{
    return String::ConvertToStdString(pChild->H().name.Get(kCurrent));
}

std::string Names(CGParent& parent, bool bReload = false)
{
    std::string names;
    for (const auto* pElement : parent.H().children.Get(bReload)) {
        CGChild* pChild = dynamic_cast<CGChild*>(pElement->m_pElement);
        names += (names.empty() ? "" : ",") + (pChild != nullptr ? NameOf(pChild) : "?");
    }
    return names;
}

std::string ValueOf(Orm::IOrmObjectPrimaryKey& key)
{
    return String::ConvertToStdString(key.GetKeyProperties()[0]->GetValueAsString(kCurrent));
}

TEST(AssociationHolderLoads, OwnerSideResolvesItsStoredKeyOnce)
{
    stLoadFixture f;
    CGChild* pChild = f.Load<CGChild, TM::Child>(2);
    ASSERT_NE(nullptr, pChild);
    EXPECT_EQ(1, f.Selects());
    Orm::IOrmObjectAssociation& holder = pChild->H().toParent;
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_FALSE(holder.IsModified());
    EXPECT_TRUE(holder.HasAssociatedObject());
    EXPECT_EQ("1", ValueOf(holder.GetKey(kOriginal)));

    // In memory only: the parent is not there yet, and nothing is asked.
    EXPECT_TRUE(holder.GetAssociatedBaseObject(true, false).IsEmpty());
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_EQ(0, f.Selects());

    CGParent* pParent = pChild->H().toParent.Get(false).Get();
    ASSERT_NE(nullptr, pParent);
    EXPECT_EQ(L"ann", pParent->H().name.Get(kCurrent));
    EXPECT_EQ(1, f.Selects());
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_FALSE(holder.IsModified());
    EXPECT_EQ(&pParent->GetPrimaryKey(), &holder.GetKey(kCurrent));
    EXPECT_EQ(pParent, holder.GetAssociatedBaseObject(false, false).Get());
    EXPECT_EQ(0, f.Selects());

    // Another child of the same parent finds it in the identity map.
    CGChild* pSibling = f.Load<CGChild, TM::Child>(3);
    f.Selects();
    EXPECT_EQ(pParent, pSibling->H().toParent.GetAssociatedBaseObject(true, false).Get());
    EXPECT_FALSE(pSibling->H().toParent.IsLoaded());
    EXPECT_EQ(0, f.Selects());
}

TEST(AssociationHolderLoads, OwnerSideKeyWithoutARowEndsResolvedEmpty)
{
    stLoadFixture f;
    CGChild* pLost = f.Load<CGChild, TM::Child>(9);
    ASSERT_NE(nullptr, pLost);
    f.Selects();
    Orm::IOrmObjectAssociation& holder = pLost->H().toParent;
    EXPECT_TRUE(holder.GetAssociatedBaseObject(false, false).IsEmpty());
    EXPECT_EQ(1, f.Selects());
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_FALSE(holder.HasAssociatedObject());
    EXPECT_TRUE(holder.IsKeyNull());
    EXPECT_EQ("7", ValueOf(holder.GetKey(kOriginal)));
    EXPECT_TRUE(holder.GetAssociatedBaseObject(false, false).IsEmpty());
    EXPECT_EQ(0, f.Selects());
}

TEST(AssociationHolderLoads, CollectionReadsOnceAndKeepsWhatWasAttachedBefore)
{
    stLoadFixture f;
    CGParent* pParent = f.Load<CGParent, TM::Parent>(1);
    ASSERT_NE(nullptr, pParent);
    f.Selects();
    Orm::IOrmObjectAssociation& children = pParent->H().children;
    EXPECT_TRUE(children.IsLoaded());
    EXPECT_FALSE(children.HasAnyAssociatedObject());

    // A new child linked before the collection was ever read.
    Held<CGChild> added;
    added->H().name.Set(WString(L"new"));
    children.AttachAssociatedObject(added.pObject);
    added->H().toParent.AttachAssociatedObject(pParent);
    EXPECT_TRUE(children.IsLoaded());
    EXPECT_TRUE(children.HasAnyAssociatedObject());
    EXPECT_EQ(0, f.Selects());

    EXPECT_EQ("a,b,c,new", Names(*pParent));
    EXPECT_EQ(1, f.Selects());
    EXPECT_FALSE(children.IsLoaded());
    EXPECT_EQ("a,b,c,new", Names(*pParent));
    EXPECT_EQ(0, f.Selects());

    // A reload keeps the member that is not stored yet, after the rows.
    f.Rows(L"DELETE FROM Child WHERE id = 2");
    EXPECT_EQ("a,c,new", Names(*pParent, true));
    EXPECT_EQ(1, f.Selects());

    // The cascade's read through the interface sees the same list.
    Orm::COrmObjectCollectionContainer all = children.GetAssociatedBaseObjectsArray(false);
    EXPECT_EQ(3u, all.GetCount());
    EXPECT_EQ(0, f.Selects());
}

TEST(AssociationHolderLoads, UnsavedOwnerAsksNothingUntilItIsStored)
{
    stLoadFixture f;
    Held<CGParent> parent;
    parent->H().name.Set(WString(L"cid"));
    f.manager.Attach(parent.pObject);
    EXPECT_EQ("", Names(*parent.pObject));
    EXPECT_TRUE(parent->H().children.IsLoaded());
    EXPECT_EQ(0, f.Selects());

    f.manager.Flush();
    const int id = parent->H().key.GetKeyProperty().Get(kCurrent);
    ASSERT_EQ(3, id);
    f.Rows(L"INSERT INTO Child (id, name, parent_id) VALUES (20, 'late', 3)");
    f.TakeLog();
    EXPECT_EQ("late", Names(*parent.pObject));
    EXPECT_EQ(1, f.Selects());
}

TEST(AssociationHolderLoads, JoinedQueryOfSomeChildrenLeavesTheParentsCollectionPending)
{
    stLoadFixture f;
    Orm::CQueryBuilder builder(f.manager);
    builder.SelectEntity(L"c");
    builder.SelectEntity(L"p");
    builder.From<TM::Child>(L"c");
    builder.Join<TM::Child::ToParent>(L"p", L"c");
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<TM::Child::Id>(), L"c",
                                              Quenta::CVariantValue(2),
                                              Orm::Operators::enmOperatorEqualOrLess, 0);
    Orm::COrmObjectCollectionContainer found = builder.CreateQuery().GetResultCollection();
    ASSERT_EQ(2u, found.GetCount());
    EXPECT_EQ(1, f.Selects());
    CGChild* pFirst = dynamic_cast<CGChild*>(found.Get(0).Get());
    ASSERT_NE(nullptr, pFirst);
    CGParent* pParent = pFirst->H().toParent.GetContainer().Get();
    ASSERT_NE(nullptr, pParent);

    Orm::IOrmObjectAssociation& children = pParent->H().children;
    EXPECT_TRUE(children.IsLoaded());
    EXPECT_TRUE(children.HasAnyAssociatedObject());
    EXPECT_EQ("a,b,c", Names(*pParent));
    EXPECT_EQ(1, f.Selects());
    EXPECT_FALSE(pParent->IsModified(3));
    EXPECT_FALSE(pFirst->IsModified(3));
}

TEST(AssociationHolderLoads, InverseToOneKeepsTheFirstRowOrNothing)
{
    for (bool bOnlyIdentityMap : {false, true}) {
        stLoadFixture f;
        CGNode* pRoot = f.Load<CGNode, TM::Node>(5);
        CGNode* pLeaf = f.Load<CGNode, TM::Node>(8);
        ASSERT_NE(nullptr, pRoot);
        ASSERT_NE(nullptr, pLeaf);
        f.Selects();
        Orm::IOrmObjectAssociation& first = pRoot->H().firstChild;
        EXPECT_TRUE(first.IsLoaded());
        EXPECT_FALSE(first.HasAssociatedObject());

        Orm::COrmObjectSingleContainer partner =
            first.GetAssociatedBaseObject(bOnlyIdentityMap, false);
        CGNode* pFirst = dynamic_cast<CGNode*>(partner.Get());
        ASSERT_NE(nullptr, pFirst) << bOnlyIdentityMap;
        EXPECT_EQ(L"first", pFirst->H().label.Get(kCurrent));
        EXPECT_EQ(1, f.Selects());
        EXPECT_TRUE(first.HasAssociatedObject());
        EXPECT_EQ(pFirst, first.GetAssociatedBaseObject(bOnlyIdentityMap, false).Get());
        EXPECT_EQ(0, f.Selects());
        EXPECT_TRUE(first.GetKey(kCurrent).GetKeyProperties().empty());

        first.GetKeyForUpdate();
        EXPECT_FALSE(first.HasAssociatedObject());
        EXPECT_EQ(pFirst, first.GetAssociatedBaseObject(bOnlyIdentityMap, false).Get());
        EXPECT_EQ(1, f.Selects());

        Orm::IOrmObjectAssociation& none = pLeaf->H().firstChild;
        EXPECT_TRUE(none.GetAssociatedBaseObject(bOnlyIdentityMap, false).IsEmpty());
        EXPECT_EQ(1, f.Selects());
        EXPECT_FALSE(none.IsLoaded());
        EXPECT_FALSE(none.HasAssociatedObject());
    }
}

} // namespace HolderLoadsTest

namespace HolderLoadsTest
{

TEST(AssociationHolderLoads, ReloadedAndMergedListsLeaveNothingBehind)
{
    {
        stLoadFixture f;
        CGParent* pParent = f.Load<CGParent, TM::Parent>(1);
        ASSERT_NE(nullptr, pParent);
        Held<CGChild> added;
        added->H().name.Set(WString(L"new"));
        pParent->H().children.AttachAssociatedObject(added.pObject);
        added->H().toParent.AttachAssociatedObject(pParent);
        EXPECT_EQ("a,b,c,new", Names(*pParent));
        EXPECT_EQ("a,b,c,new", Names(*pParent, true));
        CGChild* pFirst = pParent->H().children.Get(false).Get(0).Get();
        EXPECT_EQ(pParent, pFirst->H().toParent.Get(false).Get());
        EXPECT_EQ(4, MM::Instance()->GetObjectsCountOfType(typeid(CGChild)));
    }
    EXPECT_EQ(0, MM::Instance()->GetObjectsCountOfType(typeid(CGParent)));
    EXPECT_EQ(0, MM::Instance()->GetObjectsCountOfType(typeid(CGChild)));
}

} // namespace HolderLoadsTest

namespace HolderLoadsTest
{

namespace
{

// One child's to-one on the SQLite fixture: child 2 (key 1, parent "ann" stored), child 9 (key
// 7, no such parent) or a new child; every SELECT counted.
struct stOwnerOnSqlite {
    stLoadFixture f;
    CGChild* pChild = nullptr;
    Held<CGChild> fresh;
    Held<CGParent> unsaved;
    Held<CGNode> stranger;

    Orm::IOrmObjectAssociation& Holder() { return pChild->H().toParent; }
    void UseStored(int id)
    {
        pChild = f.Load<CGChild, TM::Child>(id);
        f.Selects();
    }
    void UseNew(bool bAttached)
    {
        pChild = fresh.pObject;
        if (bAttached)
            f.manager.Attach(pChild);
    }
    void Read(bool bOnlyIdentityMap = false)
    {
        Holder().GetAssociatedBaseObject(bOnlyIdentityMap, false);
    }

    std::string Describe()
    {
        Orm::IOrmObjectAssociation& holder = Holder();
        Orm::IOrmObjectPrimaryKey& current = holder.GetKey(kCurrent);
        const CGParent* pHeld = pChild->H().toParent.GetContainer().Get();
        auto text = [](Orm::IOrmObjectPrimaryKey& key) {
            return key.IsNull() ? std::string("null") : ValueOf(key);
        };
        std::string mode1 = text(current);
        if (pHeld != nullptr && &current == &pHeld->GetPrimaryKey())
            mode1 = "held:" + mode1;
        return std::string("pending=") + (holder.IsLoaded() ? "1" : "0") +
               " modified=" + (holder.IsModified() ? "1" : "0") +
               " keyNull=" + (holder.IsKeyNull() ? "1" : "0") +
               " has=" + (holder.HasAssociatedObject() ? "1" : "0") + " mode1=" + mode1 +
               " mode2=" + text(holder.GetKey(kOriginal)) + " held=" +
               (pHeld == nullptr ? "none"
                                 : String::ConvertToStdString(
                                       const_cast<CGParent*>(pHeld)->H().name.Get(kCurrent))) +
               " selects=" + std::to_string(f.Selects());
    }
};

struct stSqliteRow {
    const char* name;
    std::function<void(stOwnerOnSqlite&)> act;
    const char* expected;
};

} // namespace

TEST(AssociationHolderLoads, OwnerSideStatesOnSqlite)
{
    const std::vector<stSqliteRow> rows = {
        {"new holder, read",
         [](stOwnerOnSqlite& s) {
             s.UseNew(true);
             s.Read();
         },
         "pending=1 modified=0 keyNull=1 has=0 mode1=null mode2=null held=none selects=0"},
        {"unsaved target attached",
         [](stOwnerOnSqlite& s) {
             s.UseNew(false);
             s.unsaved->H().name.Set(WString(L"dan"));
             s.Holder().AttachAssociatedObject(s.unsaved.pObject);
         },
         "pending=0 modified=1 keyNull=1 has=1 mode1=held:null mode2=null held=dan selects=0"},
        {"target stored",
         [](stOwnerOnSqlite& s) {
             s.UseNew(false);
             s.unsaved->H().name.Set(WString(L"dan"));
             s.Holder().AttachAssociatedObject(s.unsaved.pObject);
             s.f.manager.Attach(s.unsaved.pObject);
             s.f.manager.Flush();
         },
         "pending=0 modified=1 keyNull=0 has=1 mode1=held:3 mode2=null held=dan selects=0"},
        {"target stored, owner accepts",
         [](stOwnerOnSqlite& s) {
             s.UseNew(false);
             s.unsaved->H().name.Set(WString(L"dan"));
             s.Holder().AttachAssociatedObject(s.unsaved.pObject);
             s.f.manager.Attach(s.unsaved.pObject);
             s.f.manager.Flush();
             s.Holder().AcceptChanges();
         },
         "pending=0 modified=0 keyNull=0 has=1 mode1=held:3 mode2=3 held=dan selects=0"},
        {"stored key", [](stOwnerOnSqlite& s) { s.UseStored(2); },
         "pending=1 modified=0 keyNull=0 has=1 mode1=1 mode2=1 held=none selects=0"},
        {"stored key read",
         [](stOwnerOnSqlite& s) {
             s.UseStored(2);
             s.Read();
         },
         "pending=0 modified=0 keyNull=0 has=1 mode1=held:1 mode2=1 held=ann selects=1"},
        {"stored key read twice",
         [](stOwnerOnSqlite& s) {
             s.UseStored(2);
             s.Read();
             s.f.Selects();
             s.Read();
         },
         "pending=0 modified=0 keyNull=0 has=1 mode1=held:1 mode2=1 held=ann selects=0"},
        {"key on an owner without entity manager",
         [](stOwnerOnSqlite& s) {
             s.UseNew(false);
             s.Holder().GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(L"1");
             s.Holder().AcceptChanges();
             s.Read();
         },
         "pending=1 modified=0 keyNull=0 has=1 mode1=1 mode2=1 held=none selects=0"},
        {"key without a row",
         [](stOwnerOnSqlite& s) {
             s.UseStored(9);
             s.Read();
         },
         "pending=0 modified=0 keyNull=1 has=0 mode1=null mode2=7 held=none selects=1"},
        {"identity map only, target not in memory",
         [](stOwnerOnSqlite& s) {
             s.UseStored(2);
             s.Read(true);
         },
         "pending=1 modified=0 keyNull=0 has=1 mode1=1 mode2=1 held=none selects=0"},
        {"stored key removed",
         [](stOwnerOnSqlite& s) {
             s.UseStored(2);
             s.Holder().RemoveAssociatedObject();
         },
         "pending=0 modified=1 keyNull=1 has=0 mode1=null mode2=1 held=none selects=0"},
        {"stored key, null attached",
         [](stOwnerOnSqlite& s) {
             s.UseStored(2);
             s.Holder().AttachAssociatedObject(nullptr);
         },
         "pending=0 modified=1 keyNull=1 has=0 mode1=null mode2=1 held=none selects=0"},
        {"stored key, object of another class refused",
         [](stOwnerOnSqlite& s) {
             s.UseStored(2);
             OrmTestModel::Failure failure = OrmTestModel::CatchFailure(
                 [&] { s.Holder().AttachAssociatedObject(s.stranger.pObject); });
             EXPECT_EQ("Convert from ISmartObject failed", failure.title);
         },
         "pending=1 modified=0 keyNull=0 has=1 mode1=1 mode2=1 held=none selects=0"},
    };
    for (const stSqliteRow& row : rows) {
        stOwnerOnSqlite scene;
        row.act(scene);
        EXPECT_EQ(row.expected, scene.Describe()) << row.name;
    }
}

} // namespace HolderLoadsTest
