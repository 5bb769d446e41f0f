// Fields and the records that hang on them, read from in-memory SQLite: what removing a field
// takes along, how often its collections query, and how each to-one of these records moves to a
// new owner whether or not the old owner is in memory. Then Field's own values and links.
#include <tests/OrmModel/storedmodel.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectModel/associationfield.h>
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
#include <OrmModel/schema/attributetags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/indexfieldtags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationfieldtags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
typedef OrmModel::ProjectModel PM;
using OrmModel::TCollection;
using OrmModel::TSingle;
using OrmModelTest::EndOf;
using OrmModelTest::Ids;
using OrmModelTest::Members;
using OrmModelTest::PropertyOf;
using OrmModelTest::stStoredModel;
using OrmTestGraph::Held;

const int kNull = 2147483646;

template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

template <class T> TSingle<T> None()
{
    return TSingle<T>();
}

std::string N(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

bool Holds(const std::vector<Orm::IOrmObject*>& members, const Orm::IOrmObject* pObject)
{
    return std::find(members.begin(), members.end(), pObject) != members.end();
}

class StoredRecords : public testing::Test
{
protected:
    void SetUp() override { f.SeedRecords(); }

    stStoredModel f;
};

TEST_F(StoredRecords, RemovingAFieldTakesItsPairsAndAttributeAndLeavesItsOwners)
{
    TSingle<OrmModel::CField> field = f.Load<PM::Field, OrmModel::CField>(2);
    ASSERT_FALSE(field.IsEmpty());
    f.manager.Remove(field.Get());
    f.manager.Flush();

    EXPECT_EQ(0, f.Count("Field", "id = 2"));
    EXPECT_EQ(0, f.Count("AssociationField"));
    EXPECT_EQ("1", f.Value("SELECT id FROM [IndexField]"));
    EXPECT_EQ(1, f.Count("IndexField"));
    EXPECT_EQ(0, f.Count("ManyToManyAssociationField"));
    EXPECT_EQ(0, f.Count("Attribute"));
    EXPECT_EQ(2, f.Count("Field"));
    EXPECT_EQ(2, f.Count("Entity"));
    EXPECT_EQ(1, f.Count("Project"));
    EXPECT_EQ(1, f.Count("Index"));
    EXPECT_EQ(1, f.Count("Association"));
    EXPECT_EQ(2, f.Count("ManyToManyAssociationEntity"));
}

TEST_F(StoredRecords, IndexFieldsOfAFieldLoadOnceUntilAReload)
{
    TSingle<OrmModel::CField> field = f.Load<PM::Field, OrmModel::CField>(1);
    f.TakeQueries();
    EXPECT_FALSE(field->HasAnyIndexFields());
    EXPECT_EQ(std::vector<int>{1}, Ids(field->GetIndexFields(false)));
    EXPECT_EQ(1, f.TakeQueries());
    EXPECT_EQ(std::vector<int>{1}, Ids(field->GetIndexFields(false)));
    EXPECT_TRUE(field->HasAnyIndexFields());
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_EQ(std::vector<int>{1}, Ids(field->GetIndexFields(true)));
    EXPECT_EQ(1, f.TakeQueries());

    // The two many-to-many collections over one class are told apart.
    EXPECT_EQ(std::vector<int>{2}, Ids(field->GetManyToManyFromField(false)));
    EXPECT_EQ(0u, field->GetManyToManyToField(false).GetCount());
    EXPECT_EQ(0u, field->GetAssociationFromField(false).GetCount());
    EXPECT_EQ(3, f.TakeQueries());
}

TEST_F(StoredRecords, AnIndexFieldAddedBeforeTheFirstReadJoinsTheStoredOnes)
{
    TSingle<OrmModel::CIndex> index = f.Load<PM::Index, OrmModel::CIndex>(1);
    f.TakeQueries();
    Held<OrmModel::CIndexField> added;
    index->AddIndexFields(S(added));
    EXPECT_EQ(0, f.TakeQueries());
    const std::vector<Orm::IOrmObject*> members = Members(index->GetIndexFields(false));
    EXPECT_EQ(1, f.TakeQueries());
    ASSERT_EQ(3u, members.size());
    EXPECT_EQ(1, OrmModelTest::IdOf(*members[0]));
    EXPECT_EQ(2, OrmModelTest::IdOf(*members[1]));
    EXPECT_EQ(added.pObject, members[2]);
}

// One to-one of a stored record moves to a new owner made in memory. With the old owner read
// first, its collection loses the record; known only by its key, the old owner is not read and
// only the record's own end changes. Neither way asks the database anything.
struct stMoveRow {
    const char* name;
    std::function<void(stStoredModel&, bool)> run;
};

template <class X, class XTag, class O, class OTag>
stMoveRow Move(const char* name, int recordId, int ownerId, void (X::*set)(TSingle<O>),
               TSingle<O> (X::*get)(bool) const, TCollection<X> (O::*members)(bool) const)
{
    return {name, [=](stStoredModel& f, bool bOwnerInMemory) {
                TSingle<O> old;
                if (bOwnerInMemory)
                    old = f.Load<OTag, O>(ownerId);
                TSingle<X> record = f.Load<XTag, X>(recordId);
                ASSERT_FALSE(record.IsEmpty());
                if (bOwnerInMemory) {
                    ASSERT_TRUE(Holds(Members((old.Get()->*members)(false)), record.Get()));
                }
                f.TakeQueries();

                Held<O> owner;
                (record.Get()->*set)(S(owner));
                EXPECT_EQ(0, f.TakeQueries());
                EXPECT_EQ(owner.pObject, (record.Get()->*get)(false).Get());
                EXPECT_EQ(std::vector<Orm::IOrmObject*>{record.Get()},
                          Members((owner.pObject->*members)(false)));
                if (bOwnerInMemory) {
                    EXPECT_FALSE(Holds(Members((old.Get()->*members)(false)), record.Get()));
                }
                EXPECT_EQ(0, f.TakeQueries());
            }};
}

TEST(StoredRecordMoves, EachToOneMovesWithAndWithoutItsOldOwnerInMemory)
{
    typedef OrmModel::CField F;
    typedef OrmModel::CIndexField IF;
    typedef OrmModel::CIndex I;
    typedef OrmModel::CEntity E;
    typedef OrmModel::CManyToManyAssociationField MF;
    typedef OrmModel::CManyToManyAssociationEntity MS;
    typedef OrmModel::CManyToManyAssociation MA;
    typedef OrmModel::CInheritanceChild IC;
    typedef OrmModel::CInheritanceParent IP;
    const std::vector<stMoveRow> rows = {
        Move<F, PM::Field, E, PM::Entity>("Field.Entity", 1, 1, &F::SetEntity, &F::GetEntity,
                                          &E::GetFields),
        Move<IF, PM::IndexField, I, PM::Index>("IndexField.Index", 1, 1, &IF::SetIndex,
                                               &IF::GetIndex, &I::GetIndexFields),
        Move<I, PM::Index, E, PM::Entity>("Index.Entity", 1, 1, &I::SetEntity, &I::GetEntity,
                                          &E::GetIndexes),
        Move<MF, PM::ManyToManyAssociationField, F, PM::Field>(
            "ManyToManyAssociationField.FromField", 1, 2, &MF::SetFromField, &MF::GetFromField,
            &F::GetManyToManyFromField),
        Move<MF, PM::ManyToManyAssociationField, MS, PM::ManyToManyAssociationEntity>(
            "ManyToManyAssociationField.ManyToManyAssociationEntity", 1, 1,
            &MF::SetManyToManyAssociationEntity, &MF::GetManyToManyAssociationEntity,
            &MS::GetManyToManyFields),
        Move<MS, PM::ManyToManyAssociationEntity, MA, PM::ManyToManyAssociation>(
            "ManyToManyAssociationEntity.ManyToManyAssociation", 1, 1,
            &MS::SetManyToManyAssociation, &MS::GetManyToManyAssociation,
            &MA::GetManyToManyEntities),
        Move<IC, PM::InheritanceChild, IP, PM::InheritanceParent>(
            "InheritanceChild.InheritanceParent", 1, 1, &IC::SetInheritanceParent,
            &IC::GetInheritanceParent, &IP::GetInheritanceChilds),
    };
    for (const stMoveRow& row : rows) {
        for (bool bOwnerInMemory : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (bOwnerInMemory ? ", owner read" : ", key only"));
            stStoredModel f;
            f.SeedRecords();
            row.run(f, bOwnerInMemory);
        }
    }
}

// --- Field's own values and links, without a database.

TEST(Field, FlagsAreNullWhenFalseAndReadAsDigits)
{
    OrmModel::CField field;
    EXPECT_EQ("(NULL)", N(field.GetName()));
    EXPECT_EQ("(NULL)", N(field.GetType()));
    EXPECT_EQ(kNull, field.GetSize());
    EXPECT_EQ(kNull, field.GetScale());
    EXPECT_FALSE(field.GetRequired() || field.GetUnique() || field.IsPrimaryKey() ||
                 field.GetAutoIncrement());
    EXPECT_FALSE(field.HasEntity());

    field.SetRequired(false);
    Orm::IOrmObjectProperty& required = PropertyOf<PM::Field::Required>(field);
    EXPECT_TRUE(required.IsNull());
    EXPECT_FALSE(required.IsModified());
    EXPECT_EQ("0", N(required.GetValueAsString(Orm::enmSerializationModeCurrent)));
    field.SetPrimaryKey(true);
    field.SetAutoIncrement(true);
    EXPECT_TRUE(field.IsPrimaryKey());
    EXPECT_EQ("1", N(PropertyOf<PM::Field::PrimaryKey>(field).GetValueAsString(
                       Orm::enmSerializationModeCurrent)));
    EXPECT_TRUE(PropertyOf<PM::Field::AutoIncrement>(field).IsModified());
    EXPECT_FALSE(field.GetUnique());

    field.SetEnumValues(L"a,b");
    field.SetDefaultValue(L"a");
    field.SetContainerType(L"array");
    OrmModel::CField copy(field);
    EXPECT_FALSE(copy.IsPrimaryKey());
    EXPECT_EQ("(NULL)", N(copy.GetEnumValues()));
    EXPECT_EQ("a,b", N(field.GetEnumValues()));
}

TEST(Field, RemoveMembersLeaveRecordsOfAnotherField)
{
    Held<OrmModel::CField> field, other;
    Held<OrmModel::CAssociationField> from, to;
    Held<OrmModel::CIndexField> indexField;
    Held<OrmModel::CManyToManyAssociationField> pair;
    field->AddAssociationFromField(S(from));
    field->AddAssociationToField(S(to));
    field->AddIndexFields(S(indexField));
    field->AddManyToManyFromField(S(pair));
    field->AddManyToManyToField(S(pair));

    other->RemoveAssociationFromField(S(from));
    other->RemoveAssociationToField(S(to));
    other->RemoveIndexFields(S(indexField));
    other->RemoveManyToManyFromField(S(pair));
    other->RemoveManyToManyToField(S(pair));
    EXPECT_EQ(field.pObject, from->GetFromField(false).Get());
    EXPECT_EQ(field.pObject, to->GetToField(false).Get());
    EXPECT_EQ(field.pObject, indexField->GetField(false).Get());
    EXPECT_EQ(field.pObject, pair->GetFromField(false).Get());
    EXPECT_EQ(field.pObject, pair->GetToField(false).Get());
    EXPECT_TRUE(field->HasIndexFields(S(indexField)));

    field->RemoveManyToManyFromField(S(pair));
    EXPECT_FALSE(pair->HasFromField());
    EXPECT_TRUE(field->HasManyToManyToField(S(pair)));
    field->RemoveIndexFields(S(indexField));
    EXPECT_FALSE(indexField->HasField());
    EXPECT_FALSE(field->HasAnyIndexFields());
}

} // namespace
