// Inheritance parents and children: their one-to-one links to entities, the children's parent
// link, and what a new object, a copy and the delete pass leave.
#include <tests/OrmModel/storedmodel.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>

#include <qnOrm/ormObject/object/iormobjectprimarykey.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
// The tag types under this name select single properties and associations for PropertyOf and
// EndOf.
typedef OrmModel::ProjectModel PM;
using OrmModel::TSingle;
using OrmModelTest::EndOf;
using OrmModelTest::Ids;
using OrmModelTest::Members;
using OrmModelTest::PropertyOf;
using OrmTestGraph::Held;

// Expected from integer getters while the property is null; values the tests write, such as 10,
// must differ from it.
const int kNull = 2147483646;

// Gives the container that the link methods take; pObject is used where identity is compared.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// Stands for "no target": setters clear their link with it, and the collection methods are
// expected to ignore it.
template <class T> TSingle<T> None()
{
    return TSingle<T>();
}

// Makes wide text comparable with plain literals; null text reads "(NULL)".
std::string N(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

// A one-to-one link has two ends that can each be taken already. The test moves the child to a
// free entity, then gives that entity to another child, and after each step checks the side that
// lost its partner.
TEST(InheritanceChild, MovingToAnotherEntityClearsTheEarlierEntitysSide)
{
    Held<OrmModel::CEntity> first, second;
    Held<OrmModel::CInheritanceChild> child, other;
    child->SetChildEntity(S(first));
    EXPECT_EQ(child.pObject, first->GetInheritanceChild(false).Get());

    // One call has to change three places: the first entity's side is emptied, the second entity's
    // side is set, and the child's own link is switched.
    child->SetChildEntity(S(second));
    EXPECT_FALSE(first->HasInheritanceChild());
    EXPECT_EQ(child.pObject, second->GetInheritanceChild(false).Get());
    EXPECT_EQ(second.pObject, child->GetChildEntity(false).Get());

    // The entity's earlier child lets go of it: one child record per entity.
    other->SetChildEntity(S(second));
    EXPECT_FALSE(child->HasChildEntity());
    EXPECT_EQ(other.pObject, second->GetInheritanceChild(false).Get());

    // Clearing from the child's side must empty the entity's side too, or the entity would go on
    // returning a child that no longer refers to it.
    other->SetChildEntity(None<OrmModel::CEntity>());
    EXPECT_FALSE(second->HasInheritanceChild());
    EXPECT_FALSE(other->HasChildEntity());
}

TEST(InheritanceChild, ParentListsItsChildrenAndLetsOthersAlone)
{
    Held<OrmModel::CInheritanceParent> parent, other;
    Held<OrmModel::CInheritanceChild> child, sibling;
    // The link is made once from the child and once from the parent. Both ways must give the same
    // result, and the collection keeps the order of linking: child, then sibling.
    child->SetInheritanceParent(S(parent));
    parent->AddInheritanceChilds(S(sibling));
    EXPECT_EQ((std::vector<Orm::IOrmObject*>{child.pObject, sibling.pObject}),
              Members(parent->GetInheritanceChilds(false)));
    EXPECT_EQ(parent.pObject, sibling->GetInheritanceParent(false).Get());

    // Adding a child that already has a parent moves it, so it is never listed by two parents.
    other->AddInheritanceChilds(S(child));
    EXPECT_FALSE(parent->HasInheritanceChilds(S(child)));
    EXPECT_EQ(other.pObject, child->GetInheritanceParent(false).Get());
    // Adding an empty container must not create an entry: the count stays at 1, which is the child
    // moved here just before.
    other->AddInheritanceChilds(None<OrmModel::CInheritanceChild>());
    EXPECT_FALSE(other->HasInheritanceChilds(None<OrmModel::CInheritanceChild>()));
    EXPECT_EQ(1u, other->GetInheritanceChilds(false).GetCount());

    // A child of another parent is left with its own; an empty container does nothing.
    other->RemoveInheritanceChilds(S(sibling));
    EXPECT_EQ(parent.pObject, sibling->GetInheritanceParent(false).Get());
    other->RemoveInheritanceChilds(None<OrmModel::CInheritanceChild>());
    EXPECT_TRUE(other->HasInheritanceChilds(S(child)));
    // Now the child does belong to this parent, so removal clears both the collection entry and
    // the child's link back.
    other->RemoveInheritanceChilds(S(child));
    EXPECT_FALSE(child->HasInheritanceParent());
    EXPECT_FALSE(other->HasAnyInheritanceChilds());
}

TEST(InheritanceChild, NewObjectReadsNullAndItsCopyTakesNothing)
{
    Held<OrmModel::CInheritanceChild> child;
    for (int value : {child->GetId(), child->GetTmpDirtyFlag(), child->GetVisCaption1PositionX(),
                      child->GetVisCenterPositionY()})
        EXPECT_EQ(kNull, value);
    // A boolean getter has no special number for null, so an unset flag simply reads false.
    EXPECT_FALSE(child->GetVisSplitted());
    EXPECT_EQ("(NULL)", N(child->GetDiscriminatorValue()));
    EXPECT_FALSE(child->HasInheritanceParent() || child->HasChildEntity() ||
                 child->HasOwnerProject());

    // Writing false to a null flag leaves the property null. The getter returns false in both
    // cases, so the property itself has to be asked.
    child->SetVisSplitted(false);
    EXPECT_TRUE(PropertyOf<PM::InheritanceChild::VisSplitted>(*child.pObject).IsNull());
    child->SetVisCaption1PositionX(10);
    // Writing 10 over null marks the property, while its original value still reads as null. The
    // neighbouring caption position must not be marked along with it.
    Orm::IOrmObjectProperty& x =
        PropertyOf<PM::InheritanceChild::VisCaption1PositionX>(*child.pObject);
    EXPECT_TRUE(x.IsModified());
    EXPECT_EQ("(NULL)", N(x.GetValueAsString(Orm::enmSerializationModeOriginal)));
    EXPECT_FALSE(
        PropertyOf<PM::InheritanceChild::VisCaption2PositionX>(*child.pObject).IsModified());

    Held<OrmModel::CEntity> entity;
    child->SetCaption(L"derived");
    child->SetChildEntity(S(entity));
    // An entity holds one child at most, so a copy that took the link over would push the source
    // out. The last check makes sure that the entity still returns the source.
    OrmModel::CInheritanceChild copy(*child.pObject);
    EXPECT_EQ("(NULL)", N(copy.GetCaption()));
    EXPECT_EQ(kNull, copy.GetVisCaption1PositionX());
    EXPECT_FALSE(copy.HasChildEntity());
    EXPECT_EQ(child.pObject, entity->GetInheritanceChild(false).Get());
}

TEST(InheritanceChild, DeletePassLeavesParentAndEntity)
{
    Held<OrmModel::CInheritanceParent> parent;
    Held<OrmModel::CInheritanceChild> child;
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CProject> project;
    child->SetInheritanceParent(S(parent));
    child->SetChildEntity(S(entity));
    child->SetOwnerProject(S(project));

    // All three links were set above, so each has something to undo. Parent and entity are checked
    // from their own side, as they must not keep a deleted child.
    child->OnDeleted();
    EXPECT_FALSE(parent->HasAnyInheritanceChilds());
    EXPECT_FALSE(entity->HasInheritanceChild());
    EXPECT_FALSE(child->HasInheritanceParent() || child->HasChildEntity() ||
                 child->HasOwnerProject());
}

TEST(InheritanceParent, MovingToAnotherEntityClearsTheEarlierEntitysSide)
{
    Held<OrmModel::CEntity> first, second;
    Held<OrmModel::CInheritanceParent> parent;
    // On a fresh parent there is no entity to let go of, so the call must leave the end
    // unmodified. This has to come before the first real entity is set.
    parent->SetBaseEntity(None<OrmModel::CEntity>());
    EXPECT_FALSE(
        EndOf<PM::InheritanceParent::Associations::BaseEntity>(*parent.pObject).IsModified());

    parent->SetBaseEntity(S(first));
    // Setting the second entity directly must also empty the first one's side; the test does not
    // clear the link in between.
    parent->SetBaseEntity(S(second));
    EXPECT_FALSE(first->HasInheritanceParent());
    EXPECT_EQ(parent.pObject, second->GetInheritanceParent(false).Get());
    EXPECT_EQ(second.pObject, parent->GetBaseEntity(false).Get());

    parent->SetBaseEntity(None<OrmModel::CEntity>());
    EXPECT_FALSE(second->HasInheritanceParent());
    EXPECT_FALSE(parent->HasBaseEntity());
}

TEST(InheritanceParent, NewObjectReadsNullAndDeletePassKeepsItsChildren)
{
    Held<OrmModel::CInheritanceParent> parent;
    EXPECT_EQ(kNull, parent->GetTmpDirtyFlag());
    EXPECT_EQ("(NULL)", N(parent->GetDiscriminatorValueBase()));
    EXPECT_EQ("(NULL)", N(parent->GetDescription()));
    // The field and the type are reached by key, and both keys are null until a target is set.
    EXPECT_TRUE(parent->GetDiscriminatorFieldKey().IsNull());
    EXPECT_TRUE(parent->GetInheritanceTypeKey().IsNull());

    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CField> discriminator;
    Held<OrmModel::CInheritanceType> type;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CInheritanceChild> child;
    parent->SetBaseEntity(S(entity));
    parent->SetDiscriminatorField(S(discriminator));
    parent->SetInheritanceType(S(type));
    parent->SetOrmAttribute(S(attribute));
    parent->SetOwnerProject(S(project));
    parent->AddInheritanceChilds(S(child));

    // The parent drops the links it holds, those without an other side included. The children are
    // kept, since the link between them is held by the child and is undone when the child is
    // deleted.
    parent->OnDeleted();
    EXPECT_FALSE(entity->HasInheritanceParent());
    EXPECT_FALSE(parent->HasBaseEntity() || parent->HasDiscriminatorField() ||
                 parent->HasInheritanceType() || parent->HasOrmAttribute() ||
                 parent->HasOwnerProject());
    EXPECT_TRUE(parent->HasInheritanceChilds(S(child)));
    EXPECT_EQ(parent.pObject, child->GetInheritanceParent(false).Get());
}

// Uses two separate stored models, because the result depends on whether the entity was loaded
// before the link is cleared.
TEST(InheritanceParent, StoredParentUnlinksItsEntityOnlyWhenItIsInMemory)
{
    OrmModelTest::stStoredModel f;
    f.SeedRecords();
    TSingle<OrmModel::CInheritanceParent> parent =
        f.Load<PM::InheritanceParent, OrmModel::CInheritanceParent>(1);
    // Drops the queries counted while loading, so the next count covers SetBaseEntity alone.
    f.TakeQueries();
    // The test has not loaded the entity here. Clearing the link must not read it just to update
    // its side, hence the expected count of 0.
    parent->SetBaseEntity(None<OrmModel::CEntity>());
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_FALSE(parent->HasBaseEntity());

    // Read again, with its entity in memory: both sides are cleared.
    OrmModelTest::stStoredModel g;
    g.SeedRecords();
    // Loading the entity first and reaching the parent through it puts both ends in memory.
    TSingle<OrmModel::CEntity> entity = g.Load<PM::Entity, OrmModel::CEntity>(1);
    TSingle<OrmModel::CInheritanceParent> stored = entity->GetInheritanceParent(false);
    ASSERT_FALSE(stored.IsEmpty());
    // This read is done before the counter is emptied, so it does not count against the 0 queries
    // expected from the clearing.
    EXPECT_EQ(std::vector<int>{1}, Ids(stored->GetInheritanceChilds(false)));
    g.TakeQueries();
    stored->SetBaseEntity(None<OrmModel::CEntity>());
    EXPECT_EQ(0, g.TakeQueries());
    EXPECT_FALSE(entity->HasInheritanceParent());
    EXPECT_FALSE(stored->HasBaseEntity());
}

} // namespace
