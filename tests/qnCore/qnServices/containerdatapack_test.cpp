#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumn.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumniterator.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include "servicestesthelpers.h"

#include <vector>

using namespace Quenta::Services;
using TolviTest::W;

namespace {

typedef boost::shared_ptr<CDatapackRow> RowPtr;

std::vector<std::wstring> Walk(const boost::shared_ptr<CDatapackRowIterator>& rows, bool modified)
{
    std::vector<std::wstring> names;
    while (modified ? rows->HasNextModified() : rows->HasNext()) {
        RowPtr row = modified ? rows->NextModified() : rows->Next();
        names.push_back(W(row->GetValue(L"name", false)));
    }
    return names;
}

// Top-level rows A (children A1 and A2, A2 with child A2a) and B.
class ContainerDatapackTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datapack.DefineColumn(L"id", enmColumnDataTypeNumber, enmColumnTypeHidden, false, false);
        datapack.DefineColumn(L"name", enmColumnDataTypeString, enmColumnTypeVisible, false,
                              false);
        a = Add(datapack.AddRow(), L"A");
        a1 = Add(a->AddChildRow(), L"A1");
        a2 = Add(a->AddChildRow(), L"A2");
        a2a = Add(a2->AddChildRow(), L"A2a");
        b = Add(datapack.AddRow(), L"B");
    }
    static RowPtr Add(RowPtr row, const wchar_t* name)
    {
        row->SetValue(L"name", name);
        return row;
    }

    CContainerDatapack datapack{true};
    RowPtr a, a1, a2, a2a, b;
};

} // namespace

TEST(CContainerDatapack, NewDatapackIsEmpty)
{
    CContainerDatapack datapack(false);
    EXPECT_EQ(0UL, datapack.GetRowsCount());
    EXPECT_FALSE(datapack.GetRowIterator(true)->HasNext());
    EXPECT_FALSE(datapack.GetRowIterator(false)->Next());
    EXPECT_FALSE(datapack.IsModified());
    RowPtr root = datapack.GetRootRow();
    EXPECT_EQ(0UL, root->GetChildRowsCount());
    EXPECT_FALSE(root->GetColumnIterator()->HasNext());
}

TEST(CContainerDatapack, CellStateMachine)
{
    CContainerDatapack datapack(true);
    datapack.DefineColumn(L"name", enmColumnDataTypeString, enmColumnTypeVisible, false, false);
    RowPtr row = datapack.AddRow();
    boost::shared_ptr<CDatapackColumn> cell = row->GetColumn(0UL);
    // Never written.
    EXPECT_FALSE(cell->HasValue());
    EXPECT_TRUE(cell->GetValue(true).IsNull());
    EXPECT_TRUE(cell->GetValue(false).IsNull());
    EXPECT_FALSE(cell->IsModified());
    EXPECT_EQ(L"name", W(cell->GetName()));
    // Current only: modified.
    cell->SetValue(L"draft", false);
    EXPECT_TRUE(cell->IsModified());
    // Loaded: both equal.
    row->SetValue(L"name", L"Order");
    EXPECT_FALSE(row->IsModified());
    EXPECT_EQ(L"Order", W(row->GetValue(L"name", true)));
    // Edited.
    row->SetValue(L"name", L"Invoice", false);
    EXPECT_TRUE(row->IsModified(L"name"));
    EXPECT_TRUE(datapack.IsModified());
    EXPECT_EQ(L"Order", W(row->GetValue(L"name", true)));
    // Accepted.
    row->AcceptChanges();
    EXPECT_FALSE(row->IsModified());
    EXPECT_EQ(L"Invoice", W(row->GetValue(L"name", true)));
    // "(NULL)" as current value: no value, modified.
    row->SetValue(L"name", MakeNullString(), false);
    EXPECT_FALSE(row->HasValue(L"name"));
    EXPECT_TRUE(row->IsModified());
    EXPECT_EQ(L"fallback", W(row->GetValueOrDefault(L"name", L"fallback")));
    // Both values at once, current first.
    row->SetValueEx(L"name", L"now", L"before");
    EXPECT_EQ(L"now", W(row->GetValue(L"name", false)));
    EXPECT_EQ(L"before", W(row->GetValue(L"name", true)));
    cell->SetValueEx(L"same", L"same");
    EXPECT_FALSE(cell->IsModified());
}

TEST(CContainerDatapack, StrictAndLenientColumns)
{
    CContainerDatapack lenient(false);
    RowPtr first = lenient.AddRow();
    RowPtr second = lenient.AddRow();
    boost::shared_ptr<CDatapackColumn> cell = first->SetValue(L"note", L"text", false);
    EXPECT_EQ(L"text", W(cell->GetValue(false)));
    const stDatapackColumnDefinition& definition = lenient.GetHeader().GetColumnDefinition(0UL);
    EXPECT_EQ(L"note", W(definition.Name));
    EXPECT_EQ(enmColumnDataTypeString, definition.DataType);
    EXPECT_EQ(enmColumnTypeHidden, definition.ColumnType);
    EXPECT_TRUE(definition.DefineFlag);
    EXPECT_FALSE(second->HasValue(L"note"));
    EXPECT_TRUE(second->GetValue(L"note", false).IsNull());
    EXPECT_QN_FAILURE(second->GetValue(L"missing", false), L"Invalid column name",
                      L"Datapack doesn't contain column with name [missing]");
    EXPECT_FALSE(second->HasValue(L"missing"));
    EXPECT_EQ(L"default", W(second->GetValueOrDefault(L"missing", L"default")));

    CContainerDatapack strict(true);
    RowPtr row = strict.AddRow();
    EXPECT_QN_FAILURE(row->SetValue(L"note", L"text", false), L"Invalid column name",
                      L"Datapack doesn't contain column with name [note]");
    EXPECT_QN_FAILURE(row->SetValueEx(L"note", L"a", L"b"), L"Invalid column name",
                      L"Datapack doesn't contain column with name [note]");
    EXPECT_FALSE(strict.HasColumns());
}

TEST(CContainerDatapack, LazyCellsAndIndexFailures)
{
    CContainerDatapack datapack(true);
    for (const wchar_t* name : {L"a", L"b", L"c"})
        datapack.DefineColumn(name, enmColumnDataTypeString, enmColumnTypeVisible, false, false);
    RowPtr row = datapack.AddRow();
    EXPECT_QN_FAILURE(row->GetColumn(3UL), L"Invalid column index",
                      L"Datapack doesn't have [3] columns, ony [3] available.");
    EXPECT_FALSE(row->GetColumnIterator()->HasNext());
    row->GetColumn(2UL);
    boost::shared_ptr<CDatapackColumnIterator> cells = row->GetColumnIterator();
    std::vector<std::wstring> names;
    while (cells->HasNext())
        names.push_back(W(cells->Next()->GetName()));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), names);
    EXPECT_FALSE(cells->HasNext());
    EXPECT_FALSE(cells->Next());

    row->SetValue(L"b", L"x", false);
    cells->Reset();
    EXPECT_TRUE(cells->HasNextModified());
    EXPECT_EQ(L"b", W(cells->NextModified()->GetName()));
    EXPECT_FALSE(cells->HasNextModified());

    row->AddChildRow();
    row->AddChildRow();
    EXPECT_QN_FAILURE(row->GetChildRow(2UL), L"Invalid row index",
                      L"Datapack doesn't have row [2], ony [2] available.");
    EXPECT_QN_FAILURE(datapack.GetRow(1UL), L"Invalid row index",
                      L"Datapack doesn't have row [1], ony [1] available.");
}

TEST(CContainerDatapack, CustomDataOnContainerCells)
{
    CContainerDatapack datapack(false);
    RowPtr row = datapack.AddRow();
    row->SetValue(L"name", L"x");
    EXPECT_TRUE(row->GetColumnCustomData(L"name", L"k").IsNull());
    row->SetColumnCustomData(L"name", L"k", L"v");
    EXPECT_TRUE(row->HasColumnCustomData(L"name", L"k"));
    EXPECT_EQ(L"v", W(row->GetColumnCustomData(L"name", L"k")));
    row->RemoveColumnCustomData(L"name", L"k");
    row->RemoveColumnCustomData(L"name", L"absent");
    EXPECT_FALSE(row->HasColumnCustomData(L"name", L"k"));
    EXPECT_QN_FAILURE(row->SetColumnCustomData(L"nope", L"k", L"v"), L"(none)",
                      L"Unkown databack colum name [nope]");
}

TEST_F(ContainerDatapackTree, DeepAndFlatWalks)
{
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"A1", L"A2", L"A2a", L"B"}),
              Walk(datapack.GetRowIterator(true), false));
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B"}), Walk(datapack.GetRowIterator(false), false));
    EXPECT_EQ((std::vector<std::wstring>{L"A1", L"A2", L"A2a"}), Walk(a->GetChildRowIterator(true), false));
}

TEST_F(ContainerDatapackTree, LookAheadResetAndEnd)
{
    boost::shared_ptr<CDatapackRowIterator> rows = datapack.GetRowIterator(true);
    EXPECT_TRUE(rows->HasNext());
    EXPECT_TRUE(rows->HasNext()); // the pending look-ahead is kept
    EXPECT_EQ(a, rows->Next());
    EXPECT_EQ(a1, rows->Next());
    // A pending look-ahead is returned by either Next, modified or not.
    EXPECT_TRUE(rows->HasNext());
    EXPECT_EQ(a2, rows->NextModified());
    EXPECT_TRUE(rows->Reset());
    EXPECT_EQ(a, rows->Next());
    while (rows->HasNext())
        rows->Next();
    EXPECT_FALSE(rows->HasNext());
    EXPECT_FALSE(rows->HasNextModified());
    EXPECT_FALSE(rows->Next());
    // Rows added after the end stay unseen until Reset.
    datapack.AddRow();
    EXPECT_FALSE(rows->HasNext());
    rows->Reset();
    EXPECT_EQ(6u, Walk(rows, false).size());
}

TEST_F(ContainerDatapackTree, ModifiedWalkDescendsIntoUnmodifiedRows)
{
    EXPECT_FALSE(datapack.IsModified());
    datapack.GetRootRow()->SetValue(L"name", L"root edit", false);
    EXPECT_FALSE(datapack.IsModified());

    a2a->SetValue(L"id", L"7", false);
    EXPECT_TRUE(datapack.IsModified());
    a2a->AcceptChanges();

    a1->SetValue(L"name", L"A1*", false);
    boost::shared_ptr<CDatapackRowIterator> rows = datapack.GetRowIterator(true);
    EXPECT_EQ(a1, rows->NextModified());
    EXPECT_FALSE(rows->NextModified());
    EXPECT_FALSE(datapack.GetRowIterator(false)->HasNextModified());
}

TEST_F(ContainerDatapackTree, FindRowWithValueSearchesTopLevelOnly)
{
    EXPECT_EQ(b, datapack.FindRowWithValue(L"name", L"B"));
    EXPECT_FALSE(datapack.FindRowWithValue(L"name", L"A1"));
    EXPECT_FALSE(datapack.FindRowWithValue(L"name", L"b"));
    RowPtr second = datapack.AddRow();
    second->SetValue(L"name", L"B");
    EXPECT_EQ(b, datapack.FindRowWithValue(L"name", L"B"));
    // "(NULL)" finds the first row without a current value.
    EXPECT_EQ(a, datapack.FindRowWithValue(L"id", MakeNullString()));
    EXPECT_QN_FAILURE(datapack.FindRowWithValue(L"nope", L"x"), L"(none)",
                      L"Datapack doesn't contain column [nope]");
}

TEST_F(ContainerDatapackTree, RemoveChildRowKeepsStoredIndexes)
{
    RowPtr c = datapack.AddRow();
    EXPECT_EQ(2UL, c->GetIndex());
    datapack.GetRootRow()->RemoveChildRow(a2a); // a grandchild: nothing happens
    CContainerDatapack other(true);
    datapack.GetRootRow()->RemoveChildRow(other.GetRootRow());
    EXPECT_EQ(3UL, datapack.GetRowsCount());

    datapack.GetRootRow()->RemoveChildRow(a);
    EXPECT_EQ(2UL, datapack.GetRowsCount());
    EXPECT_EQ(1UL, datapack.GetRow(0)->GetIndex());
    EXPECT_EQ(2UL, datapack.GetRow(1)->GetIndex());
    EXPECT_EQ(L"B", W(datapack.GetRow(0)->GetValue(L"name", false)));
    EXPECT_EQ(datapack.GetRootRow().get(), b->GetParentRow());
}

TEST_F(ContainerDatapackTree, ClearKeepsOrDropsColumnsAndRootSurvives)
{
    RowPtr root = datapack.GetRootRow();
    root->SetValue(L"name", L"edited object");
    datapack.Clear(true);
    EXPECT_EQ(0UL, datapack.GetRowsCount());
    EXPECT_EQ(2UL, datapack.GetHeader().GetColumnsCount(false));
    EXPECT_EQ(L"edited object", W(root->GetValue(L"name", false)));
    EXPECT_NE(root, datapack.GetRootRow());

    datapack.Initialize();
    datapack.Clear(false);
    EXPECT_FALSE(datapack.HasColumns());
    EXPECT_EQ(0UL, datapack.GetRowsCount());
}

TEST_F(ContainerDatapackTree, DebugShowDataWalksWithoutChangingAnything)
{
    datapack.DebugShowData();
    EXPECT_EQ(2UL, datapack.GetRowsCount());
    EXPECT_FALSE(datapack.IsModified());
}
