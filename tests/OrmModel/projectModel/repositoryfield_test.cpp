// The field, index and index-field repositories on SQLite.
#include <OrmModel/projectModel/repositoryfield.h>

#include <tests/OrmModel/projectModel/projectfixture.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryindex.h>
#include <OrmModel/projectModel/repositoryindexfield.h>
#include <OrmModel/projectModel/repositorymodule.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ProjectModelTest;
using OrmModel::TSingle;

struct stFields : stProjectFixture {
    stFields()
    {
        SeedProject();
        customer = Repository<OrmModel::CEntityRepository>().GetById(1);
        product = Repository<OrmModel::CEntityRepository>().GetById(3);
        TakeQueries();
    }
    OrmModel::CFieldRepository& Fields() { return Repository<OrmModel::CFieldRepository>(); }

    TSingle<OrmModel::CEntity> customer;
    TSingle<OrmModel::CEntity> product;
};

std::vector<std::string> Names(OrmModel::TCollection<OrmModel::CField> fields)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < fields.GetCount(); ++i)
        names.push_back(Text(fields.Get(i)->GetName()));
    return names;
}

TEST(CFieldRepository, GetOrCreateReportsWhetherItCreatedTheField)
{
    stFields f;
    bool bCreated = true;
    TSingle<OrmModel::CField> name = f.Fields().GetOrCreate(f.customer, L"name", &bCreated);
    EXPECT_FALSE(bCreated);
    EXPECT_EQ(2, name->GetId());
    EXPECT_EQ(0u, f.manager.GetUnitOfWork()->GetCount());

    TSingle<OrmModel::CField> email = f.Fields().GetOrCreate(f.customer, L"email", &bCreated);
    EXPECT_TRUE(bCreated);
    EXPECT_EQ("email", Text(email->GetName()));
    EXPECT_EQ(f.customer.Get(), email->GetEntity(false).Get());
    EXPECT_EQ(1, email->GetOwnerProject(false)->GetId());
    EXPECT_TRUE(f.customer->HasFields(email));
    EXPECT_EQ(Quenta::Orm::ObjectStateNew, f.manager.GetObjectState(email.Get()));

    // Without a flag the same field comes back.
    EXPECT_EQ(email.Get(), f.Fields().GetOrCreate(f.customer, L"email").Get());
    EXPECT_EQ(1u, f.manager.GetUnitOfWork()->GetCount());
}

TEST(CFieldRepository, CreatesUnderTheFirstNameTheEntityDoesNotHold)
{
    struct stCase {
        const wchar_t* name;
        std::string created;
    };
    // id and id2 are Customer's; title is Product's only.
    const stCase cases[] = {{L"id", "id3"}, {L"title", "title"}, {L"col1", "col1"}};
    for (const stCase& c : cases) {
        stFields f;
        f.Run("INSERT INTO [Field](id, name, sortOrder, uid, uuid, tmpDirtyFlag, entity_id, "
              "ownerProject_id) VALUES (7, 'id2', 2, 1047, 'f-7', 0, 1, 1)");
        TSingle<OrmModel::CField> field = f.Fields().CreateWithUniqueName(f.customer, c.name);
        EXPECT_EQ(c.created, Text(field->GetName()));
        EXPECT_EQ(Quenta::Orm::ObjectStateNew, f.manager.GetObjectState(field.Get()));
    }
}

TEST(CFieldRepository, PrimaryKeyFieldsComeFromMemoryUntilTheEntityIsStored)
{
    stFields f;
    TSingle<OrmModel::CEntity> draft = f.Repository<OrmModel::CEntityRepository>().GetOrCreate(
        f.Repository<OrmModel::CModuleRepository>().GetById(2), L"Draft", true);
    f.Fields().GetOrCreate(draft, L"code")->SetPrimaryKey(true);
    f.Fields().GetOrCreate(draft, L"label");
    f.Fields().GetOrCreate(draft, L"version")->SetPrimaryKey(true);
    f.TakeQueries();
    EXPECT_EQ((std::vector<std::string>{"code", "version"}),
              Names(f.Fields().GetPrimaryKeyFields(draft)));
    EXPECT_EQ(0, f.TakeQueries());

    EXPECT_EQ((std::vector<std::string>{"id"}), Names(f.Fields().GetPrimaryKeyFields(f.customer)));
    EXPECT_EQ(1, f.TakeQueries());
}

TEST(CFieldRepository, FieldsInSortOrderWhateverTheirIds)
{
    stFields f;
    EXPECT_EQ((std::vector<std::string>{"name", "id"}),
              Names(f.Fields().GetFieldsInSortOrder(f.customer)));
    EXPECT_EQ((std::vector<std::string>{"id", "title"}),
              Names(f.Fields().GetFieldsInSortOrder(f.product)));
}

TEST(CFieldRepository, NameTestCountsTheEntitysFields)
{
    stFields f;
    WString name(L"name");
    EXPECT_TRUE(f.Fields().IsNameUniqueInEntity(kNoId, kNoId, name));
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_FALSE(f.Fields().IsNameUniqueInEntity(kNoId, 1, name));
    WString email(L"email");
    EXPECT_TRUE(f.Fields().IsNameUniqueInEntity(kNoId, 1, email));
    WString title(L"title");
    EXPECT_TRUE(f.Fields().IsNameUniqueInEntity(kNoId, 1, title));
}

TEST(CFieldRepository, SmallQueriesAndTheNameList)
{
    stFields f;
    auto& fields = f.Fields();
    EXPECT_EQ(1, fields.GetOwnerProjectId(5));
    EXPECT_EQ(3, fields.GetEntityId(5));
    EXPECT_EQ(kNoId, fields.GetOwnerProjectId(77));
    EXPECT_EQ(kNoId, fields.GetEntityId(77));
    f.TakeQueries();

    EXPECT_EQ("", Text(fields.GetFieldNames({})));
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_EQ("customer_id", Text(fields.GetFieldNames({9, 4})));
    const std::vector<std::string> sent = f.TakeSelects();
    ASSERT_EQ(1u, sent.size());
    EXPECT_NE(std::string::npos, sent[0].find("f.id IN (4, 9)")) << sent[0];
    EXPECT_EQ("id,name", Text(fields.GetFieldNames({1, 2})));
}

TEST(CIndexRepository, GetOrCreateAndUniqueNamesWithinTheEntity)
{
    stFields f;
    f.Run("INSERT INTO [Index](id, name, uid, tmpDirtyFlag, entity_id, ownerProject_id) "
          "VALUES (1, 'ix', 1071, 0, 1, 1)");
    auto& indexes = f.Repository<OrmModel::CIndexRepository>();
    EXPECT_EQ(1, indexes.GetOrCreate(f.customer, L"ix")->GetId());
    TSingle<OrmModel::CIndex> byName = indexes.GetOrCreate(f.customer, L"byName");
    EXPECT_EQ(f.customer.Get(), byName->GetEntity(false).Get());
    EXPECT_EQ(1, byName->GetOwnerProject(false)->GetId());
    EXPECT_EQ(byName.Get(), indexes.GetOrCreate(f.customer, L"byName").Get());
    EXPECT_EQ(1u, f.manager.GetUnitOfWork()->GetCount());

    EXPECT_EQ("ix2", Text(indexes.CreateWithUniqueName(f.customer, L"ix")->GetName()));
    EXPECT_EQ("ix", Text(indexes.CreateWithUniqueName(f.product, L"ix")->GetName()));
    EXPECT_EQ("byName2", Text(indexes.CreateWithUniqueName(f.customer, L"byName")->GetName()));
}

TEST(CIndexRepository, NameTestWithinTheEntity)
{
    stFields f;
    f.Run("INSERT INTO [Index](id, name, uid, tmpDirtyFlag, entity_id, ownerProject_id) "
          "VALUES (1, 'ix', 1071, 0, 1, 1), (2, 'byName', 1072, 0, 1, 1)");
    auto& indexes = f.Repository<OrmModel::CIndexRepository>();
    WString ix(L"ix");
    EXPECT_TRUE(indexes.IsNameUniqueInEntity(kNoId, kNoId, ix));
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_FALSE(indexes.IsNameUniqueInEntity(1, kNoId, ix));
    EXPECT_TRUE(indexes.IsNameUniqueInEntity(3, kNoId, ix));
    EXPECT_TRUE(indexes.IsNameUniqueInEntity(1, 1, ix));
    EXPECT_FALSE(indexes.IsNameUniqueInEntity(1, 2, ix));
    EXPECT_TRUE(OrmModel::CIndexRepository::IsNameUniqueInEntity(&f.manager, 2, kNoId, ix));
}

TEST(CIndexFieldRepository, GetOrCreateTwiceGivesOneEntry)
{
    stFields f;
    TSingle<OrmModel::CIndex> index =
        f.Repository<OrmModel::CIndexRepository>().GetOrCreate(f.customer, L"ix");
    TSingle<OrmModel::CField> id = f.Fields().GetById(1);
    auto& entries = f.Repository<OrmModel::CIndexFieldRepository>();
    TSingle<OrmModel::CIndexField> entry = entries.GetOrCreate(index, id);
    EXPECT_EQ(entry.Get(), entries.GetOrCreate(index, id).Get());
    EXPECT_EQ(index.Get(), entry->GetIndex(false).Get());
    EXPECT_EQ(id.Get(), entry->GetField(false).Get());
    EXPECT_EQ(1, entry->GetOwnerProject(false)->GetId());
    EXPECT_NE(entry.Get(), entries.GetOrCreate(index, f.Fields().GetById(2)).Get());
    EXPECT_EQ(3u, f.manager.GetUnitOfWork()->GetCount());
}

} // namespace
