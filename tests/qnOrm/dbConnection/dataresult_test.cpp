/*
 * Builds results in memory the way a driver fills them and checks what CDataResult answers:
 * lookups by index and by name, NULL cells, missing rows, and walks over rows and cells.
 * MakeResult hands a header and usually rows to a result, and the tests read them back through
 * GetValue or through iterators. The iterators arrive as raw pointers that must be given back with
 * Release, which Own takes care of. Tests that iterate declare the result before its iterators, so
 * the iterators are released first.
 */
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>

#include "dbtestsupport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <vector>

using namespace DbTest;
using namespace Quenta::Database;
using Quenta::Database::Drivers::data_column_info;
using Quenta::Database::Drivers::data_header;
using Quenta::Database::Drivers::data_rows;

namespace {

typedef std::vector<const wchar_t*> Row;

// A result as a driver fills it: names, then rows (a null pointer for SQL NULL).
std::unique_ptr<CDataResult> MakeResult(const std::vector<const wchar_t*>& names,
                                        const std::vector<Row>& rows, bool bAttachRows = true)
{
    // Nothing made with new is deleted here: the header goes to the result's constructor and the
    // rows go to SetDataRows. The header is still read after it was handed over, when the rows ask
    // for its column count.
    auto* pHeader = new data_header;
    pHeader->SetColumnCount(static_cast<unsigned int>(names.size()));
    for (unsigned int i = 0; i < names.size(); ++i)
        pHeader->SetColumn(i, WString(names[i]), data_column_info::kTypeText, 0);
    auto result = std::make_unique<CDataResult>(pHeader);
    // Leaves a result with a header but no row store, a different state from a store holding zero
    // rows. ResultWithoutRows depends on that difference.
    if (!bAttachRows)
        return result;
    auto* pRows = new data_rows(pHeader->GetCount());
    result->SetDataRows(pRows);
    for (const Row& row : rows) {
        const wchar_t** pRow = pRows->NewRow();
        // Bounded by the row and by the names: a short row leaves its last cells as NewRow made
        // them, and surplus values are dropped instead of being written past the end of the row.
        for (unsigned int i = 0; i < row.size() && i < names.size(); ++i) {
            // A null value writes nothing, so the cell keeps the null pointer NewRow gave it. The
            // length passed to NewCell leaves out the terminating zero.
            if (row[i] != nullptr)
                pRow[i] =
                    data_rows::NewCell(row[i], static_cast<unsigned int>(std::wcslen(row[i])));
        }
        pRows->AddRow(pRow);
    }
    // Set by hand because no driver fetches here; without it IsAllRowsFetched would not report a
    // finished result.
    pRows->all_rows_fetched = true;
    return result;
}

// Deleter for iterators, which are returned through their own Release instead of delete. Its call
// operator is a template so that one deleter serves row and cell iterators alike.
struct ReleaseIterator
{
    template <class I>
    void operator()(I* pIterator) const
    {
        pIterator->Release();
    }
};

template <class I>
std::unique_ptr<I, ReleaseIterator> Own(I* pIterator)
{
    return std::unique_ptr<I, ReleaseIterator>(pIterator);
}

} // namespace

TEST(CDataResult, EmptyHeaderAndRows)
{
    auto result = MakeResult({}, {});
    EXPECT_EQ(0u, result->GetColumnCount());
    EXPECT_EQ(0u, result->GetRowCount());
    EXPECT_TRUE(result->GetValue(0, L"id").IsNull());
    auto rows = Own(result->GetDataRowsIterator().CreateRowIterator());
    EXPECT_TRUE(rows->IsEnd());
}

TEST(CDataResult, ResultWithoutRows)
{
    auto result = MakeResult({L"id"}, {}, false);
    EXPECT_EQ(0u, result->GetRowCount());
    EXPECT_FALSE(result->IsAllRowsFetched());
    EXPECT_EQ("Result rows is NULL|Can't retrieve rows iterator. Rows are NULL",
              Failure([&] { result->GetDataRowsIterator(); }));
    // The constructor itself raises on a null header, so the local result never comes to exist.
    EXPECT_EQ("Missing data header|Can't create data result without data header",
              Failure([] { CDataResult result(nullptr); }));
}

TEST(CDataResult, NamesAreFoundWithoutRegardToCaseTheLaterWinning)
{
    auto result = MakeResult({L"Name", L"NAME", L"id"}, {{L"a", L"b", L"1"}});
    // Columns 0 and 1 differ only in case. Index 1 is found for each spelling, even for "Name",
    // which is the exact text of column 0.
    for (const wchar_t* name : {L"Name", L"NAME", L"name", L"nAmE"})
        EXPECT_EQ(1, result->GetColumnIndex(name)) << String::ConvertToStdString(name);
    // "ID" finds column 2, whose cell holds "1"; the same digit as the index expected above is a
    // coincidence.
    EXPECT_EQ("1", N(result->GetValue(0, L"ID")));
    EXPECT_EQ(-1, result->GetColumnIndex(L"missing"));
    EXPECT_TRUE(result->GetValue(0, L"missing").IsNull());
    EXPECT_EQ(-1, result->GetColumnIndex(nullptr));
    EXPECT_TRUE(result->IsAllRowsFetched());
}

TEST(CDataResult, IndexesAtTheCountsReadAsNull)
{
    auto result = MakeResult({L"a", L"b", L"c"}, {{L"1", L"2", L"3"}});
    // With one row and three columns, row 0 and column 2 are the last valid indexes, so row 1 and
    // column 3 are the first ones outside.
    EXPECT_EQ("3", N(result->GetValue(0u, 2u)));
    EXPECT_TRUE(result->GetValue(1u, 0u).IsNull());
    EXPECT_TRUE(result->GetValue(0u, 3u).IsNull());
    EXPECT_TRUE(result->GetColumnName(3).IsNull());
    EXPECT_EQ("c", N(result->GetColumnName(2)));
    // The header is stricter than the result: the same position 3 that reads as a null text
    // through GetColumnName raises when the header is asked directly.
    EXPECT_EQ("data_column_info out of bounds|Error getting column info from position 3 because "
              "there is only 3 "
              "items.",
              Failure([&] { result->GetDataHeader()->GetColumn(3); }));
    EXPECT_EQ("2", N(result->GetFirstRowValue(L"b")));
}

TEST(CDataResult, NullCellsAreTheNullTextOrANullPointer)
{
    auto result = MakeResult({L"id", L"name"}, {{L"1", nullptr}});
    EXPECT_TRUE(result->GetValue(0, L"name").IsNull());
    auto rows = Own(result->GetDataRowsIterator().CreateRowIterator());
    auto cells = Own(rows->Next());
    ASSERT_FALSE(cells->IsEnd());
    EXPECT_STREQ(L"1", *cells->Next());
    ASSERT_FALSE(cells->IsEnd());
    // Next returns a pointer to the cell, and the cell is itself a pointer. For SQL NULL the inner
    // one is null, so the result of Next can still be dereferenced.
    EXPECT_EQ(nullptr, *cells->Next());
    EXPECT_TRUE(cells->IsEnd());
}

TEST(CDataResult, IteratorsWalkRowsAndCells)
{
    auto result = MakeResult({L"a", L"b"}, {{L"1", L"2"}, {L"3", L"4"}});
    std::vector<std::wstring> seen;
    auto rows = Own(result->GetDataRowsIterator().CreateRowIterator());
    using RowIterator =
        Quenta::Containers::VirtualMatrixHolder<const wchar_t*>::MatrixHolderRowIterator;
    RowIterator& row = rows->GetAs<RowIterator>();
    EXPECT_EQ(2u, row.GetCount());
    // The row iterator already stands on the first row before any call of Next, so position 1 is
    // that row's second cell.
    EXPECT_STREQ(L"2", row.GetByPosition(1));
    while (!rows->IsEnd()) {
        auto cells = Own(rows->Next());
        while (!cells->IsEnd())
            seen.push_back(*cells->Next());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3", L"4"}), seen);
}

TEST(CDataResult, NextRowOnTheLastRowEndsTheRows)
{
    auto result = MakeResult({L"a"}, {{L"1"}, {L"2"}});
    auto rows = Own(result->GetDataRowsIterator().CreateRowIterator());
    // The unnamed owner releases the first row's cell iterator at the end of this statement; only
    // the step to the second row matters.
    Own(rows->Next());
    auto last = Own(rows->Next());
    // Taking the last row already moves the row iterator to its end, yet the cell iterator it
    // returned must stay readable.
    EXPECT_TRUE(rows->IsEnd());
    EXPECT_STREQ(L"2", *last->Next());
}

TEST(CDataResult, SkipCellsStopsAtTheFirstColumn)
{
    auto result = MakeResult({L"a", L"b", L"c"}, {{L"1", L"2", L"3"}});
    auto rows = Own(result->GetDataRowsIterator().CreateRowIterator());
    auto cells = Own(rows->Next());
    // From cell 0 two steps lead to cell 2, which reads "3" and leaves the iterator at its end.
    // Skipping by -100 from there stops at cell 0 instead of running in front of the row.
    cells->Skip(2);
    EXPECT_STREQ(L"3", *cells->Next());
    cells->Skip(-100);
    EXPECT_STREQ(L"1", *cells->Next());
    // By now cells has moved past "1", so reading "1" again shows that a new iterator starts at
    // the first cell and does not take over the position.
    auto fresh = Own(cells->NewIterator());
    EXPECT_STREQ(L"1", *fresh->Next());
}

TEST(CDataResult, ValuesOutliveTheResult)
{
    auto result = MakeResult({L"a"}, {{L"kept"}});
    const WString value = result->GetValue(0u, 0u);
    // Destroys the result before the value is read, so the value must hold its own characters and
    // not point into a cell.
    result.reset();
    EXPECT_EQ("kept", N(value));
}

TEST(CDataResult, FourByteCharactersStayIntactInACellOfTheRightSize)
{
    // U+1F600 is one wide character here, four bytes in UTF-8.
    const std::string utf8 = "a\xF0\x9F\x98\x80"
                             "b";
    // The literal above is split before the "b" because a hex escape takes in all hex digits that
    // follow it, and b is one.
    const WString wide =
        String::ConvertToWide(utf8.c_str(), static_cast<int>(utf8.size()), "UTF-8");
    ASSERT_EQ(3, wide.GetLength());
    auto result = MakeResult({L"t"}, {{wide.c_str()}});
    const wchar_t* pCell = result->GetDataRows()->GetCellAt(0, 0);
    // Three wide characters and the terminating zero make a capacity of 4; counting UTF-8 bytes
    // would give 6 and a terminator.
    EXPECT_EQ(4u, data_rows::GetCellCapacity(pCell));
    EXPECT_EQ(utf8, String::ConvertToNarrow(result->GetValue(0u, 0u), "UTF-8").c_str());
}

TEST(CDataResult, WrongIteratorKindFails)
{
    auto result = MakeResult({L"a"}, {{L"1"}});
    auto& matrix = *result->GetDataRows();
    class COtherRows : public Quenta::Containers::IRowIterator<const wchar_t*>
    {
    public:
        Quenta::Containers::IIterator<const wchar_t*>* Next() override { return nullptr; }
        bool IsEnd() const override { return true; }
    } other;
    // COtherRows implements the row interface but is not the iterator type the matrix makes
    // itself. Only the start of the message is compared; the type names after it are left open.
    const std::string failure = Failure([&] { matrix.CreateCellIterator(&other); });
    EXPECT_EQ(0u, failure.find("Unknown type|Target type ["));
}
