/*
 * Tests the handles CSingleContainer and CCollectionContainer and the list behind the latter: who
 * keeps an object alive, when a list is created or shared, and which conversions are refused.
 * Objects are made with new and given to a handle, which registers a reference; when the last
 * reference goes, the object is deleted and its name can be counted in the log of CountingObject.
 * CountingManager stands between the containers and the graph manager and counts the collection
 * passes they start. The fixture empties the log before each test and requires afterwards that no
 * object is left.
 */
#include <qnCore/qnDataStructures/smartObject/collectioncontainer.h>

#include "countingobject.h"

#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Quenta::SmartObject3::CCollectionContainer;
using Quenta::SmartObject3::CInnerContainerStl;
using Quenta::SmartObject3::CMemoryManagerGraphImpl;
using Quenta::SmartObject3::CSingleContainer;
using Quenta::SmartObject3::ISmartObject;
using Quenta::SmartObject3::ISmartObjectHolder;
using TolviTest::CountingObject;
using TolviTest::OtherObject;

namespace {

// The graph manager, with the collection passes the containers start counted.
struct CountingManager
{
    static CountingManager* Instance()
    {
        static CountingManager manager;
        return &manager;
    }
    int AddReference(ISmartObject* pObject, ISmartObjectHolder* pHolder, ISmartObject* pOwner)
    {
        return CMemoryManagerGraphImpl::Instance()->AddReference(pObject, pHolder, pOwner);
    }
    int ReleaseReference(ISmartObject* pObject, ISmartObjectHolder* pHolder, ISmartObject* pOwner,
                         bool bDelete, bool bDeferred)
    {
        return CMemoryManagerGraphImpl::Instance()->ReleaseReference(pObject, pHolder, pOwner,
                                                                     bDelete, bDeferred);
    }
    // Only passes that containers start through this manager are counted; a pass started on the
    // graph manager directly does not show.
    void CollectPendingObjects()
    {
        ++passes;
        CMemoryManagerGraphImpl::Instance()->CollectPendingObjects();
    }
    int passes = 0;
};

using Collection = CCollectionContainer<CountingObject, CInnerContainerStl, std::vector,
                                        CountingManager, ISmartObject>;
using Untyped = CCollectionContainer<ISmartObject, CInnerContainerStl, std::vector,
                                     CountingManager, ISmartObject>;
using UntypedList = CInnerContainerStl<ISmartObject, ISmartObject, std::vector, CountingManager>;
using Single = CSingleContainer<CountingObject, CountingManager, ISmartObject>;
using UntypedSingle = CSingleContainer<ISmartObject, CountingManager, ISmartObject>;

// The counter is never reset and grows from test to test, so a test must compare it with a value
// read beforehand.
int Passes() { return CountingManager::Instance()->passes; }

// Asks the graph manager itself, so references from typed and untyped handles are added up.
int References(ISmartObject* pObject)
{
    return CMemoryManagerGraphImpl::Instance()->GetReferencesCount(pObject);
}

// The tests read 0 as still alive and 1 as deleted once, so an object needs a name of its own
// within its test.
int Deletions(const std::string& name)
{
    return static_cast<int>(
        std::count(CountingObject::Log().begin(), CountingObject::Log().end(), name));
}

struct Caught
{
    std::string header;
    std::string message;
};

// Gives the error of a call as plain strings. The header "no exception" means that the call
// returned; an empty header means that the exception carried none.
template <class F>
Caught CatchOf(F&& call)
{
    Caught caught;
    try {
        call();
        caught.header = "no exception";
    } catch (const Quenta::exception& e) {
        if (const auto* pHeader = boost::get_error_info<Quenta::errinfo_message_header>(e))
            caught.header = String::ConvertToStdString(*pHeader);
        caught.message = String::ConvertToStdString(e.GetErrorMessage());
    }
    return caught;
}

// Lists the names in the order of the list, for example "a,c". The cast is valid because a
// Collection refuses objects of other classes.
std::string Names(Collection& collection)
{
    std::string names;
    for (auto* pHolder : collection) {
        if (!names.empty())
            names += ",";
        names += static_cast<CountingObject*>(pHolder->m_pElement)->m_name;
    }
    return names;
}

class CollectionContainer : public ::testing::Test
{
protected:
    void SetUp() override { CountingObject::Reset(); }
    // The locals of the test body, handles included, are gone before TearDown runs. An object that
    // is still alive here has kept a reference nobody released.
    void TearDown() override { EXPECT_EQ(0, CountingObject::Live()); }
};

} // namespace

TEST_F(CollectionContainer, AttachKeepsTheHeldObjectAliveWhenItIsAttachedAgain)
{
    Single holder;
    CountingObject* a = new CountingObject("a");
    holder.Attach(a);
    // The handle has the only reference: attaching the same object must not free it first.
    EXPECT_EQ(a, holder.Attach(a));
    EXPECT_EQ(1, CountingObject::Live());
    EXPECT_EQ(1, References(a));
    // Assigning a handle to itself must neither free the object nor add a reference, so the count
    // stays at 1.
    const Single& same = holder;
    holder = same;
    EXPECT_EQ(a, holder.Get());
    EXPECT_EQ(1, References(a));
    // Attaching null lets go of the held object and empties the handle.
    holder.Attach(nullptr);
    EXPECT_TRUE(holder.IsEmpty());
}

TEST_F(CollectionContainer, AssigningAHandleOwnedByTheHeldObjectKeepsItsTarget)
{
    // a holds b through its own handle; our handle holds a alone. Taking b from a's handle must
    // register b before a (and with it a's handle) goes.
    CountingObject::Holder holder;
    CountingObject* a = new CountingObject("a");
    holder.Attach(a);
    CountingObject* b = new CountingObject("b");
    a->m_link.Attach(b);
    holder = a->m_link;
    EXPECT_EQ(1, Deletions("a"));
    EXPECT_EQ(0, Deletions("b"));
    EXPECT_EQ(b, holder.Get());
    // The reference from a's handle went away with a, and the one from our handle took its place,
    // so the count is 1 again.
    EXPECT_EQ(1, References(b));
}

// The arrow on an empty handle returns null and makes nothing, so callers have to check it.
// CreateIfEmpty makes the object on the first call and returns the same one from then on.
TEST_F(CollectionContainer, CreateIfEmptyCreatesAndTheArrowDoesNot)
{
    CSingleContainer<CountingObject, CMemoryManagerGraphImpl, ISmartObject> holder;
    EXPECT_EQ(nullptr, holder.operator->());
    EXPECT_EQ(0, CountingObject::Live());
    CountingObject* created = holder.CreateIfEmpty();
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(created, holder.CreateIfEmpty());
    EXPECT_EQ(created, holder.operator->());
    EXPECT_EQ(1, CountingObject::Live());
}

TEST_F(CollectionContainer, AddIgnoresNullAndDuplicatesAndRefusesOtherClasses)
{
    Collection collection;
    CountingObject* a = new CountingObject("a");
    collection.Add(a);
    collection.Add(a);
    collection.Add(nullptr);
    EXPECT_EQ(1u, collection.GetCount());
    // The second Add left the list unchanged and took no further reference.
    EXPECT_EQ(1, References(a));

    // This object is on the stack, so no handle may ever own it. Add throws during the conversion,
    // before the list takes it.
    OtherObject other;
    const Caught refused = CatchOf([&] { collection.Add(&other); });
    EXPECT_EQ("Convert from TBaseObject failed", refused.header);
    EXPECT_EQ("Can't convert object of type [TolviTest::OtherObject] to type "
              "[TolviTest::CountingObject]",
              refused.message);
    EXPECT_EQ(1u, collection.GetCount());
    // Asking for an object of another class is answered with false, while adding one throws.
    EXPECT_FALSE(collection.Contains(&other));
}

TEST_F(CollectionContainer, RemoveAndGetRefuseWhatIsNotThere)
{
    Collection collection;
    CountingObject* a = new CountingObject("a");
    collection.Add(a);
    // Has the right class, so the removal fails because the object is not in the list and not
    // because of its type.
    CountingObject stranger("stranger");
    const Caught missing = CatchOf([&] { collection.Remove(&stranger); });
    EXPECT_EQ("Invalid object for removal", missing.header);
    EXPECT_EQ("a", Names(collection));

    // With one element, 1 is the first index outside and must be refused just like 100.
    for (unsigned int index : {1u, 2u, 100u}) {
        const Caught outside = CatchOf([&] { collection.Get(index); });
        EXPECT_EQ("Invalid index for get object", outside.header) << index;
        EXPECT_EQ("Required index for object[TolviTest::CountingObject] is out of bounds "
                  "(required " + std::to_string(index) + ", size is 1)",
                  outside.message);
    }
    EXPECT_EQ(a, collection.Get(0).Get());
    Collection empty;
    // This handle has no list yet, and index 0 gives the same error as an index past the end.
    EXPECT_EQ("Invalid index for get object", CatchOf([&] { empty.Get(0); }).header);
}

TEST_F(CollectionContainer, RemovingTheMiddleKeepsTheOrderOfTheRest)
{
    Collection collection;
    CountingObject* a = new CountingObject("a");
    CountingObject* b = new CountingObject("b");
    CountingObject* c = new CountingObject("c");
    for (CountingObject* p : {a, b, c})
        collection.Add(p);
    EXPECT_EQ("a,b,c", Names(collection));
    EXPECT_EQ(c, collection.Get(2).Get());
    // The list had the only reference, so b is deleted at once, and c moves from index 2 to index
    // 1.
    collection.Remove(b);
    EXPECT_EQ(1, Deletions("b"));
    EXPECT_EQ("a,c", Names(collection));
    EXPECT_EQ(c, collection.Get(1).Get());
    EXPECT_EQ(2u, collection.GetCount());
    EXPECT_FALSE(collection.Contains(b));
}

// Counting, searching and converting to the untyped pointer leave an empty handle without a list;
// the conversion then gives null. GetInner creates the list on the first call, returns the same
// one afterwards, and the list names the handle as its owner.
TEST_F(CollectionContainer, AnEmptyHandleMakesItsListOnlyWhenAskedForIt)
{
    Collection collection;
    EXPECT_EQ(0u, collection.GetCount());
    EXPECT_FALSE(collection.Contains(nullptr));
    UntypedList* pView = collection;
    EXPECT_EQ(nullptr, pView);
    EXPECT_TRUE(collection.IsEmpty());

    Collection::InnerContainer* pList = collection.GetInner();
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(0u, pList->GetCount());
    EXPECT_EQ(pList, collection.GetInner());
    EXPECT_EQ(static_cast<ISmartObject*>(&collection), pList->GetOwner());
}

TEST_F(CollectionContainer, CopiesShareOneListOnceItExists)
{
    Collection before;
    // There is no list to share yet, so each of the two handles makes its own when the first
    // object is added.
    Collection earlyCopy(before);
    before.Add(new CountingObject("a"));
    EXPECT_EQ(0u, earlyCopy.GetCount());
    earlyCopy.Add(new CountingObject("b"));
    EXPECT_NE(before.GetInner(), earlyCopy.GetInner());

    // Now the list exists, so copy construction and assignment both refer to it. What is added
    // through lateCopy therefore appears in before and in assigned.
    Collection lateCopy(before);
    Collection assigned;
    assigned = before;
    lateCopy.Add(new CountingObject("c"));
    EXPECT_EQ("a,c", Names(before));
    EXPECT_EQ("a,c", Names(assigned));
    EXPECT_EQ(before.GetInner(), assigned.GetInner());

    // The list lives until its last handle lets go.
    before.Release();
    lateCopy.Release();
    // Two of three handles have let go, but assigned still holds the list, and the list holds a.
    EXPECT_EQ(0, Deletions("a"));
    assigned.Release();
    EXPECT_EQ(1, Deletions("a"));
    EXPECT_EQ(1, Deletions("c"));
}

TEST_F(CollectionContainer, ClearStartsOneCollectionPassAndNoneWhenEmpty)
{
    Collection collection;
    const int start = Passes();
    // GetInner makes an empty list here. Clearing it releases nothing, so no pass is started.
    collection.GetInner()->Clear();
    EXPECT_EQ(start, Passes());

    for (const char* name : {"a", "b", "c"})
        collection.Add(new CountingObject(name));
    collection.GetInner()->Clear();
    // Three elements were released, yet the count rises by 1 and not by 3: the pass comes once for
    // the whole list.
    EXPECT_EQ(start + 1, Passes());
    EXPECT_EQ(0u, collection.GetCount());
    EXPECT_EQ(0, CountingObject::Live());
    collection.GetInner()->Clear();
    EXPECT_EQ(start + 1, Passes());
}

TEST_F(CollectionContainer, TheLastHandleReleasesEveryElementAndCollectsOnce)
{
    // Declared outside the block so that it outlives the collection and still holds b at the end.
    Single survivor;
    {
        Collection collection;
        CountingObject* a = new CountingObject("a");
        CountingObject* b = new CountingObject("b");
        CountingObject* c = new CountingObject("c");
        for (CountingObject* p : {a, b, c})
            collection.Add(p);
        // a and c hold each other (linked once they are managed): only a collection pass frees
        // them.
        a->m_link.Attach(c);
        c->m_link.Attach(a);
        survivor.Attach(b);
        // Read after the handles are linked, so that the difference covers nothing but the release
        // of the collection.
        const int start = Passes();
        // The last handle takes the list with it, and the list drops a, b and c. Then a and c are
        // left with one reference each, from the other, which no plain count would bring to zero;
        // the single pass finds and deletes them. The reference held by survivor keeps b out of
        // this.
        collection.Release();
        EXPECT_EQ(start + 1, Passes());
    }
    EXPECT_EQ(1, Deletions("a"));
    EXPECT_EQ(1, Deletions("c"));
    EXPECT_EQ(0, Deletions("b"));
    EXPECT_EQ(1, CountingObject::Live());
    EXPECT_EQ(1, References(survivor.Get()));
}

TEST_F(CollectionContainer, AnObjectRemovedButHeldElsewhereStaysAlive)
{
    Collection collection;
    CountingObject* a = new CountingObject("a");
    collection.Add(a);
    Single holder;
    holder.Attach(a);
    // The count falls from 2 to 1, so a leaves the list but is not deleted; holder frees it when
    // the test ends.
    collection.Remove(a);
    EXPECT_EQ(0, Deletions("a"));
    EXPECT_EQ(1, References(a));
    EXPECT_EQ(0u, collection.GetCount());
}

TEST_F(CollectionContainer, TheUntypedViewIsTheSameList)
{
    Collection collection;
    CountingObject* a = new CountingObject("a");
    collection.Add(a);
    // The conversion makes no copy: the pointer is the typed list seen through its untyped base,
    // so changes on one side show on the other.
    UntypedList* pView = collection;
    ASSERT_EQ(static_cast<UntypedList*>(collection.GetInner()), pView);
    EXPECT_EQ(1u, pView->GetCount());
    EXPECT_TRUE(pView->Contains(a));

    // What the untyped side adds is seen typed, and the list still takes only its own class.
    CountingObject* b = new CountingObject("b");
    pView->Add(b);
    EXPECT_EQ("a,b", Names(collection));
    OtherObject other;
    EXPECT_EQ("Convert from TBaseObject failed", CatchOf([&] { pView->Add(&other); }).header);
    // The index counts on from the typed side: a was added there as 0, so b is 1.
    EXPECT_EQ(b, pView->Get(1).Get());
    // Through the untyped view too, the message names the class of the list.
    EXPECT_EQ("Required index for object[TolviTest::CountingObject] is out of bounds (required 2, "
              "size is 2)",
              CatchOf([&] { pView->Get(2); }).message);

    // A view over another base is refused.
    const Caught foreign = CatchOf([&] {
        // The requested list type compiles, so the check happens at run time. The conversion
        // compares the base class the list was built on, ISmartObject, with the requested
        // CountingObject and throws before pWrong gets a value.
        CInnerContainerStl<CountingObject, CountingObject, std::vector, CountingManager>* pWrong =
            collection;
        (void)pWrong;
    });
    EXPECT_EQ("Convert from TInnerContainer to TInnerContainerBase failed", foreign.header);
    EXPECT_NE(std::string::npos,
              foreign.message.find("Different typeid of internal holded objects "
                                   "[Quenta::SmartObject3::ISmartObject] != "
                                   "[TolviTest::CountingObject]"));
}

TEST_F(CollectionContainer, TypedAndUntypedHandlesConvertBothWays)
{
    CountingObject* a = new CountingObject("a");
    Single typed;
    typed.Attach(a);
    // Going from typed to untyped shares the object and adds a reference, which makes 2.
    UntypedSingle untyped(typed);
    EXPECT_EQ(static_cast<ISmartObject*>(a), untyped.Get());
    EXPECT_EQ(2, References(a));
    // The way back depends on the real class of the object. It works here because the untyped
    // handle holds a CountingObject, and fails below for an OtherObject.
    Single back(untyped);
    EXPECT_EQ(a, back.Get());

    OtherObject* other = new OtherObject();
    UntypedSingle foreign;
    foreign.Attach(other);
    const Caught refused = CatchOf([&] { Single wrong(foreign); });
    EXPECT_EQ("Convert from ISmartObject failed", refused.header);

    // A typed list handed over untyped is adopted as it is; an untyped list is not a typed one.
    Collection collection;
    collection.Add(a);
    Untyped untypedCollection(collection);
    EXPECT_EQ(static_cast<UntypedList*>(collection.GetInner()), untypedCollection.GetInner());
    Collection adopted(untypedCollection);
    EXPECT_EQ(collection.GetInner(), adopted.GetInner());
    Untyped plain;
    plain.Add(other);
    // The list in plain was created by an untyped handle, so the typed handle refuses the list as
    // a whole.
    const Caught notTyped = CatchOf([&] { Collection wrong(plain); });
    EXPECT_EQ("Convert from ISmartObject failed", notTyped.header);
    Collection assigned;
    // A list pointer can be assigned directly and is then shared like a copied handle; assigning
    // null lets go of it and empties the handle.
    assigned = collection.GetInner();
    EXPECT_EQ(collection.GetInner(), assigned.GetInner());
    assigned = nullptr;
    EXPECT_TRUE(assigned.IsEmpty());
}
