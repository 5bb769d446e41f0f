/*
 * Checks the object that ties a model object to its root attribute and root type and keeps their
 * ids at hand. It can be built from a root type name, a static type or a bare attribute id, and
 * the getters must agree however the object was named. The last constructor argument and that of
 * Refresh decide whether a missing root is created or just reported as missing.
 */
#include <Logic/ormAttributes/ormattributerootreference.h>

#include "attributetreedb.h"

#include <Logic/ormAttributes/ormattributemanipulator.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/schema/entitytags.h>

#include <qnOrm/utility/statictypeof.h>

#include <gtest/gtest.h>

namespace
{

using AttributeTreeTest::N;
using Logic::COrmAttributeRootReference;
using Quenta::Orm::StaticTypeOf;
typedef AttributeTreeTest::WString WString;
typedef OrmModel::ProjectModel PM;
// What the id getters give when there is no id, so a test can tell "none" from a real one.
const int32_t kNoValue = 2147483646;

// Entity 1 has the root attribute 5; entity 2 has none.
struct stRootsDb : AttributeTreeTest::stAttributeTreeDb {
    // The attribute is stored first and then linked from the entity's row, which is where a
    // reference finds the root of an object.
    stRootsDb()
    {
        Row(5, 1, 0, 0);
        Exec("UPDATE Entity SET attribute_id = 5 WHERE id = 1");
    }
};

} // namespace

TEST(COrmAttributeRootReference, ByRootTypeNameOrStaticTypeOfAnObjectWithRoot)
{
    stRootsDb db;
    // The first round names the object by its root type, the second by its static type; both must
    // fill in the half that was not given.
    for (int form = 0; form < 2; ++form) {
        COrmAttributeRootReference reference =
            form == 0
                ? COrmAttributeRootReference(db.manager, WString(L"ENTITY"), 1, false)
                : COrmAttributeRootReference(db.manager, StaticTypeOf<PM::Entity>(), 1, false);
        EXPECT_EQ(StaticTypeOf<PM::Entity>(), reference.GetStaticObjectType());
        EXPECT_EQ("ENTITY", N(reference.GetRootTypeName()));
        EXPECT_EQ(1, reference.GetObjectId());
        EXPECT_EQ(5, reference.GetRootAttributeId());
        EXPECT_EQ(5, reference.GetRootAttribute(false)->GetId());
        EXPECT_EQ(1, reference.GetRootAttributeType()->GetId());
        // The type id is filled from the root on demand.
        EXPECT_EQ(1, reference.GetRootAttributeTypeId());
        EXPECT_FALSE(reference.IsEmpty());
        EXPECT_FALSE(reference.IsObjectEmpty());
        // A copy carries the ids along, and they can be read from a const object.
        const COrmAttributeRootReference copy = reference;
        EXPECT_EQ(5, copy.GetRootAttributeId());
    }
}

TEST(COrmAttributeRootReference, WithoutRootCachesTheTypeOrCreatesTheRoot)
{
    stRootsDb db;
    // With false the missing root is not made, but its type is still found, so a caller can learn
    // the type id before there is an attribute.
    COrmAttributeRootReference reading(db.manager, WString(L"ENTITY"), 2, false);
    EXPECT_EQ(kNoValue, reading.GetRootAttributeId());
    EXPECT_EQ(1, reading.GetRootAttributeTypeId());
    EXPECT_EQ(1, db.Count());
    // With true the constructor itself creates the root and links it in the entity's row, before a
    // getter is called.
    COrmAttributeRootReference creating(db.manager, WString(L"ENTITY"), 2, true);
    ASSERT_NE(kNoValue, creating.GetRootAttributeId());
    EXPECT_EQ(std::to_string(creating.GetRootAttributeId()) + "\n",
              db.Rows("SELECT attribute_id FROM Entity WHERE id = 2"));
    EXPECT_EQ(1, creating.GetRootAttributeTypeId());
}

TEST(COrmAttributeRootReference, MissingObjectsAndBareAttributeIds)
{
    stRootsDb db;
    // Even with creation asked for, nothing is made for an object that does not exist, and the
    // reference does not keep the id 99 it was given.
    COrmAttributeRootReference gone(db.manager, StaticTypeOf<PM::Entity>(), 99, true);
    EXPECT_EQ(kNoValue, gone.GetObjectId());
    EXPECT_EQ("(NULL)", N(gone.GetRootTypeName()));
    EXPECT_EQ(nullptr, gone.GetStaticObjectType());
    EXPECT_TRUE(gone.IsObjectEmpty());
    EXPECT_TRUE(gone.IsEmpty());
    EXPECT_TRUE(gone.GetObject().IsEmpty());
    EXPECT_TRUE(gone.GetRootAttribute(true).IsEmpty());
    EXPECT_TRUE(gone.GetRootAttributeType().IsEmpty());
    // A root attribute alone is enough for IsEmpty to be false, while IsObjectEmpty asks about the
    // object and stays true.
    COrmAttributeRootReference bare(db.manager, 5);
    EXPECT_FALSE(bare.IsEmpty());
    EXPECT_TRUE(bare.IsObjectEmpty());
    EXPECT_EQ(5, bare.GetRootAttributeId());
    EXPECT_TRUE(COrmAttributeRootReference(db.manager).IsEmpty());
}

TEST(COrmAttributeRootReference, RefreshFollowsARootMadeAgain)
{
    stRootsDb db;
    COrmAttributeRootReference reference(db.manager, WString(L"ENTITY"), 1, false);
    EXPECT_EQ(5, reference.GetRootAttributeId());
    OrmModel::TSingle<OrmModel::CEntity> entity = db.Load<OrmModel::CEntity, PM::Entity>(1);
    // Removes the root and then clears the entity's link to it and flushes, so that Refresh meets
    // an entity without a root.
    Logic::COrmAttributeManipulator::RemoveAttribute(db.manager, db.A(5));
    entity->SetOrmAttributes(OrmModel::TSingle<OrmModel::CAttribute>());
    db.manager.Attach(entity.Get());
    db.manager.Flush();
    // Refreshing without creation must drop the remembered id 5 and still give the root type.
    reference.Refresh(false);
    EXPECT_EQ(kNoValue, reference.GetRootAttributeId());
    EXPECT_EQ(1, reference.GetRootAttributeTypeId());
    reference.Refresh(true);
    ASSERT_NE(kNoValue, reference.GetRootAttributeId());
    // An id other than 5 proves that the value was read anew and not kept from before; the row
    // below shows that the entity is linked to it.
    EXPECT_NE(5, reference.GetRootAttributeId());
    EXPECT_EQ(std::to_string(reference.GetRootAttributeId()) + "\n",
              db.Rows("SELECT attribute_id FROM Entity WHERE id = 1"));
}
