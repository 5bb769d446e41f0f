/*
 * Checks that changing a link between model objects from either end leaves both ends agreeing, and
 * that a one-object end lets go of its previous partner. The tests keep objects in Held, pass them
 * to typed setters and to collection add and remove methods as TSingle values, then read both
 * sides back. An entity manager is attached just in the test with a stored key; elsewhere the
 * links live purely in memory. EndOf reaches below the typed accessors to an association end,
 * where its key and modified state can be seen.
 */
#include <OrmModel/baseObjects/linkoperations.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/schema/attributetags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>

#include <tests/qnOrm/ormtestgraph.h>
#include <tests/qnOrm/ormtestrepositories.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/statictypeof.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
using OrmModel::TSingle;
using OrmTestGraph::Held;

template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// An empty container is how a caller says "no target": a to-one setter clears its link on it,
// while collection add and remove calls leave the collection as it was.
template <class T> TSingle<T> None()
{
    return TSingle<T>();
}

// Finds the end by the static type of its tag. The reference goes straight to the object's own
// end, so a key written through it changes that object.
template <class Tag> Orm::IOrmObjectAssociation& EndOf(Orm::IOrmObject& object)
{
    return object.GetAssociationList().GetAssociationHolder(StaticTypeOf<Tag>());
}

// The objects of a collection, in order.
template <class C> std::vector<Orm::IOrmObject*> Members(C collection)
{
    // Raw addresses are gathered so that one vector comparison checks identity, order and
    // duplicates together.
    std::vector<Orm::IOrmObject*> members;
    for (const auto* pElement : collection)
        members.push_back(pElement->m_pElement);
    return members;
}

typedef OrmModel::ProjectModel::Field::Associations FieldEnds;

TEST(LinkOperations, FieldMovesBetweenEntitiesAndRelinksOnceAtTheEnd)
{
    Held<OrmModel::CEntity> first, second;
    Held<OrmModel::CField> field, other;

    field->SetEntity(S(first));
    EXPECT_TRUE(first->HasFields(S(field)));
    EXPECT_TRUE(field->HasEntity());
    EXPECT_EQ(first.pObject, field->GetEntity(false).Get());

    field->SetEntity(S(second));
    EXPECT_FALSE(first->HasFields(S(field)));
    EXPECT_FALSE(first->HasAnyFields());
    EXPECT_TRUE(second->HasFields(S(field)));

    // Linking to the present target again leaves the field in it once, now last.
    other->SetEntity(S(second));
    field->SetEntity(S(second));
    // The order was field, other before the repeated call, so a setter that returned early for an
    // unchanged target would fail here, and so would one that appended without removing first.
    EXPECT_EQ((std::vector<Orm::IOrmObject*>{other.pObject, field.pObject}),
              Members(second->GetFields(false)));

    field->SetEntity(None<OrmModel::CEntity>());
    EXPECT_FALSE(field->HasEntity());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{other.pObject}, Members(second->GetFields(false)));

    // From the collection's side: the same link.
    first->AddToFields(S(other));
    // other still belonged to second, so adding it to first has to perform the same move as
    // SetEntity, including the removal from second.
    EXPECT_EQ(first.pObject, other->GetEntity(false).Get());
    EXPECT_FALSE(second->HasAnyFields());
    first->AddToFields(None<OrmModel::CField>());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{other.pObject}, Members(first->GetFields(false)));
}

TEST(LinkOperations, OldTargetKnownByItsKeyOnlyIsLookedForInTheIdentityMapAlone)
{
    OrmTestGraph::CFakeEntityManager manager;
    auto* pEntities = new OrmTestRepositories::CTestRepository<OrmModel::ProjectModel::Entity>();
    manager.repositories.AddRepository(StaticTypeOf<OrmModel::ProjectModel::Entity>(), pEntities);
    Held<OrmModel::CEntity> target;
    Held<OrmModel::CField> field;
    field->SetOwnerEntityManager(&manager);
    // As the row mapping leaves a loaded field: the stored key 5, the entity not in memory.
    Orm::IOrmObjectAssociation& end = EndOf<FieldEnds::Entity>(*field.pObject);
    end.GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(L"5");
    // Accepting turns the written key into unmodified state; HasEntity is then true on the
    // strength of key 5 alone, with no object loaded.
    end.AcceptChanges();
    ASSERT_TRUE(field->HasEntity());

    field->SetEntity(S(target));
    // Replacing the target calls for the old entity, whose collection may list the field. The
    // single call carries the identity-map flag, so the old entity is not fetched from storage
    // just to be unlinked.
    EXPECT_EQ(1, pEntities->primaryKeyCalls);
    EXPECT_TRUE(pEntities->lastOnlyIdentityMap);
    EXPECT_EQ(target.pObject, field->GetEntity(false).Get());
    EXPECT_TRUE(target->HasFields(S(field)));
    // Reading the new link back from both sides adds no lookup, since the target is already in
    // memory.
    EXPECT_EQ(1, pEntities->primaryKeyCalls);
}

TEST(LinkOperations, EmptyContainerClearsAOneSidedLinkEvenOnAFreshObject)
{
    Held<OrmModel::CField> field;
    field->SetEntity(None<OrmModel::CEntity>());
    // Entity has a collection on its other side, and clearing an already empty link of this kind
    // leaves the end unmodified.
    EXPECT_FALSE(EndOf<FieldEnds::Entity>(*field.pObject).IsModified());

    field->SetOwnerProject(None<OrmModel::CProject>());
    // With no opposite collection, the same clearing call marks the end as modified although the
    // project was already absent.
    EXPECT_TRUE(EndOf<FieldEnds::OwnerProject>(*field.pObject).IsModified());
    EXPECT_FALSE(field->HasOwnerProject());

    // One-sided: the project keeps no collection of fields, and only the field's end changes.
    Held<OrmModel::CProject> project;
    field->SetOwnerProject(S(project));
    EXPECT_EQ(project.pObject, field->GetOwnerProject(false).Get());
    EXPECT_FALSE(project->HasAnyEntities());
}

TEST(LinkOperations, SelfReferencesKeepBothEndsOnOneClass)
{
    Held<OrmModel::CAttribute> parent, child;
    child->SetParentAttribute(S(parent));
    EXPECT_TRUE(parent->HasChildAttributes(S(child)));
    EXPECT_TRUE(
        EndOf<OrmModel::OrmAttribute::Attribute::Associations::ParentAttribute>(*child.pObject)
            .IsSelfReferring());
    // An object may be its own parent. The collection then counts child and parent itself, which
    // gives 2.
    parent->AddChildAttribute(S(parent));
    EXPECT_EQ(parent.pObject, parent->GetParentAttribute(false).Get());
    EXPECT_EQ(2u, parent->GetChildAttributes(false).GetCount());

    Held<OrmModel::CRegion> outer, inner, other;
    inner->SetOwnerRegion(S(outer));
    outer->AddChildRegions(S(other));
    EXPECT_EQ((std::vector<Orm::IOrmObject*>{inner.pObject, other.pObject}),
              Members(outer->GetChildRegions(false)));
    EXPECT_EQ(outer.pObject, other->GetOwnerRegion(false).Get());
    // Removing from the collection clears the child's to-one end as well, with no call on inner.
    outer->RemoveChildRegions(S(inner));
    EXPECT_FALSE(inner->HasOwnerRegion());
    EXPECT_FALSE(outer->HasChildRegions(S(inner)));
}

TEST(LinkOperations, AssociationFillsTwoCollectionsOfOneEntity)
{
    Held<OrmModel::CEntity> entity, other;
    Held<OrmModel::CAssociation> association;
    // Both ends of the association may name one entity, which then lists it in two collections
    // that are kept separately.
    association->SetFromEntity(S(entity));
    association->SetToEntity(S(entity));
    EXPECT_TRUE(entity->HasFromAssociations(S(association)));
    EXPECT_TRUE(entity->HasToAssociations(S(association)));

    association->SetToEntity(S(other));
    EXPECT_TRUE(entity->HasFromAssociations(S(association)));
    EXPECT_FALSE(entity->HasToAssociations(S(association)));
    EXPECT_TRUE(other->HasToAssociations(S(association)));
}

TEST(LinkOperations, RemoveMemberTouchesOnlyItsOwnChildren)
{
    Held<OrmModel::CIndex> index, otherIndex;
    Held<OrmModel::CIndexField> member;
    index->AddIndexFields(S(member));

    // member belongs to index, so removal through otherIndex must change nothing; clearing the
    // member's link without comparing its owner would detach it from index.
    otherIndex->RemoveIndexFields(S(member));
    EXPECT_TRUE(index->HasIndexFields(S(member)));
    EXPECT_EQ(index.pObject, member->GetIndex(false).Get());

    otherIndex->RemoveIndexFields(None<OrmModel::CIndexField>());
    index->RemoveIndexFields(None<OrmModel::CIndexField>());
    EXPECT_TRUE(index->HasIndexFields(S(member)));

    index->RemoveIndexFields(S(member));
    EXPECT_FALSE(index->HasAnyIndexFields());
    EXPECT_FALSE(member->HasIndex());
}

TEST(LinkOperations, SecondConfigurationOfAProjectClearsTheFirstOnesSide)
{
    Held<OrmModel::CProject> project, otherProject;
    Held<OrmModel::CProjectCfg> first, second;
    project->SetProjectCfg(S(first));
    EXPECT_EQ(project.pObject, first->GetOwnerProject(false).Get());

    // One-to-one: giving the project a new configuration also has to clear the owner on first, or
    // two configurations would claim one project.
    project->SetProjectCfg(S(second));
    EXPECT_FALSE(first->HasOwnerProject());
    EXPECT_EQ(project.pObject, second->GetOwnerProject(false).Get());
    EXPECT_EQ(second.pObject, project->GetProjectCfg(false).Get());

    // The configuration's earlier project loses its link too: one configuration, one project.
    otherProject->SetProjectCfg(S(second));
    EXPECT_FALSE(project->HasProjectCfg());
    EXPECT_EQ(otherProject.pObject, second->GetOwnerProject(false).Get());

    // From the configuration's side.
    first->SetOwnerProject(S(otherProject));
    EXPECT_FALSE(second->HasOwnerProject());
    EXPECT_EQ(first.pObject, otherProject->GetProjectCfg(false).Get());
    first->SetOwnerProject(None<OrmModel::CProject>());
    EXPECT_FALSE(otherProject->HasProjectCfg());
    EXPECT_FALSE(first->HasOwnerProject());
}

TEST(LinkOperations, SecondInheritanceParentOfAnEntityClearsTheFirstOnesBaseEntity)
{
    Held<OrmModel::CEntity> entity, other;
    Held<OrmModel::CInheritanceParent> first, second;
    entity->SetInheritanceParent(S(first));
    EXPECT_EQ(entity.pObject, first->GetBaseEntity(false).Get());
    EXPECT_EQ(first.pObject, entity->GetInheritanceParent(false).Get());

    entity->SetInheritanceParent(S(second));
    EXPECT_FALSE(first->HasBaseEntity());
    EXPECT_EQ(entity.pObject, second->GetBaseEntity(false).Get());
    EXPECT_EQ(second.pObject, entity->GetInheritanceParent(false).Get());

    // Moving the record from its own side empties the entity it leaves as well as filling the one
    // it joins.
    second->SetBaseEntity(S(other));
    EXPECT_FALSE(entity->HasInheritanceParent());
    EXPECT_EQ(second.pObject, other->GetInheritanceParent(false).Get());
}

TEST(LinkOperations, OnDeletedClearsTheToOnesAndKeepsTheObjectsOwnCollections)
{
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CField> field;
    Held<OrmModel::CIndexField> member;
    field->SetEntity(S(entity));
    field->SetOwnerProject(S(project));
    field->SetOrmAttribute(S(attribute));
    field->AddIndexFields(S(member));

    // Deletion clears the links in which field points at a single object. The index field points
    // at field, so that link stays and can still be read from both ends.
    field->OnDeleted();
    EXPECT_FALSE(entity->HasFields(S(field)));
    EXPECT_FALSE(field->HasEntity());
    EXPECT_FALSE(field->HasOwnerProject());
    EXPECT_FALSE(field->HasOrmAttribute());
    EXPECT_TRUE(field->HasIndexFields(S(member)));
    EXPECT_EQ(field.pObject, member->GetField(false).Get());

    // A deleted entity leaves its inheritance records on both sides; its collections stay.
    Held<OrmModel::CInheritanceParent> parent;
    Held<OrmModel::CInheritanceChild> child;
    Held<OrmModel::CField> own;
    entity->SetInheritanceParent(S(parent));
    entity->SetInheritanceChild(S(child));
    entity->SetOwnerProject(S(project));
    own->SetEntity(S(entity));
    // The project and both inheritance records are to-one ends of entity and are cleared; own
    // refers to entity from its side, so it keeps the link.
    entity->OnDeleted();
    EXPECT_FALSE(project->HasEntities(S(entity)));
    EXPECT_FALSE(entity->HasInheritanceParent());
    EXPECT_FALSE(entity->HasInheritanceChild());
    EXPECT_FALSE(parent->HasBaseEntity());
    EXPECT_FALSE(child->HasChildEntity());
    EXPECT_TRUE(entity->HasFields(S(own)));
    EXPECT_EQ(entity.pObject, own->GetEntity(false).Get());

    // Project's own to-one has an inverse one-to-one on the configuration: both sides clear.
    Held<OrmModel::CProjectCfg> configuration;
    project->SetProjectCfg(S(configuration));
    project->OnDeleted();
    EXPECT_FALSE(configuration->HasOwnerProject());
    EXPECT_FALSE(project->HasProjectCfg());
}

} // namespace
