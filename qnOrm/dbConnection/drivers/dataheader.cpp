/*
 * Stores the columns of a result by position, with a map from name to position beside them.
 * SetColumnCount must come first, since SetColumn ignores positions beyond the count; SetColumn
 * then keeps both structures in step.
 */
#include <qnOrm/dbConnection/drivers/dataheader.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace Database {
namespace Drivers {

// Names of which neither sorts before the other are one key to the map, so "ID" and "id" share an
// entry.
bool data_header::NoCaseLess::operator()(const String::CSmartString<wchar_t>& a,
                                         const String::CSmartString<wchar_t>& b) const
{
    return String::CompareW(a.c_str(), b.c_str(), 0) < 0;
}

void data_header::SetColumnCount(unsigned int count)
{
    m_columns.assign(count, data_column_info());
    // Old names would otherwise lead to positions of the previous layout.
    m_nameIndex.clear();
    m_nColumnCount = count;
}

void data_header::SetColumn(unsigned int index, const String::CSmartString<wchar_t>& name,
                            unsigned int type, unsigned int size)
{
    if (index >= m_nColumnCount)
        return;
    data_column_info& column = m_columns[index];
    column.name = name;
    column.type = type;
    column.size = size;
    // Overwrites an equal name: with "ID" at 0 and "id" at 2, FindColumn gives 2, while column 0
    // remains reachable by position.
    m_nameIndex[name] = static_cast<int>(index);
}

const data_column_info& data_header::GetColumn(unsigned int index) const
{
    if (index >= m_nColumnCount) {
        QN_THROW(
            Quenta::exception(true)
            << Quenta::errinfo_message_header(
                   String::CSmartString<wchar_t>(L"data_column_info out of bounds"))
            << Quenta::MakeErrorMessage(
                   L"Error getting column info from position %d because there is only %d items.",
                   static_cast<int>(index), static_cast<int>(m_nColumnCount)));
    }
    return m_columns[index];
}

int data_header::FindColumn(const String::CSmartString<wchar_t>& name) const
{
    const auto found = m_nameIndex.find(name);
    return found == m_nameIndex.end() ? -1 : found->second;
}

String::CSmartString<wchar_t>& data_header::GetByPosition(unsigned int index)
{
    // Called only for its bounds check, so a bad position throws before the vector is indexed.
    GetColumn(index);
    return m_columns[index].name;
}

} // namespace Drivers
} // namespace Database
} // namespace Quenta
