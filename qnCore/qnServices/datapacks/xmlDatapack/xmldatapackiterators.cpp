#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackcolumniterator.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackrowiterator.h>

#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapack.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackcolumn.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackrow.h>
#include <qnCore/qnServices/utils/servicesexception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

namespace Quenta {
namespace Services {

CXmlDatapackRowIterator::CXmlDatapackRowIterator(CXmlDatapack& datapack,
                                                 boost::shared_ptr<CXmlElement> container,
                                                 bool bDeep)
    : CDatapackRowIterator(datapack, bDeep), m_pXmlDatapack(&datapack), m_container(container)
{
    if (bDeep) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Unsupported function")
                 << Quenta::MakeErrorMessage(
                        L"CXmlDatapackRowIterator doesn't support deep iterating"));
    }
    Reset();
}

bool CXmlDatapackRowIterator::Reset()
{
    m_current.reset();
    m_lookAhead.reset();
    m_bFinished = false;
    return true;
}

bool CXmlDatapackRowIterator::ComputeLookAhead(bool bModifiedOnly)
{
    if (m_lookAhead)
        return true;
    if (m_bFinished || !m_container)
        return false;
    boost::shared_ptr<CXmlElement> next = m_current ? m_current->GetNextSiblingElement(L"row")
                                                    : m_container->GetFirstChildElement(L"row");
    while (next && bModifiedOnly && !CXmlDatapack::IsRowElementModified(next))
        next = next->GetNextSiblingElement(L"row");
    if (!next) {
        m_bFinished = true;
        return false;
    }
    m_lookAhead = next;
    return true;
}

boost::shared_ptr<CDatapackRow> CXmlDatapackRowIterator::TakeLookAhead(bool bModifiedOnly)
{
    if (!ComputeLookAhead(bModifiedOnly))
        return boost::shared_ptr<CDatapackRow>();
    m_current = m_lookAhead;
    m_lookAhead.reset();
    return boost::shared_ptr<CDatapackRow>(
        new CXmlDatapackRow(m_pXmlDatapack, m_current, nullptr, CXmlDatapack::NoRowIndex));
}

bool CXmlDatapackRowIterator::HasNext() { return ComputeLookAhead(false); }

boost::shared_ptr<CDatapackRow> CXmlDatapackRowIterator::Next() { return TakeLookAhead(false); }

bool CXmlDatapackRowIterator::HasNextModified() { return ComputeLookAhead(true); }

boost::shared_ptr<CDatapackRow> CXmlDatapackRowIterator::NextModified()
{
    return TakeLookAhead(true);
}

CXmlDatapackColumnIterator::CXmlDatapackColumnIterator(CXmlDatapack* datapack,
                                                       CXmlDatapackRow* row)
    : CDatapackColumnIterator(datapack), m_pXmlDatapack(datapack), m_pRow(row)
{
    Reset();
}

bool CXmlDatapackColumnIterator::Reset()
{
    m_current.reset();
    m_lookAhead.reset();
    m_bFinished = false;
    return true;
}

bool CXmlDatapackColumnIterator::ComputeLookAhead(bool bModifiedOnly)
{
    if (m_lookAhead)
        return true;
    if (m_bFinished || m_pRow == nullptr)
        return false;
    boost::shared_ptr<CXmlElement> next;
    if (m_current) {
        next = m_current->GetNextSiblingElement(L"column");
    } else {
        // The walk never creates the row's "sub-rows".
        boost::shared_ptr<CXmlElement> cells = m_pRow->GetRowElement()->GetFirstChildElement(L"sub-rows");
        if (cells)
            next = cells->GetFirstChildElement(L"column");
    }
    while (next && bModifiedOnly && !CXmlDatapack::IsCellElementModified(next))
        next = next->GetNextSiblingElement(L"column");
    if (!next) {
        m_bFinished = true;
        return false;
    }
    m_lookAhead = next;
    return true;
}

boost::shared_ptr<CDatapackColumn> CXmlDatapackColumnIterator::TakeLookAhead(bool bModifiedOnly)
{
    if (!ComputeLookAhead(bModifiedOnly))
        return boost::shared_ptr<CDatapackColumn>();
    m_current = m_lookAhead;
    m_lookAhead.reset();
    return boost::shared_ptr<CDatapackColumn>(new CXmlDatapackColumn(m_pXmlDatapack, m_current));
}

bool CXmlDatapackColumnIterator::HasNext() { return ComputeLookAhead(false); }

bool CXmlDatapackColumnIterator::HasNextModified() { return ComputeLookAhead(true); }

boost::shared_ptr<CDatapackColumn> CXmlDatapackColumnIterator::Next() { return TakeLookAhead(false); }

boost::shared_ptr<CDatapackColumn> CXmlDatapackColumnIterator::NextModified()
{
    return TakeLookAhead(true);
}

} // namespace Services
} // namespace Quenta
