/*
 * Holds the header and rows of one query result and reads cells by position or by column name. The
 * header is required from the start, while the rows are attached later; until then the row count
 * is 0 and cell lookups give the null text. Both objects belong to the result and are deleted with
 * it.
 */
#include <qnOrm/dbConnection/dataResult/dataresult.h>

#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Database {

namespace {

// A null text is distinct from an empty one, so a caller can tell SQL NULL from a cell that holds
// "".
String::CSmartString<wchar_t> NullText()
{
    return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
}

} // namespace

CDataResult::CDataResult(Drivers::data_header* pHeader) : m_pHeader(pHeader)
{
    if (pHeader == nullptr) {
        QN_THROW(
            Quenta::exception(true)
            << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(L"Missing data header"))
            << Quenta::MakeErrorMessage(L"Can't create data result without data header"));
    }
}

CDataResult::~CDataResult()
{
    delete m_pRows;
    delete m_pHeader;
}

Quenta::Containers::IRowableContainer<const wchar_t*>& CDataResult::GetDataRowsIterator() const
{
    if (m_pRows == nullptr) {
        // Unlike the cell lookups this throws, as there is no container to refer to before
        // SetDataRows.
        QN_THROW(
            Quenta::exception(true)
            << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(L"Result rows is NULL"))
            << Quenta::MakeErrorMessage(L"Can't retrieve rows iterator. Rows are NULL"));
    }
    return *m_pRows;
}

unsigned int CDataResult::GetColumnCount() const { return m_pHeader->GetCount(); }

unsigned int CDataResult::GetRowCount() const
{
    return m_pRows != nullptr ? m_pRows->GetRowCount() : 0;
}

bool CDataResult::IsAllRowsFetched() const
{
    // False as well while no rows are attached, since nothing has been fetched yet.
    return m_pRows != nullptr && m_pRows->all_rows_fetched;
}

int CDataResult::GetColumnIndex(const wchar_t* name) const
{
    return m_pHeader->FindColumn(String::CSmartString<wchar_t>(name));
}

String::CSmartString<wchar_t> CDataResult::GetColumnName(unsigned int column) const
{
    // Checked here because GetColumn throws for an index out of range, while this method answers
    // with the null text.
    if (column >= m_pHeader->GetCount())
        return NullText();
    return m_pHeader->GetColumn(column).name;
}

String::CSmartString<wchar_t> CDataResult::GetValue(unsigned int row, unsigned int column) const
{
    // The row check also covers missing rows: GetRowCount is then 0, so no row passes and m_pRows
    // is not dereferenced below.
    if (row >= GetRowCount() || column >= m_pHeader->GetCount())
        return NullText();
    const wchar_t* pCell = m_pRows->GetCellAt(row, column);
    return pCell != nullptr ? String::CSmartString<wchar_t>(pCell) : NullText();
}

String::CSmartString<wchar_t> CDataResult::GetValue(unsigned int row, const wchar_t* name) const
{
    const int column = GetColumnIndex(name);
    // An unknown name gives -1, which is caught before the conversion to unsigned.
    return column < 0 ? NullText() : GetValue(row, static_cast<unsigned int>(column));
}

String::CSmartString<wchar_t> CDataResult::GetFirstRowValue(const wchar_t* name) const
{
    return GetValue(0, name);
}

} // namespace Database
} // namespace Quenta
