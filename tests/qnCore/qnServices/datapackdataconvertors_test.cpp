#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapack.h>
#include <qnCore/qnServices/datapacks/helpers/datapackdataconvertors.h>

#include "servicestesthelpers.h"

#include <vector>

using namespace Quenta::Services;
using TolviTest::W;
namespace Containers = Quenta::Containers;

namespace {

// A query answer: column names and rows of cells, a null pointer for an SQL NULL.
class CFakeTable : public Containers::IColumnableContainer<WSTR>,
                   public Containers::IRowableContainer<const wchar_t*>
{
public:
    typedef std::vector<const wchar_t*> Row;

    CFakeTable(std::vector<const wchar_t*> names, std::vector<Row> rows) : m_rows(rows)
    {
        for (const wchar_t* name : names)
            m_names.push_back(WSTR(name));
    }

    WSTR& GetByPosition(unsigned int position) override { return m_names.at(position); }
    unsigned int GetCount() const override { return m_names.size(); }
    Containers::IRowIterator<const wchar_t*>* CreateRowIterator() override
    {
        ++openIterators;
        return new CRows(this);
    }

    int openIterators = 0;

private:
    class CCells : public Containers::IIterator<const wchar_t*>
    {
    public:
        CCells(CFakeTable* table, Row* row) : m_pTable(table), m_pRow(row) { ++table->openIterators; }
        ~CCells() override { --m_pTable->openIterators; }
        IIterator* NewIterator() const override { return new CCells(m_pTable, m_pRow); }
        bool IsEnd() const override { return m_position >= m_pRow->size(); }
        const wchar_t** Next() override { return &(*m_pRow)[m_position++]; }
        void Skip(int n) override { m_position += n; }

    private:
        CFakeTable* m_pTable;
        Row* m_pRow;
        std::size_t m_position = 0;
    };

    class CRows : public Containers::IRowIterator<const wchar_t*>
    {
    public:
        explicit CRows(CFakeTable* table) : m_pTable(table) {}
        ~CRows() override { --m_pTable->openIterators; }
        Containers::IIterator<const wchar_t*>* Next() override
        {
            return new CCells(m_pTable, &m_pTable->m_rows[m_position++]);
        }
        bool IsEnd() const override { return m_position >= m_pTable->m_rows.size(); }

    private:
        CFakeTable* m_pTable;
        std::size_t m_position = 0;
    };

    std::vector<WSTR> m_names;
    std::vector<Row> m_rows;
};

CContainerDatapack* MakeIdNameDatapack()
{
    CContainerDatapack* datapack = new CContainerDatapack(true);
    datapack->DefineColumn(L"id", enmColumnDataTypeNumber, enmColumnTypeHidden, false, false);
    datapack->DefineColumn(L"name", enmColumnDataTypeString, enmColumnTypeVisible, false, false);
    return datapack;
}

} // namespace

TEST(CDatapackDataConvertors, KeepsDefinedColumnsAndDropsTheRest)
{
    std::unique_ptr<CContainerDatapack> datapack(MakeIdNameDatapack());
    CFakeTable table({L"id", L"name", L"comment", L""},
                     {{L"1", L"Order", L"dropped", L"skipped"}, {L"2", nullptr, L"x"}, {L"3"}});
    EXPECT_TRUE(CDatapackDataConvertors::ConvertQuentaContainerToDatapack(table, table, *datapack));
    EXPECT_EQ(0, table.openIterators);
    ASSERT_EQ(3UL, datapack->GetRowsCount());
    EXPECT_EQ(2UL, datapack->GetHeader().GetColumnsCount(false));

    boost::shared_ptr<CDatapackRow> first = datapack->GetRow(0);
    EXPECT_EQ(L"1", W(first->GetValue(L"id", false)));
    EXPECT_EQ(L"Order", W(first->GetValue(L"name", true)));
    EXPECT_FALSE(first->IsModified());
    // A null cell: no value.
    EXPECT_FALSE(datapack->GetRow(1)->HasValue(L"name"));
    EXPECT_TRUE(datapack->GetRow(1)->GetValue(L"name", true).IsNull());
    // A short row fills only the cells it has.
    EXPECT_EQ(L"3", W(datapack->GetRow(2)->GetValue(L"id", false)));
    EXPECT_FALSE(datapack->GetRow(2)->HasValue(L"name"));
}

TEST(CDatapackDataConvertors, RowWithTooManyCellsFailsAfterItWasAdded)
{
    std::unique_ptr<CContainerDatapack> datapack(MakeIdNameDatapack());
    CFakeTable table({L"id", L"name"}, {{L"1", L"a"}, {L"2", L"b", L"extra"}});
    EXPECT_QN_FAILURE(
        CDatapackDataConvertors::ConvertQuentaContainerToDatapack(table, table, *datapack),
        L"(none)", L"Can't convert data to datapack, column index out of scope");
    EXPECT_EQ(0, table.openIterators);
    EXPECT_EQ(2UL, datapack->GetRowsCount());
    EXPECT_EQ(L"b", W(datapack->GetRow(1)->GetValue(L"name", false)));
}

TEST(CDatapackDataConvertors, EmptyTablesAndEmptyDatapack)
{
    std::unique_ptr<CContainerDatapack> datapack(MakeIdNameDatapack());
    CFakeTable noRows({L"id"}, {});
    EXPECT_TRUE(CDatapackDataConvertors::ConvertQuentaContainerToDatapack(noRows, noRows, *datapack));
    EXPECT_EQ(0UL, datapack->GetRowsCount());

    CFakeTable noColumns({}, {{L"1"}});
    EXPECT_QN_FAILURE(
        CDatapackDataConvertors::ConvertQuentaContainerToDatapack(noColumns, noColumns, *datapack),
        L"(none)", L"Can't convert data to datapack, column index out of scope");

    CEmptyDatapack empty;
    CFakeTable table({L"id", L"name"}, {{L"1", L"a"}});
    EXPECT_TRUE(CDatapackDataConvertors::ConvertQuentaContainerToDatapack(table, table, empty));
    EXPECT_EQ(0UL, empty.GetRowsCount());
}
