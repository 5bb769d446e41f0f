/*
 * Checks how a generated ORM object and its holder answer for type, key, properties, associations,
 * indexes and the link to an identity map. A test changes fields through H() or TypedHolder() and
 * then asks the object, so both sides must show the same state. Holders, keys and indexes are
 * compared by address, because a lookup has to hand out the registered member itself and not an
 * equal copy. Errors are caught with CatchFailure and their texts compared literally, so a
 * reworded message breaks these tests. Where an identity map takes part, it is declared before the
 * object and outlives it.
 */
#include <qnOrm/ormObject/object/objectholder.h>

#include <tests/qnOrm/ormtestobjects.h>

#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/indexes/indexlist.h>
#include <qnOrm/ormObject/object/associationlist.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
using OrmTestObjects::CLinkObject;
using OrmTestObjects::CParentObject;
using OrmTestObjects::CRecordingIdentityMap;
using Quenta::Orm::ObjectHolder;
using Quenta::Orm::StaticTypeOf;

typedef String::CSmartString<wchar_t> WString;

namespace
{

std::string Text(const WString& text)
{
    return String::ConvertToStdString(text);
}

// A link whose key association answers a two-column key: three values for two key columns.
struct WideKeyLinkHolder : public OrmTestObjects::LinkHolder {
    // Only the parent association is redirected; the child one keeps its one-column key, which
    // gives 2 + 1 values. The body runs after wideKey is constructed, so the stored pointer refers
    // to a finished member of the same holder.
    explicit WideKeyLinkHolder(Quenta::Orm::IOrmObject* pOwner) : LinkHolder(pOwner)
    {
        toParent.m_pKey = &wideKey;
    }
    Quenta::Orm::PrimaryKey2<int, int> wideKey;
};
class CWideKeyLinkObject : public Quenta::Orm::CGeneratedObjectBase<WideKeyLinkHolder>
{
};

} // namespace

TEST(ObjectHolder, NewObjectHasTypeAndNullKeyAndNoLinks)
{
    CParentObject parent;
    EXPECT_EQ(StaticTypeOf<OrmTestModel::Parent>(), parent.GetObjectType());
    // The key handed out is the holder's own member, so a change made through H().key is seen by
    // the object at once.
    EXPECT_EQ(&parent.H().key, &parent.GetPrimaryKey());
    EXPECT_TRUE(parent.GetPrimaryKey().IsNull());
    EXPECT_EQ(nullptr, parent.GetObjectHolder().GetOwnerIdentityMap());
    EXPECT_EQ(nullptr, parent.GetOwnerEntityManager());
    EXPECT_EQ(&parent, parent.GetObjectHolder().GetOwner());
    EXPECT_EQ(2u, parent.GetPropertyList().GetCount());
    EXPECT_EQ(&parent.H().flag, &parent.GetPropertyList().GetHolder(1));
}

TEST(ObjectHolder, ObjectWithoutTypeTagOrEntityManagerFails)
{
    CParentObject parent;
    // Clearing the tag by hand is needed because a newly built object already carries one, as the
    // test above shows.
    parent.H().SetObjectType(nullptr);
    Failure noType = CatchFailure([&] { parent.GetObjectType(); });
    EXPECT_EQ("Object doesn't have StaticType", noType.title);
    EXPECT_EQ("Integrity error, object without StaticType information", noType.detail);

    Failure noManager = CatchFailure([&] { parent.GetOwnerEntityManagerRef(); });
    EXPECT_TRUE(noManager.bThrown);
    // This failure carries its message in the detail and leaves the title empty, so bThrown is
    // checked as well.
    EXPECT_EQ("", noManager.title);
    EXPECT_EQ("Object doesn't have EntityManager", noManager.detail);
}

TEST(ObjectHolder, AcceptChangesAndIsModifiedByPart)
{
    // The part number selects what is accepted or asked: 0 the key, 1 the properties, 2 the
    // associations, 3 all of them. 5 matches no part, so accepting it must leave every change
    // pending.
    struct Case {
        int part;
        bool keyAccepted;
        bool propertiesAccepted;
        bool associationsAccepted;
    } cases[] = {
        {0, true, false, false}, {1, false, true, false},  {2, false, false, true},
        {3, true, true, true},   {5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        CLinkObject link;
        link.H().key.GetFirst().Set(3);
        link.H().weight.Set(0.5);
        link.H().toParent.SetModified();
        // IsModified(5) is false even with changes pending, so the case for 5 asks for part 3
        // instead to prove that there is something to accept.
        EXPECT_TRUE(link.IsModified(c.part == 5 ? 3 : c.part));
        EXPECT_FALSE(link.IsModified(5));

        link.AcceptChanges(c.part);
        // Accepting one part must not touch the others. With part 1, only the weight is accepted:
        // parts 0 and 2 still report changes, and part 3 does too, because one modified part is
        // enough for it.
        EXPECT_EQ(!c.keyAccepted, link.IsModified(0));
        EXPECT_EQ(!c.propertiesAccepted, link.IsModified(1));
        EXPECT_EQ(!c.associationsAccepted, link.IsModified(2));
        EXPECT_EQ(!(c.keyAccepted && c.propertiesAccepted && c.associationsAccepted),
                  link.IsModified(3));
    }
}

// A tag added again names the holder or index added last, while both keep their positions.
TEST(ObjectHolder, ATagAddedAgainNamesTheLastOne)
{
    // Two links are needed to get two different holders that carry the same ToParent tag.
    CLinkObject first;
    CLinkObject second;
    const char* toParent = StaticTypeOf<OrmTestModel::Link::ToParent>();
    Quenta::Orm::AssociationList associations;
    associations.Reserve(3);
    associations.AddHolder(&first.H().toParent);
    associations.AddHolder(&first.H().toChild);
    EXPECT_EQ(&first.H().toParent, &associations.GetAssociationHolder(toParent));
    associations.AddHolder(&second.H().toParent);
    EXPECT_EQ(&second.H().toParent, &associations.GetAssociationHolder(toParent));
    // Position 0 still gives the first holder: adding a tag again redirects the tag lookup only
    // and removes nothing from the list. The suffix in 0u selects the lookup by position, as a
    // plain 0 could also be taken for a null tag pointer.
    EXPECT_EQ(&first.H().toParent, &associations.GetAssociationHolder(0u));
    EXPECT_EQ(3u, associations.GetCount());
    EXPECT_TRUE(associations.HasAssociationHolder(toParent));
    EXPECT_FALSE(associations.HasAssociationHolder(StaticTypeOf<OrmTestModel::Link::Pair>()));

    const char* pair = StaticTypeOf<OrmTestModel::Link::Pair>();
    Quenta::Orm::IndexList indexes;
    // The references returned here are compared by address after more indexes were added, so an
    // index must stay where it is while the list grows.
    Quenta::Orm::Index& one = indexes.AddIndex(pair, 2);
    Quenta::Orm::Index& other = indexes.AddIndex(toParent);
    Quenta::Orm::Index& again = indexes.AddIndex(pair);
    EXPECT_EQ(&again, &indexes.GetIndex(pair));
    EXPECT_EQ(&other, &indexes.GetIndex(toParent));
    EXPECT_EQ(&one, &indexes.GetIndex(0u));
    EXPECT_EQ(3u, indexes.GetCount());
}

TEST(ObjectHolder, LookupsByPositionAndTag)
{
    CLinkObject link;
    const Quenta::Orm::AssociationList& associations = link.GetAssociationList();
    EXPECT_EQ(&link.H().toChild, &associations.GetAssociationHolder(1));
    EXPECT_EQ(&link.H().toParent,
              &associations.GetAssociationHolder(StaticTypeOf<OrmTestModel::Link::ToParent>()));
    EXPECT_EQ(StaticTypeOf<OrmTestModel::Link::Pair>(), link.GetIndexList().GetIndex(0u).GetTag());
    EXPECT_EQ(
        2u,
        link.GetIndexList().GetIndex(StaticTypeOf<OrmTestModel::Link::Pair>()).GetParts().size());

    // The same text at another address is another tag.
    const char* tag = StaticTypeOf<OrmTestModel::Link::ToParent>();
    // The extra byte holds the terminating zero. The copy is equal as text but has its own
    // address, and both lists must refuse it because they find tags by pointer.
    std::unique_ptr<char[]> copy(new char[std::strlen(tag) + 1]);
    std::strcpy(copy.get(), tag);
    Failure unknown = CatchFailure([&] { associations.GetAssociationHolder(copy.get()); });
    EXPECT_EQ("Unknown association type", unknown.title);
    EXPECT_EQ("AssociationMap doesn't contain association with type [" + std::string(tag) + "]",
              unknown.detail);
    Failure unknownIndex = CatchFailure([&] { link.GetIndexList().GetIndex(copy.get()); });
    EXPECT_EQ("Unknown index type", unknownIndex.title);

    // The first two cases ask for the position equal to the count, the first one outside: with 2
    // associations, 0 and 1 are valid and 2 fails. The last goes well past the end.
    struct Case {
        Failure failure;
        std::string detail;
    } bounds[] = {
        {CatchFailure([&] { link.GetPropertyList().GetHolder(1); }),
         "PropertyList has only 1 items. Required item was 1"},
        {CatchFailure([&] { associations.GetAssociationHolder(2u); }),
         "AssociationList has only 2 items. Required item was 2"},
        {CatchFailure([&] { link.GetIndexList().GetIndex(4u); }),
         "IndexList has only 1 items. Required item was 4"},
    };
    for (const Case& c : bounds) {
        EXPECT_EQ("Index out of bound", c.failure.title);
        EXPECT_EQ(c.detail, c.failure.detail);
    }
}

// The same rule with bare association stubs and without a Reserve call before adding: the tag map
// follows the last holder, the count keeps both.
TEST(ObjectHolder, LaterAssociationWithTheSameTagWinsInTheTagMap)
{
    OrmTestObjects::CKeyAssociationStub first(StaticTypeOf<OrmTestModel::Child::ToParent>(),
                                              nullptr);
    OrmTestObjects::CKeyAssociationStub second(StaticTypeOf<OrmTestModel::Child::ToParent>(),
                                               nullptr);
    Quenta::Orm::AssociationList list;
    list.AddHolder(&first);
    list.AddHolder(&second);
    EXPECT_EQ(2u, list.GetCount());
    EXPECT_EQ(&second, &list.GetAssociationHolder(StaticTypeOf<OrmTestModel::Child::ToParent>()));
}

TEST(ObjectHolder, KeyMadeOfForeignKeysCopiesTheAssociatedKeys)
{
    CLinkObject link;
    link.H().parentKey.GetKeyProperty().Set(3);
    link.H().childKey.GetKeyProperty().Set(7);
    // The values are taken in association order, parent before child, so 3 lands in the first key
    // column and 7 in the second. The identity text joins them in that order with #.
    link.CopyAssociationToAttachedPk();
    EXPECT_EQ(3, link.H().key.GetFirst().Get(Quenta::Orm::enmSerializationModeCurrent));
    EXPECT_EQ(7, link.H().key.GetSecond().Get(Quenta::Orm::enmSerializationModeCurrent));
    EXPECT_EQ("3#7", Text(link.GetIdentityKey(true)));

    // An object without key associations keeps its key.
    CParentObject parent;
    parent.CopyAssociationToAttachedPk();
    EXPECT_TRUE(parent.GetPrimaryKey().IsNull());
}

TEST(ObjectHolder, KeyCopyWithTooManyValuesFailsAndChangesNothing)
{
    CWideKeyLinkObject link;
    link.TypedHolder().wideKey.GetFirst().Set(1);
    link.TypedHolder().wideKey.GetSecond().Set(2);
    link.TypedHolder().childKey.GetKeyProperty().Set(9);
    // The associations offer 1, 2 and 9 for two columns. The key must still be null afterwards, so
    // the sizes have to be compared before the first value is written.
    Failure failure = CatchFailure([&] { link.CopyAssociationToAttachedPk(); });
    EXPECT_EQ("Association to Pk size mishmash", failure.title);
    EXPECT_EQ("When loading PK from associations, size of Association vector is different than "
              "size of PK",
              failure.detail);
    EXPECT_TRUE(link.GetPrimaryKey().IsNull());
}

TEST(ObjectHolder, IdentityKeyFromCurrentOrOriginalValues)
{
    CParentObject parent;
    // While the key is null, the identity text is built from this temporary number, which keeps
    // unsaved objects apart.
    const int id = parent.GetPrimaryKey().GetTemporaryId();
    EXPECT_EQ("UQID-" + std::to_string(id), Text(parent.GetIdentityKey(true)));
    parent.H().key.GetKeyProperty().Set(12);
    EXPECT_EQ("12", Text(parent.GetIdentityKey(true)));
    // The original value is still the null marker: a null item under the throwing null mode.
    Failure failure = CatchFailure([&] { parent.GetIdentityKey(false); });
    EXPECT_EQ("NULL primary key", failure.title);
    // Part 0 accepts the key alone and makes 12 the original value too, after which the same call
    // succeeds.
    parent.AcceptChanges(0);
    EXPECT_EQ("12", Text(parent.GetIdentityKey(false)));
}

TEST(ObjectHolder, ResetAfterDeleteMakesTheObjectLookNew)
{
    CLinkObject link;
    link.H().key.GetFirst().Set(3);
    link.H().key.GetSecond().Set(4);
    link.H().weight.Set(0.25);
    link.H().parentKey.GetKeyProperty().Set(3);
    // Everything is accepted first, so the modified marks seen after the reset can only come from
    // the reset itself.
    link.AcceptChanges(3);
    ASSERT_FALSE(link.IsModified(3));

    link.ResetAfterDelete();
    EXPECT_TRUE(link.GetPrimaryKey().IsNull());
    // The accepted 0.25 counts as a change again, as it would in an object that was never stored.
    EXPECT_TRUE(link.H().weight.IsModified());
    // A set foreign key is modified, a null one accepted.
    EXPECT_TRUE(link.H().toParent.IsModified());
    EXPECT_FALSE(link.H().toChild.IsModified());
}

TEST(ObjectHolder, DestroyedObjectLeavesItsIdentityMap)
{
    CRecordingIdentityMap map;
    // Kept outside the block for comparison only; the object is gone when it is used, so it must
    // not be dereferenced.
    Quenta::Orm::IOrmObject* pAddress = nullptr;
    {
        CParentObject parent;
        map.AddObject(&parent, Quenta::Orm::IdentityMapCurrent);
        EXPECT_EQ(&map, parent.GetObjectHolder().GetOwnerIdentityMap());
        pAddress = &parent;
    }
    ASSERT_EQ(1u, map.removed.size());
    EXPECT_EQ(pAddress, map.removed[0]);

    // The counterpart: a parent that was added to no map is destroyed without a notice to either
    // map, so the first one still has its single entry.
    CRecordingIdentityMap other;
    {
        CParentObject parent;
    }
    EXPECT_TRUE(other.removed.empty());
    EXPECT_EQ(1u, map.removed.size());
}

TEST(ObjectHolder, ResetOwnerIdentityMapClearsTheLink)
{
    CRecordingIdentityMap map;
    CParentObject parent;
    map.AddObject(&parent, Quenta::Orm::IdentityMapCurrent);
    parent.ResetOwnerIdentityMap();
    EXPECT_EQ(nullptr, parent.GetObjectHolder().GetOwnerIdentityMap());
    // A second reset finds no map and must be harmless.
    parent.ResetOwnerIdentityMap();
    EXPECT_EQ(nullptr, parent.GetObjectHolder().GetOwnerIdentityMap());
}
