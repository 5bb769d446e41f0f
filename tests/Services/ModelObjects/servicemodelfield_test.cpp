/*
 * Runs CFieldModelService against the fixture's stored model and compares its results as text.
 * Datapacks, the service's tables of columns and rows, become strings through DatapackText,
 * validation results through Findings and exceptions through MessageOf, while db.Rows and db.Count
 * read what reached the database. The tests go from listing fields, through editing, checking and
 * committing rows, to removing and creating fields. Steps inside a test build on each other, since
 * the datapack and the stored objects keep the changes of earlier steps.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelfield.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CFieldModelService;

namespace
{

// Gives an id the same decimal form as the datapack cells, so expected strings can be put together
// from it. The unnamed namespace keeps it from clashing at link time with the Id helpers of the
// other test files.
std::string Id(int id)
{
    return std::to_string(id);
}

boost::shared_ptr<Quenta::Services::CContainerDatapack> Strict()
{
    return Quenta::Services::CContainerDatapack::Create(true);
}

// Joins the names of an entity's fields into one line, such as customer_key,email. The inner query
// does the sorting, and id decides between equal sortOrder values. An entity without fields still
// gives one row holding NULL, since an aggregate without GROUP BY returns exactly one row.
std::string Names(stModelServiceDb& db, int entityId)
{
    return db.Rows("SELECT group_concat(name, ',') FROM (SELECT name FROM Field WHERE entity_id = " +
                   std::to_string(entityId) + " ORDER BY sortOrder, id)");
}

} // namespace

TEST_F(CModelServiceTest, EntityFieldsDatapackColumnsAndRows)
{
    CFieldModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    // kNoId stands for no particular field, so all fields of Order are listed: its key and
    // customer_id.
    service.GenerateEntityFieldsDatapack(db.manager, *datapack, db.order->GetId(), false, kNoId,
                                         true);
    // Cells without a value are left out of the text. That is why the customer_id row shows no pk,
    // nn or uq, while the key shows fk=false as a real value.
    EXPECT_EQ("columns: id deleted name type container size pk fk ai nn uq default description "
              "enumValues sortOrder\n"
              "id=" + Id(db.Key(db.order)->GetId()) + " name=id type=integer pk=1 fk=false nn=1 "
              "uq=1 sortOrder=0\n"
              "id=" + Id(db.orderCustomerId->GetId()) + " name=customer_id type=integer "
              "fk=true sortOrder=1\n",
              DatapackText(*datapack));
    const Quenta::Services::CDatapackHeader& header = datapack->GetHeader();
    EXPECT_EQ(Quenta::Services::enmColumnTypeVisible, header.GetColumnDefinition(WString(L"name")).ColumnType);
    EXPECT_EQ(Quenta::Services::enmColumnTypeHidden, header.GetColumnDefinition(WString(L"container")).ColumnType);
    EXPECT_EQ("Field Name", N(header.GetColumnDefinition(WString(L"name")).Caption));
    EXPECT_TRUE(header.GetColumnDefinition(WString(L"enumValues")).Flag);

    // Only the columns are set up at first. With true as the first flag, container gets the normal
    // column type instead of the hidden one seen above.
    boost::shared_ptr<Quenta::Services::CContainerDatapack> editable = Strict();
    service.InitializeEntityFieldsDatapack(*editable, true, false);
    EXPECT_EQ(Quenta::Services::enmColumnTypeNormal, editable->GetHeader().GetColumnDefinition(WString(L"container")).ColumnType);
    EXPECT_EQ(Quenta::Services::enmColumnTypeVisible, editable->GetHeader().GetColumnDefinition(WString(L"fk")).ColumnType);
    // One field of another entity: no row.
    service.GenerateEntityFieldsDatapack(db.manager, *editable, db.order->GetId(), true,
                                         db.customerName->GetId(), false);
    EXPECT_EQ(0u, editable->GetRowsCount());

    boost::shared_ptr<Quenta::Services::CContainerDatapack> names = Strict();
    service.GenerateEntityFieldNamesDatapack(db.manager, *names, db.customer->GetId());
    EXPECT_EQ("columns: id entityId name\nid=" + Id(db.Key(db.customer)->GetId()) + " entityId=" +
                  Id(db.customer->GetId()) + " name=id\nid=" + Id(db.customerName->GetId()) +
                  " entityId=" + Id(db.customer->GetId()) + " name=name\n",
              DatapackText(*names));
}

TEST_F(CModelServiceTest, EntityFieldsCommitCreatesChangesAndRemovesOnce)
{
    // The commit applies this update template to the fields it stores; for the new field the
    // placeholders give "email of Customer".
    db.SetTemplate(L"field", L"update", WString(L"<field description=\"{field} of {entity}\"/>"));
    CFieldModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    service.GenerateEntityFieldsDatapack(db.manager, *datapack, db.customer->GetId(), true, kNoId,
                                         false);
    // Ends the test on a wrong count, because the rows are used by position from here on: 0 is the
    // key, 1 is "name".
    ASSERT_EQ(2u, datapack->GetRowsCount());
    // Rename the key, drop "name", add "email".
    datapack->GetRow(0)->SetValue(WString(L"name"), WString(L"customer_key"), false);
    // The row stays in the datapack with its mark, so the commit can still read which stored field
    // has to go, and the positions of the other rows don't shift.
    service.MarkEntityFieldsDatapackRowDeleted(*datapack, *datapack->GetRow(1));
    boost::shared_ptr<Quenta::Services::CDatapackRow> added = datapack->AddRow();
    added->SetValue(WString(L"name"), WString(L"email"), false);
    added->SetValue(WString(L"type"), WString(L"string"), false);
    added->SetValue(WString(L"size"), WString(L"120"), false);
    added->SetValue(WString(L"nn"), WString(L"yes"), false);
    added->SetValue(WString(L"sortOrder"), WString(L"5"), false);
    // A row that is new and deleted at once. It has no name, yet the check passes and the commit
    // stores nothing for it.
    boost::shared_ptr<Quenta::Services::CDatapackRow> dropped = datapack->AddRow();
    dropped->SetValue(WString(L"deleted"), WString(L"YES"), false);
    EXPECT_EQ("valid", Findings(service.ValidateEntityFieldsDatapack(db.manager, *datapack)));
    // "maybe" does not count as true, so the row is taken for a live field and its missing name is
    // reported. Once the cell holds 1, the row is a deleted one and the commit passes over it.
    boost::shared_ptr<Quenta::Services::CDatapackRow> nameless = datapack->AddRow();
    nameless->SetValue(WString(L"deleted"), WString(L"maybe"), false);
    EXPECT_EQ("3 name: Missing field name",
              Findings(service.ValidateEntityFieldsDatapack(db.manager, *datapack)));
    nameless->SetValue(WString(L"deleted"), WString(L"1"), false);

    // Commits the same datapack twice. The first pass writes the new id into the email row and
    // clears the id of the removed row, so the second pass updates email instead of adding another
    // one and finds nothing left to remove.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(service.CommitEntityFieldsDatapack(db.manager, *datapack, db.customer->GetId()));
        EXPECT_EQ("customer_key,email\n", Names(db, db.customer->GetId())) << pass;
    }
    EXPECT_EQ("email|string|120|1|email of Customer\n",
              db.Rows("SELECT name, type, size, required, description FROM Field WHERE name = "
                      "'email'"));
    // Rows ends each row with a line break. stoi stops reading there, and Id turns the number back
    // into bare digits that can be compared with the cell.
    EXPECT_EQ(Id(std::stoi(db.Rows("SELECT id FROM Field WHERE name = 'email'"))),
              N(added->GetValue(WString(L"id"), false)));
    EXPECT_EQ("(NULL)", N(datapack->GetRow(1)->GetValue(WString(L"id"), false)));
    // The index of "name" had no other field: it went with it.
    EXPECT_EQ(0, db.Count("[Index]"));

    // An id that names no stored field is an error, unlike the empty id of the email row, which
    // led to a new field.
    datapack->GetRow(0)->SetValue(WString(L"id"), WString(L"777"), false);
    EXPECT_EQ("Field is NULL. Invalid Field ID = [777]", MessageOf([&] {
                  service.CommitEntityFieldsDatapack(db.manager, *datapack, db.customer->GetId());
              }));
}

TEST_F(CModelServiceTest, FieldRemovalTakesTheAssociationOrIndexItAloneHeld)
{
    CFieldModelService service;
    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, db.orderCustomerId->GetId());
    EXPECT_EQ("Field Remove|Do you want to remove field [customer_id] from your model?",
              N(question->GetParam(WString(L"caption"), true)) + "|" +
                  N(question->GetParam(WString(L"message"), true)));
    // An index with two fields stays when one goes.
    TSingle<OrmModel::CIndexField> second;
    // Until now the fixture's index holds only "name". The key is added and flushed, so the index
    // still has a field after "name" is removed.
    second.CreateIfEmpty();
    second->SetIndex(db.index);
    second->SetField(db.Key(db.customer));
    db.Attach(second);
    db.manager.Flush();
    EXPECT_TRUE(service.RemoveField(db.manager, db.customerName->GetId()));
    EXPECT_EQ(1, db.Count("[Index]"));
    // The only from-field of the association: the association goes too.
    EXPECT_TRUE(service.RemoveField(db.manager, db.orderCustomerId->GetId()));
    EXPECT_EQ(0, db.Count("Association"));
    EXPECT_EQ(0, db.Count("Field", "name = 'customer_id'"));
    EXPECT_EQ("Can't find Field with ID = 777",
              MessageOf([&] { service.RemoveField(db.manager, 777); }));
}

TEST_F(CModelServiceTest, FieldCreationAndCoreAttributes)
{
    CFieldModelService service;
    CFieldModelService::TField created = service.CreateNewFieldByTemplate(db.manager, db.item->GetId());
    // created is dereferenced next, so a null result has to end the test here.
    ASSERT_TRUE(created);
    EXPECT_EQ("Unnamed Field", N(created->GetName()));
    EXPECT_EQ("Can't create field without correct entity object",
              MessageOf([&] { service.CreateNewFieldByTemplate(db.manager, 777); }));

    boost::shared_ptr<Quenta::Services::CContainerDatapack> core = Strict();
    // The test defines the columns itself, because GenerateCoreAttributesDatapack is given no
    // initialising call before it and fills in the rows.
    for (const wchar_t* name : {L"caption", L"name", L"type", L"value", L"helpText", L"enumValues"})
        core->DefineColumn(WString(name), Quenta::Services::enmColumnDataTypeString,
                           Quenta::Services::enmColumnTypeNormal, true, true);
    service.GenerateCoreAttributesDatapack(db.manager, *core, db.orderCustomerId->GetId());
    // Each row becomes caption|type|value, with enumValues added only where the row has them. The
    // type row thus reads type|enum|integer|integer|string: the value integer, then the choices
    // integer and string.
    std::string rows;
    for (unsigned long i = 0; i < core->GetRowsCount(); ++i) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = core->GetRow(i);
        rows += N(row->GetValue(WString(L"caption"), false)) + "|" +
                N(row->GetValue(WString(L"type"), false)) + "|" +
                N(row->GetValue(WString(L"value"), false)) +
                (row->HasValue(WString(L"enumValues"))
                     ? "|" + N(row->GetValue(WString(L"enumValues"), false))
                     : std::string()) +
                "\n";
    }
    EXPECT_EQ("name|string|customer_id\ndescription|string|(NULL)\ntype|enum|integer|integer|string\n"
              "size|integer|(NULL)\nprimary-key|bool-nn|false\nauto-increment|bool-nn|false\n"
              "not-null|bool-nn|false\nunique|bool-nn|false\ndefault|string|(NULL)\n"
              "enum-values|string|(NULL)\n",
              rows);
    // For checking and committing, the root row carries a single changed attribute as a pair of
    // name and value; the rows listed above play no part in it.
    core->GetRootRow()->SetValue(WString(L"name"), WString(L"name"), false);
    core->GetRootRow()->SetValue(WString(L"value"), WString(L""), false);
    EXPECT_EQ("3 name: Missing field name", Findings(service.ValidateCoreAttributesDatapack(
                                                db.manager, *core, db.orderCustomerId->GetId())));
    // The attribute goes by nn here, although its caption reads not-null. The commit sets required
    // to 1 and leaves name and sortOrder as they were.
    core->GetRootRow()->SetValue(WString(L"name"), WString(L"nn"), false);
    core->GetRootRow()->SetValue(WString(L"value"), WString(L"true"), false);
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(db.manager, *core, db.orderCustomerId->GetId()));
    EXPECT_EQ("customer_id|1|1\n", db.Rows("SELECT name, required, sortOrder FROM Field WHERE id = " +
                                           Id(db.orderCustomerId->GetId())));
}
