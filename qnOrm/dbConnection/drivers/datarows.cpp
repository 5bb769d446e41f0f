/*
 * Allocates, fills and frees the rows and cells of a query result. A caller gets a null-filled
 * array from NewRow, puts NewCell blocks into it and passes it to AddRow, after which Clear or the
 * destructor gives the cells back to the pool through FreeRow.
 */
#include <qnOrm/dbConnection/drivers/datarows.h>

#include <qnCore/qnSystem/heapmemorymanager.h>

#include <cwchar>

namespace Quenta {
namespace Database {
namespace Drivers {

namespace {

// Each cell block starts with its capacity in characters, so its size is known without the text.
struct CellHeader
{
    unsigned int capacity;
    unsigned int padding;
};

} // namespace

data_rows::~data_rows() { Clear(); }

// Ownership passes even when the vector cannot grow: the row is freed here, so the caller must not
// free it again.
void data_rows::AddRow(const wchar_t** pRow)
{
    try {
        rows.push_back(pRow);
    } catch (...) {
        FreeRow(pRow);
        throw;
    }
}

void data_rows::Clear()
{
    std::vector<const wchar_t**> old;
    // The vector is emptied before the first row is freed, so rows never holds a freed pointer.
    old.swap(rows);
    for (const wchar_t** pRow : old)
        FreeRow(pRow);
}

const wchar_t** data_rows::NewRow() const
{
    const wchar_t** pRow = new const wchar_t*[column_count > 0 ? column_count : 1];
    for (unsigned int i = 0; i < column_count; ++i)
        pRow[i] = nullptr;
    return pRow;
}

const wchar_t* data_rows::NewCell(const wchar_t* text, unsigned int length)
{
    // Wide characters are four bytes here: the block holds length + 1 of them.
    const unsigned int capacity = length + 1;
    void* pBlock = Quenta::CHeapMemoryManager::Instance().AllocateBuffer(
        sizeof(CellHeader) + capacity * sizeof(wchar_t));
    static_cast<CellHeader*>(pBlock)->capacity = capacity;
    // The returned pointer lies just past the header; GetCellCapacity and FreeRow step back by one
    // header to find the block.
    wchar_t* pCell = reinterpret_cast<wchar_t*>(static_cast<CellHeader*>(pBlock) + 1);
    if (length > 0)
        std::wmemcpy(pCell, text, length);
    pCell[length] = L'\0';
    return pCell;
}

unsigned int data_rows::GetCellCapacity(const wchar_t* cell)
{
    return cell == nullptr ? 0 : (reinterpret_cast<const CellHeader*>(cell) - 1)->capacity;
}

void data_rows::FreeRow(const wchar_t** pRow) const
{
    for (unsigned int i = 0; i < column_count; ++i) {
        if (pRow[i] != nullptr) {
            Quenta::CHeapMemoryManager::Instance().FreeBuffer(
                const_cast<CellHeader*>(reinterpret_cast<const CellHeader*>(pRow[i]) - 1));
        }
    }
    delete[] pRow;
}

} // namespace Drivers
} // namespace Database
} // namespace Quenta
