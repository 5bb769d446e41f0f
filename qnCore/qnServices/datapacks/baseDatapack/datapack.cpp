#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumn.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumniterator.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnServices/utils/servicesexception.h>
#include <qnCore/qnCommon/trace.h>

namespace Quenta {
namespace Services {

CDatapack::CDatapack(bool bStrictColumns) : m_header(this), m_bStrictColumns(bStrictColumns) {}

CDatapack::~CDatapack() = default;

bool CDatapack::IsModified()
{
    boost::shared_ptr<CDatapackRowIterator> rows = GetRowIterator(true);
    return rows && rows->HasNextModified();
}

void CDatapack::SetColumnProperties(const WSTR&, const WSTR&, const WSTR&, unsigned long, bool) {}

void CDatapack::Clear(bool bKeepColumns)
{
    if (!bKeepColumns)
        m_header.Clear();
}

boost::shared_ptr<CDatapackRow> CDatapack::FindRowWithValue(const WSTR& columnName,
                                                            const WSTR& value)
{
    if (!m_header.HasColumn(columnName)) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Datapack doesn't contain column [%ts]",
                                             columnName.c_str()));
    }
    boost::shared_ptr<CDatapackRowIterator> rows = GetRowIterator(false);
    while (rows && rows->HasNext()) {
        boost::shared_ptr<CDatapackRow> row = rows->Next();
        if (row && row->GetValue(columnName, false) == value)
            return row;
    }
    return boost::shared_ptr<CDatapackRow>();
}

bool CDatapack::HasColumns() const { return m_header.GetColumnsCount(false) != 0; }

void CDatapack::DebugShowData()
{
    QN_TRACEW(1, L"#ROOT\n");
    QN_TRACEW(1, L"#DATA\n");
    boost::shared_ptr<CDatapackRowIterator> rows = GetRowIterator(false);
    while (rows && rows->HasNext())
        rows->Next();
}

bool CDatapackRow::IsModified()
{
    boost::shared_ptr<CDatapackColumnIterator> cells = GetColumnIterator();
    while (cells && cells->HasNext()) {
        boost::shared_ptr<CDatapackColumn> cell = cells->Next();
        if (cell && cell->IsModified())
            return true;
    }
    return false;
}

boost::shared_ptr<CDatapackColumn> CDatapackRow::SetValue(const WSTR& name, const WSTR& value)
{
    return SetValueEx(name, value, value);
}

void CDatapackRow::SetColumnCustomData(const WSTR& name, const WSTR& key, const WSTR& value)
{
    boost::shared_ptr<CDatapackColumn> cell = GetColumn(name);
    if (cell)
        cell->SetCustomData(key, value);
}

WSTR CDatapackRow::GetColumnCustomData(const WSTR& name, const WSTR& key)
{
    boost::shared_ptr<CDatapackColumn> cell = GetColumn(name);
    return cell ? cell->GetCustomData(key) : MakeNullString();
}

void CDatapackRow::RemoveColumnCustomData(const WSTR& name, const WSTR& key)
{
    boost::shared_ptr<CDatapackColumn> cell = GetColumn(name);
    if (cell)
        cell->RemoveCustomData(key);
}

bool CDatapackRow::HasColumnCustomData(const WSTR& name, const WSTR& key)
{
    boost::shared_ptr<CDatapackColumn> cell = GetColumn(name);
    return cell ? cell->HasCustomData(key) : false;
}

bool CDatapackRow::IsModified(const WSTR& name)
{
    boost::shared_ptr<CDatapackColumn> cell = GetColumn(name);
    return cell ? cell->IsModified() : false;
}

void CDatapackRow::AcceptChanges()
{
    boost::shared_ptr<CDatapackColumnIterator> cells = GetColumnIterator();
    while (cells && cells->HasNext()) {
        boost::shared_ptr<CDatapackColumn> cell = cells->Next();
        if (cell)
            cell->AcceptChanges();
    }
}

boost::shared_ptr<CDatapackColumn> CDatapackRow::GetColumn(const WSTR& name)
{
    return GetColumn(m_pDatapack->GetHeader().GetColumnIndex(name));
}

void CDatapackRow::RemoveChildRow(boost::shared_ptr<CDatapackRow>) {}

WSTR CDatapackRow::GetValueOrDefault(const WSTR& name, const WSTR& defaultValue)
{
    return HasValue(name) ? GetValue(name, false) : defaultValue;
}

void CDatapackColumn::SetValue(const WSTR& value) { SetValueEx(value, value); }

void CDatapackColumn::SetCustomData(const WSTR&, const WSTR&)
{
    QN_THROW(Quenta::exception(true)
             << MakeErrorTitle(L"Not implemented")
             << Quenta::MakeErrorMessage(L"This datapack doesn't support column custom data."));
}

WSTR CDatapackColumn::GetCustomData(const WSTR&) { return MakeNullString(); }

bool CDatapackColumn::HasCustomData(const WSTR&) { return false; }

void CDatapackColumn::RemoveCustomData(const WSTR&) {}

} // namespace Services
} // namespace Quenta
