#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHolders/virtualmatrixholder.h>

#include <vector>

namespace Quenta {
namespace Database {
namespace Drivers {

// The cells of a result: rows of nullable wide texts (a null cell is SQL NULL), each cell a block
// of the process-wide buffer pool that the rows own.
class data_rows : public Quenta::Containers::VirtualMatrixHolder<const wchar_t*>
{
public:
    explicit data_rows(unsigned int columnCount) : column_count(columnCount) {}
    ~data_rows() override;
    data_rows(const data_rows&) = delete;
    data_rows& operator=(const data_rows&) = delete;

    // A row of column_count cells from NewRow, owned from now on.
    void AddRow(const wchar_t** pRow);
    void Clear();

    // A row array of column_count null cells, and a cell holding a copy of length characters.
    const wchar_t** NewRow() const;
    static const wchar_t* NewCell(const wchar_t* text, unsigned int length);
    // The characters a cell has room for, its terminator included.
    static unsigned int GetCellCapacity(const wchar_t* cell);

    unsigned int GetRowCount() const override { return static_cast<unsigned int>(rows.size()); }
    unsigned int GetColumnCount() const override { return column_count; }
    const wchar_t*& GetCellAt(unsigned int row, unsigned int column) override
    {
        return rows[row][column];
    }

    const unsigned int column_count;
    bool all_rows_fetched = false;
    std::vector<const wchar_t**> rows;

private:
    void FreeRow(const wchar_t** pRow) const;
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
