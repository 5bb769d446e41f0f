// Associations and their field pairs: the values of a new object, the bool column, the links to
// the two entities and to the fields, and what the delete pass leaves.
#include <tests/OrmModel/storedmodel.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/associationfieldtags.h>
#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/ormObject/object/iormobjectprimarykey.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
typedef OrmModel::ProjectModel PM;
typedef PM::Association A;
typedef PM::AssociationField AF;
using OrmModel::TSingle;
using OrmModelTest::EndOf;
using OrmModelTest::Members;
using OrmModelTest::PropertyOf;
using OrmTestGraph::Held;

// What an unset integer reads as. Zero is an ordinary value and is stored as such, for example by
// SetTmpDirtyFlag(0).
const int kNull = 2147483646;

// Gives the container form that setters and Has calls expect; pObject is kept for identity checks.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// An empty container is how a caller asks a setter to clear a link. The class has to be named at
// the call, as there is no argument to deduce it from.
template <class T> TSingle<T> None()
{
    return TSingle<T>();
}

std::string N(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

TEST(Association, NewObjectReadsNullEverywhere)
{
    // Only uid and uuid are given by the constructor.
    OrmModel::CAssociation association;
    for (int value : {association.GetId(), association.GetTmpDirtyFlag(),
                      association.GetVisCaption1PositionX(), association.GetVisCaption1PositionY(),
                      association.GetVisCaption2PositionX(), association.GetVisCaption2PositionY(),
                      association.GetVisCenterPositionX(), association.GetVisCenterPositionY()})
        EXPECT_EQ(kNull, value);
    for (const auto& text : {association.GetCaption(), association.GetDescription(),
                             association.GetOwnerAlias(), association.GetInverseAlias()})
        EXPECT_EQ("(NULL)", N(text));
    // The bool getter has no way to show a null: an unset flag reads as plain false.
    EXPECT_FALSE(association.GetVisSplitted());
    EXPECT_FALSE(association.HasFromEntity());
    EXPECT_FALSE(association.HasToEntity());
    EXPECT_FALSE(association.HasOwnerProject());
    EXPECT_FALSE(association.HasOrmAttribute());
    EXPECT_FALSE(association.HasAnyAssociationFields());
    // Reading an unset link works without a manager and gives an empty container with a null key.
    EXPECT_TRUE(association.GetFromEntity(false).IsEmpty());
    EXPECT_TRUE(association.GetFromEntityKey().IsNull());
    EXPECT_EQ(0u, association.GetAssociationFields(false).GetCount());
}

TEST(Association, FalseSplitFlagIsTheNullOfItsColumn)
{
    OrmModel::CAssociation association;
    Orm::IOrmObjectProperty& splitted = PropertyOf<A::VisSplitted>(association);
    // The column is null already and false means null here, so the setter changes nothing and the
    // property is not marked for writing.
    association.SetVisSplitted(false);
    EXPECT_TRUE(splitted.IsNull());
    EXPECT_FALSE(splitted.IsModified());
    EXPECT_FALSE(association.GetVisSplitted());

    association.SetVisSplitted(true);
    EXPECT_FALSE(splitted.IsNull());
    EXPECT_TRUE(splitted.IsModified());
    EXPECT_TRUE(association.GetVisSplitted());
    // True is written as the text 1, so this column holds either 1 or null when set through the
    // setter from a new object.
    EXPECT_EQ("1", N(splitted.GetValueAsString(Orm::enmSerializationModeCurrent)));
}

TEST(Association, BothEndsOnOneEntityFillTwoCollectionsAndLeaveThemOneByOne)
{
    Held<OrmModel::CEntity> entity, other;
    Held<OrmModel::CAssociation> association;
    // The entity keeps separate collections for the two ends, so one association may appear in
    // both at once.
    association->SetFromEntity(S(entity));
    association->SetToEntity(S(entity));
    EXPECT_TRUE(entity->HasFromAssociations(S(association)));
    EXPECT_TRUE(entity->HasToAssociations(S(association)));

    // Clearing one end must take the association out of the matching collection only. If the
    // entity alone decided, the From side would be lost too.
    association->SetToEntity(None<OrmModel::CEntity>());
    EXPECT_FALSE(association->HasToEntity());
    EXPECT_FALSE(entity->HasToAssociations(S(association)));
    EXPECT_TRUE(entity->HasFromAssociations(S(association)));
    EXPECT_EQ(entity.pObject, association->GetFromEntity(false).Get());

    // FromEntity moves to another entity.
    association->SetFromEntity(S(other));
    // The setter removed the association from the old entity's collection before it joined the new
    // one, so no explicit removal is needed on a move.
    EXPECT_FALSE(entity->HasAnyFromAssociations());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{association.pObject},
              Members(other->GetFromAssociations(false)));
    EXPECT_EQ(other.pObject, association->GetFromEntity(false).Get());
    // Neither object is saved, so there is no database id to compare. The temporary ids show that
    // the key held by the association followed the move to the other entity.
    EXPECT_EQ(other->GetPrimaryKey().GetTemporaryId(),
              association->GetFromEntityKey().GetTemporaryId());
}

TEST(Association, FieldsMoveBetweenAssociationsAndStayWithTheirOwn)
{
    Held<OrmModel::CAssociation> first, second;
    Held<OrmModel::CAssociationField> pair, otherPair;
    pair->SetAssociation(S(first));
    otherPair->SetAssociation(S(first));

    // A pair belongs to one association at a time: adding it to the second takes it out of the
    // first and redirects its own link.
    second->AddToAssociationFields(S(pair));
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{otherPair.pObject},
              Members(first->GetAssociationFields(false)));
    EXPECT_TRUE(second->HasAssociationFields(S(pair)));
    EXPECT_EQ(second.pObject, pair->GetAssociation(false).Get());
    // Adding an empty container is ignored, so the count stays at 1 and no empty entry gets into
    // the collection.
    second->AddToAssociationFields(None<OrmModel::CAssociationField>());
    EXPECT_EQ(1u, second->GetAssociationFields(false).GetCount());

    // A field of another association is left with its own.
    second->RemoveFromAssociationFields(S(otherPair));
    EXPECT_TRUE(first->HasAssociationFields(S(otherPair)));
    EXPECT_EQ(first.pObject, otherPair->GetAssociation(false).Get());

    // Removing a pair from its own association clears both sides, the collection entry and the
    // link on the pair.
    second->RemoveFromAssociationFields(S(pair));
    EXPECT_FALSE(second->HasAnyAssociationFields());
    EXPECT_FALSE(pair->HasAssociation());
}

TEST(Association, OneSidedLinksAlwaysMarkTheirEnd)
{
    Held<OrmModel::CAssociation> association;
    Held<OrmModel::CProject> project;
    // These ends have no counterpart to update, so the setter marks them as modified even when an
    // empty link is set to empty again.
    association->SetOwnerProject(None<OrmModel::CProject>());
    EXPECT_TRUE(EndOf<A::Associations::OwnerProject>(*association.pObject).IsModified());
    EXPECT_FALSE(association->HasOwnerProject());
    association->SetOrmAttribute(None<OrmModel::CAttribute>());
    EXPECT_TRUE(EndOf<A::Associations::OrmAttribute>(*association.pObject).IsModified());

    association->SetOwnerProject(S(project));
    EXPECT_EQ(project.pObject, association->GetOwnerProject(false).Get());
    // The link is visible from the association alone: the project's collections checked here do
    // not change.
    EXPECT_FALSE(project->HasAnyEntities());
    EXPECT_FALSE(project->HasAnyModules());
    association->SetOwnerProject(None<OrmModel::CProject>());
    EXPECT_FALSE(association->HasOwnerProject());

    // The two-sided ends of a fresh object stay untouched by an empty container.
    association->SetFromEntity(None<OrmModel::CEntity>());
    EXPECT_FALSE(EndOf<A::Associations::FromEntity>(*association.pObject).IsModified());
}

TEST(Association, DeletePassLeavesTheEntitiesAndKeepsTheFields)
{
    Held<OrmModel::CEntity> from, to;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CAssociation> association;
    Held<OrmModel::CAssociationField> pair;
    association->SetFromEntity(S(from));
    association->SetToEntity(S(to));
    association->SetOwnerProject(S(project));
    association->SetOrmAttribute(S(attribute));
    pair->SetAssociation(S(association));

    // The delete pass clears the four single links and takes the association out of both entities'
    // collections. The pair is not touched, so it still leads to the deleted association and is
    // still listed by it.
    association->OnDeleted();
    EXPECT_FALSE(from->HasAnyFromAssociations());
    EXPECT_FALSE(to->HasAnyToAssociations());
    EXPECT_FALSE(association->HasFromEntity());
    EXPECT_FALSE(association->HasToEntity());
    EXPECT_FALSE(association->HasOwnerProject());
    EXPECT_FALSE(association->HasOrmAttribute());
    EXPECT_TRUE(association->HasAssociationFields(S(pair)));
    EXPECT_EQ(association.pObject, pair->GetAssociation(false).Get());
}

TEST(Association, CopyStartsEmpty)
{
    Held<OrmModel::CEntity> entity;
    OrmModel::CAssociation source;
    source.SetCaption(L"owns");
    source.SetVisSplitted(true);
    source.SetVisCenterPositionX(4);
    source.SetUid(7);
    // The copy constructor takes over no values or links. Code that wants a duplicate has to set
    // each value it needs on the new object.
    OrmModel::CAssociation copy(source);
    EXPECT_EQ("(NULL)", N(copy.GetCaption()));
    EXPECT_FALSE(copy.GetVisSplitted());
    EXPECT_EQ(kNull, copy.GetVisCenterPositionX());
    // Even the uid is null, neither the 7 of the source nor a value of its own, so it has to be
    // set before the copy can be told apart by uid.
    EXPECT_EQ(kNull, copy.GetUid());
    EXPECT_FALSE(copy.HasFromEntity());
    EXPECT_EQ("owns", N(source.GetCaption()));
}

TEST(Association, LongTextsAndTheSplitFlagAreStoredAsTheyAre)
{
    OrmModelTest::stStoredModel f;
    // The entity rows refer to module 1 and project 1, so the seed has to run before them.
    f.SeedProject();
    f.Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
          "VALUES (1, 'A', 10, 'e-1', 0, 1, 1), (2, 'B', 11, 'e-2', 0, 1, 1)");
    TSingle<OrmModel::CEntity> from = f.Load<PM::Entity, OrmModel::CEntity>(1);
    TSingle<OrmModel::CEntity> to = f.Load<PM::Entity, OrmModel::CEntity>(2);
    TSingle<OrmModel::CProject> project = f.Load<PM::Project, OrmModel::CProject>(1);

    // The length is checked with SQL after the flush, so text cut short on its way to the database
    // would show up even though the object still holds all 300 characters.
    const std::wstring caption(300, L'c');
    Held<OrmModel::CAssociation> split, plain;
    // The split association gets uid 50 and the plain one 51. The counter moves on in the SetUuid
    // line, after SetUid has used it, so uid and uuid carry the same number and the queries below
    // can find each row.
    int uid = 50;
    for (OrmModel::CAssociation* pAssociation : {split.pObject, plain.pObject}) {
        pAssociation->SetUid(uid);
        pAssociation->SetUuid(String::CSmartString<wchar_t>(std::to_wstring(uid++).c_str()));
        pAssociation->SetTmpDirtyFlag(0);
        pAssociation->SetCaption(caption.c_str());
        pAssociation->SetOwnerProject(project);
        pAssociation->SetFromEntity(from);
        pAssociation->SetToEntity(to);
        f.manager.Attach(pAssociation);
    }
    // The flags are set after Attach(), which shows that changes made to an attached object are
    // still part of the next flush.
    split->SetVisSplitted(true);
    plain->SetVisSplitted(false);
    f.manager.Flush();

    EXPECT_EQ("300", f.Value("SELECT length(caption) FROM [Association] WHERE uid = 50"));
    EXPECT_EQ("1", f.Value("SELECT visSplitted FROM [Association] WHERE uid = 50"));
    // False ends up as NULL in the table, not as 0, so a query for unsplit associations has to
    // test for NULL.
    EXPECT_EQ("1", f.Value("SELECT visSplitted IS NULL FROM [Association] WHERE uid = 51"));
    // Both rows carry the ids of the loaded entities, so the links were turned into foreign keys
    // by the flush.
    EXPECT_EQ(2, f.Count("Association", "fromEntity_id = 1 AND toEntity_id = 2"));
}

// --- Association fields.

TEST(AssociationField, NewObjectHasNothingAndOnlyItsDirtyFlagCountsAsLoaded)
{
    OrmModel::CAssociationField pair;
    EXPECT_EQ(kNull, pair.GetId());
    EXPECT_EQ(kNull, pair.GetTmpDirtyFlag());
    EXPECT_FALSE(pair.HasAssociation());
    EXPECT_FALSE(pair.HasFromField());
    EXPECT_FALSE(pair.HasToField());
    EXPECT_FALSE(pair.HasOwnerProject());
    // Being loaded and having a value are separate: the dirty flag reads as null above and still
    // counts as loaded, while uid does not.
    EXPECT_TRUE(PropertyOf<AF::TmpDirtyFlag>(pair).GetLoadedFlag());
    EXPECT_FALSE(PropertyOf<AF::Uid>(pair).GetLoadedFlag());
}

TEST(AssociationField, FieldEndsMoveOnTheirOwnAndMayShareOneField)
{
    Held<OrmModel::CField> a, b;
    Held<OrmModel::CAssociation> association;
    Held<OrmModel::CAssociationField> pair;
    pair->SetAssociation(S(association));
    // One field may serve as both ends of a pair, and it then lists the pair in two separate
    // collections.
    pair->SetToField(S(a));
    pair->SetFromField(S(a));
    EXPECT_TRUE(a->HasAssociationFromField(S(pair)));
    EXPECT_TRUE(a->HasAssociationToField(S(pair)));

    // Moving the From end must leave the To end and the association as they were, although both
    // ends pointed to the same field.
    pair->SetFromField(S(b));
    EXPECT_FALSE(a->HasAssociationFromField(S(pair)));
    EXPECT_TRUE(a->HasAssociationToField(S(pair)));
    EXPECT_TRUE(b->HasAssociationFromField(S(pair)));
    EXPECT_EQ(b.pObject, pair->GetFromField(false).Get());
    EXPECT_EQ(a.pObject, pair->GetToField(false).Get());
    EXPECT_EQ(association.pObject, pair->GetAssociation(false).Get());

    // OwnerProject has no other side: an empty container clears it and marks it.
    Held<OrmModel::CProject> project;
    pair->SetOwnerProject(S(project));
    pair->SetOwnerProject(None<OrmModel::CProject>());
    EXPECT_FALSE(pair->HasOwnerProject());
    EXPECT_TRUE(EndOf<AF::Associations::OwnerProject>(*pair.pObject).IsModified());

    // Unlike the delete pass of an association, which leaves its pairs linked, this one drops the
    // pair from its association and from both fields. At this point a holds it as the To end and b
    // as the From end, so one collection is checked on each.
    pair->OnDeleted();
    EXPECT_FALSE(association->HasAnyAssociationFields());
    EXPECT_FALSE(a->HasAnyAssociationToField());
    EXPECT_FALSE(b->HasAnyAssociationFromField());
    EXPECT_FALSE(pair->HasAssociation() || pair->HasFromField() || pair->HasToField());
}

} // namespace
