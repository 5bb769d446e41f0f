#include <qnOrm/ormObject/associations/associationinversemanyholder.h>

#include <tests/qnOrm/ormtestgraph.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrmTestGraph;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

typedef Orm::AssociationInverseManyHolder<CGChild, TM::Child, TM::Parent::Children> CChildren;

// A parent and children named by letters, with a fake entity manager whose child repository
// answers the children the test puts "in the store".
struct stParentScene {
    CFakeEntityManager manager;
    Held<CGParent> parent;
    std::vector<Held<CGChild>> children{6};

    CChildren& Holder() { return parent->H().children; }
    Orm::IOrmObjectAssociation& Slots() { return parent->H().children; }
    CGChild* Child(char name) { return children[static_cast<size_t>(name - 'a')].pObject; }
    void AttachOwner() { parent->SetOwnerEntityManager(&manager); }
    void StoreParent() { parent->H().key.GetKeyProperty().Set(4); }
    // Children with ids, listed by the store under the parent.
    void InStore(const std::string& names)
    {
        manager.pChildren->byParentId.clear();
        for (char name : names) {
            Child(name)->H().key.GetKeyProperty().Set(10 + (name - 'a'));
            manager.pChildren->byParentId.push_back(Child(name));
        }
    }
    void Attach(char name) { Slots().AttachAssociatedObject(Child(name)); }
    int Queries() const { return manager.pChildren->parentIdCalls; }

    std::string Names(const CChildren::Collection& collection)
    {
        std::string names;
        for (const auto* pElement : const_cast<CChildren::Collection&>(collection)) {
            for (size_t n = 0; n < children.size(); ++n) {
                if (pElement->m_pElement == children[n].pObject)
                    names += static_cast<char>('a' + n);
            }
        }
        return names;
    }
    std::string Read(bool bReload = false) { return Names(Holder().Get(bReload)); }
    // The members the holder holds now, without reading, in alphabetical order.
    std::string InMemory()
    {
        std::string names;
        for (size_t n = 0; n < children.size(); ++n) {
            if (Slots().HasAssociatedObject(children[n].pObject))
                names += static_cast<char>('a' + n);
        }
        return names;
    }
};

} // namespace

TEST(AssociationInverseManyHolder, StoredOwnerIsPendingUntilItsFirstRead)
{
    stParentScene scene;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("ab");
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_FALSE(scene.Slots().HasAnyAssociatedObject());
    EXPECT_FALSE(scene.Slots().HasAssociatedObject(scene.Child('a')));
    EXPECT_EQ(0, scene.Queries());

    EXPECT_EQ("ab", scene.Read());
    EXPECT_FALSE(scene.Slots().IsLoaded());
    EXPECT_TRUE(scene.Slots().HasAnyAssociatedObject());
    EXPECT_EQ("ab", scene.Read());
    EXPECT_EQ(1, scene.Queries());
    ASSERT_EQ(1u, scene.manager.pChildren->lastKey.size());
}

TEST(AssociationInverseManyHolder, UnsavedOwnerReadsWhatIsAttachedAndQueriesOnceStored)
{
    stParentScene scene;
    scene.AttachOwner();
    scene.InStore("ab");
    EXPECT_EQ("", scene.Read());
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_EQ(0, scene.Queries());

    scene.StoreParent();
    EXPECT_EQ("ab", scene.Read());
    EXPECT_EQ(1, scene.Queries());

    // An unsaved owner's attached objects are its whole collection: read, no query later.
    stParentScene unsaved;
    unsaved.AttachOwner();
    unsaved.InStore("ab");
    unsaved.Attach('c');
    EXPECT_FALSE(unsaved.Slots().IsLoaded());
    unsaved.StoreParent();
    EXPECT_EQ("c", unsaved.Read());
    EXPECT_EQ(0, unsaved.Queries());
}

TEST(AssociationInverseManyHolder, AttachBeforeTheFirstReadJoinsTheStoredMembers)
{
    stParentScene scene;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("ab");
    scene.Attach('c');
    scene.Attach('c');
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_EQ("c", scene.InMemory());
    EXPECT_TRUE(scene.Slots().HasAnyAssociatedObject());
    EXPECT_EQ(0, scene.Queries());

    EXPECT_EQ("abc", scene.Read());
    EXPECT_EQ(1, scene.Queries());
    EXPECT_FALSE(scene.Slots().IsLoaded());
    EXPECT_EQ("abc", scene.Read());
    EXPECT_EQ(1, scene.Queries());
}

TEST(AssociationInverseManyHolder, AttachedStoredChildMovedHereIsKeptByTheFirstRead)
{
    // d is stored under another parent; linked here before the first read, it stays.
    stParentScene scene;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("d");
    scene.InStore("ab");
    scene.Attach('d');
    scene.Attach('a');
    EXPECT_EQ("abd", scene.Read());
}

TEST(AssociationInverseManyHolder, ReloadKeepsUnsavedMembersAfterTheLoadedRows)
{
    stParentScene scene;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("ab");
    EXPECT_EQ("ab", scene.Read());
    scene.Attach('c');
    EXPECT_EQ("abc", scene.Read());
    EXPECT_EQ(1, scene.Queries());

    // The store now lists a and e; b went elsewhere. c is not stored yet and stays.
    scene.InStore("ae");
    EXPECT_EQ("aec", scene.Read(true));
    EXPECT_EQ(2, scene.Queries());

    // The first read after a mapped row is a reload too.
    scene.InStore("e");
    scene.Slots().GetKeyForUpdate();
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_EQ("ace", scene.InMemory());
    EXPECT_EQ("ec", scene.Read());
    EXPECT_EQ(3, scene.Queries());
}

TEST(AssociationInverseManyHolder, AttachingNullMarksOnlyAnUnsavedOwnersCollectionRead)
{
    stParentScene unsaved;
    unsaved.AttachOwner();
    unsaved.Slots().AttachAssociatedObject(nullptr);
    EXPECT_FALSE(unsaved.Slots().IsLoaded());
    EXPECT_FALSE(unsaved.Slots().HasAnyAssociatedObject());

    stParentScene stored;
    stored.StoreParent();
    stored.AttachOwner();
    stored.InStore("ab");
    stored.Slots().AttachAssociatedObject(nullptr);
    EXPECT_TRUE(stored.Slots().IsLoaded());
    EXPECT_EQ("ab", stored.Read());
}

TEST(AssociationInverseManyHolder, JoinedRowsLinkingSomeChildrenLeaveTheCollectionPending)
{
    // A query of children joined to their parent returned b and c of the parent's three.
    stParentScene scene;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("abc");
    for (char name : std::string("bc")) {
        scene.Attach(name);
        scene.Child(name)->H().toParent.AttachAssociatedObject(scene.parent.pObject);
        scene.Slots().AcceptChanges();
    }
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_EQ("abc", scene.Read());
    EXPECT_EQ(1, scene.Queries());
}

TEST(AssociationInverseManyHolder, RemovalKeepsTheOrderAndIgnoresWhatIsNotThere)
{
    stParentScene scene;
    scene.Attach('a');
    scene.Attach('b');
    scene.Attach('c');
    scene.Slots().RemoveAssociatedObject(scene.Child('b'));
    EXPECT_EQ("ac", scene.Read());
    scene.Slots().RemoveAssociatedObject(scene.Child('d'));
    scene.Slots().RemoveAssociatedObject(nullptr);
    EXPECT_EQ("ac", scene.Read());

    // A re-attached member goes to the end.
    scene.Slots().RemoveAssociatedObject(scene.Child('a'));
    scene.Attach('a');
    EXPECT_EQ("ca", scene.Read());

    // From a collection never read: nothing changes, nothing is loaded.
    stParentScene unread;
    unread.StoreParent();
    unread.AttachOwner();
    unread.InStore("ab");
    unread.Slots().RemoveAssociatedObject(unread.Child('a'));
    EXPECT_TRUE(unread.Slots().IsLoaded());
    EXPECT_EQ(0, unread.Queries());
    EXPECT_EQ("ab", unread.Read());
}

TEST(AssociationInverseManyHolder, CopiesTakenBeforeAReloadKeepTheirElements)
{
    stParentScene scene;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("ab");
    CChildren::Collection before = scene.Holder().Get(false);
    Orm::COrmObjectCollectionContainer untyped = scene.Slots().GetAssociatedBaseObjectsArray(false);
    EXPECT_EQ(2u, untyped.GetCount());

    // Copies share the list while it is the holder's.
    scene.Attach('e');
    EXPECT_EQ("abe", scene.Names(before));
    EXPECT_EQ(3u, untyped.GetCount());

    scene.InStore("cd");
    EXPECT_EQ("cde", scene.Read(true));
    EXPECT_EQ("abe", scene.Names(before));
    EXPECT_EQ(3u, untyped.GetCount());
    EXPECT_EQ("cde", scene.Names(scene.Holder().GetAssociatedObjects(false)));
}

TEST(AssociationInverseManyHolder, LoadOfAnotherClassLeavesTheCollectionUnchanged)
{
    stParentScene scene;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("a");
    scene.Attach('c');
    Held<CGNode> stranger;
    scene.manager.pChildren->byParentId.push_back(stranger.pObject);
    Failure failure = CatchFailure([&] { scene.Read(); });
    EXPECT_EQ("Convert from ISmartObject failed", failure.title);
    EXPECT_NE(std::string::npos, failure.detail.find("OrmTestGraph::CGNode"));
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_EQ("c", scene.InMemory());

    // The next read tries again.
    scene.InStore("a");
    EXPECT_EQ("ac", scene.Read());
}

TEST(AssociationInverseManyHolder, ObjectOfAnotherClassIsRefusedByAttachAndRemove)
{
    stParentScene scene;
    scene.Attach('a');
    Held<CGNode> stranger;
    Failure attach = CatchFailure([&] { scene.Slots().AttachAssociatedObject(stranger.pObject); });
    Failure remove = CatchFailure([&] { scene.Slots().RemoveAssociatedObject(stranger.pObject); });
    EXPECT_EQ("Convert from ISmartObject failed", attach.title);
    EXPECT_EQ("Convert from ISmartObject failed", remove.title);
    EXPECT_EQ("a", scene.Read());
    EXPECT_FALSE(scene.Slots().HasAssociatedObject(stranger.pObject));
}

TEST(AssociationInverseManyHolder, TypedOperationsGoThroughTheSameRules)
{
    stParentScene scene;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("ab");
    CChildren::Container c = scene.children[2].holder;
    scene.Holder().Add(c);
    EXPECT_TRUE(scene.Holder().Has(c));
    EXPECT_TRUE(scene.Holder().HasAssociatedObject(c));
    EXPECT_TRUE(scene.Slots().IsLoaded());
    EXPECT_EQ("abc", scene.Read());
    scene.Holder().RemoveAssociatedObject(c);
    EXPECT_FALSE(scene.Holder().Has(c));
    scene.Holder().AttachAssociatedObject(c);
    scene.Holder().Remove(scene.children[0].holder);
    EXPECT_EQ("bc", scene.Read());
}

namespace
{

// Answers its children in a list made for the child class, as a model factory makes them.
class CTypedListRepository : public OrmTestRepositories::CTestRepository<TM::Child>
{
public:
    Orm::COrmObjectCollectionContainer
    GetByParentId(const char* alias, const Orm::CRepositoryParamList& key) const override
    {
        OrmTestRepositories::CTestRepository<TM::Child>::GetByParentId(alias, key);
        CChildren::Collection typed;
        for (Orm::IOrmObject* pObject : byParentId)
            typed.Add(pObject);
        lastList = Orm::COrmObjectCollectionContainer(typed);
        return lastList;
    }
    mutable Orm::COrmObjectCollectionContainer lastList;
};

Orm::COrmObjectInnerContainer* ListOf(const Orm::COrmObjectCollectionContainer& collection)
{
    return collection;
}

} // namespace

TEST(AssociationInverseManyHolder, ListOfTheChildClassIsAdoptedUnlessMembersAreKept)
{
    stParentScene scene;
    auto* pTyped = new CTypedListRepository();
    scene.manager.repositories.AddRepository(StaticTypeOf<TM::Child>(), pTyped);
    scene.manager.pChildren = pTyped;
    scene.StoreParent();
    scene.AttachOwner();
    scene.InStore("ab");
    EXPECT_EQ("ab", scene.Read());
    Orm::COrmObjectCollectionContainer held = scene.Slots().GetAssociatedBaseObjectsArray(false);
    EXPECT_EQ(ListOf(pTyped->lastList), ListOf(held));

    // An unsaved member to keep: the answer is not changed, the holder gets a list of its own.
    scene.Attach('c');
    EXPECT_EQ("abc", scene.Read(true));
    held = scene.Slots().GetAssociatedBaseObjectsArray(false);
    EXPECT_NE(ListOf(pTyped->lastList), ListOf(held));
    EXPECT_EQ(2u, pTyped->lastList.GetCount());
}
