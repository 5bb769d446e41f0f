#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumn.h>
#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapack.h>
#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapackrow.h>

#include "servicestesthelpers.h"

using namespace Quenta::Services;
using TolviTest::W;

TEST(CEmptyDatapack, AnswersNothingAndIgnoresDefinitions)
{
    CEmptyDatapack datapack;
    EXPECT_FALSE(datapack.GetRow(0));
    EXPECT_FALSE(datapack.GetRow(12345));
    EXPECT_EQ(0UL, datapack.GetRowsCount());
    EXPECT_FALSE(datapack.GetRootRow());
    EXPECT_FALSE(datapack.GetRowIterator(true));
    EXPECT_FALSE(datapack.AddRow());
    EXPECT_FALSE(datapack.IsModified());
    datapack.DefineColumn(L"id", enmColumnDataTypeNumber, enmColumnTypeHidden, false, false);
    datapack.Initialize();
    datapack.Clear(false);
    EXPECT_FALSE(datapack.HasColumns());
    EXPECT_QN_FAILURE(datapack.FindRowWithValue(L"id", L"1"), L"(none)",
                      L"Datapack doesn't contain column [id]");
}

TEST(CEmptyDatapackRow, ReadsNothingAndRefusesTheRest)
{
    CEmptyDatapackRow row;
    CEmptyDatapackRow another;
    EXPECT_EQ(row.GetDatapack(), another.GetDatapack());
    EXPECT_EQ(&CEmptyDatapack::ProcessInstance(), row.GetDatapack());
    EXPECT_EQ(2147483646UL, row.GetIndex());
    EXPECT_EQ(nullptr, row.GetParentRow());

    EXPECT_TRUE(row.GetValue(L"any", false).IsNull());
    EXPECT_TRUE(row.GetValue(L"any", true).IsNull());
    EXPECT_FALSE(row.HasValue(L"any"));
    EXPECT_EQ(0UL, row.GetChildRowsCount());
    EXPECT_EQ(L"dflt", W(row.GetValueOrDefault(L"any", L"dflt")));

    EXPECT_QN_FAILURE(row.SetValue(L"a", L"b", false), L"Can't set value to EmptyDatapackRow",
                      L"(NULL)");
    EXPECT_QN_FAILURE(row.SetValue(L"a", L"b"), L"Can't set value to EmptyDatapackRow", L"(NULL)");
    EXPECT_QN_FAILURE(row.SetValueEx(L"a", L"b", L"c"), L"Can't set value to EmptyDatapackRow",
                      L"(NULL)");
    EXPECT_QN_FAILURE(row.GetColumn(0UL), L"Can't get column from EmptyDatapackRow", L"(NULL)");
    EXPECT_QN_FAILURE(row.GetChildRow(0), L"Can't get child row to EmptyDatapackRow", L"(NULL)");
    EXPECT_QN_FAILURE(row.AddChildRow(), L"Can't add child row to EmptyDatapackRow", L"(NULL)");
    EXPECT_QN_FAILURE(row.GetColumnIterator(), L"Can't get column iterator from EmptyDatapackRow",
                      L"(NULL)");
    EXPECT_QN_FAILURE(row.GetChildRowIterator(false),
                      L"Can't get row iterator from EmptyDatapackRow", L"(NULL)");
    EXPECT_QN_FAILURE(row.IsModified(), L"Can't get column iterator from EmptyDatapackRow",
                      L"(NULL)");
    EXPECT_QN_FAILURE(row.GetColumn(L"a"), L"(none)", L"Unkown databack colum name [a]");
    EXPECT_QN_FAILURE(row.IsModified(L"a"), L"(none)", L"Unkown databack colum name [a]");
    row.RemoveChildRow(boost::shared_ptr<CDatapackRow>());
}
