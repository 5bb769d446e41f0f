/*
 * Checks how attributes and attribute types keep both ends of their links in step, first on
 * objects in memory and then through a database. Most tests build unsaved objects, call one setter
 * at a time and look at the object and at the collection on the other side. The later tests load
 * rows from a small prepared database, so that removal and journalling run through the entity
 * manager's flush. Expected objects are compared by raw pointer, which proves identity and not
 * just equal content. Getters are called with false throughout.
 */
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>

#include <tests/OrmModel/modeldatabase.h>

#include <OrmModel/Behaviors/iundoredojournal.h>
#include <OrmModel/Behaviors/ormattributedatatype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/attributetags.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using OrmModel::CAttribute;
using OrmModel::CAttributeType;
using OrmModel::TCollection;
using OrmModel::TSingle;
using OrmTestGraph::Held;
typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::OrmAttribute::Attribute AttributeTag;

// Gives the smart holder of a test object, which is the form the link setters and the Has...
// checks take. Comparisons use pObject instead, because Get() on a holder returns a raw pointer.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Flattens a collection into raw pointers, so that one comparison with a vector checks the count,
// the order and the identity of the members together.
template <class T> std::vector<Orm::IOrmObject*> Members(TCollection<T> collection)
{
    std::vector<Orm::IOrmObject*> members;
    for (const auto* pElement : collection)
        members.push_back(pElement->m_pElement);
    return members;
}

TEST(Attribute, NewAttributeIsNull)
{
    Held<CAttribute> attribute;
    // An object that was never stored does not report id 0, so code that looks for unsaved objects
    // cannot test for zero.
    EXPECT_EQ(2147483646, attribute->GetId());
    EXPECT_TRUE(attribute->GetKey().IsNull());
    EXPECT_TRUE(attribute->GetValue().IsNull());
    EXPECT_FALSE(attribute->HasParentAttribute());
    EXPECT_FALSE(attribute->HasRootAttribute());
}

TEST(Attribute, SetParentAttributeTakesRootAndProjectFromTheParent)
{
    Held<OrmModel::CProject> project;
    Held<CAttribute> root, middle, leaf;
    // The project must be on the root before the first link is made, since the children get theirs
    // from the parent when they are attached.
    root->SetOwnerProject(S(project));

    middle->SetParentAttribute(S(root));
    // The parent has no root of its own here, so the parent itself becomes the root. One level
    // further down, leaf gets middle's root and not middle.
    EXPECT_EQ(root.pObject, middle->GetRootAttribute(false).Get());
    EXPECT_EQ(project.pObject, middle->GetOwnerProject(false).Get());
    EXPECT_EQ(root.pObject, middle->GetParentAttribute(false).Get());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{middle.pObject},
              Members(root->GetChildAttributes(false)));

    leaf->SetParentAttribute(S(middle));
    EXPECT_EQ(root.pObject, leaf->GetRootAttribute(false).Get());
    EXPECT_EQ(project.pObject, leaf->GetOwnerProject(false).Get());
    EXPECT_TRUE(middle->HasChildAttributes(S(leaf)));
    // Child collections hold direct children: leaf is two levels below root and is not listed
    // there, although root is its root attribute.
    EXPECT_FALSE(root->HasChildAttributes(S(leaf)));

    // Moving to another parent leaves the first one's children; an empty parent only unlinks.
    leaf->SetParentAttribute(S(root));
    EXPECT_FALSE(middle->HasAnyChildAttributes());
    EXPECT_TRUE(root->HasChildAttributes(S(leaf)));
    // Unlinking clears the parent and the entry in its collection, but root and project stay as
    // they were. A detached attribute therefore still names the tree it came from.
    leaf->SetParentAttribute(TSingle<CAttribute>());
    EXPECT_FALSE(leaf->HasParentAttribute());
    EXPECT_FALSE(root->HasChildAttributes(S(leaf)));
    EXPECT_EQ(root.pObject, leaf->GetRootAttribute(false).Get());
    EXPECT_EQ(project.pObject, leaf->GetOwnerProject(false).Get());
}

TEST(Attribute, ChildAttributesCountAsLoadedOnceAChildIsAttached)
{
    Held<CAttribute> parent, child;
    // Before the first child the collection counts as not loaded. Attaching a child changes that
    // without a database read, so the flag does not prove that stored children were fetched.
    EXPECT_FALSE(parent->IsChildAttributesLoaded());
    child->SetParentAttribute(S(parent));
    EXPECT_TRUE(parent->IsChildAttributesLoaded());
}

TEST(Attribute, LinksMoveBetweenCollectionsOrTouchNone)
{
    Held<CAttributeType> first, second;
    Held<CAttribute> attribute, root;
    Held<OrmModel::CProject> project;
    attribute->SetAttributeType(S(first));
    EXPECT_TRUE(first->HasAttributes(S(attribute)));
    // Setting a second type has to take the attribute out of the first type's collection as well;
    // otherwise it would be listed under both.
    attribute->SetAttributeType(S(second));
    EXPECT_FALSE(first->HasAnyAttributes());
    EXPECT_TRUE(second->HasAttributes(S(attribute)));

    // The root link has no collection behind it. Naming an attribute as root must not make it a
    // parent, so its children stay empty until SetParentAttribute is called below.
    attribute->SetRootAttribute(S(root));
    attribute->SetOwnerProject(S(project));
    EXPECT_FALSE(root->HasAnyChildAttributes());
    EXPECT_EQ(root.pObject, attribute->GetRootAttribute(false).Get());

    attribute->SetParentAttribute(S(root));
    // The delete hook takes the attribute out of both collections and clears type, project and
    // root. The attribute's own pointer to its parent survives, so after deletion the parent link
    // holds in one direction.
    attribute->OnDeleted();
    EXPECT_FALSE(root->HasChildAttributes(S(attribute)));
    EXPECT_FALSE(second->HasAttributes(S(attribute)));
    EXPECT_FALSE(attribute->HasAttributeType());
    EXPECT_FALSE(attribute->HasOwnerProject());
    EXPECT_FALSE(attribute->HasRootAttribute());
    EXPECT_EQ(root.pObject, attribute->GetParentAttribute(false).Get());
}

TEST(AttributeType, LinksMoveBetweenCollectionsOrTouchNone)
{
    Held<CAttributeType> first, second, type, referred;
    Held<OrmModel::CProjectCfg> cfg;
    type->SetParentAttributeType(S(first));
    EXPECT_TRUE(first->HasChildAttributeTypes(S(type)));
    type->SetParentAttributeType(S(second));
    EXPECT_FALSE(first->HasAnyChildAttributeTypes());
    EXPECT_TRUE(second->HasChildAttributeTypes(S(type)));

    type->SetOwnerProjectCfg(S(cfg));
    // A referred type is a one-way link: the target gets no child entry, unlike a parent, and the
    // parent set earlier is not disturbed.
    type->SetReferredAttributeType(S(referred));
    EXPECT_FALSE(referred->HasAnyChildAttributeTypes());
    EXPECT_EQ(referred.pObject, type->GetReferredAttributeType(false).Get());
    EXPECT_EQ(cfg.pObject, type->GetOwnerProjectCfg(false).Get());

    // After the hook the parent no longer lists the type, and the type has let go of its
    // configuration and its referred type.
    type->OnDeleted();
    EXPECT_FALSE(second->HasAnyChildAttributeTypes());
    EXPECT_FALSE(type->HasOwnerProjectCfg());
    EXPECT_FALSE(type->HasReferredAttributeType());
}

TEST(AttributeType, ParentGivesItsConfigurationAndAnEmptyParentKeepsIt)
{
    Held<OrmModel::CProjectCfg> cfg, other;
    Held<CAttributeType> parent, type;
    parent->SetOwnerProjectCfg(S(cfg));
    // The type starts with a different configuration to show that the parent's one replaces it,
    // rather than just filling a gap.
    type->SetOwnerProjectCfg(S(other));
    type->SetParentAttributeType(S(parent));
    EXPECT_EQ(cfg.pObject, type->GetOwnerProjectCfg(false).Get());
    EXPECT_EQ(parent.pObject, type->GetParentAttributeType(false).Get());

    // Without a parent there is nothing to take over, so the type keeps cfg from its former
    // parent. It does not fall back to the configuration it had before.
    type->SetParentAttributeType(TSingle<CAttributeType>());
    EXPECT_FALSE(type->HasParentAttributeType());
    EXPECT_FALSE(parent->HasAnyChildAttributeTypes());
    EXPECT_EQ(cfg.pObject, type->GetOwnerProjectCfg(false).Get());
}

TEST(AttributeType, FullPathJoinsTheNamesFromTheTop)
{
    Held<CAttributeType> root, middle, leaf;
    root->SetName(WString(L"orm"));
    middle->SetName(WString(L"table"));
    leaf->SetName(WString(L"name"));
    middle->SetParentAttributeType(S(root));
    leaf->SetParentAttributeType(S(middle));
    // The path is built over the parent links: leaf, middle and root give orm/table/name. There is
    // no leading slash, and a type without parent gives just its name.
    EXPECT_EQ("orm/table/name", N(leaf->GetFullPath()));
    EXPECT_EQ("orm", N(root->GetFullPath()));
}

TEST(AttributeType, DataTypeComesFromClassAndType)
{
    Held<CAttributeType> type;
    type->SetClass(WString(L"Ordered"));
    type->SetType(WString(L""));
    const Logic::COrmAttributeDataType dataType = type->GetDataType();
    EXPECT_TRUE(dataType.IsOrdered());
    EXPECT_EQ("Ordered", N(dataType.GetClassText()));

    // Nothing was set on this type, so its class is null and appears as (NULL) in the message.
    Held<CAttributeType> blank;
    try {
        blank->GetDataType();
        // FAIL records the failure and returns from the test; it does not throw, so the catch
        // below cannot swallow it.
        FAIL() << "a blank type has no data type";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Unknown class [(NULL)]", N(e.GetErrorMessage()));
    }
}

// A configuration, a project of it, a type and an attribute tree stored through the model.
struct stAttributeDatabase : OrmModelTest::stModelDatabase {
    stAttributeDatabase()
    {
        // Rows go in with the referenced ones first: frameworks, configuration, project, types,
        // then attributes. Fixed ids let the tests load rows by number.
        Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
        Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
        Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
        Exec("INSERT INTO Project (id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
             "projectCfg_id) VALUES (1, 'p', 1, 'u', 0, 0, 1)");
        Exec("INSERT INTO AttributeType (id, section, class, name, ownerProjectCfg_id) VALUES "
             "(1, 'orm', 'group', 'table', 1), (2, 'orm', 'attribute', 'name', 1)");
        // Attribute 2 names attribute 1 twice, as parent in attribute_id and as root in
        // rootAttribute_id. Attribute 1 has NULL in both.
        Exec("INSERT INTO Attribute (id, key, attribute_id, attributeType_id, ownerProject_id, "
             "rootAttribute_id) VALUES (1, NULL, NULL, 1, 1, NULL), (2, 'name', 1, 2, 1, 1)");
    }
};

TEST(Attribute, DeletedAttributeDropsProjectAndTypeButKeepsItsParent)
{
    stAttributeDatabase db;
    TSingle<CAttribute> parent = db.Load<CAttribute, AttributeTag>(1);
    TSingle<CAttribute> child = db.Load<CAttribute, AttributeTag>(2);
    ASSERT_TRUE(parent && child);
    TSingle<CAttributeType> type = child->GetAttributeType(false);
    // Both collections are read while the child still exists. The checks at the end then show that
    // the removal took an entry out, not that the collections were never filled.
    ASSERT_EQ(1u, type->GetAttributes(false).GetCount());
    ASSERT_EQ(1u, parent->GetChildAttributes(false).GetCount());
    ASSERT_TRUE(child->HasOwnerProject());

    db.manager.Remove(child.Get());
    db.manager.Flush();
    EXPECT_EQ("1\n", db.Rows("SELECT id FROM Attribute"));
    EXPECT_FALSE(child->HasOwnerProject());
    EXPECT_FALSE(child->HasAttributeType());
    // Same one-way result as with OnDeleted called directly: the removed child can still name its
    // parent, while the parent no longer lists it.
    EXPECT_EQ(parent.Get(), child->GetParentAttribute(false).Get());
    EXPECT_FALSE(parent->HasChildAttributes(child));
    EXPECT_FALSE(type->HasAnyAttributes());
}

// Records what the hooks journal, with undo/redo on for every project.
class CRecordingJournal : public Logic::IUndoRedoJournal
{
public:
    // The journal is registered for the whole process while this object lives, and the destructor
    // clears it again so that later tests do not call into a dead object.
    CRecordingJournal() { Logic::IUndoRedoJournal::SetInstance(this); }
    ~CRecordingJournal() override { Logic::IUndoRedoJournal::SetInstance(nullptr); }
    bool IsReplaying() const override { return false; }
    bool IsUndoRedoEnabled(long) const override { return true; }
    void SaveObjectState(Orm::IOrmObject& object, long projectId, int action) override
    {
        // Objects of other classes are ignored, so the list stays exact whatever else a flush
        // saves. An entry reads action@project, for example 0@1.
        if (dynamic_cast<CAttribute*>(&object) != nullptr)
            entries.push_back(std::to_string(action) + "@" + std::to_string(projectId));
    }
    std::vector<std::string> entries;
};

TEST(Attribute, InsertUpdateAndDeleteAreJournalledForTheOwnerProject)
{
    stAttributeDatabase db;
    // Declared after the database, the journal is destroyed and unregistered before it.
    CRecordingJournal journal;
    TSingle<CAttribute> parent = db.Load<CAttribute, AttributeTag>(1);
    Held<CAttribute> attribute;
    attribute->SetKey(WString(L"length"));
    attribute->SetAttributeType(parent->GetAttributeType(false));
    // The new attribute gets project 1 from its parent here; no other line sets one. That is where
    // the @1 in the expected entries comes from.
    attribute->SetParentAttribute(parent);
    db.manager.Attach(attribute.pObject);
    db.manager.Flush();
    attribute->SetValue(WString(L"255"));
    db.manager.Attach(attribute.pObject);
    db.manager.Flush();
    db.manager.Remove(attribute.pObject);
    db.manager.Flush();
    // One entry for each flush: 0 for the insert, 1 for the update, 2 for the delete. The delete
    // still reports project 1, although a removed attribute ends up without a project. The extra
    // parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"0@1", "1@1", "2@1"}), journal.entries);
}

} // namespace
