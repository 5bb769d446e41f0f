// An entity read from in-memory SQLite: what its sides answer before and after their loads, how
// many queries each read costs, and how its links treat objects that are not in memory. Then the
// links and the delete pass of new entities.
#include <tests/OrmModel/storedmodel.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/moduletags.h>

#include <qnOrm/ormObject/object/iormobjectprimarykey.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
typedef OrmModel::ProjectModel PM;
using OrmModel::TSingle;
using OrmModelTest::EndOf;
using OrmModelTest::Ids;
using OrmModelTest::Members;
using OrmTestGraph::Held;

template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

template <class T> TSingle<T> None()
{
    return TSingle<T>();
}

// Entity 1 ("E", in module 1 and region 1) with fields 1 and 2; associations 1 to 3 lead from
// entity 2 or E to E; inheritance parent 1 has E as its base. E is read by its repository.
class LoadedEntity : public testing::Test
{
protected:
    void SetUp() override
    {
        f.SeedProject();
        f.Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id, "
              "region_id) VALUES (1, 'E', 10, 'e-1', 0, 1, 1, 1), "
              "(2, 'Other', 11, 'e-2', 0, 1, 1, NULL)");
        f.Run("INSERT INTO [Field](id, name, sortOrder, uid, uuid, tmpDirtyFlag, entity_id, "
              "ownerProject_id) VALUES (1, 'id', 0, 20, 'f-1', 0, 1, 1), "
              "(2, 'name', 1, 21, 'f-2', 0, 1, 1)");
        f.Run("INSERT INTO [Association](id, uid, uuid, tmpDirtyFlag, fromEntity_id, toEntity_id, "
              "ownerProject_id) VALUES (1, 30, 'a-1', 0, 2, 1, 1), (2, 31, 'a-2', 0, 1, 1, 1), "
              "(3, 32, 'a-3', 0, 2, 1, 1)");
        f.Run("INSERT INTO [InheritanceParent](id, uid, uuid, tmpDirtyFlag, baseEntity_id, "
              "ownerProject_id) VALUES (1, 40, 'ip-1', 0, 1, 1)");
        entity = f.Load<PM::Entity, OrmModel::CEntity>(1);
        ASSERT_FALSE(entity.IsEmpty());
        ASSERT_EQ(1, f.TakeQueries());
    }

    OrmModel::CEntity& E() { return *entity.Get(); }

    OrmModelTest::stStoredModel f;
    TSingle<OrmModel::CEntity> entity;
};

TEST_F(LoadedEntity, CollectionsAnswerFromMemoryUntilTheirFirstRead)
{
    TSingle<OrmModel::CField> field = f.Load<PM::Field, OrmModel::CField>(1);
    ASSERT_EQ(1, f.TakeQueries());
    EXPECT_FALSE(E().HasAnyFields());
    EXPECT_FALSE(E().HasFields(field));
    EXPECT_EQ(0, f.TakeQueries());

    // The field read on its own is the one the collection loads.
    EXPECT_EQ((std::vector<int>{1, 2}), Ids(E().GetFields(false)));
    EXPECT_EQ(1, f.TakeQueries());
    EXPECT_TRUE(E().HasFields(field));
    EXPECT_TRUE(E().HasAnyFields());
}

TEST_F(LoadedEntity, ToAssociationsLoadOnceInRowOrderAndAgainAfterTheKeyIsRenewed)
{
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Ids(E().GetToAssociations(false)));
    EXPECT_EQ(1, f.TakeQueries());
    EXPECT_EQ(3u, E().GetToAssociations(false).GetCount());
    EXPECT_EQ(0, f.TakeQueries());
    // The other collection over the same class is a side of its own.
    EXPECT_EQ(std::vector<int>{2}, Ids(E().GetFromAssociations(false)));
    EXPECT_EQ(1, f.TakeQueries());

    // As the row mapping does when the entity is read again.
    EndOf<PM::Entity::Associations::ToAssociations>(E()).GetKeyForUpdate();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Ids(E().GetToAssociations(false)));
    EXPECT_EQ(1, f.TakeQueries());
    EXPECT_EQ(3u, E().GetToAssociations(true).GetCount());
    EXPECT_EQ(1, f.TakeQueries());
}

TEST_F(LoadedEntity, InverseOneSideIsUnknownUntilReadWhileTheModuleIsKnownByItsKey)
{
    EXPECT_TRUE(E().HasModule());
    EXPECT_TRUE(E().HasRegion());
    EXPECT_TRUE(E().HasOwnerProject());
    EXPECT_FALSE(E().HasOrmAttribute());
    EXPECT_FALSE(E().HasInheritanceParent());
    EXPECT_FALSE(E().HasInheritanceChild());
    EXPECT_TRUE(E().GetInheritanceParentKey().IsNull());
    EXPECT_EQ(0, f.TakeQueries());

    TSingle<OrmModel::CInheritanceParent> parent = E().GetInheritanceParent(false);
    EXPECT_EQ(1, f.TakeQueries());
    ASSERT_FALSE(parent.IsEmpty());
    EXPECT_EQ(1, parent->GetId());
    EXPECT_TRUE(E().HasInheritanceParent());
    // The inverse side owns no key: it stays null with its partner known.
    EXPECT_TRUE(E().GetInheritanceParentKey().IsNull());
    EXPECT_TRUE(E().GetInheritanceParentKey().GetKeyProperties().empty());

    // No child names E: read once, then answered from memory.
    EXPECT_TRUE(E().GetInheritanceChild(false).IsEmpty());
    EXPECT_TRUE(E().GetInheritanceChild(false).IsEmpty());
    EXPECT_EQ(1, f.TakeQueries());
    EXPECT_FALSE(E().HasInheritanceChild());
}

TEST_F(LoadedEntity, NewModuleTakesTheEntityWithoutReadingTheOldOne)
{
    Held<OrmModel::CModule> other;
    E().SetModule(S(other));
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_EQ(other.pObject, E().GetModule(false).Get());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{entity.Get()}, Members(other->GetEntities(false)));
    EXPECT_TRUE(EndOf<PM::Entity::Associations::Module>(E()).IsModified());

    // Linking the present module again moves the entity to the end of its entities, once.
    Held<OrmModel::CEntity> second;
    second->SetModule(S(other));
    E().SetModule(S(other));
    EXPECT_EQ((std::vector<Orm::IOrmObject*>{second.pObject, entity.Get()}),
              Members(other->GetEntities(false)));
    EXPECT_EQ(0, f.TakeQueries());
}

TEST_F(LoadedEntity, ModuleInMemoryIsLeftOnBothSides)
{
    TSingle<OrmModel::CModule> stored = f.Load<PM::Module, OrmModel::CModule>(1);
    EXPECT_EQ((std::vector<int>{1, 2}), Ids(stored->GetEntities(false)));
    f.TakeQueries();

    Held<OrmModel::CModule> other;
    E().SetModule(S(other));
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_EQ(std::vector<int>{2}, Ids(stored->GetEntities(false)));
    EXPECT_TRUE(other->HasEntities(entity));

    // The model class gives the entity its module's project first: that read is the one query.
    E().SetModule(stored);
    EXPECT_EQ(1, f.TakeQueries());
    EXPECT_FALSE(other->HasAnyEntities());
    EXPECT_EQ((std::vector<int>{2, 1}), Ids(stored->GetEntities(false)));
    EXPECT_EQ(stored.Get(), E().GetModule(false).Get());
    EXPECT_EQ(stored->GetOwnerProject(false).Get(), E().GetOwnerProject(false).Get());
    EXPECT_EQ(0, f.TakeQueries());
}

TEST_F(LoadedEntity, AFieldAddedBeforeTheFirstReadJoinsTheStoredOnes)
{
    Held<OrmModel::CField> added;
    E().AddToFields(S(added));
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_EQ(entity.Get(), added->GetEntity(false).Get());

    const std::vector<Orm::IOrmObject*> fields = Members(E().GetFields(false));
    EXPECT_EQ(1, f.TakeQueries());
    ASSERT_EQ(3u, fields.size());
    EXPECT_EQ(1, OrmModelTest::IdOf(*fields[0]));
    EXPECT_EQ(2, OrmModelTest::IdOf(*fields[1]));
    EXPECT_EQ(added.pObject, fields[2]);
    EXPECT_EQ(3u, E().GetFields(false).GetCount());
    EXPECT_EQ(0, f.TakeQueries());
}

TEST_F(LoadedEntity, DeletePassLeavesTheInheritanceRecordsInMemory)
{
    TSingle<OrmModel::CInheritanceParent> parent = E().GetInheritanceParent(false);
    ASSERT_FALSE(parent.IsEmpty());
    ASSERT_EQ(entity.Get(), parent->GetBaseEntity(false).Get());
    ASSERT_EQ(2u, E().GetFields(false).GetCount());
    f.TakeQueries();

    E().OnDeleted();
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_FALSE(E().HasInheritanceParent());
    EXPECT_FALSE(parent->HasBaseEntity());
    EXPECT_FALSE(E().HasModule());
    EXPECT_FALSE(E().HasOwnerProject());
    EXPECT_FALSE(E().HasRegion());
    EXPECT_EQ(2u, E().GetFields(false).GetCount());
}

// --- New entities, without a database.

TEST(Entity, NewObjectAndItsCopyReadNull)
{
    Held<OrmModel::CEntity> entity;
    for (int value : {entity->GetId(), entity->GetInnerLoadOrder(), entity->GetVisSizeX(),
                      entity->GetVisPositionY(), entity->GetTmpDirtyFlag()})
        EXPECT_EQ(2147483646, value);
    for (const auto& text : {entity->GetName(), entity->GetDescription()})
        EXPECT_EQ("(NULL)", String::ConvertToStdString(text));
    EXPECT_FALSE(entity->HasModule());
    EXPECT_TRUE(entity->GetModuleKey().IsNull());
    EXPECT_EQ(0u, entity->GetFields(false).GetCount());

    Held<OrmModel::CModule> module;
    Held<OrmModel::CField> field;
    entity->SetName(L"Customer");
    entity->SetModule(S(module));
    entity->AddToFields(S(field));
    OrmModel::CEntity copy(*entity.pObject);
    EXPECT_EQ("(NULL)", String::ConvertToStdString(copy.GetName()));
    EXPECT_FALSE(copy.HasModule());
    EXPECT_FALSE(copy.HasAnyFields());
    EXPECT_EQ(entity.pObject, field->GetEntity(false).Get());
}

TEST(Entity, SecondInheritanceRecordOfAnEntityTakesTheFirstOnesPlace)
{
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CInheritanceChild> first, second;
    entity->SetInheritanceChild(S(first));
    EXPECT_EQ(entity.pObject, first->GetChildEntity(false).Get());

    entity->SetInheritanceChild(S(second));
    EXPECT_FALSE(first->HasChildEntity());
    EXPECT_EQ(entity.pObject, second->GetChildEntity(false).Get());
    EXPECT_EQ(second.pObject, entity->GetInheritanceChild(false).Get());

    entity->SetInheritanceChild(None<OrmModel::CInheritanceChild>());
    EXPECT_FALSE(entity->HasInheritanceChild());
    EXPECT_FALSE(second->HasChildEntity());

    // An empty container on an entity without a parent changes nothing.
    entity->SetInheritanceParent(None<OrmModel::CInheritanceParent>());
    EXPECT_FALSE(entity->HasInheritanceParent());
}

TEST(Entity, AddMembersTakeTheMemberFromItsEarlierEntity)
{
    Held<OrmModel::CEntity> first, second;
    Held<OrmModel::CAssociation> association;
    Held<OrmModel::CIndex> index;
    Held<OrmModel::CManyToManyAssociation> manyToMany;
    Held<OrmModel::CManyToManyAssociationEntity> side;
    first->AddToFromAssociations(S(association));
    first->AddToToAssociations(S(association));
    first->AddToIndexes(S(index));
    first->AddToManyToManyAssociations(S(manyToMany));
    first->AddToManyToManyAssociationEntities(S(side));
    EXPECT_EQ(first.pObject, association->GetFromEntity(false).Get());
    EXPECT_EQ(first.pObject, association->GetToEntity(false).Get());
    EXPECT_EQ(first.pObject, index->GetEntity(false).Get());
    EXPECT_EQ(first.pObject, manyToMany->GetManyToManyEntity(false).Get());
    EXPECT_EQ(first.pObject, side->GetDestinationEntity(false).Get());

    second->AddToToAssociations(S(association));
    second->AddToIndexes(S(index));
    second->AddToManyToManyAssociationEntities(S(side));
    EXPECT_TRUE(first->HasFromAssociations(S(association)));
    EXPECT_FALSE(first->HasToAssociations(S(association)));
    EXPECT_FALSE(first->HasIndexes(S(index)));
    EXPECT_FALSE(first->HasManyToManyAssociationEntities(S(side)));
    EXPECT_TRUE(first->HasManyToManyAssociations(S(manyToMany)));
    EXPECT_EQ(second.pObject, association->GetToEntity(false).Get());
    EXPECT_EQ(second.pObject, index->GetEntity(false).Get());
    EXPECT_EQ(second.pObject, side->GetDestinationEntity(false).Get());

    second->AddToIndexes(None<OrmModel::CIndex>());
    EXPECT_EQ(1u, second->GetIndexes(false).GetCount());
}

TEST(Entity, OnDeletedClearsEveryToOneAndKeepsTheSixCollections)
{
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CRegion> region;
    Held<OrmModel::CInheritanceParent> parent;
    Held<OrmModel::CInheritanceChild> child;
    Held<OrmModel::CField> field;
    Held<OrmModel::CAssociation> association;
    Held<OrmModel::CIndex> index;
    Held<OrmModel::CManyToManyAssociation> manyToMany;
    Held<OrmModel::CManyToManyAssociationEntity> side;
    entity->SetModule(S(module));
    entity->SetOwnerProject(S(project));
    entity->SetOrmAttribute(S(attribute));
    entity->SetRegion(S(region));
    entity->SetInheritanceParent(S(parent));
    entity->SetInheritanceChild(S(child));
    field->SetEntity(S(entity));
    association->SetFromEntity(S(entity));
    association->SetToEntity(S(entity));
    index->SetEntity(S(entity));
    manyToMany->SetManyToManyEntity(S(entity));
    side->SetDestinationEntity(S(entity));

    entity->OnDeleted();
    EXPECT_FALSE(entity->HasModule());
    EXPECT_FALSE(entity->HasOwnerProject());
    EXPECT_FALSE(entity->HasOrmAttribute());
    EXPECT_FALSE(entity->HasRegion());
    EXPECT_FALSE(entity->HasInheritanceParent());
    EXPECT_FALSE(entity->HasInheritanceChild());
    EXPECT_FALSE(module->HasAnyEntities());
    EXPECT_FALSE(project->HasAnyEntities());
    EXPECT_FALSE(region->HasAnyEntities());
    EXPECT_FALSE(parent->HasBaseEntity());
    EXPECT_FALSE(child->HasChildEntity());
    EXPECT_TRUE(EndOf<PM::Entity::Associations::Module>(*entity.pObject).IsModified());
    EXPECT_TRUE(EndOf<PM::Entity::Associations::OrmAttribute>(*entity.pObject).IsModified());

    EXPECT_TRUE(entity->HasFields(S(field)));
    EXPECT_TRUE(entity->HasFromAssociations(S(association)));
    EXPECT_TRUE(entity->HasToAssociations(S(association)));
    EXPECT_TRUE(entity->HasIndexes(S(index)));
    EXPECT_TRUE(entity->HasManyToManyAssociations(S(manyToMany)));
    EXPECT_TRUE(entity->HasManyToManyAssociationEntities(S(side)));
    EXPECT_EQ(entity.pObject, field->GetEntity(false).Get());
    EXPECT_EQ(entity.pObject, side->GetDestinationEntity(false).Get());
}

} // namespace
