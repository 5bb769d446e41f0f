#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackcolumniterator.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackrowiterator.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapacktypes.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackcolumn.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackrow.h>

namespace Quenta {
namespace Services {

CContainerDatapackRowIterator::CContainerDatapackRowIterator(CDatapack& datapack,
                                                             CContainerDatapackRow* startRow,
                                                             bool bDeep)
    : CDatapackRowIterator(datapack, bDeep), m_pStart(startRow)
{
    Reset();
}

bool CContainerDatapackRowIterator::Reset()
{
    m_current.clear();
    m_lookAhead.clear();
    m_bStarted = false;
    m_bPending = false;
    m_bFinished = false;
    return true;
}

CContainerDatapackRow* CContainerDatapackRowIterator::RowAt(const Path& path)
{
    return path.empty() ? nullptr : path.back().first->GetChildRowAt(path.back().second);
}

bool CContainerDatapackRowIterator::Advance(Path& path) const
{
    if (path.empty()) {
        path.emplace_back(m_pStart, 0);
    } else {
        CContainerDatapackRow* row = RowAt(path);
        if (m_bDeep && row != nullptr && row->GetChildRowsCount() > 0)
            path.emplace_back(row, 0);
        else
            ++path.back().second;
    }
    // Off the end of a list: continue after its parent.
    while (!path.empty() && path.back().second >= path.back().first->GetChildRowsCount()) {
        path.pop_back();
        if (!path.empty())
            ++path.back().second;
    }
    return !path.empty();
}

bool CContainerDatapackRowIterator::ComputeLookAhead(bool bModifiedOnly)
{
    if (m_bPending)
        return true;
    if (m_bFinished || m_pStart == nullptr)
        return false;
    // An empty path stands for "before the first row".
    Path path = m_current;
    while (Advance(path)) {
        CContainerDatapackRow* row = RowAt(path);
        if (!bModifiedOnly || row->HasModifiedCell()) {
            m_lookAhead = path;
            m_bPending = true;
            return true;
        }
    }
    m_bFinished = true;
    return false;
}

boost::shared_ptr<CDatapackRow> CContainerDatapackRowIterator::TakeLookAhead(bool bModifiedOnly)
{
    if (!ComputeLookAhead(bModifiedOnly))
        return boost::shared_ptr<CDatapackRow>();
    m_current.swap(m_lookAhead);
    m_lookAhead.clear();
    m_bPending = false;
    m_bStarted = true;
    return boost::shared_ptr<CDatapackRow>(RowAt(m_current), DoNothing());
}

bool CContainerDatapackRowIterator::HasNext() { return ComputeLookAhead(false); }

boost::shared_ptr<CDatapackRow> CContainerDatapackRowIterator::Next() { return TakeLookAhead(false); }

bool CContainerDatapackRowIterator::HasNextModified() { return ComputeLookAhead(true); }

boost::shared_ptr<CDatapackRow> CContainerDatapackRowIterator::NextModified()
{
    return TakeLookAhead(true);
}

CContainerDatapackColumnIterator::CContainerDatapackColumnIterator(CDatapack* datapack,
                                                                   CContainerDatapackRow* row)
    : CDatapackColumnIterator(datapack), m_pRow(row)
{
    Reset();
}

bool CContainerDatapackColumnIterator::Reset()
{
    m_next = 0;
    m_lookAhead = 0;
    m_bPending = false;
    m_bFinished = false;
    return true;
}

bool CContainerDatapackColumnIterator::ComputeLookAhead(bool bModifiedOnly)
{
    if (m_bPending)
        return true;
    if (m_bFinished || m_pRow == nullptr)
        return false;
    for (std::size_t position = m_next; position < m_pRow->GetCellsCount(); ++position) {
        if (!bModifiedOnly || m_pRow->GetCellAt(position)->IsModified()) {
            m_lookAhead = position;
            m_bPending = true;
            return true;
        }
    }
    m_bFinished = true;
    return false;
}

boost::shared_ptr<CDatapackColumn> CContainerDatapackColumnIterator::TakeLookAhead(
    bool bModifiedOnly)
{
    if (!ComputeLookAhead(bModifiedOnly))
        return boost::shared_ptr<CDatapackColumn>();
    m_bPending = false;
    m_next = m_lookAhead + 1;
    CContainerDatapackColumn* cell = m_pRow->GetCellAt(m_lookAhead);
    if (cell == nullptr)
        return boost::shared_ptr<CDatapackColumn>();
    return boost::shared_ptr<CDatapackColumn>(cell, DoNothing());
}

bool CContainerDatapackColumnIterator::HasNext() { return ComputeLookAhead(false); }

bool CContainerDatapackColumnIterator::HasNextModified() { return ComputeLookAhead(true); }

boost::shared_ptr<CDatapackColumn> CContainerDatapackColumnIterator::Next()
{
    return TakeLookAhead(false);
}

boost::shared_ptr<CDatapackColumn> CContainerDatapackColumnIterator::NextModified()
{
    return TakeLookAhead(true);
}

} // namespace Services
} // namespace Quenta
