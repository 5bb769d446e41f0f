/*
 * Tests the attribute repository against a small attribute tree written as raw SQL rows.
 * stAttributeFixture inserts frameworks, a configuration, projects, types and attributes, and its
 * helpers load an attribute by id or turn attributes into key text, so that an expectation reads
 * as a sequence such as "z,y,x". The tests check that lookups stay within one parent, that the
 * order of children depends on the class of the container's type, and that renumbering keeps that
 * order. Where the number of statements matters, a test loads its objects first, calls Sent() to
 * empty the record and then makes the call under test.
 */
#include <OrmModel/ormAttribute/repositoryattribute.h>

#include <tests/OrmModel/modeldatabase.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/schema/projectcfgtags.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/attributetags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using OrmModel::CAttribute;
using OrmModel::CAttributeType;
using OrmModel::TCollection;
using OrmModel::TSingle;
typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::OrmAttribute::Attribute AttributeTag;

// Narrows a wide string so that GoogleTest can compare and print it. A null text comes out as
// "(NULL)".
std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Keys of the twelve children of the ordered container 1, by id 2 to 13: neither the id order
// nor the text order is the sequence.
const int kTwelveKeys[] = {10, 0, 22, 6, 20, 2, 18, 4, 16, 8, 14, 12};

// Types: 1 ordered, 2 indexed, 3 struct, 4 group, 5 unordered, 6 a string attribute.
// Attributes: 1 the ordered container of twelve; 20 an indexed container with keys "b", "a",
// "c"; 30 a struct with members "z", "y", "x"; 40 a group with one member; 50 an unordered
// container; 60 an ordered container with "0", "1", "2"; 70 one with "3", "5", "8".
struct stAttributeFixture : OrmModelTest::stModelDatabase {
    // Rows go in from the referenced to the referring: frameworks, configuration, projects, types,
    // containers, children. Each INSERT names ids that already exist, so a new row belongs after
    // the rows it points to.
    stAttributeFixture()
    {
        Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
        Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
        Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
        // Project 2 owns no attribute, which gives the lookup by project a case with an empty
        // result.
        Exec("INSERT INTO Project (id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
             "projectCfg_id) VALUES (1, 'p', 1, 'u', 0, 0, 1), (2, 'q', 2, 'v', 0, 0, 1)");
        // The class column decides how a container's children are ordered and whether they can be
        // renumbered. Types 1 to 5 leave the type column NULL, which is why the refusal messages
        // further down end in "(NULL)".
        Exec("INSERT INTO AttributeType (id, section, class, name, type, ownerProjectCfg_id) "
             "VALUES (1, 'orm', 'ordered', 'columns', NULL, 1), "
             "(2, 'orm', 'indexed', 'options', NULL, 1), (3, 'orm', 'struct', 'table', NULL, 1), "
             "(4, 'orm', 'group', 'orm', NULL, 1), (5, 'orm', 'unordered', 'tags', NULL, 1), "
             "(6, 'orm', 'attribute', 'item', 'string', 1)");
        Container(1, 1);
        for (int i = 0; i < 12; ++i)
            Child(2 + i, 1, std::to_string(kTwelveKeys[i]));
        Container(20, 2);
        Child(21, 20, "b");
        Child(22, 20, "a");
        Child(23, 20, "c");
        Container(30, 3);
        Child(31, 30, "z");
        Child(32, 30, "y");
        Child(33, 30, "x");
        Container(40, 4);
        Child(41, 40, "only");
        Container(50, 5);
        Child(51, 50, "k");
        Container(60, 1);
        Child(61, 60, "2");
        Child(62, 60, "0");
        Child(63, 60, "1");
        // The keys 5, 3 and 8 have gaps and are out of id order, so renumbering has both something
        // to change and a sequence to keep.
        Container(70, 1);
        Child(71, 70, "5");
        Child(72, 70, "3");
        Child(73, 70, "8");
        repository = &Repository<OrmModel::CAttributeRepository>();
    }
    // Inserts a root: attribute_id and rootAttribute_id stay NULL. The key is "c" plus the id, so
    // container 30 has the key "c30".
    void Container(int id, int type)
    {
        Exec("INSERT INTO Attribute (id, key, attributeType_id, ownerProject_id) VALUES (" +
             std::to_string(id) + ", 'c" + std::to_string(id) + "', " + std::to_string(type) +
             ", 1)");
    }
    // The parent is also written as the root, which fits a tree one level deep but not a
    // grandchild. The key goes into the SQL text as it stands, so it must not contain a single
    // quote.
    void Child(int id, int parent, const std::string& key)
    {
        Exec("INSERT INTO Attribute (id, key, value, attribute_id, attributeType_id, "
             "ownerProject_id, rootAttribute_id) VALUES (" +
             std::to_string(id) + ", '" + key + "', 'v', " + std::to_string(parent) + ", 6, 1, " +
             std::to_string(parent) + ")");
    }
    TSingle<CAttribute> A(int id) { return Load<CAttribute, AttributeTag>(id); }
    // Joins the keys in the order the list delivers them, without sorting, because that order is
    // what the tests compare. An empty list gives "".
    std::string Keys(TCollection<CAttribute> list)
    {
        std::string keys;
        for (const auto* pElement : list)
            keys += (keys.empty() ? "" : ",") +
                    N(dynamic_cast<CAttribute*>(pElement->m_pElement)->GetKey());
        return keys;
    }
    // An empty handle reads as "none". No key in the fixture has that text, so it cannot be
    // mistaken for a child that was found.
    std::string KeyOf(TSingle<CAttribute> attribute)
    {
        return attribute ? N(attribute->GetKey()) : std::string("none");
    }

    OrmModel::CAttributeRepository* repository;
};

// Catches Quenta::exception alone; any other exception leaves the function and fails the test. A
// call that returns normally yields "no failure", which matches none of the expected messages.
std::string MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return N(e.GetErrorMessage());
    }
    return "no failure";
}

TEST(AttributeRepository, CountsChildrenInTheDatabase)
{
    stAttributeFixture db;
    EXPECT_EQ(0, db.repository->GetChildCount(db.A(31)));
    EXPECT_EQ(3, db.repository->GetChildCount(db.A(30)));
    EXPECT_EQ(12, db.repository->GetChildCount(db.A(1)));
    // An unsaved parent has none, whatever the roots are.
    EXPECT_EQ(0, db.repository->GetChildCount(TSingle<CAttribute>()));
}

TEST(AttributeRepository, ChildByKeyOrTypeIsOneOfThisParentsOwn)
{
    stAttributeFixture db;
    EXPECT_EQ("y", db.KeyOf(db.repository->GetChildByKey(db.A(30), WString(L"y"))));
    EXPECT_EQ("none", db.KeyOf(db.repository->GetChildByKey(db.A(30), WString(L"w"))));
    // The key "a" exists, but under container 20. A lookup that ignored the parent would return
    // attribute 22 here.
    EXPECT_EQ("none", db.KeyOf(db.repository->GetChildByKey(db.A(30), WString(L"a"))));
    // Type 6 is read from a member of struct 30, but all children share it, so it also matches
    // attribute 41 in group 40. The lookup after that uses type 3, which no child has.
    TSingle<CAttributeType> item = db.A(31)->GetAttributeType(false);
    EXPECT_EQ("only", db.KeyOf(db.repository->GetChildByAttributeType(db.A(40), item)));
    EXPECT_EQ("none", db.KeyOf(db.repository->GetChildByAttributeType(
                          db.A(40), db.A(30)->GetAttributeType(false))));
}

TEST(AttributeRepository, ChildByIndexFollowsTheContainersSequence)
{
    stAttributeFixture db;
    // The children have the keys 2, 0, 1 by id. Sorted by number, index 1 is "1"; in id order it
    // would be "0".
    EXPECT_EQ("1", db.KeyOf(db.repository->GetChildByIndex(db.A(60), 1)));
    // Three children have the indexes 0 to 2, so 3 is the first one past the end and gives an
    // empty handle.
    EXPECT_EQ("none", db.KeyOf(db.repository->GetChildByIndex(db.A(60), 3)));
    // The tenth of twelve by number, not "4" (text) nor "8" (id).
    EXPECT_EQ("18", db.KeyOf(db.repository->GetChildByIndex(db.A(1), 9)));
    // An indexed container sorts by key text: "a" comes first although its id 22 follows the 21 of
    // "b".
    EXPECT_EQ("a", db.KeyOf(db.repository->GetChildByIndex(db.A(20), 0)));
    EXPECT_EQ("b", db.KeyOf(db.repository->GetChildByIndex(db.A(20), 1)));
    EXPECT_EQ("y", db.KeyOf(db.repository->GetChildByIndex(db.A(30), 1)));
    TSingle<CAttribute> parent = db.A(60);
    // The type is loaded before the record is emptied, so that loading it cannot be counted
    // against the lookup with index -1.
    parent->GetAttributeType(false);
    db.Sent();
    EXPECT_EQ("none", db.KeyOf(db.repository->GetChildByIndex(parent, -1)));
    EXPECT_EQ(0, db.Queries());
}

TEST(AttributeRepository, ChildrenComeInTheContainersOrder)
{
    stAttributeFixture db;
    // A struct keeps the order of its ids; sorted by key the result would be "x,y,z".
    EXPECT_EQ("z,y,x", db.Keys(db.repository->GetChildren(db.A(30))));
    // The keys compare as numbers. As text the list would start "0,10,12".
    EXPECT_EQ("0,2,4,6,8,10,12,14,16,18,20,22", db.Keys(db.repository->GetChildren(db.A(1))));
    EXPECT_EQ("a,b,c", db.Keys(db.repository->GetChildren(db.A(20))));
    EXPECT_EQ("k", db.Keys(db.repository->GetChildren(db.A(50))));
    // Children are the objects of the identity map.
    TSingle<CAttribute> member = db.A(32);
    // Index 1 of "z,y,x" is "y", the attribute 32 loaded just before, so both handles must hold
    // the same pointer.
    TCollection<CAttribute> members = db.repository->GetChildren(db.A(30));
    EXPECT_EQ(member.Get(), members.Get(1).Get());
}

TEST(AttributeRepository, AllOfAProjectInOneQuery)
{
    stAttributeFixture db;
    TSingle<OrmModel::CProject> project =
        db.Load<OrmModel::CProject, OrmModel::ProjectModel::Project>(1);
    // Loading the project sends a statement too. Emptying the record here makes the count below
    // that of GetAllByProject alone.
    db.Sent();
    TCollection<CAttribute> all = db.repository->GetAllByProject(project);
    EXPECT_EQ(1, db.Queries());
    // Seven containers plus their children, 12 + 3 + 3 + 1 + 1 + 3 + 3 = 26, make 33: the result
    // holds roots and children alike.
    EXPECT_EQ(33u, all.GetCount());
    TSingle<OrmModel::CProject> other =
        db.Load<OrmModel::CProject, OrmModel::ProjectModel::Project>(2);
    EXPECT_EQ(0u, db.repository->GetAllByProject(other).GetCount());
}

TEST(AttributeRepository, SiblingsFromAKeyForwardAndBack)
{
    stAttributeFixture db;
    // Id 10 holds key "16", id 4 key "22", the last.
    EXPECT_EQ("16,18", db.Keys(db.repository->GetSiblingsFromKey(db.A(10), true, 2)));
    // With false the walk goes to smaller keys. The starting attribute comes first in both
    // directions and counts towards the limit of 2.
    EXPECT_EQ("16,14", db.Keys(db.repository->GetSiblingsFromKey(db.A(10), false, 2)));
    // Nothing follows "22", so fewer entries than the limit come back.
    EXPECT_EQ("22", db.Keys(db.repository->GetSiblingsFromKey(db.A(4), true, 2)));
    EXPECT_EQ("22,20", db.Keys(db.repository->GetSiblingsFromKey(db.A(4), false, 2)));
    // A limit of -1 means no limit: the walk runs to the last key.
    EXPECT_EQ("16,18,20,22", db.Keys(db.repository->GetSiblingsFromKey(db.A(10), true, -1)));
    // Here struct members are compared by key, not by their place in the container. Back from "y"
    // leads to "x", whereas in the "z,y,x" of GetChildren the member before "y" is "z".
    EXPECT_EQ("y,x", db.Keys(db.repository->GetSiblingsFromKey(db.A(32), false, -1)));
    EXPECT_EQ("b,c", db.Keys(db.repository->GetSiblingsFromKey(db.A(21), true, -1)));
    // A root has no parent and therefore no siblings; the result is an empty list, without even
    // the attribute itself.
    EXPECT_EQ("", db.Keys(db.repository->GetSiblingsFromKey(db.A(30), true, 2)));
}

TEST(AttributeRepository, ReorderRenumbersAnOrderedContainerAndKeepsItsSequence)
{
    stAttributeFixture db;
    EXPECT_TRUE(db.repository->ReorderAttributeKeys(db.A(70)));
    // Keys 3, 5, 8 become 0, 1, 2 in that sequence, so id 72 leads. The rows are read without a
    // Flush in the test, so ReorderAttributeKeys has to write them itself.
    EXPECT_EQ("72|0\n71|1\n73|2\n",
              db.Rows("SELECT id, key FROM Attribute WHERE attribute_id = 70 ORDER BY key"));

    TSingle<CAttribute> tenth = db.repository->GetChildByIndex(db.A(1), 9);
    // Taken before the renumbering, as the reference for the comparison object by object further
    // down.
    TCollection<CAttribute> before = db.repository->GetChildren(db.A(1));
    EXPECT_TRUE(db.repository->ReorderAttributeKeys(db.A(1)));
    // Twelve children reach two-digit keys, so the order by number still matters afterwards: as
    // text, "10" and "11" would come right after "1".
    EXPECT_EQ("0,1,2,3,4,5,6,7,8,9,10,11", db.Keys(db.repository->GetChildren(db.A(1))));
    TCollection<CAttribute> after = db.repository->GetChildren(db.A(1));
    for (unsigned int i = 0; i < 12; ++i)
        EXPECT_EQ(before.Get(i).Get(), after.Get(i).Get());
    EXPECT_EQ(tenth.Get(), db.repository->GetChildByIndex(db.A(1), 9).Get());
    // The handle fetched before the call shows the new key without a reload: the object that had
    // "18" at index 9 now has "9".
    EXPECT_EQ("9", N(tenth->GetKey()));
}

// The refusal must come before any statement is sent and must leave nothing queued for a later
// Flush.
TEST(AttributeRepository, ReorderRefusesEveryOtherContainerBeforeItReads)
{
    stAttributeFixture db;
    struct stRefusal {
        int id;
        const char* message;
    };
    const stRefusal refusals[] = {
        {50, "Can't reorder non-ordered containers/attributes! [class: [unordered], type: "
             "[(NULL)]]"},
        {20, "Can't reorder non-ordered containers/attributes! [class: [indexed], type: "
             "[(NULL)]]"},
        {30, "Can't reorder non-ordered containers/attributes! [class: [struct], type: "
             "[(NULL)]]"},
        {40, "Can't reorder non-ordered containers/attributes! [class: [group], type: [(NULL)]]"},
    };
    for (const stRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.id);
        TSingle<CAttribute> container = db.A(refusal.id);
        // The message names the class and type, so the type is loaded up front. Otherwise the
        // check for an empty record could see that load.
        container->GetAttributeType(false);
        db.Sent();
        EXPECT_EQ(refusal.message,
                  MessageOf([&] { db.repository->ReorderAttributeKeys(container); }));
        EXPECT_TRUE(db.Sent().empty());
    }
    // Flushing after all four refusals shows that none of them left a changed attribute behind.
    db.manager.Flush();
    EXPECT_TRUE(db.Sent().empty());
}

TEST(AttributeRepository, ReorderParentOfARootWorksOnABlankType)
{
    stAttributeFixture db;
    // Container 1 has no parent, so no class is known and the message differs from the refusal for
    // a known but unsuitable class.
    EXPECT_EQ("Unknown class [(NULL)]",
              MessageOf([&] { db.repository->ReorderParentAttributeKeys(db.A(1)); }));
    // Attribute 61 leads to its parent 60. The keys there already run from 0 to 2, so the sequence
    // reads the same afterwards.
    EXPECT_TRUE(db.repository->ReorderParentAttributeKeys(db.A(61)));
    EXPECT_EQ("0,1,2", db.Keys(db.repository->GetChildren(db.A(60))));
}

TEST(AttributeRepository, GeneratedLookupsFindAttributesAndTypes)
{
    stAttributeFixture db;
    TSingle<CAttribute> container = db.repository->GetById(30);
    ASSERT_TRUE(container);
    EXPECT_EQ("c30", N(container->GetKey()));
    EXPECT_FALSE(db.repository->GetById(999));

    // Type 7 is a child of type 3, "table". That parent is part of the lookup and also supplies
    // the first half of the path "table/length".
    db.Exec("INSERT INTO AttributeType (id, section, class, name, parentAttributeType_id, "
            "ownerProjectCfg_id) VALUES (7, 'orm', 'attribute', 'length', 3, 1)");
    auto& types = db.Repository<OrmModel::CAttributeTypeRepository>();
    TSingle<OrmModel::CProjectCfg> cfg =
        db.Load<OrmModel::CProjectCfg, OrmModel::ProjectConfiguration::ProjectCfg>(1);
    TSingle<CAttributeType> table = types.GetById(3);
    ASSERT_TRUE(table);
    TSingle<CAttributeType> length =
        types.GetByProjectCfgAndParentAttributeAndName(cfg, table, WString(L"length"));
    ASSERT_TRUE(length);
    EXPECT_EQ(7, length->GetId());
    EXPECT_EQ("table/length", N(length->GetFullPath()));
    // An unknown name under a valid parent gives an empty handle; nothing is created.
    EXPECT_FALSE(types.GetByProjectCfgAndParentAttributeAndName(cfg, table, WString(L"width")));
}

} // namespace
