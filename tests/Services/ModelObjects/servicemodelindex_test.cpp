/*
 * Checks how CIndexModelService lists, validates, stores, creates and removes indexes and their
 * fields in the fixture's model. An index is edited through a datapack row: the service fills the
 * row, the test overwrites cells, and the service validates or commits the result. The id cells
 * steer the service, as they decide whether a stored index or a new one is meant and in which
 * entity its name must be unique. The order of the cell changes therefore matters, and database
 * queries confirm what was stored.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelindex.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CIndexModelService;

namespace
{

std::string Id(int id)
{
    return std::to_string(id);
}

boost::shared_ptr<Quenta::Services::CContainerDatapack> Strict()
{
    return Quenta::Services::CContainerDatapack::Create(true);
}

} // namespace

TEST_F(CModelServiceTest, IndexDatapackCheckAndCommit)
{
    CIndexModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    service.InitIndexDatapack(*datapack);
    service.GenerateIndexDatapack(db.manager, *datapack, db.index->GetId(), false);
    EXPECT_EQ("columns: id entityId name description unique\nid=" + Id(db.index->GetId()) +
                  " entityId=" + Id(db.customer->GetId()) + " name=ixName unique=false\n",
              DatapackText(*datapack));
    EXPECT_EQ("Can't find Index with ID = 77",
              MessageOf([&] { service.GenerateIndexDatapack(db.manager, *datapack, 77, false); }));

    // A second index of Customer and one of Order with the same name.
    TSingle<OrmModel::CIndex> second;
    second.CreateIfEmpty();
    second->SetName(WString(L"ixOther"));
    second->SetEntity(db.customer);
    db.Attach(second);
    // ixName now exists in Customer and in Order. A name has to be unique only within its entity,
    // so the first check below still passes.
    TSingle<OrmModel::CIndex> onOrder;
    onOrder.CreateIfEmpty();
    onOrder->SetName(WString(L"ixName"));
    onOrder->SetEntity(db.order);
    db.Attach(onOrder);
    db.manager.Flush();
    service.GenerateIndexDatapack(db.manager, *datapack, db.index->GetId(), false);
    // The datapack has to keep the row alive for this reference, since the pointer returned by
    // GetRow is a temporary. The checks and the commit share this one row, and a cell keeps its
    // value until it is set again.
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    auto check = [&](const wchar_t* name) {
        row.SetValue(WString(L"name"), WString(name), false);
        return Findings(service.ValidateIndexDatapackRow(db.manager, row));
    };
    // The row carries the id of the index that is called ixName already, and an index does not
    // clash with itself.
    EXPECT_EQ("valid", check(L"ixName"));
    EXPECT_EQ("3 name: Entity already contains Index with name [ixOther].", check(L"ixOther"));
    EXPECT_EQ("3 name: Please enter Index name", check(L""));
    // The stored index's entity counts, not the row's.
    row.SetValue(WString(L"entityId"), WString(std::to_wstring(db.order->GetId()).c_str()), false);
    // Order holds only ixName, so a check based on the entityId cell would find no clash with
    // ixOther.
    EXPECT_EQ("3 name: Entity already contains Index with name [ixOther].", check(L"ixOther"));
    // A new row is checked in the entity it names; without either id nothing clashes.
    row.SetValue(WString(L"id"), Null(), false);
    EXPECT_EQ("3 name: Entity already contains Index with name [ixName].", check(L"ixName"));
    row.SetValue(WString(L"entityId"), Null(), false);
    EXPECT_EQ("valid", check(L"ixName"));

    // With the id back in place the commit changes the stored index. entityId is still empty from
    // the check above, yet the index stays with Customer.
    row.SetValue(WString(L"id"), WString(std::to_wstring(db.index->GetId()).c_str()), false);
    row.SetValue(WString(L"name"), WString(L"ixRenamed"), false);
    row.SetValue(WString(L"unique"), WString(L"Yes"), false);
    EXPECT_EQ(db.index->GetId(), service.CommitIndexDatapackRow(db.manager, row));
    // Index and unique are SQL keywords, hence the brackets around both names.
    EXPECT_EQ("ixRenamed|1|" + Id(db.customer->GetId()) + "\n",
              db.Rows("SELECT name, [unique], entity_id FROM [Index] WHERE id = " +
                      Id(db.index->GetId())));
    // Text that is no number is reported as an invalid id. It is not treated like an empty id,
    // which would mean a new index.
    row.SetValue(WString(L"id"), WString(L"x"), false);
    EXPECT_EQ("Index is NULL. Invalid Index ID = [x]",
              MessageOf([&] { service.CommitIndexDatapackRow(db.manager, row); }));
}

TEST_F(CModelServiceTest, IndexCreationQuestionAndRemoval)
{
    // The template supplies only a description, in which {entity} becomes Order; the name falls
    // back to "Unnamed Index".
    db.SetTemplate(L"index", L"create", WString(L"<index description=\"on {entity}\"/>"));
    CIndexModelService service;
    CIndexModelService::TIndex created = service.CreateNewIndexByTemplate(db.manager, db.order->GetId());
    ASSERT_TRUE(created);
    EXPECT_EQ("Unnamed Index|on Order|" + Id(db.order->GetId()) + "\n",
              db.Rows("SELECT name, description, entity_id FROM [Index] WHERE id = " +
                      Id(created->GetId())));
    EXPECT_EQ("Can't create index without correct entity object",
              MessageOf([&] { service.CreateNewIndexByTemplate(db.manager, 77); }));
    db.SetTemplate(L"index", L"update", WString(L"<index/>"));
    // With a different index set as impostor, the update of db.index ends in an exception, because
    // the template has to be loaded into the very object that is being updated.
    Loads().impostor = COrmObjectSingleContainer(created);
    EXPECT_EQ("Invalid template function loader. Integrity error...",
              MessageOf([&] { service.UpdateIndexByTemplate(db.manager, db.index); }));
    // Loads() hands out state that outlives the call, so the impostor is cleared before the
    // following steps.
    Loads().impostor = COrmObjectSingleContainer();

    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, db.index->GetId());
    EXPECT_EQ("Index Remove|Do you want to remove index [ixName] from your model?",
              N(question->GetParam(WString(L"caption"), true)) + "|" +
                  N(question->GetParam(WString(L"message"), true)));
    EXPECT_TRUE(service.RemoveIndex(db.manager, db.index->GetId()));
    EXPECT_EQ(0, db.Count("[Index]", "id = " + Id(db.index->GetId())));
    // The index takes its IndexField rows with it.
    EXPECT_EQ(0, db.Count("IndexField"));
    EXPECT_EQ("Can't find Index with ID = " + Id(db.index->GetId()),
              MessageOf([&] { service.RemoveIndex(db.manager, db.index->GetId()); }));
}

TEST_F(CModelServiceTest, EntityIndexesAndIndexedFields)
{
    // The type column of the list follows from the unique flag, so the flag is stored first to get
    // "Unique".
    db.index->SetUnique(true);
    db.Attach(db.index);
    db.manager.Flush();
    CIndexModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> list = Strict();
    // The repeated call replaces the rows, so the index is listed once. The method also defines
    // the columns, and no initialising call is needed before it.
    service.GenerateEntityIndexesDatapack(db.manager, *list, db.customer->GetId());
    service.GenerateEntityIndexesDatapack(db.manager, *list, db.customer->GetId());
    EXPECT_EQ("columns: id name type description\nid=" + Id(db.index->GetId()) +
                  " name=ixName type=Unique\n",
              DatapackText(*list));
    service.GenerateEntityIndexesDatapack(db.manager, *list, db.order->GetId());
    EXPECT_EQ(0u, list->GetRowsCount());

    boost::shared_ptr<Quenta::Services::CContainerDatapack> fields = Strict();
    service.InitializeIndexFieldsDatapack(*fields, false);
    // Gives one row for each field of the index's entity, whether it is indexed or not. id belongs
    // to the IndexField record and is missing for the key, which has none yet; fieldId names the
    // field itself.
    service.GenerateIndexFieldsDatapack(db.manager, *fields, db.index->GetId());
    const std::string customerKey = Id(db.Key(db.customer)->GetId());
    const std::string name = Id(db.customerName->GetId());
    EXPECT_EQ("columns: id fieldName fieldId indexed\nfieldName=id fieldId=" + customerKey +
                  " indexed=0\nid=" + Id(db.indexField->GetId()) + " fieldName=name fieldId=" +
                  name + " indexed=1\n",
              DatapackText(*fields));

    // The key joins the index, the name leaves it; twice in a row.
    fields->GetRow(0)->SetValue(WString(L"indexed"), WString(L"TRUE"), false);
    fields->GetRow(1)->SetValue(WString(L"indexed"), WString(L"no"), false);
    // The second pass must change nothing: the key is in the index already, and "name" is out of
    // it.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(service.CommitIndexFieldsDatapack(db.manager, *fields, db.index->GetId()));
        EXPECT_EQ(customerKey + "\n", db.Rows("SELECT field_id FROM IndexField WHERE index_id = " +
                                             Id(db.index->GetId())))
            << pass;
    }
    service.GenerateIndexFieldsDatapack(db.manager, *fields, db.index->GetId());
    EXPECT_EQ("1|0", N(fields->GetRow(0)->GetValue(WString(L"indexed"), false)) + "|" +
                         N(fields->GetRow(1)->GetValue(WString(L"indexed"), false)));

    // The unknown fieldId comes together with indexed = 1, so that the row asks for a field to be
    // added to the index.
    fields->GetRow(1)->SetValue(WString(L"fieldId"), WString(L"777"), false);
    fields->GetRow(1)->SetValue(WString(L"indexed"), WString(L"1"), false);
    EXPECT_EQ("Field is NULL. Invalid field ID = [777]", MessageOf([&] {
                  service.CommitIndexFieldsDatapack(db.manager, *fields, db.index->GetId());
              }));
    EXPECT_EQ("Index is NULL. Invalid Index ID = [77]",
              MessageOf([&] { service.CommitIndexFieldsDatapack(db.manager, *fields, 77); }));
}
