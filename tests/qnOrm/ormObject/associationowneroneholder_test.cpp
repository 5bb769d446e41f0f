#include <qnOrm/ormObject/associations/associationowneroneholder.h>

#include <tests/qnOrm/ormtestgraph.h>

#include <qnOrm/utility/hashHelper/keyhashcreator.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace OrmTestGraph;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

const auto kCurrent = Orm::enmSerializationModeCurrent;
const auto kOriginal = Orm::enmSerializationModeOriginal;

std::string KeyText(const Orm::IOrmObjectPrimaryKey& key)
{
    if (key.IsNull())
        return "null";
    Orm::Utility::KeyHashCreator hash(kCurrent, Orm::Utility::KeyHashCreator::NullModeAsValue);
    hash.HashPrimaryKey(&key);
    return String::ConvertToStdString(hash.GetKey());
}

// A child whose to-one leads to a parent, with a fake entity manager whose parent repository
// answers the prepared parent (stored as 7 when a scene stores it).
struct stOwnerScene {
    CFakeEntityManager manager;
    Held<CGChild> child;
    Held<CGParent> parent;
    Held<CGNode> stranger;
    Orm::COrmObjectSingleContainer lastRead;

    Orm::IOrmObjectAssociation& Holder() { return child->H().toParent; }
    void AttachOwner() { child->SetOwnerEntityManager(&manager); }
    // A row mapped onto the child: the key written through GetKeyForUpdate, then accepted.
    void MapKey(const wchar_t* value)
    {
        Holder().GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(value);
        Holder().AcceptChanges();
    }
    void StoreParent(int id)
    {
        parent->H().key.GetKeyProperty().Set(id);
        parent->AcceptChanges(3);
    }
    void ParentInStore() { manager.pParents->pByPrimaryKey = parent.pObject; }
    void Read(bool bOnlyIdentityMap = false)
    {
        lastRead = Holder().GetAssociatedBaseObject(bOnlyIdentityMap, false);
    }

    // Every answer of the holder that a caller can see, without loading anything.
    std::string Describe()
    {
        Orm::IOrmObjectAssociation& holder = Holder();
        Orm::IOrmObjectPrimaryKey& current = holder.GetKey(kCurrent);
        std::string mode1 = KeyText(current);
        if (&current == &parent->GetPrimaryKey())
            mode1 = "target:" + mode1;
        const Orm::IOrmObject* pHeld = child->H().toParent.GetContainer().Get();
        std::string text = std::string("pending=") + (holder.IsLoaded() ? "1" : "0") +
                           " modified=" + (holder.IsModified() ? "1" : "0") +
                           " keyNull=" + (holder.IsKeyNull() ? "1" : "0") +
                           " has=" + (holder.HasAssociatedObject() ? "1" : "0") +
                           " mode1=" + mode1 + " mode2=" + KeyText(holder.GetKey(kOriginal)) +
                           " held=" + (pHeld == nullptr ? "none" : "parent") +
                           " queries=" + std::to_string(manager.pParents->primaryKeyCalls);
        if (!lastRead.IsEmpty())
            text += " read=parent";
        return text;
    }
};

struct stOwnerRow {
    const char* name;
    std::function<void(stOwnerScene&)> act;
    const char* expected;
};

} // namespace

TEST(AssociationOwnerOneHolder, StatesAndTransitions)
{
    const std::vector<stOwnerRow> rows = {
        {"new holder, read", [](stOwnerScene& s) { s.AttachOwner(), s.Read(); },
         "pending=1 modified=0 keyNull=1 has=0 mode1=null mode2=null held=none queries=0"},
        {"unsaved target attached",
         [](stOwnerScene& s) { s.Holder().AttachAssociatedObject(s.parent.pObject); },
         "pending=0 modified=1 keyNull=1 has=1 mode1=target:null mode2=null held=parent "
         "queries=0"},
        {"target stored as 7",
         [](stOwnerScene& s) {
             s.Holder().AttachAssociatedObject(s.parent.pObject);
             s.StoreParent(7);
         },
         "pending=0 modified=1 keyNull=0 has=1 mode1=target:7 mode2=null held=parent queries=0"},
        {"target stored, owner accepts",
         [](stOwnerScene& s) {
             s.Holder().AttachAssociatedObject(s.parent.pObject);
             s.StoreParent(7);
             s.Holder().AcceptChanges();
         },
         "pending=0 modified=0 keyNull=0 has=1 mode1=target:7 mode2=7 held=parent queries=0"},
        {"key 5 mapped", [](stOwnerScene& s) { s.AttachOwner(), s.MapKey(L"5"); },
         "pending=1 modified=0 keyNull=0 has=1 mode1=5 mode2=5 held=none queries=0"},
        {"key 5 read once",
         [](stOwnerScene& s) {
             s.StoreParent(5);
             s.ParentInStore();
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read();
         },
         "pending=0 modified=0 keyNull=0 has=1 mode1=target:5 mode2=5 held=parent queries=1 "
         "read=parent"},
        {"key 5 read twice",
         [](stOwnerScene& s) {
             s.StoreParent(5);
             s.ParentInStore();
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read();
             s.Read();
         },
         "pending=0 modified=0 keyNull=0 has=1 mode1=target:5 mode2=5 held=parent queries=1 "
         "read=parent"},
        {"key 5, owner without entity manager", [](stOwnerScene& s) { s.MapKey(L"5"), s.Read(); },
         "pending=1 modified=0 keyNull=0 has=1 mode1=5 mode2=5 held=none queries=0"},
        {"key 5 without a row",
         [](stOwnerScene& s) {
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read();
         },
         "pending=0 modified=0 keyNull=1 has=0 mode1=null mode2=5 held=none queries=1"},
        {"key 5, identity map only, target not in memory",
         [](stOwnerScene& s) {
             s.StoreParent(5);
             s.ParentInStore();
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read(true);
         },
         "pending=1 modified=0 keyNull=0 has=1 mode1=5 mode2=5 held=none queries=1"},
        {"key 5, identity map only, then an ordinary read",
         [](stOwnerScene& s) {
             s.StoreParent(5);
             s.ParentInStore();
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read(true);
             s.Read();
         },
         "pending=0 modified=0 keyNull=0 has=1 mode1=target:5 mode2=5 held=parent queries=2 "
         "read=parent"},
        {"key 5, identity map only, target in memory",
         [](stOwnerScene& s) {
             s.StoreParent(5);
             s.ParentInStore();
             s.manager.pParents->bInIdentityMap = true;
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read(true);
         },
         "pending=0 modified=0 keyNull=0 has=1 mode1=target:5 mode2=5 held=parent queries=1 "
         "read=parent"},
        {"key 5 removed",
         [](stOwnerScene& s) {
             s.AttachOwner();
             s.MapKey(L"5");
             s.Holder().RemoveAssociatedObject();
         },
         "pending=0 modified=1 keyNull=1 has=0 mode1=null mode2=5 held=none queries=0"},
        {"key 5, null attached",
         [](stOwnerScene& s) {
             s.AttachOwner();
             s.MapKey(L"5");
             s.Holder().AttachAssociatedObject(nullptr);
         },
         "pending=0 modified=1 keyNull=1 has=0 mode1=null mode2=5 held=none queries=0"},
        {"resolved key 5 removed",
         [](stOwnerScene& s) {
             s.StoreParent(5);
             s.ParentInStore();
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read();
             s.Holder().RemoveAssociatedObject();
         },
         "pending=0 modified=1 keyNull=1 has=0 mode1=null mode2=5 held=none queries=1 "
         "read=parent"},
        {"resolved, mapped again",
         [](stOwnerScene& s) {
             s.StoreParent(5);
             s.ParentInStore();
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read();
             s.MapKey(L"6");
         },
         "pending=1 modified=0 keyNull=0 has=1 mode1=6 mode2=6 held=parent queries=1 "
         "read=parent"},
    };
    for (const stOwnerRow& row : rows) {
        stOwnerScene scene;
        row.act(scene);
        EXPECT_EQ(row.expected, scene.Describe()) << row.name;
    }
}

TEST(AssociationOwnerOneHolder, NullAttachedOverKeyFiveMarksTheKeyModified)
{
    stOwnerScene scene;
    scene.MapKey(L"5");
    scene.Holder().AttachAssociatedObject(nullptr);
    Orm::IOrmObjectProperty& property = *scene.Holder().GetKey(kOriginal).GetKeyProperties()[0];
    EXPECT_TRUE(property.IsModified());
    EXPECT_EQ(L"5", property.GetValueAsString(kCurrent));
}

TEST(AssociationOwnerOneHolder, ObjectOfAnotherClassLeavesEveryAnswerAsItWas)
{
    const std::vector<stOwnerRow> starts = {
        {"new", [](stOwnerScene&) {}, ""},
        {"key 5", [](stOwnerScene& s) { s.AttachOwner(), s.MapKey(L"5"); }, ""},
        {"attached", [](stOwnerScene& s) { s.Holder().AttachAssociatedObject(s.parent.pObject); },
         ""},
        {"resolved",
         [](stOwnerScene& s) {
             s.StoreParent(5);
             s.ParentInStore();
             s.AttachOwner();
             s.MapKey(L"5");
             s.Read();
         },
         ""},
    };
    for (const stOwnerRow& start : starts) {
        stOwnerScene scene;
        start.act(scene);
        const std::string before = scene.Describe();
        Failure failure =
            CatchFailure([&] { scene.Holder().AttachAssociatedObject(scene.stranger.pObject); });
        EXPECT_EQ("Convert from ISmartObject failed", failure.title) << start.name;
        EXPECT_NE(std::string::npos, failure.detail.find("OrmTestGraph::CGNode")) << start.name;
        EXPECT_EQ(before, scene.Describe()) << start.name;
    }
}

TEST(AssociationOwnerOneHolder, RepositoryAnswerOfAnotherClassLeavesTheHolderPending)
{
    stOwnerScene scene;
    scene.manager.pParents->pByPrimaryKey = scene.stranger.pObject;
    scene.AttachOwner();
    scene.MapKey(L"5");
    const std::string before = scene.Describe();
    Failure failure = CatchFailure([&] { scene.Read(); });
    EXPECT_EQ("Convert from ISmartObject failed", failure.title);
    // Only the count of look-ups moved.
    EXPECT_EQ("pending=1 modified=0 keyNull=0 has=1 mode1=5 mode2=5 held=none queries=0", before);
    EXPECT_EQ("pending=1 modified=0 keyNull=0 has=1 mode1=5 mode2=5 held=none queries=1",
              scene.Describe());
}

TEST(AssociationOwnerOneHolder, ReloadFetchesAgainByTheStoredKey)
{
    stOwnerScene scene;
    scene.StoreParent(5);
    scene.ParentInStore();
    scene.AttachOwner();
    scene.MapKey(L"5");
    EXPECT_EQ(scene.parent.pObject, scene.child->H().toParent.Get(false).Get());
    Held<CGParent> other;
    scene.manager.pParents->pByPrimaryKey = other.pObject;
    EXPECT_EQ(other.pObject, scene.child->H().toParent.GetAssociatedObject(true).Get());
    EXPECT_EQ(2, scene.manager.pParents->primaryKeyCalls);

    // An unsaved object's null key is never looked up, also with reload.
    Held<CGParent> unsaved;
    scene.Holder().AttachAssociatedObject(unsaved.pObject);
    scene.Holder().AcceptChanges();
    EXPECT_EQ(unsaved.pObject, scene.Holder().GetAssociatedBaseObject(false, true).Get());
    EXPECT_EQ(2, scene.manager.pParents->primaryKeyCalls);
}

TEST(AssociationOwnerOneHolder, RequiredAndOptionalInstancesDifferOnlyInIsRequired)
{
    typedef Orm::AssociationOwnerOneHolder<CGParent, TM::Parent, TM::Child::ToParent,
                                           Orm::PrimaryKey1<int>, Orm::RequiredAssociation>
        Required;
    typedef Orm::AssociationOwnerOneHolder<CGParent, TM::Parent, TM::Child::ToParent,
                                           Orm::PrimaryKey1<int>, Orm::OptionalAssociation>
        Optional;
    Required required;
    Optional optional;
    Held<CGParent> parent;
    Orm::IOrmObjectAssociation* holders[] = {&required, &optional};

    auto answers = [](Orm::IOrmObjectAssociation& holder) {
        return std::string() + (holder.IsLoaded() ? "P" : "p") + (holder.IsModified() ? "M" : "m") +
               (holder.IsKeyNull() ? "N" : "n") + (holder.IsKeyEmpty() ? "E" : "e") +
               (holder.HasAssociatedObject() ? "H" : "h") +
               (holder.HasAnyAssociatedObject() ? "A" : "a") + (holder.IsOwnerSide() ? "O" : "o") +
               (holder.IsToMany() ? "T" : "t") + (holder.IsSelfReferring() ? "S" : "s") + " " +
               KeyText(holder.GetKey(kCurrent)) + "/" + KeyText(holder.GetKey(kOriginal)) + " " +
               holder.GetAssociationTag();
    };
    const std::vector<std::function<void(Orm::IOrmObjectAssociation&)>> steps = {
        [](Orm::IOrmObjectAssociation&) {},
        [](Orm::IOrmObjectAssociation& h) {
            h.GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(L"5");
        },
        [](Orm::IOrmObjectAssociation& h) { h.AcceptChanges(); },
        [&](Orm::IOrmObjectAssociation& h) { h.AttachAssociatedObject(parent.pObject); },
        [](Orm::IOrmObjectAssociation& h) { h.AcceptChanges(); },
        [](Orm::IOrmObjectAssociation& h) { h.RemoveAssociatedObject(); },
        [](Orm::IOrmObjectAssociation& h) { h.SetModified(); },
    };
    int n = 0;
    for (const auto& step : steps) {
        for (Orm::IOrmObjectAssociation* pHolder : holders)
            step(*pHolder);
        EXPECT_EQ(answers(required), answers(optional)) << n;
        ++n;
    }
    EXPECT_TRUE(required.IsRequired());
    EXPECT_FALSE(optional.IsRequired());
}
