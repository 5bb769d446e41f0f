/*
 * Checks how root attributes are found and created, how children are added by paths of type ids,
 * and how values, keys, sibling order and removal act on the stored tree. The tests write starting
 * rows with SQL, load objects through the manager, call the static functions and mostly compare
 * rows read back with SQL, so that the stored state counts and not just the objects in memory.
 * Each test has a database of its own, and the loops over cases make one per case, because the
 * calls change the rows. With a false flush flag a change waits in the manager's queue, which
 * several tests rely on.
 */
#include <Logic/ormAttributes/ormattributemanipulator.h>

#include "attributetreedb.h"

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/schema/attributetags.h>
#include <OrmModel/schema/attributetypetags.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/inheritancechildtags.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>

#include <boost/exception/get_error_info.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using Logic::COrmAttributeManipulator;
typedef COrmAttributeManipulator M;
typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::ProjectModel PM;
typedef OrmModel::OrmAttribute OA;
using Quenta::Orm::COrmObjectSingleContainer;
using Quenta::Orm::StaticTypeOf;

using AttributeTreeTest::MessageOf;
using AttributeTreeTest::N;

// Project 1 with configuration 1, module 1, entity 1 (no root attribute), comments 1 and 2,
// inheritance child 1. Types: 1 the root type "ENTITY" is missing at first; 10 struct "table",
// 11 struct "options", 12 string "engine", 20 ordered "columns", 21 struct item "column",
// 22 string "name", 40 and 41 string types, 50 group "orm".
struct stAttributeDb : AttributeTreeTest::stProjectEntitiesDb {
    // No "ENTITY" type is stored, so the root tests can watch it being made. Types 40 and 41 have
    // no parent type, which lets the path tests put them under attributes whose types do not list
    // them as children.
    stAttributeDb()
    {
        Exec("INSERT INTO Comment (id, uid, uuid, tmpDirtyFlag, ownerProject_id, module_id) "
             "VALUES (1, 30, 'c-1', 0, 1, 1), (2, 31, 'c-2', 0, 1, 1)");
        Exec("INSERT INTO InheritanceParent (id, uid, uuid, tmpDirtyFlag, baseEntity_id, "
             "ownerProject_id) VALUES (1, 40, 'ip-1', 0, 1, 1)");
        Exec("INSERT INTO InheritanceChild (id, uid, uuid, tmpDirtyFlag, inheritanceParent_id, "
             "childEntity_id, ownerProject_id) VALUES (1, 41, 'ic-1', 0, 1, 2, 1)");
        Exec("INSERT INTO AttributeType (id, section, class, name, type, parentAttributeType_id, "
             "ownerProjectCfg_id) VALUES "
             "(10, 'orm', 'struct', 'table', NULL, NULL, 1), "
             "(11, 'orm', 'struct', 'options', NULL, 10, 1), "
             "(12, 'orm', 'attribute', 'engine', 'string', 11, 1), "
             "(20, 'orm', 'ordered', 'columns', NULL, NULL, 1), "
             "(21, 'orm', 'struct', 'column', NULL, 20, 1), "
             "(22, 'orm', 'attribute', 'name', 'string', 21, 1), "
             "(40, 'orm', 'attribute', 'a', 'string', NULL, 1), "
             "(41, 'orm', 'attribute', 'b', 'string', NULL, 1), "
             "(50, 'orm', 'group', 'orm', NULL, NULL, 1)");
    }
    // A stored attribute row; parent and root 0 for none.
    void Row(int id, int type, int parent, int root, const std::string& key)
    {
        const std::string p = parent ? std::to_string(parent) : "NULL";
        const std::string r = root ? std::to_string(root) : "NULL";
        const std::string k = key.empty() ? "NULL" : "'" + key + "'";
        Exec("INSERT INTO Attribute (id, key, value, attribute_id, attributeType_id, "
             "ownerProject_id, rootAttribute_id) VALUES (" +
             std::to_string(id) + ", " + k + ", NULL, " + p + ", " + std::to_string(type) +
             ", 1, " + r + ")");
    }
    M::TAttribute A(int id) { return Load<OrmModel::CAttribute, OA::Attribute>(id); }
    M::TType T(int id) { return Load<OrmModel::CAttributeType, OA::AttributeType>(id); }
    COrmObjectSingleContainer Entity(int id)
    {
        return COrmObjectSingleContainer(Load<OrmModel::CEntity, PM::Entity>(id));
    }
    // Lists the direct children as id=key in id order, such as "2=1,3=3,4=2" and a line break. A
    // child without a key drops out of the list, because joining text with NULL gives NULL and
    // group_concat skips it.
    std::string Keys(int parent)
    {
        return Rows("SELECT group_concat(id || '=' || key, ',') FROM (SELECT id, key FROM "
                    "Attribute WHERE attribute_id = " +
                    std::to_string(parent) + " ORDER BY id)");
    }
    // On an empty table group_concat gives NULL, which Rows prints as "(NULL)"; the removal tests
    // expect that text when nothing is left.
    std::string Ids()
    {
        return Rows("SELECT group_concat(id, ',') FROM (SELECT id FROM Attribute ORDER BY id)");
    }
};

} // namespace

TEST(COrmAttributeManipulator, RootIsCreatedOnceWithAStructRootTypeWhenMissing)
{
    stAttributeDb db;
    COrmObjectSingleContainer entity = db.Entity(1);
    // The plain lookup reports a missing root as empty and makes none, so the next call has to
    // create it.
    EXPECT_TRUE(M::GetObjectRootAttribute(db.manager, entity).IsEmpty());
    M::TAttribute root = M::GetOrCreateObjectRootAttribute(db.manager, entity);
    ASSERT_FALSE(root.IsEmpty());
    EXPECT_EQ("ENTITY|struct|root|1\n",
              db.Rows("SELECT name, class, section, ownerProjectCfg_id FROM AttributeType WHERE "
                      "parentAttributeType_id IS NULL AND name = 'ENTITY'"));
    // The join gives one line per attribute, so this also proves that a single attribute exists.
    // The root has neither a parent nor a rootAttribute_id: it does not refer to itself.
    EXPECT_EQ(std::to_string(root->GetId()) + "|ENTITY|1|(NULL)|(NULL)|(NULL)|(NULL)\n",
              db.Rows("SELECT a.id, t.name, a.ownerProject_id, a.attribute_id, "
                      "a.rootAttribute_id, a.key, a.value FROM Attribute a JOIN AttributeType t "
                      "ON t.id = a.attributeType_id"));
    // Creation also writes the new id into the entity's row; without that link a later lookup
    // could not find the root.
    EXPECT_EQ(std::to_string(root->GetId()) + "\n",
              db.Rows("SELECT attribute_id FROM Entity WHERE id = 1"));
    // Level 0 means that the transaction used for the creation was closed again.
    EXPECT_EQ(0, db.manager.GetConnection()->GetTransactionLevel());
    // Takes the statements recorded so far, so that the loop below looks at those of the repeated
    // calls and not at the INSERTs of the first one.
    db.Sent();
    // A second call finds it and writes nothing; the type-and-id form reaches the same.
    EXPECT_EQ(root.Get(), M::GetOrCreateObjectRootAttribute(db.manager, entity).Get());
    // Comparing pointers is stricter than comparing ids: both forms must hand back the very object
    // that is already in memory.
    EXPECT_EQ(root.Get(),
              M::GetOrCreateObjectRootAttribute(db.manager, StaticTypeOf<PM::Entity>(), 1).Get());
    for (const std::string& sent : db.Sent())
        EXPECT_EQ(std::string::npos, sent.find("INSERT")) << sent;
    // The existing root type serves the second entity.
    M::TAttribute second = M::GetOrCreateObjectRootAttribute(db.manager, db.Entity(2));
    // The root type belongs to the configuration, not to the object, so two entities of one
    // project share it and no second "ENTITY" row appears.
    EXPECT_EQ(root->GetAttributeType(false).Get(), second->GetAttributeType(false).Get());
    EXPECT_EQ("1\n", db.Rows("SELECT count(*) FROM AttributeType WHERE name = 'ENTITY'"));
}

TEST(COrmAttributeManipulator, RootTypeLookupsAndTheirFailures)
{
    stAttributeDb db;
    // As the fixture stores no "ENTITY" type, a result here means that asking for the root type
    // creates it when it is missing.
    M::TType type = M::GetRootAttributeType(db.manager, db.Entity(1));
    ASSERT_FALSE(type.IsEmpty());
    EXPECT_EQ("ENTITY", N(type->GetName()));
    EXPECT_EQ("Invalid object type. Object type can't be NULL", MessageOf([&] {
                  // The cast gives nullptr the type of a type name and so settles which overload
                  // is called. The configuration is empty as well, yet the message is about the
                  // type.
                  M::GetRootAttributeType(db.manager, M::TCfg(), static_cast<const char*>(nullptr));
              }));
    EXPECT_EQ("Invalid ORM Object. Object can't be NULL",
              MessageOf([&] { M::GetRootAttributeType(db.manager, COrmObjectSingleContainer()); }));
    EXPECT_EQ("Can't create root attribute for NULL object", MessageOf([&] {
                  M::GetOrCreateObjectRootAttribute(db.manager, COrmObjectSingleContainer());
              }));
    // An object given by type and id is loaded first, and an id without a row fails with both
    // parts named in the message.
    EXPECT_EQ("Invalid object [" + std::string(StaticTypeOf<PM::Entity>()) + "] with id [99]",
              MessageOf([&] {
                  M::GetOrCreateObjectRootAttribute(db.manager, StaticTypeOf<PM::Entity>(), 99);
              }));
    // An attribute type is a stored ORM object, but its class does not support attributes; this is
    // refused with another message than an empty object.
    EXPECT_EQ("Invalid object type [OrmModel::CAttributeType]. This type doesn't support "
              "IOrmAttributable.",
              MessageOf([&] {
                  M::GetOrCreateObjectRootAttribute(db.manager,
                                                    COrmObjectSingleContainer(db.T(10)));
              }));
    // An inheritance child has nowhere to keep a root: nothing is created.
    const std::string before = db.Ids();
    EXPECT_EQ("Object [OrmModel::CInheritanceChild] keeps no ORM attributes", MessageOf([&] {
                  M::GetOrCreateObjectRootAttribute(
                      db.manager,
                      COrmObjectSingleContainer(
                          db.Load<OrmModel::CInheritanceChild, PM::InheritanceChild>(1)));
              }));
    // Compared with the list taken just before the call, so a root row written ahead of the
    // failure and left behind would show up.
    EXPECT_EQ(before, db.Ids());
}

TEST(COrmAttributeManipulator, AFailedRootCreationLeavesNoOpenTransaction)
{
    stAttributeDb db;
    OrmModel::TSingle<OrmModel::CComment> comment = db.Load<OrmModel::CComment, PM::Comment>(1);
    // The object's own update fails inside the root creation, after the root row was written.
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE OF attribute_id ON Comment "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(M::GetOrCreateObjectRootAttribute(db.manager, COrmObjectSingleContainer(comment)),
                 Quenta::exception);
    // A level above 0 would mean that the exception left the transaction open, and later writes on
    // this connection would become part of it.
    EXPECT_EQ(0, db.manager.GetConnection()->GetTransactionLevel());
    // The root row written inside the transaction is gone with it.
    EXPECT_EQ("0\n", db.Rows("SELECT count(*) FROM Attribute"));
    EXPECT_EQ("(NULL)\n", db.Rows("SELECT attribute_id FROM Comment WHERE id = 1"));
}

TEST(COrmAttributeManipulator, ChildPathsBuildANewChainUnderTheRoot)
{
    stAttributeDb db;
    db.Row(1, 10, 0, 0, "");
    M::TAttribute a = db.A(1);
    // The path is a list of type ids, and each token makes a child of the attribute made before
    // it. Types 40 and 41 are no child types of 11, yet the chain is built, so the nesting of the
    // types is not checked here.
    M::TAttribute d = M::AddChildAttributePath(db.manager, a, WString(L"11/40/41"), true);
    ASSERT_FALSE(d.IsEmpty());
    // The parent moves along the chain (1, 2, 3) while rootAttribute_id stays 1 in all three rows.
    EXPECT_EQ("2|11|1|1\n3|40|2|1\n4|41|3|1\n",
              db.Rows("SELECT id, attributeType_id, attribute_id, rootAttribute_id FROM Attribute "
                      "WHERE id > 1 ORDER BY id"));
    // The attribute returned is the end of the chain, not its first link.
    EXPECT_EQ(4, d->GetId());
    // Each call builds a chain of its own; the chain found by type is the first one.
    M::TAttribute other = M::AddChildAttributePath(db.manager, 1, WString(L"11"), true);
    EXPECT_EQ(5, other->GetId());
    // Attributes 2 and 5 are now both children of 1 with type 11, and the search gives the one
    // with the lower id.
    EXPECT_EQ(2, M::FindChildAttributeByType(db.manager, a, db.T(11))->GetId());
    // An empty path returns the parent object itself and adds no row, which is why the next new
    // attribute gets id 6.
    EXPECT_EQ(a.Get(), M::AddChildAttributePath(db.manager, a, WString(L""), true).Get());
    // The value goes to the end of the path, or to the parent for an empty path.
    EXPECT_EQ(6, M::AddChildAttributePathWithValue(db.manager, 2, WString(L"12"),
                                                   WString(L"InnoDB"), true));
    EXPECT_EQ(1, M::AddChildAttributePathWithValue(db.manager, a, WString(), WString(L"root value"),
                                                   true));
    EXPECT_EQ("6|InnoDB|1\n", db.Rows("SELECT id, value, rootAttribute_id FROM Attribute WHERE "
                                      "id = 6"));
    EXPECT_EQ("root value\n", db.Rows("SELECT value FROM Attribute WHERE id = 1"));
}

TEST(COrmAttributeManipulator, ChildPathsAndIdsThatNameNothingFail)
{
    stAttributeDb db;
    db.Row(1, 10, 0, 0, "");
    // Tokens are worked off from left to right: the child for 11 is made before "x" turns out to
    // be no type, and the failure does not take that child back.
    EXPECT_EQ("Integrity error in attribute tree. Unknown attribute type [x]", MessageOf([&] {
                  M::AddChildAttributePath(db.manager, db.A(1), WString(L"11/x"), false);
              }));
    // The child of the first token waits for the next flush.
    db.manager.Flush();
    EXPECT_EQ("2|11\n", db.Rows("SELECT id, attributeType_id FROM Attribute WHERE id > 1"));
    // 2147483646 is the id an attribute reports while it has none, as the tests of values show. It
    // ends in the same message as 77, an ordinary id without a row.
    EXPECT_EQ("attributes is null: AttrId: 2147483646 | Invalid input params for "
              "CPropertyEditorService::AddChildAttributePath",
              MessageOf([&] {
                  M::AddChildAttributePath(db.manager, 2147483646, WString(L"11"), false);
              }));
    EXPECT_EQ("attributes is null: AttrId: 77 | Invalid input params for "
              "CPropertyEditorService::AddChildAttributePath",
              MessageOf([&] { M::AddChildAttributePath(db.manager, 77, WString(L"11"), false); }));
    // Here either the type or the parent may be the one that is missing, so the message gives both
    // ids.
    EXPECT_EQ("One of attributes is null: AttrTypeId: 99, AttrId: 1 | Invalid input params for "
              "CPropertyEditorService::AddChildAttribute",
              MessageOf([&] { M::AddChildAttribute(db.manager, 1, 99, false); }));
    EXPECT_EQ("One of attributes is null: AttrTypeId: 11, AttrId: 2147483646 | Invalid input "
              "params for CPropertyEditorService::AddChildAttribute",
              MessageOf([&] { M::AddChildAttribute(db.manager, 2147483646, 11, false); }));
    // The parent has no root of its own because it is the root, so the child gets the parent's id
    // in both columns.
    M::TAttribute child = M::AddChildAttribute(db.manager, 1, 40, true);
    EXPECT_EQ("40|1|1\n", db.Rows("SELECT attributeType_id, attribute_id, rootAttribute_id FROM "
                                  "Attribute WHERE id = " +
                                  std::to_string(child->GetId())));
}

TEST(COrmAttributeManipulator, FindingAChildOfANewParentRunsNoQuery)
{
    stAttributeDb db;
    db.Row(1, 10, 0, 0, "");
    db.Row(2, 11, 1, 1, "");
    M::TType options = db.T(11);
    M::TType engine = db.T(12);
    M::TAttribute fresh;
    // Made in memory and not stored, so the database can hold no children for it and a query would
    // be wasted.
    fresh.CreateIfEmpty();
    fresh->SetAttributeType(db.T(10));
    // Starts the count afresh. The types are loaded before this point so that their own queries
    // are not counted against the search.
    db.Sent();
    EXPECT_TRUE(M::FindChildAttributeByType(db.manager, fresh, options).IsEmpty());
    EXPECT_EQ(0, db.Queries());
    // Children made in memory are found there.
    M::TAttribute made = M::CreateChildAttribute(db.manager, fresh, options, false);
    db.Sent();
    EXPECT_EQ(made.Get(), M::FindChildAttributeByType(db.manager, fresh, options).Get());
    // A type that no child in memory has is also answered without a query.
    EXPECT_TRUE(M::FindChildAttributeByType(db.manager, fresh, engine).IsEmpty());
    EXPECT_EQ(0, db.Queries());
    // A stored parent asks the database.
    M::TAttribute stored = db.A(1);
    db.Sent();
    EXPECT_EQ(2, M::FindChildAttributeByType(db.manager, stored, options)->GetId());
    EXPECT_GT(db.Queries(), 0);
    // Drops the attributes that were made without a flush and are still waiting to be written.
    db.manager.ClearQueue();
}

TEST(COrmAttributeManipulator, ValuesAndKeys)
{
    stAttributeDb db;
    db.Row(1, 10, 0, 0, "");
    EXPECT_EQ("attributes is null: AttrId: 2147483646 | Invalid input params for "
              "CPropertyEditorService::SetAttributeValue",
              MessageOf([&] {
                  M::SetAttributeValue(db.manager, M::TAttribute(), WString(L"v"), false);
              }));
    EXPECT_EQ("attributes is null: AttrId: 2147483646 | Invalid input params for "
              "CPropertyEditorService::SetAttributeValue",
              MessageOf([&] { M::SetAttributeValue(db.manager, 55, WString(L"v"), false); }));
    // Not flushed, a new attribute has no id yet.
    M::TAttribute child = M::CreateChildAttribute(db.manager, db.A(1), db.T(11), false);
    // The returned number is the attribute's id, so before a flush the caller gets the no-id value
    // and must not use it to find the attribute again.
    EXPECT_EQ(2147483646, M::SetAttributeValue(db.manager, child, WString(L"#ff0000"), false));
    // With the flush the id of the stored attribute comes back. Values are kept as text: "12.50"
    // is still "12.50" in the row below.
    EXPECT_EQ(1, M::SetAttributeValue(db.manager, 1, WString(L"12.50"), true));
    EXPECT_TRUE(M::SetAttributeKey(db.manager, child, WString(L"k")));
    EXPECT_TRUE(M::SetAttributeKey(db.manager, 1, WString(L"root")));
    // The child is stored as row 2 with value and key, although it was made and given its value
    // without a flush: a later call wrote it along with the rest.
    EXPECT_EQ("1|root|12.50\n2|k|#ff0000\n",
              db.Rows("SELECT id, key, value FROM Attribute ORDER BY id"));
    EXPECT_EQ("Unknown attribute with id [88]",
              MessageOf([&] { M::SetAttributeKey(db.manager, 88, WString(L"k")); }));
}

TEST(COrmAttributeManipulator, MovingSiblingsExchangesTheirKeys)
{
    // The keys go to the ids 2, 3 and so on, "moved" is a position counted from 0, and "expected"
    // lists id=key after the move. In the first case id 3 with key 2 changes places with id 4 with
    // key 3, giving 3=3 and 4=2. With "10,9" id 2 is the last one by number, so moving it down
    // changes nothing; compared as text, "10" would come first and the keys would be swapped.
    const struct {
        const char* keys;
        int moved;
        M::TenmMoveType move;
        const char* expected;
    } cases[] = {
        {"1,2,3", 1, M::MoveDown, "2=1,3=3,4=2"},
        {"1,2,3", 1, M::MoveUp, "2=2,3=1,4=3"},
        // At the top already: one row, nothing changes.
        {"1,2,3", 0, M::MoveUp, "2=1,3=2,4=3"},
        {"1,2,3", 0, M::MoveLast, "2=3,3=1,4=2"},
        {"1,2,3", 2, M::MoveFirst, "2=2,3=3,4=1"},
        // Keys of an ordered container compare as numbers: "9" comes before "10".
        {"10,9", 0, M::MoveDown, "2=10,3=9"},
        {"10,9", 1, M::MoveDown, "2=9,3=10"},
        {"10,9", 0, M::MoveUp, "2=9,3=10"},
    };
    // A new database per case, because a move rewrites the keys the next case would start from.
    for (const auto& c : cases) {
        stAttributeDb db;
        db.Row(1, 20, 0, 0, "");
        std::string keys = c.keys;
        int id = 2;
        // Splits the list at the commas. For "10,9" the pieces are 0 to 2 and 3 to 4; after the
        // last one find gives npos, min turns it into the length 4, and start becomes 5, which
        // ends the loop.
        for (std::size_t start = 0; start <= keys.size();) {
            const std::size_t end = std::min(keys.find(',', start), keys.size());
            db.Row(id++, 21, 1, 1, keys.substr(start, end - start));
            start = end + 1;
        }
        // Row 1 is the container, so the item at position 0 has id 2.
        EXPECT_TRUE(M::MoveWithAtribute(db.manager, 2 + c.moved, c.move));
        EXPECT_EQ(std::string(c.expected) + "\n", db.Keys(1))
            << c.keys << " moving " << c.moved << " by " << c.move;
    }
}

TEST(COrmAttributeManipulator, MovingWithoutKeysRenumbersOrFails)
{
    stAttributeDb db;
    db.Row(1, 20, 0, 0, "");
    db.Row(2, 21, 1, 1, "");
    db.Row(3, 21, 1, 1, "");
    db.Row(4, 21, 1, 1, "");
    // Renumbered "0", "1", "2" in id order first, then moved.
    EXPECT_TRUE(M::MoveWithAtribute(db.manager, 3, M::MoveDown));
    // The renumbering gives 2=0, 3=1, 4=2; then 3 changes places with 4, its next sibling by key.
    EXPECT_EQ("2=0,3=2,4=1\n", db.Keys(1));
    // Attribute 11 hangs under a struct, where the order of the children has no meaning, so the
    // move is refused.
    db.Row(10, 10, 0, 0, "");
    db.Row(11, 11, 10, 10, "");
    EXPECT_EQ("Can't reorder non-ordered containers/attributes! [class: [struct], type: [(NULL)]]",
              MessageOf([&] { M::MoveWithAtribute(db.manager, 11, M::MoveDown); }));
    // A root has no siblings.
    db.Row(20, 10, 0, 0, "k");
    EXPECT_EQ("Integrity error in attribute key system [returned zero items]",
              MessageOf([&] { M::MoveWithAtribute(db.manager, 20, M::MoveUp); }));
    // Also a root, but without a key; the test fixes that the move throws and leaves the message
    // open.
    EXPECT_THROW(M::MoveWithAtribute(db.manager, 1, M::MoveUp), Quenta::exception);
    EXPECT_EQ("Unknown attribute with id [99]",
              MessageOf([&] { M::MoveWithAtribute(db.manager, 99, M::MoveUp); }));
}

TEST(COrmAttributeManipulator, RemovalTakesEmptiedStructsAndContainersAlong)
{
    // T (struct, the root) > S (struct) > X (string): removing X removes S, then T unless kept.
    for (bool bKeepRoot : {false, true}) {
        stAttributeDb db;
        db.Row(1, 10, 0, 0, "");
        db.Row(2, 11, 1, 1, "");
        db.Row(3, 12, 2, 1, "");
        EXPECT_TRUE(M::RemoveAttribute(db.manager, 3, bKeepRoot));
        // With bKeepRoot the emptied struct 1 survives, without it the table ends up empty. The
        // struct 2 between them goes in both cases.
        EXPECT_EQ(bKeepRoot ? "1\n" : "(NULL)\n", db.Ids()) << bKeepRoot;
    }
    // A struct that keeps another child stays; a group is never removed as emptied.
    {
        stAttributeDb db;
        db.Row(1, 10, 0, 0, "");
        db.Row(2, 11, 1, 1, "");
        db.Row(3, 12, 2, 1, "");
        db.Row(4, 40, 1, 1, "");
        db.Row(5, 50, 0, 0, "");
        db.Row(6, 40, 5, 5, "");
        // Removing 3 empties struct 2, which goes too. Struct 1 still has child 4, so the removal
        // stops there.
        EXPECT_TRUE(M::RemoveAttribute(db.manager, db.A(3)));
        EXPECT_EQ("1,4,5,6\n", db.Ids());
        // The flag allows removing the root, so attribute 5 stays because of its class "group" and
        // not because it is a root.
        EXPECT_TRUE(M::RemoveAttribute(db.manager, 6, false));
        EXPECT_EQ("1,4,5\n", db.Ids());
    }
}

TEST(COrmAttributeManipulator, ContainerItemsStayWhenEmptied)
{
    stAttributeDb db;
    // columns (ordered, root) > column item (struct) > name.
    db.Row(1, 20, 0, 0, "");
    db.Row(2, 21, 1, 1, "0");
    db.Row(3, 22, 2, 1, "");
    db.Row(4, 21, 1, 1, "1");
    // The item loses its last child but is a direct child of an ordered container, so it stays,
    // and with it the container. Otherwise emptying an item would shift the positions of those
    // after it.
    EXPECT_TRUE(M::RemoveAttribute(db.manager, 3, false));
    EXPECT_EQ("1,2,4\n", db.Ids());
    // Item 4 has no children at all, and the direct check still refuses to remove it and reports
    // that with false.
    EXPECT_FALSE(M::RemoveIfEmpty(db.manager, db.A(4), false));
    EXPECT_EQ("1,2,4\n", db.Ids());
    // Removing the items themselves empties the container, which goes too.
    EXPECT_TRUE(M::RemoveAttribute(db.manager, 2, false));
    EXPECT_TRUE(M::RemoveAttribute(db.manager, 4, false));
    EXPECT_EQ("(NULL)\n", db.Ids());
}
