#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackcolumn.h>

#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapack.h>
#include <qnCore/qnServices/utils/servicesexception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

namespace Quenta {
namespace Services {

namespace {
boost::shared_ptr<CXmlElement> ValueElement(const boost::shared_ptr<CXmlElement>& cell,
                                            bool bOriginal)
{
    const wchar_t* name = bOriginal ? L"original" : L"current";
    boost::shared_ptr<CXmlElement> child;
    if (cell)
        child = cell->GetFirstChildElement(name);
    if (!child) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Integrity error")
                 << Quenta::MakeErrorMessage(
                        L"Invalid datapack XML. Row exists without <%ts> element", name));
    }
    return child;
}
} // namespace

CXmlDatapackColumn::CXmlDatapackColumn(CXmlDatapack* datapack, boost::shared_ptr<CXmlElement> cell)
    : CDatapackColumn(datapack), m_pXmlDatapack(datapack), m_cell(cell)
{
}

WSTR CXmlDatapackColumn::GetName()
{
    return m_cell ? m_cell->GetAttribute(L"name") : MakeNullString();
}

void CXmlDatapackColumn::SetValueEx(const WSTR& current, const WSTR& original)
{
    InternalSetValueFromColumn(m_cell, current, false);
    InternalSetValueFromColumn(m_cell, original, true);
}

void CXmlDatapackColumn::SetValue(const WSTR& value, bool bOriginal)
{
    InternalSetValueFromColumn(m_cell, value, bOriginal);
}

bool CXmlDatapackColumn::HasValue()
{
    if (!m_cell)
        return false;
    return !InternalGetValueFromColumn(m_cell, false).IsNull();
}

WSTR CXmlDatapackColumn::GetValue(bool bOriginal) { return InternalGetValueFromColumn(m_cell, bOriginal); }

bool CXmlDatapackColumn::IsModified() { return CXmlDatapack::IsCellElementModified(m_cell); }

void CXmlDatapackColumn::AcceptChanges()
{
    InternalSetValueFromColumn(m_cell, InternalGetValueFromColumn(m_cell, false), true);
}

WSTR CXmlDatapackColumn::InternalGetValueFromColumn(boost::shared_ptr<CXmlElement> cell,
                                                    bool bOriginal)
{
    return ValueElement(cell, bOriginal)->GetText();
}

void CXmlDatapackColumn::InternalSetValueFromColumn(boost::shared_ptr<CXmlElement> cell, WSTR value,
                                                    bool bOriginal)
{
    ValueElement(cell, bOriginal)->SetText(value, true);
}

} // namespace Services
} // namespace Quenta
