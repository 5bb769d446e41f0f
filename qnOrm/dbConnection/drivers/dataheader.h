#pragma once

#include <qnOrm/dbConnection/drivers/datacolumninfo.h>

#include <qnCore/qnDataStructures/templateContainers/interfaces/icolumnablecontainer.h>

#include <map>
#include <vector>

namespace Quenta {
namespace Database {
namespace Drivers {

// The column header of a result; names are found without regard to case, the later of two equal
// names winning.
class data_header : public Quenta::Containers::IColumnableContainer<String::CSmartString<wchar_t>>
{
public:
    data_header() = default;

    // Called once, before any column is set.
    void SetColumnCount(unsigned int count);
    // An index not below the count is ignored.
    void SetColumn(unsigned int index, const String::CSmartString<wchar_t>& name, unsigned int type,
                   unsigned int size);
    // Fails with "data_column_info out of bounds" for an index not below the count.
    const data_column_info& GetColumn(unsigned int index) const;
    // -1 for a name the header does not have.
    int FindColumn(const String::CSmartString<wchar_t>& name) const;

    String::CSmartString<wchar_t>& GetByPosition(unsigned int index) override;
    unsigned int GetCount() const override { return m_nColumnCount; }

private:
    struct NoCaseLess
    {
        bool operator()(const String::CSmartString<wchar_t>& a,
                        const String::CSmartString<wchar_t>& b) const;
    };

    std::vector<data_column_info> m_columns;
    std::map<String::CSmartString<wchar_t>, int, NoCaseLess> m_nameIndex;
    unsigned int m_nColumnCount = 0;
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
