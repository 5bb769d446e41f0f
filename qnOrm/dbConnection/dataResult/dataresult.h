#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/irowablecontainer.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Database {

namespace Drivers {
class data_header;
class data_rows;
} // namespace Drivers

// The table a query answers: a header and rows of nullable wide-text cells. Missing rows, columns
// and names, and SQL NULL, all read as the null text.
class CDataResult
{
public:
    // Takes the header; a null header fails with "Missing data header".
    explicit CDataResult(Drivers::data_header* pHeader);
    virtual ~CDataResult();
    CDataResult(const CDataResult&) = delete;
    CDataResult& operator=(const CDataResult&) = delete;

    Drivers::data_header* GetDataHeader() const { return m_pHeader; }
    // Takes the rows; called once, while there are none.
    void SetDataRows(Drivers::data_rows* pRows) { m_pRows = pRows; }
    Drivers::data_rows* GetDataRows() const { return m_pRows; }
    // Fails with "Result rows is NULL" before the rows are attached.
    Quenta::Containers::IRowableContainer<const wchar_t*>& GetDataRowsIterator() const;

    unsigned int GetColumnCount() const;
    unsigned int GetRowCount() const;
    bool IsAllRowsFetched() const;
    int GetColumnIndex(const wchar_t* name) const;
    String::CSmartString<wchar_t> GetColumnName(unsigned int column) const;
    String::CSmartString<wchar_t> GetValue(unsigned int row, unsigned int column) const;
    String::CSmartString<wchar_t> GetValue(unsigned int row, const wchar_t* name) const;
    String::CSmartString<wchar_t> GetFirstRowValue(const wchar_t* name) const;

private:
    Drivers::data_header* m_pHeader;
    Drivers::data_rows* m_pRows = nullptr;
};

} // namespace Database
} // namespace Quenta
