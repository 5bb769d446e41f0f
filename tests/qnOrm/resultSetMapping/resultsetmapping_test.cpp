#include <qnOrm/resultSetMapping/mappingObjects/resultsetmapping.h>

#include <tests/qnOrm/ormtestmodel.h>

#include <qnOrm/resultSetMapping/mappingObjects/deepentitymapping.h>

#include <gtest/gtest.h>

#include <string>

using namespace OrmTestModel;
namespace RSM = Quenta::Orm::ResultSetMapping;
typedef String::CSmartString<wchar_t> WString;

namespace
{

struct Task {
    struct Id {
    };
    struct A {
    };
    struct B {
    };
    struct C {
    };
};

// The test model and Task: one key and three data columns.
struct stModel {
    stModel()
    {
        pTask = &model.pModule->AddEntity(L"Task", StaticTypeOf<Task>());
        pTaskFields[0] = &pTask->AddPrimaryKeyField(L"id", L"integer", -1, false, true,
                                                    StaticTypeOf<Task::Id>());
        pTaskFields[1] =
            &pTask->AddField(L"a", L"string", 10, true, NullText(), StaticTypeOf<Task::A>());
        pTaskFields[2] =
            &pTask->AddField(L"b", L"string", 10, true, NullText(), StaticTypeOf<Task::B>());
        pTaskFields[3] =
            &pTask->AddField(L"c", L"string", 10, true, NullText(), StaticTypeOf<Task::C>());
    }
    CTestModel model;
    MM::CEntityMap* pTask;
    MM::CFieldMap* pTaskFields[4];
};

std::string Slots(const RSM::CResultSetMapping& mapping)
{
    std::string text;
    for (const WString& name : mapping.GetReservationVector())
        text += (text.empty() ? "" : ",") + String::ConvertToStdString(name);
    return text;
}

// Every field of the mapping's entity named alias_column.
void NameAll(RSM::CResultSetMapping& mapping, const WString& alias, const MM::CEntityMap& entity)
{
    for (const MM::CFieldMap* pField : entity.GetFieldList())
        mapping.AddField(alias, alias + L"_" + pField->GetName(), *pField);
}

} // namespace

TEST(CResultSetMapping, ARootReservesOneSlotPerColumnCompleteOnceNamed)
{
    stModel m;
    RSM::CResultSetMapping mapping;
    EXPECT_TRUE(mapping.IsReservationVectorComplete());
    RSM::CEntityMapping& root = mapping.SetRootEntity(*m.pTask, L"t");
    EXPECT_EQ(4u, root.GetColumnCount());
    EXPECT_EQ(0u, root.GetColumnBase());
    EXPECT_EQ(0u, root.GetMappingIndex());
    EXPECT_EQ("(NULL),(NULL),(NULL),(NULL)", Slots(mapping));
    EXPECT_FALSE(mapping.IsReservationVectorComplete());
    NameAll(mapping, L"t", *m.pTask);
    EXPECT_EQ("t_id,t_a,t_b,t_c", Slots(mapping));
    EXPECT_TRUE(mapping.IsReservationVectorComplete());

    Failure second = CatchFailure([&] { mapping.SetRootEntity(*m.model.pParent, L"p"); });
    EXPECT_EQ("Can't set more than one root entity", second.title);
    EXPECT_EQ("Result set Mapping already has root entity", second.detail);
    EXPECT_EQ(m.pTask, &mapping.GetRootEntity().GetEntityMap());

    mapping.SetReservedColumnName(4, L"past");
    EXPECT_EQ(4u, mapping.GetReservationVector().size());
    Failure mishmash = CatchFailure([&] { mapping.AddField(L"t", L"x", *m.model.pParentName); });
    EXPECT_EQ("Owning mishmash", mishmash.title);
    EXPECT_EQ("Field [name] owned by entity [Parent] isn't field for entity [t] with type [Task]",
              mishmash.detail);
    EXPECT_EQ("t_id,t_a,t_b,t_c", Slots(mapping));

    RSM::CResultSetMapping empty;
    Failure none = CatchFailure([&] { empty.GetRootEntity(); });
    EXPECT_EQ("Can't get item from SingleHolder because is empty", none.title);
}

TEST(CResultSetMapping, RefusedJoinsReserveNothing)
{
    stModel m;
    RSM::CResultSetMapping mapping;
    mapping.SetRootEntity(*m.model.pChild, L"c");
    NameAll(mapping, L"c", *m.model.pChild);
    const size_t size = mapping.GetReservationVector().size();
    Failure duplicate =
        CatchFailure([&] { mapping.AddJoinedEntity(*m.model.pToParent, L"c", L"c"); });
    EXPECT_EQ("Can't use one alias more than once", duplicate.title);
    EXPECT_EQ("Each entity has to have unique alias. Alias [c] already exists", duplicate.detail);
    Failure unknown =
        CatchFailure([&] { mapping.AddJoinedEntity(*m.model.pToParent, L"p", L"x"); });
    EXPECT_EQ("Unknown entity alias", unknown.title);
    EXPECT_EQ("Unknown entity alias [x]", unknown.detail);
    Failure wrong = CatchFailure([&] { mapping.AddJoinedEntity(*m.model.pChildren, L"k", L"c"); });
    EXPECT_EQ("Invalid association alias", wrong.title);
    EXPECT_EQ("Passed association from [Parent] to [Child] doesn't point to entity [Child(c)]",
              wrong.detail);
    EXPECT_EQ(size, mapping.GetReservationVector().size());
    EXPECT_TRUE(mapping.IsReservationVectorComplete());
    EXPECT_EQ(0u, mapping.GetJoinedEntities().GetCount());
}

TEST(CResultSetMapping, JoinsMarkTheForeignKeyOfTheTableThatHoldsIt)
{
    stModel m;
    RSM::CResultSetMapping mapping;
    mapping.SetRootEntity(*m.model.pChild, L"c");
    NameAll(mapping, L"c", *m.model.pChild);
    // Through the owner alias: the child's own foreign key is linked, not read.
    RSM::CJoinedEntityMapping& parent = mapping.AddJoinedEntity(*m.model.pToParent, L"p", L"c");
    NameAll(mapping, L"p", *m.model.pParent);
    // Through the inverse alias: the joined child's key is named right away.
    RSM::CJoinedEntityMapping& sibling = mapping.AddJoinedEntity(*m.model.pChildren, L"s", L"p");
    EXPECT_EQ("c_id,c_name,@joined,p_id,p_name,p_flag,(NULL),(NULL),@joined", Slots(mapping));
    NameAll(mapping, L"s", *m.model.pChild);
    EXPECT_EQ("c_id,c_name,@joined,p_id,p_name,p_flag,s_id,s_name,s_parent_id", Slots(mapping));
    RSM::CJoinedEntityMapping& third = mapping.AddJoinedEntity(*m.model.pToParent, L"q", L"s");
    EXPECT_EQ(1u, parent.GetMappingIndex());
    EXPECT_EQ(2u, sibling.GetMappingIndex());
    EXPECT_EQ(3u, third.GetMappingIndex());
    EXPECT_EQ(&mapping.GetEntityMappingByAlias(L"p"), &sibling.GetParentMapping());
    EXPECT_EQ(m.model.pChildren, &sibling.GetAssociationAlias());
    EXPECT_FALSE(mapping.IsReservationVectorComplete());
}

TEST(CResultSetMapping, AKeyColumnThatIsAlsoAForeignKeyFillsBothSlots)
{
    stModel m;
    RSM::CResultSetMapping mapping;
    RSM::CEntityMapping& link = mapping.SetRootEntity(*m.model.pLink, L"l");
    EXPECT_EQ(5u, link.GetColumnCount());
    NameAll(mapping, L"l", *m.model.pLink);
    EXPECT_EQ("l_parent_id,l_child_id,l_weight,l_parent_id,l_child_id", Slots(mapping));
}

TEST(CResultSetMapping, DeepMappingsNeedTheEntityThatHoldsTheForeignKey)
{
    stModel m;
    RSM::CResultSetMapping mapping;
    mapping.SetRootEntity(*m.model.pChild, L"c");
    RSM::CDeepEntityMapping& deep = mapping.AddDeepEntity(L"c", *m.model.pChildToParent);
    EXPECT_EQ(m.model.pChildToParent, &deep.GetAssociation());
    EXPECT_EQ(&mapping.GetRootEntity(), &deep.GetEntityMapping());
    EXPECT_TRUE(mapping.GetRootEntity().HasDeepEntities());
    Failure wrong = CatchFailure([&] { mapping.AddDeepEntity(L"c", *m.model.pLinkToParent); });
    EXPECT_EQ("Invalid deep map usage", wrong.title);
    EXPECT_EQ("Can't use entity association from [Parent] to [Link] with entity [Child] with alias "
              "[c]",
              wrong.detail);
    EXPECT_EQ(1u, mapping.GetRootEntity().GetDeepEntities().GetCount());
}

TEST(CResultSetMapping, MappingObjectsCannotBeCopiedIntoAHolder)
{
    stModel m;
    RSM::CResultSetMapping mapping;
    mapping.SetRootEntity(*m.model.pChild, L"c");
    RSM::CJoinedEntityMapping& joined = mapping.AddJoinedEntity(*m.model.pToParent, L"p", L"c");
    RSM::CResultSetMapping::TJoinedList list;
    Failure failure = CatchFailure([&] { list.Insert(joined); });
    EXPECT_EQ("Failed to create new object", failure.title);
    EXPECT_EQ(0u, list.GetCount());
}
