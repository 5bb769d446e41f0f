#include <qnOrm/unitOfWork/commitcontext.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/interfaces/iunitofwork.h>
#include <qnOrm/unitOfWork/objectQueue/objectqueue.h>
#include <qnOrm/utility/ormexception.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace OrmTestCommit;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
typedef std::vector<std::string> Log;

namespace
{

// The data statements sent, each cut to its first line.
Log Statements(const Log& log)
{
    Log statements;
    for (const std::string& entry : log)
        statements.push_back(entry.substr(5, entry.find('\n') - 5));
    return statements;
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string Id(Orm::IOrmObject* pObject)
{
    return std::to_string(pObject->GetPrimaryKey().GetTemporaryId());
}

int KeyOf(Orm::IOrmObject* pObject)
{
    const WString text = pObject->GetPrimaryKey().GetKeyProperties()[0]->GetValueAsString(
        Orm::enmSerializationModeCurrent);
    return text.IsNull() ? -1 : std::stoi(String::ConvertToStdString(text));
}

WString W(const std::string& text)
{
    return String::ConvertToWide(text.c_str(), -1, "UTF-8");
}

// An owner "o" and its pet "p", the pet the owner's favourite, both queued in the fixture.
struct stOwnerAndPet {
    explicit stOwnerAndPet(stCommitFixture& f)
    {
        owner->H().name.Set(WString(L"o"));
        pet->H().name.Set(WString(L"p"));
        pet->H().toOwner.AttachAssociatedObject(owner.pObject);
        owner->H().favourite.AttachAssociatedObject(pet.pObject);
        f.manager.Attach(owner.pObject);
        f.manager.Attach(pet.pObject);
    }
    Held<CGOwner> owner;
    Held<CGPet> pet;
};

} // namespace

TEST(CCommitContext, ParentAndChildAreWrittenTogether)
{
    stCommitFixture f;
    Held<CGParent> parent;
    Held<CGChild> child;
    parent->H().name.Set(WString(L"P"));
    child->H().name.Set(WString(L"c"));
    child->H().toParent.AttachAssociatedObject(parent.pObject);
    parent->H().children.AttachAssociatedObject(child.pObject);
    f.manager.Attach(child.pObject);
    f.manager.Attach(parent.pObject);
    f.manager.Flush();

    EXPECT_EQ((Log{"BEGIN TRANSACTION", "INSERT INTO [Parent]([name]) VALUES ([[?]]);",
                   "INSERT INTO [Child]([name],[parent_id]) VALUES ([[?]],[[?]]);",
                   "COMMIT TRANSACTION"}),
              Statements(f.TakeLog()));
    EXPECT_EQ(1, KeyOf(parent.pObject));
    EXPECT_EQ(1, KeyOf(child.pObject));
    EXPECT_EQ("1|P|(NULL)\n", f.Rows(L"SELECT id, name, flag FROM Parent"));
    EXPECT_EQ("1|c|1\n", f.Rows(L"SELECT id, name, parent_id FROM Child"));
    EXPECT_EQ(Orm::ObjectStateManaged, f.State(parent.pObject));
    EXPECT_EQ(Orm::ObjectStateManaged, f.State(child.pObject));
    EXPECT_FALSE(parent->IsModified(3));
    EXPECT_TRUE(f.manager.GetUnitOfWork()->IsEmpty());
    Orm::IOrmIdentityMap& map = *f.manager.GetIdentityMap();
    EXPECT_EQ(parent.pObject,
              map.GetObject(StaticTypeOf<TM::Parent>(), W("1"), Orm::IdentityMapOriginal, false));
    EXPECT_EQ(child.pObject,
              map.GetObject(StaticTypeOf<TM::Child>(), W("1"), Orm::IdentityMapCurrent, false));
    EXPECT_EQ(nullptr, map.GetObject(StaticTypeOf<TM::Parent>(), W("UQID-" + Id(parent.pObject)),
                                     Orm::IdentityMapBoth, false));
    EXPECT_EQ(
        (Log{"BeforeInsert " + std::string(StaticTypeOf<TM::Parent>()) + " " + Id(parent.pObject),
             "AfterInsert " + std::string(StaticTypeOf<TM::Parent>()) + " " + Id(parent.pObject),
             "BeforeInsert " + std::string(StaticTypeOf<TM::Child>()) + " " + Id(child.pObject),
             "AfterInsert " + std::string(StaticTypeOf<TM::Child>()) + " " + Id(child.pObject)}),
        f.hooks);
    EXPECT_EQ(&f.manager, &f.parents->GetEntityManager());
}

TEST(CCommitContext, AChainOfNodesIsWrittenInBatchesOfOnePass)
{
    stCommitFixture f;
    Held<CGNode> root, middle, leaf;
    middle->H().parentNode.AttachAssociatedObject(root.pObject);
    leaf->H().parentNode.AttachAssociatedObject(middle.pObject);
    root->H().label.Set(WString(L"root"));
    middle->H().label.Set(WString(L"middle"));
    leaf->H().label.Set(WString(L"leaf"));
    for (Held<CGNode>* pNode : {&leaf, &middle, &root})
        f.manager.Attach(pNode->pObject);
    f.manager.Flush();

    const Log statements = Statements(f.TakeLog());
    ASSERT_EQ(5u, statements.size());
    EXPECT_EQ("INSERT INTO [Node]([label]) VALUES ([[?]]);", statements[1]);
    EXPECT_EQ("INSERT INTO [Node]([label],[parent_id]) VALUES ([[?]],[[?]]);", statements[2]);
    EXPECT_EQ(statements[2], statements[3]);
    EXPECT_EQ("root|(NULL)\nmiddle|1\nleaf|2\n",
              f.Rows(L"SELECT label, parent_id FROM Node ORDER BY id"));
}

TEST(CCommitContext, AnOptionalKeyToALaterGroupIsWrittenByAnUpdate)
{
    stCommitFixture f;
    ASSERT_LT(f.bundle.priorityLevels.GetPrioritLevel(StaticTypeOf<Owner>()),
              f.bundle.priorityLevels.GetPrioritLevel(StaticTypeOf<Pet>()));
    stOwnerAndPet queued(f);
    Held<CGOwner>& owner = queued.owner;
    int ownerStateMeanwhile = -1;
    f.pets->callbacks.emplace_back(
        "BeforeInsert", [&](Orm::IOrmObject*) { ownerStateMeanwhile = f.State(owner.pObject); });
    f.manager.Flush();

    EXPECT_EQ(Orm::ObjectStateModified, ownerStateMeanwhile);
    EXPECT_EQ((Log{"BEGIN TRANSACTION",
                   "INSERT INTO [Owner]([name],[favourite_id]) VALUES ([[?]],[[?]]);",
                   "INSERT INTO [Pet]([name],[owner_id]) VALUES ([[?]],[[?]]);",
                   "UPDATE [Owner] SET ", "COMMIT TRANSACTION"}),
              Statements(f.TakeLog()));
    EXPECT_EQ("1|o|1\n", f.Rows(L"SELECT id, name, favourite_id FROM Owner"));
    EXPECT_EQ("1|p|1\n", f.Rows(L"SELECT id, name, owner_id FROM Pet"));
    EXPECT_EQ(Orm::ObjectStateManaged, f.State(owner.pObject));
    EXPECT_FALSE(owner->IsModified(3));
}

TEST(CCommitContext, ARequiredAssociationToAnObjectQueuedLaterWaitsACycle)
{
    stCommitFixture f;
    Held<CGParent> parent;
    Held<CGChild> child;
    Held<CGNode> node;
    parent->H().name.Set(WString(L"late"));
    child->H().toParent.AttachAssociatedObject(parent.pObject);
    // The parent is queued by a hook after its group was walked.
    f.nodes->callbacks.emplace_back("BeforeInsert",
                                    [&](Orm::IOrmObject*) { f.manager.Attach(parent.pObject); });
    int childStateMeanwhile = -1;
    f.parents->callbacks.emplace_back(
        "BeforeInsert", [&](Orm::IOrmObject*) { childStateMeanwhile = f.State(child.pObject); });
    f.manager.Attach(child.pObject);
    f.manager.Attach(node.pObject);
    f.manager.Flush();

    EXPECT_EQ(Orm::ObjectStateNew, childStateMeanwhile);
    const Log statements = Statements(f.TakeLog());
    ASSERT_EQ(5u, statements.size());
    EXPECT_EQ(0u, statements[1].find("INSERT INTO [Node]"));
    EXPECT_EQ(0u, statements[2].find("INSERT INTO [Parent]"));
    EXPECT_EQ(0u, statements[3].find("INSERT INTO [Child]"));
    EXPECT_EQ("1\n", f.Rows(L"SELECT parent_id FROM Child"));
}

TEST(CCommitContext, DeletingAParentDeletesItsChildrenFirst)
{
    stCommitFixture f;
    Held<CGParent> parent;
    Held<CGChild> first, second;
    parent->H().name.Set(WString(L"P"));
    for (Held<CGChild>* pChild : {&first, &second}) {
        (*pChild)->H().toParent.AttachAssociatedObject(parent.pObject);
        parent->H().children.AttachAssociatedObject(pChild->pObject);
        f.manager.Attach(pChild->pObject);
    }
    f.manager.Attach(parent.pObject);
    f.manager.Flush();
    f.TakeLog();
    f.hooks.clear();

    f.manager.Remove(parent.pObject);
    EXPECT_EQ(3u, f.manager.GetUnitOfWork()->GetCount());
    f.manager.Flush();
    EXPECT_EQ((Log{"BEGIN TRANSACTION", "DELETE FROM [Child]", "DELETE FROM [Parent]",
                   "COMMIT TRANSACTION"}),
              Statements(f.TakeLog()));
    EXPECT_EQ("", f.Rows(L"SELECT id FROM Child"));
    EXPECT_EQ("", f.Rows(L"SELECT id FROM Parent"));
    for (Orm::IOrmObject* pObject : {static_cast<Orm::IOrmObject*>(parent.pObject),
                                     static_cast<Orm::IOrmObject*>(first.pObject),
                                     static_cast<Orm::IOrmObject*>(second.pObject)}) {
        EXPECT_EQ(Orm::ObjectStateUnmanaged, f.State(pObject));
        // Ready to be inserted again.
        EXPECT_TRUE(pObject->GetPrimaryKey().IsNull());
    }
    EXPECT_EQ(0u, f.manager.GetIdentityMap()->GetCount());
    EXPECT_EQ(6, Count(std::accumulate(f.hooks.begin(), f.hooks.end(), std::string()), "Delete"));
}

TEST(CCommitContext, AHookQueuingADeleteRestartsTheDownwardWalk)
{
    stCommitFixture f;
    Held<CGParent> parent;
    Held<CGChild> child;
    Held<CGLink> link;
    parent->H().name.Set(WString(L"P"));
    child->H().toParent.AttachAssociatedObject(parent.pObject);
    link->H().toParent.AttachAssociatedObject(parent.pObject);
    link->H().toChild.AttachAssociatedObject(child.pObject);
    link->H().weight.Set(2.5);
    f.manager.Attach(link.pObject);
    f.manager.Attach(child.pObject);
    f.manager.Attach(parent.pObject);
    f.manager.Flush();
    EXPECT_EQ("1|1|2.5\n", f.Rows(L"SELECT parent_id, child_id, weight FROM Link"));
    EXPECT_EQ("1#1", String::ConvertToStdString(link->GetIdentityKey(true)));
    f.TakeLog();

    // Link's group lies above Child's: it was walked before the hook queued the link.
    f.children->callbacks.emplace_back("BeforeDelete",
                                       [&](Orm::IOrmObject*) { f.manager.Remove(link.pObject); });
    f.manager.Remove(child.pObject);
    f.manager.Flush();
    EXPECT_EQ((Log{"BEGIN TRANSACTION", "DELETE FROM [Child]", "DELETE FROM [Link]",
                   "COMMIT TRANSACTION"}),
              Statements(f.TakeLog()));
    EXPECT_EQ("", f.Rows(L"SELECT parent_id FROM Link"));
    EXPECT_EQ(Orm::ObjectStateUnmanaged, f.State(link.pObject));
    EXPECT_EQ(Orm::ObjectStateManaged, f.State(parent.pObject));
}

TEST(CCommitContext, ModifiedEntriesOfAGroupShareOneUpdateText)
{
    stCommitFixture f;
    Held<CGParent> a, b, c;
    int n = 0;
    for (Held<CGParent>* pParent : {&a, &b, &c}) {
        (*pParent)->H().name.Set(W("p" + std::to_string(++n)));
        f.manager.Attach(pParent->pObject);
    }
    f.manager.Flush();
    f.TakeLog();
    f.hooks.clear();

    a->H().name.Set(WString(L"A"));
    c->H().flag.Set(true);
    for (Held<CGParent>* pParent : {&a, &b, &c})
        f.manager.Attach(pParent->pObject);
    EXPECT_EQ(Orm::ObjectStateModified, f.State(b.pObject));
    f.manager.Flush();
    const Log log = f.TakeLog();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ(2, Count(log[1], "UPDATE [Parent]"));
    EXPECT_EQ(0, Count(log[1], "INSERT"));
    const std::string parentType = StaticTypeOf<TM::Parent>();
    EXPECT_EQ((Log{"BeforeUpdate " + parentType + " " + Id(a.pObject),
                   "AfterUpdate " + parentType + " " + Id(a.pObject),
                   "BeforeUpdate " + parentType + " " + Id(b.pObject),
                   "AfterUpdate " + parentType + " " + Id(b.pObject),
                   "BeforeUpdate " + parentType + " " + Id(c.pObject),
                   "AfterUpdate " + parentType + " " + Id(c.pObject)}),
              f.hooks);
    EXPECT_EQ("1|A|(NULL)\n2|p2|(NULL)\n3|p3|1\n",
              f.Rows(L"SELECT id, name, flag FROM Parent ORDER BY id"));
    for (Held<CGParent>* pParent : {&a, &b, &c})
        EXPECT_EQ(Orm::ObjectStateManaged, f.State(pParent->pObject));
}

// A large group goes to the database in slices: every object is written once, in order, and
// gets the key of its own row, whether the group ends on a slice's border or past it.
TEST(CCommitContext, ALargeGroupIsSentInSlicesWithEveryKeyInPlace)
{
    const size_t slice = Orm::UnitOfWork::CCommitContext::kStatementsPerSend;
    for (const size_t count : {size_t(3), slice, slice + 1, 2 * slice + 5}) {
        SCOPED_TRACE(count);
        stCommitFixture f;
        std::vector<std::unique_ptr<Held<CGParent>>> parents;
        for (size_t i = 0; i < count; ++i) {
            parents.emplace_back(new Held<CGParent>());
            (*parents.back())->H().name.Set(W("p" + std::to_string(i)));
            f.manager.Attach(parents.back()->pObject);
        }
        f.manager.Flush();
        const size_t sends = (count + slice - 1) / slice;
        Log log = f.TakeLog();
        ASSERT_EQ(sends + 2, log.size());
        int inserts = 0;
        for (size_t i = 1; i <= sends; ++i)
            inserts += Count(log[i], "INSERT INTO [Parent]");
        EXPECT_EQ(int(count), inserts);
        std::string expected;
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(int(i) + 1, KeyOf(parents[i]->pObject));
            expected += std::to_string(i + 1) + "|p" + std::to_string(i) + "\n";
        }
        EXPECT_EQ(expected, f.Rows(L"SELECT id, name FROM Parent ORDER BY id"));

        // Updates are sliced alike.
        for (auto& parent : parents) {
            (*parent)->H().flag.Set(true);
            f.manager.Attach(parent->pObject);
        }
        f.manager.Flush();
        log = f.TakeLog();
        ASSERT_EQ(sends + 2, log.size());
        int updates = 0;
        for (size_t i = 1; i <= sends; ++i)
            updates += Count(log[i], "UPDATE [Parent]");
        EXPECT_EQ(int(count), updates);
        EXPECT_EQ(std::to_string(count) + "\n",
                  f.Rows(L"SELECT count(*) FROM Parent WHERE flag = 1"));
    }
}

namespace
{

// Parents "p0", "p1", ... queued in the fixture, enough for three slices and some.
struct stManyParents {
    explicit stManyParents(stCommitFixture& f)
    {
        for (size_t i = 0; i < count; ++i) {
            parents.emplace_back(new Held<CGParent>());
            (*parents.back())->H().name.Set(W("p" + std::to_string(i)));
            f.manager.Attach(parents.back()->pObject);
        }
    }
    // Each object kept its null key, its changes and its place in the queue.
    void ExpectUnwritten(stCommitFixture& f) const
    {
        for (const auto& parent : parents) {
            EXPECT_TRUE((*parent)->GetPrimaryKey().IsNull());
            EXPECT_TRUE((*parent)->H().name.IsModified());
            EXPECT_EQ(Orm::ObjectStateNew, f.State(parent->pObject));
        }
        EXPECT_EQ(count, f.manager.GetUnitOfWork()->GetCount());
        EXPECT_EQ("0\n", f.Rows(L"SELECT count(*) FROM Parent"));
    }
    void ExpectWritten() const
    {
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(int(i) + 1, KeyOf(parents[i]->pObject));
    }

    const size_t slice = Orm::UnitOfWork::CCommitContext::kStatementsPerSend;
    const size_t count = 3 * slice + 7;
    std::vector<std::unique_ptr<Held<CGParent>>> parents;
};

} // namespace

// The slices of a large pass go to the database while the next ones are built; a slice the
// database refuses fails the flush as it would in place: the slices after it are never sent,
// and database and memory are as before.
TEST(CCommitContext, ASliceTheDatabaseRefusesFailsTheFlushAndLeavesNothingWritten)
{
    stCommitFixture f;
    stManyParents queued(f);
    const std::string refused = "p" + std::to_string(queued.slice + 3);
    f.Rows(W("CREATE TRIGGER refuse BEFORE INSERT ON Parent WHEN NEW.name = '" + refused +
             "' BEGIN SELECT RAISE(ABORT, 'refused'); END;")
               .c_str());

    const Failure failure = CatchFailure([&] { f.manager.Flush(); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_NE(std::string::npos, failure.title.find("refused")) << failure.title;
    const Log log = Statements(f.TakeLog());
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("BEGIN TRANSACTION", log[0]);
    EXPECT_EQ("ROLLBACK TRANSACTION", log[3]);
    queued.ExpectUnwritten(f);

    f.Rows(L"DROP TRIGGER refuse;");
    f.manager.Flush();
    queued.ExpectWritten();
    EXPECT_EQ(std::to_string(queued.count) + "\n", f.Rows(L"SELECT count(*) FROM Parent"));
}

// A hook that fails while slices before it are already with the database: the hook's failure
// is the one reported, and what those slices wrote is rolled back.
TEST(CCommitContext, AHookFailingAfterSlicesWereSentRollsThemBack)
{
    stCommitFixture f;
    stManyParents queued(f);
    Orm::IOrmObject* pFailing = queued.parents[2 * queued.slice + 1]->pObject;
    bool bRefuse = true;
    f.parents->callbacks.emplace_back("BeforeInsert", [&](Orm::IOrmObject* pObject) {
        if (bRefuse && pObject == pFailing)
            throw std::runtime_error("insert refused");
    });

    EXPECT_THROW(f.manager.Flush(), std::runtime_error);
    EXPECT_EQ("ROLLBACK TRANSACTION", Statements(f.TakeLog()).back());
    queued.ExpectUnwritten(f);

    bRefuse = false;
    f.manager.Flush();
    queued.ExpectWritten();
    EXPECT_EQ(std::to_string(queued.count) + "\n", f.Rows(L"SELECT count(*) FROM Parent"));
}

TEST(CCommitContext, AnEmptyQueueOpensNoTransaction)
{
    stCommitFixture f;
    f.manager.Flush();
    EXPECT_EQ(1, f.configuration.connectionsMade);
    EXPECT_TRUE(f.TakeLog().empty());
    EXPECT_EQ(0, f.manager.GetConnection()->GetTransactionLevel());
}

TEST(CCommitContext, ARequiredAssociationToAnUnqueuedObjectFailsTheFlush)
{
    // Run on a thread of its own, so that a flush that never ends fails the test.
    std::promise<Failure> result;
    std::future<Failure> finished = result.get_future();
    std::thread worker([&result] {
        stCommitFixture f;
        Held<CGParent> parent;
        Held<CGChild> child, other;
        child->H().toParent.AttachAssociatedObject(parent.pObject);
        f.manager.Attach(child.pObject);
        Held<CGParent> written;
        written->H().name.Set(WString(L"w"));
        f.manager.Attach(written.pObject);
        Failure failure = CatchFailure([&] { f.manager.Flush(); });
        if (f.Rows(L"SELECT count(*) FROM Parent") != "0\n" ||
            f.State(child.pObject) != Orm::ObjectStateNew ||
            f.State(written.pObject) != Orm::ObjectStateNew || !written->GetPrimaryKey().IsNull())
            failure.title += " (state not rolled back)";
        result.set_value(failure);
    });
    if (finished.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        std::fprintf(stderr, "The flush did not end within 60 seconds\n");
        std::abort();
    }
    worker.join();
    const Failure failure = finished.get();
    EXPECT_EQ("UOW commit failed", failure.title);
    EXPECT_EQ("Objects of [Child] can't be written: they wait for associated objects that "
              "never get a key",
              failure.detail);
}

TEST(CCommitContext, ASelfReferenceToAnUnqueuedNodeFailsTheFlush)
{
    stCommitFixture f;
    Held<CGNode> unqueued, node;
    node->H().parentNode.AttachAssociatedObject(unqueued.pObject);
    f.manager.Attach(node.pObject);
    Failure failure = CatchFailure([&] { f.manager.Flush(); });
    EXPECT_EQ("UOW commit failed", failure.title);
    EXPECT_EQ(0u, failure.detail.find("Objects of [Node]"));
    EXPECT_EQ(Orm::ObjectStateNew, f.State(node.pObject));
    EXPECT_EQ(1u, f.manager.GetUnitOfWork()->GetCount());
}

TEST(CCommitContext, ALinkReachedByACascadeIsDeletedByItsKey)
{
    stCommitFixture f;
    f.commitModel.model.pLinks->SetCascadeRemove(true);
    f.manager.GetConnection()->ExecuteNonQuery(
        L"INSERT INTO Parent(id, name) VALUES (1, 'p'); INSERT INTO Link(parent_id, child_id) "
        L"VALUES (1, 2); INSERT INTO Link(parent_id, child_id) VALUES (1, 3);");
    f.TakeLog();
    Held<CGParentWithLinks> parent;
    parent->H().key.GetKeyProperty().Set(1);
    parent->H().name.Set(WString(L"p"));
    parent->AcceptChanges(3);
    parent->SetOwnerEntityManager(&f.manager);
    f.manager.GetIdentityMap()->AddObject(parent.pObject, Orm::IdentityMapBoth);
    Held<CGLink> link;
    link->H().key.GetFirst().Set(1);
    link->H().key.GetSecond().Set(2);
    link->H().toParent.GetOwnKey().GetKeyProperty().Set(1);
    link->H().toChild.GetOwnKey().GetKeyProperty().Set(2);
    link->AcceptChanges(3);
    link->SetOwnerEntityManager(&f.manager);
    f.manager.GetIdentityMap()->AddObject(link.pObject, Orm::IdentityMapBoth);
    parent->H().links.AttachAssociatedObject(link.pObject);

    f.manager.Remove(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateRemoved, f.State(link.pObject));
    f.manager.Flush();
    EXPECT_EQ((Log{"BEGIN TRANSACTION", "DELETE FROM [Link]", "DELETE FROM [Parent]",
                   "COMMIT TRANSACTION"}),
              Statements(f.TakeLog()));
    EXPECT_EQ("1|3\n", f.Rows(L"SELECT parent_id, child_id FROM Link"));
    EXPECT_EQ("", f.Rows(L"SELECT id FROM Parent"));
    EXPECT_EQ(Orm::ObjectStateUnmanaged, f.State(link.pObject));
}

TEST(CCommitContext, AFailedFlushLeavesDatabaseAndMemoryAsBefore)
{
    stCommitFixture f;
    stOwnerAndPet queued(f);
    Held<CGOwner>& owner = queued.owner;
    Held<CGPet>& pet = queued.pet;
    bool bRefuse = true;
    f.owners->callbacks.emplace_back("BeforeUpdate", [&](Orm::IOrmObject*) {
        if (bRefuse)
            throw std::runtime_error("update refused");
    });
    Orm::IOrmIdentityMap& map = *f.manager.GetIdentityMap();
    const unsigned int filed = map.GetCount();
    const std::string ownerKey = String::ConvertToStdString(owner->GetIdentityKey(true));
    const std::string petKey = String::ConvertToStdString(pet->GetIdentityKey(true));
    ASSERT_EQ("UQID-" + Id(owner.pObject), ownerKey);

    EXPECT_THROW(f.manager.Flush(), std::runtime_error);
    EXPECT_EQ("ROLLBACK TRANSACTION", Statements(f.TakeLog()).back());
    EXPECT_EQ("0|0\n", f.Rows(L"SELECT (SELECT count(*) FROM Owner), (SELECT count(*) FROM Pet)"));
    EXPECT_TRUE(owner->GetPrimaryKey().IsNull());
    EXPECT_TRUE(pet->GetPrimaryKey().IsNull());
    EXPECT_EQ(ownerKey, String::ConvertToStdString(owner->GetIdentityKey(true)));
    EXPECT_EQ(petKey, String::ConvertToStdString(pet->GetIdentityKey(true)));
    EXPECT_TRUE(owner->IsModified(3));
    EXPECT_TRUE(owner->H().favourite.IsModified());
    EXPECT_TRUE(pet->H().name.IsModified());
    EXPECT_EQ(Orm::ObjectStateNew, f.State(owner.pObject));
    EXPECT_EQ(Orm::ObjectStateNew, f.State(pet.pObject));
    EXPECT_EQ(2u, f.manager.GetUnitOfWork()->GetCount());
    EXPECT_EQ(filed, map.GetCount());
    EXPECT_EQ(owner.pObject,
              map.GetObject(StaticTypeOf<Owner>(), W(ownerKey), Orm::IdentityMapCurrent, false));
    EXPECT_FALSE(map.HasObject(StaticTypeOf<Owner>(), W("1"), Orm::IdentityMapBoth));
    EXPECT_FALSE(map.HasObject(StaticTypeOf<Pet>(), W("1"), Orm::IdentityMapBoth));

    bRefuse = false;
    f.manager.Flush();
    EXPECT_EQ("1|o|1\n", f.Rows(L"SELECT id, name, favourite_id FROM Owner"));
    EXPECT_EQ("1|p|1\n", f.Rows(L"SELECT id, name, owner_id FROM Pet"));
    EXPECT_EQ(Orm::ObjectStateManaged, f.State(owner.pObject));
    EXPECT_EQ(pet.pObject, map.GetObject(StaticTypeOf<Pet>(), W("1"), Orm::IdentityMapBoth, false));
}

// Each flush records the queue anew: after one failed flush, a second one that fails as well
// still puts back the objects and their filings, and a third writes them.
TEST(CCommitContext, EveryFailedFlushOfTheSameQueueLeavesMemoryAsBefore)
{
    stCommitFixture f;
    stOwnerAndPet queued(f);
    Held<CGOwner>& owner = queued.owner;
    Held<CGPet>& pet = queued.pet;
    int refusals = 2;
    f.owners->callbacks.emplace_back("BeforeUpdate", [&](Orm::IOrmObject*) {
        if (refusals > 0) {
            --refusals;
            throw std::runtime_error("update refused");
        }
    });
    Orm::IOrmIdentityMap& map = *f.manager.GetIdentityMap();
    const unsigned int filed = map.GetCount();
    const std::string ownerKey = String::ConvertToStdString(owner->GetIdentityKey(true));
    const std::string petKey = String::ConvertToStdString(pet->GetIdentityKey(true));

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(f.manager.Flush(), std::runtime_error);
        EXPECT_EQ(2 - attempt, refusals);
        EXPECT_TRUE(owner->GetPrimaryKey().IsNull());
        EXPECT_TRUE(pet->GetPrimaryKey().IsNull());
        EXPECT_EQ(ownerKey, String::ConvertToStdString(owner->GetIdentityKey(true)));
        EXPECT_EQ(petKey, String::ConvertToStdString(pet->GetIdentityKey(true)));
        EXPECT_TRUE(owner->H().favourite.IsModified());
        EXPECT_TRUE(pet->H().name.IsModified());
        EXPECT_EQ(Orm::ObjectStateNew, f.State(owner.pObject));
        EXPECT_EQ(Orm::ObjectStateNew, f.State(pet.pObject));
        EXPECT_EQ(filed, map.GetCount());
        EXPECT_EQ(pet.pObject,
                  map.GetObject(StaticTypeOf<Pet>(), W(petKey), Orm::IdentityMapCurrent, false));
        EXPECT_FALSE(map.HasObject(StaticTypeOf<Pet>(), W("1"), Orm::IdentityMapBoth));
    }

    f.manager.Flush();
    EXPECT_EQ("1|o|1\n", f.Rows(L"SELECT id, name, favourite_id FROM Owner"));
    EXPECT_EQ("1|p|1\n", f.Rows(L"SELECT id, name, owner_id FROM Pet"));
    EXPECT_EQ(owner.pObject,
              map.GetObject(StaticTypeOf<Owner>(), W("1"), Orm::IdentityMapBoth, false));
}

// An object only the queue holds, detached by a hook of a flush that then fails, is still there
// for the rollback to queue it again, and the next flush writes it.
TEST(CCommitContext, AnObjectDetachedByAHookOfAFailedFlushSurvivesItsRollback)
{
    stCommitFixture f;
    auto* pOwner = new CGOwner();
    pOwner->H().name.Set(WString(L"only queued"));
    Held<CGOwner> keeper;
    keeper->H().name.Set(WString(L"keeper"));
    Held<CGPet> pet;
    pet->H().name.Set(WString(L"p"));
    pet->H().toOwner.AttachAssociatedObject(keeper.pObject);
    f.manager.Attach(pOwner);
    f.manager.Attach(keeper.pObject);
    f.manager.Attach(pet.pObject);
    bool bRefuse = true;
    f.pets->callbacks.emplace_back("BeforeInsert", [&](Orm::IOrmObject*) {
        if (!bRefuse)
            return;
        f.manager.Detach(pOwner);
        throw std::runtime_error("insert refused");
    });
    EXPECT_THROW(f.manager.Flush(), std::runtime_error);
    EXPECT_EQ(Orm::ObjectStateNew, f.State(pOwner));
    EXPECT_TRUE(pOwner->GetPrimaryKey().IsNull());
    EXPECT_TRUE(pOwner->H().name.IsModified());
    EXPECT_EQ(3u, f.manager.GetUnitOfWork()->GetCount());

    bRefuse = false;
    f.manager.Flush();
    EXPECT_EQ("keeper\nonly queued\n", f.Rows(L"SELECT name FROM Owner ORDER BY name"));
    EXPECT_EQ("p\n", f.Rows(L"SELECT name FROM Pet"));
}

// An object that only an association of a queued object holds, let go by a hook of a flush that
// then fails, is attached again by the rollback: kept alive through the run by the journal, or,
// queued and taken out of the queue, by the queue.
TEST(CCommitContext, AnAssociatedObjectLetGoByAHookOfAFailedFlushComesBack)
{
    for (const bool bQueued : {false, true}) {
        SCOPED_TRACE(bQueued ? "queued" : "not queued");
        stCommitFixture f;
        Held<CGOwner> trigger;
        trigger->H().name.Set(WString(L"trigger"));
        auto* pOwner = new CGOwner();
        pOwner->H().name.Set(WString(L"held only"));
        Held<CGPet> pet;
        pet->H().name.Set(WString(L"p"));
        pet->H().toOwner.AttachAssociatedObject(pOwner);
        f.manager.Attach(trigger.pObject);
        if (bQueued)
            f.manager.Attach(pOwner);
        f.manager.Attach(pet.pObject);
        f.owners->callbacks.emplace_back("BeforeInsert", [&](Orm::IOrmObject* pObject) {
            if (pObject != trigger.pObject)
                return;
            if (bQueued)
                f.manager.Detach(pOwner);
            pet->H().toOwner.RemoveAssociatedObject();
            throw std::runtime_error("insert refused");
        });
        EXPECT_THROW(f.manager.Flush(), std::runtime_error);
        ASSERT_EQ(pOwner, pet->H().toOwner.GetHeldObject());
        const WString name = pOwner->H().name.Get(Orm::enmSerializationModeCurrent);
        EXPECT_EQ(L"held only", std::wstring(name.c_str()));
        EXPECT_EQ(bQueued ? 3u : 2u, f.manager.GetUnitOfWork()->GetCount());
        EXPECT_EQ(bQueued ? Orm::ObjectStateNew : Orm::ObjectStateUnmanaged, f.State(pOwner));
    }
}

TEST(CCommitContext, InsertReadinessFollowsTheOwnerSideEnds)
{
    Held<CGParent> parent, savedParent;
    savedParent->H().key.GetKeyProperty().Set(4);
    Held<CGChild> child;
    typedef Orm::UnitOfWork::CCommitContext Context;
    EXPECT_EQ(Context::ReadinessNow, Context::GetInsertReadiness(child.pObject));
    child->H().toParent.AttachAssociatedObject(parent.pObject);
    EXPECT_EQ(Context::ReadinessWait, Context::GetInsertReadiness(child.pObject));
    child->H().toParent.AttachAssociatedObject(savedParent.pObject);
    EXPECT_EQ(Context::ReadinessNow, Context::GetInsertReadiness(child.pObject));
    Held<CGNode> node, other;
    node->H().parentNode.AttachAssociatedObject(other.pObject);
    EXPECT_EQ(Context::ReadinessAfterOwnEntity, Context::GetInsertReadiness(node.pObject));
    Held<CGOwner> owner;
    Held<CGPet> pet;
    owner->H().favourite.AttachAssociatedObject(pet.pObject);
    EXPECT_EQ(Context::ReadinessWithoutKey, Context::GetInsertReadiness(owner.pObject));
    // The inverse side never waits.
    parent->H().children.AttachAssociatedObject(child.pObject);
    EXPECT_EQ(Context::ReadinessNow, Context::GetInsertReadiness(parent.pObject));
}
