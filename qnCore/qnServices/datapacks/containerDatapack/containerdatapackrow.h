// A row of the in-memory datapack: it owns its cells and its child rows.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>

#include <memory>
#include <vector>

namespace Quenta {
namespace Services {

class CContainerDatapack;
class CContainerDatapackColumn;

class CContainerDatapackRow : public CDatapackRow
{
public:
    CContainerDatapackRow(CContainerDatapack* datapack, CContainerDatapackRow* parent,
                          unsigned long index);
    ~CContainerDatapackRow() override;

    using CDatapackRow::GetColumn;
    using CDatapackRow::IsModified;
    using CDatapackRow::SetValue;

    boost::shared_ptr<CDatapackColumn> SetValue(const WSTR& name, const WSTR& value,
                                                bool bOriginal) override;
    boost::shared_ptr<CDatapackColumn> SetValueEx(const WSTR& name, const WSTR& current,
                                                  const WSTR& original) override;
    bool HasValue(const WSTR& name) override;
    WSTR GetValue(const WSTR& name, bool bOriginal) override;
    boost::shared_ptr<CDatapackColumn> GetColumn(unsigned long index) override;
    boost::shared_ptr<CDatapackRow> GetChildRow(unsigned long index) override;
    unsigned long GetChildRowsCount() override;
    boost::shared_ptr<CDatapackRow> AddChildRow() override;
    void RemoveChildRow(boost::shared_ptr<CDatapackRow> row) override;
    boost::shared_ptr<CDatapackColumnIterator> GetColumnIterator() override;
    boost::shared_ptr<CDatapackRowIterator> GetChildRowIterator(bool bDeep) override;

    // Direct access for the iterators; null past the end.
    CContainerDatapackRow* GetChildRowAt(std::size_t position) const;
    CContainerDatapackColumn* GetCellAt(std::size_t position) const;
    std::size_t GetCellsCount() const { return m_cells.size(); }
    bool HasModifiedCell() const;

private:
    CContainerDatapackColumn& GetCell(unsigned long index);
    void CheckColumn(const WSTR& name);

    CContainerDatapack* m_pContainerDatapack;
    CContainerDatapackRow* m_pContainerParent;
    // Declared before the cells, so a row's cells are destroyed before its children.
    std::vector<std::unique_ptr<CContainerDatapackRow>> m_children;
    std::vector<std::unique_ptr<CContainerDatapackColumn>> m_cells;
};

} // namespace Services
} // namespace Quenta
