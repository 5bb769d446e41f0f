/*
 * Files ORM objects in an identity map and checks that each is found by the texts of its primary
 * key and its unique keys, separately for current and original values. The usual path is to set
 * values on a held object, file it, change it, file it again, and compare lookups and the entry
 * count. A key filed under one kind is one entry, so a parent or child with two keys takes two
 * entries per kind. Tests that still have entries at the end clear the map or remove the object,
 * because destroying a filled map writes a warning. The map is declared before the objects, so it
 * outlives them and they can leave it as they are destroyed.
 */
#include <qnOrm/utility/ormIdentityMap/ormidentitymap.h>

#include <tests/qnOrm/ormtestgraph.h>

#include <qnOrm/utility/modelobjectstaticmap.h>

#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagechanneldirect.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace OrmTestGraph;
using Orm::COrmIdentityMap;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

const auto kBoth = Orm::IdentityMapBoth;
const auto kOriginal = Orm::IdentityMapOriginal;
const auto kCurrent = Orm::IdentityMapCurrent;

const char* ParentType()
{
    return StaticTypeOf<TM::Parent>();
}

// Lookups take wide text, so keys composed as narrow strings in the tests are converted here from
// UTF-8.
WString W(const std::string& text)
{
    return String::ConvertToWide(text.c_str(), -1, "UTF-8");
}

// The key text an object is filed under while its primary key has no value: the prefix and the
// temporary id, for example UQID-17 for id 17. Tests that set a key later store this text first,
// to ask for the old entry afterwards.
std::string Uqid(Orm::IOrmObject& object)
{
    return "UQID-" + std::to_string(object.GetPrimaryKey().GetTemporaryId());
}

// The main log, recorded.
class CRecordingOutput : public Quenta::MessageCenter::IMessageOutput
{
public:
    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        // The text is copied into a string of its own, so the recorded line does not depend on the
        // message's lifetime.
        lines.push_back(message.text.GetNarrow().c_str());
    }
    std::vector<std::string> lines;
};

struct stMainLog {
    // Registers the channel and the output with the message center first, then connects the main
    // source to the output through that channel.
    stMainLog()
    {
        auto& center = Quenta::MessageCenter::CMessageCenter::Instance();
        center.AddChannel(&direct);
        center.AddOutput(&output);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_mainSource, direct, output);
    }
    Quenta::MessageCenter::CMessageChannelDirect direct;
    CRecordingOutput output;
};

CRecordingOutput& MainLog()
{
    // The center is given the addresses of this object's members, so the object is created once
    // and not deleted. The addresses stay valid until the process ends.
    static stMainLog* pLog = new stMainLog();
    // Each call starts an empty record, so a test counts the messages written after its own call.
    pLog->output.lines.clear();
    return pLog->output;
}

// The test model with its static map, so that case-insensitive unique keys fold.
struct stModel {
    OrmTestModel::CTestModel model;
    // Built from the model's map, so it must stay declared below the model: members are
    // initialised in the order of declaration.
    Orm::ModelMap::CModelObjectStaticMap staticMap{&model.map};
};

// A child whose key and name are set and accepted: its originals are its values.
void SetAccepted(Held<CGChild>& child, int key, const wchar_t* name)
{
    child->H().key.GetKeyProperty().Set(key);
    child->H().name.Set(WString(name));
    // Until this call the originals of a new object are null, and filing it under the original
    // kind, alone or within kBoth, would fail for lack of a primary key.
    child->AcceptChanges(3);
}

} // namespace

TEST(COrmIdentityMap, CurrentKindFilesANewObjectUnderItsTemporaryId)
{
    COrmIdentityMap map;
    Held<CGParent> parent;
    // No key has been set, so the temporary id stands in for the primary key.
    map.AddOrUpdateObject(parent.pObject, kCurrent);
    EXPECT_EQ(&map, parent->GetObjectHolder().GetOwnerIdentityMap());
    EXPECT_EQ(parent.pObject,
              map.GetObject(ParentType(), W(Uqid(*parent.pObject)), kCurrent, true));
    // Asking for both kinds finds an entry filed under just one of them.
    EXPECT_EQ(parent.pObject, map.GetObject(ParentType(), W(Uqid(*parent.pObject)), kBoth, true));
    // With false as the last argument a miss gives null; with true, as in the failing call below,
    // it throws.
    EXPECT_EQ(nullptr, map.GetObject(ParentType(), W(Uqid(*parent.pObject)), kOriginal, false));
    EXPECT_FALSE(map.HasObject(ParentType(), W(Uqid(*parent.pObject)), kOriginal));
    // The primary key and the unique index on the name. The second is filed even though the name
    // was never set.
    EXPECT_EQ(2u, map.GetCount());

    // The detail shows the index as (NULL) because this is a search by primary key.
    Failure failure = CatchFailure([&] { map.GetObject(ParentType(), W("99"), kBoth, true); });
    EXPECT_EQ("Object doesn't exist in ID map", failure.title);
    EXPECT_EQ("Can't get object with type [" + std::string(ParentType()) +
                  "] and index [(NULL),99] because doesn't exist",
              failure.detail);
    map.RemoveObject(parent.pObject);
}

TEST(COrmIdentityMap, BothKindsFileTwoEntriesPerKey)
{
    COrmIdentityMap map;
    Held<CGChild> child;
    SetAccepted(child, 3, L"a");
    map.AddObject(child.pObject, kBoth);
    // Two keys under two kinds: 3 and a#(NULL), each once as original and once as current.
    EXPECT_EQ(4u, map.GetCount());
    EXPECT_TRUE(map.HasObject(StaticTypeOf<TM::Child>(), W("3"), kOriginal));
    EXPECT_TRUE(map.HasObject(StaticTypeOf<TM::Child>(), W("3"), kCurrent));
    // No parent: the association part is null.
    EXPECT_TRUE(map.HasObjectByIndex(StaticTypeOf<TM::Child>(),
                                     StaticTypeOf<TM::Child::NameAndParent>(), W("a#(NULL)"),
                                     kOriginal));
    // A null index pointer stands for the primary key.
    EXPECT_TRUE(map.HasObjectByIndex(StaticTypeOf<TM::Child>(), nullptr, W("3"), kCurrent));
    // The index is part of what is searched: the text exists under NameAndParent but not as a
    // primary key.
    EXPECT_FALSE(map.HasObjectByIndex(StaticTypeOf<TM::Child>(), nullptr, W("a#(NULL)"), kCurrent));
    EXPECT_TRUE(map.ContainsObject(child.pObject));
    map.Clear();
}

// Keys made once serve both kinds only while the values are their originals.
TEST(COrmIdentityMap, BothKindsOfAChangedObjectFileEachItsOwnValues)
{
    COrmIdentityMap map;
    Held<CGChild> child;
    SetAccepted(child, 3, L"a");
    // From here the current values are 5 and b, while the originals stay 3 and a until the changes
    // are accepted.
    child->H().key.GetKeyProperty().Set(5);
    child->H().name.Set(WString(L"b"));
    map.AddObject(child.pObject, kBoth);
    // The four entries are 3 and a#(NULL) as originals and 5 and b#(NULL) as current. Keys built
    // from the current values alone would file 5 and b#(NULL) under both kinds.
    EXPECT_EQ(4u, map.GetCount());
    EXPECT_TRUE(map.HasObject(StaticTypeOf<TM::Child>(), W("3"), kOriginal));
    EXPECT_FALSE(map.HasObject(StaticTypeOf<TM::Child>(), W("3"), kCurrent));
    EXPECT_TRUE(map.HasObject(StaticTypeOf<TM::Child>(), W("5"), kCurrent));
    EXPECT_FALSE(map.HasObject(StaticTypeOf<TM::Child>(), W("5"), kOriginal));
    const char* index = StaticTypeOf<TM::Child::NameAndParent>();
    EXPECT_TRUE(map.HasObjectByIndex(StaticTypeOf<TM::Child>(), index, W("a#(NULL)"), kOriginal));
    EXPECT_TRUE(map.HasObjectByIndex(StaticTypeOf<TM::Child>(), index, W("b#(NULL)"), kCurrent));
    EXPECT_FALSE(map.HasObjectByIndex(StaticTypeOf<TM::Child>(), index, W("b#(NULL)"), kOriginal));

    // Accepted, both kinds move to the current values.
    child->AcceptChanges(3);
    // The original entries move from 3 and a#(NULL) to 5 and b#(NULL), which the current entries
    // already have. The count stays at four because the old entries are taken out, not left beside
    // the new ones.
    map.UpdateObjectKeys(child.pObject, kBoth);
    EXPECT_EQ(4u, map.GetCount());
    EXPECT_TRUE(map.HasObject(StaticTypeOf<TM::Child>(), W("5"), kOriginal));
    EXPECT_FALSE(map.HasObject(StaticTypeOf<TM::Child>(), W("3"), kOriginal));
    EXPECT_TRUE(map.HasObjectByIndex(StaticTypeOf<TM::Child>(), index, W("b#(NULL)"), kOriginal));
    map.Clear();
}

TEST(COrmIdentityMap, SecondFilingUnderAnotherKindThrowsAndChangesNothing)
{
    COrmIdentityMap map;
    Held<CGParent> parent;
    map.AddObject(parent.pObject, kCurrent);
    // AddObject is for objects not yet in the map, whatever the kind. A further kind is added
    // through UpdateObjectKeys or AddOrUpdateObject.
    Failure failure = CatchFailure([&] { map.AddObject(parent.pObject, kOriginal); });
    EXPECT_EQ("Object already exists in ID map", failure.title);
    EXPECT_EQ("Can't add object with type [" + std::string(ParentType()) + "," +
                  Uqid(*parent.pObject) + "] because already exist in map",
              failure.detail);
    // The two entries of the first filing are still there, and the refused kind has added none.
    EXPECT_EQ(2u, map.GetCount());
    map.Clear();
    // Clear also resets the object's link to its map, so no object keeps pointing to a map that
    // has let it go.
    EXPECT_EQ(nullptr, parent->GetObjectHolder().GetOwnerIdentityMap());
}

TEST(COrmIdentityMap, UpdatedKeysFindTheSavedObjectByItsId)
{
    COrmIdentityMap map;
    Held<CGParent> parent;
    // Taken before the key is set, to check later that nothing is left under the old text.
    const std::string uqid = Uqid(*parent.pObject);
    map.AddOrUpdateObject(parent.pObject, kCurrent);
    parent->H().key.GetKeyProperty().Set(12);
    parent->AcceptChanges(3);
    // The object was filed under the current kind alone. Updating both kinds moves that filing
    // from the temporary id to 12 and adds the original kind, so two entries become four.
    map.UpdateObjectKeys(parent.pObject, kBoth);
    EXPECT_EQ(parent.pObject, map.GetObject(ParentType(), W("12"), kOriginal, true));
    EXPECT_EQ(parent.pObject, map.GetObject(ParentType(), W("12"), kCurrent, true));
    EXPECT_FALSE(map.HasObject(ParentType(), W(uqid), kBoth));
    EXPECT_EQ(4u, map.GetCount());

    // Re-filing one kind leaves the other.
    parent->H().key.GetKeyProperty().Set(13);
    // On an object already filed this refiles instead of throwing as AddObject does. The current
    // key moves from 12 to 13, and the original entry stays at 12 because its kind was not named.
    map.AddOrUpdateObject(parent.pObject, kCurrent);
    EXPECT_TRUE(map.HasObject(ParentType(), W("13"), kCurrent));
    EXPECT_TRUE(map.HasObject(ParentType(), W("12"), kOriginal));
    EXPECT_FALSE(map.HasObject(ParentType(), W("12"), kCurrent));
    map.Clear();
}

TEST(COrmIdentityMap, FirstFilingOfAUniqueKeyWins)
{
    stModel model;
    // The map reads the case rule of a column through the static map; without it, names are filed
    // as they are written.
    COrmIdentityMap map(&model.staticMap);
    Held<CGParent> first, second, third;
    first->H().name.Set(WString(L"Users"));
    second->H().name.Set(WString(L"Users"));
    // Parent's name is case-insensitive: one key in memory as in the database.
    third->H().name.Set(WString(L"USERS"));
    map.AddObject(first.pObject, kCurrent);
    map.AddObject(second.pObject, kCurrent);
    map.AddObject(third.pObject, kCurrent);
    // Three primary keys and one unique key. All three names fold to users, and the first object
    // holds that entry. A taken unique key is no error: the later objects are filed without it.
    EXPECT_EQ(4u, map.GetCount());
    // The search text is written in folded form, because the map folds names when it files them,
    // not when it searches.
    EXPECT_EQ(first.pObject, map.GetObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(),
                                                  W("users"), kCurrent, true));
    // Losing the unique key does not cost the third object its primary key entry.
    EXPECT_EQ(third.pObject, map.GetObject(ParentType(), W(Uqid(*third.pObject)), kCurrent, true));

    // Child's name is case-sensitive.
    Held<CGChild> lower, upper;
    lower->H().name.Set(WString(L"a"));
    upper->H().name.Set(WString(L"A"));
    map.AddObject(lower.pObject, kCurrent);
    map.AddObject(upper.pObject, kCurrent);
    // The upper-case name has an entry of its own beside a#(NULL), so the second child was not
    // shut out.
    EXPECT_EQ(upper.pObject, map.GetObjectByIndex(StaticTypeOf<TM::Child>(),
                                                  StaticTypeOf<TM::Child::NameAndParent>(),
                                                  W("A#(NULL)"), kBoth, true));
    map.Clear();
}

// The column behind a tag is looked up once per map; its case rule is read at every filing, so a
// column that changes its rule is followed, and a tag the model does not know stays exact.
TEST(COrmIdentityMap, CaseRuleOfAColumnIsReadAtEachFiling)
{
    stModel model;
    COrmIdentityMap map(&model.staticMap);
    Held<CGParent> first, second, third;
    first->H().name.Set(WString(L"Users"));
    map.AddObject(first.pObject, kCurrent);
    EXPECT_EQ(first.pObject, map.GetObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(),
                                                  W("users"), kCurrent, false));
    // The first object stays filed under users. The next filing sees the new rule and keeps USERS
    // as written, so the two do not collide.
    model.model.pParentName->SetCaseSensitive(true);
    second->H().name.Set(WString(L"USERS"));
    map.AddObject(second.pObject, kCurrent);
    EXPECT_EQ(second.pObject, map.GetObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(),
                                                   W("USERS"), kCurrent, false));
    model.model.pParentName->SetCaseSensitive(false);
    third->H().name.Set(WString(L"MoreUsers"));
    map.AddObject(third.pObject, kCurrent);
    EXPECT_EQ(third.pObject, map.GetObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(),
                                                  W("moreusers"), kCurrent, false));
    // The same name as it was set finds nothing: it was filed as moreusers, and the search text is
    // compared as given.
    EXPECT_EQ(nullptr, map.GetObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(),
                                            W("MoreUsers"), kCurrent, false));

    // A map whose model knows none of the tags files every name exactly, every time.
    Orm::ModelMap::CModelMap empty;
    Orm::ModelMap::CModelObjectStaticMap emptyMap{&empty};
    COrmIdentityMap exact(&emptyMap);
    Held<CGParent> lower, upper;
    lower->H().name.Set(WString(L"x"));
    upper->H().name.Set(WString(L"X"));
    exact.AddObject(lower.pObject, kCurrent);
    // Under a case-insensitive rule X would meet the entry of x and be left out. Here both names
    // get their own.
    exact.AddObject(upper.pObject, kCurrent);
    EXPECT_EQ(lower.pObject, exact.GetObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(),
                                                    W("x"), kCurrent, false));
    EXPECT_EQ(upper.pObject, exact.GetObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(),
                                                    W("X"), kCurrent, false));
    map.Clear();
    exact.Clear();
}

// Re-filing touches only the keys that changed; a key another object holds stays with it until
// that object lets it go.
TEST(COrmIdentityMap, RefilingMovesOnlyChangedKeysAndKeepsTakenOnes)
{
    stModel model;
    COrmIdentityMap map(&model.staticMap);
    Held<CGParent> first, second;
    first->H().name.Set(WString(L"Users"));
    second->H().name.Set(WString(L"Orders"));
    map.AddObject(first.pObject, kCurrent);
    map.AddObject(second.pObject, kCurrent);
    const char* uid = StaticTypeOf<TM::Parent::Uid>();
    // Gives null on a miss, so one helper serves for keys that must be there and for keys that
    // must be gone.
    auto byName = [&](const char* name) {
        return map.GetObjectByIndex(ParentType(), uid, W(name), kCurrent, false);
    };
    // Refiling unchanged keys must be repeatable: the object must not lose a key to itself, nor
    // may the entries double.
    for (int round = 0; round < 2; ++round) {
        map.UpdateObjectKeys(first.pObject, kCurrent);
        EXPECT_EQ(first.pObject, byName("users"));
        EXPECT_EQ(4u, map.GetCount());
    }

    second->H().name.Set(WString(L"USERS"));
    // USERS folds to users, which the first object holds. The second gives up orders and gets
    // nothing in its place.
    map.UpdateObjectKeys(second.pObject, kCurrent);
    EXPECT_EQ(first.pObject, byName("users"));
    EXPECT_EQ(nullptr, byName("orders"));
    EXPECT_EQ(second.pObject,
              map.GetObject(ParentType(), W(Uqid(*second.pObject)), kCurrent, false));
    // Two primary keys and the one entry for users.
    EXPECT_EQ(3u, map.GetCount());

    first->H().name.Set(WString(L"Accounts"));
    // Moves the first object to accounts and frees users. The second is not given the freed key by
    // itself, which is why the search for users then finds nothing.
    map.AddOrUpdateObject(first.pObject, kCurrent);
    EXPECT_EQ(first.pObject, byName("accounts"));
    EXPECT_EQ(nullptr, byName("users"));
    // Filing the second object again is what claims the free key, and this brings the count back
    // to four.
    map.AddOrUpdateObject(second.pObject, kCurrent);
    EXPECT_EQ(second.pObject, byName("users"));

    // A new primary key moves the primary-key entry and keeps the unique key's.
    const std::string uqid = Uqid(*first.pObject);
    // The name is unchanged, so of the object's two entries just the primary one has to move.
    first->H().key.GetKeyProperty().Set(21);
    map.UpdateObjectKeys(first.pObject, kCurrent);
    EXPECT_EQ(first.pObject, map.GetObject(ParentType(), W("21"), kCurrent, false));
    EXPECT_FALSE(map.HasObject(ParentType(), W(uqid), kBoth));
    EXPECT_EQ(first.pObject, byName("accounts"));
    EXPECT_EQ(4u, map.GetCount());
    map.Clear();
}

// An accepted object refiled under both kinds, as after a commit: each kind moves its changed
// keys, and a key another object holds under one kind stays with it there only.
TEST(COrmIdentityMap, BothKindsOfAnAcceptedObjectMoveTheirKeysApart)
{
    COrmIdentityMap map;
    Held<CGChild> child, other;
    SetAccepted(child, 3, L"a");
    map.AddObject(child.pObject, kBoth);
    SetAccepted(other, 4, L"b");
    // Only the original kind is filed, so this object holds b#(NULL) as an original and leaves it
    // free as a current key. With the child's four entries the map now has six.
    map.AddObject(other.pObject, kOriginal);
    const char* type = StaticTypeOf<TM::Child>();
    const char* nameAndParent = StaticTypeOf<TM::Child::NameAndParent>();
    // The second round sets the same values again, so it checks that refiling neither takes the
    // held key nor adds entries.
    for (int round = 0; round < 2; ++round) {
        SetAccepted(child, 5, L"b");
        map.UpdateObjectKeys(child.pObject, kBoth);
        for (auto kind : {kCurrent, kOriginal}) {
            EXPECT_EQ(child.pObject, map.GetObject(type, W("5"), kind, false)) << kind;
            EXPECT_EQ(nullptr, map.GetObject(type, W("3"), kind, false)) << kind;
            EXPECT_EQ(nullptr,
                      map.GetObjectByIndex(type, nameAndParent, W("a#(NULL)"), kind, false))
                << kind;
        }
        // The child gets b#(NULL) where it was free, under the current kind, while the original
        // one stays with the other object.
        EXPECT_EQ(child.pObject,
                  map.GetObjectByIndex(type, nameAndParent, W("b#(NULL)"), kCurrent, false));
        EXPECT_EQ(other.pObject,
                  map.GetObjectByIndex(type, nameAndParent, W("b#(NULL)"), kOriginal, false));
        // The child has its primary key under both kinds and one unique key, the other object has
        // its two originals: 3 + 2 = 5. The entry for a#(NULL) under the original kind is gone,
        // with no replacement.
        EXPECT_EQ(5u, map.GetCount());
    }
    map.Clear();
}

TEST(COrmIdentityMap, UniqueKeysFollowTheAssociatedObjectsKey)
{
    COrmIdentityMap map;
    Held<CGParent> parent;
    Held<CGChild> child;
    child->H().name.Set(WString(L"Users"));
    child->H().toParent.AttachAssociatedObject(parent.pObject);
    // GetIndexKey composes the text from the object's values and needs no filing: neither object
    // is in the map here. The parent has no key yet, so its temporary id stands in the
    // association's part.
    EXPECT_EQ("Users#" + Uqid(*parent.pObject), String::ConvertToStdString(map.GetIndexKey(
                                                    child->GetIndexList().GetIndex(0u), kCurrent)));
    // Nothing is changed on the child, yet its key becomes Users#4, because the text is composed
    // from the associated object's key at the time of the call.
    parent->H().key.GetKeyProperty().Set(4);
    EXPECT_EQ("Users#4", String::ConvertToStdString(
                             map.GetIndexKey(child->GetIndexList().GetIndex(0u), kCurrent)));

    // A key made of foreign keys: the identity key is the associated keys.
    Held<CGChild> target;
    target->H().key.GetKeyProperty().Set(7);
    Held<CGLink> link;
    link->H().toParent.AttachAssociatedObject(parent.pObject);
    link->H().toChild.AttachAssociatedObject(target.pObject);
    // The link gets no key value of its own. Its parts are the parent's 4 and the target's 7, in
    // that order, so both associations are attached before filing.
    map.AddObject(link.pObject, kCurrent);
    EXPECT_TRUE(map.HasObject(StaticTypeOf<TM::Link>(), W("4#7"), kCurrent));
    // The primary key and the Pair index have the same text, 4#7, and are still separate entries,
    // told apart by the index.
    EXPECT_TRUE(map.HasObjectByIndex(StaticTypeOf<TM::Link>(), StaticTypeOf<TM::Link::Pair>(),
                                     W("4#7"), kCurrent));
    map.Clear();
}

TEST(COrmIdentityMap, RemovingAnUnfiledObjectThrows)
{
    COrmIdentityMap map;
    // Clearing an empty map is allowed and does nothing.
    map.Clear();
    Held<CGParent> parent;
    Failure failure = CatchFailure([&] { map.RemoveObject(parent.pObject); });
    EXPECT_EQ("Object doesn't exist in ID map", failure.title);
    // The object was never filed, so the message has a fixed word in the place where the error for
    // a second filing shows the object's key.
    EXPECT_EQ("Can't remove object with type [" + std::string(ParentType()) +
                  ",unavalable] because doesn't exist",
              failure.detail);
}

TEST(COrmIdentityMap, AFailedFilingLeavesNothingBehind)
{
    COrmIdentityMap map;
    Held<CGParent> parent;
    // Sets the current value alone. Without AcceptChanges the original stays null, so one of the
    // two requested kinds can be filed and the other cannot.
    parent->H().key.GetKeyProperty().Set(5);
    // Kind 1 reads the original key, still null: the identity key throws.
    Failure failure = CatchFailure([&] { map.AddObject(parent.pObject, kBoth); });
    EXPECT_EQ("NULL primary key", failure.title);
    // The current kind had a valid key, yet it is not filed either: a filing takes effect for all
    // requested kinds or for none.
    EXPECT_EQ(0u, map.GetCount());
    EXPECT_EQ(nullptr, parent->GetObjectHolder().GetOwnerIdentityMap());
}

TEST(COrmIdentityMap, DestroyedObjectLeavesTheMap)
{
    COrmIdentityMap map;
    Held<CGParent> kept;
    kept->H().name.Set(WString(L"kept"));
    map.AddObject(kept.pObject, kCurrent);
    {
        Held<CGParent> gone;
        gone->H().name.Set(WString(L"gone"));
        // The inner block ends this object's life while the map is still in use. Nothing calls
        // RemoveObject for it, so its two entries must go through its destruction.
        map.AddObject(gone.pObject, kCurrent);
        EXPECT_EQ(4u, map.GetCount());
    }
    EXPECT_EQ(2u, map.GetCount());
    map.RemoveObject(kept.pObject);
}

TEST(COrmIdentityMap, DestroyingAMapWithEntriesWarnsOnceAndResetsLinks)
{
    // Fetched before the map exists, because fetching clears the record and the warning comes when
    // the map is destroyed.
    CRecordingOutput& log = MainLog();
    // Declared outside the block so that they outlive the map. Their links must be null by then,
    // or they would refer to a map that is gone.
    Held<CGParent> a, b;
    {
        COrmIdentityMap map;
        map.AddObject(a.pObject, kCurrent);
        map.AddObject(b.pObject, kCurrent);
    }
    EXPECT_EQ(nullptr, a->GetObjectHolder().GetOwnerIdentityMap());
    EXPECT_EQ(nullptr, b->GetObjectHolder().GetOwnerIdentityMap());
    // One warning for the whole map, not one per object or entry. ASSERT stops the test before the
    // first line is read from an empty record.
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find("#WARNING: ORM Identity map isn't empty"));

    {
        // A map without entries is destroyed silently, so the count of lines stays at one.
        COrmIdentityMap empty;
    }
    EXPECT_EQ(1u, log.lines.size());
}

TEST(COrmIdentityMap, SavedFilingsComeBackExactly)
{
    stModel model;
    COrmIdentityMap map(&model.staticMap);
    Held<CGParent> parent;
    parent->H().name.Set(WString(L"Before"));
    map.AddObject(parent.pObject, kCurrent);
    const std::string uqid = Uqid(*parent.pObject);
    const auto saved = COrmIdentityMap::CreateFilings();
    // Copies the object's present entries into the store and returns how many there were. The
    // caller keeps that number, because restoring needs it.
    const size_t count = map.SaveObjectFilings(parent.pObject, *saved);
    EXPECT_EQ(2u, count);

    parent->H().key.GetKeyProperty().Set(5);
    parent->H().name.Set(WString(L"After"));
    parent->AcceptChanges(3);
    // The map now holds four entries, 5 and after under both kinds, and none of the saved ones.
    map.UpdateObjectKeys(parent.pObject, kBoth);
    ASSERT_TRUE(map.HasObject(ParentType(), W("5"), kOriginal));
    // Takes out what the object has now and puts back the saved entries, given by their start in
    // the store and their number. The keys come from the store: the test does not set the object's
    // own values back, yet it is found under its temporary id again.
    map.RestoreObjectFilings(parent.pObject, *saved, 0, count);
    EXPECT_FALSE(map.HasObject(ParentType(), W("5"), kBoth));
    EXPECT_EQ(parent.pObject, map.GetObject(ParentType(), W(uqid), kCurrent, false));
    // The saved text is the folded one, so no case rule is needed to find it after the restore.
    EXPECT_TRUE(
        map.HasObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(), W("before"), kCurrent));
    EXPECT_EQ(2u, map.GetCount());
    EXPECT_EQ(&map, parent->GetObjectHolder().GetOwnerIdentityMap());

    // Filings saved before the object was filed take it out again.
    Held<CGParent> fresh;
    const auto none = COrmIdentityMap::CreateFilings();
    // An object that is not in the map has nothing to save, and the zero itself records that.
    EXPECT_EQ(0u, map.SaveObjectFilings(fresh.pObject, *none));
    map.AddObject(fresh.pObject, kCurrent);
    // Restoring zero entries leaves the object with none, so it also loses its link to the map.
    map.RestoreObjectFilings(fresh.pObject, *none, 0, 0);
    EXPECT_FALSE(map.ContainsObject(fresh.pObject));
    EXPECT_EQ(nullptr, fresh->GetObjectHolder().GetOwnerIdentityMap());
    map.Clear();
}

// Filings of several objects share one store: each object gets back its own part, and the
// objects around it keep theirs.
TEST(COrmIdentityMap, FilingsSavedOneAfterAnotherComeBackEachItsOwn)
{
    stModel model;
    COrmIdentityMap map(&model.staticMap);
    Held<CGParent> first, second;
    first->H().name.Set(WString(L"First"));
    second->H().name.Set(WString(L"Second"));
    map.AddObject(first.pObject, kCurrent);
    map.AddObject(second.pObject, kCurrent);
    const std::string firstUqid = Uqid(*first.pObject);
    const std::string secondUqid = Uqid(*second.pObject);
    const auto saved = COrmIdentityMap::CreateFilings();
    // The store is filled in the order of the calls: the first object's two entries take positions
    // 0 and 1, the second's take 2 and 3.
    const size_t firstCount = map.SaveObjectFilings(first.pObject, *saved);
    const size_t secondCount = map.SaveObjectFilings(second.pObject, *saved);
    // These counts are the start and length passed to the restore calls, so the test stops if they
    // are wrong.
    ASSERT_EQ(2u, firstCount);
    ASSERT_EQ(2u, secondCount);

    first->H().key.GetKeyProperty().Set(5);
    second->H().key.GetKeyProperty().Set(6);
    second->H().name.Set(WString(L"Moved"));
    first->AcceptChanges(3);
    second->AcceptChanges(3);
    map.UpdateObjectKeys(first.pObject, kBoth);
    map.UpdateObjectKeys(second.pObject, kBoth);

    // The second part starts at position 2, the number of entries saved before it. It is restored
    // first to show that the parts do not depend on being put back in the order they were saved.
    map.RestoreObjectFilings(second.pObject, *saved, firstCount, secondCount);
    EXPECT_EQ(second.pObject, map.GetObject(ParentType(), W(secondUqid), kCurrent, false));
    EXPECT_FALSE(map.HasObject(ParentType(), W("6"), kBoth));
    EXPECT_TRUE(
        map.HasObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(), W("second"), kCurrent));
    EXPECT_FALSE(
        map.HasObjectByIndex(ParentType(), StaticTypeOf<TM::Parent::Uid>(), W("moved"), kBoth));
    // The first object must still have its changed key under both kinds: restoring its neighbour
    // does not reach into its entries.
    EXPECT_EQ(first.pObject, map.GetObject(ParentType(), W("5"), kOriginal, false));
    EXPECT_EQ(first.pObject, map.GetObject(ParentType(), W("5"), kCurrent, false));

    map.RestoreObjectFilings(first.pObject, *saved, 0, firstCount);
    EXPECT_EQ(first.pObject, map.GetObject(ParentType(), W(firstUqid), kCurrent, false));
    EXPECT_FALSE(map.HasObject(ParentType(), W("5"), kBoth));
    // Both objects are back to one kind with two keys each, 2 + 2, down from eight after the
    // update.
    EXPECT_EQ(4u, map.GetCount());
    map.Clear();
}

// Room made ahead, larger or smaller than the map, moves no entry: every object is still found
// by each of its keys, and objects filed after it are found as well.
TEST(COrmIdentityMap, ReservingRoomKeepsEveryFiling)
{
    COrmIdentityMap map;
    // Each holder is allocated on its own, so a growing vector moves pointers and not the holders.
    std::vector<std::unique_ptr<Held<CGChild>>> children;
    const auto fileChild = [&](int key) {
        children.push_back(std::make_unique<Held<CGChild>>());
        // Key and name go together, key 7 with name c7, so the later checks can derive both key
        // texts from the number alone.
        SetAccepted(*children.back(), key, (L"c" + std::to_wstring(key)).c_str());
        map.AddObject(children.back()->pObject, kBoth);
    };
    for (int key = 1; key <= 40; ++key)
        fileChild(key);
    const unsigned int count = map.GetCount();
    // With 40 children of four entries the count is 160, so the requests are for 0, 80 and 8000
    // entries. The first two are below what is already filed and must not drop anything.
    for (unsigned int entries : {0u, count / 2, count * 50}) {
        map.Reserve(entries);
        EXPECT_EQ(count, map.GetCount());
    }
    // These are filed after the last request, so they test inserting into the enlarged map and not
    // just reading from it.
    for (int key = 41; key <= 60; ++key)
        fileChild(key);
    for (const auto& child : children) {
        const int key = (*child)->H().key.GetKeyProperty().Get(Orm::enmSerializationModeCurrent);
        for (auto kind : {kCurrent, kOriginal}) {
            EXPECT_EQ(child->pObject, map.GetObject(StaticTypeOf<TM::Child>(),
                                                    W(std::to_string(key)), kind, false));
            EXPECT_EQ(child->pObject,
                      map.GetObjectByIndex(StaticTypeOf<TM::Child>(),
                                           StaticTypeOf<TM::Child::NameAndParent>(),
                                           W("c" + std::to_string(key) + "#(NULL)"), kind, false));
        }
    }
    // 160 / 40 gives 4 entries per child, times 60 children makes 240.
    EXPECT_EQ(count / 40 * 60, map.GetCount());
    map.Clear();
}

// Keys are filed in a compact byte form: whatever characters the names hold, an object is found
// by exactly the key texts a plain map of texts finds it by, and the first filing of a text wins.
TEST(COrmIdentityMap, AnyCharactersFindWhatAMapOfTextsFinds)
{
    // The characters are chosen to collide in a careless byte form. The hash sign and the
    // backslash have a meaning in key texts. Where wchar_t has 32 bits, 0x4142 and 0x80000041 both
    // contain the byte 0x41 of the letter A, so dropping or splitting the upper bytes would
    // confuse them with plain letters. Names of one to three characters make equal texts likely.
    const wchar_t alphabet[] = {L'a',          L'A',     L'#',     L'\\',   L'\x80',
                                L'\xe9',       L'\x4142', L'\x41', L'\x20ac',
                                static_cast<wchar_t>(0x1f600), static_cast<wchar_t>(0x80000041)};
    // The fixed seed gives the same names in every run, so a failure can be repeated.
    std::mt19937 random(11);
    auto name = [&] {
        std::wstring text;
        const int length = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % (sizeof(alphabet) / sizeof(alphabet[0]))];
        return text;
    };
    // Composes the expected key text independently of the map. A hash sign or backslash in the
    // name gets a backslash before it, since an unescaped hash sign separates the parts: the name
    // a# becomes a\##(NULL). The child has no parent, hence the null part at the end.
    auto key = [](const std::wstring& text) {
        std::wstring escaped;
        for (wchar_t ch : text) {
            if (ch == L'#' || ch == L'\\')
                escaped += L'\\';
            escaped += ch;
        }
        return escaped + L"#(NULL)";
    };
    stModel model;
    COrmIdentityMap map(&model.staticMap);
    std::vector<std::unique_ptr<Held<CGChild>>> children;
    std::map<std::wstring, Orm::IOrmObject*> expected;
    std::vector<std::wstring> asked;
    for (int i = 0; i < 300; ++i) {
        const std::wstring text = name();
        asked.push_back(text);
        // Every third name is asked for but not filed, which leaves 200 objects for 300 questions.
        // Such a name must give null unless another object happened to be filed under the same
        // text.
        if (i % 3 == 0)
            continue;
        children.push_back(std::make_unique<Held<CGChild>>());
        CGChild* pChild = children.back()->pObject;
        pChild->H().name.Set(WString(text.c_str(), static_cast<int>(text.size())));
        map.AddObject(pChild, kCurrent);
        // emplace keeps the existing value on a duplicate, which is the same rule as the map's:
        // the first filing wins.
        expected.emplace(key(text), pChild);
    }
    for (const std::wstring& text : asked) {
        const std::wstring keyText = key(text);
        const auto found = expected.find(keyText);
        // The same comparison covers hits, misses and duplicates, since the plain map supplies the
        // expected object or its absence.
        EXPECT_EQ(found == expected.end() ? nullptr : found->second,
                  map.GetObjectByIndex(StaticTypeOf<TM::Child>(),
                                       StaticTypeOf<TM::Child::NameAndParent>(),
                                       WString(keyText.c_str(), static_cast<int>(keyText.size())),
                                       kBoth, false));
    }
    map.Clear();
}

namespace
{

// A parent that counts how often a map tells it that it left.
class CCountingParent : public CGParent
{
public:
    // Counts first and then lets the base do its work, so the object's link is still reset as for
    // an ordinary parent.
    void ResetOwnerIdentityMap() override
    {
        ++resets;
        CGParent::ResetOwnerIdentityMap();
    }
    int resets = 0;
};

} // namespace

// Clearing tells each object once per entry it still has, and nothing for the slots that objects
// taken out before left free.
TEST(COrmIdentityMap, ClearTellsEachObjectOncePerEntry)
{
    COrmIdentityMap map;
    Held<CCountingParent> current, gone, both;
    current->H().name.Set(WString(L"current"));
    gone->H().name.Set(WString(L"gone"));
    both->H().key.GetKeyProperty().Set(7);
    both->H().name.Set(WString(L"both"));
    // Filing under both kinds needs an original key, so the values are accepted first.
    both->AcceptChanges(3);
    map.AddObject(current.pObject, kCurrent);
    map.AddObject(gone.pObject, kCurrent);
    map.AddObject(both.pObject, kBoth);
    map.RemoveObject(gone.pObject);
    // RemoveObject tells the object once, although it had two entries.
    EXPECT_EQ(1, gone->resets);
    map.Clear();
    // Clear goes by entries: two keys under one kind make 2 calls, and two keys under two kinds
    // make 4 for the object below.
    EXPECT_EQ(2, current->resets);
    EXPECT_EQ(4, both->resets);
    // Unchanged since its removal, so Clear did not reach the object through the places its
    // entries had used.
    EXPECT_EQ(1, gone->resets);
    EXPECT_EQ(0u, map.GetCount());
    EXPECT_FALSE(map.ContainsObject(both.pObject));
    EXPECT_FALSE(map.HasObject(ParentType(), W("7"), kBoth));
}

// Many more objects than a table's first room, filed, refiled under new names and taken out in a
// random order, and the map emptied and filled again: every key finds exactly its object.
TEST(COrmIdentityMap, KeysStayFoundThroughChurnGrowthAndEmptying)
{
    COrmIdentityMap map;
    const int kObjects = 2000;
    std::vector<std::unique_ptr<Held<CGParent>>> parents;
    std::vector<std::string> names(kObjects);
    // The test's own record of which objects are in the map. Together with the names and the
    // running entry count it predicts the result of every lookup.
    std::vector<bool> filed(kObjects, false);
    for (int i = 0; i < kObjects; ++i)
        parents.push_back(std::make_unique<Held<CGParent>>());
    const char* uid = StaticTypeOf<TM::Parent::Uid>();
    std::mt19937 random(3);
    unsigned int entries = 0;
    // Asks for every object by both its keys, filed or not. One that was taken out is asked for
    // under its last name, so an entry left behind would show.
    const auto check = [&](int round) {
        for (int i = 0; i < kObjects; ++i) {
            Orm::IOrmObject* pObject = parents[i]->pObject;
            Orm::IOrmObject* pExpected = filed[i] ? pObject : nullptr;
            ASSERT_EQ(pExpected, map.GetObject(ParentType(), W(Uqid(*pObject)), kCurrent, false))
                << "round " << round << ", object " << i;
            ASSERT_EQ(pExpected, map.GetObjectByIndex(ParentType(), uid, W(names[i]), kBoth, false))
                << "round " << round << ", object " << i;
            ASSERT_EQ(filed[i], map.ContainsObject(pObject));
        }
        ASSERT_EQ(entries, map.GetCount()) << "round " << round;
    };
    for (int round = 0; round < 8; ++round) {
        std::vector<int> order(kObjects);
        for (int i = 0; i < kObjects; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        // One round takes every object out, so that the next one fills an emptied map.
        const bool bEmptying = round == 6;
        for (int i : order) {
            Held<CGParent>& parent = *parents[i];
            // For a filed object 0 means remove, 1 rename and 2 leave alone. An unfiled object is
            // filed again whatever the number, except in the emptying round. In round 0 nothing is
            // filed yet, so all 2000 objects go in and the count reaches 4000.
            const unsigned int step = random() % 3;
            if (filed[i] && (bEmptying || step == 0)) {
                map.RemoveObject(parent.pObject);
                filed[i] = false;
                // Each object is filed under one kind and so has two entries, its primary key and
                // its name.
                entries -= 2;
            } else if (!bEmptying && (!filed[i] || step == 1)) {
                // A new name: refiling moves the unique key and keeps the identity's entry.
                names[i] = "n" + std::to_string(i) + "r" + std::to_string(round);
                parent->H().name.Set(W(names[i]));
                map.AddOrUpdateObject(parent.pObject, kCurrent);
                // Read before the flag is set below: refiling an object moves a key and adds no
                // entry.
                entries += filed[i] ? 0 : 2;
                filed[i] = true;
            }
        }
        check(round);
        // ASSERT inside the lambda leaves only the lambda, so the loop has to stop by itself after
        // a failed check.
        if (::testing::Test::HasFatalFailure())
            return;
    }
    map.Clear();
}

// Filings put back after a rolled-back run leave a key that another object took in the meantime
// with that object; the restored object gets the rest of its keys back.
TEST(COrmIdentityMap, RestoredFilingsLeaveAKeyTakenMeanwhileWithItsTaker)
{
    COrmIdentityMap map;
    Held<CGParent> first, second;
    first->H().name.Set(WString(L"Users"));
    map.AddObject(first.pObject, kCurrent);
    const auto saved = COrmIdentityMap::CreateFilings();
    // The saved entries are the temporary id and Users, both under the current kind.
    const size_t count = map.SaveObjectFilings(first.pObject, *saved);
    ASSERT_EQ(2u, count);

    first->H().name.Set(WString(L"Orders"));
    // Moves the object to Orders and so frees Users. Without this step the second object could not
    // take the name.
    map.UpdateObjectKeys(first.pObject, kCurrent);
    second->H().name.Set(WString(L"Users"));
    map.AddObject(second.pObject, kCurrent);
    // Orders is taken out and the primary key stays. The saved entry for Users is skipped, because
    // the second object holds it now and a restore does not push another object out.
    map.RestoreObjectFilings(first.pObject, *saved, 0, count);

    const char* uid = StaticTypeOf<TM::Parent::Uid>();
    EXPECT_EQ(second.pObject, map.GetObjectByIndex(ParentType(), uid, W("Users"), kCurrent, false));
    EXPECT_EQ(nullptr, map.GetObjectByIndex(ParentType(), uid, W("Orders"), kBoth, false));
    EXPECT_EQ(first.pObject, map.GetObject(ParentType(), W(Uqid(*first.pObject)), kCurrent, false));
    // One entry for the first object and two for the second.
    EXPECT_EQ(3u, map.GetCount());
    // A single remaining entry is enough for the object to belong to the map.
    EXPECT_EQ(&map, first->GetObjectHolder().GetOwnerIdentityMap());

    // The taker lets the key go; the restored object does not get it back by itself.
    map.RemoveObject(second.pObject);
    // The skipped entry is not remembered for later. To get the name, the first object would have
    // to be filed again.
    EXPECT_EQ(nullptr, map.GetObjectByIndex(ParentType(), uid, W("Users"), kBoth, false));
    EXPECT_EQ(1u, map.GetCount());
    map.Clear();
}

// Objects destroyed in a release leave the map as if one by one: whether most of the map goes
// (the entries that stay are filed afresh) or a few among many (erased one by one). What stays
// is found under every key, and a call in the middle of the release sees the leavers gone.
TEST(COrmIdentityMap, ObjectsDestroyedInAReleaseLeaveAsIfOneByOne)
{
    const char* uid = StaticTypeOf<TM::Parent::Uid>();
    // Runs both ways of leaving with the same expectations, so the result must not depend on how
    // many objects go.
    for (const int kLeaving : {1900, 12}) {
        SCOPED_TRACE("leaving " + std::to_string(kLeaving));
        COrmIdentityMap map;
        const int kObjects = 2000;
        std::vector<std::unique_ptr<Held<CGParent>>> parents;
        std::vector<std::string> names;
        for (int i = 0; i < kObjects; ++i) {
            parents.push_back(std::make_unique<Held<CGParent>>());
            names.push_back("p" + std::to_string(i));
            parents.back()->pObject->H().name.Set(W(names.back()));
            map.AddObject(parents.back()->pObject, kCurrent);
        }
        std::vector<int> order(kObjects);
        for (int i = 0; i < kObjects; ++i)
            order[i] = i;
        // The generator starts from the same seed in both cases, so they take objects out in the
        // same order, one just goes further.
        std::shuffle(order.begin(), order.end(), std::mt19937(5));
        std::vector<bool> left(kObjects, false);
        {
            // The release lasts as long as this variable, up to the end of the block. It needs a
            // name, since an unnamed object would end at once, before the first object is
            // destroyed.
            const Orm::CIdentityMapRelease release(&map);
            for (int n = 0; n < kLeaving; ++n) {
                parents[order[n]].reset();
                left[order[n]] = true;
                // Queries the map while the release is still open. With 1900 leaving this happens
                // at n = 950, after 951 objects have gone, so the count must be 2 * (2000 - 951) =
                // 2098. With 12 it happens at n = 6 and the count is 3986.
                if (n == kLeaving / 2) {
                    EXPECT_EQ(nullptr, map.GetObjectByIndex(ParentType(), uid, W(names[order[0]]),
                                                            kCurrent, false));
                    EXPECT_EQ(2u * (kObjects - n - 1), map.GetCount());
                }
            }
        }
        // After the release 200 entries remain in the first case and 3976 in the second.
        EXPECT_EQ(2u * (kObjects - kLeaving), map.GetCount());
        for (int i = 0; i < kObjects; ++i) {
            Orm::IOrmObject* pExpected = left[i] ? nullptr : parents[i]->pObject;
            // The lookup uses the stored name, because the holders of the objects that left are
            // already null.
            ASSERT_EQ(pExpected, map.GetObjectByIndex(ParentType(), uid, W(names[i]), kBoth, false))
                << "object " << i;
            if (!left[i]) {
                ASSERT_EQ(pExpected, map.GetObject(ParentType(), W(Uqid(*parents[i]->pObject)),
                                                   kCurrent, false));
                ASSERT_TRUE(map.ContainsObject(parents[i]->pObject));
            }
        }
        // The map stays whole for what comes next.
        Held<CGParent> later;
        // Takes the name of the first object that left. If its entry had survived, the new object
        // would be refused the key and the search would not return it.
        later->H().name.Set(W(names[order[0]]));
        map.AddObject(later.pObject, kCurrent);
        EXPECT_EQ(later.pObject,
                  map.GetObjectByIndex(ParentType(), uid, W(names[order[0]]), kCurrent, false));
        map.Clear();
    }
}

// In a release, a key an object left with is free at once for a new object, which may even be
// made where the old one was; an object never filed still cannot be removed.
TEST(COrmIdentityMap, AKeyLeftInAReleaseIsFreeForTheNextObject)
{
    COrmIdentityMap map;
    const char* uid = StaticTypeOf<TM::Parent::Uid>();
    // Declared after the map, so it ends before the map does. It stays open for the whole test,
    // and the checks below all run inside it.
    const Orm::CIdentityMapRelease release(&map);
    for (int round = 0; round < 50; ++round) {
        auto gone = std::make_unique<Held<CGParent>>();
        gone->pObject->H().name.Set(WString(L"Users"));
        map.AddObject(gone->pObject, kCurrent);
        // The object goes by destruction and not by RemoveObject, so its departure is handled by
        // the open release.
        gone.reset();
        Held<CGParent> next;
        next->H().name.Set(WString(L"Users"));
        map.AddObject(next.pObject, kCurrent);
        // Must give the new object, even if it has the same address as the one just destroyed.
        // Many rounds make such a reuse likelier.
        ASSERT_EQ(next.pObject, map.GetObjectByIndex(ParentType(), uid, W("Users"), kBoth, false));
        ASSERT_EQ(2u, map.GetCount());
        // Explicit removal works during a release too and leaves the map empty for the next round.
        map.RemoveObject(next.pObject);
    }
    Held<CGParent> unfiled;
    // The 50 objects destroyed before must not make an unknown object look like one that has left:
    // it gets the same error as outside a release, and the count stays at zero.
    Failure failure = CatchFailure([&] { map.RemoveObject(unfiled.pObject); });
    EXPECT_EQ("Object doesn't exist in ID map", failure.title);
    EXPECT_EQ(0u, map.GetCount());
}
