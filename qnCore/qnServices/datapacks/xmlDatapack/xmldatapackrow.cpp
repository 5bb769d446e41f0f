#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackrow.h>

#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapack.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackcolumn.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackcolumniterator.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackrowiterator.h>
#include <qnCore/qnServices/utils/servicesexception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

namespace Quenta {
namespace Services {

CXmlDatapackRow::CXmlDatapackRow(CXmlDatapack* datapack, boost::shared_ptr<CXmlElement> rowElement,
                                 CDatapackRow* parent, unsigned long index, bool bRoot)
    : CDatapackRow(datapack, parent, index), m_pXmlDatapack(datapack), m_rowElement(rowElement),
      m_bRoot(bRoot)
{
}

CXmlDatapackRow::~CXmlDatapackRow() = default;

void CXmlDatapackRow::CheckColumn(const WSTR& name) const
{
    if (!m_pDatapack->GetHeader().HasColumn(name)) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Invalid column name")
                 << Quenta::MakeErrorMessage(L"Datapack doesn't contain column with name [%ts]",
                                             name.c_str()));
    }
}

boost::shared_ptr<CXmlElement> CXmlDatapackRow::GetCellsElement()
{
    if (!m_cellsElement) {
        m_cellsElement = m_rowElement->GetFirstChildElement(L"sub-rows");
        if (!m_cellsElement)
            m_cellsElement = m_rowElement->AddChildElement(L"sub-rows");
    }
    return m_cellsElement;
}

boost::shared_ptr<CXmlElement> CXmlDatapackRow::GetChildRowsElement()
{
    // The root row's children are the top-level rows of the "data" element itself.
    if (m_bRoot)
        return m_rowElement;
    if (!m_childRowsElement) {
        m_childRowsElement = m_rowElement->GetFirstChildElement(L"data");
        if (!m_childRowsElement)
            m_childRowsElement = m_rowElement->AddChildElement(L"data");
    }
    return m_childRowsElement;
}

boost::shared_ptr<CXmlElement> CXmlDatapackRow::FindCellElement(const WSTR& name)
{
    return GetCellsElement()->GetFirstChildElementWithAttribute(WSTR(L"column"), WSTR(L"name"),
                                                                name, false);
}

boost::shared_ptr<CXmlElement> CXmlDatapackRow::CreateCellElement(const WSTR& name,
                                                                  const WSTR& value)
{
    boost::shared_ptr<CXmlElement> cell = GetCellsElement()->AddChildElement(L"column");
    cell->SetAttribute(L"name", name.c_str());
    boost::shared_ptr<CXmlElement> original = cell->AddChildElement(L"original");
    boost::shared_ptr<CXmlElement> current = cell->AddChildElement(L"current");
    if (!value.IsNull()) {
        original->SetText(value, true);
        current->SetText(value, true);
    }
    return cell;
}

boost::shared_ptr<CDatapackColumn> CXmlDatapackRow::SetValue(const WSTR& name, const WSTR& value,
                                                             bool bOriginal)
{
    CheckColumn(name);
    boost::shared_ptr<CXmlElement> cell = FindCellElement(name);
    if (!cell)
        cell = CreateCellElement(name, value);
    else
        CXmlDatapackColumn::InternalSetValueFromColumn(cell, value, bOriginal);
    return boost::shared_ptr<CDatapackColumn>(new CXmlDatapackColumn(m_pXmlDatapack, cell));
}

boost::shared_ptr<CDatapackColumn> CXmlDatapackRow::SetValueEx(const WSTR& name,
                                                               const WSTR& current,
                                                               const WSTR& original)
{
    CheckColumn(name);
    boost::shared_ptr<CXmlElement> cell = FindCellElement(name);
    if (!cell)
        cell = CreateCellElement(name, MakeNullString());
    CXmlDatapackColumn::InternalSetValueFromColumn(cell, current, false);
    CXmlDatapackColumn::InternalSetValueFromColumn(cell, original, true);
    return boost::shared_ptr<CDatapackColumn>(new CXmlDatapackColumn(m_pXmlDatapack, cell));
}

bool CXmlDatapackRow::HasValue(const WSTR& name)
{
    CheckColumn(name);
    return static_cast<bool>(FindCellElement(name));
}

WSTR CXmlDatapackRow::GetValue(const WSTR& name, bool bOriginal)
{
    CheckColumn(name);
    boost::shared_ptr<CXmlElement> cell = FindCellElement(name);
    if (!cell)
        return MakeNullString();
    return CXmlDatapackColumn::InternalGetValueFromColumn(cell, bOriginal);
}

boost::shared_ptr<CDatapackColumn> CXmlDatapackRow::GetColumn(unsigned long)
{
    CXmlDatapack::ThrowIndexAccess();
}

boost::shared_ptr<CDatapackRow> CXmlDatapackRow::GetChildRow(unsigned long)
{
    CXmlDatapack::ThrowIndexAccess();
}

unsigned long CXmlDatapackRow::GetChildRowsCount() { CXmlDatapack::ThrowIndexAccess(); }

boost::shared_ptr<CDatapackRow> CXmlDatapackRow::AddChildRow()
{
    boost::shared_ptr<CXmlElement> row = GetChildRowsElement()->AddChildElement(L"row");
    return boost::shared_ptr<CDatapackRow>(
        new CXmlDatapackRow(m_pXmlDatapack, row, this, CXmlDatapack::NoRowIndex));
}

boost::shared_ptr<CDatapackColumnIterator> CXmlDatapackRow::GetColumnIterator()
{
    return boost::shared_ptr<CDatapackColumnIterator>(
        new CXmlDatapackColumnIterator(m_pXmlDatapack, this));
}

boost::shared_ptr<CDatapackRowIterator> CXmlDatapackRow::GetChildRowIterator(bool bDeep)
{
    return boost::shared_ptr<CDatapackRowIterator>(
        new CXmlDatapackRowIterator(*m_pXmlDatapack, GetChildRowsElement(), bDeep));
}

} // namespace Services
} // namespace Quenta
