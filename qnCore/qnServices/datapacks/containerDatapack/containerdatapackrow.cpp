#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackrow.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackcolumn.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackcolumniterator.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackrowiterator.h>
#include <qnCore/qnServices/utils/servicesexception.h>

namespace Quenta {
namespace Services {

CContainerDatapackRow::CContainerDatapackRow(CContainerDatapack* datapack,
                                             CContainerDatapackRow* parent, unsigned long index)
    : CDatapackRow(datapack, parent, index), m_pContainerDatapack(datapack),
      m_pContainerParent(parent)
{
}

CContainerDatapackRow::~CContainerDatapackRow()
{
    m_cells.clear();
    m_children.clear();
}

void CContainerDatapackRow::CheckColumn(const WSTR& name)
{
    if (m_pDatapack->GetHeader().HasColumn(name))
        return;
    if (m_pDatapack->IsStrictColumns()) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Invalid column name")
                 << Quenta::MakeErrorMessage(L"Datapack doesn't contain column with name [%ts]",
                                             name.c_str()));
    }
    m_pDatapack->DefineColumn(name, enmColumnDataTypeString, enmColumnTypeHidden, true, true);
}

CContainerDatapackColumn& CContainerDatapackRow::GetCell(unsigned long index)
{
    const unsigned long count = m_pDatapack->GetHeader().GetColumnsCount(false);
    if (index >= count) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Invalid column index")
                 << Quenta::MakeErrorMessage(
                        L"Datapack doesn't have [%lu] columns, ony [%lu] available.", index, count));
    }
    while (m_cells.size() <= index) {
        m_cells.emplace_back(new CContainerDatapackColumn(m_pContainerDatapack, m_cells.size()));
    }
    return *m_cells[index];
}

boost::shared_ptr<CDatapackColumn> CContainerDatapackRow::SetValue(const WSTR& name,
                                                                   const WSTR& value,
                                                                   bool bOriginal)
{
    CheckColumn(name);
    CContainerDatapackColumn& cell = GetCell(m_pDatapack->GetHeader().GetColumnIndex(name));
    cell.SetValue(value, bOriginal);
    return boost::shared_ptr<CDatapackColumn>(&cell, DoNothing());
}

boost::shared_ptr<CDatapackColumn> CContainerDatapackRow::SetValueEx(const WSTR& name,
                                                                     const WSTR& current,
                                                                     const WSTR& original)
{
    CheckColumn(name);
    CContainerDatapackColumn& cell = GetCell(m_pDatapack->GetHeader().GetColumnIndex(name));
    cell.SetValue(current, false);
    cell.SetValue(original, true);
    return boost::shared_ptr<CDatapackColumn>(&cell, DoNothing());
}

bool CContainerDatapackRow::HasValue(const WSTR& name)
{
    if (!m_pDatapack->GetHeader().HasColumn(name))
        return false;
    return !GetValue(name, false).IsNull();
}

WSTR CContainerDatapackRow::GetValue(const WSTR& name, bool bOriginal)
{
    if (!m_pDatapack->GetHeader().HasColumn(name)) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Invalid column name")
                 << Quenta::MakeErrorMessage(L"Datapack doesn't contain column with name [%ts]",
                                             name.c_str()));
    }
    return GetCell(m_pDatapack->GetHeader().GetColumnIndex(name)).GetValue(bOriginal);
}

boost::shared_ptr<CDatapackColumn> CContainerDatapackRow::GetColumn(unsigned long index)
{
    return boost::shared_ptr<CDatapackColumn>(&GetCell(index), DoNothing());
}

boost::shared_ptr<CDatapackRow> CContainerDatapackRow::GetChildRow(unsigned long index)
{
    if (index >= m_children.size()) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Invalid row index")
                 << Quenta::MakeErrorMessage(L"Datapack doesn't have row [%lu], ony [%lu] available.",
                                             index,
                                             static_cast<unsigned long>(m_children.size())));
    }
    return boost::shared_ptr<CDatapackRow>(m_children[index].get(), DoNothing());
}

unsigned long CContainerDatapackRow::GetChildRowsCount() { return m_children.size(); }

boost::shared_ptr<CDatapackRow> CContainerDatapackRow::AddChildRow()
{
    const unsigned long index = m_children.size();
    m_children.emplace_back(new CContainerDatapackRow(m_pContainerDatapack, this, index));
    return boost::shared_ptr<CDatapackRow>(m_children.back().get(), DoNothing());
}

void CContainerDatapackRow::RemoveChildRow(boost::shared_ptr<CDatapackRow> row)
{
    CContainerDatapackRow* child = dynamic_cast<CContainerDatapackRow*>(row.get());
    if (child == nullptr)
        return;
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == child) {
            m_children.erase(it);
            return;
        }
    }
}

boost::shared_ptr<CDatapackColumnIterator> CContainerDatapackRow::GetColumnIterator()
{
    return boost::shared_ptr<CDatapackColumnIterator>(
        new CContainerDatapackColumnIterator(m_pDatapack, this));
}

boost::shared_ptr<CDatapackRowIterator> CContainerDatapackRow::GetChildRowIterator(bool bDeep)
{
    return boost::shared_ptr<CDatapackRowIterator>(
        new CContainerDatapackRowIterator(*m_pDatapack, this, bDeep));
}

CContainerDatapackRow* CContainerDatapackRow::GetChildRowAt(std::size_t position) const
{
    return position < m_children.size() ? m_children[position].get() : nullptr;
}

CContainerDatapackColumn* CContainerDatapackRow::GetCellAt(std::size_t position) const
{
    return position < m_cells.size() ? m_cells[position].get() : nullptr;
}

bool CContainerDatapackRow::HasModifiedCell() const
{
    for (const auto& cell : m_cells) {
        if (cell->IsModified())
            return true;
    }
    return false;
}

} // namespace Services
} // namespace Quenta
