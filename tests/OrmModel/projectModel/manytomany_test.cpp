// Many-to-many associations, their sides and the sides' field pairs: the unique keys the holders
// register, the links between the three and to entities and fields, and the delete pass.
#include <tests/OrmModel/storedmodel.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationfieldtags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/indexes/indexlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;
typedef PM::ManyToManyAssociation MA;
typedef PM::ManyToManyAssociationEntity MS;
typedef PM::ManyToManyAssociationField MF;
using OrmModel::TSingle;
using OrmModelTest::EndOf;
using OrmModelTest::Ids;
using OrmModelTest::Members;
using OrmModelTest::PropertyOf;
using OrmTestGraph::Held;

// Integer getters give this number for null, which keeps null apart from a stored 0 or 1.
const int kNull = 2147483646;

// Passes on the container kept by the holder, in the form the link methods expect.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// Clears a link when handed to its setter.
template <class T> TSingle<T> None()
{
    return TSingle<T>();
}

// Lets wide text be compared with literals; a null text gives "(NULL)".
std::string N(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

// "<index tag>: <part tag> ..." with the tags of the parts' columns or associations.
std::vector<std::string> IndexTexts(const Orm::IOrmObject& object)
{
    // One text per index, in the order of the index list, and within it one tag per part in the
    // order of the parts. An index K over the associations A and B gives "K: A B", so a changed
    // order shows up as a different text.
    std::vector<std::string> texts;
    for (const Orm::Index* pIndex : object.GetIndexList()) {
        std::string text = pIndex->GetTag() + std::string(":");
        // The kind decides which pointer of the part is read: the property for a column, the
        // association for a link.
        for (const Orm::stIndexPart& part : *pIndex)
            text += std::string(" ") + (part.kind == Orm::stIndexPart::KindProperty
                                            ? part.pProperty->GetPropertyTag()
                                            : part.pAssociation->GetAssociationTag());
        texts.push_back(text);
    }
    return texts;
}

// The vectors are compared whole, so a missing key, an extra key or a different order of keys or
// parts fails the test.
TEST(ManyToMany, HoldersRegisterExactlyTheirKeys)
{
    // The text has to be a std::string before ": " can be joined to it with +.
    auto tag = [](const char* name) { return std::string(name); };
    OrmModel::CManyToManyAssociation association;
    // The link to the entity is a key of its own here, next to the two identifiers, and it is an
    // association part, not a column.
    EXPECT_EQ((std::vector<std::string>{
                  tag(StaticTypeOf<MA::Indexes::ManyToManyEntity>()) + ": " +
                      StaticTypeOf<MA::Associations::ManyToManyEntity>(),
                  tag(StaticTypeOf<MA::Indexes::Uid>()) + ": " + StaticTypeOf<MA::Uid>(),
                  tag(StaticTypeOf<MA::Indexes::Uuid>()) + ": " + StaticTypeOf<MA::Uuid>()}),
              IndexTexts(association));

    OrmModel::CManyToManyAssociationEntity side;
    // A side registers no key over its links, only its two identifiers.
    EXPECT_EQ((std::vector<std::string>{
                  tag(StaticTypeOf<MS::Indexes::Uid>()) + ": " + StaticTypeOf<MS::Uid>(),
                  tag(StaticTypeOf<MS::Indexes::Uuid>()) + ": " + StaticTypeOf<MS::Uuid>()}),
              IndexTexts(side));

    OrmModel::CManyToManyAssociationField pair;
    const std::vector<std::string> pairKeys = IndexTexts(pair);
    // Stops the test here if the count is wrong, as the checks below read elements 0 and 1.
    ASSERT_EQ(2u, pairKeys.size());
    // The key spans three links. The parts come as source field, target field, side, which is not
    // the order in which the index tag's name lists them.
    EXPECT_EQ(tag(StaticTypeOf<MF::Indexes::ManyToManyEntityAndFromFieldAndToField>()) + ": " +
                  StaticTypeOf<MF::Associations::FromField>() + " " +
                  StaticTypeOf<MF::Associations::ToField>() + " " +
                  StaticTypeOf<MF::Associations::ManyToManyAssociationEntity>(),
              pairKeys[0]);
    EXPECT_EQ(tag(StaticTypeOf<MF::Indexes::Uid>()) + ": " + StaticTypeOf<MF::Uid>(), pairKeys[1]);
}

TEST(ManyToMany, NewObjectsReadNullAndCopiesTakeNothing)
{
    Held<OrmModel::CManyToManyAssociationEntity> side;
    // The owning-side flag is an integer, so unlike the boolean below it can show that it is null.
    for (int value :
         {side->GetId(), side->GetIsOwningSide(), side->GetVisCaption1PositionX(),
          side->GetVisCaption2PositionY(), side->GetVisCenterPositionX(), side->GetTmpDirtyFlag()})
        EXPECT_EQ(kNull, value);
    EXPECT_FALSE(side->GetVisSplitted());
    EXPECT_EQ("(NULL)", N(side->GetAlias()));
    // Writing false over null keeps the property null, which the getter could not reveal because
    // it reads false either way.
    side->SetVisSplitted(false);
    EXPECT_TRUE(PropertyOf<MS::VisSplitted>(*side.pObject).IsNull());

    OrmModel::CManyToManyAssociation association;
    EXPECT_EQ("(NULL)", N(association.GetCaption()));
    EXPECT_FALSE(association.HasManyToManyEntity() || association.HasOrmAttribute() ||
                 association.HasOwnerProject());
    // Reading an unset link gives an empty container, so callers have to test it before they use
    // the object.
    EXPECT_TRUE(association.GetManyToManyEntity(false).IsEmpty());

    OrmModel::CManyToManyAssociationField pair;
    EXPECT_EQ(kNull, pair.GetTmpDirtyFlag());
    EXPECT_FALSE(pair.HasFromField() || pair.HasToField() || pair.HasOwnerProject() ||
                 pair.HasManyToManyAssociationEntity());

    Held<OrmModel::CEntity> entity;
    side->SetAlias(L"tags");
    side->SetIsOwningSide(1);
    side->SetDestinationEntity(S(entity));
    // The source has an alias, a flag of 1 and a destination, and none of them may appear in the
    // copy. The entity's count of 1 shows that the copy did not enter itself in the collection
    // either.
    OrmModel::CManyToManyAssociationEntity copy(*side.pObject);
    EXPECT_EQ("(NULL)", N(copy.GetAlias()));
    EXPECT_EQ(kNull, copy.GetIsOwningSide());
    EXPECT_FALSE(copy.HasDestinationEntity());
    EXPECT_EQ(1u, entity->GetManyToManyAssociationEntities(false).GetCount());
}

TEST(ManyToMany, SidesAndPairsMoveBetweenTheirOwners)
{
    Held<OrmModel::CEntity> first, second;
    Held<OrmModel::CManyToManyAssociation> association, other;
    Held<OrmModel::CManyToManyAssociationEntity> side;
    Held<OrmModel::CManyToManyAssociationField> pair;
    association->SetManyToManyEntity(S(first));
    // The association moves from the first entity to the second and is then set to the second once
    // more. The repeat must not list it twice: the expected vector has exactly one element.
    association->SetManyToManyEntity(S(second));
    association->SetManyToManyEntity(S(second));
    EXPECT_FALSE(first->HasAnyManyToManyAssociations());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{association.pObject},
              Members(second->GetManyToManyAssociations(false)));

    side->SetManyToManyAssociation(S(association));
    // The same repeat for a side: the count stays at 1.
    side->SetManyToManyAssociation(S(association));
    EXPECT_EQ(1u, association->GetManyToManyEntities(false).GetCount());
    // Adding from the collection end moves the side just as its own setter would, so the earlier
    // association loses it.
    other->AddManyToManyEntities(S(side));
    EXPECT_FALSE(association->HasAnyManyToManyEntities());
    EXPECT_EQ(other.pObject, side->GetManyToManyAssociation(false).Get());

    // A side of another association is left with its own.
    association->RemoveManyToManyEntities(S(side));
    EXPECT_TRUE(other->HasManyToManyEntities(S(side)));

    Held<OrmModel::CManyToManyAssociationEntity> otherSide;
    side->AddManyToManyFields(S(pair));
    // The pair belongs to the first side, so removal through the other one must change nothing.
    // After the move the same call does clear the link, which shows that ownership decides the
    // outcome.
    otherSide->RemoveManyToManyFields(S(pair));
    EXPECT_EQ(side.pObject, pair->GetManyToManyAssociationEntity(false).Get());
    otherSide->AddManyToManyFields(S(pair));
    EXPECT_FALSE(side->HasAnyManyToManyFields());
    otherSide->RemoveManyToManyFields(S(pair));
    EXPECT_FALSE(pair->HasManyToManyAssociationEntity());

    side->SetDestinationEntity(S(first));
    // Clearing the destination must also empty the entity's collection, not just the side's own
    // link.
    side->SetDestinationEntity(None<OrmModel::CEntity>());
    EXPECT_FALSE(first->HasAnyManyToManyAssociationEntities());
    EXPECT_FALSE(side->HasDestinationEntity());
}

// The three records form a chain: a pair points to its side, and a side to its association. They
// are deleted from the top down, so each pass runs while the record below still refers to the one
// being deleted.
TEST(ManyToMany, DeletePassesLeaveTheOwnersAndKeepTheOwnCollections)
{
    Held<OrmModel::CEntity> link, destination;
    Held<OrmModel::CField> from, to;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CManyToManyAssociation> association;
    Held<OrmModel::CManyToManyAssociationEntity> side;
    Held<OrmModel::CManyToManyAssociationField> pair;
    association->SetManyToManyEntity(S(link));
    association->SetOrmAttribute(S(attribute));
    association->SetOwnerProject(S(project));
    side->SetManyToManyAssociation(S(association));
    side->SetDestinationEntity(S(destination));
    side->SetOwnerProject(S(project));
    pair->SetManyToManyAssociationEntity(S(side));
    pair->SetFromField(S(from));
    pair->SetToField(S(to));
    pair->SetOwnerProject(S(project));

    // The association leaves its entity and drops its attribute and project, but its sides stay
    // linked from both ends because they hold that link.
    association->OnDeleted();
    EXPECT_FALSE(link->HasAnyManyToManyAssociations());
    EXPECT_FALSE(association->HasManyToManyEntity() || association->HasOrmAttribute() ||
                 association->HasOwnerProject());
    EXPECT_TRUE(association->HasManyToManyEntities(S(side)));
    EXPECT_EQ(association.pObject, side->GetManyToManyAssociation(false).Get());

    // The association has had its own pass already, yet its collection must still be updated when
    // the side leaves it. The side's pairs in turn are kept.
    side->OnDeleted();
    EXPECT_FALSE(association->HasAnyManyToManyEntities());
    EXPECT_FALSE(destination->HasAnyManyToManyAssociationEntities());
    EXPECT_FALSE(side->HasDestinationEntity() || side->HasOwnerProject());
    EXPECT_TRUE(side->HasManyToManyFields(S(pair)));

    // The pair has to leave three collections: that of its side and one on each of the two fields.
    pair->OnDeleted();
    EXPECT_FALSE(side->HasAnyManyToManyFields());
    EXPECT_FALSE(from->HasAnyManyToManyFromField());
    EXPECT_FALSE(to->HasAnyManyToManyToField());
    EXPECT_FALSE(pair->HasOwnerProject());
}

// Follows the query counter through a series of reads; every TakeQueries also starts the count
// again, so each expected number covers only the steps since the call before.
TEST(ManyToMany, StoredSidesAreFoundByTheirAssociationAndNotBeforeTheRead)
{
    OrmModelTest::stStoredModel f;
    f.SeedRecords();
    TSingle<OrmModel::CManyToManyAssociation> association =
        f.Load<MA, OrmModel::CManyToManyAssociation>(1);
    f.TakeQueries();
    // The check looks only at what is in memory: it answers false and runs no query, although two
    // sides are stored. Code that needs the stored answer has to use the getter.
    EXPECT_FALSE(association->HasAnyManyToManyEntities());
    EXPECT_EQ(0, f.TakeQueries());
    // The getter does read the collection, and one query brings in both sides, 1 and 2.
    EXPECT_EQ((std::vector<int>{1, 2}), Ids(association->GetManyToManyEntities(false)));
    EXPECT_EQ(1, f.TakeQueries());

    // Side 1 came into memory with the collection read above, so loading it costs no query.
    TSingle<OrmModel::CManyToManyAssociationEntity> side =
        f.Load<MS, OrmModel::CManyToManyAssociationEntity>(1);
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_EQ(1, side->GetIsOwningSide());
    EXPECT_EQ(std::vector<int>{1}, Ids(side->GetManyToManyFields(false)));
    EXPECT_EQ(association.Get(), side->GetManyToManyAssociation(false).Get());
    // The single query is the one for the pairs; the association was already in memory, and the
    // side returns that same object.
    EXPECT_EQ(1, f.TakeQueries());
}

} // namespace
