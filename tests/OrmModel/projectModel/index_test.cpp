// Indexes and index fields, and one table over the records of entities: what an empty container
// does to each link of a fresh record.
#include <tests/OrmModel/storedmodel.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/indexfieldtags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationfieldtags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <qnOrm/ormObject/object/iormobjectprimarykey.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
// Tag types from this tree name properties and associations; StaticTypeOf turns a tag type into
// the text that the expected sets below are made of.
typedef OrmModel::ProjectModel PM;
using OrmModel::TSingle;
using OrmModelTest::EndOf;
using OrmModelTest::Members;
using OrmModelTest::PropertyOf;
using OrmTestGraph::Held;

// Integer getters of a fresh record return this number for a property that is null. A value
// written by a test has to differ from it, or a stored value could not be told from an unset one.
const int kNull = 2147483646;

// Link setters take a container, while Held also exposes the raw pObject. The tests link through
// the container and compare identity through the pointer.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// An empty container passed to a Set method means "no target", so it clears the link. The type
// must be given at the call because there is no argument to deduce it from.
template <class T> TSingle<T> None()
{
    return TSingle<T>();
}

// Converts wide text to a std::string, so it can be compared with a plain literal. A null text
// property comes out as "(NULL)", not as an empty string.
std::string N(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

// Covers three states of one index: fresh, copied and deleted. The fresh state is checked first
// because the setters that follow change every link it looks at.
TEST(Index, NewIndexReadsNullAndKeepsItsFieldsThroughTheDeletePass)
{
    Held<OrmModel::CIndex> index;
    EXPECT_EQ(kNull, index->GetId());
    EXPECT_EQ(kNull, index->GetTmpDirtyFlag());
    EXPECT_EQ("(NULL)", N(index->GetName()));
    EXPECT_FALSE(index->GetUnique());
    EXPECT_FALSE(index->HasEntity() || index->HasOwnerProject() || index->HasOrmAttribute());
    // The key is checked besides HasEntity: an unset link has to report a null key as well as no
    // object.
    EXPECT_TRUE(index->GetEntityKey().IsNull());

    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CIndexField> member;
    // Every link gets a target before the copy and the delete, so that an empty link afterwards
    // proves something was dropped. SetEntity also enters the index in the entity's collection,
    // and AddIndexFields also sets the member's link back to the index.
    index->SetEntity(S(entity));
    index->SetOwnerProject(S(project));
    index->SetOrmAttribute(S(attribute));
    index->AddIndexFields(S(member));
    index->SetUnique(true);
    index->SetName(L"byName");

    // The source is unique, named "byName" and has one member, yet the copy must read like a new
    // record. If the copy took the member along, one index field would be claimed by two indexes.
    OrmModel::CIndex copy(*index.pObject);
    EXPECT_FALSE(copy.GetUnique());
    EXPECT_EQ("(NULL)", N(copy.GetName()));
    EXPECT_FALSE(copy.HasAnyIndexFields());

    // The delete pass clears the links the index itself holds and takes it out of the entity's
    // collection. Its index fields stay listed, because that link is held by each index field and
    // is cleared by the field's own pass.
    index->OnDeleted();
    EXPECT_FALSE(entity->HasAnyIndexes());
    EXPECT_FALSE(index->HasEntity() || index->HasOwnerProject() || index->HasOrmAttribute());
    EXPECT_TRUE(index->HasIndexFields(S(member)));
    // The member still points at the deleted index, so both ends of this link agree after the
    // pass.
    EXPECT_EQ(index.pObject, member->GetIndex(false).Get());
}

// An index field sits in two collections at once, that of its index and that of its field. A
// change to one link must update that collection and leave the other alone.
TEST(IndexField, LinksKeepBothIndexAndFieldInStepUntilTheDeletePass)
{
    Held<OrmModel::CIndex> first, second;
    Held<OrmModel::CField> field;
    Held<OrmModel::CIndexField> member;
    member->SetIndex(S(first));
    member->SetField(S(field));
    // Moving straight from one index to another, without clearing in between, must take the member
    // out of the first collection. The link to the field was set before the move and has to
    // survive it.
    member->SetIndex(S(second));
    EXPECT_FALSE(first->HasAnyIndexFields());
    EXPECT_TRUE(second->HasIndexFields(S(member)));
    EXPECT_TRUE(field->HasIndexFields(S(member)));
    EXPECT_TRUE(member->HasIndex());

    member->SetUid(5);
    Orm::IOrmObjectProperty& uid = PropertyOf<PM::IndexField::Uid>(*member.pObject);
    EXPECT_TRUE(uid.IsModified());
    // The original mode gives the value from before the change: 5 was written over null, so the
    // text is "(NULL)" although the property is now marked as modified.
    EXPECT_EQ("(NULL)", N(uid.GetValueAsString(Orm::enmSerializationModeOriginal)));
    // Neither the uid 5 nor the link to the second index reaches the copy.
    OrmModel::CIndexField copy(*member.pObject);
    EXPECT_EQ(kNull, copy.GetUid());
    EXPECT_FALSE(copy.HasIndex());

    Held<OrmModel::CProject> project;
    Held<OrmModel::CAttribute> attribute;
    // These two links are filled just before the pass; otherwise the checks for them below would
    // hold even if OnDeleted did nothing.
    member->SetOwnerProject(S(project));
    member->SetOrmAttribute(S(attribute));
    member->OnDeleted();
    EXPECT_FALSE(second->HasAnyIndexFields());
    EXPECT_FALSE(field->HasAnyIndexFields());
    EXPECT_FALSE(member->HasIndex() || member->HasField() || member->HasOwnerProject() ||
                 member->HasOrmAttribute());
}

// Each link of a fresh record called with an empty container: a link whose target keeps a
// collection or an inverse side has nothing to undo and stays unmarked; a link without an
// other side is cleared and marked whatever it held.
struct stEmptyLinkRow {
    // Shown by SCOPED_TRACE, so a failure inside the shared loop tells which record type it
    // belongs to.
    const char* name;
    // Returns a new object that the caller owns. The test calls it twice per row and puts each
    // result into a unique_ptr.
    std::function<Orm::IOrmObject*()> create;
    // Must call the setter of each link under test with an empty container; a setter left out here
    // would go untested in the first half of the loop.
    std::function<void(Orm::IOrmObject&)> clearLinks;
    // Tags of the links expected to be modified. A set is used so that the order of the
    // association list does not matter.
    std::set<std::string> marked;
};

// Wraps a lambda written for the concrete type into one that takes the common interface, so that
// rows of different types fit in one vector. T has to be spelled out at the call, since it cannot
// be deduced from a lambda. The cast throws std::bad_cast if create and clearLinks were ever made
// for different types.
template <class T>
stEmptyLinkRow Row(const char* name, std::function<void(T&)> clearLinks,
                   std::set<std::string> marked)
{
    return {name, [] { return static_cast<Orm::IOrmObject*>(new T()); },
            [clearLinks](Orm::IOrmObject& object) { clearLinks(dynamic_cast<T&>(object)); },
            marked};
}

TEST(RecordLinks, EmptyContainerOnAFreshRecordMarksOnlyTheOneSidedLinks)
{
    typedef OrmModel::CProject P;
    typedef OrmModel::CAttribute A;
    typedef OrmModel::CEntity E;
    typedef OrmModel::CField F;
    const std::vector<stEmptyLinkRow> rows = {
        Row<OrmModel::CField>("Field",
                              [](OrmModel::CField& o) {
                                  // The entity keeps a collection of its fields, so clearing this
                                  // link on a fresh record leaves no mark. Project and attribute
                                  // have no other side, so the expected set holds exactly those
                                  // two.
                                  o.SetEntity(None<E>());
                                  o.SetOwnerProject(None<P>());
                                  o.SetOrmAttribute(None<A>());
                              },
                              {StaticTypeOf<PM::Field::Associations::OwnerProject>(),
                               StaticTypeOf<PM::Field::Associations::OrmAttribute>()}),
        Row<OrmModel::CIndex>("Index",
                              [](OrmModel::CIndex& o) {
                                  o.SetEntity(None<E>());
                                  o.SetOwnerProject(None<P>());
                                  o.SetOrmAttribute(None<A>());
                              },
                              {StaticTypeOf<PM::Index::Associations::OwnerProject>(),
                               StaticTypeOf<PM::Index::Associations::OrmAttribute>()}),
        Row<OrmModel::CIndexField>("IndexField",
                                   [](OrmModel::CIndexField& o) {
                                       // Both the index and the field list their index fields, so
                                       // two of the four calls leave no mark.
                                       o.SetIndex(None<OrmModel::CIndex>());
                                       o.SetField(None<F>());
                                       o.SetOwnerProject(None<P>());
                                       o.SetOrmAttribute(None<A>());
                                   },
                                   {StaticTypeOf<PM::IndexField::Associations::OwnerProject>(),
                                    StaticTypeOf<PM::IndexField::Associations::OrmAttribute>()}),
        Row<OrmModel::CInheritanceChild>(
            "InheritanceChild",
            [](OrmModel::CInheritanceChild& o) {
                // The parent lists its children and the entity has a single inverse link. Both
                // kinds of other side behave alike here: only the project is marked.
                o.SetInheritanceParent(None<OrmModel::CInheritanceParent>());
                o.SetChildEntity(None<E>());
                o.SetOwnerProject(None<P>());
            },
            {StaticTypeOf<PM::InheritanceChild::Associations::OwnerProject>()}),
        Row<OrmModel::CInheritanceParent>(
            "InheritanceParent",
            [](OrmModel::CInheritanceParent& o) {
                o.SetBaseEntity(None<E>());
                o.SetOwnerProject(None<P>());
                o.SetOrmAttribute(None<A>());
                // The link to a field is one-sided here, unlike the one of an index field, so it
                // is expected among the marked tags. Of the five links only the base entity stays
                // unmarked.
                o.SetDiscriminatorField(None<F>());
                o.SetInheritanceType(None<OrmModel::CInheritanceType>());
            },
            {StaticTypeOf<PM::InheritanceParent::Associations::OwnerProject>(),
             StaticTypeOf<PM::InheritanceParent::Associations::OrmAttribute>(),
             StaticTypeOf<PM::InheritanceParent::Associations::DiscriminatorField>(),
             StaticTypeOf<PM::InheritanceParent::Associations::InheritanceType>()}),
        Row<OrmModel::CManyToManyAssociation>(
            "ManyToManyAssociation",
            [](OrmModel::CManyToManyAssociation& o) {
                o.SetManyToManyEntity(None<E>());
                o.SetOrmAttribute(None<A>());
                o.SetOwnerProject(None<P>());
            },
            {StaticTypeOf<PM::ManyToManyAssociation::Associations::OwnerProject>(),
             StaticTypeOf<PM::ManyToManyAssociation::Associations::OrmAttribute>()}),
        Row<OrmModel::CManyToManyAssociationEntity>(
            "ManyToManyAssociationEntity",
            [](OrmModel::CManyToManyAssociationEntity& o) {
                o.SetManyToManyAssociation(None<OrmModel::CManyToManyAssociation>());
                o.SetDestinationEntity(None<E>());
                o.SetOwnerProject(None<P>());
                o.SetOrmAttribute(None<A>());
            },
            {StaticTypeOf<PM::ManyToManyAssociationEntity::Associations::OwnerProject>(),
             StaticTypeOf<PM::ManyToManyAssociationEntity::Associations::OrmAttribute>()}),
        Row<OrmModel::CManyToManyAssociationField>(
            "ManyToManyAssociationField",
            [](OrmModel::CManyToManyAssociationField& o) {
                // A field keeps separate collections for its use as source and as target, so both
                // calls are unmarked. With the owning side also listing its pairs, just one of
                // four links is marked.
                o.SetFromField(None<F>());
                o.SetToField(None<F>());
                o.SetOwnerProject(None<P>());
                o.SetManyToManyAssociationEntity(None<OrmModel::CManyToManyAssociationEntity>());
            },
            {StaticTypeOf<PM::ManyToManyAssociationField::Associations::OwnerProject>()}),
    };
    for (const stEmptyLinkRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Orm::IOrmObject> pObject(row.create());
        row.clearLinks(*pObject);
        std::set<std::string> marked;
        for (Orm::IOrmObjectAssociation* pEnd : pObject->GetAssociationList()) {
            // The list also holds ends that are not on the owner side; clearLinks does not touch
            // those, so this half looks at the owner side only.
            if (pEnd->IsOwnerSide()) {
                EXPECT_FALSE(pEnd->HasAssociatedObject()) << pEnd->GetAssociationTag();
                if (pEnd->IsModified())
                    marked.insert(pEnd->GetAssociationTag());
            }
        }
        // Comparing whole sets catches a missing mark as well as an extra one. For "Index" the set
        // must be the project and attribute tags, and a mark on the entity link would fail.
        EXPECT_EQ(row.marked, marked);

        // The delete pass runs the same links: a fresh record ends the same way.
        std::unique_ptr<Orm::IOrmObject> pDeleted(row.create());
        // A second new record is needed: the marks left on the first one would hide whether
        // OnDeleted sets them itself.
        pDeleted->OnDeleted();
        std::set<std::string> markedOnDelete;
        for (Orm::IOrmObjectAssociation* pEnd : pDeleted->GetAssociationList()) {
            // No owner-side filter this time, so the pass must not mark an end of the other kind
            // either.
            if (pEnd->IsModified())
                markedOnDelete.insert(pEnd->GetAssociationTag());
        }
        EXPECT_EQ(row.marked, markedOnDelete);
    }
}

} // namespace
