#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapack.h>

#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackcolumn.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackrow.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackrowiterator.h>
#include <qnCore/qnServices/utils/servicesexception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace Quenta {
namespace Services {

CXmlDatapack::CXmlDatapack(CXmlManipulator* manipulator) : CDatapack(true), m_pXml(manipulator)
{
    LoadHeaderFromDocument();
}

CXmlDatapack::~CXmlDatapack()
{
    m_headerElement.reset();
    m_dataElement.reset();
}

void CXmlDatapack::LoadHeaderFromDocument()
{
    if (m_pXml == nullptr || !m_pXml->HasDocument())
        return;
    boost::shared_ptr<CXmlElement> root = m_pXml->GetRootElement();
    if (!root || !(root->GetName() == L"xml-data-pack"))
        return;
    boost::shared_ptr<CXmlManipulator::ElementList> columns =
        m_pXml->SelectElements(L"/xml-data-pack/header/column");
    if (!columns)
        return;
    for (const boost::shared_ptr<CXmlElement>& column : *columns) {
        const TenmColumnDataType type =
            CDatapackHeader::TranslateColumnTypeToEnum(column->GetAttribute(L"type"));
        m_header.DefineColumn(column->GetAttribute(L"name"), type, enmColumnTypeHidden, true, true);
    }
}

void CXmlDatapack::Initialize()
{
    m_headerElement.reset();
    m_dataElement.reset();
    m_pXml->CreateNewDocument(L"xml-data-pack");
    boost::shared_ptr<CXmlElement> root = m_pXml->GetRootElement();
    m_headerElement = root->AddChildElement(L"header");
    m_dataElement = root->AddChildElement(L"data");
}

bool CXmlDatapack::IsModifiedBelow(const boost::shared_ptr<CXmlElement>& container)
{
    for (boost::shared_ptr<CXmlElement> row = container->GetFirstChildElement(L"row"); row;
         row = row->GetNextSiblingElement(L"row")) {
        if (IsRowElementModified(row))
            return true;
        boost::shared_ptr<CXmlElement> children = row->GetFirstChildElement(L"data");
        if (children && IsModifiedBelow(children))
            return true;
    }
    return false;
}

bool CXmlDatapack::IsModified() { return IsModifiedBelow(GetDataElement()); }

boost::shared_ptr<CDatapackRowIterator> CXmlDatapack::GetRowIterator(bool bDeep)
{
    return boost::shared_ptr<CDatapackRowIterator>(
        new CXmlDatapackRowIterator(*this, GetDataElement(), bDeep));
}

boost::shared_ptr<CDatapackRow> CXmlDatapack::GetRootRow()
{
    return boost::shared_ptr<CDatapackRow>(
        new CXmlDatapackRow(this, GetDataElement(), nullptr, 0, true));
}

void CXmlDatapack::ThrowIndexAccess()
{
    QN_THROW(Quenta::exception(true)
             << MakeErrorTitle(L"Not implemented")
             << Quenta::MakeErrorMessage(L"Index access to XML data pack isn't implemented."));
}

boost::shared_ptr<CDatapackRow> CXmlDatapack::GetRow(unsigned long) { ThrowIndexAccess(); }

unsigned long CXmlDatapack::GetRowsCount() { ThrowIndexAccess(); }

void CXmlDatapack::DefineColumn(const WSTR& name, TenmColumnDataType dataType,
                                TenmColumnType columnType, bool bIgnoreExisting, bool defineFlag)
{
    if (m_header.HasColumn(name)) {
        if (bIgnoreExisting)
            return;
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Column already exists in data pack XML")
                 << Quenta::MakeErrorMessage(L"Column [%ts] already defined in XML data pack",
                                             name.c_str()));
    }
    m_header.DefineColumn(name, dataType, columnType, true, defineFlag);
    boost::shared_ptr<CXmlElement> column = GetHeaderElement()->AddChildElement(L"column");
    column->SetAttribute(L"name", name.c_str());
    column->SetAttribute(L"type", CDatapackHeader::TranslateColumnTypeToString(dataType).c_str());
}

boost::shared_ptr<CDatapackRow> CXmlDatapack::AddRow()
{
    boost::shared_ptr<CXmlElement> row = GetDataElement()->AddChildElement(L"row");
    return boost::shared_ptr<CDatapackRow>(new CXmlDatapackRow(this, row, nullptr, NoRowIndex));
}

void CXmlDatapack::Clear(bool bKeepColumns)
{
    if (!bKeepColumns) {
        Initialize();
        CDatapack::Clear(false);
        return;
    }
    boost::shared_ptr<CXmlElement> data = GetDataElement();
    m_dataElement.reset();
    data->Remove();
    m_dataElement = m_pXml->GetRootElement()->AddChildElement(L"data");
}

boost::shared_ptr<CXmlElement> CXmlDatapack::GetHeaderElement()
{
    if (!m_headerElement && m_pXml != nullptr && m_pXml->HasDocument())
        m_headerElement = m_pXml->SelectSingleElement(L"/xml-data-pack/header");
    if (!m_headerElement) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Invalid xml data pack XML")
                 << Quenta::MakeErrorMessage(L"Missing <header> element in datapack XML"));
    }
    return m_headerElement;
}

boost::shared_ptr<CXmlElement> CXmlDatapack::GetDataElement()
{
    if (!m_dataElement && m_pXml != nullptr && m_pXml->HasDocument())
        m_dataElement = m_pXml->SelectSingleElement(L"/xml-data-pack/data");
    if (!m_dataElement) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Invalid xml data pack XML")
                 << Quenta::MakeErrorMessage(L"Missing <data> element in datapack XML"));
    }
    return m_dataElement;
}

bool CXmlDatapack::IsRowElementModified(const boost::shared_ptr<CXmlElement>& row)
{
    boost::shared_ptr<CXmlElement> cells = row->GetFirstChildElement(L"sub-rows");
    if (!cells)
        return false;
    for (boost::shared_ptr<CXmlElement> cell = cells->GetFirstChildElement(L"column"); cell;
         cell = cell->GetNextSiblingElement(L"column")) {
        if (IsCellElementModified(cell))
            return true;
    }
    return false;
}

bool CXmlDatapack::IsCellElementModified(const boost::shared_ptr<CXmlElement>& cell)
{
    return CXmlDatapackColumn::InternalGetValueFromColumn(cell, true) !=
           CXmlDatapackColumn::InternalGetValueFromColumn(cell, false);
}

} // namespace Services
} // namespace Quenta
